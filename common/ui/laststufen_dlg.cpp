#include "common/ui/laststufen_dlg.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/modal.h"

namespace common::ui {

namespace {

template <std::size_t N> void tausche(platform::DataExchange& dx, std::array<std::string, N>& texte, int (*id)(int))
{
    for (std::size_t i = 0; i < N; ++i)
        dx.text(id(int(i)), texte[i]);
}

} // namespace

// --- catalogue

CLaststufenKatalogDlg::CLaststufenKatalogDlg(Art art, QWidget* parent, std::filesystem::path dbOrdner,
                                             const platform::ResourceSet& resources)
    : platform::Dialog(art == Art::Auswahl ? kIddAuswahl : kIddVerwaltung, parent, resources), m_art(art),
      m_dbOrdner(dbOrdner.empty() ? std::filesystem::path(g_pfade.GetPfad(kPfadDb)) : std::move(dbOrdner)),
      m_resources(resources), m_datei(findMasterDataFile(m_dbOrdner, kLaststufenDatei))
{
    onNotify(kListe, platform::Notification::ItemChanged, [this](const platform::NotifyInfo&) { ZeigeAuswahl(); });
    if (m_art == Art::Auswahl) {
        onCommand(kEintragen, [this] { OnEintragen(); });
        onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
    } else {
        onCommand(kNeu, [this] { OnNeu(); });
        onCommand(kDuplizieren, [this] { OnDuplizieren(); });
        onCommand(kAendern, [this] { OnAendern(); });
        onCommand(kLoeschen, [this] { OnLoeschen(); });
        onCommand(kSchliessen, [this] { OnSchliessen(); });
        onNotify(kListe, platform::Notification::DblClk, [this](const platform::NotifyInfo&) { OnAendern(); });
    }
    setDefaultId(kAbbrechen);
}

void CLaststufenKatalogDlg::doDataExchange(platform::DataExchange& dx)
{
    tausche(dx, m_strErst, &ErstId);
    tausche(dx, m_strEnt, &EntId);
    tausche(dx, m_strZweit, &ZweitId);
}

void CLaststufenKatalogDlg::onOK()
{
    // Enter: the default button cancels the choice and closes the editor.
    command(kAbbrechen);
}

void CLaststufenKatalogDlg::onInitDialog()
{
    platform::Dialog::onInitDialog();
    if (m_art == Art::Auswahl)
        enableWithChoice(kListe, {kEintragen});
    else
        enableWithChoice(kListe, {kDuplizieren, kAendern, kLoeschen});
    auto* liste = ListCtrl();
    liste->setFullRowSelect(true);
    if (m_art == Art::Verwaltung)
        liste->insertColumn(0, "Bezeichnung", 250);
    Lade();
}

void CLaststufenKatalogDlg::Lade()
{
    ListCtrl()->deleteAllItems();
    m_zeilen.clear();
    m_bGeaendert = false;
    auto zeilen = m_datei.lesen();
    m_unlesbar = !zeilen && isUnreadableList(zeilen.error());
    if (!zeilen) {
        platform::messageBox(this, common::DateiNichtGeoeffnet("laststufen.db"), "Dateifehler!",
                             platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    if (m_art == Art::Auswahl && ListCtrl()->columnCount() == 0)
        ListCtrl()->insertColumn(0, "Bezeichnung", 250);
    for (const std::string& zeile : LaststufenSaetze(std::move(zeilen.value())))
        FuegeAn(zeile);
    ZeigeAuswahl();
}

void CLaststufenKatalogDlg::FuegeAn(const std::string& zeile)
{
    const int row = int(m_zeilen.size());
    m_zeilen.push_back(zeile);
    ListCtrl()->insertItem(row, {});
    UpdateItemText(row);
}

void CLaststufenKatalogDlg::UpdateItemText(int zeile)
{
    if (zeile >= 0 && zeile < int(m_zeilen.size()))
        ListCtrl()->setItemText(zeile, 0, LaststufenName(m_zeilen[std::size_t(zeile)]));
}

void CLaststufenKatalogDlg::ZeigeAuswahl()
{
    const int row = ListCtrl()->getSelectedItem();
    const Laststufen stufen =
        LeseLaststufen(row >= 0 && row < int(m_zeilen.size()) ? m_zeilen[std::size_t(row)] : "[][][][]");
    m_strErst = stufen.erst;
    m_strEnt = stufen.ent;
    m_strZweit = stufen.zweit;
    updateData(false);
}

void CLaststufenKatalogDlg::Waehle(int zeile)
{
    if (zeile >= 0 && zeile < ListCtrl()->getItemCount()) {
        ListCtrl()->setSelectedItem(zeile);
        ListCtrl()->setFocus();
    }
    ZeigeAuswahl();
}

void CLaststufenKatalogDlg::OnEintragen()
{
    if (ListCtrl()->getSelectedItem() < 0)
        return;
    updateData(true);
    endDialog(platform::IDOK);
}

int CLaststufenKatalogDlg::BearbeiteSatz(std::string& zeile)
{
    CLaststufenBearbeitenDlg dlg(this, m_resources);
    dlg.m_strZeile = zeile;
    const int result = dlg.DoModal();
    if (result == platform::IDOK)
        zeile = dlg.m_strZeile;
    return result;
}

void CLaststufenKatalogDlg::OnNeu()
{
    std::string zeile = kLaststufenNeu;
    if (BearbeiteSatz(zeile) != platform::IDOK)
        return;
    // New sets are listed after all others, whatever row is selected.
    FuegeAn(zeile);
    m_aenderungen.merke({}, zeile);
    m_bGeaendert = true;
    Waehle(int(m_zeilen.size()) - 1);
}

void CLaststufenKatalogDlg::OnDuplizieren()
{
    const int row = ListCtrl()->getSelectedItem();
    if (row < 0)
        return;
    FuegeAn(m_zeilen[std::size_t(row)]);
    m_aenderungen.merke({}, m_zeilen.back());
    m_bGeaendert = true;
    Waehle(int(m_zeilen.size()) - 1);
}

void CLaststufenKatalogDlg::OnAendern()
{
    const int row = ListCtrl()->getSelectedItem();
    if (row < 0)
        return;
    std::string zeile = m_zeilen[std::size_t(row)];
    if (BearbeiteSatz(zeile) != platform::IDOK)
        return;
    m_aenderungen.merke(m_zeilen[std::size_t(row)], zeile);
    m_zeilen[std::size_t(row)] = zeile;
    UpdateItemText(row);
    m_bGeaendert = true;
    ZeigeAuswahl();
}

void CLaststufenKatalogDlg::OnLoeschen()
{
    const int row = ListCtrl()->getSelectedItem();
    if (row < 0)
        return;
    if (platform::messageBox(this, cp1252<"Wollen Sie den gewählten Eintrag wirklich löschen?">, cp1252<"Löschen">,
                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION) == platform::IDYES) {
        m_aenderungen.merke(m_zeilen[std::size_t(row)], {});
        m_zeilen.erase(m_zeilen.begin() + row);
        ListCtrl()->deleteItem(row);
        m_bGeaendert = true;
    }
    Waehle(std::min(row, int(m_zeilen.size()) - 1));
}

void CLaststufenKatalogDlg::OnSchliessen()
{
    // An unchanged catalogue is not touched, so lines put in by hand stay.
    if (m_bGeaendert) {
        if (!m_unlesbar && m_datei.geaendert()) {
            // Saved meanwhile by another program of this computer and user, which shares the
            // list lock: its sets are not written over with a list that lacks them. The changes
            // made here to sets it left as they were are shown on its list, to be saved with the
            // next "Schließen".
            platform::messageBox(this, common::KatalogInzwischenGeaendert("Laststufenkatalog"), "Laststufen",
                                 platform::MB_OK | platform::MB_ICONEXCLAMATION);
            const std::vector<std::string> eigene = m_zeilen;
            Lade();
            if (!m_unlesbar && !m_aenderungen.leer()) {
                const std::vector<std::string> gelesen = m_zeilen;
                const std::vector<std::string> zeilen = m_aenderungen.wendeAn(gelesen, eigene);
                ListCtrl()->deleteAllItems();
                m_zeilen.clear();
                for (const std::string& zeile : zeilen)
                    FuegeAn(zeile);
                m_bGeaendert = zeilen != gelesen;
                ZeigeAuswahl();
            }
            return;
        }
        if (m_unlesbar) {
            platform::messageBox(this, KatalogNichtGespeichert("Laststufenkatalog", nullptr), "Laststufen",
                                 platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        if (auto geschrieben = m_datei.schreiben(LaststufenKatalogText(m_zeilen)); !geschrieben) {
            platform::messageBox(this, KatalogNichtGespeichert("Laststufenkatalog", &geschrieben.error()), "Laststufen",
                                 platform::MB_OK | platform::MB_ICONERROR);
            return;
        }
        m_bGeaendert = false;
    }
    endDialog(platform::IDOK);
}

// --- set editor

CLaststufenBearbeitenDlg::CLaststufenBearbeitenDlg(QWidget* parent, const platform::ResourceSet& resources)
    : platform::Dialog(IDD, parent, resources)
{
    // Leaving an unloading field normalises nothing; OK normalises every field.
    for (int i = 0; i < 10; ++i)
        for (int id : {CLaststufenKatalogDlg::ErstId(i), CLaststufenKatalogDlg::ZweitId(i)})
            onNotify(id, platform::Notification::KillFocus, [this](const platform::NotifyInfo&) { Normalisiere(); });
}

void CLaststufenBearbeitenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kName, m_strName);
    tausche(dx, m_stufen.erst, &CLaststufenKatalogDlg::ErstId);
    tausche(dx, m_stufen.ent, &CLaststufenKatalogDlg::EntId);
    tausche(dx, m_stufen.zweit, &CLaststufenKatalogDlg::ZweitId);
}

void CLaststufenBearbeitenDlg::onInitDialog()
{
    m_strName = LaststufenName(m_strZeile);
    m_stufen = LeseLaststufen(m_strZeile);
    updateData(false);
}

void CLaststufenBearbeitenDlg::Normalisiere()
{
    updateData(true);
    NormalisiereLaststufen(m_stufen);
    updateData(false);
}

void CLaststufenBearbeitenDlg::onOK()
{
    // Every pressure, also an unloading one typed last, reaches the set line normalised, so no
    // "[", "]" or "|" can get into it.
    Normalisiere();
    m_strName = CleanFeld(m_strName);
    m_strZeile = BaueLaststufenZeile(m_strName, m_stufen);
    endDialog(platform::IDOK);
}

} // namespace common::ui
