/*
 * Drives the master-data record dialogs through their own controls and compares the record text
 * they leave behind. In most tests a record goes in through m_strDatensatz, a callback edits
 * fields while the dialog is up, and the same member is read back after it closes. Fields are
 * separated by "|", and EditId(n) shows the n-th field after the leading number, which OK replaces
 * with 999. The hydrometer test takes the longer way instead, from a list file through the list
 * dialog into the record dialog and back to the file.
 */
#include "common/ui/gd_araeometer_dlg.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/geraetedaten_dlg.h"
#include "masterdata/ui/satz_dlg.h"
#include "masterdata/ui/tests/ui_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace masterdata::ui {
namespace {

class SatzDlgTest : public test::StammdatenUiTest {
public:
    // Runs a record dialog on a record; the record afterwards.
    template <typename Dlg>
    std::string bearbeite(const std::string& datensatz, const std::function<void(Dlg&)>& action, int* result = nullptr)
    {
        // The dialog lives only for this call, so the record is copied out before it is destroyed.
        // After a cancel the returned text is the one passed in, because an edit reaches
        // m_strDatensatz only on OK.
        Dlg dlg;
        dlg.m_strDatensatz = datensatz;
        const int r = zeige<Dlg>(dlg, action);
        if (result)
            *result = r;
        return dlg.m_strDatensatz;
    }
    // Setting a field's text by itself does not normalise it. The tests send this kill-focus
    // notification to trigger the formatting that depends on leaving a field.
    static void verlasse(platform::Dialog& d, int id)
    {
        d.notifyFrom(platform::NotifyInfo(id, platform::Notification::KillFocus));
    }
};

// Covers records with fewer fields than the dialog has. Missing fields open empty, and trailing
// empty ones are not written back, so "1|LFG 1|4711|10" returns with the same three fields behind
// 999.
TEST_F(SatzDlgTest, AShortRecordOpensWithEmptyFieldsAndIsWrittenBackAsShort)
{
    EXPECT_EQ(bearbeite<CGD_LFGDlg>("1|LFG 1|4711|10",
                                    [](CGD_LFGDlg& d) {
                                        EXPECT_EQ(d.itemText(CSatzDlg::EditId(1)), "LFG 1");
                                        EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "10");
                                        EXPECT_EQ(d.itemText(CSatzDlg::EditId(4)), "");
                                        EXPECT_EQ(d.itemText(CSatzDlg::EditId(9)), "");
                                        d.command(platform::IDOK);
                                    }),
              "999|LFG 1|4711|10");
    int result = 0;
    // The edit to "anders" must be lost on cancel: both the text and the leading 1 stay as they
    // were.
    EXPECT_EQ(bearbeite<CGD_TroxlerDlg>(
                  "1|T",
                  [](CGD_TroxlerDlg& d) {
                      d.setItemText(CSatzDlg::EditId(1), "anders");
                      d.command(platform::IDCANCEL);
                  },
                  &result),
              "1|T");
    EXPECT_EQ(result, platform::IDCANCEL);
    // Characters that delimit records and fields in the file must not survive in a text. "[A]"
    // becomes "(A)", "|" becomes ";", "@" is dropped and outer blanks are trimmed. The six
    // separators between field 1 and field 7 stand for the empty fields 2 to 6.
    EXPECT_EQ(bearbeite<CDG_PlattendruckDlg>("999|",
                                             [](CDG_PlattendruckDlg& d) {
                                                 d.setItemText(CSatzDlg::EditId(1), " Platte [A] ");
                                                 d.setItemText(CSatzDlg::EditId(7), "Nr|2@");
                                                 d.command(platform::IDOK);
                                             }),
              "999|Platte (A)||||||Nr;2");
}

TEST_F(SatzDlgTest, ProctorMouldFormsAndNormalisation)
{
    // A new mould: form A with its values, d1 and h1 with one decimal.
    const std::string neu = bearbeite<CGD_ProctorZylDlg>("999|", [&](CGD_ProctorZylDlg& d) {
        // The form box counts from 0, so A is 0, B is 1 and C is 2. The same index is stored as
        // the 14th field of the record.
        EXPECT_EQ(d.control<platform::ComboBoxControl>(CGD_ProctorZylDlg::kForm)->getCurSel(), 0);
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(2)), "100.0");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "120.0");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(4)), "300");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(8)), "20");
        // Name and mould mass are entered before the form is changed, to show further down that
        // the form's values replace the dimensions but leave these two fields alone.
        d.setItemText(CSatzDlg::EditId(1), cp1252<"Groß">);
        d.setItemText(CSatzDlg::EditId(10), "6300");
        // Form C: its values, not normalised until a dimension is left.
        d.control<platform::ComboBoxControl>(CGD_ProctorZylDlg::kForm)->setCurSel(2);
        // Called by hand after setCurSel, so that the form's values are filled in as they would be
        // after a choice by the user.
        d.OnSelchangeForm();
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(2)), "250");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "200");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(10)), "6300");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(1)), cp1252<"Groß">);
        // The decimal comma is accepted and the value rounded to one decimal: 199,96 becomes
        // 200.0. Leaving h1 also reformats d1, from 250 to 250.0, although d1 was not touched.
        d.setItemText(CSatzDlg::EditId(3), "199,96");
        verlasse(d, CSatzDlg::EditId(3));
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(2)), "250.0");
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "200.0");
        d.command(platform::IDOK);
    });
    // Form C contributes 600, 15000, 3, 22 and 63. Field 9 is empty, 6300 is field 10, fields 11
    // to 13 are empty, and the 2 at the end is the index of form C.
    EXPECT_EQ(neu, cp1252<"999|Groß|250.0|200.0|600|15000|3|22|63||6300||||2">);

    // A stored form is shown as it is; an empty mould mass ends in five separators and the index.
    EXPECT_EQ(bearbeite<CGD_ProctorZylDlg>(
                  "7|Klein|100|120|300|2500|3|25|20||||||1",
                  [](CGD_ProctorZylDlg& d) {
                      EXPECT_EQ(d.control<platform::ComboBoxControl>(CGD_ProctorZylDlg::kForm)->getCurSel(), 1);
                      d.command(platform::IDOK);
                  }),
              "999|Klein|100.0|120.0|300|2500|3|25|20||||||1");
    // An index outside A to C shows no form and is written back as it was.
    EXPECT_EQ(bearbeite<CGD_ProctorZylDlg>(
                  "7|X|1|2|3||||||||||9",
                  [](CGD_ProctorZylDlg& d) {
                      EXPECT_EQ(d.control<platform::ComboBoxControl>(CGD_ProctorZylDlg::kForm)->getCurSel(), -1);
                      d.command(platform::IDOK);
                  }),
              "999|X|1.0|2.0|3||||||||||9");
}

// Goes through the list dialog to check what reaches the file. The record number 2 becomes 999,
// 29.3 and 66.5 get two decimals, and the record gains a "|" before its closing bracket, unlike
// those of the other dialogs here.
TEST_F(SatzDlgTest, HydrometerRecordsEndWithASeparator)
{
    // The bytes include the line ends, since the comparison at the end is made on the whole file.
    schreibe("gd_Araeometer.db", "\r\n[2|H 152|29.3|66.5|0.4|15.2|15.2|1.6]\r\n\r\n");
    CGeraetedatenDlg dlg;
    dlg.m_nArt = kArtAraeometer;
    dlg.m_strSpalten = cp1252<"Bezeichnung|Qu.fläche Az [cm²]">;
    dlg.m_strBreiten = "150|100";
    dlg.m_strDatei = (m_db / "gd_Araeometer.db").string();
    zeige<CGeraetedatenDlg>(dlg, [&](CGeraetedatenDlg& d) {
        d.ListCtrl()->setSelectedItem(0);
        // The answer has to be queued before OnAendern, which runs the hydrometer dialog modally
        // and returns only once that dialog is closed.
        antworte<common::ui::CGD_AraeometerDlg>([](common::ui::CGD_AraeometerDlg& h) {
            EXPECT_EQ(h.itemText(common::ui::CGD_AraeometerDlg::editId(2)), "29.30");
            h.command(platform::IDOK);
        });
        d.OnAendern();
    });
    EXPECT_EQ(lies("gd_Araeometer.db"), "\r\n[999|H 152|29.30|66.50|0.4|15.2|15.2|1.6|]\r\n\r\n");
}

// The factor of a binder: outside 0.1 to 1.5 it is stored only after the user confirmed it.
TEST_F(SatzDlgTest, BinderFactorIsCheckedOnOk)
{
    struct Fall {
        const char* faktor;
        // Decides whether the factor gets its two decimals: "1.5" is stored as "1.50" after
        // leaving the field, but as "1.5" when OK comes straight from it.
        bool verlassen; // the factor field lost the focus before OK (not so with Enter in it)
        bool frage;
        // Used only if frage is true; the cases without a question carry 0.
        int antwort;
        const char* satz; // nullptr: the dialog stays open
    };
    // The limit 1.5 itself passes without a question, while 1.500002 asks, so the comparison has
    // no tolerance of that size. Only Yes stores an odd value; No and Cancel both keep the dialog
    // open. An empty factor asks too, and after Yes the record simply ends one field earlier.
    const Fall faelle[] = {
        {"1.5", true, false, 0, "999|CEM|Zement|1.50"},
        {"0,5", true, false, 0, "999|CEM|Zement|0.50"},
        {"1.5", false, false, 0, "999|CEM|Zement|1.5"},
        {"1.500002", false, true, platform::IDYES, "999|CEM|Zement|1.500002"},
        {"1.51", true, true, platform::IDNO, nullptr},
        {"0.09", true, true, platform::IDCANCEL, nullptr},
        {"0.09", true, true, platform::IDYES, "999|CEM|Zement|0.09"},
        {"", true, true, platform::IDYES, "999|CEM|Zement"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.faktor);
        // Messages pile up over all cases of the loop, so each case is measured against the count
        // before it.
        const std::size_t vorher = meldungen().size();
        int result = 0;
        const std::string satz = bearbeite<CGD_BindemittelDlg>(
            "999|CEM|Zement|0.90",
            [&](CGD_BindemittelDlg& d) {
                d.setItemText(CGD_BindemittelDlg::kFaktor, f.faktor);
                if (f.verlassen)
                    verlasse(d, CGD_BindemittelDlg::kFaktor);
                // The answer must be scripted before OK, as the question appears while that
                // command is running.
                if (f.frage)
                    m_script.answerMessageBox(f.antwort);
                d.command(platform::IDOK);
            },
            &result);
        ASSERT_EQ(meldungen().size(), vorher + (f.frage ? 1 : 0));
        if (f.frage) {
            EXPECT_EQ(meldungen().back().text, kFaktorUnzulaessig);
            EXPECT_EQ(meldungen().back().caption, cp1252<"Faktor unzulässig">);
            EXPECT_EQ(meldungen().back().type, platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION);
        }
        if (f.satz) {
            EXPECT_EQ(result, platform::IDOK);
            EXPECT_EQ(satz, f.satz);
        } else {
            // IDCANCEL here does not come from the answer to the question. The dialog was still
            // open when the callback ended and was cancelled afterwards.
            EXPECT_EQ(result, platform::IDCANCEL) << "still open, then cancelled";
        }
    }
}

TEST_F(SatzDlgTest, PostcodesTakeDigitsOnly)
{
    const std::string satz = bearbeite<CAdresseDlg>("999|", [](CAdresseDlg& d) {
        auto* plz = d.control<QLineEdit>(CSatzDlg::EditId(3));
        ASSERT_NE(plz, nullptr);
        // Real key events are sent because the filter concerns typing. Of "12a3-4 5" the letter,
        // the hyphen and the blank are refused, which leaves 12345. The key code is 0, so only the
        // event's text carries the character.
        for (char c : std::string("12a3-4 5")) {
            QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
            QApplication::sendEvent(plz, &taste);
        }
        EXPECT_EQ(d.itemText(CSatzDlg::EditId(3)), "12345");
        d.setItemText(CSatzDlg::EditId(1), "Kunde");
        d.setItemText(CSatzDlg::EditId(4), "Ort");
        d.command(platform::IDOK);
    });
    EXPECT_EQ(satz, "999|Kunde||12345|Ort");
}

TEST_F(SatzDlgTest, FooterDialogShowsItsTextsInThePreview)
{
    // An empty footer is still written with all three separators between its four texts, followed
    // by the font index, 0 for Arial and 1 for Courier.
    EXPECT_EQ(bearbeite<CFussTextEditDlg>("999|",
                                          [](CFussTextEditDlg& d) {
                                              EXPECT_EQ(d.isButtonChecked(CFussTextEditDlg::kArial), 1);
                                              d.command(platform::IDOK);
                                          }),
              "999|\xb5\xb5\xb5|0");
    platform::DeviceCaps bildschirm;
    // This stored record has only two of the four texts; the others open empty, and OK writes all
    // four places again.
    const std::string satz = bearbeite<CFussTextEditDlg>("4|Links oben\xb5Links unten|0", [&](CFussTextEditDlg& d) {
        EXPECT_EQ(d.itemText(CFussTextEditDlg::kTexte[1]), "Links unten");
        EXPECT_EQ(d.itemText(CFussTextEditDlg::kTexte[2]), "");
        d.setItemText(CFussTextEditDlg::kTexte[2], "Rechts | [1]");
        platform::RecordingDC arial(bildschirm);
        // The preview draws the text as typed. The replacement of "|" and the brackets happens
        // only when the record is built, as the final comparison shows with "Rechts ; (1)".
        d.ZeichneVorschau(arial, {600, 60});
        ASSERT_EQ(arial.records().size(), 9u) << "the empty fourth text draws nothing";
        EXPECT_EQ(arial.records()[8].text, "Rechts | [1]");
        EXPECT_EQ(arial.records()[8].font.face, "Arial");
        d.checkRadioButton(CFussTextEditDlg::kArial, CFussTextEditDlg::kCourier, CFussTextEditDlg::kCourier);
        // Checking the button only changes its state; the command tells the dialog about it, as a
        // click would.
        d.command(CFussTextEditDlg::kCourier);
        platform::RecordingDC courier(bildschirm);
        d.ZeichneVorschau(courier, {600, 60});
        EXPECT_EQ(courier.records()[6].font.face, "Courier New");
        d.command(platform::IDOK);
    });
    EXPECT_EQ(satz, "999|Links oben\xb5Links unten\xb5Rechts ; (1)\xb5|1");
}

} // namespace
} // namespace masterdata::ui
