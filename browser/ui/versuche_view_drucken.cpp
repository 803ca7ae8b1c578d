// The view's printing: the pages of the selected protocols on the protocols tab, the summary
// sheet of the selected measurements on the measurements tab, with print dialog or preview, and
// the printer set-up.
#include "browser/druck_auftrag.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/dib.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/print_dialogs.h"

namespace browser::ui {

bool UnterschriftDrucken = false;

void CVersucheView::richteDruckenEin()
{
    onCommand(kIdDrucken, [this] { OnDrucken(); });
    onCommand(kIdSeitenansicht, [this] { OnSeitenansicht(); });
    onCommand(kIdDruckereinrichtung, [this] { OnDruckereinrichtung(); });
    // The button prints as the menu command does, print dialog included.
    onCommand(kDruckenKnopf, [this] { command(kIdDrucken); });
}

void CVersucheView::OnDrucken()
{
    platform::printCommand(window(), m_app.Druckervorgaben(), *this, common::FehlerGrund);
}

void CVersucheView::OnSeitenansicht()
{
    platform::previewCommand(window(), m_app.Druckervorgaben(), *this, common::FehlerGrund);
}

void CVersucheView::OnDruckereinrichtung()
{
    // Cancelled, the defaults stay as they were.
    (void)platform::printerSetupCommand(window(), m_app.Druckervorgaben());
}

void CVersucheView::CollectProtokolleDruck()
{
    m_druckseiten.RemoveAll();
    std::vector<std::string> ids;
    for (int row : gewaehlteZeilen(ProtokollListe().GetList()))
        if (const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(row))
            ids.push_back(satz->id);
    // The print tables of some types are built from their entry pages' templates, which this
    // program links for them.
    for (auto& versuch : DruckVersuche(m_app.Protokolle(), ids, testobjects::VorlagenAus(platform::programResources())))
        m_druckseiten.AddVersuch(std::move(versuch));
}

void CVersucheView::CollectMessungenDruck()
{
    const CProtokolle& protokolle = m_app.Protokolle();
    m_messungsDruck.RemoveAll();
    m_messungsDruck.SetBaustelle(protokolle.GetMassnahmeninfo("massnahme_bezeichnung"));
    m_messungsDruck.SetProtNrPraefix(protokolle.GetMassnahmeninfo("massnahme_protNrPraefix"));
    std::vector<GewaehlteMessung> messungen;
    for (int row : gewaehlteZeilen(MessungsListe().GetList()))
        if (const common::ui::ITEMINFOS* satz = MessungsListe().GetZeilensatz(row))
            messungen.push_back({satz->id, satz->lfdNr, MessungsListe().GetGleicheNummerDavor(row)});
    for (const MessungsDruckZeile& zeile : MessungsDruckZeilen(protokolle, messungen))
        m_messungsDruck.AddZeile(zeile.zeile, *zeile.protokoll);
}

bool CVersucheView::preparePrinting(platform::PrintInfo& info)
{
    (void)info;
    const int tab = aktuellerTab();
    const platform::ReportListControl* liste = tab == 0 ? ProtokollListe().GetList() : MessungsListe().GetList();
    const std::string verweigerung = DruckVerweigerung(tab, static_cast<int>(gewaehlteZeilen(liste).size()));
    if (!verweigerung.empty()) {
        platform::messageBox(this, verweigerung, kDruckenTitel, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    m_app.SetQuerformat(DruckImQuerformat(tab));
    return true;
}

void CVersucheView::beginPrinting(platform::DeviceContext& dc, platform::PrintInfo& info)
{
    UnterschriftDrucken =
        !m_app.Unterschrift().IsEmpty() && common::DruckerMitUnterschrift(m_app.UnterschriftZeile(), info.printerName);
    m_druckRechteck = DruckSeitenRechteck(dc.deviceCaps());
    if (aktuellerTab() == 0) {
        CollectProtokolleDruck();
        info.maxPage = m_druckseiten.GetSeitenanzahl();
        return;
    }
    CollectMessungenDruck();
    // Rows are measured in the units the pages are drawn in.
    const int stand = dc.saveDC();
    prepareDC(dc, info);
    info.maxPage = m_messungsDruck.BerechneSeiten(&dc);
    dc.restoreDC(stand);
}

void CVersucheView::printPage(platform::DeviceContext& dc, platform::PrintInfo& info)
{
    // A setting changed meanwhile in the overview counts from this page on.
    common::g_pfade.ReadSettings();
    if (aktuellerTab() == 0)
        m_druckseiten.PrintSeite(info.currentPage, &dc, m_druckRechteck);
    else
        m_messungsDruck.PrintSeite(info.currentPage, &dc, m_druckRechteck);
}

} // namespace browser::ui
