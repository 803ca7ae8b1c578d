/*
 * Reads and writes the lines of the sieve-tower file. The lines are kept whole, brackets included,
 * so a tower that is not edited goes from LeseSiebturmZeilen to SiebtuermeText unchanged, while
 * the name and sizes are cut out of a line on demand.
 */
#include "masterdata/siebtuerme.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"

namespace masterdata {

std::vector<std::string> LeseSiebturmZeilen(const std::vector<std::string>& zeilen)
{
    std::vector<std::string> result;
    for (const std::string& zeile : zeilen)
        if (!zeile.empty() && zeile[0] == '[')
            result.push_back(zeile);
    return result;
}

std::string SiebtuermeText(const std::vector<std::string>& zeilen)
{
    std::string text;
    for (const std::string& zeile : zeilen)
        text += "\n" + zeile;
    return text + "\n\n";
}

std::string SiebturmName(const std::string& zeile)
{
    return common::GetToken(common::GetFeld(zeile, '[', ']', 0), '|', 1);
}

std::vector<std::string> SiebturmSiebe(const std::string& zeile)
{
    const std::string feld = common::GetFeld(zeile, '[', ']', 1);
    std::vector<std::string> siebe;
    for (std::string& sieb : common::GetTokens(feld, '|')) {
        // "[999|T][1|2||4]" gives 1 and 2; the 4 behind the gap is not read.
        if (sieb.empty())
            break;
        siebe.push_back(std::move(sieb));
    }
    return siebe;
}

std::string BaueSiebturmZeile(const std::string& name, const std::vector<std::string>& siebe)
{
    std::string liste;
    // The separator goes in front of a size once the list holds text, so none is left at the end.
    for (const std::string& sieb : siebe)
        liste += (liste.empty() ? "" : "|") + sieb;
    return "[999|" + common::CleanFeld(name) + "][" + liste + "]";
}

} // namespace masterdata
