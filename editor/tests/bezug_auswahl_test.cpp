/*
 * Drives the two dialogs that pick a reference protocol, Proctor and plate load, through list
 * selection, box clicks and button commands, and checks what they show and hand back. The fixture
 * puts a side file for both into m_runtime; a dialog finds its file by the folder and measure file
 * name that gib() sets, so gib() has to run before the dialog is shown. The action passed to
 * zeige() works on the open dialog and ends it with kEintragen or kAbbrechen. The choice is read
 * afterwards with GetBezug() from the dialog object, which outlives its window.
 */
#include "editor/tests/auswahl_fixture.h"
#include "pages/base/ui/bezug_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include <fstream>

namespace editor {
namespace {

using namespace pages::base::ui;

// What a Proctor dialog leaves behind. The kind starts at -1 because 0 is a real answer, the row
// "kein Proctor-Bezug"; a kind that was never set therefore cannot pass for that choice.
struct ProctorErgebnis {
    int result = 0;
    std::string protNr;
    int art = -1;
    std::string werte;
};

class BezugAuswahlTest : public test::AuswahlTest {
protected:
    void SetUp() override
    {
        AuswahlTest::SetUp();
        fixture("bezugsProctor.[m.lor]", m_runtime);
        fixture("bezugsPlattendruck.[m.lor]", m_runtime);
    }

    // A template because the two dialog classes are filled through the same member names. "m.lor"
    // becomes the bracketed part of the side file name, as in "bezugsProctor.[m.lor]". The prefix
    // "M1" shows only in the Proctor dialog ("M1-0001"); the plate-load list shows the bare
    // "0007".
    template <typename Dlg> void gib(Dlg& dlg)
    {
        dlg.m_strFenstertitel = "Bezugsproctor";
        dlg.m_strTitel = "DIN 18125";
        dlg.m_strDateiname = "m.lor";
        dlg.m_strProtNrPraefix = "M1";
        dlg.m_runtimeOrdner = m_runtime;
    }

    // GetBezug() is called however the dialog ended, so after kAbbrechen the returned fields are
    // no choice; the tests that cancel ignore them.
    ProctorErgebnis proctor(const std::function<void(CBezugsproctorAuswahlDlg&)>& action)
    {
        CBezugsproctorAuswahlDlg dlg;
        gib(dlg);
        ProctorErgebnis e;
        e.result = zeige<CBezugsproctorAuswahlDlg>(dlg, action);
        dlg.GetBezug(e.protNr, e.art, e.werte);
        return e;
    }

    // Column 0 from top to bottom, in the order shown, so a changed sort order is visible in the
    // result.
    static std::vector<std::string> zeilen(const platform::Dialog& dlg)
    {
        auto* l = dlg.control<platform::ReportListControl>(CBezugsAuswahlDlg::kListe);
        std::vector<std::string> texte;
        for (int i = 0; i < l->getItemCount(); ++i)
            texte.push_back(l->getItemText(i, 0));
        return texte;
    }
    // Rows count from 0, and row 0 is the one without a reference: in the unsorted-by-click
    // Proctor list, row 2 is "M1-0002". The tests expect buttons and detail texts to follow from
    // this call alone.
    static void waehle(platform::Dialog& dlg, int row)
    {
        dlg.control<platform::ReportListControl>(CBezugsAuswahlDlg::kListe)->setSelectedItem(row);
    }
};

// The row without a reference stays on top in both sort directions; only the protocols below it
// change places.
TEST_F(BezugAuswahlTest, ProctorListIsSortedByLineAfterTheNoReferenceRow)
{
    proctor([](CBezugsproctorAuswahlDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Bezugsproctor");
        EXPECT_EQ(dlg.itemText(CBezugsAuswahlDlg::kTitel), "DIN 18125");
        EXPECT_EQ(zeilen(dlg), (std::vector<std::string>{"kein Proctor-Bezug", "M1-0001", "M1-0002"}));
        EXPECT_FALSE(dlg.item(CBezugsAuswahlDlg::kEintragen)->isEnabled());
        // Without a chosen protocol there is no data to take over.
        EXPECT_FALSE(dlg.item(CBezugsproctorAuswahlDlg::kUeberkorn)->isEnabled());
        EXPECT_FALSE(dlg.item(CBezugsproctorAuswahlDlg::kKorndichte)->isEnabled());
        dlg.OnColumnclickListe(0); // the first click of a run sorts descending
        EXPECT_EQ(zeilen(dlg), (std::vector<std::string>{"kein Proctor-Bezug", "M1-0002", "M1-0001"}));
        dlg.OnColumnclickListe(0);
        EXPECT_EQ(zeilen(dlg), (std::vector<std::string>{"kein Proctor-Bezug", "M1-0001", "M1-0002"}));
        dlg.command(CBezugsAuswahlDlg::kAbbrechen);
    });
}

TEST_F(BezugAuswahlTest, NoReferenceRowGivesKindZeroAndEmptyValues)
{
    const ProctorErgebnis e = proctor([](CBezugsproctorAuswahlDlg& dlg) {
        waehle(dlg, 0);
        EXPECT_TRUE(dlg.item(CBezugsAuswahlDlg::kEintragen)->isEnabled());
        EXPECT_EQ(dlg.isButtonChecked(CBezugsproctorAuswahlDlg::kUeberkorn), 0);
        EXPECT_FALSE(dlg.item(CBezugsproctorAuswahlDlg::kUeberkorn)->isEnabled());
        EXPECT_FALSE(dlg.item(CBezugsproctorAuswahlDlg::kKorndichte)->isEnabled());
        dlg.command(CBezugsAuswahlDlg::kEintragen);
    });
    EXPECT_EQ(e.result, platform::IDOK);
    EXPECT_EQ(e.protNr, "");
    EXPECT_EQ(e.art, 0);
    // Seven separators make eight empty fields: the value string keeps its eight places even
    // without a reference.
    EXPECT_EQ(e.werte, "|||||||");
}

// The kind is 1, plus 1 for a ticked oversize box, plus 2 for a ticked grain density box: both
// give 4, grain density alone gives 3. Counted from 1, fields 1 to 3 and 7 to 8 come with the
// oversize box, field 4 with the grain density box, and 5 and 6 in either case. An unticked box
// empties its fields but keeps their separators.
TEST_F(BezugAuswahlTest, KindAndValuesFollowTheTickedBoxes)
{
    struct Fall {
        int row;
        int ueberkorn; // -1: as the row change left it
        int korndichte;
        int art;
        const char* werte;
    };
    const Fall faelle[] = {
        {2, -1, -1, 4, "1,0|12,5|2,65|2,70|8,1|2,05|7,9|2,10"},
        {2, 0, 0, 1, "||||8,1|2,05||"}, // neither box: values [5] and [6] only
        {2, 1, 0, 2, "1,0|12,5|2,65||8,1|2,05|7,9|2,10"},
        {2, 0, 1, 3, "|||2,70|8,1|2,05||"},
        {1, -1, -1, 3, "|||2,68|9,5|1,98||"}, // no oversize data: only the grain density box is ticked
        {1, 1, 1, 3, "|||2,68|9,5|1,98||"},   // and a click cannot tick the oversize box
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.row) + " " + f.werte);
        const ProctorErgebnis e = proctor([&f](CBezugsproctorAuswahlDlg& dlg) {
            waehle(dlg, f.row);
            // A box is grayed while the row lacks its data: row 1 has no oversize data.
            EXPECT_EQ(dlg.item(CBezugsproctorAuswahlDlg::kUeberkorn)->isEnabled(), f.row == 2);
            EXPECT_TRUE(dlg.item(CBezugsproctorAuswahlDlg::kKorndichte)->isEnabled());
            // A click toggles the box, then the dialog hears of it.
            for (const auto& [id, wert] : {std::pair{CBezugsproctorAuswahlDlg::kUeberkorn, f.ueberkorn},
                                           std::pair{CBezugsproctorAuswahlDlg::kKorndichte, f.korndichte}})
                if (wert >= 0) {
                    // Setting the tick does not ask whether the box is grayed. In the last case
                    // the oversize box is set this way on row 1, and the expected kind 3 instead
                    // of 4 shows that the dialog does not accept it.
                    dlg.checkButton(id, wert);
                    dlg.command(id);
                }
            dlg.command(CBezugsAuswahlDlg::kEintragen);
        });
        EXPECT_EQ(e.result, platform::IDOK);
        // The number comes back without the prefix that the list shows: "M1-0002" is returned as
        // "0002".
        EXPECT_EQ(e.protNr, f.row == 1 ? "0001" : "0002");
        EXPECT_EQ(e.art, f.art);
        EXPECT_EQ(e.werte, f.werte);
    }
}

// Labels and values are two separate texts that match only by line number, so an empty value still
// needs its line. The tester is empty here, and its blank line plus the spacer keep "1,0" beside
// the oversize share.
TEST_F(BezugAuswahlTest, DetailsStandBesideTheirLabels)
{
    proctor([](CBezugsproctorAuswahlDlg& dlg) {
        EXPECT_EQ(dlg.itemText(CBezugsAuswahlDlg::kLabels),
                  cp1252<"Baubereich/Bauabschnitt:\r\nStation/Profil:\r\nSchicht/Höhe:\r\nLage zur Achse:\r\n\r\n"
                         "Bodenart/"
                         "Lieferk.:\r\nBodenherkunft:\r\nBodenzustand:\r\n\r\nProtokoll:\r\nPrüfdatum:\r\nPrüfer:"
                         "\r\n\r\nÜberkorn Anteil:\r\nÜberkorn Wassergehalt:\r\nÜberkorn "
                         "Korndichte:\r\nKorndichte:\r\nopt. Wassergehalt oÜ:\r\nTrockendichte oÜ:\r\n"
                         "opt. Wassergehalt mÜ:\r\nTrockendichte mÜ:\r\n">);
        waehle(dlg, 2);
        EXPECT_EQ(dlg.itemText(CBezugsAuswahlDlg::kWerte),
                  "Nord\r\nkm 1\r\nPlanum\r\nlinks\r\n\r\nGW\r\nGrube\r\nfeucht\r\n\r\nM1-0002\r\n20240301\r\n\r\n\r\n"
                  "1,0\r\n12,5\r\n2,65\r\n2,70\r\n8,1\r\n2,05\r\n7,9\r\n2,10\r\n\r\n");
        dlg.control<platform::ReportListControl>(CBezugsAuswahlDlg::kListe)->clearSelection();
        // Called by hand after clearSelection(), so that the dialog takes note of the empty
        // selection.
        dlg.OnItemchangedListe();
        EXPECT_EQ(dlg.itemText(CBezugsAuswahlDlg::kWerte), "");
        EXPECT_FALSE(dlg.item(CBezugsAuswahlDlg::kEintragen)->isEnabled());
        dlg.command(CBezugsAuswahlDlg::kEintragen); // nothing selected: stays open
        dlg.command(CBezugsAuswahlDlg::kAbbrechen);
    });
}

// A header line wider than the value box does not wrap: a wrapped line would move every value
// below it down beside the wrong label.
TEST_F(BezugAuswahlTest, LongValuesDoNotMoveTheLinesBelowThem)
{
    // Appended behind the two records already there, so it becomes row 3 in the list. The file is
    // written in code page 1252, and binary mode keeps "\r\n" as given.
    std::ofstream(m_runtime / "bezugsProctor.[m.lor]", std::ios::app | std::ios::binary) << cp1252<
        "[0003][Nord Abschnitt der Ortsumgehung zwischen den beiden Kreiseln am Gewerbegebiet|km 2|OK|rechts|"
        "Kies 0/16 gewaschen mit sehr langem Namen für die Materialart|Grube|feucht||0003|20240401|||Huber|||]"
        "[1,0|12,5|2,65|2,70|8,1|2,05|7,9|2,10]\r\n">;
    for (const bool proctorDlg : {true, false}) {
        SCOPED_TRACE(proctorDlg);
        const auto pruefe = [](platform::Dialog& dlg) {
            dlg.show(); // laid out as on the screen
            waehle(dlg, 3);
            auto* labels = dynamic_cast<QPlainTextEdit*>(dlg.item(CBezugsAuswahlDlg::kLabels));
            auto* werte = dynamic_cast<QPlainTextEdit*>(dlg.item(CBezugsAuswahlDlg::kWerte));
            ASSERT_TRUE(labels && werte);
            ASSERT_GT(werte->document()->blockCount(), 12);
            for (int zeile = 0; zeile < 12; ++zeile) {
                QTextCursor l(labels->document()->findBlockByNumber(zeile));
                QTextCursor w(werte->document()->findBlockByNumber(zeile));
                EXPECT_EQ(werte->cursorRect(w).top(), labels->cursorRect(l).top()) << "line " << zeile;
            }
            dlg.command(CBezugsAuswahlDlg::kAbbrechen);
        };
        if (proctorDlg) {
            proctor([&](CBezugsproctorAuswahlDlg& dlg) { pruefe(dlg); });
        } else {
            // The plate-load dialog reads its own side file, so the Proctor file with the long
            // record replaces the one from SetUp(). File order puts that record in row 3 here too.
            std::filesystem::copy_file(m_runtime / "bezugsProctor.[m.lor]", m_runtime / "bezugsPlattendruck.[m.lor]",
                                       std::filesystem::copy_options::overwrite_existing);
            CBezugsPlattendruckDlg dlg;
            gib(dlg);
            zeige<CBezugsPlattendruckDlg>(dlg, [&](CBezugsPlattendruckDlg& d) { pruefe(d); });
        }
    }
}

// The answer is queued before the dialog opens because the message comes while zeige() runs.
// Without the file, even the row without a reference is absent.
TEST_F(BezugAuswahlTest, MissingSideFileIsReportedAndListsNothing)
{
    m_script.answerMessageBox(platform::IDOK);
    CBezugsproctorAuswahlDlg dlg;
    gib(dlg);
    // Has to follow gib(), which would set the name back to "m.lor".
    dlg.m_strDateiname = "andere.lor";
    zeige<CBezugsproctorAuswahlDlg>(dlg, [](CBezugsproctorAuswahlDlg& d) {
        EXPECT_TRUE(zeilen(d).empty());
        d.command(CBezugsAuswahlDlg::kAbbrechen);
    });
    // The script records the message box and the dialog itself; the test does not depend on which
    // of them comes first.
    ASSERT_EQ(m_script.records().size(), 2u);
    const auto& meldung =
        m_script.records()[0].kind == platform::ModalKind::MessageBox ? m_script.records()[0] : m_script.records()[1];
    EXPECT_EQ(meldung.text, BezugsdateiNichtGeoeffnet((m_runtime / "bezugsProctor.[andere.lor]").string()));
    EXPECT_EQ(meldung.caption, "bezugsProctor.[andere.lor]");
    EXPECT_EQ(meldung.type, unsigned(platform::MB_OK | platform::MB_ICONERROR));
}

// This list is not sorted: 0007 stays before 0003 as in the file, so row 2 is 0003. GetBezug() has
// no kind here, as there are no boxes to tick.
TEST_F(BezugAuswahlTest, PlateLoadListKeepsFileOrderAndReturnsThreeValues)
{
    CBezugsPlattendruckDlg dlg;
    gib(dlg);
    EXPECT_EQ(zeige<CBezugsPlattendruckDlg>(
                  dlg,
                  [](CBezugsPlattendruckDlg& d) {
                      EXPECT_EQ(zeilen(d), (std::vector<std::string>{"kein Bezug", "0007", "0003"}));
                      const std::string labels = d.itemText(CBezugsAuswahlDlg::kLabels);
                      // 19 characters are 6 for "Ev1:" with its line break, 6 for "Ev2:" with its
                      // own, and 7 for "Ev2/Ev1", which ends the text without a break.
                      EXPECT_EQ(labels.substr(labels.size() - 19), "Ev1:\r\nEv2:\r\nEv2/Ev1");
                      waehle(d, 2);
                      EXPECT_EQ(d.itemText(CBezugsAuswahlDlg::kWerte),
                                cp1252<"Süd\r\nkm 2\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n"
                                       "80\r\n150\r\n1,88\r\n">);
                      d.command(CBezugsAuswahlDlg::kEintragen);
                  }),
              platform::IDOK);
    std::string protNr, werte;
    dlg.GetBezug(protNr, werte);
    EXPECT_EQ(protNr, "0003");
    // The three values fill the first places of the same eight-field form that the Proctor dialog
    // returns; the other five stay empty.
    EXPECT_EQ(werte, "80|150|1,88|||||");
}

} // namespace
} // namespace editor
