#include "common/ui/gd_araeometer_dlg.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal_script.h"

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
    bearbeite("4|A 152 H|12.3456|63,04|-0.44|16,66|14.27|2.5", [](CGD_AraeometerDlg& dlg) {
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(1)), "A 152 H");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(2)), "12.35");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(3)), "63.04");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(4)), "-0.4");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(5)), "16.7");
        EXPECT_EQ(dlg.itemText(CGD_AraeometerDlg::editId(7)), "2.5");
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
    EXPECT_EQ(datensatz, "999|(Typ;B)2||||||3.14159|");
}

TEST(AraeometerTest, LastEditIsRoundedOnlyWhenAnotherEditLosesFocus)
{
    const std::string datensatz = bearbeite("7|H|1|2|3|4|5|6", [](CGD_AraeometerDlg& dlg) {
        dlg.setItemText(CGD_AraeometerDlg::editId(7), "3.14159");
        dlg.setItemText(CGD_AraeometerDlg::editId(2), "9.876");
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
