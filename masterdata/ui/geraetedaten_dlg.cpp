/*
 * Shows one master-data list as a table and saves each change at once. DoModal reads the file into
 * m_liste, onInitDialog builds the columns, and the button handlers work on a copy of m_liste that
 * SaveListe writes to the file before it becomes the new m_liste. m_nArt selects the row texts and
 * the record dialog; CAdressenDlg brings its own title, row texts and dialog for addresses. The
 * caller must set the file, the kind, the column titles and the widths before DoModal.
 */
#include "masterdata/ui/geraetedaten_dlg.h"

#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/gd_araeometer_dlg.h"
#include "masterdata/datensaetze.h"
#include "masterdata/listen_arten.h"
#include "masterdata/ui/satz_dlg.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"
#include "platform/ui/text.h"

namespace masterdata::ui {

namespace {

// Runs a record dialog on the record; on OK the record is the dialog's.
template <typename Dlg> int bearbeite(Dlg& dlg, std::string& datensatz)
{
    dlg.m_strDatensatz = datensatz;
    const int result = dlg.DoModal();
    if (result == platform::IDOK)
        datensatz = dlg.m_strDatensatz;
    return result;
}

// Builds the dialog itself, for the types constructed from parent and resources.
template <typename Dlg> int bearbeite(QWidget* parent, const platform::ResourceSet& resources, std::string& datensatz)
{
    Dlg dlg(parent, resources);
    return bearbeite(dlg, datensatz);
}

} // namespace

CGeraetedatenDlg::CGeraetedatenDlg(QWidget* parent, const platform::ResourceSet& resources)
    : CGeraetedatenDlg(IDD, parent, resources)
{
}

// Takes the dialog number so that CAdressenDlg can use its own template with the same command
// handlers.
CGeraetedatenDlg::CGeraetedatenDlg(int idd, QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(idd, parent, resources), m_resources(resources)
{
    onCommand(kNeu, [this] { OnNeu(); });
    onCommand(kDuplizieren, [this] { OnDuplizieren(); });
    onCommand(kAendern, [this] { OnAendern(); });
    onCommand(kLoeschen, [this] { OnLoeschen(); });
    onCommand(kSchliessen, [this] { OnSchliessen(); });
    onNotify(kListe, platform::Notification::DblClk, [this](const platform::NotifyInfo&) { OnAendern(); });
}

int CGeraetedatenDlg::DoModal()
{
    // The same CListenDatei must read and later write: it refuses a save when another program has
    // changed the file since. A new one for each run starts that comparison afresh.
    m_datei.emplace(m_strDatei);
    auto zeilen = m_datei->lesen();
    if (!zeilen) {
        // The path as the file system names it (UTF-8), joined to Windows-1252 text.
        const std::string pfad = platform::nativeToCp1252(m_strDatei);
        // The parent window is used because this dialog is not on the screen yet; it is not opened
        // at all when the list cannot be read.
        platform::messageBox(parentWindow(), common::DateiNichtGeoeffnet(pfad) + "!", pfad,
                             platform::MB_OK | platform::MB_ICONERROR);
        return platform::IDCANCEL;
    }
    m_liste = CStammdatenListe::ausZeilen(zeilen.value());
    return Dialog::DoModal();
}

std::string CGeraetedatenDlg::Titel() const
{
    return TabellenTitel(m_nArt);
}

std::vector<std::string> CGeraetedatenDlg::ZeilenTexte(const std::string& datensatz) const
{
    return masterdata::ZeilenTexte(m_nArt, datensatz, m_nSpalten);
}

void CGeraetedatenDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    enableWithChoice(kListe, {kDuplizieren, kAendern, kLoeschen});
    auto* liste = ListCtrl();
    // Titles and widths are parallel lists: "Name|Nr" with "200|80" gives column 0 "Name" with
    // width 200 and column 1 "Nr" with 80. The first empty title ends the loop.
    for (int i = 0;; ++i) {
        const std::string titel = common::GetToken(m_strSpalten, '|', i);
        if (titel.empty())
            break;
        liste->insertColumn(i, titel, common::leadingInt(common::GetToken(m_strBreiten, '|', i)));
    }
    // Must be set before ZeigeListe, which passes it on to ZeilenTexte.
    m_nSpalten = common::CountTokens(m_strSpalten, '|');
    liste->setFullRowSelect(true);
    if (!KannDuplizieren())
        showItem(kDuplizieren, false);
    if (const std::string titel = Titel(); !titel.empty())
        setWindowTitle(platform::toQt(titel));
    ZeigeListe();
}

void CGeraetedatenDlg::SetZeilentexte(int zeile, const std::string& datensatz)
{
    const std::vector<std::string> texte = ZeilenTexte(datensatz);
    for (std::size_t spalte = 0; spalte < texte.size(); ++spalte)
        ListCtrl()->setItemText(zeile, int(spalte), texte[spalte]);
}

// Rebuilds all rows so that row i shows record i of m_liste; the handlers use row numbers as
// record numbers. The old rows go with their selection, so callers choose a row again with Waehle.
void CGeraetedatenDlg::ZeigeListe()
{
    auto* liste = ListCtrl();
    liste->deleteAllItems();
    for (int i = 0; i < m_liste.anzahl(); ++i) {
        liste->insertItem(i, {});
        SetZeilentexte(i, m_liste.datensatz(i));
    }
}

// Rows out of range are ignored, so callers may pass -1 or a row that has gone.
void CGeraetedatenDlg::Waehle(int zeile)
{
    if (zeile < 0 || zeile >= ListCtrl()->getItemCount())
        return;
    ListCtrl()->setSelectedItem(zeile);
    ListCtrl()->setFocus();
}

// Writes first and takes over neu only on success. Fehlgeschlagen leaves m_liste as it was. If
// another program changed the file, the list is read again: NeuGelesen means that m_liste now
// holds that program's records and row numbers may have shifted, Verworfen that the reading failed
// as well.
Gespeichert CGeraetedatenDlg::SaveListe(const CStammdatenListe& neu, NichtGespeichert folge)
{
    // Fetched before ZeigeListe deletes the rows.
    const int auswahl = ListCtrl()->getSelectedItem();
    if (auto geschrieben = m_datei->schreiben(neu.text()); !geschrieben) {
        MeldeNichtGespeichert(this, m_strDatei, geschrieben.error(), folge);
        if (geschrieben.error().code != kListeGeaendert)
            return Gespeichert::Fehlgeschlagen;
        auto zeilen = m_datei->lesen();
        if (!zeilen)
            return Gespeichert::Verworfen;
        m_liste = CStammdatenListe::ausZeilen(zeilen.value());
        ZeigeListe();
        // With row 4 chosen and only 3 records read, row 2 is selected; an empty list gives -1 and
        // no selection.
        Waehle(std::min(auswahl, m_liste.anzahl() - 1));
        return Gespeichert::NeuGelesen;
    }
    m_liste = neu;
    ZeigeListe();
    return Gespeichert::Ja;
}

// Keeps the default unique: if the record in zeile is marked as default, the mark is taken from
// the others. Works on the list still to be saved, so both changes reach the file in one write.
void CGeraetedatenDlg::ResetVorgaben(CStammdatenListe& liste, int zeile) const
{
    if (m_nArt != kArtVorschriften || !IstVorgabe(liste.datensatz(zeile)))
        return;
    for (int i = 0; i < liste.anzahl(); ++i)
        if (i != zeile)
            liste.ersetzen(i, VorschriftOhneVorgabe(liste.datensatz(i)));
}

int CGeraetedatenDlg::EditDatensatz(std::string& datensatz)
{
    switch (m_nArt) {
    case kArtLfg:
        return bearbeite<CGD_LFGDlg>(this, m_resources, datensatz);
    case kArtPlattendruck:
        return bearbeite<CDG_PlattendruckDlg>(this, m_resources, datensatz);
    case kArtRammsondierung:
        return bearbeite<CGD_RammsondierungDlg>(this, m_resources, datensatz);
    case kArtStechzylinder:
        return bearbeite<CGD_StechzylinderDlg>(this, m_resources, datensatz);
    case kArtProctor:
        return bearbeite<CGD_ProctorZylDlg>(this, m_resources, datensatz);
    case kArtTroxler:
        return bearbeite<CGD_TroxlerDlg>(this, m_resources, datensatz);
    case kArtBindemittel:
        return bearbeite<CGD_BindemittelDlg>(this, m_resources, datensatz);
    case kArtPyknometer:
        return bearbeite<CGD_PyknometerDlg>(this, m_resources, datensatz);
    case kArtFusstext:
        return bearbeite<CFussTextEditDlg>(this, m_resources, datensatz);
    case kArtVorschriften:
        return bearbeite<CVorschriftenbezeichnungDlg>(this, m_resources, datensatz);
    case kArtAraeometer: {
        // The hydrometer record dialog is shared with the test editor.
        common::ui::CGD_AraeometerDlg dlg(this);
        // Built here and not by the template above, because this dialog is given only the parent.
        return bearbeite(dlg, datensatz);
    }
    // A kind without a record dialog counts as cancelled, so the callers change nothing.
    default:
        return platform::IDCANCEL;
    }
}

// Repeats dialog and save until the record is stored, the user cancels or nochmal declines.
// datensatz is a copy that keeps the typed text from one round to the next.
void CGeraetedatenDlg::BearbeiteBisGespeichert(std::string datensatz, const std::function<int()>& zeile, bool ersetzen,
                                               const std::function<bool(Gespeichert)>& nochmal)
{
    for (;;) {
        if (EditDatensatz(datensatz) != platform::IDOK)
            return;
        // Asked again in each round and only after the dialog, since a failed save may have
        // replaced m_liste.
        const int z = zeile();
        CStammdatenListe neu = m_liste;
        if (ersetzen)
            neu.ersetzen(z, datensatz);
        else
            neu.einfuegen(z, datensatz);
        // Runs after the insertion, because z must already be the row of the edited record.
        ResetVorgaben(neu, z);
        const Gespeichert gespeichert = SaveListe(neu, NichtGespeichert::BleibtOffen);
        if (gespeichert == Gespeichert::Ja)
            Waehle(z);
        // After Verworfen there is no current list to try again on, so nochmal is not asked.
        if (gespeichert == Gespeichert::Ja || gespeichert == Gespeichert::Verworfen || !nochmal(gespeichert))
            return;
    }
}

void CGeraetedatenDlg::OnNeu()
{
    // Kept from before the first dialog. With row 5 chosen and a list read again with 3 records,
    // the new one goes to row 3, the end.
    const int sel = ListCtrl()->getSelectedItem();
    // A record that was not saved comes back in its dialog as typed, to try again or to cancel:
    // after a failed write, or on the list as another program saved it meanwhile. It goes above
    // the selected row, or at the end (also of a list read again meanwhile).
    BearbeiteBisGespeichert(
        "999|", [&] { return sel >= 0 ? std::min(sel, m_liste.anzahl()) : m_liste.anzahl(); }, false,
        [](Gespeichert) { return true; });
}

void CGeraetedatenDlg::OnDuplizieren()
{
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0 || !KannDuplizieren())
        return;
    const std::string quelle = m_liste.datensatz(zeile);
    CStammdatenListe neu = m_liste;
    // The copy takes the row of its source, which moves down by one; the copy is then the selected
    // row.
    neu.einfuegen(zeile, m_nArt == kArtVorschriften ? VorschriftKopie(quelle) : quelle);
    if (SaveListe(neu) == Gespeichert::Ja)
        Waehle(zeile);
}

void CGeraetedatenDlg::OnAendern()
{
    const int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    // A copy of the record, since m_liste may be replaced while the loop runs.
    const std::string ausgang = m_liste.datensatz(zeile);
    // As for a new record: what was typed comes back when it was not saved; on a list saved
    // meanwhile only while the row still holds the record it was typed over.
    BearbeiteBisGespeichert(
        ausgang, [zeile] { return zeile; }, true,
        [&](Gespeichert gespeichert) {
            // The range is tested first because the list read again may be shorter. If another
            // program put a record above, this row holds a different one, and saving would
            // overwrite it.
            const bool nochDa = zeile < m_liste.anzahl() && m_liste.datensatz(zeile) == ausgang;
            if (gespeichert == Gespeichert::NeuGelesen && !nochDa)
                return false;
            Waehle(zeile);
            return true;
        });
}

void CGeraetedatenDlg::OnLoeschen()
{
    int zeile = ListCtrl()->getSelectedItem();
    if (zeile < 0)
        return;
    if (platform::messageBox(this, cp1252<"Wollen Sie den markierten Datensatz wirklich löschen?">, cp1252<"Löschen">,
                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) != platform::IDYES)
        return;
    // Deletes in a copy, so a failed save leaves the table and m_liste whole.
    CStammdatenListe neu = m_liste;
    neu.loeschen(zeile);
    if (SaveListe(neu) != Gespeichert::Ja)
        return;
    // The row above is chosen when the last or the second-to-last row went.
    if (zeile >= m_liste.anzahl() - 1)
        --zeile;
    // m_liste is already shorter here. Of five records, deleting row 3 leaves four and selects row
    // 2; deleting row 1 keeps 1, the record that moved up. After the only record, -1 selects
    // nothing.
    Waehle(zeile);
}

void CGeraetedatenDlg::OnSchliessen()
{
    // IDCANCEL loses nothing, as each change was written when it was made.
    endDialog(platform::IDCANCEL);
}

// --- addresses

CAdressenDlg::CAdressenDlg(QWidget* parent, const platform::ResourceSet& resources)
    : CGeraetedatenDlg(IDD, parent, resources)
{
}

std::string CAdressenDlg::Titel() const
{
    // Any kind other than kArtAuftraggeber gets the second title.
    return m_nArt == kArtAuftraggeber ? "Auftraggeber-Adressen" : "Baufirma-Adressen";
}

std::vector<std::string> CAdressenDlg::ZeilenTexte(const std::string& datensatz) const
{
    return AdressZeilenTexte(datensatz, m_nSpalten);
}

int CAdressenDlg::EditDatensatz(std::string& datensatz)
{
    // Both kinds of address share one dialog, so m_nArt plays no part here.
    return bearbeite<CAdresseDlg>(this, m_resources, datensatz);
}

} // namespace masterdata::ui
