/*
 * Runs the measure dialogs the way a user would and checks their layout, keyboard handling,
 * validation and the values they hand back. Where a dialog reads address or footer files, the test
 * first writes them into the folder db(), then builds the dialog on that folder, presets its
 * public members and runs it modally with a callback that types, clicks and compares. Answers for
 * nested dialogs and message boxes are queued before the command that opens them, because that
 * command returns only when they have closed. After the run the tests look at the result code, the
 * dialog's members and the messages recorded by the fixture. Several tests are tables of cases
 * walked by one loop, and the files a case writes stay there for the cases after it.
 */
#include "common/system_helpers.h"
#include "masterdata/ui/fusstext_auswahl_dlg.h"
#include "measures/neue_massnahme.h"
#include "measures/ui/allgemeine_einstellungen_dlg.h"
#include "measures/ui/ein_ausblenden_dlg.h"
#include "measures/ui/massnahme_metadaten_dlg.h"
#include "measures/ui/massnahmedaten_dlg.h"
#include "measures/ui/tests/dialog_fixture.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/tests/tote_befehle.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <array>
#include <memory>
#include <set>

namespace measures::ui {
namespace {

using testing::DialogTest;

// Every dialog of the measure data, the show-and-hide choice, the defaults and the settings
// stands as its template lays it out (dialog units of the template's font).
TEST_F(DialogTest, EachDialogIsBuiltFromItsTemplate)
{
    // One row per template. Positions and sizes stay in dialog units and become pixels only at the
    // comparison, through the units() of the dialog just built, so the numbers do not depend on
    // how large the font turns out.
    struct Fall {
        int idd;
        // Compared with the narrow text that fromQt() returns, so captions with ß or umlauts go
        // through cp1252<>. Leading blanks are part of the caption and must match too.
        const char* caption;
        int cx, cy;
        std::vector<std::array<int, 5>> controls; // id, x, y, width, height
    };
    const Fall faelle[] = {
        {CNeueMassnahmeDlg::IDD,
         cp1252<" Maßnahmedaten bearbeiten">,
         483,
         284,
         {{40202, 67, 4, 159, 12},
          {1104, 228, 4, 16, 25},
          {203, 362, 4, 52, 18},
          {40302, 67, 37, 241, 12},
          {41002, 67, 126, 241, 12},
          {40304, 362, 37, 103, 12},
          {41004, 362, 126, 103, 12},
          {1109, 88, 149, 376, 12},
          {1097, 3, 198, 462, 73},
          {1110, 93, 275, 371, 12}}},
        {CDLG_Mass_Neu_Ag::IDD,
         " Auftraggeber / Baufirma",
         483,
         228,
         {{40202, 67, 4, 188, 18}, {1035, 258, 27, 207, 96}, {40602, 67, 66, 188, 12}, {34500, 258, 128, 207, 96}}},
        {CDLG_Mass_Neu_AuftragNr::IDD,
         " Auftragnummer",
         483,
         189,
         {{1034, 3, 26, 306, 160}, {40304, 402, 28, 52, 12}, {1057, 455, 28, 11, 26}, {30403, 339, 42, 115, 12}}},
        {CMassnahmenameUndPraefixDlg::IDD,
         cp1252<"Maßnahmebezeichnung und Präfix">,
         321,
         85,
         {{1055, 101, 31, 198, 12}, {1103, 101, 55, 67, 12}, {1, 201, 3, 50, 14}, {2, 254, 3, 50, 14}}},
        {CMassnahmeMetadatenDlg::IDD,
         cp1252<"  Maßnahmevorgabedaten">,
         379,
         223,
         {{1, 257, 4, 52, 18}, {1095, 3, 25, 358, 195}, {1096, 7, 42, 349, 174}}},
        {CAllgemeineEinstellungenDlg::IDD,
         "Allgemeine Einstellungen",
         379,
         112,
         {{1053, 13, 30, 235, 19}, {1054, 12, 64, 235, 19}, {2, 310, 4, 52, 18}}},
        {CEinAusblendenDlg::IDD,
         cp1252<"Maßnahmen ein-/ausblenden">,
         494,
         282,
         {{1, 383, 4, 50, 14}, {2, 437, 4, 50, 14}, {11300, 8, 30, 476, 241}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.idd);
        // The base class is enough here: the template id alone decides what is built, so no
        // database folder and no preset values are needed.
        platform::Dialog d(f.idd);
        // A failed create() has to stop the test, because the lines below read the geometry of the
        // controls it builds.
        ASSERT_TRUE(d.create());
        EXPECT_EQ(platform::fromQt(d.windowTitle()), f.caption);
        const QSize vorlage = d.units().toPixels(0, 0, f.cx, f.cy).size();
        // The width follows the template in each row; the height has one exception. There the + 1
        // is needed because QRect::bottom() is the last pixel row inside the rectangle (top +
        // height - 1), and the margin of four units is counted from the row below it.
        EXPECT_EQ(d.width(), vorlage.width());
        // The template cuts the measure file's path (1110, down to 287) off at 284: shown whole.
        if (f.idd == CNeueMassnahmeDlg::IDD)
            EXPECT_EQ(d.height(), d.itemRect(1110).bottom() + 1 + d.units().toPixelsY(4));
        else
            EXPECT_EQ(d.height(), vorlage.height());
        // The streamed id names the control that is off; the trace above names only the template.
        for (const auto& [id, x, y, w, h] : f.controls)
            EXPECT_EQ(d.itemRect(id), d.units().toPixels(x, y, w, h)) << id;
        d.hide();
    }
}

// Every button these dialogs show either works or is disabled.
TEST_F(DialogTest, NoButtonOfTheseDialogsIsDead)
{
    // The client choice ends with a message box instead of opening when one of these files is
    // missing. Empty files are enough to let it open.
    schreibe(db() / "ag.db", "");
    schreibe(db() / "an.db", "");
    // Queues the check first and then runs the dialog, since runModal() returns only after the
    // dialog has ended. The check sees the running dialog, and its return value IDCANCEL closes it
    // again.
    const auto pruefe = [this](platform::Dialog& dlg) {
        m_script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(platform::testing::toteKnoepfe(d), std::vector<std::string>{}) << d.templateId();
            return platform::IDCANCEL;
        });
        dlg.runModal();
    };
    CNeueMassnahmeDlg daten(db());
    pruefe(daten);
    // The two sub-dialogs are members of the measure data dialog, so they are checked as their
    // owner has built them and not as fresh objects.
    pruefe(daten.m_dlgAgBaufirma);
    pruefe(daten.m_dlgAuftragNr);
    CMassnahmenameUndPraefixDlg name;
    pruefe(name);
    CMassnahmeMetadatenDlg vorgaben;
    // Titles and values are parallel lists: the entry at one index in the first belongs to the
    // same index in the second. Both need the same length.
    vorgaben.m_arrTitel = {"a"};
    vorgaben.m_arrWerte = {"b"};
    pruefe(vorgaben);
    CAllgemeineEinstellungenDlg einstellungen{platform::RegistryStore(root() / "registry")};
    pruefe(einstellungen);
    CEinAusblendenDlg einAus({root(), db(), root(), {"PC", "u"}}, {});
    pruefe(einAus);
    // A dialog with nothing but disabled buttons would pass the check above as well, so one button
    // that must work is named here, next to one that must be disabled. Both are read after the
    // modal runs have ended.
    EXPECT_TRUE(daten.item(CNeueMassnahmeDlg::kUnterschrift)->isEnabled());
    EXPECT_FALSE(daten.m_dlgAgBaufirma.item(201)->isEnabled());
}

// The text of the defaults lies on the pane of the tabs and is seen there: the pane is not drawn
// over it.
TEST_F(DialogTest, DefaultsTextIsDrawnOverTheTabPane)
{
    CMassnahmeMetadatenDlg vorgaben;
    vorgaben.m_arrTitel = {"Bereich/Bauabschnitt", cp1252<"Schicht/Höhe">};
    vorgaben.m_arrWerte = {"Abschnitt A\r\nAbschnitt B", "Planum"};
    m_script.answerDialog([](platform::Dialog& d) {
        QWidget* feld = d.item(CMassnahmeMetadatenDlg::kWert);
        // ASSERT_TRUE cannot be used in this lambda: it returns without a value, while the lambda
        // has to return the answer for the dialog. The explicit test below keeps a null field from
        // being dereferenced.
        EXPECT_TRUE(feld && !feld->isHidden());
        if (!feld)
            return platform::IDCANCEL;
        // The dark pixels of the text, as the field draws itself and as the dialog shows it.
        const auto dunkel = [](const QImage& bild) {
            // Counts the pixels with a grey value below 96 of 255; each comparison adds 0 or 1.
            int n = 0;
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    n += qGray(bild.pixel(x, y)) < 96;
            return n;
        };
        // grab() on the field paints the field alone, while grab() on the dialog paints the given
        // area with the siblings that overlap it. geometry() is relative to the field's parent, so
        // the two pictures show the same area only if the field is a direct child of the dialog.
        const int allein = dunkel(feld->grab().toImage());
        // Without this lower bound an empty field would pass the next comparison as 0 >= 0. A
        // tenth of the dark pixels may be lost there: with 200 in the field alone, the dialog has
        // to show at least 180.
        EXPECT_GT(allein, 50);
        EXPECT_GE(dunkel(d.grab(feld->geometry()).toImage()), allein * 9 / 10);
        return platform::IDCANCEL;
    });
    vorgaben.runModal();
}

// Enter and Escape as the user presses them in the field that has the focus: Enter ends a dialog
// like its default button, except in the multi-line fields, which take it as a line break; Escape
// cancels and hands nothing back.
TEST_F(DialogTest, EnterAndEscapeBehaveInEveryDialog)
{
    schreibe(db() / "ag.db", "[1|Stadt|Markt 1|12345|Neustadt]\r\n");
    schreibe(db() / "an.db", "");
    const fs::path registry = root() / "registry";
    // One key press in one dialog. Each row builds its own dialog through baue, so text, focus and
    // result of one case cannot leak into the next.
    struct Fall {
        const char* name;
        std::function<std::unique_ptr<platform::Dialog>()> baue;
        int feld; // the control with the focus, 0 for the dialog itself
        int taste;
        int ergebnis; // 0: stays open
        // Runs inside the modal callback right after the key press, while the dialog object still
        // holds its controls; nullptr where the result code says enough.
        std::function<void(platform::Dialog&)> pruefe;
    };
    const auto daten = [this] {
        auto d = std::make_unique<CNeueMassnahmeDlg>(db());
        d->m_strName = "Damm";
        d->m_strWeitereNotiz = "Zeile 1";
        return d;
    };
    const auto name = [] {
        auto d = std::make_unique<CMassnahmenameUndPraefixDlg>();
        d->m_strBezeichnung = "Damm";
        d->m_strProtNrPraefix = "4711";
        return d;
    };
    const auto vorgaben = [] {
        auto d = std::make_unique<CMassnahmeMetadatenDlg>();
        d->m_arrTitel = {"Bereich/Bauabschnitt"};
        d->m_arrWerte = {"Abschnitt"};
        return d;
    };
    const auto einstellungen = [registry] {
        return std::make_unique<CAllgemeineEinstellungenDlg>(platform::RegistryStore(registry));
    };
    // The type Ordner has to be written out because make_unique forwards its arguments and cannot
    // deduce a type from a bare braced list.
    const auto einAus = [this] {
        return std::make_unique<CEinAusblendenDlg>(CEinAusblendenDlg::Ordner{root(), db(), root(), {"PC", "u"}},
                                                   std::set<std::string>{});
    };
    // The order of the last four rows matters. Escape expects that the registry folder or the list
    // of hidden measures does not exist, and the Enter row after it creates just that. With the
    // two swapped, the Escape row would find what Enter had written.
    const Fall faelle[] = {
        {"measure data: Enter in the notes is a line break", daten, 1097, Qt::Key_Return, 0,
         [](platform::Dialog& d) {
             // The loop puts the cursor at the start, so the line break lands in front of the
             // preset text. The empty map on the next line shows that Enter did not also run the
             // default button, which would have filled it.
             EXPECT_EQ(d.itemText(1097), "\r\nZeile 1");
             EXPECT_TRUE(static_cast<CNeueMassnahmeDlg&>(d).m_mapMetadaten.empty());
         }},
        {"measure data: Escape in the notes", daten, 1097, Qt::Key_Escape, platform::IDCANCEL,
         [](platform::Dialog& d) { EXPECT_TRUE(static_cast<CNeueMassnahmeDlg&>(d).m_mapMetadaten.empty()); }},
        {"client choice: Enter", [this] { return std::make_unique<CDLG_Mass_Neu_Ag>(db()); }, 0, Qt::Key_Return,
         platform::IDOK, nullptr},
        {"client choice: Escape", [this] { return std::make_unique<CDLG_Mass_Neu_Ag>(db()); }, 0, Qt::Key_Escape,
         platform::IDCANCEL, nullptr},
        {"order number: Enter", [] { return std::make_unique<CDLG_Mass_Neu_AuftragNr>(); }, 40304, Qt::Key_Return,
         platform::IDOK, nullptr},
        {"order number: Escape", [] { return std::make_unique<CDLG_Mass_Neu_AuftragNr>(); }, 40304, Qt::Key_Escape,
         platform::IDCANCEL, nullptr},
        {"name and prefix: Enter checks and ends", name, 1055, Qt::Key_Return, platform::IDOK, nullptr},
        {"name and prefix: Escape", name, 1103, Qt::Key_Escape, platform::IDCANCEL, nullptr},
        {"defaults: Enter in the text is a line break", vorgaben, CMassnahmeMetadatenDlg::kWert, Qt::Key_Return, 0,
         [](platform::Dialog& d) { EXPECT_EQ(d.itemText(CMassnahmeMetadatenDlg::kWert), "\r\nAbschnitt"); }},
        {"defaults: Escape", vorgaben, CMassnahmeMetadatenDlg::kWert, Qt::Key_Escape, platform::IDCANCEL,
         [](platform::Dialog& d) { EXPECT_EQ(static_cast<CMassnahmeMetadatenDlg&>(d).m_bGeaendert, 0); }},
        {"settings: Escape writes nothing", einstellungen, 1053, Qt::Key_Escape, platform::IDCANCEL,
         [registry](platform::Dialog&) { EXPECT_FALSE(fs::exists(registry)); }},
        {"settings: Enter writes both", einstellungen, 1053, Qt::Key_Return, platform::IDOK,
         [registry](platform::Dialog&) { EXPECT_TRUE(fs::exists(registry)); }},
        {"show and hide: Escape writes nothing", einAus, CEinAusblendenDlg::kListe, Qt::Key_Escape, platform::IDCANCEL,
         [this](platform::Dialog&) { EXPECT_FALSE(fs::exists(db() / kAusgeblendeteDatei)); }},
        {"show and hide: Enter writes the list", einAus, CEinAusblendenDlg::kListe, Qt::Key_Return, platform::IDOK,
         [this](platform::Dialog&) { EXPECT_EQ(lies(db() / kAusgeblendeteDatei), ""); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto dlg = f.baue();
        // The callback returns nothing, which is what allows ASSERT_NE in it. A failed assertion
        // leaves only the callback, not the test.
        const int r = zeige<platform::Dialog>(*dlg, [&](platform::Dialog& d) {
            d.show();
            // With feld 0 the key goes to the dialog itself, as if no control had the focus.
            QWidget* ziel = f.feld ? d.item(f.feld) : &d;
            ASSERT_NE(ziel, nullptr);
            ziel->setFocus();
            // The single-line fields and the list skip this. In the multi-line fields it fixes
            // where the line break goes in, so the expected text is exact.
            if (auto* text = dynamic_cast<QPlainTextEdit*>(ziel))
                text->moveCursor(QTextCursor::Start);
            // Return carries the text "\r" as a real key press does; Escape carries none.
            tippe(ziel, f.taste, f.taste == Qt::Key_Return ? QString("\r") : QString());
            EXPECT_EQ(d.result(), f.ergebnis);
            if (f.pruefe)
                f.pruefe(d);
            // A dialog that rightly stayed open is cancelled here so that the modal run can end.
            // That is why a row with ergebnis 0 expects IDCANCEL from the run as a whole.
            if (d.result() == 0)
                d.command(platform::IDCANCEL);
        });
        EXPECT_EQ(r, f.ergebnis ? f.ergebnis : platform::IDCANCEL);
    }
    // Holds for all rows together: the preset name "Damm" and prefix "4711" pass the check on OK,
    // so Enter there brings no message either.
    EXPECT_TRUE(meldungen().empty());
}

// Fixture for the measure data dialog and its sub-dialogs: it writes two clients, two contractors
// and two footers before each test and offers a preset for the dialog's members.
class MassnahmedatenTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A record is id, name, street, zip code, town in brackets. The dialogs keep town before
        // zip code, so the last two change places on the way into the fields. A line that starts
        // with a semicolon is a comment and gives no entry.
        schreibe(db() / "ag.db", "; Auftraggeber\r\n[1|Stadt Neustadt|Rathausplatz 1|12345|Neustadt]\r\n"
                                 "[2|Land|Ring 2|54321|Altdorf]\r\n");
        // The second contractor has a name and nothing else. It shows that missing parts become
        // empty fields and do not make the record unusable.
        schreibe(db() / "an.db", "[1|Bau GmbH|Weg 3|11111|Bauort]\r\n[2|Ohne Ort]\r\n");
        // The blank first line gives no row, so "Labor" is row 0 of the list. The literal is split
        // after \xdf because the "e" that follows is a hex digit and would be read as part of the
        // escape.
        schreibe(db() / "fusstext.db", "\r\n[7|Labor\xb5Stra\xdf"
                                       "e 1|0]\r\n[8|Nur links|1]\r\n");
    }
    // The dialog as command 105 presets it.
    static void fuelle(CNeueMassnahmeDlg& dlg)
    {
        dlg.m_strName = "B 27 Ortsumgehung";
        dlg.m_strPraefix = "4711";
        dlg.m_strWeitereNotiz = "Zeile 1\r\nZeile 2";
        // The order is that of the field indexes: name, street, town and zip code of the client in
        // 0 to 3, the same for the contractor in 4 to 7, then the order number and a date. The
        // last one stays empty.
        const char* felder[] = {"Stadt Neustadt", "Rathausplatz 1", "Neustadt", "12345",      "Bau GmbH", "Weg 3",
                                "Bauort",         "11111",          "A-17",     "01.02.2024", ""};
        for (int i = 0; i < 11; ++i)
            dlg.m_strFelder[std::size_t(i)] = felder[i];
        dlg.m_strFusstext = "Kopf|Fuss|0";
        // Split for the same reason as the footer text: "1" is a hex digit and would run into the
        // escape \xbf.
        dlg.m_strUnterschrift = "/db/unterschriften/u.bmp\xbf"
                                "1";
        dlg.m_strDateipfad = "/daten/massnahmen/b27.lor{PC_meier}";
    }
    // Texts of the fields von to bis, both included: 0 to 3 gives the client, 4 to 7 the
    // contractor.
    static std::vector<std::string> felder(const platform::Dialog& d, int von, int bis)
    {
        std::vector<std::string> texte;
        for (int n = von; n <= bis; ++n)
            texte.push_back(d.itemText(CNeueMassnahmeDlg::FeldId(n)));
        return texte;
    }
};

TEST_F(MassnahmedatenTest, ShowsThePresetValuesAndOnlyTheFieldsThatKeepSomething)
{
    CNeueMassnahmeDlg dlg(db());
    fuelle(dlg);
    EXPECT_EQ(zeige<CNeueMassnahmeDlg>(dlg,
                                       [&](CNeueMassnahmeDlg& d) {
                                           EXPECT_EQ(d.itemText(40202), "B 27 Ortsumgehung");
                                           EXPECT_EQ(d.itemText(40203), "4711");
                                           // The bar between the two footer parts is shown as " /
                                           // " and the trailing "|0" is left out. The signature
                                           // below likewise shows only its path, without the \xbf
                                           // and what follows it.
                                           EXPECT_EQ(d.itemText(1109), "Kopf / Fuss");
                                           EXPECT_EQ(d.itemText(1111), "/db/unterschriften/u.bmp");
                                           EXPECT_EQ(d.itemText(1110), "/daten/massnahmen/b27.lor{PC_meier}");
                                           EXPECT_EQ(d.itemText(1097), "Zeile 1\r\nZeile 2");
                                           EXPECT_EQ(d.itemText(40504), "");
                                           // Indexes 0 to 10 are the ones fuelle() presets; 11 to
                                           // 15 are checked further down as read-only.
                                           for (int n = 0; n < 11; ++n)
                                               EXPECT_TRUE(d.item(CNeueMassnahmeDlg::FeldId(n))->isEnabled()) << n;
                                           // The fields that keep nothing take no input, but a
                                           // click takes the focus: the digits typed next do not
                                           // go on into the field before.
                                           QWidget* plz = d.item(CNeueMassnahmeDlg::FeldId(10));
                                           // Field 10 gets the focus and a known text first. If a
                                           // later click failed to move the focus, the digits
                                           // typed after it would turn up here and break the
                                           // comparison with "12345" after the loop.
                                           plz->setFocus();
                                           QTest::keyClicks(plz, "12345");
                                           for (int n = 11; n < 16; ++n) {
                                               auto* feld =
                                                   d.control<platform::EditControl>(CNeueMassnahmeDlg::FeldId(n));
                                               ASSERT_NE(feld, nullptr);
                                               EXPECT_TRUE(feld->isReadOnly()) << n;
                                               QTest::mouseClick(feld, Qt::LeftButton);
                                               EXPECT_EQ(d.focusWidget(), feld) << n;
                                               // The keys go to whatever has the focus, not
                                               // straight to feld; only so can the test notice
                                               // digits that land in the wrong field.
                                               QTest::keyClicks(d.focusWidget(), "99");
                                               EXPECT_EQ(feld->text(), QString()) << n;
                                           }
                                           EXPECT_EQ(d.itemText(CNeueMassnahmeDlg::FeldId(10)), "12345");
                                           EXPECT_TRUE(d.item(CNeueMassnahmeDlg::kUnterschrift)->isEnabled());
                                           EXPECT_TRUE(d.item(CNeueMassnahmeDlg::kFusstext)->isEnabled());
                                           // isVisibleTo() asks whether the control would show if
                                           // the dialog did, so the answer does not depend on the
                                           // dialog being on screen.
                                           EXPECT_FALSE(d.item(40102)->isVisibleTo(&d));
                                           bild(d, "massnahmedaten_150");
                                           d.command(CNeueMassnahmeDlg::kAbbrechen);
                                       }),
              platform::IDCANCEL);
    EXPECT_TRUE(dlg.m_mapMetadaten.empty());
}

TEST_F(MassnahmedatenTest, EndsWithOkOnlyThroughEintragenWithItsResult)
{
    // vorher changes the members before the dialog opens, tun acts on the open dialog, and pruefe
    // looks at the object once the run has ended. vorher may be nullptr.
    struct Fall {
        const char* name;
        std::function<void(CNeueMassnahmeDlg&)> vorher;
        std::function<void(CNeueMassnahmeDlg&, platform::ModalScript&)> tun;
        int ergebnis;
        std::function<void(const CNeueMassnahmeDlg&)> pruefe;
    };
    const Fall faelle[] = {
        {"Eintragen turns | into a blank and trims the outer blanks", nullptr,
         [](CNeueMassnahmeDlg& d, platform::ModalScript&) {
             // The bar separates the parts of the joined value, so a typed one would shift the
             // parts after it. Replaced by a blank between two others it leaves three: "  Stadt |
             // Nord " becomes "Stadt   Nord" once the ends are trimmed.
             d.setItemText(40302, "  Stadt | Nord ");
             d.setItemText(40404, " 01.02.2024\t");
             // A lone bar becomes a blank and is then trimmed to nothing. The separator before it
             // stays, so the contractor still has four parts: "Bau GmbH|Weg 3|Bauort|".
             d.setItemText(41002, "|");
             d.command(CNeueMassnahmeDlg::kEintragen);
         },
         platform::IDOK,
         [](const CNeueMassnahmeDlg& d) {
             EXPECT_EQ(d.m_mapMetadaten.at("auftraggeber"), "Stadt   Nord|Rathausplatz 1|Neustadt|12345");
             EXPECT_EQ(d.m_mapMetadaten.at("ausfueFirma"), "Bau GmbH|Weg 3|Bauort|");
             EXPECT_EQ(d.m_mapMetadaten.at("auftragnr"), "A-17");
             EXPECT_EQ(d.m_mapMetadaten.at("datumAngelegt"), "01.02.2024");
             EXPECT_EQ(d.m_mapMetadaten.at("datumBeendet"), "");
             EXPECT_EQ(d.m_mapMetadaten.at("bezeichnung"), "B 27 Ortsumgehung");
             // Only the map holds the cleaned values; the members keep the text with its blanks
             // and its bar.
             EXPECT_EQ(d.m_strFelder[0], "  Stadt | Nord ") << "the members as they stand in the controls";
             EXPECT_EQ(d.m_strWeitereNotiz, "Zeile 1\r\nZeile 2");
         }},
        {"Enter in a field runs Eintragen", nullptr,
         [](CNeueMassnahmeDlg& d, platform::ModalScript&) {
             d.show();
             d.setItemText(40304, " B-3 ");
             d.item(40304)->setFocus();
             tippe(d.item(40304), Qt::Key_Return);
         },
         platform::IDOK,
         [](const CNeueMassnahmeDlg& d) {
             EXPECT_TRUE(IstMassnahmedatenErgebnis(d.m_mapMetadaten));
             EXPECT_EQ(d.m_mapMetadaten.at("auftragnr"), "B-3");
             EXPECT_EQ(d.m_mapMetadaten.at("auftraggeber"), "Stadt Neustadt|Rathausplatz 1|Neustadt|12345");
         }},
        {"Enter with an empty name stays open with the message", [](CNeueMassnahmeDlg& d) { d.m_strName = "  "; },
         [](CNeueMassnahmeDlg& d, platform::ModalScript& s) {
             // Has to be queued before the key press, because the message box opens while Enter is
             // still being handled.
             s.answerMessageBox(platform::IDOK);
             d.show();
             d.item(40302)->setFocus();
             tippe(d.item(40302), Qt::Key_Return);
             EXPECT_EQ(d.result(), 0);
             d.command(CNeueMassnahmeDlg::kAbbrechen);
         },
         platform::IDCANCEL, [](const CNeueMassnahmeDlg& d) { EXPECT_TRUE(d.m_mapMetadaten.empty()); }},
        {"Escape cancels and hands nothing back", nullptr,
         [](CNeueMassnahmeDlg& d, platform::ModalScript&) {
             d.setItemText(40302, "verworfen");
             d.show();
             tippe(d.item(40302), Qt::Key_Escape);
         },
         platform::IDCANCEL,
         [](const CNeueMassnahmeDlg& d) {
             EXPECT_TRUE(d.m_mapMetadaten.empty());
             // The field showed "verworfen" when Escape came. The old value proves that the
             // controls are not copied into the members on cancel.
             EXPECT_EQ(d.m_strFelder[0], "Stadt Neustadt");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CNeueMassnahmeDlg dlg(db());
        fuelle(dlg);
        if (f.vorher)
            f.vorher(dlg);
        EXPECT_EQ(zeige<CNeueMassnahmeDlg>(dlg, [&](CNeueMassnahmeDlg& d) { f.tun(d, m_script); }), f.ergebnis);
        f.pruefe(dlg);
    }
    // Counts over all rows: only the one with the blank name may bring a message.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, kEingabenUnvollstaendig);
    EXPECT_EQ(meldungen()[0].caption, "Fehler");
    EXPECT_EQ(meldungen()[0].type, unsigned(platform::MB_ICONERROR));
}

TEST_F(MassnahmedatenTest, SubDialogsFillTheFieldsTheyAreFor)
{
    CNeueMassnahmeDlg dlg(db());
    fuelle(dlg);
    // All steps run in one opening of the outer dialog, so each sub-dialog meets the fields as the
    // one before left them.
    const auto ergebnis = zeige<CNeueMassnahmeDlg>(dlg, [&](CNeueMassnahmeDlg& d) {
        // This text has to survive every sub-dialog opened below, which shows that closing one
        // does not reload the fields that are not its own. It also goes into the result as typed,
        // although it is not a date.
        d.setItemText(40404, "getippt");

        // "(keine Auswahl)" for the client leaves its fields; the contractor is taken.
        antworte<CDLG_Mass_Neu_Ag>([](CDLG_Mass_Neu_Ag& ag) {
            EXPECT_EQ(ag.itemText(40202), "B 27 Ortsumgehung");
            // The new selection is followed by an explicit SelChange notification, which stands
            // for the user's click and lets the dialog react. Entry 0 is "(keine Auswahl)", so
            // entry 2 of the contractors is the second record in the file.
            ag.ListeAuftraggeber()->setCurSel(0);
            ag.notifyFrom(platform::NotifyInfo(CDLG_Mass_Neu_Ag::kAuftraggeber, platform::Notification::SelChange));
            ag.ListeBaufirmen()->setCurSel(2);
            ag.notifyFrom(platform::NotifyInfo(CDLG_Mass_Neu_Ag::kBaufirmen, platform::Notification::SelChange));
            EXPECT_EQ(ag.itemText(40702), "Ohne Ort");
            // 203 takes the choice over; 204, used in the second opening, drops it.
            ag.command(203);
        });
        d.command(CNeueMassnahmeDlg::kAgBaufirma);
        EXPECT_EQ(felder(d, 0, 3), (std::vector<std::string>{"Stadt Neustadt", "Rathausplatz 1", "Neustadt", "12345"}));
        // All four contractor fields are replaced, also by empty text, so street and town of the
        // former contractor do not stay behind the new name.
        EXPECT_EQ(felder(d, 4, 7), (std::vector<std::string>{"Ohne Ort", "", "", ""}));

        // A second opening shows the last choice; cancelled, it changes nothing.
        antworte<CDLG_Mass_Neu_Ag>([](CDLG_Mass_Neu_Ag& ag) {
            EXPECT_EQ(ag.itemText(40702), "Ohne Ort");
            ag.ListeAuftraggeber()->setCurSel(1);
            ag.notifyFrom(platform::NotifyInfo(CDLG_Mass_Neu_Ag::kAuftraggeber, platform::Notification::SelChange));
            ag.command(204);
        });
        d.command(CNeueMassnahmeDlg::kAgBaufirma);
        EXPECT_EQ(d.itemText(40302), "Stadt Neustadt");

        // The order-number dialog changes nothing, however it ends.
        for (int knopf : {204, 203}) {
            antworte<CDLG_Mass_Neu_AuftragNr>([knopf](CDLG_Mass_Neu_AuftragNr& nr) {
                EXPECT_FALSE(nr.item(201)->isEnabled());
                nr.command(knopf);
            });
            d.command(CNeueMassnahmeDlg::kAuftragNr);
        }
        EXPECT_EQ(d.itemText(40304), "A-17");

        // The footer chosen from the list, shown with " / "; typed text stays.
        antworte<masterdata::ui::CFusstextauswahlDlg>([](masterdata::ui::CFusstextauswahlDlg& f) {
            f.ListCtrl()->setSelectedItem(0);
            f.OnEintragen();
        });
        d.command(CNeueMassnahmeDlg::kFusstext);
        EXPECT_EQ(d.itemText(1109), cp1252<"Labor / Straße 1">);
        EXPECT_EQ(d.itemText(40404), "getippt");

        // Name and prefix come back as typed.
        antworte<CMassnahmenameUndPraefixDlg>([](CMassnahmenameUndPraefixDlg& n) {
            EXPECT_EQ(n.itemText(1055), "B 27 Ortsumgehung");
            EXPECT_EQ(n.itemText(1103), "4711");
            // The blanks come back untouched into the field and into m_strName; only the map entry
            // "bezeichnung" is trimmed to "Damm". Eight digits are the longest prefix the
            // sub-dialog lets the user type.
            n.setItemText(1055, "  Damm  ");
            n.setItemText(1103, "12345678");
            n.command(platform::IDOK);
        });
        d.command(CNeueMassnahmeDlg::kNameUndPraefix);
        EXPECT_EQ(d.itemText(40202), "  Damm  ");
        EXPECT_EQ(d.itemText(40203), "12345678");
        bild(d, "massnahmedaten_150_ausgefuellt");
        d.command(CNeueMassnahmeDlg::kEintragen);
    });
    EXPECT_EQ(ergebnis, platform::IDOK);
    EXPECT_EQ(dlg.m_strFusstext, cp1252<"Labor|Straße 1|0">);
    EXPECT_EQ(dlg.m_strName, "  Damm  ");
    EXPECT_EQ(dlg.m_mapMetadaten.at("bezeichnung"), "Damm");
    EXPECT_EQ(dlg.m_strPraefix, "12345678");
    // Empty parts keep their separators: four parts, three bars.
    EXPECT_EQ(dlg.m_mapMetadaten.at("ausfueFirma"), "Ohne Ort|||");
    EXPECT_EQ(dlg.m_mapMetadaten.at("datumAngelegt"), "getippt");
    // The checks inside the queued callbacks run only if their dialog really opens. An answer left
    // over would mean that some of them were skipped.
    EXPECT_TRUE(m_script.allAnswered());
}

// The footer button: a cancelled choice and a footer list that cannot be opened leave the footer
// and every typed field as they were; a one-line footer in another font is taken whole.
TEST_F(MassnahmedatenTest, FooterChoiceTakesTheChosenRowOrLeavesTheFooter)
{
    CNeueMassnahmeDlg dlg(db());
    fuelle(dlg);
    const auto ergebnis = zeige<CNeueMassnahmeDlg>(dlg, [&](CNeueMassnahmeDlg& d) {
        d.setItemText(40302, "getippt");
        antworte<masterdata::ui::CFusstextauswahlDlg>([](masterdata::ui::CFusstextauswahlDlg& f) {
            // A row is selected before the cancel, so the test shows that a selection alone does
            // not change the footer.
            f.ListCtrl()->setSelectedItem(1);
            f.command(masterdata::ui::CFusstextauswahlDlg::kAbbrechen);
        });
        d.command(CNeueMassnahmeDlg::kFusstext);
        EXPECT_EQ(d.itemText(1109), "Kopf / Fuss");

        // Moved away so that it cannot be opened. Unlike the client choice, the footer dialog
        // still appears after the message, with an empty list, so both an answer for the box and
        // one for the dialog are queued.
        fs::rename(db() / "fusstext.db", db() / "fusstext.weg");
        m_script.answerMessageBox(platform::IDOK);
        antworte<masterdata::ui::CFusstextauswahlDlg>([](masterdata::ui::CFusstextauswahlDlg& f) {
            EXPECT_EQ(f.ListCtrl()->getItemCount(), 0);
            f.OnEintragen(); // nothing to take: stays open
            EXPECT_EQ(f.result(), 0);
            f.command(masterdata::ui::CFusstextauswahlDlg::kAbbrechen);
        });
        d.command(CNeueMassnahmeDlg::kFusstext);
        EXPECT_EQ(d.itemText(1109), "Kopf / Fuss");
        EXPECT_EQ(d.itemText(40302), "getippt");

        // The file must be back before the next opening, which selects row 1 again and this time
        // takes it.
        fs::rename(db() / "fusstext.weg", db() / "fusstext.db");
        antworte<masterdata::ui::CFusstextauswahlDlg>([](masterdata::ui::CFusstextauswahlDlg& f) {
            f.ListCtrl()->setSelectedItem(1);
            f.OnEintragen();
        });
        d.command(CNeueMassnahmeDlg::kFusstext);
        EXPECT_EQ(d.itemText(1109), "Nur links");
        d.command(CNeueMassnahmeDlg::kEintragen);
    });
    EXPECT_EQ(ergebnis, platform::IDOK);
    // A footer with one part is kept as that part and its last number, two pieces instead of
    // three, and is shown without " / ".
    EXPECT_EQ(dlg.m_strFusstext, "Nur links|1");
    EXPECT_EQ(dlg.m_mapMetadaten.at("auftraggeber"), "getippt|Rathausplatz 1|Neustadt|12345");
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(meldungen()[0].text, common::DateiNichtGeoeffnet("fusstext.db"));
    EXPECT_TRUE(m_script.allAnswered());
}

TEST_F(MassnahmedatenTest, ClientChoiceListsTheAddressFiles)
{
    // The second line contains a bracket behind the semicolon. It must not count as a record,
    // which leaves "(keine Auswahl)" as the only client.
    schreibe(db() / "ag.db", "; nur Kommentare\r\n; [kein Satz\r\n");
    CDLG_Mass_Neu_Ag dlg(db());
    EXPECT_EQ(zeige<CDLG_Mass_Neu_Ag>(dlg,
                                      [&](CDLG_Mass_Neu_Ag& d) {
                                          ASSERT_EQ(d.ListeAuftraggeber()->getCount(), 1);
                                          EXPECT_EQ(d.ListeAuftraggeber()->getText(0), "(keine Auswahl)");
                                          ASSERT_EQ(d.ListeBaufirmen()->getCount(), 3);
                                          EXPECT_EQ(d.ListeBaufirmen()->getText(1), "Bau GmbH, 11111 Bauort");
                                          // An entry is the name, a comma and a blank, the zip
                                          // code, a blank and the town. With zip code and town
                                          // missing, the comma and two blanks remain.
                                          EXPECT_EQ(d.ListeBaufirmen()->getText(2), "Ohne Ort,  ");
                                          d.ListeBaufirmen()->setCurSel(1);
                                          // Calls the handler directly after setCurSel(), in place
                                          // of the notification that a user's choice would bring.
                                          d.OnSelchangeBaufirma();
                                          bild(d, "auftraggeber_148");
                                          d.show();
                                          tippe(&d, Qt::Key_Return); // Enter is "Eintragen"
                                      }),
              platform::IDOK);
    // No client was chosen, so the first four stay empty; the contractor follows with town before
    // zip code.
    EXPECT_EQ(dlg.m_strAdresse, (std::array<std::string, 8>{"", "", "", "", "Bau GmbH", "Weg 3", "Bauort", "11111"}));

    for (const char* datei : {"ag.db", "an.db"}) {
        SCOPED_TRACE(datei);
        fs::remove(db() / datei);
        m_script.answerMessageBox(platform::IDOK);
        CDLG_Mass_Neu_Ag ohne(db());
        EXPECT_EQ(ohne.runModal(), platform::IDCANCEL) << "ends as cancelled before it is shown";
        // Stops here if no message came, because back() on an empty vector is undefined.
        ASSERT_FALSE(meldungen().empty());
        EXPECT_EQ(meldungen().back().text, common::DateiNichtGeoeffnet(datei));
        EXPECT_EQ(meldungen().back().caption, "Dateifehler!");
        // Written again so that the next round misses only its own file and its message can name
        // no other.
        schreibe(db() / datei, "[1|X|||]\r\n");
    }
    EXPECT_TRUE(m_script.allAnswered());
}

TEST_F(MassnahmedatenTest, PrefixTakesThreeToEightDigitsAndBeepsAtAnythingElse)
{
    // Key presses go through the field's own filter: tasten pairs each key with the text it
    // brings, text is what remains in the field, and beeps is how many keys were refused.
    struct Tippen {
        const char* name;
        std::vector<std::pair<int, QString>> tasten;
        const char* text;
        int beeps;
    };
    const Tippen getippt[] = {
        {"digits", {{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_3, "3"}}, "123", 0},
        {"a letter", {{Qt::Key_A, "a"}}, "", 1},
        {"minus and blank", {{Qt::Key_1, "1"}, {Qt::Key_Minus, "-"}, {Qt::Key_Space, " "}, {Qt::Key_2, "2"}}, "12", 2},
        {"backspace", {{Qt::Key_1, "1"}, {Qt::Key_2, "2"}, {Qt::Key_Backspace, "\b"}}, "1", 0},
        {"a ninth digit",
         {{Qt::Key_1, "1"},
          {Qt::Key_2, "2"},
          {Qt::Key_3, "3"},
          {Qt::Key_4, "4"},
          {Qt::Key_5, "5"},
          {Qt::Key_6, "6"},
          {Qt::Key_7, "7"},
          {Qt::Key_8, "8"},
          {Qt::Key_9, "9"}},
         "12345678",
         1},
    };
    for (const Tippen& t : getippt) {
        SCOPED_TRACE(t.name);
        // The counter runs on over all rows, so each row compares only what it added.
        const int vorher = m_script.beeps();
        CMassnahmenameUndPraefixDlg dlg;
        zeige<CMassnahmenameUndPraefixDlg>(dlg, [&](CMassnahmenameUndPraefixDlg& d) {
            QWidget* edit = d.item(1103);
            for (const auto& [taste, text] : t.tasten)
                tippe(edit, taste, text);
            EXPECT_EQ(d.itemText(1103), t.text);
            d.command(platform::IDCANCEL);
        });
        EXPECT_EQ(m_script.beeps() - vorher, t.beeps);
    }

    // Checks on OK, as opposed to checks while typing: too many digits are stopped at the key, but
    // too few can only be noticed when the user is done.
    struct Ok {
        const char* name;
        const char* bezeichnung;
        const char* praefix;
        const char* meldung; // empty: accepted
    };
    const Ok faelle[] = {
        {"two digits", "Damm", "12", kPraefixLaenge},       {"three digits", "Damm", "123", ""},
        {"eight digits", "Damm", "12345678", ""},           {"a blank name", " \t ", "123", kBezeichnungFehlt},
        {"blanks around the name", "  Damm  ", "4711", ""},
    };
    for (const Ok& f : faelle) {
        SCOPED_TRACE(f.name);
        // Messages pile up over the rows, so a refused row has to add exactly one to the number
        // found here.
        const std::size_t vorher = meldungen().size();
        CMassnahmenameUndPraefixDlg dlg;
        const bool abgelehnt = *f.meldung != '\0';
        const int r = zeige<CMassnahmenameUndPraefixDlg>(dlg, [&](CMassnahmenameUndPraefixDlg& d) {
            d.setItemText(1055, f.bezeichnung);
            d.setItemText(1103, f.praefix);
            // Queued only for a row that is refused. An accepted row opens no box and would leave
            // the answer over for a later one.
            if (abgelehnt)
                m_script.answerMessageBox(platform::IDOK);
            d.command(platform::IDOK);
            if (abgelehnt) {
                EXPECT_EQ(d.result(), 0) << "stays open";
                // A refused OK leaves the dialog open, so it is cancelled to end the run; that
                // explains the IDCANCEL expected for these rows.
                d.command(platform::IDCANCEL);
            }
        });
        EXPECT_EQ(r, abgelehnt ? platform::IDCANCEL : platform::IDOK);
        if (abgelehnt) {
            ASSERT_EQ(meldungen().size(), vorher + 1);
            EXPECT_EQ(meldungen().back().text, f.meldung);
            EXPECT_EQ(meldungen().back().caption, "");
            EXPECT_EQ(meldungen().back().type, unsigned(platform::MB_ICONEXCLAMATION));
        } else {
            // Accepted text comes back as typed: "  Damm  " keeps its blanks, and a name made only
            // of blanks and tabs is what gets refused.
            EXPECT_EQ(dlg.m_strBezeichnung, f.bezeichnung);
            EXPECT_EQ(dlg.m_strProtNrPraefix, f.praefix);
        }
    }
    // The last two runs compare nothing; they open the dialogs only to pass them to bild() and
    // then close them.
    CMassnahmenameUndPraefixDlg bildDlg;
    bildDlg.m_strBezeichnung = "B 27 Ortsumgehung";
    bildDlg.m_strProtNrPraefix = "4711";
    zeige<CMassnahmenameUndPraefixDlg>(bildDlg, [](CMassnahmenameUndPraefixDlg& d) {
        bild(d, "name_praefix_193");
        d.command(platform::IDCANCEL);
    });
    CDLG_Mass_Neu_AuftragNr nr;
    zeige<CDLG_Mass_Neu_AuftragNr>(nr, [](CDLG_Mass_Neu_AuftragNr& d) {
        bild(d, "auftragnr_149");
        d.command(203);
    });
}

} // namespace
} // namespace measures::ui
