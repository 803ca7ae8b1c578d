// The binder and soil replacement pages read field 2 of stored protocols and the binder list
// "bindemittel.db": any bytes must evaluate without a crash, and a result is a number or one of
// the answers of the recommendation.
#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/compaction/bindemittel_auswertung.h"
#include "pages/compaction/bodenaustausch_auswertung.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string eingabe(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> zeilen = common::SplitTokens(eingabe, '\n');
    for (const std::string& z : pages::compaction::BindemittelDateiZeilen(zeilen)) {
        if (z.find(']') != std::string::npos) {
            std::abort();
        }
    }

    common::CVersuchData versuch;
    versuch.SetSpeziellFeld(2, eingabe);
    pages::compaction::BindemittelDaten binder;
    pages::compaction::LadeBindemittel(versuch, binder);
    pages::compaction::BerechneBindemittel(binder);
    const std::string& prozent = binder.texte[pages::compaction::kBmZugabeProzent];
    if (!prozent.empty() && prozent.front() == '-') {
        std::abort();
    }
    pages::compaction::BodenaustauschDaten boden;
    pages::compaction::LadeBodenaustausch(versuch, boden);
    pages::compaction::BerechneBodenaustausch(boden);
    pages::compaction::SpeichereBodenaustausch(boden, versuch);
    return 0;
}
