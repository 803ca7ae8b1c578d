#include "measures/aktionslog.h"

#include "platform/core/files.h"
#include "platform/core/registry_store.h"

#include <cstdio>

namespace measures {

bool LogProtokollAktion(std::string_view text, const std::filesystem::path& tmpFolder, platform::RegistryStore& profil)
{
    const std::filesystem::path last = tmpFolder / "last.xml";
    int n = profil.profileInt(kProfilProgramm, kLogSektion, kLogEintrag, 0);
    if (n < 0 || n >= kLogDateien)
        n = 0;
    char name[16];
    std::snprintf(name, sizeof name, "%02d.xml", n);
    // Replacing the numbered file keeps the log rotating once all hundred exist.
    std::error_code ec;
    std::filesystem::rename(last, tmpFolder / name, ec);
    (void)profil.writeProfileInt(kProfilProgramm, kLogSektion, kLogEintrag, n + 1 == kLogDateien ? 0 : n + 1);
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
