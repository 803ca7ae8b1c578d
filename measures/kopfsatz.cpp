#include "measures/kopfsatz.h"

#include "common/massnahmen_datei.h"

#include <cstdint>
#include <system_error>

namespace measures {

const std::string& Kopfblock()
{
    static const std::string kBlock = [] {
        static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const std::size_t zeichen = kKopfblockLaenge - (kKopfblockZeilen - 1);
        const std::size_t proZeile = zeichen / kKopfblockZeilen + 1;
        std::string block;
        block.reserve(kKopfblockLaenge);
        std::uint32_t x = 0x4C4F5231u; // a fixed seed: the block never changes
        std::size_t inZeile = 0;
        for (std::size_t i = 0; i < zeichen; ++i) {
            if (inZeile == proZeile) {
                block += '\n';
                inZeile = 0;
            }
            x = x * 1664525u + 1013904223u;
            block += kAlphabet[(x >> 24) & 63];
            ++inZeile;
        }
        return block;
    }();
    return kBlock;
}

std::string KopfsatzText()
{
    return "[1]" + Kopfblock() + "\r\n";
}

bool SchreibeNeueMassnahmenDatei(const std::filesystem::path& pfad)
{
    std::error_code ec;
    if (std::filesystem::exists(pfad, ec))
        return false;
    common::CMassnahmenDatei datei;
    datei.SetPfad(pfad);
    if (!datei.OpenWrite())
        return false;
    const bool ok = datei.AppendSatz(common::kSatzKopf, KopfsatzText()) >= 0;
    datei.Close();
    return ok;
}

} // namespace measures
