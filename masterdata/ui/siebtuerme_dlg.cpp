/*
 * Lists the sieve towers of one file and edits them one at a time. Each change takes the same
 * path: Zeilen() gives the lines in list order, the handler alters that copy, Speichere() writes
 * it, and only after Gespeichert::Ja is the list box changed to match. Rows find their line
 * through item data, an index into m_zeilen, which grows with each change and is emptied only by
 * Lade(). The tower editor works on two lists with equal row numbers and hands its line back
 * through BearbeiteTurm().
 */
#include "masterdata/ui/siebtuerme_dlg.h"

#include "common/master_data_file.h"
#include "common/siebweiten_katalog.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "masterdata/siebtuerme.h"
#include "masterdata/stammdaten_liste.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cerrno>

namespace masterdata::ui {

namespace {

constexpr const char* kDatei = "siebtuerme.db";

} // namespace

// --- tower list

CSiebtuermeDlg::CSiebtuermeDlg(std::filesystem::path dbOrdner, QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner)), m_resources(resources)
{
    onNotify(kNamen, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeNamen(); });
    onCommand(kNeu, [this] { OnNeu(); });
    onCommand(kDuplizieren, [this] { OnDuplizieren(); });
    onCommand(kAendern, [this] { OnAendern(); });
    onCommand(kLoeschen, [this] { OnLoeschen(); });
    onCommand(kSchliessen, [this] { endDialog(platform::IDOK); });
    setDefaultId(kSchliessen);
}

void CSiebtuermeDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kNamen, {kDuplizieren, kAendern, kLoeschen});
    if (!Lade())
        platform::messageBox(this, common::DateiNichtGeoeffnet("siebtuerme.db"), "Dateifehler!",
                             platform::MB_OK | platform::MB_ICONERROR);
}

bool CSiebtuermeDlg::Lade()
{
    m_datei = common::CListenDatei(common::findMasterDataFile(m_dbOrdner, kDatei));
    const auto zeilen = m_datei.lesen();
    {
        // Signals are blocked while the list is emptied and filled, so that no selection change is
        // handled while rows and m_zeilen do not match.
        const QSignalBlocker block(namen());
        namen()->resetContent();
    }
    m_zeilen.clear();
    // Remembered for Speichere(), which then refuses every write until a later Lade() succeeds or
    // finds another kind of error.
    m_unlesbar = !zeilen && common::isUnreadableList(zeilen.error());
    if (!zeilen)
        return false;
    const QSignalBlocker block(namen());
    for (const std::string& zeile : LeseSiebturmZeilen(zeilen.value())) {
        const int row = namen()->addString(SiebturmName(zeile));
        // The size before push_back is the index the line is about to get.
        namen()->setItemData(row, m_zeilen.size());
        m_zeilen.push_back(zeile);
    }
    namen()->setCurSel(-1);
    return true;
}

std::vector<std::string> CSiebtuermeDlg::Zeilen() const
{
    std::vector<std::string> result;
    for (int i = 0; i < namen()->getCount(); ++i) {
        const std::size_t index = namen()->getItemData(i);
        if (index < m_zeilen.size())
            result.push_back(m_zeilen[index]);
    }
    return result;
}

void CSiebtuermeDlg::OnSelchangeNamen()
{
    auto* siebe = control<platform::ListBoxControl>(kSiebweiten);
    siebe->resetContent();
    const int row = namen()->getCurSel();
    if (row < 0)
        return;
    const std::size_t index = namen()->getItemData(row);
    if (index < m_zeilen.size())
        for (const std::string& sieb : SiebturmSiebe(m_zeilen[index]))
            siebe->addString(sieb);
}

// Chooses a row, or none when it is negative or past the end. The signal is blocked and the
// handler called directly, so the sizes are refreshed exactly once, even if the row number stays
// the same.
void CSiebtuermeDlg::Waehle(int row)
{
    {
        const QSignalBlocker block(namen());
        namen()->setCurSel(row < namen()->getCount() ? row : -1);
    }
    OnSelchangeNamen();
}

// After Ja the caller updates the list box; after Fehlgeschlagen the list is as before and the
// write can be repeated. After NeuGelesen the rows have been replaced, so row numbers the caller
// holds are out of date. Verworfen means that the attempt is over.
Gespeichert CSiebtuermeDlg::Speichere(const std::vector<std::string>& zeilen, NichtGespeichert folge)
{
    const std::filesystem::path datei = m_datei.pfad();
    if (m_unlesbar) {
        // Never to be written in this editor: trying again would not help.
        MeldeNichtGespeichert(this, datei, platform::makeError(kListeUngelesen, "not read at start", datei.string()),
                              NichtGespeichert::Verworfen);
        return Gespeichert::Verworfen;
    }
    // Towers saved meanwhile (by a program sharing the lock, or by a workstation that took over a
    // lock held too long) are read and shown instead of written over.
    if (auto geschrieben = m_datei.schreiben(SiebtuermeText(zeilen)); !geschrieben) {
        MeldeNichtGespeichert(this, datei, geschrieben.error(), folge);
        if (geschrieben.error().code != kListeGeaendert)
            return Gespeichert::Fehlgeschlagen;
        const bool gelesen = Lade();
        // Lade() leaves no tower chosen, so this call clears the sizes of the one shown before. If
        // the new read failed there is no list to retry on, hence Verworfen.
        OnSelchangeNamen();
        return gelesen ? Gespeichert::NeuGelesen : Gespeichert::Verworfen;
    }
    return Gespeichert::Ja;
}

// Both arguments change only on IDOK, so a caller that loops passes the last definition in again
// and the user does not start over.
int CSiebtuermeDlg::BearbeiteTurm(std::string& zeile, std::string& name)
{
    CSiebturmDefinierenDlg dlg(m_dbOrdner, this, m_resources);
    dlg.m_strZeile = zeile;
    const int result = dlg.DoModal();
    if (result == platform::IDOK) {
        zeile = dlg.m_strZeile;
        name = dlg.m_strName;
    }
    return result;
}

// Expects the line to be saved already. The row is inserted before the one now at that position,
// and the item data is set before Waehle() reads it to show the sizes.
void CSiebtuermeDlg::ZeigeTurm(int row, const std::string& name, const std::string& zeile)
{
    const QSignalBlocker block(namen());
    namen()->insertString(row, name);
    namen()->setItemData(row, m_zeilen.size());
    m_zeilen.push_back(zeile);
    Waehle(row);
}

void CSiebtuermeDlg::OnNeu()
{
    std::string zeile = kSiebturmNeu;
    std::string name;
    // A tower that was not saved comes back in the tower editor as defined, to try again or to
    // cancel: after a failed write, or on the towers as another program saved them meanwhile.
    Gespeichert gespeichert = Gespeichert::Fehlgeschlagen;
    int row = 0;
    while (gespeichert == Gespeichert::Fehlgeschlagen || gespeichert == Gespeichert::NeuGelesen) {
        if (BearbeiteTurm(zeile, name) != platform::IDOK)
            return;
        // Worked out anew in each round, because a reload drops the selection and may change the
        // row count. The tower goes before the chosen one, or at the end: with three towers and no
        // choice, row is 3.
        const int sel = namen()->getCurSel();
        row = sel >= 0 ? sel : namen()->getCount();
        std::vector<std::string> neu = Zeilen();
        neu.insert(neu.begin() + row, zeile);
        gespeichert = Speichere(neu, NichtGespeichert::BleibtOffen);
    }
    if (gespeichert != Gespeichert::Ja)
        return;
    ZeigeTurm(row, name, zeile);
}

void CSiebtuermeDlg::OnDuplizieren()
{
    const int row = namen()->getCurSel();
    if (row < 0)
        return;
    // A copy, not a reference: Speichere() may reload and clear m_zeilen, and ZeigeTurm() appends
    // to it. The duplicate is placed before its original and becomes the chosen row.
    const std::string zeile = m_zeilen[namen()->getItemData(row)];
    std::vector<std::string> neu = Zeilen();
    neu.insert(neu.begin() + row, zeile);
    if (Speichere(neu) != Gespeichert::Ja)
        return;
    ZeigeTurm(row, namen()->getText(row), zeile);
}

void CSiebtuermeDlg::OnAendern()
{
    int row = namen()->getCurSel();
    if (row < 0)
        return;
    // The line as it was before editing; after a reload it is the only means of finding the tower
    // again.
    const std::string ausgang = m_zeilen[namen()->getItemData(row)];
    std::string zeile = ausgang;
    std::string name;
    // As for a new tower: the changed one comes back when it was not saved; on towers saved
    // meanwhile only while one of them is still the tower it was defined over.
    Gespeichert gespeichert = Gespeichert::Fehlgeschlagen;
    for (;;) {
        if (BearbeiteTurm(zeile, name) != platform::IDOK)
            return;
        std::vector<std::string> neu = Zeilen();
        neu[std::size_t(row)] = zeile;
        gespeichert = Speichere(neu, NichtGespeichert::BleibtOffen);
        if (gespeichert == Gespeichert::NeuGelesen) {
            const std::vector<std::string> jetzt = Zeilen();
            // The whole line is compared, and among equal lines the first is taken. If another
            // program removed row 0, a tower from row 2 is found at row 1 and the next round
            // replaces it there.
            const auto it = std::find(jetzt.begin(), jetzt.end(), ausgang);
            if (it == jetzt.end())
                return;
            row = int(it - jetzt.begin());
            Waehle(row);
        } else if (gespeichert != Gespeichert::Fehlgeschlagen)
            break;
    }
    if (gespeichert != Gespeichert::Ja)
        return;
    {
        // The row is replaced by deleting and inserting, since both its name and its item data
        // change. Blocking keeps the deletion from being handled as a choice by the user.
        const QSignalBlocker block(namen());
        namen()->deleteString(row);
    }
    ZeigeTurm(row, name, zeile);
}

void CSiebtuermeDlg::OnLoeschen()
{
    const int row = namen()->getCurSel();
    if (row < 0)
        return;
    if (platform::messageBox(this, cp1252<"Wollen Sie diesen Siebturm wirklich löschen?">, cp1252<"Siebturm löschen">,
                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // The shortened copy is written first, so a failed write leaves the tower in the list.
    std::vector<std::string> neu = Zeilen();
    neu.erase(neu.begin() + row);
    if (Speichere(neu) != Gespeichert::Ja)
        return;
    {
        const QSignalBlocker block(namen());
        namen()->deleteString(row);
    }
    // The next tower moves up into the choice; after the last row the one before it is taken.
    // Deleting row 2 of three gives min(2, 1) = 1, and an emptied list gives -1, which also clears
    // the sizes.
    Waehle(namen()->getCount() > 0 ? std::min(row, namen()->getCount() - 1) : -1);
}

// --- tower editor

CSiebturmDefinierenDlg::CSiebturmDefinierenDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                               const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner))
{
    using platform::Notification;
    onNotify(kAlle, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeAlle(); });
    onNotify(kAusgewaehlt, Notification::SelChange, [this](const platform::NotifyInfo&) { OnSelchangeAusgewaehlt(); });
    onCommand(kOk, [this] { OnButtonOk(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
    setDefaultId(kAbbrechen);
}

void CSiebturmDefinierenDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    m_nMaxSiebe = kSiebturmMaxSiebe;
    common::CSiebweitenKatalog katalog;
    (void)katalog.loadFrom(m_dbOrdner); // a missing catalogue gives the built-in sizes
    std::vector<std::string> siebe;
    katalog.GetSiebweiten(siebe);

    auto* alle = liste(kAlle);
    auto* auswahl = liste(kAusgewaehlt);
    const QSignalBlocker blockAlle(alle);
    const QSignalBlocker blockAuswahl(auswahl);
    alle->resetContent();
    auswahl->resetContent();
    // Both lists get one row per catalogue size, the right one with empty text as a placeholder.
    // Equal row numbers therefore mean the same size, and the chosen sizes stay in catalogue order
    // whatever the order of the clicks.
    for (const std::string& sieb : siebe) {
        alle->addString(sieb);
        auswahl->addString({});
    }
    // Sizes the catalogue no longer holds are dropped.
    for (const std::string& sieb : SiebturmSiebe(m_strZeile))
        for (int r = 0; r < alle->getCount(); ++r)
            if (common::FindTextNoCase(alle->getText(r), sieb) == 0 && alle->getText(r).size() == sieb.size()) {
                // Found at position 0 with equal length means the same text apart from case. The
                // catalogue's spelling is entered, not the tower's.
                setzeZeile(auswahl, r, alle->getText(r));
                break;
            }
    setItemText(kName, SiebturmName(m_strZeile));
}

// Changes a row's text by deleting and inserting it, so the row count stays and the two lists
// remain aligned. Blocking matters: a selection change in the chosen list would run
// OnSelchangeAusgewaehlt(), which empties the selected row.
void CSiebturmDefinierenDlg::setzeZeile(platform::ListBoxControl* liste, int row, const std::string& text)
{
    const QSignalBlocker block(liste);
    const bool gewaehlt = liste->getCurSel() == row;
    liste->deleteString(row);
    liste->insertString(row, text);
    if (gewaehlt)
        liste->setCurSel(row);
}

std::vector<std::string> CSiebturmDefinierenDlg::Auswahl() const
{
    std::vector<std::string> result;
    const auto* auswahl = liste(kAusgewaehlt);
    for (int i = 0; i < auswahl->getCount(); ++i)
        if (std::string s = auswahl->getText(i); !s.empty())
            result.push_back(std::move(s));
    return result;
}

void CSiebturmDefinierenDlg::OnSelchangeAlle()
{
    auto* alle = liste(kAlle);
    auto* auswahl = liste(kAusgewaehlt);
    {
        const QSignalBlocker block(auswahl);
        auswahl->setCurSel(-1);
    }
    // Checked before the size is entered: with a limit of 16, the sixteenth is accepted at a count
    // of 15 and the next click is refused, even on a size already chosen.
    if (int(Auswahl().size()) >= m_nMaxSiebe) {
        platform::messageBox(this, common::SiebeHoechstens(m_nMaxSiebe), "Siebauswahl",
                             platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const int row = alle->getCurSel();
    if (row >= 0 && row < auswahl->getCount())
        setzeZeile(auswahl, row, alle->getText(row));
}

void CSiebturmDefinierenDlg::OnSelchangeAusgewaehlt()
{
    auto* auswahl = liste(kAusgewaehlt);
    {
        const QSignalBlocker block(liste(kAlle));
        liste(kAlle)->setCurSel(-1);
    }
    const int row = auswahl->getCurSel();
    if (row < 0)
        return;
    // The row is emptied, not removed, to keep it level with the catalogue list; Auswahl() skips
    // empty rows.
    setzeZeile(auswahl, row, {});
    const QSignalBlocker block(auswahl);
    auswahl->setCurSel(row);
}

void CSiebturmDefinierenDlg::OnButtonOk()
{
    const std::vector<std::string> siebe = Auswahl();
    if (int(siebe.size()) < kSiebturmMinSiebe) {
        platform::messageBox(this, common::kMindestensDreiSiebe, "Siebturmdefinition",
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The cleaned name goes both into the line and back to the caller, which lists the tower under
    // it. With too few sizes this point is not reached and m_strZeile keeps the old line.
    m_strName = common::CleanFeld(itemText(kName));
    m_strZeile = BaueSiebturmZeile(m_strName, siebe);
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
