/*
 * Prepares what the editor receives for one protocol: the measure's values and title tree are
 * copied from CProtokolle, the protocol is written as XML. It also finds identifiers for new
 * protocols from the local time.
 */
#include "browser/protokoll_uebergabe.h"

#include "browser/protokolle.h"
#include "common/protokoll.h"

namespace browser {

namespace {

// Far more than one browser creates in a burst; the bound only keeps the search finite.
constexpr int kVersuche = 3600;

// Twelve digits, two per part: 17 May 2024, 10:30:59 gives "240517103059".
std::string stempel(const platform::Clock& clock, int sekunden)
{
    return platform::formatLocalTime(clock.now() + std::chrono::seconds(sekunden), "%y%m%d%H%M%S");
}

} // namespace

common::ProtokollUebergabe ProtokollUebergabeFuer(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                                                  const UebergabeKopf& kopf)
{
    common::ProtokollUebergabe u;
    u.pruefart_ID = kopf.pruefartID;
    u.pruefart_VER = kopf.pruefartVER;
    u.protokolluebersichtID = kopf.uebersichtID;
    u.aktion = kopf.aktion;
    u.infos = protokolle.GetMassnahmeninfos();
    u.massnahme_baum = protokolle.GetTitelbaum();
    u.protokoll = protokoll.WriteXml();
    return u;
}

// The caller must pass the same vergeben each time, since a new protocol may not be in protokolle
// yet. If 10:30:59 is taken, 10:31:00 is tried next.
std::string NeueProtokollID(const CProtokolle& protokolle, std::set<std::string>& vergeben,
                            const platform::Clock& clock)
{
    std::string id = stempel(clock, 0);
    for (int k = 1; k < kVersuche && (vergeben.count(id) != 0 || protokolle.FindProtokoll(id) != nullptr); ++k)
        id = stempel(clock, k);
    vergeben.insert(id);
    return id;
}

} // namespace browser
