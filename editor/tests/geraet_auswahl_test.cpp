/*
 * Runs the device selection dialogs on table files and checks the rows listed, the detail fields
 * and the record handed back. A test first puts a table file into m_db, or leaves it out on
 * purpose, then passes the dialog to zeige with a callback that plays the user. The callback reads
 * controls and sends commands; a row has to be selected before kEintragen can hand anything back.
 * Afterwards the result code and m_strDatensatz tell what was chosen.
 */
#include "common/system_helpers.h"
#include "editor/tests/auswahl_fixture.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"

#include <QTest>

namespace editor {
namespace {

using namespace pages::base::ui;

class GeraetAuswahlTest : public test::AuswahlTest {
protected:
    // Takes the base dialog type and the id declared in CGeraetauswahlDlg, so the one lookup
    // serves the dialogs of all devices tested here.
    static platform::ReportListControl* liste(platform::Dialog& dlg)
    {
        return dlg.control<platform::ReportListControl>(CGeraetauswahlDlg::kListe);
    }
};

TEST_F(GeraetAuswahlTest, ProctorMouldsListsRecordsWithFormAndDetails)
{
    fixture("gd_proctor.db", m_db, "GD_Proctor.db");
    CProctorGeraetauswahlDlg dlg;
    dlg.m_strDateipfad = m_db / "gd_proctor.db";
    dlg.m_strKopf = "Proctorversuch 1";
    EXPECT_EQ(zeige<CProctorGeraetauswahlDlg>(
                  dlg,
                  [](CProctorGeraetauswahlDlg& d) {
                      EXPECT_EQ(d.itemText(213), "Proctorversuch 1");
                      auto* l = liste(d);
                      ASSERT_EQ(l->getItemCount(), 3); // comment, empty line and empty brackets add no row
                      EXPECT_EQ(l->getItemText(0, 0), "Zylinder 100");
                      EXPECT_EQ(l->getItemText(0, 1), "B");
                      EXPECT_EQ(l->getItemText(1, 1), "A");
                      EXPECT_EQ(l->getItemText(2, 1), "");      // no form
                      d.command(CGeraetauswahlDlg::kEintragen); // nothing selected: stays open
                      l->setSelectedItem(0);
                      const std::vector<std::string> details = {"B",   "100", "120", "2200", "300",
                                                                "2,5", "3",   "25",  "20",   "30"};
                      // The detail fields have consecutive ids from kErstesDetail on; k is printed
                      // to tell which one differs.
                      for (std::size_t k = 0; k < details.size(); ++k)
                          EXPECT_EQ(d.itemText(CProctorGeraetauswahlDlg::kErstesDetail + int(k)), details[k]) << k;
                      l->clearSelection();
                      d.OnItemchangedListe();
                      EXPECT_EQ(d.itemText(CProctorGeraetauswahlDlg::kErstesDetail + 1), "");
                      l->setSelectedItem(1);
                      d.command(CGeraetauswahlDlg::kEintragen);
                  }),
              platform::IDOK);
    // The record as stored, commas included.
    EXPECT_EQ(dlg.m_strDatensatz, "2|Zylinder 150|150|125|450|4,5|3|22|31,5|25|5000|x|x|x|0");
}

// A row chosen by mouse or by keyboard fills the ten details from its record at once.
TEST_F(GeraetAuswahlTest, ProctorMouldDetailsFollowARowChosenByMouseOrKeyboard)
{
    fixture("gd_proctor.db", m_db, "GD_Proctor.db");
    CProctorGeraetauswahlDlg dlg;
    dlg.m_strDateipfad = m_db / "gd_proctor.db";
    const auto details = [](CProctorGeraetauswahlDlg& d) {
        std::vector<std::string> texte;
        for (int k = 0; k < 10; ++k)
            texte.push_back(d.itemText(CProctorGeraetauswahlDlg::kErstesDetail + k));
        return texte;
    };
    const std::vector<std::string> zylinder100 = {"B", "100", "120", "2200", "300", "2,5", "3", "25", "20", "30"};
    // The details are not in the order of the stored record: 5000 stands behind 25 in "2|Zylinder
    // 150|150|125|450|4,5|3|22|31,5|25|5000|..." but is shown fourth, before 450.
    const std::vector<std::string> zylinder150 = {"A", "150", "125", "5000", "450", "4,5", "3", "22", "31,5", "25"};
    zeige<CProctorGeraetauswahlDlg>(dlg, [&](CProctorGeraetauswahlDlg& d) {
        d.show();
        // The click below needs the row's final position, which is only settled once the window is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto* l = liste(d);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->rowRect(1).center());
        EXPECT_EQ(details(d), zylinder150);
        l->setFocus();
        // The click made row 1 the current one, so Up reaches row 0 and Down returns to row 1.
        QTest::keyClick(l, Qt::Key_Up);
        EXPECT_EQ(details(d), zylinder100);
        QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(details(d), zylinder150);
        l->clearSelection();
        EXPECT_EQ(details(d), std::vector<std::string>(10));
    });
}

TEST_F(GeraetAuswahlTest, CuttingCylinderTakesCaptionAndCancelsWithoutSelection)
{
    fixture("gd_stechzylinder.db", m_db);
    CStechzylGeraetauswahlDlg dlg;
    dlg.m_strKopf = cp1252<"Gerätedaten für die 2. Spalte">;
    EXPECT_EQ(zeige<CStechzylGeraetauswahlDlg>(dlg,
                                               [](CStechzylGeraetauswahlDlg& d) {
                                                   // m_strKopf is given in code page 1252 and the
                                                   // window title is compared as Unicode, so the
                                                   // umlauts test the conversion as well.
                                                   EXPECT_EQ(d.windowTitle(),
                                                             QString::fromUtf8("Gerätedaten für die 2. Spalte"));
                                                   auto* l = liste(d);
                                                   ASSERT_EQ(l->columnCount(), 4);
                                                   // The columns begin with the record's second field:
                                                   // column 2 of row 1 is the fourth field of "2|SZ
                                                   // 2|10,0|5,1|121".
                                                   EXPECT_EQ(l->getItemText(1, 2), "5,1");
                                                   // Without a selected row this command must not hand
                                                   // back a record: the result is IDCANCEL and
                                                   // m_strDatensatz stays empty.
                                                   d.command(CGeraetauswahlDlg::kEintragen);
                                               }),
              platform::IDCANCEL);
    EXPECT_EQ(dlg.m_strDatensatz, "");

    CStechzylGeraetauswahlDlg zweiter;
    EXPECT_EQ(zeige<CStechzylGeraetauswahlDlg>(zweiter,
                                               [](CStechzylGeraetauswahlDlg& d) {
                                                   liste(d)->setSelectedItem(1);
                                                   d.command(CGeraetauswahlDlg::kEintragen);
                                               }),
              platform::IDOK);
    EXPECT_EQ(zweiter.m_strDatensatz, "2|SZ 2|10,0|5,1|121");
}

TEST_F(GeraetAuswahlTest, MissingTableIsReportedWithItsName)
{
    struct Fall {
        // Makes a new dialog on each call, as every case needs one run without the table and one
        // with it.
        std::function<std::unique_ptr<CGeraetauswahlDlg>()> neu;
        const char* datei;
        int spalten;
    };
    const Fall faelle[] = {
        {[] { return std::make_unique<CPyknometerDlg>(); }, "gd_pyknometer.db", 4},
        {[] { return std::make_unique<CRammsondierungGeraetauswahlDlg>(); }, "gd_rammsondierung.db", 6},
        {[] { return std::make_unique<CTroxlerGeraetauswahlDlg>(); }, "gd_troxler.db", 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        auto dlg = f.neu();
        // Queued before zeige, since the message about the missing table comes up during that
        // call.
        m_script.answerMessageBox(platform::IDOK);
        zeige<CGeraetauswahlDlg>(*dlg, [](CGeraetauswahlDlg& d) {
            EXPECT_EQ(liste(d)->getItemCount(), 0);
            d.command(CGeraetauswahlDlg::kAbbrechen);
        });
        // The message is the last but one entry, as one more is recorded after it during the run.
        const auto& meldung = m_script.records()[m_script.records().size() - 2];
        EXPECT_EQ(meldung.text, common::DateiNichtGeoeffnet(f.datei));
        EXPECT_EQ(meldung.caption, f.datei);
        EXPECT_EQ(meldung.type, unsigned(platform::MB_OK | platform::MB_ICONERROR));

        // With the table the columns are there.
        testsupport::writeBytes(m_db / f.datei, cp1252<"[1|Gerät|a|b|c|d|e]\r\n">);
        auto mitTabelle = f.neu();
        zeige<CGeraetauswahlDlg>(*mitTabelle, [&f](CGeraetauswahlDlg& d) {
            // The one row serves all three dialogs: without its leading 1 it has six fields,
            // enough for the widest list, and "a" is the second of them, hence column 1.
            EXPECT_EQ(liste(d)->columnCount(), f.spalten);
            EXPECT_EQ(liste(d)->getItemText(0, 1), "a");
            d.command(CGeraetauswahlDlg::kAbbrechen);
        });
    }
}

} // namespace
} // namespace editor
