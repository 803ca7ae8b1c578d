#pragma once

#include "common/feld_strings.h"
#include "common/protokoll.h"
#include "platform/draw/device_context.h"
#include "testobjects/renderer_seam.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The test object of one open protocol: its identity (the attributes of the protocol XML), its
// two data texts with the changed flag, the location texts and named values of each
// measurement row, and the measure information that the printed page header shows. Texts are
// Windows-1252. One class per test type derives from it and prints its pages.
namespace testobjects {

class CVirtVersuch : public common::CVersuchData {
public:
    CVirtVersuch();
    virtual ~CVirtVersuch();
    CVirtVersuch(const CVirtVersuch&) = delete;
    CVirtVersuch& operator=(const CVirtVersuch&) = delete;

    // Prints page seite (from 1) into rect of dc.
    virtual void PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect) = 0;

    // False, and nothing changed, when the text is no XML or has no "protokoll" element. Read
    // through the protocol record, which owns the format (old versions come upgraded). The
    // measurement rows of the text are kept aside as they are: the pages fill their own rows
    // when they store, and only rows no page produced are written back as read.
    bool ReadXml(std::string_view xml, bool neuanlage);
    // The protocol (no declaration) with its measurement rows rebuilt from the rows the pages
    // stored. When no page stored a row, the rows read are written back unchanged, so a test type
    // whose pages do not fill rows never loses them; a lone row that stood at the header's place
    // follows the header.
    std::string WriteXml();

    void SetMassnahmeInfos(std::string_view infos, std::string_view fusstext);
    // The measure's protocol-number prefix, as the infos gave it.
    const std::string& GetProtNrPrefix() const { return m_protNrPrefix; }
    // The texts are stored as a field setter stores them ("|" and "@" as "#", braces as parentheses).
    bool SetStationSchichtLage(int messung, std::string_view station, std::string_view schicht, std::string_view lage);
    // A value that is not finite is stored as an empty one, which the row then leaves out; others
    // are stored as a field setter stores them, with brackets as parentheses.
    bool SetMesswert(int messung, std::string_view key, std::string_view value);
    // "[key|value]" for every pair of the row with a value.
    std::string FormatMesswerte(int messung) const;
    void SetBindemittelMesswerte();
    void UpdateProtNrKuerzel();
    int GetSeitenanzahl() const;
    // The pages a print job prints: the stored count, which a damaged protocol may give as
    // millions, kept to what a file note can print at most.
    int GetDruckseitenanzahl() const;

    void PrintStandardSeite(int seite, platform::DeviceContext* dc, platform::Rect rect, int druckCode);
    void PrintSeitenrahmen(int seite, platform::DeviceContext* dc, platform::Rect rect, int druckCode,
                           ProtokollRenderer& renderer, ProtokollRenderer::Texte& texte);

    bool IsGeaendert() const { return m_geaendert; }
    void ResetGeaendert() { m_geaendert = false; }

    std::string GetID() const { return m_id; }
    void SetID(std::string_view id) { m_id = id; }
    std::string GetTitelID() const { return m_titelId; }
    void SetTitelID(std::string_view titelId) { m_titelId = titelId; }
    std::string GetPruefartID() const { return m_pruefartId; }
    std::string GetPruefunterartKuerzel() const { return m_pruefunterartKuerzel; }
    void SetPruefunterartKuerzel(std::string_view kuerzel) { m_pruefunterartKuerzel = kuerzel; }
    std::string GetVersion() const { return m_version; }
    int GetPruefartVER() const { return m_variante; }
    // The application sets the variant before reading; the protocol's attribute replaces it.
    void SetPruefartVER(int variante) { m_variante = variante; }

    const std::string& GetDatenAllgemein() const { return daten_allgemein; }
    const std::string& GetDatenSpeziell() const { return daten_speziell; }

    // The norm title of the test type; the application's fallback for general item 0.1.
    std::string m_strTitel;

protected:
    // The text of the page header line: measure name, remark, client, number prefix.
    std::string kopfText() const;
    ProtokollRenderer::Texte seitenTexte() const;

    std::string m_pruefunterartKuerzel;

private:
    using Messwerte = std::map<std::string, std::string, std::less<>>;

    std::string m_pruefartId;
    int m_variante = 0;
    std::string m_massnahme;
    std::string m_auftraggeber;
    std::string m_stationBeiOeffnung;
    std::string m_protNrPrefix;
    std::string m_fusstext;
    int m_standardSeitenanzahl = 1;
    std::vector<std::string> m_stationen;
    std::vector<std::string> m_schichten;
    std::vector<std::string> m_lagen;
    std::vector<std::unique_ptr<Messwerte>> m_messwerte;
    // The rows of the protocol as read, and whether they were one row placed by the header.
    std::vector<common::MESSUNG> m_gelesenZeilen;
    bool m_gelesenAmKopf = false;
    std::string m_version;
    std::string m_id;
    std::string m_titelId;
};

} // namespace testobjects
