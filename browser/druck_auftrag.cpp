#include "browser/druck_auftrag.h"

#include "common/pruefarten.h"

#include <algorithm>
#include <cmath>

namespace browser {

namespace {

// A length in device pixels of a resolution as 0.01 mm.
int hiMetric(int pixel, int proZoll)
{
    return static_cast<int>(std::lround(pixel * 2540.0 / std::max(1, proZoll)));
}

} // namespace

std::string DruckVerweigerung(int tab, int gewaehlteZeilen)
{
    if (gewaehlteZeilen > 0)
        return {};
    return tab == 0 ? kProtokolleZumDruckenWaehlen : kMessungenZumDruckenWaehlen;
}

platform::Rect DruckSeitenRechteck(const platform::DeviceCaps& caps)
{
    const int ox = hiMetric(caps.physicalOffsetX, caps.logPixelsX);
    const int oy = hiMetric(caps.physicalOffsetY, caps.logPixelsY);
    return platform::Rect{1000 - ox, -1000 - oy, caps.horzSizeMm * 100, 100 - caps.vertSizeMm * 100};
}

std::string DruckMassnahmeInfos(const CProtokolle& protokolle)
{
    return protokolle.GetMassnahmeninfo("massnahme_bezeichnung") + "||" +
           protokolle.GetMassnahmeninfo("massnahme_auftraggeber") + "|" +
           protokolle.GetMassnahmeninfo("massnahme_protNrPraefix");
}

std::unique_ptr<testobjects::CVirtVersuch> DruckVersuch(const common::CProtokoll& protokoll,
                                                        const CProtokolle& protokolle,
                                                        const testobjects::SeitenVorlagen& vorlagen)
{
    std::unique_ptr<testobjects::CVirtVersuch> versuch = testobjects::createVersuch(
        common::PruefartNummer(protokoll.GetPruefartID()), protokoll.GetPruefartVER(), vorlagen);
    if (!versuch)
        return nullptr;
    (void)versuch->ReadXml(protokoll.WriteXml(), false); // the record's own text always reads back
    versuch->SetMassnahmeInfos(DruckMassnahmeInfos(protokolle), protokolle.GetMassnahmeninfo("massnahme_fusstext"));
    return versuch;
}

std::vector<std::unique_ptr<testobjects::CVirtVersuch>> DruckVersuche(const CProtokolle& protokolle,
                                                                      const std::vector<std::string>& ids,
                                                                      const testobjects::SeitenVorlagen& vorlagen)
{
    std::vector<std::unique_ptr<testobjects::CVirtVersuch>> versuche;
    const ProtokollIndex index(protokolle);
    for (const std::string& id : ids)
        if (const common::CProtokoll* protokoll = index.Find(id))
            if (auto versuch = DruckVersuch(*protokoll, protokolle, vorlagen))
                versuche.push_back(std::move(versuch));
    return versuche;
}

std::vector<MessungsDruckZeile> MessungsDruckZeilen(const CProtokolle& protokolle,
                                                    const std::vector<GewaehlteMessung>& messungen)
{
    std::vector<MessungsDruckZeile> zeilen;
    const ProtokollIndex index(protokolle);
    for (const GewaehlteMessung& m : messungen)
        if (const common::CProtokoll* protokoll = index.Find(m.id))
            zeilen.push_back({protokoll->GetMessungsZeile(m.lfdNr, false, m.davor), protokoll});
    return zeilen;
}

} // namespace browser
