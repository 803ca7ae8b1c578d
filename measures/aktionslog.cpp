#include "measures/aktionslog.h"

#include "common/protokollnummern.h"
#include "common/sperrdatei.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/core/registry_store.h"

#include <cstdio>

namespace measures {

bool LogProtokollAktion(std::string_view text, const std::filesystem::path& tmpFolder, platform::RegistryStore& profil)
{
    const std::filesystem::path last = tmpFolder / "last.xml";
    // The counter is read and advanced in one pass over the profile (an unreadable profile
    // counts from 0 and stays as it is).
    int n = 0;
    // An unreadable profile counts from 0; the log then overwrites its oldest files sooner.
    (void)profil.updateProfileInt(kProfilProgramm, kLogSektion, kLogEintrag, 0, [&](int gelesen) {
        n = gelesen < 0 || gelesen >= kLogDateien ? 0 : gelesen;
        return n + 1 == kLogDateien ? 0 : n + 1;
    });
    char name[16];
    std::snprintf(name, sizeof name, "%02d.xml", n);
    const std::filesystem::path nummer = tmpFolder / name;
    // The current file takes the numbered name once the new one is written: the log rotates
    // through a hundred files, each written new (a reader may still hold the one it replaces).
    std::error_code ec;
    if (!std::filesystem::exists(last, ec))
        return platform::writeTextFileIfChanged(last, text).ok();
    // The previous action not kept under its number leaves a gap in the log, which is for looking
    // back only.
    return platform::writeFileUnflushed(last, platform::toTextMode(text),
                                        [&] { (void)platform::renameRetrying(last, nummer, std::chrono::seconds(1)); })
        .ok();
}

std::vector<std::string> ProtNrnEintraege(const CMassnahme& massnahme)
{
    std::vector<std::string> nummern;
    massnahme.GetProtokollNummern(nummern);
    if (nummern.empty())
        nummern.push_back("1000");
    return nummern;
}

std::filesystem::path ProtNrnPfad(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder)
{
    return runtimeFolder / ("protNrn." + massnahme.GetMetadatum("ID"));
}

std::filesystem::path VorgabedatenPfad(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder)
{
    return runtimeFolder / ("vorgabedaten." + massnahme.GetMetadatum("ID"));
}

bool WriteProtNrnDatei(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder,
                       const std::vector<std::string>* vorher)
{
    const std::filesystem::path datei = ProtNrnPfad(massnahme, runtimeFolder);
    const std::vector<std::string> eintraege = ProtNrnEintraege(massnahme);
    std::string text;
    for (const std::string& nr : eintraege)
        text += "[" + nr + "]\n";
    if (!vorher)
        return platform::writeTextFileIfChanged(datei, text).ok();

    auto sperre =
        common::Sperrdatei::nehmen(common::ProtokollnummernSperre(datei), {{"datei", datei.filename().string()}});
    if (!sperre) {
        std::fprintf(stderr, "%s not rewritten, %s: %s\n", datei.filename().c_str(), sperre.error().path.c_str(),
                     sperre.error().message.c_str());
        return false;
    }
    // A file that cannot be read (missing, say) holds no reservation; the bytes read here are
    // those the write compares with.
    const auto gelesen = platform::readBinaryFile(datei, platform::Links::Refuse);
    std::set<std::string> reserviert;
    if (gelesen)
        reserviert = common::ParseProtokollnummern(gelesen.value());
    for (const std::string& nr : *vorher)
        reserviert.erase(nr);
    for (const std::string& nr : eintraege)
        reserviert.erase(nr);
    for (const std::string& nr : reserviert)
        text += "[" + nr + "]\n";
    return sperre.value().istNochUnsere() &&
           platform::writeFileIfChanged(datei, platform::toTextMode(text), gelesen ? &gelesen.value() : nullptr).ok();
}

} // namespace measures
