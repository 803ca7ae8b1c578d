/*
 * These dialogs collect the name, prefix, addresses, footer and signature of a measure, with
 * CNeueMassnahmeDlg as the one that opens the others. Its handlers that take over a result first
 * read the controls into the members, run the other dialog, copy its result on IDOK and write the
 * members back. Without the first read, the write at the end would undo what the user had typed
 * meanwhile. OnEintragen finally turns the members into m_mapMetadaten for the caller.
 */
#include "measures/ui/massnahmedaten_dlg.h"

#include "common/master_data_file.h"
#include "common/system_helpers.h"
#include "masterdata/ui/fusstext_auswahl_dlg.h"
#include "masterdata/ui/unterschriften_dlg.h"
#include "measures/neue_massnahme.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"

namespace measures::ui {

// --- client and contractor

CDLG_Mass_Neu_Ag::CDLG_Mass_Neu_Ag(std::filesystem::path dbOrdner, const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources), m_dbOrdner(std::move(dbOrdner))
{
    onCommand(203, [this] { onOK(); });
    onCommand(204, [this] { onCancel(); });
    // The two buttons without text have no function: without a handler they stay disabled.
    onNotify(kAuftraggeber, platform::Notification::SelChange,
             [this](const platform::NotifyInfo&) { OnSelchangeAuftraggeber(); });
    onNotify(kBaufirmen, platform::Notification::SelChange,
             [this](const platform::NotifyInfo&) { OnSelchangeBaufirma(); });
}

// Reads the address file into zeilen and shows one entry per line. False means the file could not
// be read and the user has been told; a missing list control is no failure, as zeilen is filled
// all the same.
bool CDLG_Mass_Neu_Ag::FuelleListe(const char* datei, platform::ListBoxControl* liste, std::vector<std::string>& zeilen)
{
    auto gelesen = LeseAdressliste(common::findMasterDataFile(m_dbOrdner, datei));
    if (!gelesen) {
        platform::messageBox(this, common::DateiNichtGeoeffnet(datei), "Dateifehler!", platform::MB_ICONERROR);
        return false;
    }
    zeilen = std::move(gelesen.value());
    if (!liste)
        return true;
    liste->resetContent();
    liste->setItemData(liste->addString("(keine Auswahl)"), 0);
    // The item data is the line's index plus one, as 0 stands for no choice: zeilen[2] carries 3.
    // Uebernimm finds the line by this number, so it does not depend on the entry's position in
    // the list.
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        liste->setItemData(liste->addString(AdressAnzeige(zeilen[i])), i + 1);
    return true;
}

void CDLG_Mass_Neu_Ag::onInitDialog()
{
    // Both lists are needed. If the first file fails, the second is not tried, so the user sees
    // one message before the dialog ends as cancelled.
    if (!FuelleListe("ag.db", ListeAuftraggeber(), m_zeilenAuftraggeber) ||
        !FuelleListe("an.db", ListeBaufirmen(), m_zeilenBaufirmen)) {
        endDialog(platform::IDCANCEL);
        return;
    }
    updateData(false);
}

void CDLG_Mass_Neu_Ag::doDataExchange(platform::DataExchange& dx)
{
    dx.text(40202, m_strMassnahme);
    // The eight controls lie 100 apart, from 40302 for index 0 to 41002 for index 7. Indexes 0 to
    // 3 are the client's name, street, town and postcode, 4 to 7 the same for the contractor.
    for (int i = 0; i < 8; ++i)
        dx.text(40302 + 100 * i, m_strAdresse[std::size_t(i)]);
}

// Copies the selected address into the four members from erstes on, 0 for the client or 4 for the
// contractor, and shows them.
void CDLG_Mass_Neu_Ag::Uebernimm(platform::ListBoxControl* liste, const std::vector<std::string>& zeilen, int erstes)
{
    if (!liste)
        return;
    const int index = std::max(liste->getCurSel(), 0);
    const std::uint64_t daten = liste->getItemData(index);
    // Item data 3 gives zeilen[2]. 0, or a number beyond the lines, gives an empty address, so
    // going back to "(keine Auswahl)" clears the party's four fields.
    const Adresse a = daten >= 1 && daten <= zeilen.size() ? AdresseAusZeile(zeilen[daten - 1]) : Adresse{};
    m_strAdresse[std::size_t(erstes)] = a.name;
    m_strAdresse[std::size_t(erstes + 1)] = a.strasse;
    m_strAdresse[std::size_t(erstes + 2)] = a.ort;
    m_strAdresse[std::size_t(erstes + 3)] = a.plz;
    updateData(false);
}

void CDLG_Mass_Neu_Ag::OnSelchangeAuftraggeber()
{
    Uebernimm(ListeAuftraggeber(), m_zeilenAuftraggeber, 0);
}

void CDLG_Mass_Neu_Ag::OnSelchangeBaufirma()
{
    Uebernimm(ListeBaufirmen(), m_zeilenBaufirmen, 4);
}

// --- order number

CDLG_Mass_Neu_AuftragNr::CDLG_Mass_Neu_AuftragNr(const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources)
{
    // The numbers are the reverse of those in CDLG_Mass_Neu_Ag: here 204 confirms and 203 cancels.
    onCommand(204, [this] { onOK(); });
    onCommand(203, [this] { onCancel(); });
}

// --- name and prefix

CMassnahmenameUndPraefixDlg::CMassnahmenameUndPraefixDlg(const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources)
{
}

void CMassnahmenameUndPraefixDlg::onInitDialog()
{
    if (auto* edit = control<platform::EditControl>(1103)) {
        // The same upper bound that onOK checks; keep the two in step.
        edit->setLimitText(8);
        m_editPraefix.Attach(edit);
    }
    platform::Dialog::onInitDialog();
}

void CMassnahmenameUndPraefixDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(1055, m_strBezeichnung);
    dx.text(1103, m_strProtNrPraefix);
}

void CMassnahmenameUndPraefixDlg::onOK()
{
    updateData(true);
    // The name is trimmed for the test alone: blanks by themselves are refused, but a name with
    // blanks around it is handed on with them.
    if (TrimWeiss(m_strBezeichnung).empty()) {
        platform::messageBox(this, kBezeichnungFehlt, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    // Three to eight characters pass, both ends included: "AB" is refused, "ABC" accepted. Each
    // refusal returns before the base class's OK, so the dialog stays open with the input.
    if (m_strProtNrPraefix.size() < 3 || m_strProtNrPraefix.size() > 8) {
        platform::messageBox(this, kPraefixLaenge, "", platform::MB_ICONEXCLAMATION);
        return;
    }
    platform::Dialog::onOK();
}

// --- measure data

CNeueMassnahmeDlg::CNeueMassnahmeDlg(std::filesystem::path dbOrdner, QWidget* parent,
                                     const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources), m_dlgAgBaufirma(dbOrdner, resources), m_dlgAuftragNr(resources),
      m_dbOrdner(std::move(dbOrdner)), m_resources(resources)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { onCancel(); });
    onCommand(kAgBaufirma, [this] { OnAgBaufirma(); });
    onCommand(kAuftragNr, [this] { OnAuftragNr(); });
    onCommand(kNameUndPraefix, [this] { OnNameUndPraefix(); });
    onCommand(kFusstext, [this] { OnFusstext(); });
    onCommand(kUnterschrift, [this] { OnUnterschrift(); });
}

void CNeueMassnahmeDlg::onInitDialog()
{
    // Filled again only by OnEintragen, so after a cancel the caller finds the map empty, even if
    // an earlier run had filled it.
    m_mapMetadaten.clear();
    // The footer and the signature are each kept twice, as the value and as the text shown for it.
    // Whoever changes the value must derive the shown text anew, as OnFusstext and OnUnterschrift
    // do.
    m_strFusstextAnzeige = FusstextAnzeige(m_strFusstext);
    m_strUnterschriftAnzeige = UnterschriftAnzeige(m_strUnterschrift);
    updateData(false);
}

void CNeueMassnahmeDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(40202, m_strName);
    dx.text(40102, m_strNotiz);
    dx.text(1097, m_strWeitereNotiz);
    dx.text(40203, m_strPraefix);
    dx.text(1109, m_strFusstextAnzeige);
    dx.text(1110, m_strDateipfad);
    dx.text(1111, m_strUnterschriftAnzeige);
    for (int n = 0; n < kMassnahmeFelder; ++n)
        dx.text(FeldId(n), m_strFelder[std::size_t(n)]);
}

void CNeueMassnahmeDlg::OnEintragen()
{
    updateData(true);
    m_strName = TrimWeiss(m_strName);
    m_strNotiz = TrimWeiss(m_strNotiz);
    // Tested after trimming, so a name of blanks counts as missing; the dialog then stays open and
    // the map is not built.
    if (m_strName.empty()) {
        platform::messageBox(this, kEingabenUnvollstaendig, "Fehler", platform::MB_ICONERROR);
        return;
    }
    m_mapMetadaten = MassnahmedatenMap(m_strNotiz, m_strName, m_strFelder);
    // The framework's OK reads the controls once more: name, prefix and notes reach the caller as
    // they stand there, the cleaned fields through the map.
    updateData(true);
    endDialog(platform::IDOK);
}

void CNeueMassnahmeDlg::OnAgBaufirma()
{
    updateData(true);
    // The address dialog is a member and does not clear its addresses on opening, so those taken
    // in an earlier run are still there in the next.
    m_dlgAgBaufirma.m_strMassnahme = m_strName;
    if (m_dlgAgBaufirma.runModal(this) != platform::IDOK)
        return;
    // The name alone decides for a party. With only a contractor chosen, a[0] is empty and fields
    // 0 to 3 stay, while a[4] is set and fields 4 to 7 are all replaced, even by an empty street
    // or postcode.
    const auto& a = m_dlgAgBaufirma.m_strAdresse;
    // "(keine Auswahl)" leaves a party's fields as they are.
    for (int partei : {0, 4})
        if (!a[std::size_t(partei)].empty())
            for (int i = 0; i < 4; ++i)
                m_strFelder[std::size_t(partei + i)] = a[std::size_t(partei + i)];
    updateData(false);
}

void CNeueMassnahmeDlg::OnAuftragNr()
{
    (void)m_dlgAuftragNr.runModal(this); // its result changes nothing
}

void CNeueMassnahmeDlg::OnNameUndPraefix()
{
    updateData(true);
    CMassnahmenameUndPraefixDlg dlg(m_resources);
    dlg.m_strBezeichnung = m_strName;
    dlg.m_strProtNrPraefix = m_strPraefix;
    if (dlg.runModal(this) != platform::IDOK)
        return;
    // Name and prefix are taken together and only on IDOK, when they have passed the checks in
    // that dialog's onOK.
    m_strName = dlg.m_strBezeichnung;
    m_strPraefix = dlg.m_strProtNrPraefix;
    updateData(false);
}

void CNeueMassnahmeDlg::OnFusstext()
{
    updateData(true);
    masterdata::ui::CFusstextauswahlDlg dlg(m_dbOrdner, this, m_resources);
    if (dlg.DoModal() != platform::IDOK)
        return;
    // The dialog's result is converted by FusstextAusSatz before it is kept; the shown text comes
    // from the converted value, not from the raw one.
    m_strFusstext = FusstextAusSatz(dlg.m_strFusstext);
    m_strFusstextAnzeige = FusstextAnzeige(m_strFusstext);
    updateData(false);
}

void CNeueMassnahmeDlg::OnUnterschrift()
{
    updateData(true);
    masterdata::ui::CUnterschriftenBMPDlg dlg(m_dbOrdner, m_registry, this, m_resources);
    // The dialog starts from the present signature; a cancel leaves both the value and its shown
    // text as they were.
    dlg.m_strUnterschrift = m_strUnterschrift;
    if (dlg.DoModal() != platform::IDOK)
        return;
    m_strUnterschrift = dlg.m_strUnterschrift;
    m_strUnterschriftAnzeige = UnterschriftAnzeige(m_strUnterschrift);
    updateData(false);
}

} // namespace measures::ui
