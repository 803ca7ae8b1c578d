/*
 * Keeps one page factory per test type in a map shared by registration and lookup.
 */
#include "pages/base/ui/test_seiten.h"

#include <map>

namespace pages::base::ui {

namespace {

std::map<int, SeitenFabrik>& fabriken()
{
    // Created on first use, so registration also works during the static initialisation of other
    // files.
    static std::map<int, SeitenFabrik> f;
    return f;
}

} // namespace

void RegisterTestSeiten(int pruefart, SeitenFabrik fabrik)
{
    // A second registration for the same type replaces the first.
    fabriken()[pruefart] = std::move(fabrik);
}

const SeitenFabrik* TestSeitenFabrik(int pruefart)
{
    const auto it = fabriken().find(pruefart);
    // An empty factory counts as not registered, so a caller can invoke any non-null result.
    return it == fabriken().end() || !it->second ? nullptr : &it->second;
}

std::vector<int> RegistrierteTestSeiten()
{
    std::vector<int> arten;
    for (const auto& [art, fabrik] : fabriken())
        if (fabrik)
            arten.push_back(art);
    return arten;
}

} // namespace pages::base::ui
