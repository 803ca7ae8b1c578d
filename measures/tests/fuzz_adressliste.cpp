// Reads arbitrary bytes as an address list ("ag.db", "an.db") the way the measure-data dialog
// does, shows every row as its choice list does and takes its four fields apart. The rows read
// and written back as the list editor writes them read as the same rows, and a row built again
// from its four fields gives the same fields.
#include "common/tests/fuzz_temp_folder.h"
#include "masterdata/stammdaten_liste.h"
#include "measures/massnahmedaten.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void pruefe(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

void schreibe(const std::filesystem::path& datei, const std::string& bytes)
{
    std::ofstream out(datei, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path datei = common::services_test::fuzzFolder() / "ag.db";
    schreibe(datei, std::string(reinterpret_cast<const char*>(data), size));
    const auto gelesen = measures::LeseAdressliste(datei);
    pruefe(gelesen.ok());

    masterdata::CStammdatenListe liste;
    for (const std::string& zeile : gelesen.value()) {
        (void)measures::AdressAnzeige(zeile);
        const measures::Adresse a = measures::AdresseAusZeile(zeile);
        const measures::Adresse b =
            measures::AdresseAusZeile("0|" + a.name + "|" + a.strasse + "|" + a.plz + "|" + a.ort);
        pruefe(a.name == b.name && a.strasse == b.strasse && a.plz == b.plz && a.ort == b.ort);
        liste.einfuegen(liste.anzahl(), zeile);
    }

    schreibe(datei, liste.text());
    const auto wieder = measures::LeseAdressliste(datei);
    pruefe(wieder.ok() && wieder.value() == gelesen.value());
    return 0;
}
