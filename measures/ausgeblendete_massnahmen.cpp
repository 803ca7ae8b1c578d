#include "measures/ausgeblendete_massnahmen.h"

#include "common/massnahmen_datei.h"
#include "common/text_helpers.h"
#include "measures/lock.h"
#include "platform/core/cp1252.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <istream>
#include <map>
#include <thread>

namespace measures {

namespace {

constexpr std::uint32_t kUeberlesenBis = 64 << 10; // longer records are skipped by a seek

} // namespace

std::string LetzterMetadatensatz(std::istream& in)
{
    in.seekg(0, std::ios::end);
    const std::streamoff groesse = in.tellg();
    in.seekg(0, std::ios::beg);
    if (groesse < 0 || !in)
        return {};
    std::string metadaten;
    std::streamoff pos = 0;
    // Every length is bounded by the record limit and by what is left of the file; the later of
    // two live metadata records is the one the measure model uses.
    while (groesse - pos >= 6) {
        unsigned char kopf[6];
        if (!in.read(reinterpret_cast<char*>(kopf), 6))
            break;
        pos += 6;
        const std::uint32_t laenge = std::uint32_t(kopf[0]) | (std::uint32_t(kopf[1]) << 8) |
                                     (std::uint32_t(kopf[2]) << 16) | (std::uint32_t(kopf[3]) << 24);
        if (laenge > common::kMaxSatzLaenge || std::streamoff(laenge) > groesse - pos)
            break;
        if (kopf[4] == 2 && kopf[5] == 0) {
            std::string text(laenge, '\0');
            if (!in.read(text.data(), std::streamsize(laenge)))
                break;
            metadaten = std::move(text);
        } else if (laenge <= kUeberlesenBis) {
            // Read past within the stream's buffer: a seek would cost two system calls per record.
            if (!in.ignore(std::streamsize(laenge)) || in.gcount() != std::streamsize(laenge))
                break;
        } else if (!in.seekg(std::streamoff(laenge), std::ios::cur)) {
            break;
        }
        pos += laenge;
    }
    return metadaten;
}

namespace {

// The items of a row text and a sort key are joined by "@"; an "@" inside an item (an e-mail
// address as the client, say) stands there as a byte that XML text and file names never hold,
// so that no item is split.
constexpr char kAtImText = '\x01';

std::string OhneAt(std::string text)
{
    std::replace(text.begin(), text.end(), '@', kAtImText);
    return text;
}

std::string MitAt(std::string text)
{
    std::replace(text.begin(), text.end(), kAtImText, '@');
    return text;
}

} // namespace

std::string MassnahmeInfoAusMetadaten(const std::string& metadaten, const std::string& dateiname)
{
    if (metadaten.empty())
        return {};
    platform::XmlDocument xml;
    if (!xml.setDoc(metadaten))
        return {};
    std::string info;
    xml.findElem("metadaten");
    // Each child is looked for after the one found before, in the order the measure writes them.
    for (const char* kind : {"bezeichnung", "protNrPraefix", "auftraggeber", "ausfueFirma"}) {
        if (xml.findChildElem(kind))
            info += OhneAt(xml.getChildData());
        info += "@";
    }
    return info + OhneAt(dateiname);
}

std::string ReadMassnahmeInfo(const fs::path& massnahmenOrdner, const std::string& dateiname)
{
    std::ifstream in(massnahmenOrdner / dateiname, std::ios::binary);
    if (!in)
        return {};
    return MassnahmeInfoAusMetadaten(LetzterMetadatensatz(in), dateiname);
}

namespace {

// The size check of a measure file; another workstation holding the file for a moment while it
// writes a change is waited for (as the measure list does at the start), so that the measure is
// not left out of the list.
bool PruefeMassnahmenDateiWartend(const fs::path& datei)
{
    bool warFrei = false;
    for (int versuch = 0;; ++versuch) {
        if (common::CheckMassnahmenDatei(datei))
            return true;
        const auto offen = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read);
        if (offen) {
            // Free now: the holder may have let go between the check and this look, so the file
            // is checked once more; one that fails its check while free is damaged.
            if (warFrei)
                return false;
            warFrei = true;
            continue;
        }
        if (offen.error().code != EBUSY || versuch >= 100)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

std::vector<std::string> LeseMassnahmenInfos(const fs::path& massnahmenOrdner)
{
    std::vector<std::string> infos;
    for (const std::string& name : platform::findFiles(massnahmenOrdner, "*.lor")) {
        // Exactly ".lor" in lower case: never the working copies, whose names go on after it.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lor") != 0)
            continue;
        if (!PruefeMassnahmenDateiWartend(massnahmenOrdner / name))
            continue;
        std::string info = ReadMassnahmeInfo(massnahmenOrdner, name);
        if (!info.empty())
            infos.push_back(std::move(info));
    }
    return infos;
}

std::string AdressSpalte(std::string_view adresse)
{
    std::string spalte = common::GetToken(adresse, '|', 0) + ", " + common::GetToken(adresse, '|', 2);
    while (!spalte.empty() && (spalte.back() == ',' || spalte.back() == ' '))
        spalte.pop_back();
    return spalte;
}

EinAusSpalten EinAusSpaltenAusInfo(std::string_view info)
{
    const auto item = [info](int i) { return MitAt(common::GetToken(info, '@', i)); };
    return {item(0), AdressSpalte(item(2)), AdressSpalte(item(3)), item(1), item(4)};
}

std::string EinAusSortKey(const EinAusSpalten& spalten)
{
    std::string key;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        key += (i ? "@" : "") + OhneAt(spalten[i]);
    return platform::upper1252(key);
}

int CompareEinAus(std::string_view a, std::string_view b, int parameter)
{
    const bool absteigend = parameter >= 100;
    const int spalte = absteigend ? parameter - 100 : parameter;
    const std::string x = MitAt(common::GetToken(a, '@', spalte));
    const std::string y = MitAt(common::GetToken(b, '@', spalte));
    const int r = absteigend ? y.compare(x) : x.compare(y); // as unsigned bytes
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

platform::Result<std::vector<std::string>> LeseAusgeblendete(const fs::path& datei)
{
    std::error_code ec;
    if (!fs::exists(datei, ec))
        return std::vector<std::string>{};
    auto zeilen = platform::readTextLines(datei);
    if (!zeilen)
        return zeilen.error();
    std::vector<std::string> namen;
    for (const std::string& zeile : zeilen.value()) {
        std::string name = common::GetFeld(zeile, '[', ']', 0);
        if (!name.empty())
            namen.push_back(std::move(name));
    }
    return namen;
}

platform::Result<void> SchreibeAusgeblendete(const fs::path& datei, const fs::path& massnahmenOrdner,
                                             const std::vector<EinAusWahl>& wahl,
                                             const AusgeblendeteSchreiben& schreiben)
{
    CLock lock(schreiben.lockOrdner, schreiben.workstation);
    std::string inhaber;
    for (int versuch = 0;; ++versuch) {
        inhaber.clear();
        if (lock.Lock(kAusgeblendeteSperre, inhaber))
            break;
        // Without a holder the lock file could not be made at all: its error says why.
        if (versuch + 1 >= schreiben.versuche) {
            if (inhaber.empty() && lock.Fehler().code != 0)
                return lock.Fehler();
            return platform::makeError(inhaber.empty() ? EIO : EBUSY, inhaber,
                                       (schreiben.lockOrdner / kAusgeblendeteSperre).string());
        }
        std::this_thread::sleep_for(schreiben.pause);
    }
    // The lock is given up when it goes out of scope.

    // Another workstation may have rewritten the list since the dialog opened: its entries stay
    // unless the user changed the same measure here.
    auto jetzt = LeseAusgeblendete(datei);
    if (!jetzt)
        return jetzt.error();
    std::map<std::string, const EinAusWahl*> gelistet;
    for (const EinAusWahl& w : wahl)
        gelistet[w.dateiname] = &w;

    std::vector<std::string> namen;
    std::set<std::string> drin;
    auto nimm = [&](const std::string& name) {
        if (drin.insert(name).second)
            namen.push_back(name);
    };
    for (const std::string& name : jetzt.value()) {
        const auto it = gelistet.find(name);
        std::error_code ec;
        if (it != gelistet.end() ? (!it->second->geaendert || it->second->ausgeblendet)
                                 : fs::is_regular_file(massnahmenOrdner / name, ec))
            nimm(name);
    }
    for (const EinAusWahl& w : wahl)
        if (w.geaendert && w.ausgeblendet)
            nimm(w.dateiname);

    std::string text;
    for (const std::string& name : namen)
        text += "[" + name + "]\n";
    return platform::writeTextFile(datei, text);
}

} // namespace measures
