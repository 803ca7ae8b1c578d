#include "measures/massnahme.h"

#include "common/protokoll.h"
#include "common/protokollnummern.h"
#include "common/text_helpers.h"
#include "measures/massnahmen_aenderung.h"
#include "platform/core/atomic_file.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace measures {

namespace {

// Every LF becomes CR LF; a CR LF that the XML layer kept stays one line end.
std::string toCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n')
            out += '\r';
        out += text[i];
    }
    return out;
}

std::string removeAll(std::string text, const std::string& what)
{
    if (what.empty())
        return text;
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos))
        text.erase(pos, what.size());
    return text;
}

std::string fileNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keys of the fields of the overview's own changes, as they are noted beside the working copy.
constexpr const char* kFeldMetadaten = "metadaten\t";
constexpr const char* kFeldVorgabe = "vorgabe\t";
constexpr const char* kFeldTitel = "titel\t";
// The part of a title field that stands for its place in the list (the items are 1 to 3).
constexpr const char* kTitelPosition = "pos";

// The 13 elements read forward-only, as they are always written in this order; false when the
// text has no "metadaten" element.
bool LeseMetadaten(const std::string& text, std::map<std::string, std::string>& werte)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(text) || !xml.findElem("metadaten"))
        return false;
    for (const std::string& name : CMassnahme::MetadatenNamen())
        werte[name] = xml.findChildElem(name) ? xml.getChildData() : std::string();
    return true;
}

std::string MetadatenDokument(const std::map<std::string, std::string>& werte)
{
    platform::XmlDocument xml;
    xml.addElem("metadaten");
    for (const std::string& name : CMassnahme::MetadatenNamen()) {
        const auto it = werte.find(name);
        xml.addChildElem(name, it == werte.end() ? std::string() : it->second);
    }
    return xml.getDoc();
}

bool LeseTitelListe(const std::string& text, std::vector<std::string>& liste)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(text) || !xml.findElem("titel_liste"))
        return false;
    liste.clear();
    while (xml.findChildElem("titel"))
        liste.push_back(xml.getChildData());
    return true;
}

bool IstTitelListe(const std::string& text)
{
    std::vector<std::string> liste;
    return LeseTitelListe(text, liste);
}

std::string TitelListenDokument(const std::vector<std::string>& liste)
{
    platform::XmlDocument xml;
    xml.addElem("titel_liste");
    for (const std::string& eintrag : liste)
        xml.addChildElem("titel", eintrag);
    return xml.getDoc();
}

// The defaults in their stored order, their texts as stored.
bool LeseVorgabenListe(const std::string& text, std::vector<std::pair<std::string, std::string>>& liste)
{
    platform::XmlDocument xml;
    if (!xml.setDoc(text) || !xml.findElem("vorgabedaten"))
        return false;
    while (xml.findChildElem("vorgabe"))
        liste.emplace_back(xml.getChildAttrib("ID"), xml.getChildData());
    return true;
}

// The defaults as the overview holds them: line ends as CR LF.
bool LeseVorgaben(const std::string& text, std::map<std::string, std::string>& vorgaben)
{
    std::vector<std::pair<std::string, std::string>> liste;
    if (!LeseVorgabenListe(text, liste))
        return false;
    for (auto& [key, wert] : liste)
        vorgaben[key] = toCrLf(wert);
    return true;
}

std::string VorgabenDokument(const std::vector<std::pair<std::string, std::string>>& liste)
{
    platform::XmlDocument xml;
    xml.addElem("vorgabedaten");
    for (const auto& [key, text] : liste) {
        xml.addChildElem("vorgabe", text);
        xml.setChildAttrib("ID", key);
    }
    return xml.getDoc();
}

// The entry of the title with the identifier in a title list; the list's end when none.
std::vector<std::string>::iterator FindeTitel(std::vector<std::string>& liste, const std::string& id)
{
    return std::find_if(liste.begin(), liste.end(), [&](const std::string& e) { return TitelTeile(e)[0] == id; });
}

// Whether protocols can be filed under the title in the measure file as it is now: the measure
// itself ("0") or a title of its title list.
bool TitelImBild(const MassnahmenBild& bild, const std::string& titelID)
{
    if (titelID == "0")
        return true;
    std::vector<std::string> liste;
    // An unreadable title list holds no title: the title counts as missing.
    (void)LeseTitelListe(bild.Spezial(common::kSatzTitelListe), liste);
    return FindeTitel(liste, titelID) != liste.end();
}

struct TitelPosition {
    std::string eintrag;
    std::string vorgaenger; // identifier of the entry before it; empty for the first
    std::size_t index = 0;
};

std::map<std::string, TitelPosition> TitelPositionen(const std::vector<std::string>& liste)
{
    std::map<std::string, TitelPosition> positionen;
    std::string vorher;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const std::string id = TitelTeile(liste[i])[0];
        positionen.try_emplace(id, TitelPosition{liste[i], vorher, i});
        vorher = id;
    }
    return positionen;
}

// The predecessor of every title of the list among the titles that the other list holds too (empty
// for the first of them): a title added or removed next to a title does not move it.
std::map<std::string, std::string> GemeinsameVorgaenger(const std::vector<std::string>& liste,
                                                        const std::vector<std::string>& andere)
{
    std::set<std::string> dort;
    for (const std::string& e : andere)
        dort.insert(TitelTeile(e)[0]);
    std::map<std::string, std::string> vorgaenger;
    std::string vorher;
    for (const std::string& e : liste) {
        std::string id = TitelTeile(e)[0];
        if (!dort.count(id))
            continue;
        vorgaenger.try_emplace(id, vorher);
        vorher = std::move(id);
    }
    return vorgaenger;
}

// The parent of a title whose entry stands (or would stand) at position pos of the list with the
// level: the nearest entry before it of a lower level; "0" (the measure) when there is none.
std::string TitelElternBei(const std::vector<std::string>& liste, std::size_t pos, int ebene)
{
    for (std::size_t k = pos; k-- > 0;)
        if (TitelEbene(liste[k]) < ebene)
            return TitelTeile(liste[k])[0];
    return "0";
}

// Puts a title added on this workstation, which the measure file does not list yet, into the
// measure file's title list (eigen: the title as this workstation's list holds it, eigeneListe
// that list). Behind its predecessor as this workstation has it, as long as it stays below its own
// parent there and takes no title of the file below itself. Another workstation may have removed
// the parent meanwhile (the removal saw no sub-title) or filed a title behind the predecessor: the
// title then goes first below its parent, or to the top level at the end when the parent is gone,
// never below a title it was not added to. It holds no protocol yet (none can be filed under a
// title the file does not list), so only its place and level change.
void FuegeTitelEin(std::vector<std::string>& liste, const TitelPosition& eigen,
                   const std::vector<std::string>& eigeneListe)
{
    const auto finde = [&](const std::string& id) { return FindeTitel(liste, id); };
    auto teile = TitelTeile(eigen.eintrag);
    const int ebene = TitelEbene(eigen.eintrag);
    std::string eltern = TitelElternBei(eigeneListe, std::min(eigen.index, eigeneListe.size()), ebene);
    auto p = eltern == "0" ? liste.end() : finde(eltern);
    if (p == liste.end())
        eltern = "0";
    const int neueEbene = eltern == "0" ? 1 : TitelEbene(*p) + 1;
    std::size_t pos = liste.size();
    bool passt = false;
    if (eigen.vorgaenger.empty()) {
        pos = 0;
        passt = true;
    } else if (const auto v = finde(eigen.vorgaenger); v != liste.end()) {
        pos = std::size_t(v - liste.begin()) + 1;
        passt = true;
    }
    passt = passt && TitelElternBei(liste, pos, neueEbene) == eltern &&
            (pos == liste.size() || TitelEbene(liste[pos]) <= neueEbene);
    if (!passt)
        pos = eltern == "0" ? liste.size() : std::size_t(p - liste.begin()) + 1;
    if (neueEbene != ebene)
        teile[2] = std::to_string(neueEbene);
    liste.insert(liste.begin() + std::ptrdiff_t(pos), TitelEintrag(teile));
}

// Gives every title the level one below its parent (the nearest title before it of a lower
// level; the first ones stand at the top level). A new order chosen here and written onto a tree
// that another workstation changed meanwhile can leave a title two levels below the one before it,
// or the first title below the top level; each title keeps its parent.
void SchliesseEbenenLuecken(std::vector<std::string>& liste)
{
    std::vector<std::pair<int, int>> eltern; // of each open parent: its level in the list, and as written
    for (std::string& eintrag : liste) {
        const int ebene = TitelEbene(eintrag);
        while (!eltern.empty() && eltern.back().first >= ebene)
            eltern.pop_back();
        const int richtig = eltern.empty() ? 1 : eltern.back().second + 1;
        if (richtig != ebene) {
            auto teile = TitelTeile(eintrag);
            teile[2] = std::to_string(richtig);
            eintrag = TitelEintrag(teile);
        }
        eltern.emplace_back(ebene, richtig);
    }
}

} // namespace

const std::vector<std::string>& CMassnahme::MetadatenNamen()
{
    static const std::vector<std::string> kNamen = {"ID",           "bezeichnung",  "protNrPraefix", "notiz",
                                                    "weitereNotiz", "auftraggeber", "auftragnr",     "datumAngelegt",
                                                    "datumBeendet", "ausfueFirma",  "fusstext",      "metameta",
                                                    "unterschrift"};
    return kNamen;
}

CMassnahme::CMassnahme(Workstation workstation) : m_workstation(std::move(workstation)) {}

CMassnahme::~CMassnahme() = default;

// What one walk of a measure file reads: the texts of the current metadata, title-list and
// default records, and the protocols, parsed as they are read (their texts are not kept).
struct GeleseneSaetze {
    std::string metadaten;
    std::string titelListe;
    std::string vorgabedaten;
    std::vector<std::pair<std::int32_t, std::unique_ptr<CProtokoll>>> protokolle;
    bool mitSatz = false; // any live record at all, the header included

    common::SatzBesucher Besucher()
    {
        return [this](int typ, std::int32_t offset, std::string_view text) {
            mitSatz = true;
            switch (typ) {
            case common::kSatzProtokoll:
                if (auto p = std::make_unique<CProtokoll>(); p->ReadXml(text))
                    protokolle.emplace_back(offset, std::move(p));
                break;
            case common::kSatzMetadaten:
                metadaten.assign(text);
                break;
            case common::kSatzTitelListe:
                titelListe.assign(text);
                break;
            case common::kSatzVorgabedaten:
                vorgabedaten.assign(text);
                break;
            default:
                break;
            }
        };
    }
};

bool CMassnahme::Open(const std::string& path)
{
    m_strPfad = path;
    m_datei.SetPfad(path);
    GeleseneSaetze saetze;
    if (!m_datei.tryLoad(saetze.Besucher()))
        return false;
    ParseTexte(saetze);
    MerkeBasis();
    LadeOffeneFelder();
    return true;
}

bool CMassnahme::OpenGelesen(const std::string& path, std::string_view bytes)
{
    m_strPfad = path;
    m_datei.SetPfad(path);
    GeleseneSaetze saetze;
    if (!m_datei.loadBytes(bytes, saetze.Besucher()))
        return false;
    ParseTexte(saetze);
    MerkeBasis();
    LadeOffeneFelder();
    return true;
}

bool CMassnahme::OpenNeu(const std::map<std::string, std::string>& parameter, const std::string& folder)
{
    const auto it = parameter.find("dateiname");
    m_strPfad = folder + "/" + (it == parameter.end() ? std::string() : it->second);
    m_datei.SetPfad(m_strPfad);
    Parse();
    m_titel.clear();
    MerkeBasis();
    return true;
}

bool CMassnahme::Parse()
{
    // What stands in front of a damaged record is read.
    GeleseneSaetze saetze;
    if (!m_datei.tryLoad(saetze.Besucher()) && !m_datei.IsBeschaedigt())
        return false;
    return ParseTexte(saetze);
}

bool CMassnahme::ParseTexte(GeleseneSaetze& saetze)
{
    // The run identifier names the measure to the other programs even when the file holds no
    // metadata: an action naming no measure must not find this one.
    m_metadaten["ID"] = m_strLaufID;
    const bool mitMetadaten = LeseMetadaten(saetze.metadaten, m_metadaten);
    m_metadaten["ID"] = m_strLaufID;
    merkeID();
    const bool mitTitel = mitMetadaten && LeseTitelListe(saetze.titelListe, m_titel);
    // A missing metadata or title record loses nothing when the first change writes one. A record
    // that is there but cannot be read still holds what it held, and a file without a single
    // record (not even the header) is an emptied one, whose content may live on only in a working
    // copy: neither is taken for an empty measure.
    m_lesbar = saetze.mitSatz && (mitMetadaten || saetze.metadaten.empty()) &&
               (mitTitel || saetze.titelListe.empty() || IstTitelListe(saetze.titelListe));
    if (!mitTitel)
        return false;
    LeseVorgaben(saetze.vorgabedaten, m_vorgaben);

    // The key index also learns the offsets of protocols' outdated records.
    for (const auto& [offset, protokoll] : saetze.protokolle)
        m_datei.SetKey(protokoll->GetID(), offset);
    common::BehalteLetzteJeID(saetze.protokolle, [](const auto& p) { return p.second->GetID(); });
    m_protokolle.reserve(m_protokolle.size() + saetze.protokolle.size());
    for (auto& [offset, protokoll] : saetze.protokolle)
        m_protokolle.push_back(std::move(protokoll));
    ProtokolleGeaendert();
    return true;
}

void CMassnahme::MerkeBasis()
{
    m_metadatenBasis = m_metadaten;
    m_titelBasis = m_titel;
    m_vorgabenBasis = m_vorgaben;
    m_strNotizGeladen = GetMetadatum("notiz");
}

void CMassnahme::LadeOffeneFelder()
{
    m_offeneFelder.clear();
    if (!HatArbeitskopie())
        return;
    auto zeilen = platform::readTextLines(GetOffenPfad());
    if (!zeilen)
        return;
    for (const std::string& z : zeilen.value())
        if (!z.empty())
            m_offeneFelder.insert(z);
}

bool CMassnahme::OeffneSchreibend(bool nurAbbild)
{
    // The copy is about to hold more than the measure file it was taken from; without its
    // checksum the next start copies the measure file anew.
    if (HatArbeitskopie()) {
        std::error_code ec;
        platform::removeRetrying(GetPruefsummenPfad(), std::chrono::seconds(2));
    }
    // What only mirrors the measure file (flushed already) need not be flushed again; own
    // changes not yet written there must survive a power cut.
    m_datei.SetFlush(!(nurAbbild && HatArbeitskopie()));
    return m_datei.OpenWrite();
}

void CMassnahme::SchliesseSchreibend()
{
    m_datei.Close();
}

bool CMassnahme::SchreibeSatz(int typ, const std::string& text)
{
    // Without a working copy the record file is the measure file: it changes only under its lock.
    if (!HatArbeitskopie())
        return CommitWorkingCopy();
    if (!OeffneSchreibend())
        return false;
    bool ok = false;
    switch (typ) {
    case common::kSatzMetadaten:
        ok = m_datei.WriteMetadaten(text);
        break;
    case common::kSatzTitelListe:
        ok = m_datei.WriteTitelListe(text);
        break;
    case common::kSatzVorgabedaten:
        ok = m_datei.WriteVorgabedaten(text);
        break;
    default:
        break;
    }
    SchliesseSchreibend();
    return ok;
}

bool CMassnahme::WriteMetadaten()
{
    return SchreibeSatz(common::kSatzMetadaten, MetadatenDokument(m_metadaten));
}

bool CMassnahme::WriteTitelListe()
{
    return SchreibeSatz(common::kSatzTitelListe, TitelListenDokument(m_titel));
}

bool CMassnahme::WriteVorgabedaten()
{
    std::vector<std::pair<std::string, std::string>> liste(m_vorgaben.begin(), m_vorgaben.end());
    return SchreibeSatz(common::kSatzVorgabedaten, VorgabenDokument(liste));
}

bool CMassnahme::SaetzePassen() const
{
    const std::vector<std::pair<std::string, std::string>> vorgaben(m_vorgaben.begin(), m_vorgaben.end());
    return MetadatenDokument(m_metadaten).size() <= common::kMaxSatzLaenge &&
           TitelListenDokument(m_titel).size() <= common::kMaxSatzLaenge &&
           VorgabenDokument(vorgaben).size() <= common::kMaxSatzLaenge;
}

std::string CMassnahme::GetMetadatum(const std::string& name) const
{
    const auto it = m_metadaten.find(name);
    return it == m_metadaten.end() ? std::string() : it->second;
}

void CMassnahme::SetMetadatum(const std::string& name, const std::string& text)
{
    m_metadaten[name] = text;
    if (name == "ID")
        m_id = text;
}

void CMassnahme::merkeID()
{
    const auto it = m_metadaten.find("ID");
    m_id = it == m_metadaten.end() ? std::string() : it->second;
}

bool CMassnahme::IsNotizGeaendert() const
{
    return GetMetadatum("notiz") != m_strNotizGeladen;
}

std::string CMassnahme::GetVorgabe(const std::string& key) const
{
    const auto it = m_vorgaben.find(key);
    return it == m_vorgaben.end() ? std::string() : it->second;
}

void CMassnahme::SetVorgabe(const std::string& key, const std::string& text)
{
    m_vorgaben[key] = text;
}

std::string CMassnahme::GetDateiname() const
{
    return removeAll(fileNameOf(m_strPfad), m_workstation.marker());
}

void CMassnahme::GetProtokollNummern(std::vector<std::string>& nummern) const
{
    for (const auto& p : m_protokolle) {
        std::string nr = p->GetProtokollNr();
        if (!nr.empty())
            nummern.push_back(std::move(nr));
    }
}

CProtokoll* CMassnahme::FindProtokoll(const std::string& id) const
{
    for (const auto& p : m_protokolle)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

std::string CMassnahme::GetZielPfad() const
{
    return removeAll(m_strPfad, m_workstation.marker());
}

// --- own changes, field by field -------------------------------------------------------------

std::set<std::string> CMassnahme::OffeneFelder() const
{
    std::set<std::string> felder = m_offeneFelder;
    for (const std::string& name : MetadatenNamen()) {
        if (name == "ID")
            continue;
        const auto basis = m_metadatenBasis.find(name);
        if (GetMetadatum(name) != (basis == m_metadatenBasis.end() ? std::string() : basis->second))
            felder.insert(kFeldMetadaten + name);
    }
    std::set<std::string> keys;
    for (const auto& [key, text] : m_vorgaben)
        keys.insert(key);
    for (const auto& [key, text] : m_vorgabenBasis)
        keys.insert(key);
    for (const std::string& key : keys) {
        const auto a = m_vorgaben.find(key);
        const auto b = m_vorgabenBasis.find(key);
        const bool gleich = (a == m_vorgaben.end()) == (b == m_vorgabenBasis.end()) &&
                            (a == m_vorgaben.end() || a->second == b->second);
        if (!gleich && key.find_first_of("\t\r\n") == std::string::npos)
            felder.insert(kFeldVorgabe + key);
    }
    const auto basis = TitelPositionen(m_titelBasis);
    const auto jetzt = TitelPositionen(m_titel);
    const auto vorgaengerBasis = GemeinsameVorgaenger(m_titelBasis, m_titel);
    const auto vorgaengerJetzt = GemeinsameVorgaenger(m_titel, m_titelBasis);
    std::set<std::string> ids;
    for (const auto& [id, pos] : basis)
        ids.insert(id);
    for (const auto& [id, pos] : jetzt)
        ids.insert(id);
    for (const std::string& id : ids) {
        if (id.find_first_of("\t\r\n") != std::string::npos)
            continue;
        const auto a = jetzt.find(id);
        const auto b = basis.find(id);
        if (a == jetzt.end() || b == basis.end()) {
            felder.insert(kFeldTitel + id);
            continue;
        }
        // Moved: another place among the titles that were there before and still are.
        if (vorgaengerJetzt.at(id) != vorgaengerBasis.at(id))
            felder.insert(kFeldTitel + id + "\t" + kTitelPosition);
        const auto neu = TitelTeile(a->second.eintrag);
        const auto alt = TitelTeile(b->second.eintrag);
        for (int k = 1; k < 4; ++k)
            if (neu[std::size_t(k)] != alt[std::size_t(k)])
                felder.insert(kFeldTitel + id + "\t" + std::to_string(k));
    }
    return felder;
}

bool CMassnahme::SichereFelder(const std::set<std::string>& felder)
{
    if (!HatArbeitskopie())
        return true;
    const auto hat = [&](const std::string& praefix) {
        return std::any_of(felder.begin(), felder.end(),
                           [&](const std::string& f) { return f.rfind(praefix, 0) == 0; });
    };
    // The values go into the working copy first, so a change cut off by an end of the program is
    // still there to be written at the next start.
    bool gesichert = true;
    if (hat(kFeldMetadaten))
        gesichert = WriteMetadaten() && gesichert;
    if (hat(kFeldTitel))
        gesichert = WriteTitelListe() && gesichert;
    if (hat(kFeldVorgabe))
        gesichert = WriteVorgabedaten() && gesichert;
    std::string text;
    for (const std::string& f : felder)
        text += f + "\n";
    return platform::writeBinaryFile(GetOffenPfad(), text).ok() && gesichert;
}

namespace {

// The open fields by kind: "metadaten\t<name>", "vorgabe\t<key>", and of a title
// "titel\t<id>" (the whole entry), "titel\t<id>\tpos" (its place) or "titel\t<id>\t<k>" (part k).
struct FelderNachArt {
    std::vector<std::string> meta, vorgaben, titelGanz, titelPosition;
    std::vector<std::pair<std::string, int>> titelTeile;

    bool ohneTitel() const { return titelGanz.empty() && titelPosition.empty() && titelTeile.empty(); }
};

FelderNachArt teileFelder(const std::set<std::string>& felder)
{
    FelderNachArt f;
    for (const std::string& feld : felder) {
        if (feld.rfind(kFeldMetadaten, 0) == 0) {
            f.meta.push_back(feld.substr(std::strlen(kFeldMetadaten)));
        } else if (feld.rfind(kFeldVorgabe, 0) == 0) {
            f.vorgaben.push_back(feld.substr(std::strlen(kFeldVorgabe)));
        } else if (feld.rfind(kFeldTitel, 0) == 0) {
            const std::string rest = feld.substr(std::strlen(kFeldTitel));
            const std::size_t tab = rest.find('\t');
            if (tab == std::string::npos)
                f.titelGanz.push_back(rest);
            else if (rest.compare(tab + 1, std::string::npos, kTitelPosition) == 0)
                f.titelPosition.push_back(rest.substr(0, tab));
            else
                f.titelTeile.emplace_back(rest.substr(0, tab), std::atoi(rest.c_str() + tab + 1));
        }
    }
    return f;
}

// The default data of the file with this measure's value of each key given, or without the key
// where this measure has none.
void wendeVorgabenAn(MassnahmenBild& bild, const std::vector<std::string>& keys,
                     const std::map<std::string, std::string>& eigene)
{
    std::vector<std::pair<std::string, std::string>> liste;
    LeseVorgabenListe(bild.Spezial(common::kSatzVorgabedaten), liste);
    for (const std::string& key : keys) {
        auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& e) { return e.first == key; });
        const auto eigen = eigene.find(key);
        if (eigen == eigene.end()) {
            if (it != liste.end())
                liste.erase(it);
        } else if (it != liste.end()) {
            it->second = eigen->second;
        } else {
            liste.emplace_back(key, eigen->second);
        }
    }
    bild.SetzeSpezial(common::kSatzVorgabedaten, VorgabenDokument(liste));
}

// The titles whose whole entry (true) or place (false) is carried over, in the order of this
// measure's list, so a title's predecessor is placed before the title itself.
std::vector<std::pair<std::string, bool>> titelOrte(const FelderNachArt& f, const std::vector<std::string>& eigeneTitel,
                                                    const std::map<std::string, TitelPosition>& eigen)
{
    std::vector<std::pair<std::string, bool>> orte;
    for (const std::string& id : f.titelGanz)
        orte.emplace_back(id, true);
    for (const std::string& id : f.titelPosition)
        orte.emplace_back(id, false);
    // A moved title takes its sub-titles along (a re-sort moves whole blocks): their own
    // predecessors did not change, yet each must follow its title to the new place.
    std::set<std::string> erfasst(f.titelGanz.begin(), f.titelGanz.end());
    erfasst.insert(f.titelPosition.begin(), f.titelPosition.end());
    const std::set<std::string> bewegt(f.titelPosition.begin(), f.titelPosition.end());
    for (std::size_t i = 0; i < eigeneTitel.size(); ++i) {
        const auto teile = TitelTeile(eigeneTitel[i]);
        if (!bewegt.count(teile[0]))
            continue;
        const int ebene = std::atoi(teile[2].c_str());
        for (std::size_t j = i + 1; j < eigeneTitel.size(); ++j) {
            const auto unter = TitelTeile(eigeneTitel[j]);
            if (std::atoi(unter[2].c_str()) <= ebene)
                break;
            if (erfasst.insert(unter[0]).second)
                orte.emplace_back(unter[0], false);
        }
    }
    std::stable_sort(orte.begin(), orte.end(), [&](const auto& a, const auto& b) {
        const auto pa = eigen.find(a.first);
        const auto pb = eigen.find(b.first);
        const std::size_t ia = pa == eigen.end() ? SIZE_MAX : pa->second.index;
        const std::size_t ib = pb == eigen.end() ? SIZE_MAX : pb->second.index;
        return ia < ib;
    });
    return orte;
}

// One title's whole entry (ganz) or place as this measure has it, carried into the file's list.
void setzeTitelOrt(std::vector<std::string>& liste, const std::string& id, bool ganz,
                   const std::map<std::string, TitelPosition>& eigen, const std::vector<std::string>& eigeneTitel,
                   const MassnahmenBild& bild)
{
    auto it = FindeTitel(liste, id);
    const auto e = eigen.find(id);
    if (e == eigen.end()) {
        // Removed here: removed there, wherever it stands now. Unless another workstation filed a
        // protocol under it or gave it a sub-title since this one loaded the measure: those must
        // not end up under a title that no longer exists.
        const bool hatUntertitel =
            it != liste.end() && it + 1 != liste.end() && TitelEbene(*(it + 1)) > TitelEbene(*it);
        if (ganz && it != liste.end() && !hatUntertitel && !bild.HatProtokollUnterTitel(id))
            liste.erase(it);
        return;
    }
    if (!ganz && it == liste.end())
        return; // removed by another workstation: not brought back by a move
    if (it == liste.end()) {
        FuegeTitelEin(liste, e->second, eigeneTitel);
        return;
    }
    std::string eintrag = ganz ? e->second.eintrag : *it;
    const std::string vorgaenger = it == liste.begin() ? std::string() : TitelTeile(*(it - 1))[0];
    if (vorgaenger == e->second.vorgaenger) {
        *it = std::move(eintrag);
        return;
    }
    const std::size_t bisher = std::size_t(it - liste.begin());
    liste.erase(it);
    auto ziel = liste.begin();
    if (!e->second.vorgaenger.empty()) {
        const auto v = FindeTitel(liste, e->second.vorgaenger);
        ziel = v == liste.end() ? liste.end() : v + 1;
    }
    // A title moves only where it stays below its parent as this workstation has it: when another
    // workstation changed the tree around its new place meanwhile, it keeps its place in the file
    // rather than land below another title with its protocols.
    const int ebene = TitelEbene(e->second.eintrag);
    const std::size_t pos = std::size_t(ziel - liste.begin());
    if (TitelElternBei(liste, pos, ebene) != TitelElternBei(eigeneTitel, e->second.index, ebene))
        ziel = liste.begin() + std::ptrdiff_t(std::min(bisher, liste.size()));
    liste.insert(ziel, std::move(eintrag));
}

// The file's title list (as read) with this measure's entries, places and parts given.
void wendeTitelAn(MassnahmenBild& bild, const FelderNachArt& f, std::vector<std::string> liste,
                  const std::vector<std::string>& eigeneTitel)
{
    const auto eigen = TitelPositionen(eigeneTitel);
    for (const auto& [id, ganz] : titelOrte(f, eigeneTitel, eigen))
        setzeTitelOrt(liste, id, ganz, eigen, eigeneTitel, bild);
    for (const auto& [id, k] : f.titelTeile) {
        auto it = FindeTitel(liste, id);
        const auto e = eigen.find(id);
        if (it == liste.end() || e == eigen.end() || k < 1 || k > 3)
            continue;
        auto teile = TitelTeile(*it);
        teile[std::size_t(k)] = TitelTeile(e->second.eintrag)[std::size_t(k)];
        *it = TitelEintrag(teile);
    }
    SchliesseEbenenLuecken(liste);
    bild.SetzeSpezial(common::kSatzTitelListe, TitelListenDokument(liste));
}

} // namespace

bool CMassnahme::WendeFelderAn(MassnahmenBild& bild, const std::set<std::string>& felder, bool& unlesbar) const
{
    const FelderNachArt f = teileFelder(felder);
    // A metadata or title record that the file holds but that cannot be read (broken by another
    // tool since the load), or a file emptied meanwhile, is not given a record built from this
    // measure's fields alone: it would take everything else the record held along. The fields
    // wait, as for a held lock. A file still without such a record (a new one) gets it.
    std::map<std::string, std::string> werte;
    std::vector<std::string> liste;
    const std::string metaText = f.meta.empty() ? std::string() : bild.Spezial(common::kSatzMetadaten);
    const std::string titelText = f.ohneTitel() ? std::string() : bild.Spezial(common::kSatzTitelListe);
    if ((!f.meta.empty() || !f.ohneTitel()) && bild.OhneSaetze()) {
        unlesbar = true;
        return false;
    }
    if ((!metaText.empty() && !LeseMetadaten(metaText, werte)) ||
        (!titelText.empty() && !LeseTitelListe(titelText, liste))) {
        unlesbar = true;
        return false;
    }

    if (!f.meta.empty()) {
        if (metaText.empty())
            werte["ID"] = GetMetadatum("ID");
        for (const std::string& name : f.meta)
            werte[name] = GetMetadatum(name);
        bild.SetzeSpezial(common::kSatzMetadaten, MetadatenDokument(werte));
    }
    if (!f.vorgaben.empty())
        wendeVorgabenAn(bild, f.vorgaben, m_vorgaben);
    if (!f.ohneTitel())
        wendeTitelAn(bild, f, std::move(liste), m_titel);
    return !f.meta.empty() || !f.vorgaben.empty() || !f.ohneTitel();
}

void CMassnahme::UebernimmStand(const std::string& metadaten, const std::string& titel, const std::string& vorgaben)
{
    std::map<std::string, std::string> werte;
    if (LeseMetadaten(metadaten, werte)) {
        for (const std::string& name : MetadatenNamen())
            if (name != "ID")
                m_metadaten[name] = werte[name];
    }
    std::vector<std::string> liste;
    if (LeseTitelListe(titel, liste))
        m_titel = std::move(liste);
    std::map<std::string, std::string> v;
    if (LeseVorgaben(vorgaben, v))
        m_vorgaben = std::move(v);
    MerkeBasis();
}

void CMassnahme::LadeDateiNeu()
{
    m_datei.Close();
    std::vector<std::pair<std::string, std::int32_t>> schluessel;
    const auto geladen = m_datei.tryLoad([&](int typ, std::int32_t offset, std::string_view text) {
        if (typ == common::kSatzProtokoll)
            if (auto id = common::ProtokollIDVon(text))
                schluessel.emplace_back(std::move(*id), offset);
    });
    if (!geladen)
        return;
    for (const auto& [id, offset] : schluessel)
        m_datei.SetKey(id, offset);
}

platform::Result<void> CMassnahme::Anwenden(const std::function<bool(MassnahmenBild&)>& aenderung)
{
    m_schreibfehler.reset();
    const std::set<std::string> felder = OffeneFelder();
    if (!aenderung && felder.empty())
        return {};
    // Before this object's first change its protocols are those of the measure file as it stood
    // when they were read from it: the reference lines of that stand.
    if (!m_bezug && !m_dateiGeaendert && m_protokolleWieDatei && m_gelesenerZustand)
        m_bezug = Bezug{*m_gelesenerZustand, BezugAusProtokollen()};
    m_dateiGeaendert = true;
    if (!felder.empty())
        m_felderGesichert = SichereFelder(felder);
    std::string metadaten, titel, vorgaben;
    const SchreibUmgebung umgebung{m_writeBack.lockOrdner, m_writeBack.zeiten, m_writeBack.ops};
    bool unlesbar = false;
    // What the change does to the reference lines, when the file it reads is the one they are
    // known for; and the stand of the file it leaves.
    std::optional<BezugsAenderung> bezugsAenderung;
    std::optional<DateiZustand> nachher;
    const auto schreibe = [&](const std::set<std::string>& eigene) {
        unlesbar = false;
        auto r = AendereMassnahmenDatei(
            GetZielPfad(), umgebung,
            [&](MassnahmenBild& bild) {
                bezugsAenderung.reset();
                // Own title changes first: a protocol change then sees the title list it will be
                // filed in.
                bool geaendert = !eigene.empty() && WendeFelderAn(bild, eigene, unlesbar);
                if (unlesbar)
                    return false;
                if (aenderung)
                    geaendert = aenderung(bild) || geaendert;
                metadaten = bild.Spezial(common::kSatzMetadaten);
                titel = bild.Spezial(common::kSatzTitelListe);
                vorgaben = bild.Spezial(common::kSatzVorgabedaten);
                if (m_bezug && bild.Gelesen() == m_bezug->stand)
                    bezugsAenderung = BezugsAenderungVon(bild);
                return geaendert;
            },
            &nachher);
        // The lines follow the change into the file it wrote; whatever else happened, they are
        // not known any more.
        if (r && bezugsAenderung && nachher && m_bezug) {
            WendeAn(m_bezug->zeilen, std::move(*bezugsAenderung));
            m_bezug->stand = *nachher;
        } else {
            m_bezug.reset();
        }
        return r;
    };
    auto r = schreibe(felder);
    if (r && unlesbar)
        r = platform::makeError(common::kFehlerBeschaedigt, "metadata or title list cannot be read", GetZielPfad());
    if (!r && (r.error().code == common::kFehlerSatzZuLang || unlesbar) && aenderung && !felder.empty()) {
        // Own changes that make a record too long, or that would replace a record that cannot be
        // read, cannot be written; they must not keep the protocols of every workstation out of
        // the measure file. They stay noted here (memory and working copy as they are) until
        // they are shortened or the record is mended.
        r = schreibe({});
        if (!r) {
            m_schreibfehler = r.error();
            return r;
        }
        if (!HatArbeitskopie())
            LadeDateiNeu();
        return {};
    }
    if (!r) {
        m_schreibfehler = r.error();
        return r;
    }
    if (!m_offeneFelder.empty() || !felder.empty()) {
        m_offeneFelder.clear();
        std::error_code ec;
        platform::removeRetrying(GetOffenPfad(), std::chrono::seconds(2));
    }
    m_felderGesichert = true;
    UebernimmStand(metadaten, titel, vorgaben);
    if (!HatArbeitskopie())
        LadeDateiNeu();
    return {};
}

platform::Result<void> CMassnahme::CommitWorkingCopyResult()
{
    return Anwenden({});
}

platform::Result<void> CMassnahme::HoleStand()
{
    // An empty change reads the file under its lock and writes nothing but own pending fields.
    return Anwenden([](MassnahmenBild&) { return false; });
}

// --- protocol changes ------------------------------------------------------------------------

void CMassnahme::KopieProtokolle(const std::vector<const CProtokoll*>& protokolle)
{
    // The working copy is only appended to: the protocol overviews read it by record offsets.
    if (!HatArbeitskopie() || protokolle.empty() || !OeffneSchreibend(true))
        return;
    for (const CProtokoll* p : protokolle) {
        const std::string id = p->GetID();
        // The measure file has the protocols already; the working copy only follows it.
        if (m_datei.GetKeyIndex().count(id))
            (void)m_datei.UpdateProtokoll(id, p->WriteXml());
        else
            (void)m_datei.AppendProtokoll(id, p->WriteXml());
    }
    SchliesseSchreibend();
}

NeuanlageErgebnis CMassnahme::NeuanlageAnwenden(std::unique_ptr<CProtokoll> protokoll)
{
    m_schreibfehler.reset(); // also when nothing is written below
    if (!protokoll)
        return NeuanlageErgebnis::NichtGespeichert;
    const std::string id = protokoll->GetID();
    // Deletions and moves name protocols in runs "[id]" that end at the first empty one: a
    // protocol whose identifier cannot stand in such a run could never be deleted or moved.
    if (id.empty() || id.find_first_of("[]") != std::string::npos)
        return NeuanlageErgebnis::NichtGespeichert;
    const std::string text = protokoll->WriteXml();
    const std::string titelID = protokoll->GetTitelID();
    NeuanlageErgebnis ergebnis = NeuanlageErgebnis::NichtGespeichert;
    auto r = Anwenden([&](MassnahmenBild& bild) {
        const int vorhanden = bild.FindeProtokoll(id);
        if (vorhanden < 0) {
            if (!TitelImBild(bild, titelID)) {
                ergebnis = NeuanlageErgebnis::TitelFehlt;
                return false;
            }
            // The number was free when the editor chose it; another workstation may have saved a
            // protocol with it since.
            if (bild.NummerBeiAnderemProtokoll(protokoll->GetProtokollNr(), id)) {
                ergebnis = NeuanlageErgebnis::NummerVergeben;
                return false;
            }
            bild.HaengeProtokollAn(id, text);
            ergebnis = NeuanlageErgebnis::Gespeichert;
            return true;
        }
        // Sent again after an answer that never arrived: the same protocol is there already.
        CProtokoll gespeichert;
        ergebnis = gespeichert.ReadXml(bild.Text(vorhanden)) && gespeichert.WriteXml() == text
                       ? NeuanlageErgebnis::Gespeichert
                       : NeuanlageErgebnis::IDVergeben;
        return false;
    });
    if (!r)
        return NeuanlageErgebnis::NichtGespeichert;
    if (ergebnis == NeuanlageErgebnis::Gespeichert && !FindProtokoll(id)) {
        KopieProtokolle({protokoll.get()});
        m_protokolle.push_back(std::move(protokoll));
        ProtokolleGeaendert();
    }
    return ergebnis;
}

bool CMassnahme::AddProtokoll(std::unique_ptr<CProtokoll> protokoll)
{
    return NeuanlageAnwenden(std::move(protokoll)) == NeuanlageErgebnis::Gespeichert;
}

bool CMassnahme::ReplaceProtokoll(const std::string& id, const CProtokoll& empfangen, bool* nummerVergeben)
{
    std::optional<CProtokoll> neu;
    if (nummerVergeben)
        *nummerVergeben = false;
    auto r = Anwenden([&](MassnahmenBild& bild) {
        const int vorhanden = bild.FindeProtokoll(id);
        CProtokoll p;
        if (vorhanden < 0 || !p.ReadXml(bild.Text(vorhanden)))
            return false;
        const std::string nummer = common::NummernEintrag(empfangen.GetProtokollNr());
        if (nummer != common::NummernEintrag(p.GetProtokollNr()) && bild.NummerBeiAnderemProtokoll(nummer, id)) {
            if (nummerVergeben)
                *nummerVergeben = true;
            return false;
        }
        p.SetDaten(empfangen.GetDatenAllgemein(), empfangen.GetDatenSpeziell());
        p.RemoveAllMessungen();
        for (int i = 0; i < empfangen.GetMessungCount(); ++i) {
            common::MESSUNG messung;
            empfangen.GetMessung(i, messung);
            p.AddMessung(messung);
        }
        p.SetPruefunterartKuerzel(empfangen.GetPruefunterartKuerzel());
        bild.ErsetzeProtokoll(id, p.WriteXml());
        neu = std::move(p);
        return true;
    });
    if (!r || !neu)
        return false;
    if (CProtokoll* p = FindProtokoll(id)) {
        // The protocol keeps its title: the counts per title stay as they are.
        const bool titelGleich = p->GetTitelID() == neu->GetTitelID();
        *p = *neu;
        if (!titelGleich)
            ProtokolleGeaendert();
    } else {
        m_protokolle.push_back(std::make_unique<CProtokoll>(*neu));
        ProtokolleGeaendert();
    }
    KopieProtokolle({&*neu});
    return true;
}

std::optional<std::vector<std::string>> CMassnahme::LoescheProtokolle(const std::vector<std::string>& ids)
{
    const std::unordered_set<std::string> menge(ids.begin(), ids.end());
    auto r = Anwenden([&](MassnahmenBild& bild) { return bild.LoescheProtokolle(menge) > 0; });
    if (!r)
        return std::nullopt;
    m_protokolle.erase(std::remove_if(m_protokolle.begin(), m_protokolle.end(),
                                      [&](const auto& p) { return menge.count(p->GetID()) > 0; }),
                       m_protokolle.end());
    ProtokolleGeaendert();
    if (HatArbeitskopie() && OeffneSchreibend(true)) {
        for (const std::string& id : menge)
            // The measure file has the change already (above); the working copy only follows it.
            if (m_datei.GetKeyIndex().count(id))
                (void)m_datei.DeleteProtokoll(id);
        SchliesseSchreibend();
    }
    return ids;
}

std::optional<std::vector<std::string>> CMassnahme::VerschiebeProtokolle(const std::vector<std::string>& ids,
                                                                         const std::string& titelID, bool* titelFehlt)
{
    std::vector<CProtokoll> neu;
    std::vector<std::string> verschoben;
    if (titelFehlt)
        *titelFehlt = false;
    auto r = Anwenden([&](MassnahmenBild& bild) {
        neu.clear();
        verschoben.clear();
        const bool fehlt = !TitelImBild(bild, titelID);
        if (titelFehlt)
            *titelFehlt = fehlt;
        if (fehlt)
            return false;
        for (const std::string& id : ids) {
            const int vorhanden = bild.FindeProtokoll(id);
            CProtokoll p;
            if (vorhanden < 0 || !p.ReadXml(bild.Text(vorhanden)))
                continue;
            p.SetTitelID(titelID);
            bild.ErsetzeProtokoll(id, p.WriteXml());
            neu.push_back(std::move(p));
            verschoben.push_back(id);
        }
        return !neu.empty();
    });
    if (!r)
        return std::nullopt;
    std::unordered_map<std::string, CProtokoll*> eigene;
    for (const auto& p : m_protokolle)
        eigene.emplace(p->GetID(), p.get());
    std::vector<const CProtokoll*> kopie;
    for (const CProtokoll& p : neu) {
        const auto it = eigene.find(p.GetID());
        if (it != eigene.end()) {
            *it->second = p;
        } else {
            m_protokolle.push_back(std::make_unique<CProtokoll>(p));
            eigene.emplace(p.GetID(), m_protokolle.back().get());
        }
        ProtokolleGeaendert();
        kopie.push_back(&p);
    }
    KopieProtokolle(kopie);
    return verschoben;
}

} // namespace measures
