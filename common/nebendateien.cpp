#include "common/nebendateien.h"

#include "common/text_helpers.h"

namespace common {

namespace {

struct VorgabeSchluessel {
    const char* suche;
    int zeile;
};
constexpr VorgabeSchluessel kVorgabeSchluessel[] = {{"[BEREICH|", 0}, {"[SCHICHT|", 2}, {"[PRUEFER|", 12}};

// The record of a side-file line: the text from its first "[" to its last "]". The overview
// writes each default on one line and nothing behind its closing bracket, so a bracket typed
// into a default ("Damm [km 1] links") stays inside the record instead of cutting it short
// and dropping the defaults behind it. A line without a closing bracket holds no record.
std::string vorgabeSatz(const std::string& line)
{
    const std::size_t auf = line.find('[');
    const std::size_t zu = line.rfind(']');
    if (auf == std::string::npos || zu == std::string::npos || zu < auf)
        return {};
    return line.substr(auf + 1, zu - auf - 1);
}

} // namespace

std::vector<std::pair<int, std::string>> VorgabenAusZeilen(const std::vector<std::string>& zeilen)
{
    std::vector<std::pair<int, std::string>> vorgaben;
    for (const std::string& line : zeilen) {
        for (const auto& schluessel : kVorgabeSchluessel) {
            if (line.find(schluessel.suche) == std::string::npos)
                continue;
            std::vector<std::string> werte = GetTokens(vorgabeSatz(line), '|');
            for (std::size_t k = 1; k < werte.size(); ++k)
                if (!werte[k].empty())
                    vorgaben.emplace_back(schluessel.zeile, std::move(werte[k]));
            break;
        }
    }
    return vorgaben;
}

std::vector<std::string> BezugsZeilen(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> rows;
    for (const std::string& line : zeilen)
        if (!line.empty() && line[0] == '[')
            rows.push_back(line);
    return rows;
}

} // namespace common
