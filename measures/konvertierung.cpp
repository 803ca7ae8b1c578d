#include "measures/konvertierung.h"

#include "common/massnahmen_datei.h"
#include "measures/kopfsatz.h"
#include "measures/massnahmen_aenderung.h"
#include "platform/core/atomic_file.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/xml/xml_document.h"

#include <cerrno>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace measures {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMetadaten[] = {"ID",           "bezeichnung",  "protNrPraefix", "notiz",
                                      "weitereNotiz", "auftraggeber", "auftragnr",     "datumAngelegt",
                                      "datumBeendet", "ausfueFirma",  "fusstext"};

bool existiert(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The records of the new file in their order, or nothing when the old document is incomplete.
bool sammleSaetze(platform::XmlDocument& xml, std::vector<std::pair<int, std::string>>& saetze)
{
    if (!xml.findElem("massnahme"))
        return false;
    saetze.emplace_back(common::kSatzKopf, KopfsatzText());
    std::string metadaten = "<metadaten>";
    // Each search goes on behind the element found last, as the old files were read.
    for (const char* name : kMetadaten)
        if (xml.findChildElem(name))
            metadaten += xml.getChildSubDoc();
    saetze.emplace_back(common::kSatzMetadaten, metadaten + "</metadaten>\n");
    if (!xml.findChildElem("titel_liste"))
        return false;
    const std::string titelListe = xml.getChildSubDoc();
    if (!xml.findChildElem("protokolle"))
        return false;
    saetze.emplace_back(common::kSatzTitelListe, titelListe);
    xml.intoElem();
    while (xml.findChildElem("protokoll"))
        saetze.emplace_back(common::kSatzProtokoll, xml.getChildSubDoc());
    xml.outOfElem();
    if (xml.findChildElem("vorgabedaten"))
        saetze.emplace_back(common::kSatzVorgabedaten, xml.getChildSubDoc());
    return true;
}

bool schreibeSaetze(const fs::path& pfad, const std::vector<std::pair<int, std::string>>& saetze)
{
    common::CMassnahmenDatei datei;
    datei.SetPfad(pfad);
    if (!datei.OpenWrite())
        return false;
    bool ok = true;
    for (const auto& [typ, text] : saetze)
        ok = ok && datei.AppendSatz(typ, text) >= 0;
    return datei.Close() && ok;
}

// Whether the file holds exactly these records, byte for byte, as schreibeSaetze writes them.
bool HaeltSaetze(const fs::path& pfad, const std::vector<std::pair<int, std::string>>& saetze)
{
    std::string bytes;
    for (const auto& [typ, text] : saetze)
        if (!common::appendSatzBytes(bytes, typ, text))
            return false;
    const auto gelesen = platform::readBinaryFile(pfad, platform::Links::Refuse);
    return gelesen && gelesen.value() == bytes;
}

// The measure files a conversion of this old file may stand in: the plain name and the
// time-stamped names of earlier starts or of other workstations.
std::vector<fs::path> moeglicheZiele(const fs::path& erster)
{
    std::vector<fs::path> ziele{erster};
    const std::string anfang = erster.stem().string() + "[";
    std::error_code ec;
    for (fs::directory_iterator it(erster.parent_path(), ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > anfang.size() + 5 && name.compare(0, anfang.size(), anfang) == 0 &&
            name.compare(name.size() - 5, 5, "].lor") == 0)
            ziele.push_back(it->path());
    }
    return ziele;
}

} // namespace

std::string NichtUmgewandeltText(const fs::path& alt)
{
    return cp1252<"Die alte Maßnahmendatei \""> + platform::nativeToCp1252(alt.filename().string()) +
           cp1252<"\" konnte nicht umgewandelt werden und wird nicht geladen. Die Datei selbst bleibt unverändert.">;
}

bool KonvertiereAlteMassnahme(const fs::path& alt, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung,
                              const std::function<void()>& vorDemWegraeumen)
{
    const std::string altText = alt.string();
    if (altText.size() < 6)
        return false;
    const fs::path erster = altText.substr(0, altText.size() - 6) + ".lor";
    fs::path neu = erster;
    const bool ersterBelegt = existiert(erster);
    if (ersterBelegt)
        neu = altText.substr(0, altText.size() - 6) + "[" + zeitstempel + "].lor";
    const bool beideBelegt = ersterBelegt && existiert(neu);

    // Another workstation may have converted and moved it away meanwhile: nothing to tell then.
    const auto nichtUmgewandelt = [&] {
        if (meldung && existiert(alt))
            meldung(NichtUmgewandeltText(alt));
        return false;
    };

    auto text = platform::readTextFile(alt);
    if (!text)
        return nichtUmgewandelt();
    platform::XmlDocument xml;
    if (!xml.setDoc(text.value())) {
        if (meldung && !beideBelegt)
            meldung(kKonvertierungXmlFehler);
        return false;
    }
    std::vector<std::pair<int, std::string>> saetze;
    if (!sammleSaetze(xml, saetze))
        return nichtUmgewandelt();
    std::error_code ec;
    // A conversion cut off (the program killed, the machine gone down) after the measure file took
    // its name and before the old file was moved away, or one that another workstation has just
    // finished: a measure file under the plain or a time-stamped name holds exactly this old
    // file's records, and only the move is left. Converting again would list the measure twice.
    if (ersterBelegt) {
        for (const fs::path& ziel : moeglicheZiele(erster))
            if (HaeltSaetze(ziel, saetze)) {
                fs::rename(alt, altText + "_ALT_" + zeitstempel, ec);
                return !ec;
            }
    }
    if (beideBelegt)
        return false;

    // Written under a name the measure list does not pick up, and named a measure file only
    // once every record stands in it. Another workstation may convert the same file at the
    // same moment: each writes its own file, and the measure file's name is taken in a way that
    // never replaces a file that the other has named meanwhile (and may already change).
    const fs::path entstehend =
        neu.string() + ".konvertierung." + platform::computerName() + "." + std::to_string(::getpid());
    platform::removeRetrying(entstehend, std::chrono::seconds(2));
    if (!schreibeSaetze(entstehend, saetze) || !common::CheckMassnahmenDatei(entstehend)) {
        platform::removeRetrying(entstehend, std::chrono::seconds(2));
        return nichtUmgewandelt();
    }
    if (auto benannt = BenenneMassnahmenDatei(entstehend, neu); !benannt) {
        platform::removeRetrying(entstehend, std::chrono::seconds(2));
        return benannt.error().code == EEXIST || existiert(neu) ? false : nichtUmgewandelt();
    }
    if (vorDemWegraeumen)
        vorDemWegraeumen();
    // Moved, not copied and deleted: the old file is either still in place or kept whole.
    fs::rename(alt, altText + "_ALT_" + zeitstempel, ec);
    if (ec && neu != erster && !existiert(alt)) {
        // Another workstation converted the same file at the same moment, in another second and so
        // under another time-stamped name, and moved the old file away first: its measure file
        // stands for the old one, ours is a second copy. When none other holds the records, the
        // other workstation took ours as the conversion and it stays.
        for (const fs::path& ziel : moeglicheZiele(erster))
            if (ziel != neu && HaeltSaetze(ziel, saetze)) {
                platform::removeRetrying(neu, std::chrono::seconds(2));
                break;
            }
        return false;
    }
    return !ec;
}

int KonvertiereAlteMassnahmen(const fs::path& ordner, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung)
{
    int anzahl = 0;
    for (const std::string& name : platform::findFiles(ordner, "*.m.xml"))
        if (KonvertiereAlteMassnahme(ordner / name, zeitstempel, meldung))
            ++anzahl;
    return anzahl;
}

} // namespace measures
