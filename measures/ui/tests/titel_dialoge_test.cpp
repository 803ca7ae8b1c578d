/*
 * Runs the title and measure dialogs through DialogTest: a script is handed over first, then the
 * modal call runs it against the open dialog. The script fills fields, sends commands or key
 * presses and checks the controls, and after the call the test compares the result code and the
 * dialog's public members. A dialog that refuses its input does not end, so the call then yields
 * the script's own return value, kOffen. Most cases sit in local tables whose rows pair an input
 * with the expected outcome.
 */
#include "common/testsupport/dateien.h"
#include "measures/massnahmedaten.h"
#include "measures/neue_massnahme.h"
#include "measures/titel_befehle.h"
#include "measures/ui/tests/dialog_fixture.h"
#include "measures/ui/titel_dialoge.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

// The dialogs of the title commands and of a new measure, driven as a user does.
namespace measures::ui {
namespace {

using testing::DialogTest;
namespace fs = std::filesystem;

// What the scripted action returns when the dialog did not end.
constexpr int kOffen = 4711;

// Joins name and level of each entry, so one string per title shows both order and depth:
// "a1|A1|2|" becomes "A12", while "a|A|1|" becomes "A1". The last digit is thus the level, not
// part of the name.
std::vector<std::string> namenUndEbenen(const std::vector<std::string>& liste)
{
    std::vector<std::string> r;
    for (const std::string& e : liste)
        r.push_back(TitelTeile(e)[1] + TitelTeile(e)[2]);
    return r;
}

TEST_F(DialogTest, MoveDialogMovesTheSelectedTitleOnTheTreeAA1A2B)
{
    // auswahl is the row in the list box, -1 for none; danach is the whole tree after one press of
    // knopf, in the form namenUndEbenen gives.
    struct Fall {
        int auswahl;
        int knopf;
        std::vector<std::string> danach;
    };
    // A title moves with its sub-titles: row 0 down swaps A and its two children with B. Row 1 to
    // the left raises A1 to level 1 and puts it behind A2, so A2 stays under A. Row 3 to the right
    // makes B the last child of A.
    const Fall faelle[] = {
        {0, CTitelVerschiebenDlg::kRunter, {"B1", "A1", "A12", "A22"}},
        {2, CTitelVerschiebenDlg::kHoch, {"A1", "A22", "A12", "B1"}},
        {1, CTitelVerschiebenDlg::kLinks, {"A1", "A22", "A11", "B1"}},
        {3, CTitelVerschiebenDlg::kRechts, {"A1", "A12", "A22", "B2"}},
        {1, CTitelVerschiebenDlg::kHoch, {"A1", "A12", "A22", "B1"}},    // first sub-title: nothing
        {2, CTitelVerschiebenDlg::kRunter, {"A1", "A12", "A22", "B1"}},  // last sub-title: nothing
        {-1, CTitelVerschiebenDlg::kRunter, {"A1", "A12", "A22", "B1"}}, // nothing selected
    };
    for (const Fall& f : faelle) {
        // Each case needs a fresh tree, because the dialog changes the list in place.
        std::vector<std::string> liste = {"a|A|1|", "a1|A1|2|", "a2|A2|2|", "b|B|1|"};
        CTitelVerschiebenDlg dlg;
        // The dialog works on this list through the pointer, so a move is visible in liste while
        // the dialog is still open, and the list has to outlive it.
        dlg.m_pListe = &liste;
        const int r = zeige<CTitelVerschiebenDlg>(dlg, [&](CTitelVerschiebenDlg& d) {
            auto* l = d.Liste();
            ASSERT_EQ(l->getCount(), 4);
            EXPECT_EQ(l->getCurSel(), -1) << "nothing is selected at first";
            // A level 2 title is shown with seven spaces and a dot in front of its name.
            EXPECT_EQ(l->getText(1), std::string(7, ' ') + cp1252<"·A1">);
            EXPECT_EQ(platform::testing::toteKnoepfe(d), std::vector<std::string>{});
            l->setCurSel(f.auswahl);
            if (f.auswahl == 2)
                bild(d, "titel_verschieben_174");
            d.command(f.knopf);
            EXPECT_EQ(namenUndEbenen(liste), f.danach) << f.knopf << " on " << f.auswahl;
            // The list box shows the list, the moved title selected.
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(l->getText(i), titelbaum::Anzeige(liste[std::size_t(i)]));
            }
            // The case without a selection leaves open what is selected afterwards.
            if (f.auswahl >= 0) {
                EXPECT_NE(l->getCurSel(), -1);
            }
            d.command(platform::IDOK);
        });
        EXPECT_EQ(r, platform::IDOK);
        // Moving may change order and level but must neither lose nor add an ID; the set makes the
        // comparison independent of order.
        EXPECT_EQ(titelbaum::IDs(liste), (std::set<std::string>{"a", "a1", "a2", "b"}));
    }
}

TEST_F(DialogTest, MoveDialogButtonsHaveArrowsAndTooltipsAndEnterMovesDownALevel)
{
    std::vector<std::string> liste = {"a|A|1|", "b|B|1|"};
    CTitelVerschiebenDlg dlg;
    dlg.m_pListe = &liste;
    const int r = zeige<CTitelVerschiebenDlg>(dlg, [&](CTitelVerschiebenDlg& d) {
        for (int id : {CTitelVerschiebenDlg::kHoch, CTitelVerschiebenDlg::kLinks, CTitelVerschiebenDlg::kRechts,
                       CTitelVerschiebenDlg::kRunter}) {
            auto* b = d.control<QAbstractButton>(id);
            ASSERT_NE(b, nullptr);
            EXPECT_FALSE(b->icon().isNull()) << id;
            EXPECT_FALSE(b->toolTip().isEmpty()) << id;
        }
        EXPECT_EQ(platform::fromQt(d.control<QAbstractButton>(CTitelVerschiebenDlg::kHoch)->toolTip()),
                  cp1252<"mit Geschwistertitel drüber tauschen">);
        // B is a level 1 title with A before it, so Enter can push it under A and turn "B1" into
        // "B2".
        d.Liste()->setCurSel(1);
        d.Liste()->setFocus();
        tippe(d.Liste(), Qt::Key_Return);
        EXPECT_EQ(namenUndEbenen(liste), (std::vector<std::string>{"A1", "B2"}));
        // A result of 0 means that the dialog has not ended yet; the Escape below ends it.
        EXPECT_EQ(d.result(), 0) << "Enter moves, it does not end the dialog";
        tippe(d.Liste(), Qt::Key_Escape);
    });
    EXPECT_EQ(r, platform::IDCANCEL);
}

TEST_F(DialogTest, MoveDialogEndsAsCancelledWhenTheTitlesAreNotTheSame)
{
    std::vector<std::string> liste = {"a|A|1|", "b|B|1|"};
    CTitelVerschiebenDlg dlg;
    dlg.m_pListe = &liste;
    const int r = zeige<CTitelVerschiebenDlg>(dlg, [&](CTitelVerschiebenDlg& d) {
        // Swaps b for x behind the dialog's back. The number of titles stays two, so only a
        // comparison of the titles themselves can notice it, and OK then has to end as cancel.
        liste[1] = "x|X|1|";
        d.command(platform::IDOK);
    });
    EXPECT_EQ(r, platform::IDCANCEL);
}

TEST_F(DialogTest, RenameAndSubMeasureDialogsTrimAndStayOpenOnBlankNames)
{
    // ergebnis is what runModal returns, with kOffen for a dialog that stayed open. name is
    // compared only in rows that end with IDOK.
    struct Fall {
        const char* eingabe;
        int taste; // 0: OK button
        int ergebnis;
        const char* name;
    };
    const Fall faelle[] = {
        {"  Planum  ", 0, platform::IDOK, "Planum"},
        {"   ", 0, kOffen, ""},
        {" | |", 0, kOffen, ""}, // bars alone name nothing either
        {"Damm", Qt::Key_Return, platform::IDOK, "Damm"},
        {"Damm", Qt::Key_Escape, platform::IDCANCEL, "alt"},
    };
    // Shared by both dialogs, as each has its name field under 1055. The kOffen returned here
    // counts only if neither the key nor OK has ended the dialog.
    const auto treibe = [](platform::Dialog& d, const Fall& f) {
        d.setItemText(1055, f.eingabe);
        if (f.taste)
            tippe(d.item(1055), f.taste);
        else
            d.command(platform::IDOK);
        return kOffen;
    };
    for (const Fall& f : faelle) {
        CTitelnamenAendernDlg dlg;
        dlg.m_strName = "alt";
        m_script.answerDialog([&](platform::Dialog& d) {
            EXPECT_EQ(d.itemText(1055), "alt");
            return treibe(d, f);
        });
        EXPECT_EQ(dlg.runModal(), f.ergebnis) << f.eingabe;
        if (f.ergebnis == platform::IDOK) {
            EXPECT_EQ(dlg.m_strName, f.name) << f.eingabe;
        }

        CNeueUntermassnahmeDlg neu;
        m_script.answerDialog([&](platform::Dialog& d) {
            // The dialog shows an ID of twelve characters as soon as it opens, and m_strID has
            // that length after OK, cancel and refusal alike.
            EXPECT_EQ(d.itemText(1065).size(), 12u);
            return treibe(d, f);
        });
        EXPECT_EQ(neu.runModal(), f.ergebnis) << f.eingabe;
        if (f.ergebnis == platform::IDOK) {
            EXPECT_EQ(neu.m_strName, f.name);
        }
        EXPECT_EQ(neu.m_strID.size(), 12u);
    }
    EXPECT_TRUE(meldungen().empty()) << "a blank name stays without a message";

    CTestausgabeDlg test;
    test.m_strText = "Zeile 1\r\nZeile 2";
    zeige<CTestausgabeDlg>(test, [](CTestausgabeDlg& d) {
        EXPECT_EQ(d.itemText(1055), "Zeile 1\r\nZeile 2");
        d.command(platform::IDOK);
    });
}

TEST_F(DialogTest, NewMeasureDialogProposesAFreeFileNameAndRefusesBadInput)
{
    const fs::path ordner = root() / "massnahmen";
    fs::create_directories(ordner);
    struct Fall {
        const char* name;
        const char* praefix;
        const char* basis;   // nullptr: keep the proposal
        const char* meldung; // nullptr: accepted
        const char* dateiname;
    };
    // The proposal drops characters that do not fit a file name: "Straße 12/3 Nord" loses ß,
    // blanks and slash and gives "Strae123Nord". That name is taken, so "_" is added, and ".lor"
    // follows on OK. The prefix rows mark the limits: 3 and 8 digits pass, 2 and 9 are refused.
    const Fall faelle[] = {
        {cp1252<"Straße 12/3 Nord">, "4711", nullptr, nullptr, "Strae123Nord_.lor"},
        {"   ", "4711", nullptr, kBezeichnungFehlt, nullptr},
        {"Damm", "12", nullptr, kPraefixLaenge, nullptr},
        {"Damm", "123456789", nullptr, kPraefixLaenge, nullptr},
        {"  Damm  ", "123", nullptr, nullptr, "Damm.lor"},
        {"Damm", "12345678", "Eigener_Name", nullptr, "Eigener_Name.lor"},
        {"Damm", "123", "../Damm", "Der LOR-Dateiname darf", nullptr},
        {"Damm", "123", "a/b", "Der LOR-Dateiname darf", nullptr},
        {cp1252<"ÄÖÜ">, "123", nullptr, "Der LOR-Dateiname darf", nullptr}, // empty proposal
        {"Damm", "123", cp1252<"Straße">, "Der LOR-Dateiname darf", nullptr},
    };
    // Has to exist before the first case, or the proposal would come without the underscore.
    testsupport::writeBytes(ordner / "Strae123Nord.lor", "x");
    for (const Fall& f : faelle) {
        CNeueMassnahmeAnlegenDlg dlg(ordner);
        // Messages add up over the cases, so each case counts from the number before it.
        const std::size_t vorher = meldungen().size();
        m_script.answerDialog([&](platform::Dialog&) {
            CNeueMassnahmeAnlegenDlg& d = dlg;
            EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kBasis), "");
            d.setItemText(CNeueMassnahmeAnlegenDlg::kName, f.name);
            if (std::string(f.name).find("Nord") != std::string::npos) {
                EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kBasis), "Strae123Nord_");
            }
            d.setItemText(CNeueMassnahmeAnlegenDlg::kPraefix, f.praefix);
            // The base is entered after the name, because setting the name fills this field with
            // the proposal.
            if (f.basis)
                d.setItemText(CNeueMassnahmeAnlegenDlg::kBasis, f.basis);
            // The answer must be waiting before OK is sent, since the message box opens inside
            // that command.
            if (f.meldung)
                m_script.answerMessageBox(platform::IDOK);
            d.command(platform::IDOK);
            if (f.meldung) {
                EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kName), f.name) << "the fields stay as entered";
            }
            return kOffen;
        });
        const int r = dlg.DoModal();
        if (f.meldung) {
            EXPECT_EQ(r, kOffen) << f.name;
            ASSERT_EQ(meldungen().size(), vorher + 1) << f.name;
            // rfind from position 0 yields 0 only if the text starts with the expected words, so
            // the table can hold just the beginning of a message.
            EXPECT_EQ(meldungen().back().text.rfind(f.meldung, 0), 0u) << meldungen().back().text;
            EXPECT_EQ(meldungen().back().type, platform::MB_ICONEXCLAMATION);
            // Refused rows end here: their dateiname is a null pointer and must not reach the
            // string comparison below.
            continue;
        }
        EXPECT_EQ(r, platform::IDOK) << f.name;
        EXPECT_EQ(dlg.m_strDateiname, f.dateiname);
        EXPECT_EQ(dlg.m_strName, TrimWeiss(f.name));
        EXPECT_EQ(dlg.m_strPraefix, f.praefix);
    }
    // A prefix takes digits only: a letter is refused as it is typed.
    CNeueMassnahmeAnlegenDlg dlg(ordner);
    zeige<CNeueMassnahmeAnlegenDlg>(dlg, [&](CNeueMassnahmeAnlegenDlg& d) {
        d.item(CNeueMassnahmeAnlegenDlg::kPraefix)->setFocus();
        tippe(d.item(CNeueMassnahmeAnlegenDlg::kPraefix), Qt::Key_A, "a");
        tippe(d.item(CNeueMassnahmeAnlegenDlg::kPraefix), Qt::Key_1, "1");
        EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kPraefix), "1");
        // The editing shortcuts are no typed characters: Ctrl+A selects, so a digit replaces the
        // text, and Ctrl+V pastes digits but nothing else.
        QWidget* praefix = d.item(CNeueMassnahmeAnlegenDlg::kPraefix);
        // Sends the key with the control character as its text, as a real keyboard does; a digit
        // filter that looked at the text alone would swallow the shortcut.
        auto strg = [praefix](int key, const char* text) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier, QString::fromLatin1(text));
            QApplication::sendEvent(praefix, &down);
        };
        // With the "1" selected, the typed 7 replaces it; without the selection the field would
        // hold two digits.
        strg(Qt::Key_A, "\x01");
        tippe(praefix, Qt::Key_7, "7");
        EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kPraefix), "7");
        QApplication::clipboard()->setText(QStringLiteral("4711"));
        // The cursor stands behind the 7, so pasting 4711 gives "74711".
        strg(Qt::Key_V, "\x16");
        EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kPraefix), "74711");
        QApplication::clipboard()->setText(QStringLiteral("12ab"));
        // A mixed text is refused as a whole: not even its leading 12 gets in.
        strg(Qt::Key_V, "\x16");
        EXPECT_EQ(d.itemText(CNeueMassnahmeAnlegenDlg::kPraefix), "74711");
        d.setItemText(CNeueMassnahmeAnlegenDlg::kName, cp1252<"Straße 12/3 Nord">);
        bild(d, "neue_massnahme_175");
        tippe(d.item(CNeueMassnahmeAnlegenDlg::kName), Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.result(), platform::IDCANCEL);
    // "Damm.lor" was accepted in the loop above, yet no such file exists. This also keeps the name
    // free for each later row that proposes it.
    EXPECT_FALSE(fs::exists(ordner / "Damm.lor")) << "the dialog writes nothing";
}

TEST_F(DialogTest, NewMeasureDialogSaysSoWhenNoFreeNameIsLeft)
{
    const fs::path ordner = root() / "massnahmen";
    fs::create_directories(ordner);
    std::string basis = "Damm";
    // Occupies Damm, Damm_, Damm__ and so on, one file for each of the kNamensVersuche attempts.
    // The files end in ".lor{PC_u}", so a name counts as taken even when no plain ".lor" file has
    // it.
    for (int i = 0; i < kNamensVersuche; ++i, basis += "_")
        testsupport::writeBytes(ordner / (basis + ".lor{PC_u}"), "x");
    CNeueMassnahmeAnlegenDlg dlg(ordner);
    m_script.answerDialog([&](platform::Dialog& d) {
        d.setItemText(CNeueMassnahmeAnlegenDlg::kName, "Damm");
        // Name and prefix are valid, which leaves the lack of a free file name as the reason for
        // the refusal.
        d.setItemText(CNeueMassnahmeAnlegenDlg::kPraefix, "123");
        m_script.answerMessageBox(platform::IDOK);
        d.command(platform::IDOK);
        return kOffen;
    });
    EXPECT_EQ(dlg.DoModal(), kOffen);
    // Stops the test here if there is no message, as the next line reads the first one.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_NE(meldungen()[0].text.find("kein freier Name"), std::string::npos);
}

} // namespace
} // namespace measures::ui
