#include "measures/aktionslog.h"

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
    (void)profil.updateProfileInt(kProfilProgramm, kLogSektion, kLogEintrag, 0, [&](int gelesen) {
        n = gelesen < 0 || gelesen >= kLogDateien ? 0 : gelesen;
        return n + 1 == kLogDateien ? 0 : n + 1;
    });
    char name[16];
    std::snprintf(name, sizeof name, "%02d.xml", n);
    // Replacing the numbered file keeps the log rotating once all hundred exist.
    std::error_code ec;
    std::filesystem::rename(last, tmpFolder / name, ec);
    return platform::writeTextFileIfChanged(last, text).ok();
}

bool WriteProtNrnDatei(const CMassnahme& massnahme, const std::filesystem::path& runtimeFolder)
{
    std::vector<std::string> nummern;
    massnahme.GetProtokollNummern(nummern);
    if (nummern.empty())
        nummern.push_back("1000");
    std::string text;
    for (const std::string& nr : nummern)
        text += "[" + nr + "]\n";
    return platform::writeTextFileIfChanged(runtimeFolder / ("protNrn." + massnahme.GetMetadatum("ID")), text).ok();
}

} // namespace measures
