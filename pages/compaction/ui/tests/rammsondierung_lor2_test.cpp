#include "common/control_texts.h"
#include "common/protokoll_aktion.h"
#include "common/text_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "pages/compaction/ui/pp_rammsondierung1.h"
#include "pages/compaction/ui/rammsondierung_seiten.h"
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
    const std::string name = umgebung.uebergabe(uebergabeXml(
        "1004", editor::kNeuanlage, protokollXml("1004", "240101120000", "{|Norm}{Damm|||||||||20240131|||||}{}")));
    writeBytes(umgebung.daten() / "runtime" / "protNrn.M1", "[0003-RS]\r\n");
    auto app = std::make_unique<editor::CPrufexApp>(editor::StartUmgebung{umgebung.programm()});
    ASSERT_TRUE(app->InitInstance(name));
    editor::CPrufexView& view = *app->GetMainFrame()->GetView();
    auto* eingabe = dynamic_cast<CPP_Rammsondierung1*>(view.Seite(0));
    auto* grafik = dynamic_cast<CPP_Rammsondierung2*>(view.Seite(1));
    ASSERT_TRUE(eingabe && grafik);

    // The general tab hands its fourth button to the entry page, which serves none but
    // "Ger\xe4tedaten": the button stays disabled there, as on the pages.
    const auto an = [&view](int id) { return view.item(id) && view.item(id)->isEnabled(); };
    view.Tabs()->setCurSel(0);
    view.ZeigeTab();
    EXPECT_FALSE(an(204));
    view.Tabs()->setCurSel(1);
    view.ZeigeTab();
    EXPECT_EQ(view.itemText(201), "Ger\xe4tedaten");
    EXPECT_TRUE(an(201));
    EXPECT_FALSE(an(202));
    EXPECT_FALSE(an(204));
    view.Tabs()->setCurSel(2);
    view.ZeigeTab();
    EXPECT_FALSE(an(201));

    eingabe->setItemText(RammsondierungSchlagId(0, 0), "4");
    eingabe->notifyFrom(platform::NotifyInfo{RammsondierungSchlagId(0, 0), platform::Notification::KillFocus});
    // Typed, and saved while its edit still has the focus.
    eingabe->setItemText(RammsondierungSchlagId(0, 1), "7");
    script.answerDialog([](platform::Dialog& d) {
        d.command(platform::IDOK);
        return 0;
    });
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("3"));
        d.command(platform::IDOK);
        return 0;
    });
    script.answerMessageBox(platform::IDOK);
    ASSERT_TRUE(view.Speichern());
    ASSERT_EQ(lor.texte.size(), 1u);
    EXPECT_NE(lor.texte[0].find("|4@7|0.1@0.2@"), std::string::npos) << lor.texte[0];
    EXPECT_EQ(common::GetTokenStr(grafik->Grafik(), "|", 2), "4@7");
    EXPECT_TRUE(script.failures().empty());
    app->ExitInstance();
}

} // namespace
} // namespace pages::compaction::ui
