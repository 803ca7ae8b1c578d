#include "measures/beispieldaten.h"

#include "common/protokoll.h"
#include "measures/kopfsatz.h"
#include "measures/massnahme.h"
#include "measures/resource_file.h"
#include "measures/startup.h"

#include <memory>
#include <system_error>

namespace measures {

namespace fs = std::filesystem;

bool SchreibeBeispielMassnahme(const fs::path& ordner, const BeispielMassnahme& b)
{
    if (!SchreibeNeueMassnahmenDatei(ordner / b.dateiname))
        return false;
    // A measure created in this run works on its measure file itself, as the overview's
    // new-measure command does.
    CMassnahme m;
    if (!m.OpenNeu({{"dateiname", b.dateiname}}, ordner.string()))
        return false;
    m.SetMetadatum("bezeichnung", b.bezeichnung);
    m.SetMetadatum("protNrPraefix", b.praefix);
    m.SetMetadatum("auftraggeber", b.auftraggeber);
    m.SetMetadatum("ausfueFirma", b.baufirma);
    m.SetMetadatum("auftragnr", b.auftragnr);
    m.SetMetadatum("datumAngelegt", b.angelegt);
    m.SetMetadatum("notiz", b.notiz);
    if (!m.WriteMetadaten())
        return false;
    std::vector<std::string> eintraege;
    for (const BeispielTitel& t : b.titel)
        eintraege.push_back(t.id + "|" + t.name + "|" + t.level + "|" + t.notiz);
    // Inserted at the top one by one, so in reverse order.
    for (auto it = b.titel.rbegin(); it != b.titel.rend(); ++it)
        m.InsertTitel("0", it->id, it->name, it->level, it->notiz);
    if (!m.WriteTitelliste())
        return false;
    m.SetVorgabe("PRUEFER", "Demo");
    if (!m.WriteVorgabedaten())
        return false;
    for (const BeispielProtokoll& bp : b.protokolle) {
        auto p = std::make_unique<common::CProtokoll>();
        if (!p->Init(bp.id, bp.titelID, bp.pruefart))
            return false;
        p->SetDaten("{" + b.bezeichnung + "|Protokoll " + bp.nummer + "}{Labor|||||||||}{}",
                    bp.datenSpeziell.empty() ? "{}{}{}{}{}" : bp.datenSpeziell);
        p->SetProtokollNr(bp.nummer);
        p->SetPruefdatum(bp.datum);
        for (std::size_t i = 0; i < bp.messungen.size(); ++i) {
            common::MESSUNG messung;
            messung.lfdNr = std::to_string(i + 1);
            messung.lfdNrWert = static_cast<int>(i + 1);
            messung.station = bp.messungen[i].size() > 0 ? bp.messungen[i][0] : "";
            messung.schicht = bp.messungen[i].size() > 1 ? bp.messungen[i][1] : "";
            messung.lage = bp.messungen[i].size() > 2 ? bp.messungen[i][2] : "";
            p->AddMessung(messung);
        }
        p->SetEckdatenGruppe();
        if (!m.AddProtokoll(std::move(p)))
            return false;
    }
    return true;
}

std::vector<BeispielMassnahme> DemoMassnahmen()
{
    std::vector<BeispielMassnahme> liste;

    BeispielMassnahme strasse;
    strasse.dateiname = "B27_Ortsumgehung.lor";
    strasse.bezeichnung = "B 27 Ortsumgehung Neustadt";
    strasse.praefix = "2701";
    strasse.auftraggeber = "Landesbetrieb Stra\xdf"
                           "enbau|Hauptstra\xdf"
                           "e 12|Neustadt|71234";
    strasse.baufirma = "Tiefbau M\xfcller GmbH|Industriestr. 4|Altdorf|71200";
    strasse.auftragnr = "A-2024-117";
    strasse.angelegt = "12.03.2024";
    strasse.notiz = "Verdichtungskontrollen im Dammbereich, Abschnitt 1 bis 3.";
    strasse.titel = {{"240312080000", "Abschnitt 1", "1", "Damm km 0+000 bis 0+800"},
                     {"240312080100", "Dammsch\xfcttung", "2", ""},
                     {"240312080200", "Planum", "2", "Planum vor Frostschutz"},
                     {"240312080300", "Abschnitt 2", "1", ""},
                     {"240312080400", "Bodenaustausch", "2", ""}};
    strasse.protokolle = {
        {"240312090000",
         "240312080100",
         "1001",
         "2701-001",
         "14.03.2024",
         "{}{}{}{}{}",
         {{"km 0+150", "Schicht 1", "Mitte"}}},
        {"240312090100",
         "240312080100",
         "1002",
         "2701-002",
         "15.03.2024",
         "",
         {{"km 0+200", "Schicht 1", "links"}, {"km 0+250", "Schicht 1", "rechts"}}},
        {"240312090200", "240312080200", "1005", "2701-003", "18.03.2024", "", {{"km 0+400", "Planum", "Mitte"}}},
        {"240312090300", "240312080200", "1003", "2701-004", "18.03.2024", "", {{"km 0+420", "Planum", "links"}}},
        {"240312090400", "240312080400", "1000", "2701-005", "21.03.2024", "", {{"km 1+050", "Austausch", ""}}},
        {"240312090500", "0", "1020", "2701-006", "22.03.2024", "", {}}};
    liste.push_back(strasse);

    BeispielMassnahme halle;
    halle.dateiname = "Gewerbegebiet_Nord.lor";
    halle.bezeichnung = "Gewerbegebiet Nord, Halle 3";
    halle.praefix = "3105";
    halle.auftraggeber = "Stadtwerke Altdorf|Am Markt 1|Altdorf|71200";
    halle.baufirma = "Bau und Boden AG|Ringstr. 8||70100";
    halle.auftragnr = "GN-3";
    halle.angelegt = "02.05.2024";
    halle.notiz = "Gr\xfcndung auf Bodenaustausch.";
    halle.titel = {{"240502100000", "Baugrube", "1", ""}, {"240502100100", "Hallensohle", "1", ""}};
    halle.protokolle = {{"240502110000", "240502100000", "1001", "3105-001", "06.05.2024", "", {{"Achse A", "", ""}}},
                        {"240502110100", "240502100000", "1006", "3105-002", "07.05.2024", "", {{"Probe 1", "", ""}}},
                        {"240502110200", "240502100100", "1011", "3105-003", "08.05.2024", "", {{"Feld 2", "", ""}}}};
    liste.push_back(halle);

    BeispielMassnahme klein;
    klein.dateiname = "Kanal_Lindenweg.lor";
    klein.bezeichnung = "Kanalsanierung Lindenweg";
    klein.praefix = "4410";
    klein.auftraggeber = "Gemeinde Birkenau|Rathausplatz 2|Birkenau|69488";
    klein.auftragnr = "K-88";
    klein.angelegt = "20.06.2024";
    liste.push_back(klein);
    return liste;
}

bool LegeDemoDatenAn(const fs::path& programmOrdner, std::string& fehler)
{
    const fs::path daten = programmOrdner / "data";
    CreateDatenOrdner(daten / "massnahmen", daten / "runtime", daten / "lock", daten / "tmp");
    std::error_code ec;
    fs::create_directories(programmOrdner / "db", ec);
    for (const BeispielMassnahme& b : DemoMassnahmen()) {
        if (fs::exists(daten / "massnahmen" / b.dateiname, ec))
            continue;
        if (!SchreibeBeispielMassnahme(daten / "massnahmen", b)) {
            fehler = "Die Ma\xdfnahme " + b.dateiname + " konnte nicht angelegt werden.";
            return false;
        }
    }
    CResourceFile logo;
    if (logo.Open(nullptr, "IDU_BINARY_DEFAULT_SYS", "BINARY") &&
        !PruefeStandardLogo(programmOrdner,
                            std::string_view(reinterpret_cast<const char*>(logo.GetData()), logo.GetSize()))) {
        fehler = "Das Firmenlogo lor.sys konnte nicht geschrieben werden.";
        return false;
    }
    return true;
}

} // namespace measures
