/*
 * Feeds arbitrary bytes to the master-data readers and aborts as soon as a checked property
 * breaks. The input is cut into lines once, and the same lines go in turn to the table list, the
 * limit records, the input lists and the sieve towers; these blocks do not depend on one another.
 * Results cast to void are not checked, those calls run only to find crashes.
 */
#include "common/laststufen_katalog.h"
#include "masterdata/eingabelisten.h"
#include "masterdata/grenzwerte.h"
#include "masterdata/listen_arten.h"
#include "masterdata/siebtuerme.h"
#include "masterdata/stammdaten_liste.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Empty lines inside the text are kept, but a final line end adds none: "a\n\nb\n" gives "a", "",
// "b".
std::vector<std::string> zeilen(std::string_view text)
{
    std::vector<std::string> result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto ende = text.find('\n', pos);
        if (ende == std::string_view::npos)
            ende = text.size();
        result.emplace_back(text.substr(pos, ende - pos));
        pos = ende + 1;
    }
    return result;
}

// Aborts instead of throwing, so that the fuzzer records the input as a crash, also in builds
// where assert is compiled out.
void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

} // namespace

// The readers of the master-data lists on arbitrary bytes: no crash; a table list written back
// reads as the same records and lines, and the editors' records never carry a delimiter into a
// field.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> z = zeilen(text);

    const auto liste = masterdata::CStammdatenListe::ausZeilen(z);
    const std::string geschrieben = liste.text();
    // Compares with the written text and not with the input, because writing may bring the lines
    // into another frame; from then on the text must stay the same.
    pruefe(masterdata::CStammdatenListe::ausZeilen(zeilen(geschrieben)).text() == geschrieben);
    for (const std::string& satz : liste.datensaetze()) {
        for (int art = masterdata::kArtLfg; art <= masterdata::kArtAraeometer; ++art)
            (void)masterdata::ZeilenTexte(art, satz, 9);
        const std::string kurve = masterdata::BaueGrenzwertSatz(masterdata::LeseKurve(satz));
        pruefe(kurve.find(']') == std::string::npos);
    }

    for (const std::string& satz : masterdata::LeseGrenzwertSaetze(z))
        (void)masterdata::GrenzwertAnforderungen(satz);

    masterdata::CEingabelisten listen;
    listen.laden(z);
    masterdata::CEingabelisten wieder;
    wieder.laden(zeilen(listen.text()));
    pruefe(wieder.text() == listen.text());

    for (const std::string& turm : masterdata::LeseSiebturmZeilen(z)) {
        const std::string neu =
            masterdata::BaueSiebturmZeile(masterdata::SiebturmName(turm), masterdata::SiebturmSiebe(turm));
        pruefe(masterdata::SiebturmName(neu).find_first_of("[]|@") == std::string::npos);
        auto stufen = common::LeseLaststufen(turm);
        common::NormalisiereLaststufen(stufen);
        const std::string satz = common::BaueLaststufenZeile("x", stufen);
        // The second "[" must be the one opening the next group. Without any "][" the right side
        // is npos + 1, which is 0, and the check fails too.
        pruefe(satz.find('[', 1) == satz.find("][") + 1);
    }
    return 0;
}
