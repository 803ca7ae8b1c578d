#include "measures/beispieldaten.h"

#include "common/protokoll.h"
#include "common/pruefarten.h"
#include "common/versuchsarten.h"
#include "measures/kopfsatz.h"
#include "measures/massnahme.h"
#include "measures/resource_file.h"
#include "measures/startup.h"
#include "platform/core/files.h"

#include <algorithm>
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
    common::CVersuchsarten katalog;
    (void)katalog.Load();
    for (const BeispielProtokoll& bp : b.protokolle) {
        auto p = std::make_unique<common::CProtokoll>();
        if (!p->Init(bp.id, bp.titelID, bp.pruefart))
            return false;
        // As the editor stores a protocol: the norm title in the title line, the location in the
        // header unless the type takes it per measurement, the number with the type's
        // abbreviation ("0001-PV") and the test date as yyyyMMdd.
        const std::string kuerzel = katalog.Select(bp.pruefart, 0) ? katalog.GetKuerzel() : std::string();
        std::string titel;
        for (int i = 0; i < katalog.GetCount(); ++i)
            if (katalog.GetIdAt(i) == bp.pruefart) {
                titel = katalog.GetTitelAt(i);
                break;
            }
        const common::Pruefart* art = common::FindPruefart(common::PruefartNummer(bp.pruefart), 0);
        const bool jeMessung = art && art->stationJeMessung;
        const auto teil = [&bp](std::size_t zeile, std::size_t n) {
            return zeile < bp.messungen.size() && n < bp.messungen[zeile].size() ? bp.messungen[zeile][n]
                                                                                 : std::string();
        };
        // The construction section: the name of the title the protocol stands under.
        std::string abschnitt;
        for (const BeispielTitel& t : b.titel)
            if (t.id == bp.titelID)
                abschnitt = t.name;
        std::string kopf = "{" + abschnitt;
        for (std::size_t n = 0; n < 3; ++n)
            kopf += "|" + (jeMessung ? std::string() : teil(0, n));
        kopf += "|||||" + bp.nummer + (kuerzel.empty() ? "" : "-" + kuerzel) + "|" + bp.datum + "||||||}";
        p->SetPruefunterartKuerzel(kuerzel);
        p->SetDaten("{|" + titel + "}" + kopf + "{|}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}",
                    bp.datenSpeziell.empty() ? "{}{}{}{}{}" : bp.datenSpeziell);
        // A type with its location in the header has one row at the header's place.
        const std::size_t zeilen = jeMessung ? bp.messungen.size() : std::min<std::size_t>(bp.messungen.size(), 1);
        for (std::size_t i = 0; i < zeilen; ++i) {
            common::MESSUNG messung;
            messung.lfdNr = std::to_string(i);
            messung.lfdNrWert = static_cast<int>(i);
            messung.station = teil(i, 0);
            messung.schicht = teil(i, 1);
            messung.lage = teil(i, 2);
            p->AddMessung(messung);
        }
        p->SetEckdatenGruppe();
        if (!m.AddProtokoll(std::move(p)))
            return false;
    }
    return true;
}

namespace {

// A Proctor test of five compactions as its entry page stores the inputs: tara, tara with dry
// and with wet sample, specimen heights, mould with wet sample, grain density and the mould
// (form A of the mould table, 4250 g, 100 mm by 120 mm).
constexpr const char* kProctorMesswerte = "{}{}{50.2@51.0@49.8@50.5@50.9|342.5@349.6@336.8@347.0@332.0|"
                                          "360.6@373.8@364.9@381.1@369.1|||120.0@120.0@120.0@120.0@120.0|"
                                          "6093.7@6186.8@6252.5@6259.3@6235.5||||2.650|A|4250.0|100.0|120.0||||||||0}";

// The laboratory's Proctor moulds (DIN 18127 forms A, B and C): name, diameter and height in mm,
// drop height in mm, rammer mass in g, layers, blows per layer, largest grain in mm, mould mass
// in g, the form (0 A, 1 B, 2 C).
constexpr const char* kProctorZylinder = "Proctorzylinder des Labors\r\n"
                                         "[1|Form A, 100 mm|100|120|300|2500|3|25|20||4250||||0]\r\n"
                                         "[2|Form B, 150 mm|150|125|450|4500|3|22|31.5||6300||||1]\r\n"
                                         "[3|Form C, 250 mm|250|200|600|15000|3|22|63||21000||||2]\r\n";

} // namespace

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
         "0001",
         "20240314",
         kProctorMesswerte,
         {{"km 0+150", "Schicht 1", "Mitte"}}},
        {"240312090100",
         "240312080100",
         "1002",
         "0002",
         "20240315",
         "",
         {{"km 0+200", "Schicht 1", "links"}, {"km 0+250", "Schicht 1", "rechts"}}},
        {"240312090200", "240312080200", "1005", "0003", "20240318", "", {{"km 0+400", "Planum", "Mitte"}}},
        {"240312090300", "240312080200", "1003", "0004", "20240318", "", {{"km 0+420", "Planum", "links"}}},
        {"240312090400", "240312080400", "1000", "0005", "20240321", "", {{"km 1+050", "Austausch", ""}}},
        {"240312090500", "0", "1020", "0006", "20240322", "", {}}};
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
    halle.protokolle = {
        {"240502110000", "240502100000", "1001", "0001", "20240506", kProctorMesswerte, {{"Achse A", "", ""}}},
        {"240502110100", "240502100000", "1006", "0002", "20240507", "", {{"Probe 1", "", ""}}},
        {"240502110200", "240502100100", "1011", "0003", "20240508", "", {{"Feld 2", "", ""}}}};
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
    std::error_code ec;
    // Only a folder this creates (or created before) becomes the demo's; never one it did not write.
    const bool demoOrdner = !fs::exists(daten, ec) || fs::exists(daten / kDemoMarke, ec);
    CreateDatenOrdner(daten / "massnahmen", daten / "runtime", daten / "lock", daten / "tmp");
    fs::create_directories(programmOrdner / "db", ec);
    // The master data the demo protocols need; a table already there is the laboratory's.
    if (!fs::exists(programmOrdner / "db" / "gd_proctor.db", ec) &&
        !platform::writeBinaryFile(programmOrdner / "db" / "gd_proctor.db", kProctorZylinder)) {
        fehler = "Die Tabelle der Proctorzylinder konnte nicht geschrieben werden.";
        return false;
    }
    // Marks the data folder as the demo's: the run command may replace it with a fresh one.
    if (demoOrdner && !platform::writeBinaryFile(daten / kDemoMarke, "Von lor-demo angelegt.\r\n")) {
        fehler = "Die Datei " + std::string(kDemoMarke) + " konnte nicht geschrieben werden.";
        return false;
    }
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
