// The view's protocol commands: filling the measurement list, opening and creating protocols in
// the editor, applying the actions the overview forwards, and moving protocols to a title.
#include "browser/protokoll_aktionen.h"
#include "browser/protokoll_befehle.h"
#include "browser/protokoll_uebergabe.h"
#include "browser/uebersicht_lock.h"
#include "browser/ui/main_frame.h"
#include "browser/ui/neues_protokoll_dlg.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/text_helpers.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"
#include "platform/ui/modal.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

namespace browser::ui {

using platform::IDOK;
using platform::IDYES;
using platform::MB_ICONERROR;
using platform::MB_ICONEXCLAMATION;
using platform::MB_OK;
using platform::MB_YESNOCANCEL;

namespace {

constexpr const char* kOeffnen = cp1252<"Öffnen">;

} // namespace

int CVersucheView::aktuellerTab() const
{
    auto* tab = control<platform::TabControl>(1000);
    return tab ? tab->getCurSel() : 0;
}

std::vector<int> CVersucheView::gewaehlteZeilen(const platform::ReportListControl* liste)
{
    std::vector<int> zeilen;
    if (!liste)
        return zeilen;
    for (int row = 0; row < liste->getItemCount(); ++row)
        if (liste->topLevelItem(row)->isSelected())
            zeilen.push_back(row);
    return zeilen;
}

void CVersucheView::FillMessungsListe(CMessungsListCtrl& liste, const std::string& pruefartID,
                                      const FilterListe* filter, int sortierung)
{
    if (m_page3 && &liste == &MessungsListe())
        m_messungenGefuellt = true;
    ClearListe(liste);
    liste.SetPruefart(pruefartID);
    liste.InitSpalten();
    auto* l = liste.GetList();
    if (!l)
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    const bool signale = l->blockSignals(true);
    l->setUpdatesEnabled(false);
    // Appended in protocol and measurement order, in one step.
    std::vector<std::pair<const common::CProtokoll*, int>> zeilen;
    for (const auto& [i, m] : MessungsZeilen(protokolle, pruefartID, filter))
        zeilen.emplace_back(protokolle.GetProtokoll(i), m);
    liste.AppendZeilen(zeilen, sortierung);
    l->setUpdatesEnabled(true);
    l->blockSignals(signale);
    ScanProtokollLocks();
}

void CVersucheView::SetMessungsFilter(int spalte)
{
    if (m_page3 && spalte >= 2 && spalte < kFilterAnzahl)
        m_page3->SetSpaltenfilter(spalte);
}

bool CVersucheView::nochGesperrt(const std::string& id) const
{
    // The row's flag is the last scan's: a lock may have gone since, or belong to an editor that
    // was killed, which no request to come to the front would ever reach.
    return ProtokollNochGesperrt(common::g_pfade.GetPfad(common::kPfadLock), id);
}

bool CVersucheView::inBearbeitung(const common::ui::ITEMINFOS& satz) const
{
    return satz.offen && nochGesperrt(satz.id);
}

void CVersucheView::OnProtokollOeffnen()
{
    const int tab = aktuellerTab();
    if (tab == 0)
        OpenGewaehlteProtokolle();
    else if (tab == 1)
        OpenProtokolleDerMessungen();
}

void CVersucheView::OpenGewaehlteProtokolle()
{
    const std::vector<int> zeilen = gewaehlteZeilen(ProtokollListe().GetList());
    const int n = static_cast<int>(zeilen.size());
    if (n == 0) {
        platform::messageBox(this, cp1252<"Es muss vorher ein Protokoll ausgewählt werden!">, kOeffnen,
                             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The rows' identifiers before the question: a forwarded action may add, remove or reorder
    // rows while it is shown, and each protocol is then found in its row as the list is now.
    std::vector<std::string> ids;
    for (int row : zeilen)
        if (const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(row))
            ids.push_back(satz->id);
    if (n > 1 && platform::messageBox(this,
                                      "Sie haben  " + std::to_string(n) +
                                          cp1252<"  Protokolle ausgewählt! Sollen alle geöffnet werden?">,
                                      kOeffnen, MB_YESNOCANCEL | MB_ICONEXCLAMATION) != IDYES)
        return;
    struct Wahl {
        std::string id;
        int row;
        bool offen;
    };
    std::vector<Wahl> wahl;
    const std::vector<int> wahlZeilen = ProtokollListe().FindZeilen(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = wahlZeilen[i];
        if (const common::ui::ITEMINFOS* satz = row >= 0 ? ProtokollListe().GetZeilensatz(row) : nullptr)
            wahl.push_back({ids[i], row, satz->offen && nochGesperrt(ids[i])});
    }
    int offen = 0;
    std::string offenID;
    for (const Wahl& w : wahl) {
        if (w.offen) {
            ++offen;
            offenID = w.id;
        } else if (const common::CProtokoll* p = m_app.Protokolle().FindProtokoll(w.id)) {
            OpenProtokoll(*p, w.row);
        }
    }
    if (n == 1 && offen == 1) {
        if (CMainFrame* frame = m_app.GetMainFrame())
            frame->SendInDenVordergrund(offenID);
    } else if (n > 1 && offen == n) {
        platform::messageBox(this, kAlleSchonOffen, kOeffnen, MB_OK | MB_ICONEXCLAMATION);
    }
}

void CVersucheView::OpenProtokolleDerMessungen()
{
    const std::vector<int> zeilen = gewaehlteZeilen(MessungsListe().GetList());
    const int n = static_cast<int>(zeilen.size());
    if (n == 0) {
        platform::messageBox(this, cp1252<"Es muss vorher eine Messung ausgewählt werden!">, kOeffnen,
                             MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<std::pair<std::string, int>> wahl;
    std::vector<bool> offenFlags;
    for (int row : zeilen) {
        if (const common::ui::ITEMINFOS* satz = MessungsListe().GetZeilensatz(row)) {
            wahl.emplace_back(satz->id, row);
            offenFlags.push_back(satz->offen && nochGesperrt(satz->id));
        }
    }
    std::set<std::string> geoeffnet;
    std::string offenID;
    int offen = 0;
    for (std::size_t k = 0; k < wahl.size(); ++k) {
        const auto& [id, row] = wahl[k];
        if (offenFlags[k]) {
            ++offen;
            offenID = id;
        } else if (geoeffnet.insert(id).second) {
            if (const common::CProtokoll* p = m_app.Protokolle().FindProtokoll(id))
                OpenProtokoll(*p, row);
        }
    }
    if (n == 1 && offen == 1)
        if (CMainFrame* frame = m_app.GetMainFrame())
            frame->SendInDenVordergrund(offenID);
}

bool CVersucheView::uebergeben(const common::CProtokoll& protokoll, const std::string& pruefartID,
                               const std::string& pruefartVER, std::string_view aktion, const std::string& suffix)
{
    const common::ProtokollUebergabe uebergabe = ProtokollUebergabeFuer(
        m_app.Protokolle(), protokoll, {pruefartID, pruefartVER, m_app.GetUebersichtID(), std::string(aktion)});
    auto name = common::WriteProtokollUebergabe(common::g_pfade.GetPfad(common::kPfadRuntime), suffix, uebergabe);
    if (!name) {
        // No editor without its hand-over file; a command that silently did nothing would leave
        // the user guessing (a full or write-protected data folder).
        std::fprintf(stderr, "lor1: hand-over not written in %s: %s\n", name.error().path.c_str(),
                     name.error().message.c_str());
        platform::messageBox(this, std::string(kUebergabeNichtGeschrieben) + "\n" + common::FehlerGrund(name.error()),
                             kAnwendungsTitel, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    StartProtokollprogramm(name.value());
    return true;
}

void CVersucheView::OpenProtokoll(const common::CProtokoll& protokoll, int row)
{
    // The user was told when the editor could not be started; the list stays as it is.
    (void)uebergeben(protokoll, protokoll.GetPruefartID(), std::to_string(protokoll.GetPruefartVER()), kAktionAendern,
                     "_" + std::to_string(row));
}

void CVersucheView::NewProtokoll()
{
    const CProtokolle& protokolle = m_app.Protokolle();
    CNeuesProtokollDlg dlg(std::filesystem::path(common::g_pfade.GetPfad(common::kPfadTmp)) / "versuchsarten_zel.db");
    const std::vector<int> zeilen = gewaehlteZeilen(ProtokollListe().GetList());
    const common::ui::ITEMINFOS* satz = zeilen.empty() ? nullptr : ProtokollListe().GetZeilensatz(zeilen.front());
    const common::CProtokoll* gewaehlt = satz ? protokolle.FindProtokoll(satz->id) : nullptr;
    if (gewaehlt) {
        dlg.m_titelID = gewaehlt->GetTitelID();
        dlg.m_titelName = protokolle.GetTitelName(dlg.m_titelID);
    } else if (const std::string eintrag = protokolle.GetErstenGewaehltenTitel(); !eintrag.empty()) {
        dlg.m_titelID = common::GetToken(eintrag, '|', 0);
        dlg.m_titelName = common::GetToken(eintrag, '|', 1);
    } else {
        // Opened for one title alone: the new protocol is filed under that title (the overview
        // refuses a protocol of no title).
        dlg.m_titelID = protokolle.GetEigenenTitel();
        dlg.m_titelName = protokolle.GetTitelName(dlg.m_titelID);
    }
    dlg.m_titelbaum = protokolle.GetTitelbaum();
    if (dlg.runModal(this) != IDOK)
        return;
    common::CProtokoll neu;
    // Init only fills in the fields; it cannot fail.
    (void)neu.Init(NeueProtokollID(protokolle, m_neueIDs), dlg.m_titelID, dlg.m_pruefartID);
    // The user was told when the editor could not be started; nothing was created.
    (void)uebergeben(neu, dlg.m_pruefartID, dlg.m_variante, kAktionNeuanlage, "");
}

void CVersucheView::StartProtokollprogramm(const std::string& uebergabeName)
{
    // The editor lies beside the browser; it is never looked up in the search path.
    const std::filesystem::path programm = platform::programFolder() / "lor2";
    platform::Result<void> gestartet =
        m_editorStarter ? m_editorStarter(programm, uebergabeName) : platform::startProgram(programm, uebergabeName);
    if (!gestartet)
        platform::messageBox(this, "FEHLER-NR.: ????\n\nProtokollprogramm konnte nicht gestartet werden.",
                             kAnwendungsTitel, MB_OK | MB_ICONERROR);
}

void CVersucheView::aktualisiereMessungen(const common::CProtokoll& protokoll)
{
    // Only a protocol the measurement list shows gets rows there, and only rows that pass the
    // page's filters, as a refill would list them. A list not filled yet is filled from the
    // protocols as they are then.
    if (!m_messungenGefuellt)
        return;
    const std::string art = m_page3->AktuellePruefart();
    if (!art.empty() && art != protokoll.GetPruefartID())
        return;
    if (!IstFilterAktiv(m_page3->m_filter)) {
        MessungsListe().UpdateProtokoll(protokoll);
        return;
    }
    MessungsListe().UpdateProtokoll(protokoll, [&](const common::MESSUNG& m) {
        return BestehtFilter(m_app.Protokolle(), protokoll, m, m_page3->m_filter);
    });
}

bool CVersucheView::ApplyProtokollAktion(const std::string& text)
{
    if (!wendeAktionAn(text))
        return false;
    // Rows came and went: the counters under the measurement list follow.
    m_page3->UpdateAnzahl();
    return true;
}

bool CVersucheView::wendeAktionAn(const std::string& text)
{
    const auto aktion = ParseProtokollAktion(text);
    CProtokolle& protokolle = m_app.Protokolle();
    if (!aktion || !m_page1 || aktion->massnahmeID != protokolle.GetMassnahmeninfo("massnahme_ID"))
        return false;
    // The rows first: a row reads its protocol while the list removes it (the list lays itself
    // out again when the row was the current one), so the protocol must still be held then.
    // Each list is walked once for all the protocols: an action on thousands of protocols must
    // not walk the lists once per protocol.
    auto entfernen = [&](const std::set<std::string>& ids) {
        ProtokollListe().RemoveProtokolle(ids);
        MessungsListe().RemoveProtokolle(ids);
        protokolle.DeleteProtokolle(ids);
    };

    if (aktion->aktion == kAktionAendern || aktion->aktion == kAktionNeuanlage) {
        auto empfangen = std::make_unique<common::CProtokoll>();
        if (!empfangen->ReadXml(aktion->protokoll))
            return false;
        const std::string id = empfangen->GetID();
        // A new protocol whose identifier is already listed is updated like a changed one, so
        // that it is never listed twice.
        if (common::CProtokoll* gehalten = protokolle.FindProtokoll(id)) {
            std::vector<common::MESSUNG> messungen;
            for (int i = 0; i < empfangen->GetMessungAnzahl(); ++i) {
                common::MESSUNG m;
                empfangen->GetMessung(i, m);
                messungen.push_back(m);
            }
            // A protocol the list no longer holds (removed meanwhile) has no row to change.
            (void)protokolle.SetProtokollDaten(id, empfangen->GetDatenAllgemein(), empfangen->GetDatenSpeziell(),
                                               messungen);
            // The overview stores the received sub-type code with the data: held alike, so that a
            // number or date change sent from here later does not put the old code back.
            gehalten->SetPruefunterartKuerzel(empfangen->GetPruefunterartKuerzel());
            ProtokollListe().UpdateProtokoll(*gehalten);
            aktualisiereMessungen(*gehalten);
            UpdateAuswahlAnzeige();
            return true;
        }
        if (aktion->aktion == kAktionAendern || !protokolle.IsTitelGezeigt(empfangen->GetTitelID()))
            return false;
        const common::CProtokoll& neu = *empfangen;
        // A protocol the list holds already keeps its row.
        (void)protokolle.AddProtokoll(std::move(empfangen));
        if (auto* l = ProtokollListe().GetList()) {
            const int row = l->insertItem(0, id);
            common::ui::ITEMINFOS* satz = ProtokollListe().NewZeilensatz();
            satz->id = id;
            l->setItemData(row, reinterpret_cast<std::uintptr_t>(satz));
            ProtokollListe().SetZeile(row, neu);
        }
        if (m_messungenGefuellt)
            m_page3->RefillMessungen();
        return true;
    }
    if (aktion->aktion == "LOESCHEN") {
        entfernen(std::set<std::string>(aktion->ids.begin(), aktion->ids.end()));
        UpdateAuswahlAnzeige();
        return true;
    }
    if (aktion->aktion == "VERSCHIEBEN") {
        const bool gezeigt = protokolle.IsTitelGezeigt(aktion->titelID);
        // The rows show the title path, as when they were filled.
        const std::string titel = protokolle.GetTitelPfad(aktion->titelID);
        const std::set<std::string> ids(aktion->ids.begin(), aktion->ids.end());
        if (!gezeigt) {
            entfernen(ids);
        } else {
            const std::set<std::string> verschoben = protokolle.SetProtokollTitel(ids, aktion->titelID);
            ProtokollListe().SetTitelText(verschoben, titel);
            MessungsListe().SetTitelText(verschoben, titel);
            // A filter on the title column judges the new title: the measurement list shows
            // what a refill would, as after a change.
            if (m_messungenGefuellt && !verschoben.empty() && !m_page3->m_filter[kFilterSpalteTitel].empty())
                m_page3->RefillMessungen();
        }
        UpdateAuswahlAnzeige();
        return true;
    }
    return false;
}

void CVersucheView::MoveProtokolle()
{
    const std::vector<int> zeilen = gewaehlteZeilen(ProtokollListe().GetList());
    if (zeilen.empty()) {
        platform::messageBox(this, kKeinProtokollGewaehlt, "Zuordnen", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    std::vector<std::string> ids;
    int inArbeit = 0;
    for (int row : zeilen) {
        if (const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(row)) {
            ids.push_back(satz->id);
            inArbeit += inBearbeitung(*satz) ? 1 : 0;
        }
    }
    if (inArbeit > 0) {
        platform::messageBox(this, zeilen.size() == 1 ? kNeuzuordnenGesperrt : kNeuzuordnenGesperrtMehrere,
                             "Protokoll zuordnen", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const CProtokolle& protokolle = m_app.Protokolle();
    common::ui::CMassnahmenBaumDlg dlg(this);
    dlg.SetTitelbaum(protokolle.GetTitelbaum());
    dlg.m_typ = zeilen.size() == 1 ? 2 : 3;
    if (const common::ui::ITEMINFOS* erste = ProtokollListe().GetZeilensatz(0))
        if (const common::CProtokoll* p = protokolle.FindProtokoll(erste->id))
            dlg.m_strTitelID = p->GetTitelID();
    if (dlg.DoModal() != IDOK)
        return;
    // Protocols that an editor opened while the dialog was shown stay where they are: the locks
    // as they are now, not as the last timer tick saw them.
    ScanProtokollLocks();
    std::vector<std::string> frei;
    const std::vector<int> freiZeilen = ProtokollListe().FindZeilen(ids);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = freiZeilen[i];
        const common::ui::ITEMINFOS* satz = row >= 0 ? ProtokollListe().GetZeilensatz(row) : nullptr;
        if (satz && !inBearbeitung(*satz))
            frei.push_back(ids[i]);
    }
    const auto antwort =
        sendeAktion(BuildVerschiebenAktion(protokolle.GetMassnahmeninfo("massnahme_ID"), dlg.m_strTitelID, frei));
    if (!frei.empty())
        meldeWennNichtUebernommen(antwort);
}

} // namespace browser::ui
