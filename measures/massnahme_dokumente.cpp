// Texts built from a measure for the other programs: the hand-over to the protocol overview
// and the side files of the protocol editor.
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "measures/massnahme.h"
#include "platform/core/files.h"

#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace measures {

namespace {

// Items 0 and 2 of the client joined by ", ", trailing commas and blanks removed.
std::string auftraggeberKurz(const std::string& auftraggeber)
{
    std::string text = common::GetToken(auftraggeber, '|', 0) + ", " + common::GetToken(auftraggeber, '|', 2);
    while (!text.empty() && (text.back() == ',' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The test types whose protocols the reference files list: Proctor tests (kind 1) and plate load
// tests (kind 5).
constexpr const char* kBezugsArten[2] = {"1001", "1005"};

// The test type whose protocols a reference file lists, by the file's kind; none for another kind.
const char* BezugsPruefart(int art)
{
    return art == 1 ? kBezugsArten[0] : art == 5 ? kBezugsArten[1] : nullptr;
}

int BezugsIndex(int art)
{
    return art == 1 ? 0 : 1;
}

// The reference lines of the protocols of both test types as the measure file holds them now, each
// in file order (of two live records of one protocol the later one); nothing when the file cannot
// be read or is damaged.
template <typename Zeilen> std::optional<Zeilen> BezugsZeilenAusDatei(const std::string& datei)
{
    if (!common::PruefeMassnahmenDateiUmfang(datei))
        return std::nullopt;
    auto offen = common::OeffneMassnahmenDateiWartend(datei);
    if (!offen)
        return std::nullopt;
    Zeilen zeilen;
    const auto r = common::walkMassnahmenDatei(offen.value(), datei, [&](int typ, std::int32_t, std::string_view text) {
        if (typ != common::kSatzProtokoll)
            return;
        for (const char* pruefart : kBezugsArten) {
            // Only a record that holds the test type's code can be one of its protocols.
            if (text.find(pruefart) == std::string_view::npos)
                continue;
            common::CProtokoll p;
            if (!p.ReadXml(text))
                return;
            for (std::size_t k = 0; k < zeilen.size(); ++k)
                if (p.GetPruefartID() == kBezugsArten[k])
                    zeilen[k].emplace_back(p.GetID(), p.GetBezugsZeile());
            return;
        }
    });
    if (!r)
        return std::nullopt;
    for (auto& liste : zeilen)
        common::BehalteLetzteJeID(liste, [](const auto& z) { return z.first; });
    return zeilen;
}

std::string BezugsText(const std::vector<std::pair<std::string, std::string>>& zeilen)
{
    std::size_t laenge = 0;
    for (const auto& [id, zeile] : zeilen)
        laenge += zeile.size() + 1;
    std::string text;
    text.reserve(laenge);
    for (const auto& [id, zeile] : zeilen) {
        text += zeile;
        text += '\n';
    }
    return text;
}

} // namespace

common::MassnahmenUebergabe CMassnahme::GetUebersicht(const std::string& titelID, bool nurGewaehlterTitel) const
{
    common::MassnahmenUebergabe u;
    u.infos.massnahme_ID = GetMetadatum("ID");
    u.infos.massnahme_bezeichnung = GetMetadatum("bezeichnung");
    u.infos.massnahme_protNrPraefix = GetMetadatum("protNrPraefix");
    u.infos.massnahme_auftraggeber = auftraggeberKurz(GetMetadatum("auftraggeber"));
    u.infos.massnahme_fusstext = GetMetadatum("fusstext");
    u.infos.massnahme_unterschrift = GetMetadatum("unterschrift");
    std::vector<std::string> namen;
    GetTitelPfad(titelID, namen);
    for (const std::string& name : namen)
        u.infos.massnahme_pfad += " --> " + name;
    u.infos.massnahme_dateiname = GetDateiname();
    u.infos.massnahme_dateipfad = m_strPfad;
    u.infos.metameta = GetMetadatum("metameta");
    u.titel = m_titel;

    // The titles whose protocols are listed; for one title alone the overview gets no chosen
    // title at all and only that title's own protocols.
    std::vector<std::string> gewaehlt{titelID};
    if (!nurGewaehlterTitel) {
        GetUntertitel(titelID, gewaehlt);
        u.gewaehlteTitel = gewaehlt;
    }
    const auto& keys = m_datei.GetKeyIndex();
    for (const std::string& id : gewaehlt) {
        for (const auto& p : m_protokolle) {
            if (p->GetTitelID() != id)
                continue;
            const auto it = keys.find(p->GetID());
            if (it != keys.end())
                u.protokollPositionen.push_back(it->second);
        }
    }
    // The whole measure also lists, last, the protocols filed under a title its list no longer
    // holds (stored before such filings were refused): nowhere else would the user find them,
    // and from here they can be moved to a title.
    if (titelID == "0" && !nurGewaehlterTitel) {
        const std::set<std::string> titel(gewaehlt.begin(), gewaehlt.end());
        for (const auto& p : m_protokolle) {
            if (titel.count(p->GetTitelID()))
                continue;
            const auto it = keys.find(p->GetID());
            if (it != keys.end())
                u.protokollPositionen.push_back(it->second);
        }
    }
    return u;
}

void CMassnahme::WriteUebersichtXml(std::string& out, const std::string& titelID, bool nurGewaehlterTitel) const
{
    out = common::BuildMassnahmenUebergabe(GetUebersicht(titelID, nurGewaehlterTitel));
}

bool CMassnahme::WriteVorgabedatenDatei(const std::string& path) const
{
    std::string text;
    for (const auto& [key, wert] : m_vorgaben) {
        std::string einzeilig;
        for (char c : wert) {
            if (c == '\r')
                continue;
            einzeilig += c == '\n' ? '|' : c;
        }
        text += "\r\n[" + key + "|" + einzeilig + "]";
    }
    return platform::writeBinaryFileIfChanged(path, text).ok();
}

bool CMassnahme::WriteBezugsdatei(int art, const std::string& path) const
{
    return WriteBezugsdateien({{art, path}});
}

bool CMassnahme::WriteBezugsdateien(const std::vector<std::pair<int, std::string>>& dateien) const
{
    // Rebuilt at every start: a file that says this already stays, confirmed by its time (the
    // runtime clean-up goes by a file's age).
    const auto schreibe = [](const std::string& path, const std::string& text) {
        const auto geschrieben = platform::writeTextFileIfChanged(path, text);
        // Only keeps the unchanged file young for the clean-up of the runtime folder.
        if (geschrieben && !geschrieben.value())
            (void)platform::touchFile(path);
        return geschrieben.ok();
    };
    const bool mitBezug =
        std::any_of(dateien.begin(), dateien.end(), [](const auto& d) { return BezugsPruefart(d.first) != nullptr; });
    // The measure file holds what this object may not: another workstation's protocols.
    const bool ausDatei = m_dateiGeaendert || (m_gelesenerZustand && ZustandVon(GetZielPfad()) != m_gelesenerZustand);
    bool ok = true;
    std::vector<bool> offen(dateien.size(), true);
    if (mitBezug && ausDatei) {
        // The lines known for the measure file as it stands (those this object's last change left
        // in it), else the file is read. Another workstation may replace the measure file between
        // the reading and the writing and write these files before this one does: then it is read
        // and written again, so the last files written are never older than the measure file.
        const std::string datei = GetZielPfad();
        for (int versuch = 0; versuch < 5; ++versuch) {
            const auto vorher = ZustandVon(datei);
            if (!vorher)
                break;
            std::optional<BezugsZeilen> gelesen;
            if (!m_bezug || m_bezug->stand != *vorher) {
                m_bezug.reset();
                gelesen = BezugsZeilenAusDatei<BezugsZeilen>(datei);
                if (!gelesen)
                    break;
                // Kept only when the file read is the one of that stand.
                if (ZustandVon(datei) == vorher) {
                    m_bezug = Bezug{*vorher, std::move(*gelesen)};
                    gelesen.reset();
                }
            }
            const BezugsZeilen& zeilen = gelesen ? *gelesen : m_bezug->zeilen;
            ok = true;
            for (std::size_t i = 0; i < dateien.size(); ++i) {
                if (!BezugsPruefart(dateien[i].first))
                    continue;
                ok = schreibe(dateien[i].second, BezugsText(zeilen[BezugsIndex(dateien[i].first)])) && ok;
                offen[i] = false;
            }
            if (!ok || ZustandVon(datei) == vorher)
                break;
        }
    }
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        if (!offen[i])
            continue;
        const auto& [art, path] = dateien[i];
        const char* pruefart = BezugsPruefart(art);
        if (pruefart && ausDatei) {
            // The measure file cannot be read. What this object holds may lack what others
            // saved: it only stands in for a missing file.
            std::error_code ec;
            if (std::filesystem::exists(path, ec) || ec) {
                ok = false;
                continue;
            }
        }
        std::string text;
        if (pruefart) {
            for (const auto& p : m_protokolle)
                if (p->GetPruefartID() == pruefart)
                    text += p->GetBezugsZeile() + "\n";
        }
        ok = schreibe(path, text) && ok;
    }
    return ok;
}

CMassnahme::BezugsZeilen CMassnahme::BezugAusProtokollen() const
{
    BezugsZeilen zeilen;
    for (const auto& p : m_protokolle)
        for (std::size_t k = 0; k < zeilen.size(); ++k)
            if (p->GetPruefartID() == kBezugsArten[k])
                zeilen[k].emplace_back(p->GetID(), p->GetBezugsZeile());
    return zeilen;
}

CMassnahme::BezugsAenderung CMassnahme::BezugsAenderungVon(const MassnahmenBild& bild)
{
    BezugsAenderung aenderung;
    aenderung.ids = bild.GeaenderteProtokolle();
    for (const auto& [id, text] : bild.NeueProtokolle()) {
        // As a reading of the file takes them: a record that cannot be read lists nothing.
        common::CProtokoll p;
        if (!p.ReadXml(text))
            continue;
        for (std::size_t k = 0; k < aenderung.neu.size(); ++k)
            if (p.GetPruefartID() == kBezugsArten[k])
                aenderung.neu[k].emplace_back(p.GetID(), p.GetBezugsZeile());
    }
    return aenderung;
}

void CMassnahme::WendeAn(BezugsZeilen& zeilen, BezugsAenderung aenderung)
{
    // A record of a protocol the change touched is no longer in the file where it was (each such
    // protocol's records were dropped, its new one appended at the end).
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        auto& liste = zeilen[k];
        if (!aenderung.ids.empty())
            liste.erase(std::remove_if(liste.begin(), liste.end(),
                                       [&](const auto& z) { return aenderung.ids.count(z.first) != 0; }),
                        liste.end());
        common::BehalteLetzteJeID(aenderung.neu[k], [](const auto& z) { return z.first; });
        for (auto& z : aenderung.neu[k])
            liste.push_back(std::move(z));
    }
}

} // namespace measures
