/*
 * Creates files named by local time without overwriting one, reads hand-over files back, and maps
 * element names to the members of Massnahmeninfos. The reserving of a stamp and the writing of a
 * document both go through LegeZeitgestempeltAn, which leaves the decision whether a name is free
 * to the exclusive create. Get and Set by name walk one shared table, so they accept the same
 * names.
 */
#include "common/uebergabe_datei.h"

#include "common/system_helpers.h"
#include "platform/core/files.h"

#include <chrono>

namespace common {

namespace {

// Far more than anyone hands over in a burst; the bound only keeps a broken folder from looping
// for ever.
constexpr int kVersuche = 3600;

} // namespace

const std::array<MassnahmeninfoFeld, 10>& MassnahmeninfoFelder()
{
    // Built on the first call and shared afterwards. A new member needs a row here and a larger
    // array size in both declarations.
    static const std::array<MassnahmeninfoFeld, 10> felder = {{
        {"massnahme_ID", &Massnahmeninfos::massnahme_ID},
        {"massnahme_bezeichnung", &Massnahmeninfos::massnahme_bezeichnung},
        {"massnahme_protNrPraefix", &Massnahmeninfos::massnahme_protNrPraefix},
        {"massnahme_auftraggeber", &Massnahmeninfos::massnahme_auftraggeber},
        {"massnahme_fusstext", &Massnahmeninfos::massnahme_fusstext},
        {"massnahme_unterschrift", &Massnahmeninfos::massnahme_unterschrift},
        {"massnahme_pfad", &Massnahmeninfos::massnahme_pfad},
        {"massnahme_dateiname", &Massnahmeninfos::massnahme_dateiname},
        {"massnahme_dateipfad", &Massnahmeninfos::massnahme_dateipfad},
        {"metameta", &Massnahmeninfos::metameta},
    }};
    return felder;
}

// The match is exact, case included. An empty result can also mean that the known value is empty.
std::string GetMassnahmeninfo(const Massnahmeninfos& infos, std::string_view name)
{
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder())
        if (name == feld.name)
            return infos.*feld.wert;
    return {};
}

bool SetMassnahmeninfo(Massnahmeninfos& infos, std::string_view name, std::string wert)
{
    for (const MassnahmeninfoFeld& feld : MassnahmeninfoFelder()) {
        if (name == feld.name) {
            infos.*feld.wert = std::move(wert);
            return true;
        }
    }
    return false;
}

platform::Result<std::string> LegeZeitgestempeltAn(const std::filesystem::path& ordner, std::string_view suffix,
                                                   std::string_view endung, std::string_view bytes,
                                                   const platform::Clock& clock, platform::FlushBytes flush)
{
    // Read once, so the attempts count on from one start without waiting: 235959 on 31 December
    // 2024 gives "241231235959", then "250101000000". The stamp can thus lie up to 3599 seconds
    // ahead of the clock.
    const auto jetzt = clock.now();
    for (int s = 0; s < kVersuche; ++s) {
        const std::string name = platform::formatLocalTime(jetzt + std::chrono::seconds(s), "%y%m%d%H%M%S") +
                                 std::string(suffix) + std::string(endung);
        auto erstellt = platform::createExclusive(ordner / name, bytes, flush);
        if (erstellt)
            return name;
        // Only a taken name is worth another second; any other error would meet the next name too.
        if (erstellt.error().code != EEXIST)
            return erstellt.error();
    }
    return platform::makeError(EEXIST, "no free time-stamped name", ordner.string());
}

std::string ReserviereZeitstempel(const std::filesystem::path& runtimeOrdner, std::string_view endung,
                                  const platform::Clock& clock, platform::FlushBytes flush)
{
    const auto name =
        LegeZeitgestempeltAn(runtimeOrdner, "", endung, GetRechnerBenutzerKennung() + "\r\n", clock, flush);
    // Also reached when every tried name is taken; no file then backs the stamp.
    if (!name)
        return GetTimestampCompact(clock);
    // With the empty suffix the name is stamp plus ending, so cutting the ending's length leaves
    // the stamp: "241231235959.xyz" loses 4 characters.
    return name.value().substr(0, name.value().size() - endung.size());
}

platform::Result<std::string> WriteUebergabeDatei(const std::filesystem::path& ordner, std::string_view suffix,
                                                  std::string_view endung, std::string_view dokument,
                                                  const platform::Clock& clock)
{
    // The document is appended unchanged, so it must not bring a declaration of its own.
    std::string bytes(kXmlDeklaration);
    bytes += dokument;
    return LegeZeitgestempeltAn(ordner, suffix, endung, bytes, clock);
}

platform::Result<std::string> ReadUebergabeDatei(const std::filesystem::path& pfad)
{
    // The bytes still start with the declaration, which the parser given to ReadUebergabe
    // therefore receives too.
    return platform::readBinaryFile(pfad, platform::Links::Refuse);
}

} // namespace common
