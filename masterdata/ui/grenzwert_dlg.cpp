/*
 * Edits grain-size limit curves in memory and writes them back as one whole text on closing. The
 * catalogue dialog keeps each curve as a '|'-separated record in m_saetze, index for index with
 * the rows of the list control, so a change has to reach both. It also goes into m_aenderungen,
 * from which it can be applied again to a newer state of the file. The curve editor receives one
 * record in m_strDatensatz, spreads it over its controls and builds a new record from them on OK.
 */
#include "masterdata/ui/grenzwert_dlg.h"

#include "common/master_data_file.h"
#include "common/siebweiten_katalog.h"
#include "common/text_helpers.h"
#include "masterdata/stammdaten_liste.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/ui/modal.h"

#include <cerrno>

namespace masterdata::ui {

namespace {

constexpr const char* kDatei = "kornsummenanford.db";

} // namespace

std::string GrenzwerteLoeschenFrage(const std::string& bezeichnung)
{
    return "Wollen Sie die Grenzwerte mit der Bezeichnung   '" + bezeichnung + cp1252<"'   wirklich löschen?">;
}

// --- catalogue

CGrenzwertVerwaltungDlg::CGrenzwertVerwaltungDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                                 const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner)), m_resources(resources)
{
    onCommand(kNeu, [this] { OnNeu(); });
    onCommand(kDuplizieren, [this] { OnDuplizieren(); });
    onCommand(kAendern, [this] { OnAendern(); });
    onCommand(kLoeschen, [this] { OnLoeschen(); });
    onCommand(kSchliessen, [this] { OnSchliessen(); });
    onNotify(kListe, platform::Notification::DblClk, [this](const platform::NotifyInfo&) { OnAendern(); });
    onNotify(kListe, platform::Notification::ItemChanged, [this](const platform::NotifyInfo&) { ZeigeGrenzwerte(); });
    setDefaultId(kSchliessen);
}

void CGrenzwertVerwaltungDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kDuplizieren, kAendern, kLoeschen});
    auto* liste = ListCtrl();
    liste->insertColumn(0, "Bezeichnung", 350);
    liste->insertColumn(1, "", 50);
    liste->setFullRowSelect(true);
    if (!Lade())
        MeldeNichtGeoeffnet(this, kDatei, kDatei);
}

// Empties the records and rows before looking at the result, so a failed read leaves an empty list
// and no old curves. A caller that still needs the previous records has to copy them first, as
// OnSchliessen does.
bool CGrenzwertVerwaltungDlg::Lade()
{
    m_datei = common::CListenDatei(common::findMasterDataFile(m_dbOrdner, kDatei));
    const auto zeilen = m_datei.lesen();
    m_saetze.clear();
    ListCtrl()->deleteAllItems();
    // Only a file reported as unreadable blocks writing later. After another read failure the flag
    // stays false, and OnSchliessen tries to write the list as it stands.
    m_unlesbar = !zeilen && common::isUnreadableList(zeilen.error());
    if (!zeilen)
        return false;
    m_saetze = LeseGrenzwertSaetze(zeilen.value());
    ZeigeListe();
    return true;
}

void CGrenzwertVerwaltungDlg::ZeigeListe()
{
    ListCtrl()->deleteAllItems();
    for (int zeile = 0; zeile < int(m_saetze.size()); ++zeile) {
        const std::string& satz = m_saetze[std::size_t(zeile)];
        ListCtrl()->insertItem(zeile, {});
        SetzeZeile(zeile, satz, GrenzwertNennkorn(satz, false));
    }
}

void CGrenzwertVerwaltungDlg::SetzeZeile(int zeile, const std::string& satz, const std::string& nennkorn)
{
    ListCtrl()->setItemText(zeile, 0, common::GetToken(satz, '|', 1));
    ListCtrl()->setItemText(zeile, 1, nennkorn);
}

void CGrenzwertVerwaltungDlg::Waehle(int zeile)
{
    // Also catches the -1 that OnLoeschen passes once no row is left.
    if (zeile < 0 || zeile >= ListCtrl()->getItemCount())
        return;
    ListCtrl()->setSelectedItem(zeile);
    ListCtrl()->setFocus();
    // The row may already have been the selected one, as after OnAendern, so the boxes are
    // refilled here and do not depend on a selection change being notified.
    ZeigeGrenzwerte();
}

void CGrenzwertVerwaltungDlg::ZeigeGrenzwerte()
{
    const int zeile = ListCtrl()->getSelectedItem();
    auto* siebe = control<platform::ListBoxControl>(kSiebweiten);
    auto* unten = control<platform::ListBoxControl>(kUntergrenzen);
    auto* oben = control<platform::ListBoxControl>(kObergrenzen);
    // Without a selected curve (the last one deleted) the boxes show nothing, not a curve that is gone.
    siebe->resetContent();
    unten->resetContent();
    oben->resetContent();
    // The upper bound matters while m_saetze is already shorter than the list control: Lade and
    // OnLoeschen both shrink the records first. With three curves and row 2 being deleted, a
    // notification in between finds size 2 and index 2 and must not read a record.
    if (zeile < 0 || zeile >= int(m_saetze.size()))
        return;
    // Each requirement adds one line to all three boxes, so equal line numbers belong together
    // even where a limit is empty.
    for (const Grenzwert& g : GrenzwertAnforderungen(m_saetze[std::size_t(zeile)])) {
        siebe->addString(g.sieb);
        unten->addString(g.unten);
        oben->addString(g.oben);
    }
}

// Changes satz only on IDOK; after a cancel the caller's record is as before.
int CGrenzwertVerwaltungDlg::BearbeiteKurve(std::string& satz)
{
    CKornsummenGrenzwertDlg dlg(m_dbOrdner, this, m_resources);
    dlg.m_strDatensatz = satz;
    const int result = dlg.DoModal();
    if (result == platform::IDOK)
        satz = dlg.m_strDatensatz;
    return result;
}

void CGrenzwertVerwaltungDlg::OnNeu()
{
    std::string satz = "999||||";
    if (BearbeiteKurve(satz) != platform::IDOK)
        return;
    const int sel = ListCtrl()->getSelectedItem();
    // The new curve takes the place of the selected row and pushes that one down: with row 2
    // selected it becomes row 2 and the old one row 3. Without a selection it goes to the top.
    const int zeile = sel >= 0 ? sel : 0;
    m_saetze.insert(m_saetze.begin() + zeile, satz);
    // An empty old side records an addition, an empty new side a deletion (OnLoeschen), and two
    // records a replacement (OnAendern).
    m_aenderungen.merke({}, satz);
    ListCtrl()->insertItem(zeile, {});
    SetzeZeile(zeile, satz, GrenzwertNennkorn(satz, true));
    Waehle(zeile);
}

void CGrenzwertVerwaltungDlg::OnAendern()
{
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    std::string satz = m_saetze[std::size_t(zeile)];
    if (BearbeiteKurve(satz) != platform::IDOK)
        return;
    // Has to come before the assignment below, which overwrites the old record that is noted here.
    m_aenderungen.merke(m_saetze[std::size_t(zeile)], satz);
    m_saetze[std::size_t(zeile)] = satz;
    SetzeZeile(zeile, satz, GrenzwertNennkorn(satz, true));
    Waehle(zeile);
}

void CGrenzwertVerwaltungDlg::OnDuplizieren()
{
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    // A copy, not a reference: the insertion may move the vector's storage, and satz is still used
    // afterwards.
    const std::string satz = m_saetze[std::size_t(zeile)];
    m_saetze.insert(m_saetze.begin() + zeile, satz);
    m_aenderungen.merke({}, satz);
    ListCtrl()->insertItem(zeile, {});
    SetzeZeile(zeile, satz, GrenzwertNennkorn(satz, true));
    Waehle(zeile);
}

void CGrenzwertVerwaltungDlg::OnLoeschen()
{
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    const std::string text = GrenzwerteLoeschenFrage(common::GetToken(m_saetze[std::size_t(zeile)], '|', 1));
    if (platform::messageBox(this, text, cp1252<"Löschen">, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) ==
        platform::IDYES) {
        // Noted before the erase, while the record still exists.
        m_aenderungen.merke(m_saetze[std::size_t(zeile)], {});
        m_saetze.erase(m_saetze.begin() + zeile);
        ListCtrl()->deleteItem(zeile);
    }
    // Reached after a refusal too, which just selects the same row again. After deleting row 2 of
    // three, min(2, 1) selects row 1, the new last one.
    Waehle(std::min(zeile, ListCtrl()->getItemCount() - 1));
}

void CGrenzwertVerwaltungDlg::OnSchliessen()
{
    const std::filesystem::path datei = m_datei.pfad();
    if (m_unlesbar) {
        // The curves the file holds were never shown; with none typed there is nothing to keep.
        if (m_saetze.empty()) {
            endDialog(platform::IDCANCEL);
            return;
        }
        // Repeats at each attempt to close until the typed rows are deleted, because m_unlesbar is
        // set only in Lade, which this branch does not call.
        MeldeNichtGespeichert(this, datei, platform::makeError(kListeUngelesen, "not read at start", datei.string()),
                              NichtGespeichert::BleibtOffen);
        return;
    }
    // The catalogue stays open with the changes when it cannot be written. Saved meanwhile (by a
    // program sharing the lock, or by a workstation that took over a lock held too long), it is
    // read and shown instead of written over, with the changes made here to curves the other
    // program left as they were, to be saved with the next "Schließen".
    if (auto geschrieben = m_datei.schreiben(GrenzwertDateiText(m_saetze)); !geschrieben) {
        MeldeNichtGespeichert(this, datei, geschrieben.error(), NichtGespeichert::BleibtOffen);
        if (geschrieben.error().code == kListeGeaendert) {
            // Copied before Lade clears m_saetze; wendeAn needs the state shown here beside the
            // records just read.
            const std::vector<std::string> eigene = m_saetze;
            if (Lade()) {
                m_saetze = m_aenderungen.wendeAn(std::move(m_saetze), eigene);
                // Lade has already filled the rows with the file's records alone; this shows the
                // merged ones.
                ZeigeListe();
            }
            // The rows were rebuilt, so the boxes must follow whatever selection is left.
            ZeigeGrenzwerte();
        }
        return;
    }
    endDialog(platform::IDOK);
}

// --- curve editor

CKornsummenGrenzwertDlg::CKornsummenGrenzwertDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                                 const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dbOrdner(std::move(dbOrdner))
{
    for (int id : {kUnten, kOben})
        onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { OnKillfocusNennkorn(); });
}

void CKornsummenGrenzwertDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    common::CSiebweitenKatalog katalog;
    (void)katalog.loadFrom(m_dbOrdner); // a missing catalogue gives the built-in sizes
    std::vector<std::string> siebe;
    katalog.GetSiebweiten(siebe);

    const KornsummenKurve kurve = LeseKurve(m_strDatensatz);
    // No control shows the id, so it is kept here for LiesKontrollen to put back into the record.
    m_strId = kurve.id;
    for (int k = 0; k < kGrenzwertZeilen; ++k) {
        auto* combo = control<platform::ComboBoxControl>(SiebId(k));
        combo->resetContent();
        // Entry 0 is the empty choice for a row without a size. SetzeKontrollen searches from
        // index 1, and LiesKontrollen takes only a selection above 0 as a size.
        combo->addString({});
        for (const std::string& sieb : siebe)
            combo->addString(sieb);
        combo->setCurSel(0);
    }
    SetzeKontrollen(kurve);
}

void CKornsummenGrenzwertDlg::SetzeKontrollen(const KornsummenKurve& kurve)
{
    setItemText(kName, kurve.name);
    setItemText(kUnten, kurve.unten);
    setItemText(kOben, kurve.oben);
    for (int k = 0; k < kGrenzwertZeilen; ++k) {
        const Grenzwert& g = kurve.zeilen[std::size_t(k)];
        auto* combo = control<platform::ComboBoxControl>(SiebId(k));
        // The size is chosen by its exact text; a size the catalogue no longer holds is offered
        // in its row as it stands, so the requirement is kept.
        int index = 0;
        if (!g.sieb.empty()) {
            // -1 means not found and also keeps the loop running, so it ends at the first match.
            index = -1;
            for (int i = 1; i < combo->getCount() && index < 0; ++i)
                if (combo->getLBText(i) == g.sieb)
                    index = i;
            if (index < 0) {
                // Looks for the place by numeric value, given entries in ascending order. With 2,
                // 4 and 8 at indexes 1 to 3, a size of 5.6 passes 2 and 4, stops at 8 and is
                // inserted at index 3. A size larger than all others ends up at the end.
                index = 1;
                const double wert = common::ParseDouble(g.sieb);
                while (index < combo->getCount() && common::ParseDouble(combo->getLBText(index)) <= wert)
                    ++index;
                combo->insertString(index, g.sieb);
            }
        }
        combo->setCurSel(index);
        setItemText(UntenId(k), g.unten);
        setItemText(ObenId(k), g.oben);
    }
}

KornsummenKurve CKornsummenGrenzwertDlg::LiesKontrollen() const
{
    KornsummenKurve kurve;
    kurve.id = m_strId;
    kurve.name = itemText(kName);
    kurve.unten = itemText(kUnten);
    kurve.oben = itemText(kOben);
    for (int k = 0; k < kGrenzwertZeilen; ++k) {
        const auto* combo = control<platform::ComboBoxControl>(SiebId(k));
        const int sel = combo->getCurSel();
        // Entry 0 or no selection gives an empty size, while the limits typed in that row are
        // still taken over.
        kurve.zeilen[std::size_t(k)] =
            Grenzwert{sel > 0 ? combo->getLBText(sel) : std::string(), itemText(UntenId(k)), itemText(ObenId(k))};
    }
    return kurve;
}

// Serves both nominal size fields and rewrites both, whichever one was left.
void CKornsummenGrenzwertDlg::OnKillfocusNennkorn()
{
    KornsummenKurve kurve = LiesKontrollen();
    KommaZuPunkt(kurve);
    setItemText(kUnten, kurve.unten);
    setItemText(kOben, kurve.oben);
    for (int k = 0; k < kGrenzwertZeilen; ++k)
        setItemText(UntenId(k), kurve.zeilen[std::size_t(k)].unten);
}

void CKornsummenGrenzwertDlg::onOK()
{
    // Must be set before the dialog ends, since BearbeiteKurve picks the record up from this
    // member after DoModal returns IDOK.
    m_strDatensatz = BaueGrenzwertSatz(LiesKontrollen());
    endDialog(platform::IDOK);
}

} // namespace masterdata::ui
