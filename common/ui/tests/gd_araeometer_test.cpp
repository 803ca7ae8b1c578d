/*
 * Tests a dialog that edits one record, a string of fields separated by '|'. Each test hands a
 * record and an action to bearbeite, which shows the dialog under a script, lets the action type,
 * look at controls or press buttons, and returns the record as the dialog left it. The first two
 * tests check what the open dialog displays; the other three compare the returned record, and
 * those for OK and Cancel the result code as well.
 */
#include "common/ui/gd_araeometer_dlg.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <gtest/gtest.h>

namespace common::ui {
namespace {

// Runs the dialog on the record; the action drives it.
std::string bearbeite(const std::string& datensatz, const std::function<void(CGD_AraeometerDlg&)>& action,
                      int* result = nullptr)
{
    platform::ModalScript script;
    script.setFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    CGD_AraeometerDlg dlg;
    dlg.m_strDatensatz = datensatz;
    // The answer is queued before DoModal, which then runs it in place of a user. Its IDCANCEL
    // only counts when the action has pressed no button: after command(IDOK) the caller still gets
    // IDOK.
    script.answerDialog([&](platform::Dialog&) {
        action(dlg);
        return platform::IDCANCEL;
    });
    const int r = dlg.DoModal();
    if (result)
        *result = r;
    return dlg.m_strDatensatz;
}

TEST(AraeometerTest, OpeningRoundsTheNumbersToTheirDecimals)
{
    // The leading 4 belongs to no edit, so the part after it is field 1 and 2.5 is field 7. Comma
    // and point both serve as decimal sign, and the decimals depend on the field: 12.3456 becomes
    // 12.35, but 16,66 becomes 16.7.
    bearbeite("4|A 152 H|12.3456|63,04|-0.44|16,66|14.27|2.5", [](CGD_AraeometerDlg& dlg) {
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(1)), "A 152 H");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(2)), "12.35");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(3)), "63.04");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(4)), "-0.4");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(5)), "16.7");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(7)), "2.5");
        // The field beside " interne Bezeichnung" is shown, but keeps nothing: it takes no input.
        auto* intern = dlg.control<platform::EditControl>(40101);
        ASSERT_NE(intern, nullptr);
        EXPECT_TRUE(intern->isVisibleTo(&dlg));
        EXPECT_TRUE(intern->isReadOnly());
    });
}

// The symbols of the two lengths are centred multi-font statics: their tags become subscripts
// instead of showing as text.
TEST(AraeometerTest, LengthSymbolsShowTheirSubscripts)
{
    bearbeite("1|x", [](CGD_AraeometerDlg& dlg) {
        for (CMultiStaticC* symbol : {&dlg.m_symbolSkala, &dlg.m_symbolAbstand}) {
            ASSERT_NE(symbol->control(), nullptr);
            EXPECT_TRUE(symbol->IsCentred());
        }
        EXPECT_EQ(dlg.m_symbolSkala.control(), dlg.item(30306));
        EXPECT_EQ(dlg.m_symbolAbstand.control(), dlg.item(30406));
        // Painted, "h<t>1<n>-h<t>0" takes the width of "h1-h0", not that of its tags.
        QWidget* skala = dlg.item(30306);
        QImage bild(skala->size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        skala->render(&bild);
        const QRgb grund = bild.pixel(2, 2);
        // These start values make an empty picture fail the assertion below, since rechts stays at
        // -1; otherwise a symbol that paints nothing would pass as a very narrow one.
        int links = bild.width(), rechts = -1;
        for (int x = 2; x < bild.width() - 2; ++x)
            for (int y = 2; y < bild.height() - 2; ++y)
                if (bild.pixel(x, y) != grund) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
        ASSERT_GE(rechts, links);
        // With its tags the text has 14 characters, without them 5, so two thirds of the tagged
        // width separates the two cases whatever the font.
        const QFontMetrics fm(dlg.m_symbolSkala.m_normalFont);
        EXPECT_LT(rechts - links + 1, fm.horizontalAdvance(QStringLiteral("h<t>1<n>-h<t>0")) * 2 / 3);
    });
}

TEST(AraeometerTest, OkReturnsCleanedFieldsAsTyped)
{
    int result = 0;
    const std::string datensatz = bearbeite(
        "1|x",
        [](CGD_AraeometerDlg& dlg) {
            dlg.setItemText(CGD_AraeometerDlg::editId(1), "  [Typ|B]@2 ");
            dlg.setItemText(CGD_AraeometerDlg::editId(7), "3.14159");
            dlg.command(platform::IDOK);
        },
        &result);
    EXPECT_EQ(result, platform::IDOK);
    // Blanks at the ends and the '@' are dropped, brackets become parentheses and '|' becomes ';',
    // so typed text cannot add a field to the record. The number keeps its five decimals because
    // no edit lost the focus, and the first part comes back as 999.
    EXPECT_EQ(datensatz, "999|(Typ;B)2||||||3.14159|");
}

TEST(AraeometerTest, LastEditIsRoundedOnlyWhenAnotherEditLosesFocus)
{
    const std::string datensatz = bearbeite("7|H|1|2|3|4|5|6", [](CGD_AraeometerDlg& dlg) {
        dlg.setItemText(CGD_AraeometerDlg::editId(7), "3.14159");
        dlg.setItemText(CGD_AraeometerDlg::editId(2), "9.876");
        // The handler formats the other number fields too, not just the one typed last: 9.876
        // becomes 9.88, the untouched 2 becomes 2.00 and 3.14159 becomes 3.1.
        dlg.OnKillfocusFeld();
        dlg.command(platform::IDOK);
    });
    EXPECT_EQ(datensatz, "999|H|9.88|2.00|3.0|4.0|5.0|3.1|");
}

TEST(AraeometerTest, CancelKeepsTheRecord)
{
    int result = 0;
    EXPECT_EQ(bearbeite(
                  "3|A|1", [](CGD_AraeometerDlg& dlg) { dlg.command(platform::IDCANCEL); }, &result),
              "3|A|1");
    EXPECT_EQ(result, platform::IDCANCEL);
}

} // namespace
} // namespace common::ui
