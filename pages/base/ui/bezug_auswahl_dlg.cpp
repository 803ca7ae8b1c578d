/*
 * Lets the user pick a reference test from a side file and hands its number and key values to the
 * caller. onInitDialog reads the file into m_zeilen, and each list row carries the index of its
 * line as item data, so sorting the list leaves m_zeilen untouched. A row change refills the value
 * edit and, for Proctor, sets the two boxes by the data the row has. Entering copies the row into
 * m_strBezug and closes the dialog, and GetBezug then joins values 1 to 8. The caller must fill in
 * titles, file name and prefix before the dialog opens.
 */
#include "pages/base/ui/bezug_auswahl_dlg.h"

#include "common/nebendateien.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

#include <iterator>

namespace pages::base::ui {

namespace {

// Must stay the same text as in the first line onInitDialog puts into m_zeilen, or CompareBezug no
// longer recognises that row.
constexpr const char* kKeinProctor = "kein Proctor-Bezug";

// The column direction flags of the Proctor list live as long as the program.
int g_spaltenRichtung[1] = {0};

std::string labels(bool proctor)
{
    std::string text = cp1252<"Baubereich/Bauabschnitt:\r\nStation/Profil:\r\nSchicht/Höhe:\r\nLage zur Achse:\r\n\r\n"
                              "Bodenart/Lieferk.:\r\nBodenherkunft:\r\nBodenzustand:\r\n\r\n"
                              "Protokoll:\r\nPrüfdatum:\r\nPrüfer:\r\n\r\n">;
    if (proctor)
        return text + cp1252<"Überkorn Anteil:\r\nÜberkorn Wassergehalt:\r\nÜberkorn Korndichte:\r\nKorndichte:\r\n"
                             "opt. Wassergehalt oÜ:\r\nTrockendichte oÜ:\r\n"
                             "opt. Wassergehalt mÜ:\r\nTrockendichte mÜ:\r\n">;
    return text + "Ev1:\r\nEv2:\r\nEv2/Ev1";
}

std::string feld(const std::string& zeile, int n)
{
    return common::GetFeld(zeile, '[', ']', n);
}

std::string wert(const std::string& text, int n)
{
    return common::GetTokenStr(text, "|", n);
}

} // namespace

std::string BezugsdateiNichtGeoeffnet(const std::string& pfad)
{
    return " Die Datei " + pfad + cp1252<" konnte nicht geöffnet werden">;
}

CBezugsAuswahlDlg::CBezugsAuswahlDlg(int idd, bool proctor, QWidget* parent)
    : platform::Dialog(idd, parent), m_bProctor(proctor)
{
    onNotify(kListe, platform::Notification::ItemChanged,
             [this](const platform::NotifyInfo&) { OnItemchangedListe(); });
    // OnEintragen is virtual and is called when the button is pressed, not here, so the Proctor
    // dialog's own version runs although the base constructor registers the command.
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CBezugsAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    setItemText(kTitel, m_strTitel);
    setWindowTitle(platform::toQt(m_strFenstertitel));
    setItemText(kLabels, labels(m_bProctor));

    // The first line has the same bracket form as the file lines, so feld reads it like any other.
    // Its index 0 is what marks "no reference" later on.
    m_zeilen = {m_bProctor ? "[kein Proctor-Bezug][][]" : "[kein Bezug][][]"};
    // The measure file name stands in brackets after the kind: "abc" gives "bezugsProctor.[abc]"
    // or "bezugsPlattendruck.[abc]".
    const std::string name =
        std::string(m_bProctor ? "bezugsProctor.[" : "bezugsPlattendruck.[") + m_strDateiname + "]";
    const std::filesystem::path ordner = m_runtimeOrdner.empty()
                                             ? std::filesystem::path(common::g_pfade.GetPfad(common::kPfadRuntime))
                                             : m_runtimeOrdner;
    const auto lines = platform::readTextLines(ordner / name, platform::Links::Refuse);
    if (!lines) {
        // Without the file even the no-reference row goes. The list stays without rows,
        // OnEintragen finds no selection, and the Proctor dialog sees the empty vector and does
        // not sort.
        m_zeilen.clear();
        platform::messageBox(this, BezugsdateiNichtGeoeffnet(platform::nativeToCp1252((ordner / name).string())), name,
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    for (std::string& zeile : common::BezugsZeilen(lines.value()))
        m_zeilen.push_back(std::move(zeile));

    auto* l = liste();
    l->insertColumn(0, "Protokollnummer", 150);
    l->setFullRowSelect(true);
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        std::string text = feld(m_zeilen[i], 0);
        // The prefix is for display only: stored number "12" with prefix "P" is listed as "P-12",
        // while OnEintragen returns "12". Row 0 holds a text, not a number, and gets none.
        if (m_bProctor && i >= 1)
            text = m_strProtNrPraefix + "-" + text;
        const int row = l->insertItem(int(i), text);
        l->setItemData(row, i);
    }
}

std::string CBezugsAuswahlDlg::gewaehlteZeile(int* row) const
{
    const int sel = liste()->getSelectedItem();
    if (row)
        *row = sel;
    if (sel < 0)
        return {};
    // After sorting, the row position no longer equals the index in m_zeilen, so the line must be
    // looked up by item data.
    const std::size_t index = liste()->getItemData(sel);
    return index < m_zeilen.size() ? m_zeilen[index] : std::string();
}

bool CBezugsAuswahlDlg::ZeigeDetails()
{
    // Entering is locked first and released once a row is known, so the early return below leaves
    // it locked and the value edit empty.
    enableItem(kEintragen, false);
    int row = -1;
    const std::string zeile = gewaehlteZeile(&row);
    if (row < 0) {
        setItemText(kWerte, {});
        return false;
    }
    enableItem(kEintragen, true);
    const std::string allg = feld(zeile, 1);
    const std::string spez = feld(zeile, 2);
    std::string werte;
    for (int i = 0; i <= 9; ++i) {
        if (i == 4)
            werte += "\r\n";
        if (i == 8 && m_bProctor)
            werte += m_strProtNrPraefix + "-";
        werte += wert(allg, i) + "\r\n";
    }
    werte += "\r\n\r\n";
    for (int g = 0; g <= (m_bProctor ? 8 : 2); ++g)
        werte += wert(spez, g) + "\r\n";
    setItemText(kWerte, werte);
    return true;
}

void CBezugsAuswahlDlg::OnItemchangedListe()
{
    ZeigeDetails();
    updateData(true);
}

void CBezugsAuswahlDlg::OnEintragen()
{
    updateData(true);
    int row = -1;
    const std::string zeile = gewaehlteZeile(&row);
    if (row < 0)
        return;
    // Tests the item data, not the row position, since index 0 is the no-reference line wherever
    // it stands.
    const bool keinBezug = liste()->getItemData(row) == 0;
    const std::string spez = feld(zeile, 2);
    m_strBezug = {};
    // An empty number tells the caller that no reference was chosen; the row's display text must
    // not get into the result.
    m_strBezug[0] = keinBezug ? std::string() : feld(zeile, 0);
    for (int i = 1; i <= 3; ++i)
        m_strBezug[std::size_t(i)] = wert(spez, i - 1);
    endDialog(platform::IDOK);
}

// --- Proctor reference

CBezugsproctorAuswahlDlg::CBezugsproctorAuswahlDlg(QWidget* parent) : CBezugsAuswahlDlg(IDD, true, parent)
{
    onNotify(kListe, platform::Notification::ItemChanged, [this](const platform::NotifyInfo&) {
        OnItemchangedListe();
        int row = -1;
        const std::string spez = feld(gewaehlteZeile(&row), 2);
        if (row >= 0) {
            // The over-size box needs all three of its values. Key values beginning "5||2.6" lack
            // the second one, so the box stays unticked and grayed.
            m_bUeberkornDa = !wert(spez, 0).empty() && !wert(spez, 1).empty() && !wert(spez, 2).empty();
            m_bKorndichteDa = !wert(spez, 3).empty();
        }
        // A newly chosen row ticks each box whose data it has; the user may then untick it.
        checkButton(kUeberkorn, m_bUeberkornDa ? 1 : 0);
        checkButton(kKorndichte, m_bKorndichteDa ? 1 : 0);
        // A box whose data the chosen protocol lacks could not be ticked: it is grayed.
        enableItem(kUeberkorn, row >= 0 && m_bUeberkornDa);
        // The row is tested as well because without a selection the flags still hold the values of
        // the row chosen before.
        enableItem(kKorndichte, row >= 0 && m_bKorndichteDa);
        // Has to come after the boxes are set: the exchange inside OnItemchangedListe ran before
        // that and took over the old ticks.
        updateData(true);
    });
    onNotify(kListe, platform::Notification::ColumnClick,
             [this](const platform::NotifyInfo& info) { OnColumnclickListe(info.subItem); });
    // A tick on a box without data is taken back before the exchange, so m_bKorndichte cannot
    // become set for a row that has no grain density.
    onCommand(kKorndichte, [this] {
        if (!m_bKorndichteDa)
            checkButton(kKorndichte, 0);
        updateData(true);
    });
    onCommand(kUeberkorn, [this] {
        if (!m_bUeberkornDa)
            checkButton(kUeberkorn, 0);
        updateData(true);
    });
}

void CBezugsproctorAuswahlDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kUeberkorn, m_bUeberkorn);
    dx.check(kKorndichte, m_bKorndichte);
}

void CBezugsproctorAuswahlDlg::onInitDialog()
{
    CBezugsAuswahlDlg::onInitDialog();
    if (!m_zeilen.empty())
        sortiere(0);
    // Until a row with the data is chosen, neither box can be ticked.
    m_bUeberkornDa = 0;
    m_bKorndichteDa = 0;
    checkButton(kUeberkorn, 0);
    checkButton(kKorndichte, 0);
    enableItem(kUeberkorn, false);
    enableItem(kKorndichte, false);
}

// Compares as text from the first character on, so "[10]" comes before "[9]". Values of sortierung
// from 100 on just reverse the sign; a no-reference line on either side gives 0.
int CBezugsproctorAuswahlDlg::CompareBezug(const std::string& a, const std::string& b, int sortierung)
{
    if (a.find(kKeinProctor) != std::string::npos || b.find(kKeinProctor) != std::string::npos)
        return 0;
    const int c = a.compare(b);
    const int richtung = c < 0 ? -1 : c > 0 ? 1 : 0;
    return sortierung < 100 ? richtung : -richtung;
}

void CBezugsproctorAuswahlDlg::sortiere(int sortierung)
{
    // The no-reference row compares equal to every row; the stable sort keeps it first, which
    // is said here outright so that the order stays a strict one.
    liste()->sortItems([this, sortierung](std::uint64_t a, std::uint64_t b) {
        if (a == b)
            return 0;
        // Decided before CompareBezug and without regard to the direction, so the no-reference row
        // stays on top in descending order too.
        if (a == 0 || b == 0)
            return a == 0 ? -1 : 1;
        return CompareBezug(m_zeilen[a], m_zeilen[b], sortierung);
    });
}

void CBezugsproctorAuswahlDlg::OnColumnclickListe(int spalte)
{
    // The flag array has one entry for the one column; the check keeps other column numbers from
    // indexing past it.
    if (spalte < 0 || spalte >= int(std::size(g_spaltenRichtung)))
        return;
    int& richtung = g_spaltenRichtung[spalte];
    // Toggles between 0 and 100. The list opens ascending, so the first click in the program gives
    // 0 + 100 = 100, descending, and the next one 0 again.
    richtung = richtung == 0 ? 100 : 0;
    sortiere(spalte + richtung);
}

void CBezugsproctorAuswahlDlg::OnEintragen()
{
    // ZeigeDetails runs on every row change, so the "data present" flags belong to the row.
    updateData(true);
    int row = -1;
    const std::string zeile = gewaehlteZeile(&row);
    if (row < 0)
        return;
    const bool keinBezug = liste()->getItemData(row) == 0;
    if (keinBezug)
        m_nBezugsArt = 0;
    else
        m_nBezugsArt = 1 + (m_bUeberkorn ? 1 : 0) + (m_bKorndichte ? 2 : 0);
    m_strBezug = {};
    m_strBezug[0] = keinBezug ? std::string() : feld(zeile, 0);
    const std::string spez = feld(zeile, 2);
    // The over-size share, water content and grain density come only with the over-size box:
    // without either box the reference is the optimum water content and the dry density alone.
    m_strBezug[1] = m_bUeberkorn ? wert(spez, 0) : std::string();
    m_strBezug[2] = m_bUeberkorn ? wert(spez, 1) : std::string();
    m_strBezug[3] = m_bUeberkorn ? wert(spez, 2) : std::string();
    m_strBezug[4] = m_bKorndichte ? wert(spez, 3) : std::string();
    m_strBezug[5] = wert(spez, 4);
    m_strBezug[6] = wert(spez, 5);
    m_strBezug[7] = m_bUeberkorn ? wert(spez, 6) : std::string();
    m_strBezug[8] = m_bUeberkorn ? wert(spez, 7) : std::string();
    endDialog(platform::IDOK);
}

void CBezugsproctorAuswahlDlg::GetBezug(std::string& protNr, int& bezugsArt, std::string& werte) const
{
    protNr = m_strBezug[0];
    bezugsArt = m_nBezugsArt;
    werte.clear();
    // Empty values keep their place, so there are always seven separators and a reader can count
    // on the positions.
    for (int i = 1; i <= 8; ++i)
        werte += (i > 1 ? "|" : "") + m_strBezug[std::size_t(i)];
}

// --- plate load reference

CBezugsPlattendruckDlg::CBezugsPlattendruckDlg(QWidget* parent) : CBezugsAuswahlDlg(IDD, false, parent) {}

// OnEintragen of the base class fills entries 1 to 3 only. Values 45, 90 and 2 therefore give
// "45|90|2|||||".
void CBezugsPlattendruckDlg::GetBezug(std::string& protNr, std::string& werte) const
{
    protNr = m_strBezug[0];
    werte.clear();
    for (int i = 1; i <= 8; ++i)
        werte += (i > 1 ? "|" : "") + m_strBezug[std::size_t(i)];
}

} // namespace pages::base::ui
