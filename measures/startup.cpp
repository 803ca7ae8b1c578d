#include "measures/startup.h"

#include "common/crc32.h"
#include "common/lock_line.h"
#include "common/sperrdatei.h"
#include "common/text_helpers.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <cstdio>
#include <system_error>

namespace measures {

std::string VersionGespeichert(const std::array<std::uint16_t, 4>& v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02i_%02i_%02i_%03i", v[0], v[1], v[2], v[3]);
    return buf;
}

std::string VersionAnzeige(const std::array<std::uint16_t, 4>& v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i.%i.%i.%i", v[0], v[1], v[2], v[3]);
    return buf;
}

std::string HauptfensterTitel(const std::array<std::uint16_t, 4>& v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "Lor2011.n Version %i.%i.%i", v[0], v[1], v[2]);
    return buf;
}

std::string VersionAusGespeichert(std::string text)
{
    common::ReplaceText(text, "_00", ".", true);
    common::ReplaceText(text, "_0", ".", true);
    common::ReplaceText(text, "_", ".", true);
    common::ReplaceText(text, "..", ".0.", true);
    common::ReplaceText(text, "..", ".0.", true);
    const std::size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool CheckAktuelleVersion(const fs::path& datenOrdner, const std::array<std::uint16_t, 4>& version, std::string& eigene,
                          std::string& neuere)
{
    const std::string own = VersionGespeichert(version);
    const fs::path datei = datenOrdner / "aktuelle_version";
    // A folder without the file counts as the oldest version.
    const auto gespeichert = [&datei] {
        auto line = platform::readFirstLine(datei);
        return line ? line.value() : std::string("00_00_00_000");
    };
    std::string stored = gespeichert();
    // Byte-wise as unsigned characters: std::string compares through char_traits<char>, which
    // compares as unsigned char.
    int cmp = stored.compare(own);
    if (cmp < 0) {
        // Workstations of different versions may start at the same moment: the file is read
        // again under its lock and written only while it is still older, so that it never
        // goes back. Without the lock it stays as it is, like a file that cannot be written.
        fs::path sperrPfad = datei;
        sperrPfad += ".sperre";
        auto sperre = common::Sperrdatei::nehmen(sperrPfad, {{"datei", "aktuelle_version"}});
        if (sperre) {
            stored = gespeichert();
            cmp = stored.compare(own);
            // Not written, the next start compares again and writes then.
            if (cmp < 0 && sperre.value().istNochUnsere())
                (void)platform::writeTextFile(datei, own + "\n");
            sperre.value().freigeben();
        }
        if (cmp < 0)
            return true;
    }
    if (cmp == 0)
        return true;
    eigene = VersionAnzeige(version);
    neuere = stored;
    return false;
}

void CreateDatenOrdner(const fs::path& massnahmen, const fs::path& runtime, const fs::path& lock, const fs::path& tmp)
{
    // A folder that cannot be made fails the first write into it, which reports it.
    for (const fs::path& ordner : {massnahmen, runtime, lock, lock / "p", tmp})
        (void)platform::makePath(ordner);
}

int CleanupRuntimeDateien(const fs::path& runtimeOrdner, std::chrono::system_clock::time_point jetzt)
{
    return platform::removeFilesWrittenBefore(runtimeOrdner, jetzt - std::chrono::seconds(kRuntimeHoechstalter),
                                              [](const std::string&) { return true; });
}

namespace {

// The file a new measure or a conversion is written into before the measure file is named by it:
// "<name>.lor.neu.<computer>.<process>" (earlier "<name>.lor.neu.<process>") and
// "<name>.lor.konvertierung.<computer>.<process>".
bool IstEntstehendeMassnahme(const std::string& name)
{
    const std::size_t neu = name.rfind(".lor.neu.");
    const std::size_t prozess = name.rfind('.') + 1;
    if (neu != std::string::npos && neu + 9 < name.size())
        return prozess < name.size() && name.find_first_not_of("0123456789", prozess) == std::string::npos;
    return name.find(".lor.konvertierung.") != std::string::npos;
}

} // namespace

int CleanupAbgebrocheneSpeicherungen(const std::vector<fs::path>& ordner, std::chrono::system_clock::time_point jetzt)
{
    const auto liegenGeblieben = [](const std::string& name) {
        return platform::isTemporaryName(name) || IstEntstehendeMassnahme(name);
    };
    int entfernt = 0;
    for (const fs::path& o : ordner) {
        entfernt +=
            platform::removeFilesWrittenBefore(o, jetzt - std::chrono::seconds(kRuntimeHoechstalter), liegenGeblieben);
        entfernt += platform::removeFilesWrittenBefore(o, jetzt - kSperrRestAlter, common::istSperrordnerRest);
    }
    return entfernt;
}

bool LoadAusgeblendeteMassnahmen(const fs::path& datei, std::set<std::string>& ausgeblendet, platform::Error* fehler)
{
    // Only a list that is not there is an empty one: one that cannot be looked at (a folder
    // without access, a link that leads nowhere it can end) would show every hidden measure.
    std::error_code ec;
    if (!fs::exists(datei, ec) && !ec)
        return true;
    auto lines = platform::readTextLines(datei);
    if (!lines) {
        if (fehler)
            *fehler = lines.error();
        return false;
    }
    for (const std::string& line : lines.value()) {
        std::string name = common::GetFeld(line, '[', ']', 0);
        if (!name.empty())
            ausgeblendet.insert(std::move(name));
    }
    return true;
}

bool PruefeStandardLogo(const fs::path& programmOrdner, std::string_view standardLogo)
{
    const fs::path logo = programmOrdner / "lor.sys";
    std::uint32_t crc = 0;
    if (common::CalcFileCrc32(logo.c_str(), crc) == 0 && crc == kVeraltetesLogoCrc) {
        std::error_code ec;
        fs::permissions(logo, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove(logo, ec);
    }
    std::error_code ec;
    if (fs::exists(logo, ec))
        return true;
    if (standardLogo.empty())
        return false;
    return platform::writeFileAtomic(logo, standardLogo).ok();
}

std::string HauptsperrePfad(const std::string& lockOrdner, const std::string& computer, const std::string& user)
{
    return lockOrdner + "//" + common::FormatHex(computer + ";" + user) + ".main_lock";
}

platform::Result<common::Sperrdatei> NimmHauptsperre(const std::string& pfad, const std::string& computer,
                                                     const std::string& user, const std::string& zeitstempel)
{
    return common::nimmArbeitsplatzSperre(pfad, {{"user", user}, {"computer", computer}, {"timestamp", zeitstempel}},
                                          computer, user);
}

std::string SchliessenVerweigertText(const fs::path& lockOrdner)
{
    // Locks left by programs that ended abnormally are not counted: nobody could close those.
    std::size_t uebersichten = 0;
    for (const std::string& name : platform::findFiles(lockOrdner, "*.protokollliste_lock"))
        uebersichten += common::programmSperreStehtNoch(lockOrdner / name) ? 1 : 0;
    char buf[256];
    if (uebersichten > 0) {
        std::snprintf(
            buf, sizeof buf,
            cp1252<"Bitte vorher alle Protokollübersichten schließen!\nAnzahl noch laufender Protokollübersichten: %d">,
            static_cast<int>(uebersichten));
        return buf;
    }
    int protokolle = 0;
    std::error_code ec;
    for (const std::string& name : platform::findFiles(lockOrdner / "p", "*.")) {
        if (!fs::is_directory(lockOrdner / "p" / name, ec) && common::programmSperreStehtNoch(lockOrdner / "p" / name))
            ++protokolle;
    }
    if (protokolle > 0) {
        std::snprintf(buf, sizeof buf,
                      cp1252<"Bitte vorher alle Protokolle schließen!\nAnzahl noch laufender Protokolle %d">,
                      protokolle);
        return buf;
    }
    return {};
}

} // namespace measures
