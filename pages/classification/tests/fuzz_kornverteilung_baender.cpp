#include "common/tests/fuzz_temp_folder.h"
#include "common/testsupport/nan_inf.h"
#include "common/text_helpers.h"
#include "pages/classification/kornverteilung_baender.h"
#include "pages/classification/sedimentation_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

// The master data the grain-size pages read from the shared "db" folder, on arbitrary bytes: the
// grading bands of "kornsummenanford.db" as the band choice reads, shows, stores and draws them,
// and a hydrometer record of "gd_Araeometer.db" as the sedimentation page takes it over. No
// crash; every band is one record of one line; a band stored in a protocol comes back as it was;
// the chart's arrow lists stay four; no evaluated value becomes inf or nan.
namespace {

void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace pages::classification;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto datei = common::services_test::fuzzFolder() / kKornsummenDatei;
    {
        std::ofstream out(datei, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    const auto baender = ReadKornsummenBaender(datei);
    pruefe(baender.ok());
    for (const std::string& band : baender.value()) {
        pruefe(!band.empty() && band.find_first_of("]\n") == std::string::npos);
        (void)BandSiebe(band);
        (void)BandAnzeige(band);
        if (band.find_first_of(cp1252<"²³">) == std::string::npos)
            pruefe(BandAusGespeichert(BandGespeichert(band)) == band);
        const Grenzwerte g = GrenzwertEintraege(band);
        pruefe(g.siebe.size() == g.minima.size() && g.siebe.size() == g.maxima.size());
        pruefe(common::CountTokens(BuildGrenzkurven(band), '|') == 4);
        const auto items = common::GetTokens(band, '|');
        for (std::size_t k = 0; k < items.size() && k < 64; ++k)
            pruefe(items[k] == common::GetToken(band, '|', int(k)));

        SedimentationDaten d;
        SedimentationGeraet(d, band);
        CalcSedimentationWerte(d);
        for (const auto& zeile : d.zeilen)
            for (std::size_t c = 1; c < zeile.size(); ++c)
                pruefe(!testsupport::zeigtNanOderInf(zeile[c]));
    }
    return 0;
}
