#pragma once

#include <filesystem>
#include <fstream>

// The master data the grain-size pages choose from, in the "db" folder of a program folder for
// the end-to-end tests: the sieve catalogue, one sieve tower "KV Standard" and the band list
// with "Frostschutz 0/32".
namespace pages::classification {

inline void LegeKornverteilungStammdatenAn(const std::filesystem::path& programm)
{
    std::filesystem::create_directories(programm / "db");
    std::ofstream(programm / "db" / "siebweiten.db", std::ios::binary)
        << "[0.063|0.125|0.25|0.5|1|2|4|8|16|31.5|63]\r\n";
    std::ofstream(programm / "db" / "siebtuerme.db", std::ios::binary) << "[1|KV Standard][0.063|0.25|2|8|16|31.5]\r\n";
    std::ofstream(programm / "db" / "kornsummenanford.db", std::ios::binary)
        << "; Anforderungen an Kornsummenkurven\r\n"
           "[0|(keine Grenzwerte)]\r\n"
           "[1|Frostschutz 0/32|0|32|GW@0.063@@5|GW@2@15@55|GW@16@90@100]\r\n";
}

} // namespace pages::classification
