/*
 * Enters five Proctor specimens through the two pages of a running editor and follows the results
 * into the text sent on saving and into a PDF. The input page calculates, the chart page then
 * shows the optimum, and the saved text is searched for what both display. Most expected values
 * are read from the pages themselves, so the test proves that they travel unchanged rather than
 * that they are right.
 */
#include "common/control_texts.h"
#include "common/protokoll_aktion.h"
#include "editor/tests/editor_lauf.h"
#include "pages/compaction/ui/pp_proctor1.h"
#include "pages/compaction/ui/pp_proctor2.h"
#include "pages/compaction/ui/proctor_seiten.h"
#include "platform/ipc/message_window.h"
#include "platform/paint/printing.h"
#include "platform/xml/xml_document.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The editor as the program runs it: a new Proctor protocol handed over, values typed into the
// registered pages, saved to a stand-in of the measure overview, and printed to a PDF file.
namespace pages::compaction::ui {
namespace {

using namespace editor::testing;

TEST(ProctorEditorTest, NewProtocolIsEnteredSavedAndPrinted)
{
    // Registration, the number file and the receiver lor have to be in place before the editor
    // starts and builds its pages.
    registerProctorSeiten();
    EditorUmgebung umgebung;
    platform::ModalScript script;
    LorAttrappe lor;
    writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-PV]\r\n");
    auto app = starteNeuesProtokoll(umgebung, "1001");
    ASSERT_TRUE(app);
    editor::CPrufexView& view = ansicht(*app);

    // The cast yields null if the pages are registered in another order, which the assertion below
    // catches.
    auto* eingabe = dynamic_cast<CPP_Proctor1*>(view.Seite(0));
    auto* grafik = dynamic_cast<CPP_Proctor2*>(view.Seite(1));
    ASSERT_TRUE(eingabe && grafik);
    eingabe->m_daten.zylinder = {"A", "4000", "100", "120", "300", "2500", "3", "25", "20", "0.1"};
    eingabe->m_daten.messwerte[kZylinder].fill("4000");
    // Carries the values set directly in m_daten into the controls; the specimens afterwards go
    // the other way, from the controls into the calculation.
    eingabe->updateData(false);
    const char* feucht[] = {"108", "110", "112", "114", "116"};
    const char* zylinder[] = {"5730.4", "5866.1", "5942.3", "5933.9", "5858.6"};
    for (int c = 0; c < 5; ++c) {
        // Tare 0, dry 100 and wet 108 give the water content (108 - 100) / 100 = 0.08, the first
        // of the values expected in the chart text below.
        eingabe->setItemText(40404 + c, "0");
        eingabe->setItemText(40504 + c, "100");
        eingabe->setItemText(40604 + c, feucht[c]);
        eingabe->setItemText(40904 + c, "120");
        eingabe->setItemText(41104 + c, zylinder[c]);
    }
    eingabe->setItemText(41904, "2,65");
    eingabe->CalcProctor();
    // Must follow CalcProctor, since the density read next comes from its result.
    grafik->UpdateGrafikText();
    const std::string proctordichte = grafik->itemText(30303);
    ASSERT_FALSE(proctordichte.empty());

    beantworteSpeichern(script);
    ASSERT_TRUE(view.Speichern());
    ASSERT_EQ(lor.texte.size(), 1u);
    const std::string& aktion = lor.texte[0];
    // The key values, the chart and the dry densities of the rows travel to the measure.
    EXPECT_NE(aktion.find("{|||2.650|" + grafik->itemText(30203) + "|" + proctordichte + "||}"), std::string::npos);
    EXPECT_NE(aktion.find("[VERDR|" + eingabe->itemText(31304) + "]"), std::string::npos);
    EXPECT_NE(aktion.find("0.08@0.10@0.12@0.14@0.16|"), std::string::npos);
    EXPECT_NE(aktion.find("|" + proctordichte + "|"), std::string::npos);
    EXPECT_EQ(aktion.find("nan"), std::string::npos);

    const auto pdf = umgebung.root() / "proctor.pdf";
    const auto gedruckt = platform::printToPdf(pdf, platform::PrinterDefaults{}, view);
    ASSERT_TRUE(gedruckt.ok()) << gedruckt.error().message;
    EXPECT_GE(gedruckt.value(), 1);
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (const char* ordner = std::getenv("LOR_DRUCK_PDF_ORDNER")) // for a look by eye
        std::filesystem::copy_file(pdf, std::filesystem::path(ordner) / pdf.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(script.failures().empty());
    app->ExitInstance();
}

} // namespace
} // namespace pages::compaction::ui
