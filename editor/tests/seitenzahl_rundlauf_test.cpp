// The print job of the editor counts the pages of what the pages show when printing starts.
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "pages/base/gruppen.h"
#include "pages/base/ui/virt_property_page.h"
#include "platform/paint/printing.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace editor {
namespace {

using namespace editor::testing;

constexpr int kNotizText = 1070;

class DruckenSeitenzahlTest : public ::testing::Test {
protected:
    DruckenSeitenzahlTest()
    {
        static const bool einmal = [] {
            pages::registerLayoutGroups();
            pages::registerPageGroups();
            return true;
        }();
        (void)einmal;
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
};

// A note typed past its first page and printed at once (a menu command or a shortcut takes no
// focus from the text) prints every page it now has, not as many as it had before.
TEST_F(DruckenSeitenzahlTest, NoteTypedJustBeforePrintingPrintsAllItsPages)
{
    const std::string name = umgebung.uebergabe(uebergabeXml(
        "1020", kAendern, protokollXml("1020", "240101120000", "{0|Aktennotiz}{Damm||||||||0003-AN|20240131|||||}{}")));
    CPrufexApp editor(StartUmgebung{umgebung.programm()});
    ASSERT_TRUE(editor.InitInstance(name));
    CPrufexView& view = *editor.GetMainFrame()->GetView();
    pages::base::ui::CVirtPropertyPage* notiz = view.Seite(0);
    ASSERT_NE(notiz, nullptr);
    ASSERT_EQ(editor.Versuch()->GetSeitenanzahl(), 1);

    std::string text;
    for (int i = 1; i <= 120; ++i)
        text += "Zeile " + std::to_string(i) + "\r\n";
    notiz->setItemText(kNotizText, text);
    const platform::Result<int> seiten =
        platform::printToPdf(umgebung.root() / "notiz.pdf", platform::PrinterDefaults{}, view);
    ASSERT_TRUE(seiten.ok());
    EXPECT_EQ(editor.Versuch()->GetSeitenanzahl(), 3);
    EXPECT_EQ(seiten.valueOr(0), 3);
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace editor
