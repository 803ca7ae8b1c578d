#include "editor/test_seiten.h"

#include <map>

namespace editor {

namespace {

std::map<int, SeitenFabrik>& fabriken()
{
    static std::map<int, SeitenFabrik> f;
    return f;
}

} // namespace

void RegisterTestSeiten(int pruefart, SeitenFabrik fabrik)
{
    fabriken()[pruefart] = std::move(fabrik);
}

const SeitenFabrik* TestSeitenFabrik(int pruefart)
{
    const auto it = fabriken().find(pruefart);
    return it == fabriken().end() || !it->second ? nullptr : &it->second;
}

std::vector<std::string> TestSeitenLabels(int pruefart)
{
    switch (pruefart) {
    case 1000:
        return {"Auswaagetabelle", "Sieblinie", "Sedimentation"};
    case 1001:
    case 1010:
        return {pruefart == 1001 ? "Messwerte" : "Berechnung", "Grafik"};
    case 1002:
    case 1006:
    case 1007:
        return {"Messwerte Teil 1", "Messwerte Teil 2"};
    case 1003:
    case 1005:
    case 1012:
        return {"Messwerte"};
    case 1004:
        return {"Messwerte", "Grafiken"};
    case 1008:
    case 1009:
    case 1011:
    case 1013:
    case 1014:
    case 1016:
        return {"Berechnung"};
    case 1015:
        return {"Berechnung", "Sieblinie"};
    case 1017:
        return {"Kennwerte", "Berechnung", "Grafik"};
    case 1018:
        return {"Zusammenstellung", "Grafik"};
    case 1020:
        return {"Aktennotiz"};
    default:
        return {};
    }
}

} // namespace editor
