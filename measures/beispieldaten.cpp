#include "measures/beispieldaten.h"

#include "common/laststufen_katalog.h"
#include "common/master_data_file.h"
#include "common/protokoll.h"
#include "common/pruefarten.h"
#include "common/versuchsarten.h"
#include "measures/massnahme.h"
#include "measures/neue_massnahme.h"
#include "measures/resource_file.h"
#include "measures/startup.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <algorithm>
#include <memory>
#include <system_error>

namespace measures {

namespace fs = std::filesystem;

bool SchreibeBeispielMassnahme(const fs::path& ordner, const BeispielMassnahme& b)
{
    // As the overview's new-measure command creates it (with an empty title list, which a
    // measure without titles keeps), identified by the day it was created.
    const std::string id = b.angelegt.size() == 10
                               ? b.angelegt.substr(8, 2) + b.angelegt.substr(3, 2) + b.angelegt.substr(0, 2) + "000000"
                               : std::string("000000000000");
    if (!platform::createExclusive(ordner / b.dateiname, NeueMassnahmeBytes(id, b.bezeichnung, b.praefix)))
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
        eintraege.push_back(TitelEintrag({t.id, t.name, t.level, t.notiz}));
    // Inserted at the top one by one, so in reverse order.
    for (auto it = b.titel.rbegin(); it != b.titel.rend(); ++it)
        m.InsertTitel("0", it->id, it->name, it->level, it->notiz);
    if (!m.WriteTitelListe())
        return false;
    m.SetVorgabe("PRUEFER", b.pruefer);
    if (!m.WriteVorgabedaten())
        return false;
    common::CVersuchsarten katalog;
    // The built-in catalogue: always there.
    (void)katalog.Load();
    for (const BeispielProtokoll& bp : b.protokolle) {
        auto p = std::make_unique<common::CProtokoll>();
        if (!p->Init(bp.id, bp.titelID, bp.pruefart))
            return false;
        p->SetPruefartVER(bp.variante);
        // As the editor stores a protocol: the norm title in the title line, the location in the
        // header unless the type takes it per measurement, the number with the sub-type code
        // ("0001-PV"; the type's abbreviation unless the page chose one) and the test date as
        // yyyyMMdd.
        const std::string kuerzel = !bp.kuerzel.empty()                        ? bp.kuerzel
                                    : katalog.Select(bp.pruefart, bp.variante) ? katalog.GetKuerzel()
                                                                               : std::string();
        std::string titel;
        for (int i = 0; i < katalog.GetCount(); ++i)
            if (katalog.GetIdAt(i) == bp.pruefart &&
                (bp.variante == 0 || katalog.GetVarianteAt(i) == std::to_string(bp.variante))) {
                titel = katalog.GetTitelAt(i);
                break;
            }
        const common::Pruefart* art = common::FindPruefart(common::PruefartNummer(bp.pruefart), bp.variante);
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
        std::string boden = bp.boden; // three header lines
        while (std::count(boden.begin(), boden.end(), '|') < 2)
            boden += '|';
        kopf += "|" + boden + "||" + bp.nummer + (kuerzel.empty() ? "" : "-" + kuerzel) + "|" + bp.datum + "|||" +
                b.pruefer + "|||}";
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
            messung.text = teil(i, 3);
            p->AddMessung(messung);
        }
        p->SetEckdatenGruppe();
        if (!m.AddProtokoll(std::move(p)))
            return false;
    }
    return true;
}

namespace {

// The demo protocols' data as their pages store them: the readings a laboratory took, and what
// the pages compute from them (results, print data, charts; the key data are in the rows below).
// A test opens and saves each in lor2 and expects these texts unchanged, so a change of a page's
// evaluation shows here. Decimal points are ".", masses in g.

// Proctor test of five compactions: tara, tara with dry and with wet sample, specimen heights,
// mould with wet sample, grain density and the mould as chosen from the mould table (form A,
// 4250 g, 100 mm by 120 mm, 2.5 kg rammer falling 300 mm, three layers of 25 blows, grains up to
// 20 mm).
constexpr const char* kProctorMesswerte =
    "{}{}{50.2@51.0@49.8@50.5@50.9|342.5@349.6@336.8@347.0@332.0|360.6@373.8@364.9@381.1@369.1|0.062@0.081@0.098@0.115@"
    "0.132||120.0@120.0@120.0@120.0@120.0|6093.7@6186.8@6252.5@6259.3@6235.5||||2.650|A|4250.0|100.0|120.0|300|2500|3|"
    "25|20|||0|||||0.06|0.14|1.80|1.95}{|||2.650|0.099|1.936||}{50.2@51.0@49.8@50.5@50.9@@@@@|342.5@349.6@336.8@347.0@"
    "332.0@@@@@|360.6@373.8@364.9@381.1@369.1@@@@@|0.062@0.081@0.098@0.115@0.132@@@@@|4250.0@4250.0@4250.0@4250.0@4250."
    "0@4250.0@4250.0@4250.0@4250.0@4250.0|120.0@120.0@120.0@120.0@120.0@@@@@|942.5@942.5@942.5@942.5@942.5@@@@@|6093.7@"
    "6186.8@6252.5@6259.3@6235.5@@@@@|5985.9@6041.7@6074.1@6052.2@6004.3@@@@@|1.956@2.055@2.125@2.132@2.107@@@@@|1.842@"
    "1.901@1.935@1.912@1.861@@@@@||||@@@@@@@@@|@@@@@@@@@|2.650|0.305@0.283@0.270@0.278@0.298@@@@@|0.191@0.129@0.080@0."
    "059@0.052@@@@@|0.099@0.080@0.121@0.073@0.127@@|1.936@1.897@1.878@1.839|0.270@0.284@0.291@0.306|0.077@0.133@0.055@"
    "0.154@0.053@@|||A|100.0|120.0|942.5|4250.0|300|2500|3|25|20|}{0.06@0.08@0.10@0.12@0.14|1.80@1.85@1.90@1.95|0.062@"
    "0.081@0.098@0.115@0.132|1.842@1.901@1.935@1.912@1.861|0.062@0.081@0.098@0.115@0.132|1.842@1.901@1.935@1.912@1.861|"
    "0.000@0.100@0.150@0.200@0.250@0.300@0.350@0.400@0.450@0.500|2.650@2.095@1.896@1.732@1.594@1.476@1.375@1.286@1.209@"
    "1.140}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Field density by sand replacement at two points of the first layer: water-content sample (tara,
// wet, dry), calibrated sand of 1.420 g/cm3 and its mass in the hole, the soil taken out, grain
// density and the reference Proctor test 2701-0001-PV, 98 % required.
constexpr const char* kDichteMesswerte =
    "{}{}{km 0+200@km 0+250|1. Lage@1. "
    "Lage|links@rechts|120.0@118.5|655.3@640.2|612.9@596.1|1.420@1.420|3105.0@2980.0|0.0@0.0|450.0@452.0|2.650@2.650|1@"
    "1@0@0@0|2701-0001-PV@2701-0001-PV|1.936@1.936|0.099@0.099|@|@|@|98@98|4973.7@4876.2||||3004}{}{km 0+200@km "
    "0+250|1. Lage@1. "
    "Lage|links@rechts|120.0@118.5|655.3@640.2|612.9@596.1|0.086@0.092|1.420@1.420|3105.0@2980.0|0.0@0.0|2186.6@2098.6|"
    "450.0@452.0|4165.4@4050.2|2.069@2.108|1.905@1.930|0.086@0.092|1.905@1.930|2.650@2.650|0.281@0.272|0.117@0.094|0."
    "164@0.178|0.391@0.373|0.583@0.656|1@1@0@0@0|2701-0001-PV@2701-0001-PV|1.936@1.936|0.099@0.099||||||98.4@99.7|98@"
    "98|4973.7@4876.2|||3004}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Static plate load test on the subgrade, 300 mm plate: first loading to 0.5 MN/m2, unloading,
// second loading to 0.4 MN/m2, dial readings in 0.01 mm; 45 MN/m2 and Ev2/Ev1 <= 2.5 required.
constexpr const char* kPlattendruckMesswerte =
    "{}{}{6|0.080@0.160@0.240@0.320@0.400@0.500|75@141@204@262@317@380|3|0.250@0.125@0.000|352@327@262|5|0.080@0.160@0."
    "240@0.320@0.400|296@329@359@388@414|||1.00|300|Schluff, kiesig||PDG "
    "3|0815|Messuhr|M-4|||||||45|2.5}{30.0|61.6|2.05}{6|0.080@0.160@0.240@0.320@0.400@0.500|75@141@204@262@317@380|75@"
    "141@204@262@317@380|3|0.250@0.125@0.000|352@327@262|352@327@262|5|0.080@0.160@0.240@0.320@0.400|296@329@359@388@"
    "414|296@329@359@388@414|||0.048|9.004|-3.002|30.0|2.619|4.432|-1.562|61.6|2.05|||1.00|300|Schluff, kiesig||PDG "
    "3|0815|Messuhr|M-4||45|2.5}{0.0@0.1@0.2@0.3@0.4@0.5|0@50@100@150@200@250@300@350@400@450|0.080@0.160@0.240@0.320@"
    "0.400@0.500|75@141@204@262@317@380|0.000@0.125@0.250@0.500|262@327@352@380|0.000@0.080@0.160@0.240@0.320@0.400|"
    "262@296@329@359@388@414}{Ev2/Ev1:_2.05}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Light falling weight, 10 kg, three points on the subgrade: three settlements each, 25 MN/m2
// required, settling time, compensation material and the device.
constexpr const char* kFallplatte10Messwerte =
    "{}{}{km 0+420#CRLF#@km 0+440#CRLF#@km "
    "0+460#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|Planum#CRLF#@Planum#CRLF#@Planum#CRLF#@#CRLF#@#CRLF#@"
    "#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|links@Achse@rechts|0.548@0.612@0.702|0.562@0.598@0.688|0.551@0.605@0.695|25@25@"
    "25|14.20@14.80@15.60|Sand|LFG 1|10|72|300|A-17|15|70|2|Sand||}{}{km 0+420#CRLF#@km 0+440#CRLF#@km "
    "0+460#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|Planum#CRLF#@Planum#CRLF#@Planum#CRLF#@#CRLF#@#CRLF#@"
    "#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|links@Achse@rechts|0.548@0.612@0.702|0.562@0.598@0.688|0.551@0.605@0.695|0.554@"
    "0.605@0.695|40.6@37.2@32.4|25@25@25|LFG "
    "1|10|72|300|A-17|15|70|2|Sand|||14.20@14.80@15.60}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Light falling weight, 15 kg, three points on the frost protection layer, 50 MN/m2 required.
constexpr const char* kFallplatte15Messwerte =
    "{}{}{km 1+020#CRLF#@km 1+050#CRLF#@km "
    "1+080#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|Frostschutzschicht#CRLF#@Frostschutzschicht#CRLF#@"
    "Frostschutzschicht#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|rechts@Achse@links|0.412@0.455@0.398|0."
    "405@0.448@0.402|0.418@0.451@0.395|50@50@50|9.80@10.20@9.60|Sand|LFG 15|15|72|300|B-22|15|105|2|Sand||}{}{km "
    "1+020#CRLF#@km 1+050#CRLF#@km "
    "1+080#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|Frostschutzschicht#CRLF#@Frostschutzschicht#CRLF#@"
    "Frostschutzschicht#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#@#CRLF#|rechts@Achse@links|0.412@0.455@0.398|0."
    "405@0.448@0.402|0.418@0.451@0.395|0.412@0.451@0.398|81.9@74.8@84.8|50@50@50|LFG "
    "15|15|72|300|B-22|15|105|2|Sand|||9.80@10.20@9.60}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Grain size of the frost protection material 0/32: 5000 g dry sieved on eleven sieves, the pan
// computed.
constexpr const char* kKornFrostschutzMesswerte = cp1252<
    "{2}{}{0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@45|||5000.0|1|Trockensiebung|1@1@1@1@1@1@1@1@0@0@1@0@0@1@0@1@0@0|||||||"
    "133.5@176.2@398.7@626.4@423.8@476.0@601.2@773.9@951.3@248.6}{}{@0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@45|190.4@133."
    "5@176.2@398.7@626.4@423.8@476.0@601.2@773.9@951.3@248.6|3.8@2.7@3.5@8.0@12.5@8.5@9.5@12.0@15.5@19.0@5.0@0.0|@3.8@"
    "6.5@10.0@18.0@30.5@39.0@48.5@60.5@76.0@95.0@100.0||||5000.0||Trockensiebung|||Tonanteil (0 - 0,002 mm)@Anteil < "
    "0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - 63 mm)@Steinanteil (> 63 "
    "mm)@Ungleichförmigkeitsgrad@Krümmungszahl@@@Siebweite bei 10% Durchgang@@@Siebweite bei 30% Durchgang@@Siebweite "
    "bei 60% Durchgang|T@@U@S@G@X@U@Cc@k@k@d10@d15@d17@d30@d50@d60@d85@<fs>j<fn><t>o|%@%@%@%@%@%@-@-@m/s@m/"
    "s@mm@mm@mm@mm@mm@mm@mm@°|0.3@3.8@3.5@35.2@61.0@@31.2@0.4863@2.892e-4@7.218e-4@0.2495@0.3953@0.4636@0.9717@4.4@7.8@"
    "21.8@39.2|Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 "
    "mm)@Kiesanteil (2 - 63 mm)@Steinanteil (> 63 mm)@Ungleichförmigkeitsgrad@Krümmungszahl@K-Wert nach Beyer@K-Wert "
    "nach Hazen@Siebweite bei 10% Durchgang@Siebweite bei 15% Durchgang@Siebweite bei 17% Durchgang@Siebweite bei 30% "
    "Durchgang@Siebweite bei 50% Durchgang@Siebweite bei 60% Durchgang@Siebweite bei 85% Durchgang@Scherwinkel Lang & "
    "Huder|||}{0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|0.063@0.125@0.25@0.5@1@"
    "2@4@8@16@31.5@45|3.8@6.5@10.0@18.0@30.5@39.0@48.5@60.5@76.0@95.0@100.0|||||0|6.50|0.125||6.50}{}{}{}{}{}{}{}{}{}{}"
    "{}{}{}{}">;

// Grain size of the subgrade, a silty sand: 800 g washed and sieved on eight sieves.
constexpr const char* kKornPlanumMesswerte = cp1252<
    "{2}{}{0.063@0.125@0.25@0.5@1@2@4@8|||800.0|1|Nasssiebung|1@1@1@1@1@1@1@1@0@0@1@0@0@1@0@1@0@0|||||||103.9@208.3@"
    "207.5@112.9@55.6@28.3@11.8}{}{@0.063@0.125@0.25@0.5@1@2@4@8|71.7@103.9@208.3@207.5@112.9@55.6@28.3@11.8|9.0@13.0@"
    "26.0@25.9@14.1@7.0@3.5@1.5@0.0|@9.0@22.0@48.0@73.9@88.0@95.0@98.5@100.0||||800.0||Nasssiebung|||Tonanteil (0 - "
    "0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - 63 "
    "mm)@Steinanteil (> 63 mm)@Ungleichförmigkeitsgrad@Krümmungszahl@@@Siebweite bei 10% Durchgang@@@Siebweite bei 30% "
    "Durchgang@@Siebweite bei 60% "
    "Durchgang|T@@U@S@G@X@U@Cc@k@k@d10@d15@d17@d30@d50@d60@d85@<fs>j<fn><t>o|%@%@%@%@%@%@-@-@m/s@m/"
    "s@mm@mm@mm@mm@mm@mm@mm@°|@9.0@@85.9@5.0@@5.1@1.0746@2.998e-5@5.199e-5@0.0669@0.0891@0.0988@0.1566@0.2632@0.3409@0."
    "8450|Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil "
    "(2 - 63 mm)@Steinanteil (> 63 mm)@Ungleichförmigkeitsgrad@Krümmungszahl@K-Wert nach Beyer@K-Wert nach "
    "Hazen@Siebweite bei 10% Durchgang@Siebweite bei 15% Durchgang@Siebweite bei 17% Durchgang@Siebweite bei 30% "
    "Durchgang@Siebweite bei 50% Durchgang@Siebweite bei 60% Durchgang@Siebweite bei 85% Durchgang@Scherwinkel Lang & "
    "Huder|||}{0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|0.063@0.125@0.25@0.5@1@"
    "2@4@8|9.0@22.0@48.0@73.9@88.0@95.0@98.5@100.0|||||0|22.00|0.125||22.00}{}{}{}{}{}{}{}{}{}{}{}{}{}{}">;

// Nuclear gauge in mode WT at two points of the second layer: two water contents and three dry
// densities each, the reference Proctor test, 98 % required, the gauge.
constexpr const char* kTroxlerMesswerte =
    "{}{}{km 0+300@km 0+350|2. Lage@2. "
    "Lage|Mitte@links|0.094@0.089|0.097@0.091|@|1.902@1.921|1.915@1.930|1.908@1.926||2.650@2.650|1@1@0@0@0|2701-0001-"
    "PV@2701-0001-PV|1.936@1.936|0.099@0.099|@|@|@|98@98||S 24117|3440|Cs-137|Am-241/Be|0}{}{km 0+300@km 0+350|2. "
    "Lage@2. "
    "Lage|Mitte@links|0.094@0.089|0.097@0.091||0.096@0.090|1.902@1.921|1.915@1.930|1.908@1.926|1.908@1.926|0.096@0.090|"
    "1.908@1.926|2.650@2.650|0.280@0.273|0.097@0.100|0.183@0.173|0.389@0.376|0.654@0.634|1@1@0@0@0|2701-0001-PV@2701-"
    "0001-PV|1.936@1.936|0.099@0.099||||||98.6@99.5|98@98||S "
    "24117|3440|Cs-137|Am-241/Be|2.091@2.099|0}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Soil replacement: the plate load test 2701-0003-LP on the subgrade, 120 MN/m2 required on a
// replacement layer of 40 cm.
constexpr const char* kBodenaustauschMesswerte = "{}{}{2701-0003-LP|30.0|61.6|120|40}{}{2701-0003-LP|30.0|61.6|120|40|"
                                                 "2.05|31|178|51}{||61.6|40}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Binder for the wet fill: the reference Proctor test, natural water content 14.2 %, 12 degrees C,
// lime-cement 50/50 without added water.
constexpr const char* kBindemittelMesswerte =
    cp1252<"{}{}{2701-0001-PV|1.936|0.099|2.650|0.142|12|Weißfeinkalk-Zement-Gemisch   "
           "50/50|2.13|41|0|0.65}{}{2701-0001-PV|1.936|0.099|2.650|0.142|12|Weißfeinkalk-Zement-Gemisch   "
           "50/50|2.13|41|0}{0@100@10|0@100@5|41|0}{}{}{}{}{}{}{}{}{}{}{}{}{}{}">;

// Consistency limits of a medium plastic clay: four liquid-limit determinations (15 to 36
// blows), two natural water contents, three rolling-out determinations, 7 % over 0.4 mm.
constexpr const char* kZustandsgrenzenMesswerte =
    "{}{}{20.15@21.48@19.82@20.37@@@@30.02@31.15@@10.04@10.51@11.02|47.02@49.87@48.78@50.02@@@@58.14@59.54@@14.99@15."
    "19@16.26|38.72@41.32@40.23@41.40@@@@52.48@53.90@@14.12@14.38@15.35||15@22@29@36|500.00|35.00|0.050}{}{20.15@21.48@"
    "19.82@20.37@@@@30.02@31.15@@10.04@10.51@11.02|47.02@49.87@48.78@50.02@@@@58.14@59.54@@14.99@15.19@16.26|38.72@41."
    "32@40.23@41.40@@@@52.48@53.90@@14.12@14.38@15.35|0.447@0.431@0.419@0.410@@@@0.252@0.248@@0.213@0.209@0.210|15@22@"
    "29@36|0.250||0.250|0.425|0.211|0.215|0.747|0.253|||500.00|35.00|0.050|0.070|0.265}{15@20@25@30@35@40|0.40@0.41@0."
    "42@0.43@0.44@0.45|15.000@22.000@29.000@36.000|0.447@0.431@0.419@0.410|15.000@0.447@40.000@0.406|0.425||0@10@20@30@"
    "40@50@60@70@80@90@100|0.211|0.425|0.215||2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5|0.747||0.425|0.215}{}{}{"
    "}{}{}{}{}{}{}{}{}{}{}{}";

// Water content of three samples of the hall's formation level.
constexpr const char* kWassergehaltMesswerte =
    "{}{}{Probe 1@Probe 2@Probe 3|0,5 m@1,0 m@1,5 "
    "m|Hallensohle@Hallensohle@Hallensohle|45.2@44.8@46.1|312.6@298.4@325.7|281.4@266.9@290.2|Probe|Entnahmetiefe|"
    "Entnahmestelle}{}{Probe 1@Probe 2@Probe 3|0,5 m@1,0 m@1,5 "
    "m|Hallensohle@Hallensohle@Hallensohle|45.2@44.8@46.1|312.6@298.4@325.7|281.4@266.9@290.2|Probe|Entnahmetiefe|"
    "Entnahmestelle|0.132@0.142@0.145|0.140}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Grain density with two 100 ml pycnometers.
constexpr const char* kKorndichteMesswerte =
    "{}{}{K3@K7|62.41@60.88|100.12@99.87|20.0@20.5|92.43@89.63|181.13@178.57}{}{K3@K7|62.41@60.88|100.12@99.87|20.0@20."
    "5|0.998205@0.998100|92.43@89.63|181.13@178.57|2.666@2.672||2.669}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Loss on ignition, two crucibles.
constexpr const char* kGlueverlustMesswerte =
    "{}{}{T3@T5|21.35@22.08|36.42@37.61|35.74@36.91}{}{T3@T5|21.35@22.08|36.42@37.61|35.74@36.91|0.68@0.70|0.045@0.045|"
    "|||0.045}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Lime content, gas-volumetric, two determinations.
constexpr const char* kKalkgehaltMesswerte =
    "{}{}{2.00@2.50|21.0@21.0|100.80@100.80|52.00@65.50|58.20@72.70|53.56@66.90|0.241@0.301|47.85@60.27|0.215@0.271|0."
    "108@0.108|0.013@0.012|12.0@12.0}{}{2.00@2.50|21.0@21.0|100.80@100.80|52.00@65.50|58.20@72.70|53.56@66.90|0.241@0."
    "301|47.85@60.27|0.215@0.271|0.108@0.108|0.013@0.012|12.0@12.0|12.00}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Hydrometer analysis of the clay: hydrometer H 1, grain density 2.669, 50 g, eight readings
// from one minute to 24 hours.
constexpr const char* kSedimentationMesswerte =
    "{}{}{H "
    "1@27.50@65.00@0.5@16.5@14.25@3.0@2.668@50.00@0.063|@1@24.0@24.5@20.50@0.0508@0.09@24.59@78.70|@2@22.0@22.5@20.50@"
    "0.0359@0.09@22.59@72.30|@5@19.0@19.5@20.60@0.0227@0.11@19.61@62.70|@15@15.5@16.0@20.80@0.0131@0.14@16.14@51.60|@"
    "45@12.0@12.5@21.00@0.0075@0.18@12.68@40.60|2@0@9.0@9.5@21.20@0.0046@0.22@9.72@31.10|6@0@7.0@7.5@21.00@0.0027@0.18@"
    "7.68@24.60|24@0@5.0@5.5@20.40@0.0013@0.07@5.57@17.80||||}{}{H "
    "1@27.50@65.00@0.5@16.5@14.25@3.0@2.668@50.00@0.063|@1@24.0@24.5@20.50@0.0508@0.09@24.59@78.70|@2@22.0@22.5@20.50@"
    "0.0359@0.09@22.59@72.30|@5@19.0@19.5@20.60@0.0227@0.11@19.61@62.70|@15@15.5@16.0@20.80@0.0131@0.14@16.14@51.60|@"
    "45@12.0@12.5@21.00@0.0075@0.18@12.68@40.60|2@0@9.0@9.5@21.20@0.0046@0.22@9.72@31.10|6@0@7.0@7.5@21.00@0.0027@0.18@"
    "7.68@24.60|24@0@5.0@5.5@20.40@0.0013@0.07@5.57@17.80}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Permeability with constant head in the triaxial cell: characteristics, h 30 cm, l 12 cm,
// A 78.54 cm2, three hourly readings.
constexpr const char* kWasserdlkbMesswerte =
    "{}{}{Sonderprobe (Ausstechzylinder)|Triaxialzelle|vertikal, von unten nach oben|2.650"
    "|2.012"
    "|0.327|0.142|0.168|300 kPa|300 "
    "kPa|TX-2@30.00@12.00@78.54|05.06.2024@08:00@@@@@|05.06.2024@09:00@1.00@1.00@19.5@175.0@1.93e-06|05.06.2024@10:00@"
    "2.00@1.00@19.5@178.5@1.97e-06|05.06.2024@11:00@3.00@1.00@19.6@176.0@1.94e-06}{}{Sonderprobe "
    "(Ausstechzylinder)|Triaxialzelle|vertikal, von unten nach oben|2.650"
    "|2.012"
    "|0.327|0.142|0.168|300 kPa|300 "
    "kPa|TX-2@30.00@12.00@78.54|05.06.2024@08:00|05.06.2024@09:00@1.00@1.00@19.5@175.0@1.93e-06|05.06.2024@10:00@2.00@"
    "1.00@19.5@178.5@1.97e-06|05.06.2024@11:00@3.00@1.00@19.6@176.0@1.94e-06|||||||||||||1.94e-06}{1.00@1.50@2.00@2.50@"
    "3.00|1.00e-6@1.00e-5@1.00e-4|1.00@2.00@3.00|1.93e-06@1.97e-06@1.94e-06|1}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// Dynamic probing with the light probe DPL 5 to 4 m: blow counts per 10 cm, remarks, the ratings
// of the metres, the probe, starting point and levels.
constexpr const char* kRammsondierungMesswerte = cp1252<
    "{}{}{4@6@5@7@5@4@6@5@3@2@3@2@2@3@3@2@3@3@4@3@8@10@11@12@10@13@14@12@15@14@16@15@22@25@24@28@30@27@31@35|"
    "Auffüllung@@@@@@@@Schluff, weich@@@@@@@@@@@@Sand, mittel@@@@@@@@@@@@Kies, dicht|leicht@leicht@mittel@schwer|DPL "
    "5|10|35.7|10|50|GOK|112.40|2.60|0.80|0.90|1.40}{}{4@6@5@7@5@4@6@5@3@2@3@2@2@3@3@2@3@3@4@3@8@10@11@12@10@13@14@12@"
    "15@14@16@15@22@25@24@28@30@27@31@35|Auffüllung@@@@@@@@Schluff, weich@@@@@@@@@@@@Sand, mittel@@@@@@@@@@@@Kies, "
    "dicht|leicht@leicht@mittel@schwer|DPL "
    "5|10|35.7|10|50|GOK|112.40|2.60|0.80|0.90|1.40}{0@5@10@15@20@25@30@35@40@45@50|0@0.1@0.2@0.3@0.4@0.5@0.6@0.7@0.8@"
    "0.9@1.0@1.1@1.2@1.3@1.4@1.5@1.6@1.7@1.8@1.9@2.0@2.1@2.2@2.3@2.4@2.5@2.6@2.7@2.8@2.9@3.0@3.1@3.2@3.3@3.4@3.5@3.6@3."
    "7@3.8@3.9@4.0@4.1@4.2@4.3@4.4@4.5@4.6@4.7@4.8@4.9@5.0@5.1@5.2@5.3@5.4@5.5@5.6@5.7@5.8@5.9@6.0@6.1@6.2@6.3@6.4@6.5@"
    "6.6@6.7@6.8@6.9@7.0@7.1@7.2@7.3@7.4@7.5@7.6@7.7@7.8@7.9@8.0@8.1@8.2@8.3@8.4@8.5@8.6@8.7@8.8@8.9@9.0|4@6@5@7@5@4@6@"
    "5@3@2@3@2@2@3@3@2@3@3@4@3@8@10@11@12@10@13@14@12@15@14@16@15@22@25@24@28@30@27@31@35|0.1@0.2@0.3@0.4@0.5@0.6@0.7@"
    "0.8@0.9@1.0@1.1@1.2@1.3@1.4@1.5@1.6@1.7@1.8@1.9@2.0@2.1@2.2@2.3@2.4@2.5@2.6@2.7@2.8@2.9@3.0@3.1@3.2@3.3@3.4@3.5@3."
    "6@3.7@3.8@3.9@4.0@4.1@4.2@4.3@4.4@4.5@4.6@4.7@4.8@4.9@5.0@5.1@5.2@5.3@5.4@5.5@5.6@5.7@5.8@5.9@6.0@6.1@6.2@6.3@6.4@"
    "6.5@6.6@6.7@6.8@6.9@7.0@7.1@7.2@7.3@7.4@7.5@7.6@7.7@7.8@7.9@8.0@8.1@8.2@8.3@8.4@8.5@8.6@8.7@8.8@8.9@9.0|12}{}{}{}{"
    "}{}{}{}{}{}{}{}{}{}{}">;

// Filter stability of the frost protection material (filter 1) on the silty sand of the subgrade:
// both curves with d15, d50 and d85 as taken from their grain-size protocols.
constexpr const char* kTerzaghiMesswerte = cp1252<
    "{}{}{|0.063@9.0@0.125@22.0@0.25@48.0@0.5@73.9@1@88.0@2@95.0@4@98.5@8@100.0|0.063@3.8@0.125@6.5@0.25@10.0@0.5@18.0@"
    "1@30.5@2@39.0@4@48.5@8@60.5@16@76.0@31.5@95.0@45@100.0||0.089@0.263@0.845@@1@2701-0011-KV|0.395@4.400@21.800@@1@"
    "2701-0005-KV|@@@@0@}{}{0.063@0.125@0.25@0.5@1@2@4@8|9.0@22.0@48.0@73.9@88.0@95.0@98.5@100.0|0.063@0.125@0.25@0.5@"
    "1@2@4@8@16@31.5@45|3.8@6.5@10.0@18.0@30.5@39.0@48.5@60.5@76.0@95.0@100.0|||0.089@0.263@0.845@1@0.356@3.380@2701-"
    "0011-KV|0.395@4.400@21.800@1@1.580@87.200@2701-0005-KV|@@@0||||||erfüllt@erfüllt}{0.02@0.063@0.125@0.25@0.5@1@2@4@"
    "8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|(0.063@0.125@0.25@0.5@1@2@4@"
    "8),(0.063@0.125@0.25@0.5@1@2@4@8@16@31.5@45),()|(9.0@22.0@48.0@73.9@88.0@95.0@98.5@100.0),(3.8@6.5@10.0@18.0@30.5@"
    "39.0@48.5@60.5@76.0@95.0@100.0),()|||||0|(1@0.356@3.380),(1@1.580@87.200),(0@@)}{}{}{}{}{}{}{}{}{}{}{}{}{}{}">;

// Comparison of the two grading curves against the limits of the frost protection layer.
constexpr const char* kGrafmischKornMesswerte = cp1252<
    "{}{}{|0xff@0x80@0x80ff00@0x408000@0xff8000@0xa00000|0.063@2@8@16@31.5@45#5@55@80@95@100@100#2@8@16@31.5@45#20@40@"
    "55@85@100|Frostschutzschicht 0/32|1000@2701-0005-KV@21.03.2024@Bodenaustausch@km "
    "1+050@Frostschutzschicht@@GW@Kiesgrube Altdorf|1000@2701-0011-KV@18.03.2024@Planum@km "
    "0+400@Planum@Mitte@SU@anstehend|||||||1²Frostschutzschicht²0²32²GW³0."
    "063³³5²GW³2³20³55²GW³8³40³80²GW³16³55³95²GW³31.5³85³100²GW³45³100³100}{}{}{}{0.02@0.063@0.125@0.25@0.5@1@2@4@8@22."
    "4@32@63@90#0@10@20@30@40@50@60@70@80@90@100#0.063@0.125@0.25@0.5@"
    "1@2@4@8@16@31.5@45#3.8@6.5@10.0@18.0@30.5@39.0@48.5@60.5@76.0@95.0@100.0#0.063@2@8@16@31.5@45#5@55@80@95@100@100#"
    "2@8@16@31.5@45#20@40@55@85@100#0#6.50#0.125##6.50|0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90#0@10@20@30@40@"
    "50@60@70@80@90@100#0.063@0.125@0.25@0.5@1@2@4@8#9.0@22.0@48.0@73.9@88.0@95.0@98.5@100.0#####0#22.00#0.125##22.00}{"
    "}{}{}{}{}{}{}{}{}{}{}{}{}">;

// A file note on the compaction checks of section 1.
constexpr const char* kNotizMesswerte = cp1252<
    "{}{}{|2516398420|1659540829|226993434|||1592441311|1023115909|||||2650681258}{}{|Verdichtungskontrollen "
    "Dammschüttung|Damm km 0+000 bis 0+800|0006-AN|20240322||Die Verdichtung der Dammschüttung im Abschnitt 1 wurde am "
    "15.03.2024 mit dem#CRLF#Ersatzverfahren und am 19.03.2024 radiometrisch geprüft. Alle Prüfpunkte "
    "erreichen#CRLF#den geforderten Verdichtungsgrad von 98 %.#CRLF##CRLF#Bezugsversuch ist der Proctorversuch "
    "2701-0001-PV.|2701-0001-PV#CRLF#2701-0002-DE#CRLF#2701-0007-DT|0||1||Aktennotiz}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}">;

// The laboratory's Proctor moulds (DIN 18127 forms A, B and C): name, diameter and height in mm,
// drop height in mm, rammer mass in g, layers, blows per layer, largest grain in mm, mould mass
// in g, the form (0 A, 1 B, 2 C).
constexpr const char* kProctorZylinder = "Proctorzylinder des Labors\r\n"
                                         "[1|Form A, 100 mm|100|120|300|2500|3|25|20||4250||||0]\r\n"
                                         "[2|Form B, 150 mm|150|125|450|4500|3|22|31.5||6300||||1]\r\n"
                                         "[3|Form C, 250 mm|250|200|600|15000|3|22|63||21000||||2]\r\n";

} // namespace

std::vector<BeispielStammdatei> DemoStammdaten()
{
    common::Laststufen din18134;
    din18134.erst = {"0.080", "0.160", "0.240", "0.320", "0.400", "0.500", "", "", "", ""};
    din18134.ent = {"0.250", "0.125", "0.000", ""};
    din18134.zweit = {"0.080", "0.160", "0.240", "0.320", "0.400", "", "", "", "", ""};
    return {
        {"gd_proctor.db", kProctorZylinder},
        // Devices: name, then the values the choice takes into the protocol.
        {"gd_lfg.db", cp1252<"Leichte Fallgewichtsgeräte 10 kg\r\n[1|HMP LFG 4|LFG 1|10|72|300|A-17|15|70|2]\r\n">},
        {"gd_lfg15KG.db",
         cp1252<"Leichte Fallgewichtsgeräte 15 kg\r\n[1|HMP LFG 4 (15 kg)|LFG 15|15|72|300|B-22|15|105|2]\r\n">},
        {"gd_plattendruck.db",
         cp1252<"Plattendruckgeräte\r\n[1|Plattendruckgerät 300 mm|1.00|300|PDG 3|0815|Messuhr|M-4]\r\n"
                "[2|Plattendruckgerät 600 mm|1.00|600|PDG 6|0816|Wegaufnehmer|W-12]\r\n">},
        {"gd_rammsondierung.db", "Rammsonden\r\n[1|Leichte Rammsonde|DPL 5|10|35.7|10|50]\r\n"
                                 "[2|Mittelschwere Rammsonde|DPM 10|10|35.7|30|150]\r\n"
                                 "[3|Schwere Rammsonde|DPH 15|15|43.7|50|238]\r\n"},
        {"gd_stechzylinder.db",
         "Ausstechzylinder\r\n[1|Zylinder 1|10.00|12.00|452.5]\r\n[2|Zylinder 2|10.00|12.00|449.8]\r\n"},
        {"gd_troxler.db", "Radiometrische Sonden\r\n[1|Troxler 3440 Nr. 1|S 24117|3440|Cs-137|Am-241/Be]\r\n"},
        {"gd_pyknometer.db",
         "Pyknometer\r\n[1|Pyknometer 100 ml|K3|62.41|100.12]\r\n[2|Pyknometer 100 ml|K7|60.88|99.87]\r\n"},
        {"gd_Araeometer.db", cp1252<"Aräometer\r\n[1|Aräometer H 1|27.50|65.00|0.5|16.5|14.25|3.0]\r\n">},
        {"bindemittel.db", "Bindemittel des Labors\r\n[1|Mischbinder 70/30 Kalk/Zement|Mischbinder 70/30|0.75]\r\n"},
        // Sieves: the catalogue of sizes and two towers.
        {"siebweiten.db", "[0.02|0.063|0.09|0.125|0.25|0.5|0.71|1|2|4|5|8|11.2|16|22.4|31.5|45|56|63|90]\r\n"},
        {"siebtuerme.db", "\r\n[1|Grobsiebung 0/63][0.063|0.125|0.25|0.5|1|2|4|8|16|31.5|45|63]\r\n"
                          "[2|Sand 0/4][0.063|0.125|0.25|0.5|1|2|4]\r\n\r\n"},
        {"kornsummenanford.db", "[0|(keine Grenzwerte)]\r\n"
                                "[1|Frostschutzschicht|0|32|GW@0.063@@5|GW@2@20@55|GW@8@40@80|GW@16@55@95|"
                                "GW@31.5@85@100|GW@45@100@100]\r\n"},
        {"laststufen.db",
         common::LaststufenKatalogText({common::BaueLaststufenZeile("DIN 18134, Platte 300 mm", din18134)})},
        // Input-help lists of the header lines: soil, origin, state, examiner.
        {"listen.db", "[allgKopfdaten04][GU|GW|SU|SU*|TL|TM|UL]\r\n"
                      "[allgKopfdaten05][Seitenentnahme km 0+300|Kiesgrube Altdorf|Baugrube]\r\n"
                      "[allgKopfdaten06][erdfeucht|trocken|nass|steif|weich]\r\n"
                      "[allgKopfdaten12][K. Schneider|M. Weber]\r\n"},
        // Regulation names (the title line of a new protocol: the one marked as default).
        {"vorschriftenbezeichnungen_1000.db",
         cp1252<"[1|Bestimmung der Korngrößenverteilung|DIN EN ISO 17892-4|1]\r\n">},
        {"vorschriftenbezeichnungen_1001.db", "[1|Proctorversuch nach DIN 18127||1]\r\n"
                                              "[2|Proctorversuch nach DIN EN 13286-2||0]\r\n"},
        {"vorschriftenbezeichnungen_1005.db", "[1|Plattendruckversuch|DIN 18134|1]\r\n"},
        {"vorschriftenbezeichnungen_1013.db", cp1252<"[1|Glühverlust nach DIN 18128||1]\r\n">},
        // One list serves both variants of the permeability test, so its default names the
        // standard, not the constant-head variant ("k") alone.
        {"vorschriftenbezeichnungen_1017.db",
         cp1252<"[1|Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130||1]\r\n">},
        // Addresses and footers of the measure data.
        {"ag.db", cp1252<"[1|Landesbetrieb Straßenbau|Hauptstraße 12|71234|Neustadt]\r\n[2|Stadtwerke Altdorf|Am Markt "
                         "1|71200|Altdorf]\r\n"
                         "[3|Gemeinde Birkenau|Rathausplatz 2|69488|Birkenau]\r\n">},
        {"an.db", cp1252<"[1|Tiefbau Müller GmbH|Industriestr. 4|71200|Altdorf]\r\n[2|Bau und Boden AG|Ringstr. "
                         "8|70100|Stuttgart]\r\n">},
        // A footer holds four texts, as the footer dialog writes it: with fewer the font code
        // would become the fourth line. The byte 0xB5 separates them.
        {"fusstext.db", std::string("\r\n[1|Erdbaulabor Neustadt GmbH\xb5") +
                            cp1252<"Industriestraße 7, 71234 Neustadt"> +
                            "\xb5Tel. 07121 4711-0\xb5"
                            "Fax 07121 4711-99|0]\r\n"},
    };
}

std::vector<BeispielMassnahme> DemoMassnahmen()
{
    std::vector<BeispielMassnahme> liste;

    BeispielMassnahme strasse;
    strasse.dateiname = "B27_Ortsumgehung.lor";
    strasse.bezeichnung = "B 27 Ortsumgehung Neustadt";
    strasse.praefix = "2701";
    strasse.auftraggeber = cp1252<"Landesbetrieb Straßenbau|Hauptstraße 12|Neustadt|71234">;
    strasse.baufirma = cp1252<"Tiefbau Müller GmbH|Industriestr. 4|Altdorf|71200">;
    strasse.auftragnr = "A-2024-117";
    strasse.angelegt = "12.03.2024";
    strasse.notiz = "Verdichtungskontrollen im Dammbereich, Abschnitt 1 bis 3.";
    strasse.titel = {{"240312080000", "Abschnitt 1", "1", "Damm km 0+000 bis 0+800"},
                     {"240312080100", cp1252<"Dammschüttung">, "2", ""},
                     {"240312080200", "Planum", "2", "Planum vor Frostschutz"},
                     {"240312080300", "Abschnitt 2", "1", ""},
                     {"240312080400", "Bodenaustausch", "2", ""}};
    const char* const kies = "GU|Seitenentnahme km 0+300|erdfeucht";
    strasse.protokolle = {
        {"240312090000",
         "240312080100",
         "1001",
         "0001",
         "20240314",
         kProctorMesswerte,
         {{"km 0+150", "Schicht 1", "Mitte", "[VERDR|1.842]"}},
         0,
         kies},
        {"240312090100",
         "240312080100",
         "1002",
         "0002",
         "20240315",
         kDichteMesswerte,
         {{"km 0+200", "1. Lage", "links",
           "[N|0.281][NA|0.117][PRNR|2701-0001-PV][RPR|1.936][VERDGRAD|98.4][VERDGRAD_SOLL|98][VERDR|1.905][WNAT|0.086]"
           "[WOPT|0.099]"},
          {"km 0+250", "1. Lage", "rechts",
           "[N|0.272][NA|0.094][PRNR|2701-0001-PV][RPR|1.936][VERDGRAD|99.7][VERDGRAD_SOLL|98][VERDR|1.930][WNAT|0.092]"
           "[WOPT|0.099]"}},
         0,
         kies,
         "DE"}, // sand replacement, as the page's procedure choice sets it
        {"240312090200",
         "240312080200",
         "1005",
         "0003",
         "20240318",
         kPlattendruckMesswerte,
         {{"km 0+400", "Planum", "Mitte", "[EV2|61.6][EV2EV1|2.05][EV2EV1_SOLL|2.5][EV2_SOLL|45]"}},
         0,
         "UL|anstehend|steif"},
        {"240312090300",
         "240312080200",
         "1003",
         "0004",
         "20240318",
         kFallplatte10Messwerte,
         {{"km 0+420", "Planum", "links", "[EVD|40.6][EVD_SOLL|25]"},
          {"km 0+440", "Planum", "Achse", "[EVD|37.2][EVD_SOLL|25]"},
          {"km 0+460", "Planum", "rechts", "[EVD|32.4][EVD_SOLL|25]"}},
         0,
         "UL|anstehend|steif"},
        {"240312090400",
         "240312080400",
         "1000",
         "0005",
         "20240321",
         kKornFrostschutzMesswerte,
         {{"km 1+050", "Frostschutzschicht", ""}},
         0,
         "GW|Kiesgrube Altdorf|trocken"},
        {"240312090500", "0", "1020", "0006", "20240322", kNotizMesswerte, {{"", "", ""}}, 0, ""},
        {"240312090600",
         "240312080100",
         "1007",
         "0007",
         "20240319",
         kTroxlerMesswerte,
         {{"km 0+300", "2. Lage", "Mitte",
           "[N|0.280][NA|0.097][PRNR|2701-0001-PV][RPR|1.936][VERDGRAD|98.6][VERDGRAD_SOLL|98][VERDR|1.908][WNAT|0.096]"
           "[WOPT|0.099]"},
          {"km 0+350", "2. Lage", "links",
           "[N|0.273][NA|0.100][PRNR|2701-0001-PV][RPR|1.936][VERDGRAD|99.5][VERDGRAD_SOLL|98][VERDR|1.926][WNAT|0.090]"
           "[WOPT|0.099]"}},
         0,
         kies},
        {"240312090700",
         "240312080400",
         "1012",
         "0008",
         "20240325",
         kFallplatte15Messwerte,
         {{"km 1+020", "Frostschutzschicht", "rechts", "[EVD|81.9][EVD_SOLL|50]"},
          {"km 1+050", "Frostschutzschicht", "Achse", "[EVD|74.8][EVD_SOLL|50]"},
          {"km 1+080", "Frostschutzschicht", "links", "[EVD|84.8][EVD_SOLL|50]"}},
         0,
         "GW|Kiesgrube Altdorf|erdfeucht"},
        {"240312090800",
         "240312080400",
         "1010",
         "0009",
         "20240320",
         kBodenaustauschMesswerte,
         {{"km 1+050", "Planum", "Mitte"}},
         0,
         ""},
        {"240312090900",
         "240312080100",
         "1009",
         "0010",
         "20240320",
         kBindemittelMesswerte,
         {{"km 0+500", "Schicht 3", "", "[OPT1|0][PRNR|2701-0001-PV][RPR|1.936][VERDR|2.650][WNAT|0.142][WOPT|0.099]"}},
         0,
         "GU|Seitenentnahme km 0+300|nass"},
        {"240312091000",
         "240312080200",
         "1000",
         "0011",
         "20240318",
         kKornPlanumMesswerte,
         {{"km 0+400", "Planum", "Mitte"}},
         0,
         "SU|anstehend|erdfeucht"},
        {"240312091100",
         "240312080400",
         "1015",
         "0012",
         "20240322",
         kTerzaghiMesswerte,
         {{"km 1+050", "Planum", "Mitte"}},
         0,
         "SU|anstehend|erdfeucht"},
        {"240312091200",
         "240312080400",
         "1018",
         "0013",
         "20240322",
         kGrafmischKornMesswerte,
         {{"km 1+050", "", ""}},
         1,
         ""},
    };
    liste.push_back(strasse);

    BeispielMassnahme halle;
    halle.dateiname = "Gewerbegebiet_Nord.lor";
    halle.bezeichnung = "Gewerbegebiet Nord, Halle 3";
    halle.praefix = "3105";
    halle.auftraggeber = "Stadtwerke Altdorf|Am Markt 1|Altdorf|71200";
    halle.baufirma = "Bau und Boden AG|Ringstr. 8||70100";
    halle.auftragnr = "GN-3";
    halle.angelegt = "02.05.2024";
    halle.notiz = cp1252<"Gründung auf Bodenaustausch.">;
    halle.pruefer = "M. Weber";
    halle.titel = {{"240502100000", "Baugrube", "1", ""}, {"240502100100", "Hallensohle", "1", ""}};
    const char* const ton = "TM|Baugrube Achse B|steif";
    halle.protokolle = {
        {"240502110000",
         "240502100000",
         "1001",
         "0001",
         "20240506",
         kProctorMesswerte,
         {{"Achse A", "", "", "[VERDR|1.842]"}},
         0,
         ""},
        {"240502110100",
         "240502100000",
         "1006",
         "0002",
         "20240507",
         kZustandsgrenzenMesswerte,
         {{"Achse B", "1,2 m", ""}},
         0,
         ton},
        {"240502110200",
         "240502100100",
         "1011",
         "0003",
         "20240508",
         kWassergehaltMesswerte,
         {{"Feld 2", "", "", "[WNAT|0.140]"}},
         0,
         ""},
        {"240502110300",
         "240502100000",
         "1008",
         "0004",
         "20240507",
         kKorndichteMesswerte,
         {{"Achse B", "1,2 m", "", "[VERDR|2.669]"}},
         0,
         ton},
        {"240502110400",
         "240502100000",
         "1013",
         "0005",
         "20240508",
         kGlueverlustMesswerte,
         {{"Achse B", "1,2 m", "", "[GLVERL|0.045]"}},
         0,
         ton},
        {"240502110500",
         "240502100000",
         "1016",
         "0006",
         "20240508",
         kKalkgehaltMesswerte,
         {{"Achse B", "1,2 m", "", "[KALKGEH|12.00]"}},
         0,
         ton},
        {"240502110600",
         "240502100000",
         "1014",
         "0007",
         "20240509",
         kSedimentationMesswerte,
         {{"Achse B", "1,2 m", ""}},
         0,
         ton},
        {"240502110700",
         "240502100100",
         "1017",
         "0008",
         "20240605",
         kWasserdlkbMesswerte,
         {{"Feld 2", "", "", "[WASSERDLKB|1.94e-06]"}},
         1,
         "SU|Kiesgrube Altdorf|erdfeucht"},
    };
    liste.push_back(halle);

    BeispielMassnahme klein;
    klein.dateiname = "Kanal_Lindenweg.lor";
    klein.bezeichnung = "Kanalsanierung Lindenweg";
    klein.praefix = "4410";
    klein.auftraggeber = "Gemeinde Birkenau|Rathausplatz 2|Birkenau|69488";
    klein.auftragnr = "K-88";
    klein.angelegt = "20.06.2024";
    klein.protokolle = {
        {"240620090000", "0", "1004", "0001", "20240624", kRammsondierungMesswerte, {{"Schacht S12", "", ""}}, 0, ""}};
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
    // An installed program folder has the program's own clipboard folder; without it lor2 offers
    // no copy and paste of measured values.
    fs::create_directories(programmOrdner / "zwischenablage", ec);
    // The master data the demo protocols need; a file already there is the laboratory's own.
    for (const BeispielStammdatei& datei : DemoStammdaten()) {
        const fs::path pfad = common::findMasterDataFile(programmOrdner / "db", datei.name);
        if (!fs::exists(pfad, ec) && !platform::writeBinaryFile(pfad, datei.text)) {
            fehler = "Die Stammdatei " + std::string(datei.name) + " konnte nicht geschrieben werden.";
            return false;
        }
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
            fehler = cp1252<"Die Maßnahme "> + b.dateiname + " konnte nicht angelegt werden.";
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
