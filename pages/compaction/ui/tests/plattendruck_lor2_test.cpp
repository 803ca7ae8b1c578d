#include "editor/allgemeine_daten_pp.h"
#include "editor/tests/editor_lauf.h"
#include "pages/compaction/ui/plattendruck_seiten.h"
#include "pages/compaction/ui/pp_plattendruck1.h"
#include "platform/ui/modal_script.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

// The plate load page in the editor as the program runs it: a Freundl file imported through the
// view's menu command fills the readings and, where the general-data page shows none, its
// layer and remark; what the user typed there stays.
namespace pages::compaction::ui {
namespace {

using namespace editor::testing;

TEST(PlattendruckEditorTest, FreundlImportFillsTheGeneralDataOnlyWhereEmpty)
{
    registerPlattendruckSeiten();
    EditorUmgebung umgebung;
    auto app = starteNeuesProtokoll(umgebung, "1005", "LP");
    ASSERT_TRUE(app);
    editor::CPrufexView& view = ansicht(*app);
    auto* seite = dynamic_cast<CPP_Plattendruck1*>(view.Seite(0));
    ASSERT_TRUE(seite);

    // Typed on the general-data page, not yet exchanged with its members.
    editor::CAllgemeineDatenPP& allgemein = view.AllgemeineDaten();
    allgemein.setItemText(40502, "Tragschicht");
    allgemein.setItemText(40302, "BA 7");

    const auto datei = umgebung.root() / "versuch.dat";
    writeBytes(datei, "PTU=Schotter\r\nBOA=Frostschutz 0/32\r\nBEM=Planum trocken\r\n"
                      "VMW=0 0\r\nVMW=0.1 50\r\nVMW=0.2 90\r\nVMW=0.3 150\r\n");
    platform::ModalScript script;
    script.answerFile(datei);
    view.OnImport(false);
    EXPECT_TRUE(script.failures().empty());

    EXPECT_EQ(seite->itemText(40501), "0.100");
    EXPECT_EQ(seite->itemText(40105), "Schotter");
    EXPECT_EQ(allgemein.itemText(40502), "Tragschicht");
    EXPECT_EQ(allgemein.itemText(40302), "BA 7");
    EXPECT_EQ(allgemein.itemText(41402), "Planum trocken");

    // Stored as shown.
    allgemein.StoreVersuchDaten();
    seite->StoreVersuchDaten();
    EXPECT_EQ(seite->m_pVersuch->GetAllgemeinWert(1, 2), "Tragschicht");
    EXPECT_EQ(seite->m_pVersuch->GetAllgemeinWert(2, 1), "Planum trocken");
    EXPECT_EQ(seite->m_pVersuch->GetSpeziellWert(2, 0), "3");
    app->ExitInstance();
}

TEST(PlattendruckEditorTest, TheButtonWithoutACaptionIsDisabled)
{
    registerPlattendruckSeiten();
    EditorUmgebung umgebung;
    auto app = starteNeuesProtokoll(umgebung, "1005", "LP");
    ASSERT_TRUE(app);
    editor::CPrufexView& view = ansicht(*app);
    // "Grafik anpassen", "Gerätedaten", no caption, "Laststufen"; on the general tab only
    // "Kopfzeilen".
    EXPECT_EQ(knoepfeAn(view, 1), "1101");
    EXPECT_EQ(knoepfeAn(view, 0), "1000");
    app->ExitInstance();
}

} // namespace
} // namespace pages::compaction::ui
