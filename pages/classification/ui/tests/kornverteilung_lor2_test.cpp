#include "editor/tests/editor_lauf.h"
#include "pages/classification/ui/kornverteilung_dialoge.h"
#include "pages/classification/ui/kornverteilung_seiten.h"
#include "pages/classification/ui/pp_kornverteilung1.h"
#include "pages/classification/ui/pp_kornverteilung2.h"
#include "pages/classification/ui/pp_kornverteilung3.h"
#include "platform/ui/controls.h"

#include <gtest/gtest.h>
#include <memory>

// The editor as the program runs it on a new grain size protocol: the three pages under their
// tabs, the test-type settings of the menu, and the graph following the view's size.
namespace pages::classification::ui {
namespace {

using namespace editor::testing;

TEST(KornverteilungEditorTest, PagesSettingsAndGraphSizeInTheEditor)
{
    registerKornverteilungSeiten();
    EditorUmgebung umgebung;
    platform::ModalScript script;
    auto app = starteNeuesProtokoll(umgebung, "1000", "KV");
    ASSERT_TRUE(app);
    editor::CPrufexView& view = ansicht(*app);

    auto* sieb = dynamic_cast<CPP_Kornverteilung1*>(view.Seite(0));
    auto* grafik = dynamic_cast<CPP_Kornverteilung2*>(view.Seite(1));
    auto* sedimentation = dynamic_cast<CPP_Kornverteilung3*>(view.Seite(2));
    ASSERT_TRUE(sieb && grafik && sedimentation);
    ASSERT_TRUE(sieb->isCreated() && grafik->isCreated() && sedimentation->isCreated());
    EXPECT_TRUE(sieb->m_s.schaleBerechnet);

    // "Versuchsartspez. Einstellungen": weighed.
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), CEinstKornverteilungDlg::IDD);
        d.control<platform::ComboBoxControl>(CEinstKornverteilungDlg::kSchaleninhalt)->setCurSel(1);
        d.command(platform::IDOK);
        return 0;
    });
    app->GetMainFrame()->OnCommand(32772);
    EXPECT_FALSE(sieb->m_s.schaleBerechnet);
    EXPECT_FALSE(sieb->control<platform::EditControl>(40503)->isReadOnly());

    // The graph page and its chart follow the view.
    view.resize(1000, 700);
    EXPECT_EQ(grafik->geometry().right() + 1, 1000 - 4 - 8);
    EXPECT_EQ(grafik->geometry().bottom() + 1, 700 - 1 - 2);
    EXPECT_EQ(grafik->item(kDiagramm)->geometry().right() + 1, 1000 - 4 - 14);
    EXPECT_EQ(grafik->item(kDiagramm)->geometry().bottom() + 1, 700 - 1 - 110);
    // The other pages keep their size.
    EXPECT_NE(sieb->geometry().right() + 1, 1000 - 4 - 8);

    // The buttons each page serves; "Laden" of the sedimentation page only with a choice, which
    // the factory gives it.
    EXPECT_EQ(knoepfeAn(view, 1), "1110");
    EXPECT_EQ(knoepfeAn(view, 2), "1100");
    EXPECT_EQ(knoepfeAn(view, 3), "1100");
    sedimentation->SetSedimentationAuswahl({});
    EXPECT_EQ(knoepfeAn(view, 3), "0100");
    sedimentation->SetSedimentationAuswahl(
        [](QWidget*, const std::string&) { return std::optional<SedimentationsAuswahl>(); });
    EXPECT_EQ(knoepfeAn(view, 3), "1100");
    EXPECT_TRUE(script.failures().empty());
    app->ExitInstance();
}

} // namespace
} // namespace pages::classification::ui
