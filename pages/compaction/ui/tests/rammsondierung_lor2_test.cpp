#include "common/control_texts.h"
#include "common/protokoll_aktion.h"
#include "common/text_helpers.h"
#include "editor/tests/editor_lauf.h"
#include "pages/compaction/ui/pp_rammsondierung1.h"
#include "pages/compaction/ui/rammsondierung_seiten.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The editor as the program runs it with the probing pages: which view buttons serve, and a
// blow count typed last (its edit still holding the focus when the save command comes from the
// menu) reaching the stored chart.
namespace pages::compaction::ui {
namespace {

using namespace editor::testing;

TEST(RammsondierungEditorTest, ButtonsServedAndTheLastTypedCountIsInTheStoredChart)
{
    registerRammsondierungSeiten();
    EditorUmgebung umgebung;
    platform::ModalScript script;
    LorAttrappe lor;
    writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-RS]\r\n");
    auto app = starteNeuesProtokoll(umgebung, "1004");
    ASSERT_TRUE(app);
    editor::CPrufexView& view = ansicht(*app);
    auto* eingabe = dynamic_cast<CPP_Rammsondierung1*>(view.Seite(0));
    auto* grafik = dynamic_cast<CPP_Rammsondierung2*>(view.Seite(1));
    ASSERT_TRUE(eingabe && grafik);

    // The general tab hands its fourth button to the entry page, which serves none but
    // "Ger\xe4tedaten": the button stays disabled there, as on the pages.
    EXPECT_EQ(knoepfeAn(view, 0)[3], '0');
    const std::string eingabeAn = knoepfeAn(view, 1);
    EXPECT_EQ(view.itemText(201), cp1252<"Gerätedaten">);
    EXPECT_EQ(eingabeAn[0], '1');
    EXPECT_EQ(eingabeAn[1], '0');
    EXPECT_EQ(eingabeAn[3], '0');
    EXPECT_EQ(knoepfeAn(view, 2)[0], '0');

    eingabe->setItemText(RammsondierungSchlagId(0, 0), "4");
    eingabe->notifyFrom(platform::NotifyInfo{RammsondierungSchlagId(0, 0), platform::Notification::KillFocus});
    // Typed, and saved while its edit still has the focus.
    eingabe->setItemText(RammsondierungSchlagId(0, 1), "7");
    beantworteSpeichern(script);
    ASSERT_TRUE(view.Speichern());
    ASSERT_EQ(lor.texte.size(), 1u);
    EXPECT_NE(lor.texte[0].find("|4@7|0.1@0.2@"), std::string::npos) << lor.texte[0];
    EXPECT_EQ(common::GetTokenStr(grafik->Grafik(), "|", 2), "4@7");
    EXPECT_TRUE(script.failures().empty());
    app->ExitInstance();
}

} // namespace
} // namespace pages::compaction::ui
