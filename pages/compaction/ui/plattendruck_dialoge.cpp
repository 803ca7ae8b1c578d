/*
 * Lets the user pick one line of a device table, set the ends of the chart axes, or pick one
 * measurement of a loaded record list. The two list dialogs work alike: onInitDialog fills the
 * report list and stores each row's source index as item data, and OnEintragen turns the selected
 * row back into that index, sets the result member and closes with IDOK. The axis dialog moves its
 * values through doDataExchange and closes only after the input check. Callers set the input
 * members before DoModal and read the results after IDOK.
 */
#include "pages/compaction/ui/plattendruck_dialoge.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"

#include <array>

namespace pages::compaction::ui {

namespace {

struct Spalte {
    const char* titel;
    int breite;
};

// Column c shows item c + 1 of a table line, so the order here has to follow the item order of the
// file from item 1 on.
constexpr std::array<Spalte, 7> kPlattendruckSpalten{{{"Bezeichnung (nur intern)", 150},
                                                      {cp1252<"Übers.-Faktor">, 90},
                                                      {"Plattendurchm.", 90},
                                                      {cp1252<"Gerätetyp">, 70},
                                                      {cp1252<"Geräte-Nr.">, 70},
                                                      {"Aufnehmer", 70},
                                                      {"Aufnehmer-Nr.", 90}}};

} // namespace

std::string GeraetetabelleNichtGeoeffnet(const std::string& pfad)
{
    return " Die Datei: \"" + pfad + cp1252<"\" konnte nicht geöffnet werden">;
}

// --- device table

CPlattendruckgeraetDlg::CPlattendruckgeraetDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

// Lines without a leading "[" and lines with empty brackets are dropped, so an index into the
// result is not a line number of the file. For example "[7|Platte|1.5] x" gives "7|Platte|1.5".
std::vector<std::string> CPlattendruckgeraetDlg::LeseZeilen(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> ergebnis;
    for (const std::string& zeile : zeilen) {
        if (zeile.empty() || zeile[0] != '[') {
            continue;
        }
        if (std::string text = common::GetFeld(zeile, '[', ']', 0); !text.empty()) {
            ergebnis.push_back(std::move(text));
        }
    }
    return ergebnis;
}

// A path set by the caller is split into folder and file name, so it goes through the same master
// data lookup as the default table.
std::filesystem::path CPlattendruckgeraetDlg::tabelle() const
{
    if (m_strDateipfad.empty()) {
        return common::findMasterDataFile(common::g_pfade.GetPfad(common::kPfadDb), "gd_plattendruck.db");
    }
    return common::findMasterDataFile(m_strDateipfad.parent_path(), m_strDateipfad.filename().string());
}

void CPlattendruckgeraetDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    m_zeilen.clear();
    setItemText(kKopf, m_strKopf);
    auto* liste = control<platform::ReportListControl>(kListe);
    liste->setFullRowSelect(true);

    m_nSpalten = 0;
    if (!m_strSpalten.empty()) {
        // The first empty caption ends the columns, so a gap in m_strSpalten cuts off the captions
        // behind it: "A|B||C" gives two columns. Widths are taken by the same index from
        // m_strBreiten.
        for (int a = 0;; ++a) {
            const std::string titel = common::GetToken(m_strSpalten, '|', a);
            if (titel.empty()) {
                break;
            }
            liste->insertColumn(a, titel, common::leadingInt(common::GetToken(m_strBreiten, '|', a)));
            ++m_nSpalten;
        }
    } else {
        for (const Spalte& s : kPlattendruckSpalten) {
            // m_nSpalten is both the next column index and, after the loop, the number of columns
            // the row loop below fills.
            liste->insertColumn(m_nSpalten++, s.titel, s.breite);
        }
    }

    const std::filesystem::path pfad = tabelle();
    const auto zeilen = platform::readTextLines(pfad);
    if (!zeilen) {
        platform::messageBox(this, GeraetetabelleNichtGeoeffnet(platform::nativeToCp1252(pfad.string())),
                             cp1252<"Geräteauswahl">, platform::MB_OK | platform::MB_ICONERROR);
        // The dialog stays open with its columns but no rows. As m_zeilen was cleared, OnEintragen
        // has nothing it could accept.
        return;
    }
    m_zeilen = LeseZeilen(zeilen.value());
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        // Item 0 of the line is skipped: column 0 takes item 1, and column 3 takes item 4.
        const int row = liste->insertItem(static_cast<int>(i), common::GetToken(m_zeilen[i], '|', 1));
        for (int c = 1; c < m_nSpalten; ++c) {
            liste->setItemText(row, c, common::GetToken(m_zeilen[i], '|', c + 1));
        }
        // OnEintragen finds the line through this index and not through the row number, so the two
        // may differ.
        liste->setItemData(row, i);
    }
}

void CPlattendruckgeraetDlg::OnEintragen()
{
    const auto* liste = control<platform::ReportListControl>(kListe);
    const int sel = liste ? liste->getSelectedItem() : -1;
    if (sel < 0) {
        return;
    }
    const std::size_t index = liste->getItemData(sel);
    if (index >= m_zeilen.size()) {
        return;
    }
    // The whole bracket text is returned, including item 0, which the list doesn't show.
    m_strErgebnis = m_zeilen[index];
    endDialog(platform::IDOK);
}

// --- chart axes

CPlattendruckGrafikAnpassenDlg::CPlattendruckGrafikAnpassenDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onCommand(kAutomatisch, [this] { OnModus(); });
    onCommand(kManuell, [this] { OnModus(); });
    onNotify(kSpannung, platform::Notification::KillFocus,
             [this](const platform::NotifyInfo&) { OnKillfocusSpannung(); });
    onNotify(kSetzung, platform::Notification::KillFocus,
             [this](const platform::NotifyInfo&) { OnKillfocusSetzung(); });
}

void CPlattendruckGrafikAnpassenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kSpannung, m_strSpannung);
    dx.text(kSetzung, m_strSetzung);
    // The radio group starts at kAutomatisch, so m_nModus is the position in the group: 0 for
    // automatic, 1 for by hand.
    dx.radio(kAutomatisch, m_nModus);
}

void CPlattendruckGrafikAnpassenDlg::onInitDialog()
{
    // The members must reach the controls first, because OnModus begins by reading the controls
    // back and would otherwise replace the caller's values with the initial control contents.
    updateData(false);
    OnModus();
}

// Reads the mode from the radio buttons and enables the two edits with their labels only for mode
// 1; mode -1 counts as not by hand.
void CPlattendruckGrafikAnpassenDlg::OnModus()
{
    updateData(true);
    const bool manuell = m_nModus == 1;
    for (int id : {kSpannung, kSetzung, kSpannungLabel, kSetzungLabel}) {
        enableItem(id, manuell);
    }
}

void CPlattendruckGrafikAnpassenDlg::OnKillfocusSpannung()
{
    // Only the edit is rewritten here; m_strSpannung gets the normalised text with the next
    // updateData(true), at the latest in onOK.
    setItemText(kSpannung, common::NormalizeZahl(itemText(kSpannung), 1));
}

void CPlattendruckGrafikAnpassenDlg::OnKillfocusSetzung()
{
    setItemText(kSetzung, common::NormalizeZahl(itemText(kSetzung), 0));
}

void CPlattendruckGrafikAnpassenDlg::onOK()
{
    if (!updateData(true)) {
        return;
    }
    // PruefeAchsenEingabe returns a message when it rejects the input. The dialog then stays open
    // with the typed values, so the user can correct them.
    if (const auto meldung = PruefeAchsenEingabe(m_nModus == 1, m_strSpannung, m_strSetzung)) {
        platform::messageBox(this, *meldung, "Fehler", platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    endDialog(platform::IDOK);
}

// --- AX 01 measurement

CAnixAuswahlDlg::CAnixAuswahlDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
}

void CAnixAuswahlDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kEintragen});
    auto* liste = control<platform::ReportListControl>(kListe);
    liste->setFullRowSelect(true);
    liste->insertColumn(0, "Datensatz-Nr.", 130);
    liste->insertColumn(1, "Datum/Uhrzeit", 230);
    liste->insertColumn(2, "Uhrzeit Messende", 230);
    // Without a record list the dialog shows just its column headings, and OnEintragen returns
    // early for the same reason.
    if (!m_pMessungen) {
        return;
    }
    for (std::size_t i = 0; i < m_pMessungen->size(); ++i) {
        const CAnixPlattendruckMessung& m = *(*m_pMessungen)[i];
        const int row = liste->insertItem(static_cast<int>(i), m.Lookup("datensatz_nr"));
        liste->setItemText(row, 1, m.Lookup("datum") + " " + m.Lookup("uhrzeit"));
        liste->setItemText(row, 2, m.Lookup("uhrzeit_messende"));
        liste->setItemData(row, i);
    }
}

void CAnixAuswahlDlg::OnEintragen()
{
    const auto* liste = control<platform::ReportListControl>(kListe);
    const int sel = liste ? liste->getSelectedItem() : -1;
    if (sel < 0 || !m_pMessungen) {
        return;
    }
    const std::size_t index = liste->getItemData(sel);
    if (index >= m_pMessungen->size()) {
        return;
    }
    // The result is a plain pointer to a record of the caller's list, so that list must stay alive
    // and unchanged while the result is used.
    m_pGewaehlt = (*m_pMessungen)[index].get();
    endDialog(platform::IDOK);
}

} // namespace pages::compaction::ui
