/*
 * Checks the dialogs that choose among stored lists: the chooser of test types, which opens an
 * editor on each type's list of regulation names, and the choice of a footer record. Dialogs nest
 * here, so the answer for an inner one is queued before the call that opens it. Afterwards the
 * tests compare the list files byte for byte, or the record that was returned.
 */
#include "common/system_helpers.h"
#include "masterdata/ui/fusstext_auswahl_dlg.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/satz_dlg.h"
#include "masterdata/ui/tests/ui_fixture.h"
#include "masterdata/ui/vorschriften_dlg.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace masterdata::ui {
namespace {

class VorschriftenTest : public test::StammdatenUiTest {};

// Finds the first row from ab onwards whose ID column holds id, or -1. Since 1017 and 1018 each
// stand in two rows, the second is found by starting one row after the first.
int zeileVon(const platform::ReportListControl* liste, const std::string& id, int ab = 0)
{
    for (int i = ab; i < liste->getItemCount(); ++i)
        if (liste->getItemText(i, 2) == id)
            return i;
    return -1;
}

TEST_F(VorschriftenTest, ChooserListsTheTestTypesAndCreatesMissingLists)
{
    CVorschriften4BezDlg dlg(m_db);
    zeige<CVorschriften4BezDlg>(dlg, [&](CVorschriften4BezDlg& d) {
        auto* liste = d.ListCtrl();
        EXPECT_EQ(platform::fromQt(d.windowTitle()), "Vorschriften");
        EXPECT_EQ(titel(liste), (std::vector<std::string>{"", "Versuchsart", "ID"}));
        ASSERT_EQ(liste->getItemCount(), 21);
        EXPECT_EQ(liste->getItemText(0, 0), "KV");
        EXPECT_EQ(liste->getItemText(1, 1), "Proctorversuch");
        EXPECT_EQ(zeileVon(liste, "1020"), -1);
        const std::vector<std::string> ids = spalte(liste, 2);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "1017"), 2);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "1018"), 2);

        // Nothing selected: nothing happens.
        d.OnBearbeiten();

        // 1000 without a list: created with its default, shown in the editor with "Vorgabe".
        liste->setSelectedItem(zeileVon(liste, "1000"));
        antworte<CGeraetedatenDlg>([](CGeraetedatenDlg& e) {
            EXPECT_EQ(platform::fromQt(e.windowTitle()), "Vorschriftenbezeichnungen");
            EXPECT_EQ(titel(e.ListCtrl()),
                      (std::vector<std::string>{"Vorschriftenbezeichnung", "interne Bemerkung", "Vorgabe"}));
            EXPECT_EQ(e.ListCtrl()->getColumnWidth(0), 350);
            EXPECT_EQ(spalte(e.ListCtrl(), 0),
                      std::vector<std::string>{cp1252<"Bestimmung der Korngrößenverteilung nach DIN 18123">});
            EXPECT_EQ(spalte(e.ListCtrl(), 1), std::vector<std::string>{"Standard"});
            EXPECT_EQ(spalte(e.ListCtrl(), 2), std::vector<std::string>{"Vorgabe"});
        });
        d.OnBearbeiten();

        // 1013 has no built-in name.
        liste->setSelectedItem(zeileVon(liste, "1013"));
        antworte<CGeraetedatenDlg>(
            [](CGeraetedatenDlg& e) { EXPECT_EQ(spalte(e.ListCtrl(), 0), std::vector<std::string>{""}); });
        d.OnBearbeiten();

        // Both rows of 1017 open the one list: a name added through the first is in the second.
        liste->setSelectedItem(zeileVon(liste, "1017"));
        antworte<CGeraetedatenDlg>([this](CGeraetedatenDlg& e) {
            // The new name is added with no row selected and ends up behind the existing default.
            e.ListCtrl()->setSelectedItem(-1);
            // Queued from inside the editor's own callback, because OnNeu opens this third dialog
            // while the editor is still up.
            antworte<CVorschriftenbezeichnungDlg>([](CVorschriftenbezeichnungDlg& v) {
                v.setItemText(CVorschriftenbezeichnungDlg::kName, "DIN 18130");
                v.command(platform::IDOK);
            });
            e.OnNeu();
        });
        d.OnBearbeiten();
        liste->setSelectedItem(zeileVon(liste, "1017", zeileVon(liste, "1017") + 1));
        antworte<CGeraetedatenDlg>([](CGeraetedatenDlg& e) {
            EXPECT_EQ(spalte(e.ListCtrl(), 0), (std::vector<std::string>{"", "DIN 18130"}));
        });
        d.OnBearbeiten();
    });
    // The expectations inside the callbacks run only if their dialogs really open. This makes sure
    // that no scripted answer was left over.
    EXPECT_TRUE(m_script.allAnswered());
    // The last field marks the default: 1 appears as "Vorgabe" in the list, and the name added to
    // 1017 has 0. That file also ends in one more line break than the two lists that were created
    // but not edited.
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1000.db"),
              cp1252<"\r\n[999|Bestimmung der Korngrößenverteilung nach DIN 18123|Standard|1]\r\n">);
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1013.db"), "\r\n[999||Standard|1]\r\n");
    EXPECT_EQ(lies("vorschriftenbezeichnungen_1017.db"), "\r\n[999||Standard|1]\r\n[999|DIN 18130||0]\r\n\r\n");
}

TEST_F(VorschriftenTest, FooterChoiceReturnsTheWholeRecord)
{
    // The literal is split before B, C and D because these letters are hex digits and would
    // lengthen the escape \xb5.
    schreibe("fusstext.db", "\r\n[7|A\xb5"
                            "B\xb5"
                            "C\xb5"
                            "D|0]\r\n[8|Nur links|1]\r\n\r\n");
    CFusstextauswahlDlg dlg(m_db);
    EXPECT_EQ(zeige<CFusstextauswahlDlg>(
                  dlg,
                  [&](CFusstextauswahlDlg& d) {
                      EXPECT_EQ(titel(d.ListCtrl()), (std::vector<std::string>{"Texte", "Font"}));
                      // The separator byte is shown as "/", and a record with a single text
                      // appears without one. The font column turns 0 into Arial and 1 into
                      // Courier.
                      EXPECT_EQ(spalte(d.ListCtrl(), 0), (std::vector<std::string>{"A/B/C/D", "Nur links"}));
                      EXPECT_EQ(spalte(d.ListCtrl(), 1), (std::vector<std::string>{"Arial", "Courier"}));
                      d.OnEintragen(); // nothing selected: stays open
                      d.ListCtrl()->setSelectedItem(0);
                      d.OnEintragen();
                  }),
              platform::IDOK);
    // The record comes back without its brackets but otherwise as stored, including its own number
    // 7, which is not replaced by 999.
    EXPECT_EQ(dlg.m_strFusstext, "7|A\xb5"
                                 "B\xb5"
                                 "C\xb5"
                                 "D|0");

    // Without the file the dialog reports it in one message and stays usable: its list has no
    // columns, and it can be cancelled.
    std::filesystem::remove(m_db / "fusstext.db");
    // Scripted before the dialog runs, since the message comes up without any action from the
    // callback.
    m_script.answerMessageBox(platform::IDOK);
    CFusstextauswahlDlg ohne(m_db);
    EXPECT_EQ(zeige<CFusstextauswahlDlg>(ohne,
                                         [](CFusstextauswahlDlg& d) {
                                             EXPECT_EQ(d.ListCtrl()->columnCount(), 0);
                                             d.command(CFusstextauswahlDlg::kAbbrechen);
                                         }),
              platform::IDCANCEL);
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, common::DateiNichtGeoeffnet("fusstext.db"));
    EXPECT_EQ(meldungen()[0].caption, "fusstext.db");
}

} // namespace
} // namespace masterdata::ui
