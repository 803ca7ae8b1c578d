#include "measures/massnahme.h"

#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "measures/massnahmen_liste.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/xml/xml_document.h"

#include <algorithm>
#include <thread>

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

} // namespace

Workstation Workstation::current()
{
    return Workstation{platform::computerName(), platform::userName()};
}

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

bool CMassnahme::Open(const std::string& path)
{
    m_strPfad = path;
    m_datei.SetPfad(path);
    if (!m_datei.Load())
        return false;
    Parse();
    m_strNotizGeladen = GetMetadatum("notiz");
    return true;
}

bool CMassnahme::OpenNeu(const std::map<std::string, std::string>& parameter, const std::string& folder)
{
    const auto it = parameter.find("dateiname");
    m_strPfad = folder + "/" + (it == parameter.end() ? std::string() : it->second);
    m_datei.SetPfad(m_strPfad);
    (void)m_datei.Load();
    Parse();
    m_strNotizGeladen = GetMetadatum("notiz");
    m_titel.clear();
    return true;
}

bool CMassnahme::Parse()
{
    if (!m_datei.OpenRead())
        return false;
    const std::string metadaten = m_datei.ReadMetadaten();
    const std::string titelListe = m_datei.ReadTitelListe();
    const std::string vorgabedaten = m_datei.ReadVorgabedaten();
    m_datei.Close();

    // The run identifier names the measure to the other programs even when the file holds no
    // metadata: an action naming no measure must not find this one.
    m_metadaten["ID"] = m_strLaufID;
    platform::XmlDocument xml;
    if (!xml.setDoc(metadaten) || !xml.findElem("metadaten"))
        return false;
    // Forward-only, as the elements are always written in this order.
    for (const std::string& name : MetadatenNamen())
        m_metadaten[name] = xml.findChildElem(name) ? xml.getChildData() : std::string();
    m_metadaten["ID"] = m_strLaufID;

    platform::XmlDocument titel;
    if (!titel.setDoc(titelListe) || !titel.findElem("titel_liste"))
        return false;
    while (titel.findChildElem("titel"))
        m_titel.push_back(titel.getChildData());

    platform::XmlDocument vorgaben;
    if (vorgaben.setDoc(vorgabedaten) && vorgaben.findElem("vorgabedaten")) {
        while (vorgaben.findChildElem("vorgabe"))
            m_vorgaben[vorgaben.getChildAttrib("ID")] = toCrLf(vorgaben.getChildData());
    }

    for (const auto& [offset, text] : m_datei.GetTextIndex()) {
        auto protokoll = common::ReadProtokollXml(text);
        if (!protokoll)
            continue;
        m_datei.SetKey(protokoll.value().GetID(), offset);
        m_protokolle.push_back(std::make_unique<CProtokoll>(protokoll.value()));
    }
    return true;
}

bool CMassnahme::OeffneSchreibend()
{
    if (!m_datei.OpenWrite())
        return false;
    m_bGeschrieben = true;
    return true;
}

void CMassnahme::SchliesseSchreibend()
{
    m_datei.Close();
}

bool CMassnahme::SchreibeSatz(int typ, const std::string& text)
{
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
    if (ok)
        m_bAenderungenOffen = true;
    return ok;
}

bool CMassnahme::WriteMetadaten()
{
    platform::XmlDocument xml;
    xml.addElem("metadaten");
    for (const std::string& name : MetadatenNamen())
        xml.addChildElem(name, GetMetadatum(name));
    return SchreibeSatz(common::kSatzMetadaten, xml.getDoc());
}

bool CMassnahme::WriteTitelListe()
{
    platform::XmlDocument xml;
    xml.addElem("titel_liste");
    for (const std::string& eintrag : m_titel)
        xml.addChildElem("titel", eintrag);
    return SchreibeSatz(common::kSatzTitelListe, xml.getDoc());
}

bool CMassnahme::WriteVorgabedaten()
{
    platform::XmlDocument xml;
    xml.addElem("vorgabedaten");
    for (const auto& [key, text] : m_vorgaben) {
        xml.addChildElem("vorgabe", text);
        xml.setChildAttrib("ID", key);
    }
    return SchreibeSatz(common::kSatzVorgabedaten, xml.getDoc());
}

std::string CMassnahme::GetMetadatum(const std::string& name) const
{
    const auto it = m_metadaten.find(name);
    return it == m_metadaten.end() ? std::string() : it->second;
}

void CMassnahme::SetMetadatum(const std::string& name, const std::string& text)
{
    m_metadaten[name] = text;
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

bool CMassnahme::AddProtokoll(std::unique_ptr<CProtokoll> protokoll)
{
    if (!protokoll || !OeffneSchreibend())
        return false;
    const bool ok = m_datei.AppendProtokoll(protokoll->GetID(), protokoll->WriteXml());
    SchliesseSchreibend();
    if (!ok)
        return false;
    m_bAenderungenOffen = true;
    m_protokolle.push_back(std::move(protokoll));
    return true;
}

bool CMassnahme::ReplaceProtokoll(const std::string& id, const CProtokoll& empfangen)
{
    CProtokoll* p = FindProtokoll(id);
    if (!p)
        return false;
    p->SetDaten(empfangen.GetDatenAllgemein(), empfangen.GetDatenSpeziell());
    p->RemoveAllMessungen();
    for (int i = 0; i < empfangen.GetMessungCount(); ++i) {
        common::MESSUNG messung;
        empfangen.GetMessung(i, messung);
        p->AddMessung(messung);
    }
    p->SetPruefunterartKuerzel(empfangen.GetPruefunterartKuerzel());
    if (!OeffneSchreibend())
        return false;
    const bool ok = m_datei.UpdateProtokoll(id, p->WriteXml());
    SchliesseSchreibend();
    if (ok)
        m_bAenderungenOffen = true;
    return ok;
}

bool CMassnahme::DeleteProtokoll(const std::string& id)
{
    const auto it =
        std::find_if(m_protokolle.begin(), m_protokolle.end(), [&](const auto& p) { return p->GetID() == id; });
    if (it == m_protokolle.end() || !OeffneSchreibend())
        return false;
    const bool ok = m_datei.DeleteProtokoll(id);
    SchliesseSchreibend();
    if (!ok)
        return false;
    m_bAenderungenOffen = true;
    m_protokolle.erase(it);
    return true;
}

bool CMassnahme::SetProtokollTitel(const std::string& id, const std::string& titelID)
{
    CProtokoll* p = FindProtokoll(id);
    if (!p)
        return false;
    p->SetTitelID(titelID);
    if (!OeffneSchreibend())
        return false;
    const bool ok = m_datei.UpdateProtokoll(id, p->WriteXml());
    SchliesseSchreibend();
    if (ok)
        m_bAenderungenOffen = true;
    return ok;
}

std::string CMassnahme::GetZielPfad() const
{
    return removeAll(m_strPfad, m_workstation.marker());
}

bool CMassnahme::CommitWorkingCopy()
{
    return CommitWorkingCopyResult().ok();
}

platform::Result<void> CMassnahme::CommitWorkingCopyResult()
{
    if (m_bTitelGeaendert && !WriteTitelListe())
        return platform::makeError(EIO, "Titelliste konnte nicht in die Arbeitskopie geschrieben werden", m_strPfad);
    if (!m_bGeschrieben)
        return {};
    const std::string ziel = GetZielPfad();
    if (ziel == m_strPfad)
        return {};
    // A damaged copy must never replace the good measure file.
    if (!common::CheckMassnahmenDatei(m_strPfad))
        return platform::makeError(common::kFehlerBeschaedigt, "Arbeitskopie ist beschaedigt", m_strPfad);

    platform::FileOps& ops = m_writeBack.ops ? *m_writeBack.ops : platform::defaultFileOps();
    platform::Error letzterFehler = platform::makeError(EIO, "kein Versuch", ziel);
    for (int versuch = 0; versuch < m_writeBack.attempts; ++versuch) {
        if (versuch > 0) {
            if (m_writeBack.sleep)
                m_writeBack.sleep(m_writeBack.pause);
            else
                std::this_thread::sleep_for(m_writeBack.pause);
        }
        platform::Result<void> r = common::compactMassnahmenDatei(m_strPfad, ziel, ops);
        if (r) {
            m_bAenderungenOffen = false;
            MerkeDateiStand(m_strPfad, ziel);
            return {};
        }
        letzterFehler = r.error();
        if (letzterFehler.code == common::kFehlerBeschaedigt)
            break;
    }
    return letzterFehler;
}

} // namespace measures
