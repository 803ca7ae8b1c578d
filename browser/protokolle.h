#pragma once

#include "common/massnahmen_uebergabe.h"
#include "common/protokoll.h"
#include "platform/core/result.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The protocol list of one measure as the overview hands it to the browser: the measure's
// values, its title list, the chosen titles and the protocols read from the working copy.
// All texts are Windows-1252.
namespace browser {

// The hand-over text is not well-formed XML.
inline constexpr std::string_view kXmlFehler = "m_xml.SetDoc() fehlgeschlagen";

class CProtokolle {
public:
    CProtokolle() = default;
    virtual ~CProtokolle() = default;
    CProtokolle(const CProtokolle&) = delete;
    CProtokolle& operator=(const CProtokolle&) = delete;

    // Reads the hand-over file, then the protocols it names from the measure's working copy.
    // meldung gets the one message this step shows (kXmlFehler, for a text that is no XML); every
    // other failure ends the start silently for the user, with its reason on standard error.
    bool LoadUebersicht(const std::filesystem::path& pfad, const std::function<void(std::string_view)>& meldung = {});
    // The same with the reason of a failure (see common::ReadMassnahmenUebergabe).
    platform::Result<void> LadeUebersicht(const std::filesystem::path& pfad);
    // Takes the values, titles and chosen titles of a hand-over and reads the protocols at its
    // offsets from the working copy it names (read-only). An error when that copy cannot be read.
    platform::Result<void> Uebernehme(const common::MassnahmenUebergabe& uebergabe);

    std::string GetMassnahmeninfo(const std::string& name) const { return common::GetMassnahmeninfo(m_infos, name); }
    const common::Massnahmeninfos& GetMassnahmeninfos() const { return m_infos; }
    void SetMassnahmeninfo(const std::string& name, const std::string& wert)
    {
        (void)common::SetMassnahmeninfo(m_infos, name, wert); // other names are no values of the measure
    }
    std::string GetTitelbaum() const { return m_titelbaum; }
    const std::vector<std::string>& GetTitelListe() const { return m_titel; }

    int GetProtokollAnzahl() const { return static_cast<int>(m_protokolle.size()); }
    // The index must lie in 0 .. count - 1.
    common::CProtokoll* GetProtokoll(int index) const { return m_protokolle.at(static_cast<std::size_t>(index)).get(); }
    // Of several with the identifier, the last.
    common::CProtokoll* FindProtokoll(const std::string& id) const;
    bool AddProtokoll(std::unique_ptr<common::CProtokoll> protokoll);
    bool DeleteProtokoll(const std::string& id);
    // All protocols of these identifiers, in one pass.
    void DeleteProtokolle(const std::set<std::string>& ids);
    bool SetProtokollDaten(const std::string& id, const std::string& datenAllgemein, const std::string& datenSpeziell,
                           const std::vector<common::MESSUNG>& messungen);
    bool SetProtokollTitel(const std::string& id, const std::string& titelID);
    // For many protocols in one pass (of several with an identifier, the last); the identifiers
    // found.
    std::set<std::string> SetProtokollTitel(const std::set<std::string>& ids, const std::string& titelID);

    bool IsTitelGewaehlt(const std::string& titelID) const { return m_gewaehlt.count(titelID) != 0; }
    // "0||0" when the whole measure is chosen, else the first chosen entry of the title list.
    std::string GetErstenGewaehltenTitel() const;
    std::string GetTitelName(const std::string& titelID) const;
    std::string GetParentTitelID(const std::string& titelID) const;
    // Names from the top-level title down, joined by " -> ".
    std::string GetTitelPfad(const std::string& titelID) const;
    // A browser opened for one title alone has no chosen title; this is the title it shows: the
    // entry whose path (" --> " before each name, from the top-level title down) is the measure
    // value "massnahme_pfad"; of several with that path, or of none, the one a held protocol is
    // filed under; "0" when the path is empty (the measure itself). Empty for a browser with
    // chosen titles and when it cannot be told.
    std::string GetEigenenTitel() const;
    // Whether a protocol of this title belongs in the browser's lists: a chosen title, or the
    // title of a browser opened for it alone.
    bool IsTitelGezeigt(const std::string& titelID) const;

private:
    std::string m_titelbaum;
    common::Massnahmeninfos m_infos;
    std::vector<std::string> m_titel;
    std::set<std::string> m_gewaehlt;
    std::vector<std::unique_ptr<common::CProtokoll>> m_protokolle;
};

// The protocols by identifier, each as CProtokolle::FindProtokoll finds it (of equal identifiers
// the last), for the rows of a selection: tens of thousands of rows, each searched for through all
// protocols, would make the work grow with the square. Valid while the protocols stay as they are.
class ProtokollIndex {
public:
    explicit ProtokollIndex(const CProtokolle& protokolle);
    const common::CProtokoll* Find(const std::string& id) const;

private:
    std::unordered_map<std::string, const common::CProtokoll*> m_nachId;
};

} // namespace browser
