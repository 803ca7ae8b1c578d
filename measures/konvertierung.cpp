#include "measures/konvertierung.h"

#include "common/massnahmen_datei.h"
#include "measures/kopfsatz.h"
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

} // namespace

bool KonvertiereAlteMassnahme(const fs::path& alt, const std::string& zeitstempel,
                              const std::function<void(std::string_view)>& meldung)
{
    const std::string altText = alt.string();
    if (altText.size() < 6)
        return false;
    fs::path neu = altText.substr(0, altText.size() - 6) + ".lor";
    if (existiert(neu)) {
        const std::string n = neu.string();
        neu = n.substr(0, n.size() - 4) + "[" + zeitstempel + "].lor";
        if (existiert(neu))
            return false;
    }

    auto text = platform::readTextFile(alt);
    if (!text)
        return false;
    platform::XmlDocument xml;
    if (!xml.setDoc(text.value())) {
        if (meldung)
            meldung(kKonvertierungXmlFehler);
        return false;
    }
    std::vector<std::pair<int, std::string>> saetze;
    if (!sammleSaetze(xml, saetze))
        return false;

    // Written under a name the measure list does not pick up, and named a measure file only
    // once every record stands in it. Another workstation may convert the same file at the
    // same moment: each writes its own file, and the measure file's name is taken by a link,
    // which never replaces a file that the other has named meanwhile (and may already change).
    const fs::path entstehend =
        neu.string() + ".konvertierung." + platform::computerName() + "." + std::to_string(::getpid());
    std::error_code ec;
    fs::remove(entstehend, ec);
    if (!schreibeSaetze(entstehend, saetze) || !common::CheckMassnahmenDatei(entstehend)) {
        fs::remove(entstehend, ec);
        return false;
    }
    if (::link(entstehend.c_str(), neu.c_str()) != 0) {
        const int fehler = errno;
        // A folder that knows no links is named by a rename, as long as the name is free.
        if (fehler == EEXIST || !(fehler == EPERM || fehler == ENOTSUP || fehler == ENOSYS) || existiert(neu)) {
            fs::remove(entstehend, ec);
            return false;
        }
        fs::rename(entstehend, neu, ec);
        if (ec) {
            fs::remove(entstehend, ec);
            return false;
        }
    }
    fs::remove(entstehend, ec);
    // Moved, not copied and deleted: the old file is either still in place or kept whole.
    fs::rename(alt, altText + "_ALT_" + zeitstempel, ec);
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
