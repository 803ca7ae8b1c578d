/*
 * Lets protocols of another measure file be taken into this one. SucheImportMassnahmen offers the
 * files of a folder, LeseImportQuelle reads the protocols of one of them, ImportiereProtokolle
 * sends the chosen ones through the callbacks of ImportZiel, and ImportMeldung turns the outcome
 * into text. Reading goes through the whole file's bytes in memory, so the metadata, title list
 * and protocol records are all cut from the same state of the file. A file or record that cannot
 * be read is skipped or gives an empty result; no error is reported.
 */
#include "browser/protokoll_import.h"

#include "browser/protokoll_befehle.h"
#include "browser/titel_verwaltung.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll_aktion.h"
#include "common/protokoll_uebergabe.h"
#include "common/sperrdatei.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/xml/xml_document.h"

#include <algorithm>

namespace browser {

namespace {

// The bytes of a file that can be a measure file at all: regular, not oversized, not sparse;
// read without waiting on a FIFO or a device.
std::optional<std::string> leseMassnahmenBytes(const std::filesystem::path& pfad)
{
    if (!common::PruefeMassnahmenDateiUmfang(pfad))
        return std::nullopt;
    auto bytes = platform::readBinaryFile(pfad);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes.value());
}

std::string kindText(platform::XmlDocument& xml, std::string_view name)
{
    // The search starts again at the first child, so the fields are found whatever their order in
    // the record.
    xml.resetChildPos();
    return xml.findChildElem(name) ? xml.getChildData() : std::string();
}

} // namespace

std::string NaechsteImportID(const std::string& id)
{
    // Without a full twelve-character stamp there is no counter to split off. Otherwise
    // "2405171030597" is split into "240517103059" and "7" and becomes "2405171031007".
    if (id.size() < 12)
        return common::naechsteSekunde(id);
    return common::naechsteSekunde(id.substr(0, 12)) + id.substr(12);
}

ImportMetadaten LeseImportMetadaten(std::string_view metadaten)
{
    ImportMetadaten m;
    platform::XmlDocument xml;
    // An unreadable record is no failure: the measure is still offered, with empty texts, and its
    // empty prefix sorts it to the front.
    if (!xml.setDoc(metadaten) || !xml.findElem("metadaten"))
        return m;
    m.bezeichnung = kindText(xml, "bezeichnung");
    m.praefix = kindText(xml, "protNrPraefix");
    m.auftraggeber = kindText(xml, "auftraggeber");
    return m;
}

std::vector<ImportMassnahme> SucheImportMassnahmen(const std::filesystem::path& ordner)
{
    std::vector<ImportMassnahme> liste;
    std::error_code ec;
    // The error code forms do not throw: a folder that cannot be opened gives an empty list, and
    // an error on the way ends the search with what was found so far.
    for (auto it = std::filesystem::directory_iterator(ordner, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length is tested first because the subtraction is unsigned and would wrap for a name
        // shorter than the ending.
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".lor") != 0)
            continue;
        std::error_code typFehler;
        if (!it->is_regular_file(typFehler))
            continue;
        const auto bytes = leseMassnahmenBytes(it->path());
        if (!bytes)
            continue;
        common::CMassnahmenDatei datei;
        if (!datei.loadBytes(*bytes))
            continue;
        const ImportMetadaten m = LeseImportMetadaten(common::SatzText(*bytes, datei.GetMetadatenOffset()));
        liste.push_back({it->path(), m.praefix, m.bezeichnung, m.auftraggeber});
    }
    // The directory order is unspecified, so files of equal prefix are ordered by path to keep the
    // list the same from call to call.
    std::stable_sort(liste.begin(), liste.end(), [](const ImportMassnahme& a, const ImportMassnahme& b) {
        return a.praefix != b.praefix ? a.praefix < b.praefix : a.pfad < b.pfad;
    });
    return liste;
}

ImportQuelle LeseImportQuelle(const std::filesystem::path& pfad)
{
    const auto bytes = leseMassnahmenBytes(pfad);
    return bytes ? LeseImportQuelleAusBytes(*bytes) : ImportQuelle();
}

ImportQuelle LeseImportQuelleAusBytes(std::string_view bytes)
{
    ImportQuelle quelle;
    common::CMassnahmenDatei datei;
    // A damaged file lists nothing: what stands before the damage may be half of a change.
    if (!datei.loadBytes(bytes) || datei.IsBeschaedigt())
        return quelle;
    // Set only after the load and the damage check, so a loaded source with no protocols can be
    // told from a file that could not be used.
    quelle.geladen = true;
    const ImportMetadaten m = LeseImportMetadaten(common::SatzText(bytes, datei.GetMetadatenOffset()));
    quelle.bezeichnung = m.bezeichnung;
    quelle.praefix = m.praefix;
    CTitelVerwaltung titel;
    // A source without a readable title list lists its protocols without title paths.
    (void)titel.ParseTitelListe(std::string(common::SatzText(bytes, datei.GetTitelListeOffset())));
    for (const auto& [offset, text] : datei.GetTextIndex()) {
        auto protokoll = common::ReadProtokollXml(text);
        if (!protokoll)
            continue;
        // "0" is the measure itself, which the title list does not hold: no title, as the
        // browser's own list shows it.
        const std::string& titelID = protokoll.value().GetTitelID();
        // The path is looked up before the protocol is moved into the list, as titelID may refer
        // to text inside it.
        const std::string titelPfad = titelID == "0" ? std::string() : titel.GetTitelPfad(titelID);
        quelle.protokolle.push_back({std::move(protokoll.value()), titelPfad});
    }
    common::BehalteLetzteJeID(quelle.protokolle, [](const ImportProtokoll& p) { return p.protokoll.GetID(); });
    return quelle;
}

// Each line ends in exactly one of four results: taken over, uncertain, number taken, or given
// back. ImportErgebnis::gewaehlt() relies on this when it adds them up. Lines skipped after a stop
// fall into the last group, because none of their flags is set.
ImportErgebnis ImportiereProtokolle(std::vector<ImportZeile> zeilen, const ImportZiel& ziel,
                                    common::CProtokollnummern* nummern)
{
    ImportErgebnis ergebnis;
    int zaehler = 0;
    bool erreichbar = true;
    for (ImportZeile& zeile : zeilen) {
        common::CProtokoll& p = zeile.protokoll;
        SetzeProtokollNr(p, zeile.neueNummer);
        p.SetTitelID(ziel.titelID);
        // The counter moves on for every line, sent or not. As NaechsteImportID keeps it, a line
        // moved to a later second does not collide with another line of this import.
        std::string id = ziel.zeitstempel + std::to_string(zaehler++);
        bool uebernommen = false;
        bool ungewiss = false;
        bool vergeben = false;
        // Once the overview could not be reached, the rest is not tried (and not reported again).
        for (int versuch = 0; erreichbar && !ergebnis.titelFehlt && versuch < 10; ++versuch) {
            std::function<void()> freigeben;
            if (ziel.reservieren) {
                const auto reserviert = ziel.reservieren(id, freigeben);
                // Without a reservation nothing is sent and the number is given back, but the next
                // protocol is still tried, since erreichbar stays true.
                if (!reserviert)
                    break;
                // The reserved identifier may be later than the one asked for, so it has to be set
                // in the protocol before the action text is built.
                id = *reserviert;
            }
            p.SetID(id);
            std::optional<int> antwort;
            if (ziel.senden)
                antwort = ziel.senden(BuildProtokollAktion(ziel.massnahmeID, common::kAktionNeuanlage, p));
            // Released only after the send has returned, whatever the answer: released earlier,
            // the identifier could be reserved by another workstation while this protocol is under
            // way.
            if (freigeben)
                freigeben();
            if (antwort && *antwort == common::kAktionIDVergeben) {
                // Goes on from the identifier just refused, not from the first one. After ten
                // refusals the protocol counts as not taken over.
                id = NaechsteImportID(id);
                continue;
            }
            // A send that could not be made and one left without an answer both stop the rest, but
            // only the second is uncertain and keeps its number. An empty senden counts as a send
            // that could not be made.
            ungewiss = antwort && *antwort == common::kAktionOhneAntwort;
            erreichbar = antwort.has_value() && !ungewiss;
            ergebnis.titelFehlt = antwort && *antwort == common::kAktionTitelFehlt;
            uebernommen = antwort && *antwort == common::kAktionAngewendet;
            vergeben = antwort && *antwort == common::kAktionNummerVergeben;
            break;
        }
        if (uebernommen) {
            ++ergebnis.uebernommen;
            // This is the identifier last sent, which may differ from the stamp and counter the
            // line began with.
            ergebnis.ids.push_back(id);
        } else if (ungewiss) {
            ergebnis.ungewisseNummern.push_back(zeile.neueNummer);
        } else if (vergeben) {
            ergebnis.vergebeneNummern.push_back(zeile.neueNummer);
        } else {
            // The number stays free for the next protocol of that type; should it not be given back,
            // it stays reserved and that protocol takes the one after it.
            if (nummern && !zeile.neueNummer.empty())
                (void)nummern->Remove(zeile.neueNummer);
            ergebnis.zurueckgegebeneNummern.push_back(zeile.neueNummer);
        }
    }
    return ergebnis;
}

std::string ImportMeldung(const ImportErgebnis& ergebnis, int gewaehlt)
{
    // With gewaehlt as the number of lines passed in, equality means the other lists are empty and
    // no title was refused. With 3 of 5 taken over, the text starts with "3 von 5" and lists the
    // other two numbers by reason.
    if (ergebnis.uebernommen == gewaehlt)
        return kAlleImportiert;
    std::string text =
        std::to_string(ergebnis.uebernommen) + " von " + std::to_string(gewaehlt) + " Protokollen wurden importiert.";
    if (!ergebnis.ungewisseNummern.empty()) {
        // Texts with umlauts go through cp1252 to match the Windows-1252 numbers appended to them;
        // pure ASCII texts have the same bytes either way.
        text +=
            cp1252<"\nDie Maßnahmenübersicht wurde beendet, bevor sie antwortete: ob sie diese Protokolle übernommen "
                   "hat, ist unbekannt; ihre Protokollnummern bleiben vergeben. Bitte prüfen Sie nach dem Neustart der "
                   "Maßnahmenübersicht, ob sie in der Maßnahme stehen, bevor Sie sie noch einmal importieren:">;
        for (const std::string& n : ergebnis.ungewisseNummern)
            text += "\n" + n;
    }
    if (!ergebnis.vergebeneNummern.empty()) {
        text += "\nDiese Protokollnummern sind zwischenzeitlich vergeben worden; bitte importieren Sie diese "
                "Protokolle noch einmal mit anderen Nummern:";
        for (const std::string& n : ergebnis.vergebeneNummern)
            text += "\n" + n;
    }
    if (!ergebnis.zurueckgegebeneNummern.empty()) {
        text += cp1252<
            "\nDie übrigen hat die Maßnahmenübersicht nicht übernommen; ihre Protokollnummern sind wieder frei:">;
        for (const std::string& n : ergebnis.zurueckgegebeneNummern)
            text += "\n" + n;
    }
    // Comes last, as a reason added to the numbers given back above.
    if (ergebnis.titelFehlt)
        text += kImportTitelFehlt;
    return text;
}

} // namespace browser
