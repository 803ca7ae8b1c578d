// Saving never drops what the pages did not produce: every test type's protocol, taken from a
// measure that holds rows and key data for each type, is opened in the editor with the pages
// lor2 has and saved unchanged. Afterwards the protocol lor receives (and stores as it reads it)
// is byte for byte the stored one for a type whose pages do not fill rows, and holds the rows
// and key data the type's pages write for a type whose pages do.
//
// Adding a test type (or a variant the code tells apart) is adding one row to kRundlaeufe:
//   - pruefart and variante as the browser hands them over;
//   - speziell: the type's data text as its pages store it (for a type without pages yet, any
//     text in the field grammar);
//   - zeilen: the measurement rows with the key data the type writes (the keys the key-data
//     lists read for it), so that the measure holds rows and key data for every type;
//   - seitenZeilen: empty while the type's pages do not fill rows: the saved protocol must then be
//     the stored one, byte for byte. Once its pages store rows, the rows they write from speziell
//     (worked out by hand from the type's formulas), and the rest of the protocol may change.
// The general data come from the type's row in the table of test types (common/pruefarten). A
// type's pages are registered by lor2 and this test alike. A test type of
// that table with a test object but without a row here fails EveryTestTypeHasItsRow; types
// without a test object (1019, 9001 to 9010) are never opened by the editor.
#include "common/control_texts.h"
#include "common/massnahmen_datei.h"
#include "common/protokoll.h"
#include "common/protokoll_aktion.h"
#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "common/ui/tests/vorlagen_pruefung.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "measures/beispieldaten.h"
#include "pages/base/gruppen.h"
#include "pages/compaction/ui/pp_verdichtung1.h"
#include "pages/compaction/verdichtung_auswertung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ipc/message_window.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"
#include "testobjects/versuche.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace editor {
namespace {

using namespace editor::testing;

// The pages and printed layouts lor2 registers at its start (editor/main.cpp).
void registriereSeiten()
{
    static const bool einmal = [] {
        pages::registerLayoutGroups();
        pages::registerPageGroups();
        return true;
    }();
    (void)einmal;
}

common::MESSUNG zeile(const char* lfdNr, const char* station, const char* schicht, const char* lage, const char* text)
{
    common::MESSUNG m;
    m.lfdNr = lfdNr;
    m.lfdNrWert = std::atoi(lfdNr);
    m.station = station;
    m.schicht = schicht;
    m.lage = lage;
    m.text = text;
    return m;
}

// Header of every protocol: regulation name, location (station "0+100", layer "Planum",
// position "links"), soil, number and date, as the general-data page stores them.
const std::string kAllgemein = "{04010500|Norm}{Damm|0+100|Planum|links|SU|Baufeld|erdfeucht||0042|20240131||||||}"
                               "{Bemerkung|}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";
// The same for the types whose rows carry their own locations (stationJeMessung in the table of
// test types): the header has none.
const std::string kAllgemeinJeMessung = "{04010500|Norm}{Damm||||SU|Baufeld|erdfeucht||0042|20240131||||||}"
                                        "{Bemerkung|}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// A Proctor test of five compactions as its entry page stores the inputs (field 2): tara, tara
// with dry and with wet sample, specimen heights, mould with wet sample, grain density and the
// mould (form A, 4250 g, 100 mm by 120 mm, so 942.48 cm3).
const std::string kProctorSpeziell = "{}{}{50.2@51.0@49.8@50.5@50.9|342.5@349.6@336.8@347.0@332.0|"
                                     "360.6@373.8@364.9@381.1@369.1|||120.0@120.0@120.0@120.0@120.0|"
                                     "6093.7@6186.8@6252.5@6259.3@6235.5||||2.650|A|4250.0|100.0|120.0||||||||0}";

// A dry sieving of five sieves in computed pan mode as the sieve analysis page stores it: sample
// mass 1000.0 g, retained 150.0, 250.0, 200.0, 220.0 and 100.0 g on 0.063, 0.25, 1, 4 and 16 mm,
// so the pan holds 1000.0 - 920.0 = 80.0 g (8.0 %), the residues are 15.0, 25.0, 20.0, 22.0 and
// 10.0 % and the passing values 8.0, 23.0, 48.0, 68.0 and 90.0 %; the passing at the boundary
// size 0.125 mm is (23.0 - 8.0) / (0.25 - 0.063) x (0.125 - 0.063) + 8.0 = 12.97 %. Field 4 holds
// the print table with the chosen characteristic values, field 5 the grading curve.
const std::string kKornverteilungSpeziell = cp1252<
    "{2}{}{0.063@0.25@1@4@16|||1000.0|1|Trockensiebung|1@1@1@1@1@1@1@1@0@0@1@0@0@1@0@1@0@0|||||||"
    "150.0@250.0@200.0@220.0@100.0}{}{@0.063@0.25@1@4@16|80.0@150.0@250.0@200.0@220.0@100.0|"
    "8.0@15.0@25.0@20.0@22.0@10.0|@8.0@23.0@48.0@68.0@90.0||||1000.0||Trockensiebung|||"
    "Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - "
    "63 mm)@Steinanteil (> 63 mm)@Ungleichförmigkeitsgrad@Krümmungszahl@@@Siebweite bei 10% Durchgang@@@Siebweite bei "
    "30% Durchgang@@Siebweite bei 60% Durchgang|"
    "T@@U@S@G@X@U@Cc@k@k@d10@d15@d17@d30@d50@d60@d85@<fs>j<fn><t>o|"
    "%@%@%@%@%@%@-@-@m/s@m/s@mm@mm@mm@mm@mm@mm@mm@°|"
    "0.5@8.0@7.5@50.1@41.9@@29.3@0.7832@2.840e-5@7.000e-5@0.0777@0.1264@0.1515@0.3723@1.1@2.3@11.8@38.3|"
    "Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - "
    "63 mm)@Steinanteil (> 63 mm)@Ungleichförmigkeitsgrad@Krümmungszahl@K-Wert nach Beyer@K-Wert nach Hazen@Siebweite "
    "bei 10% Durchgang@Siebweite bei 15% Durchgang@Siebweite bei 17% Durchgang@Siebweite bei 30% Durchgang@Siebweite "
    "bei 50% Durchgang@Siebweite bei 60% Durchgang@Siebweite bei 85% Durchgang@Scherwinkel Lang & Huder|"
    "||}{0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|"
    "0.063@0.25@1@4@16|8.0@23.0@48.0@68.0@90.0|||||0|12.97|0.125||12.97}{}{}{}{}{}{}{}{}{}{}{}{}"
    "{}{}">;

// A consistency-limits test as its entry page stores it: the inputs (field 2), the values of the
// printed page (field 4) and the chart text (field 5).
const std::string kZustandsgrenzenSpeziell =
    "{}{}{20.00@21.50@19.80@20.40@@@@30.00@31.20@@10.00@10.50@11.00|"
    "45.30@48.20@44.90@46.10@@@@80.00@85.70@@18.50@19.30@20.40|"
    "37.50@40.10@37.40@38.60@@@@70.00@74.60@@17.10@17.85@18.80||15@22@29@36|500.00|50.00|0.050}{}"
    "{20.00@21.50@19.80@20.40@@@@30.00@31.20@@10.00@10.50@11.00|"
    "45.30@48.20@44.90@46.10@@@@80.00@85.70@@18.50@19.30@20.40|"
    "37.50@40.10@37.40@38.60@@@@70.00@74.60@@17.10@17.85@18.80|"
    "0.446@0.435@0.426@0.412@@@@0.250@0.256@@0.197@0.197@0.205|15@22@29@36|0.253||0.253|0.429|0.200|0.229|"
    "0.668|0.332|||500.00|50.00|0.050|0.100|0.276}"
    "{15@20@25@30@35@40|0.41@0.42@0.43@0.44@0.45|15.000@22.000@29.000@36.000|0.446@0.435@0.426@0.412|"
    "15.000@0.448@40.000@0.411|0.429||0@10@20@30@40@50@60@70@80@90@100|0.200|0.429|0.229||"
    "2.0@1.75@1.5@1.25@1.0@0.75@0.5@0.25@0@-0.25@-0.5|0.668||0.429|0.229}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

// A light falling weight test of two points as its page stores the inputs (field 2): station,
// layer and position, s1 to s3, the targets (the second typed "32,5 "), tv, and the device data;
// an empty compensation material becomes "Sand".
const std::string kFallplatteSpeziell =
    "{}{}{0+100#CRLF#@0+200#CRLF#Achse 3|Planum#CRLF#@Planum#CRLF#|links@rechts|"
    "0,52@0.700|0.500@0.720|0.510@0.75|30@32,5 |12.5@||LFG 1|10|72|300|A-17|15|70|2|"
    "||}";
const std::string kGrafmischKornSpeziell =
    "{}{}{|0xff@0x80@0x80ff00@0x408000@0xff8000@0xa00000|2@8#55@80#2@8#15@35|Frostschutz 0/32 0/32|"
    "1000@P-0007@15.01.2024@Damm@0+100@Planum@links@SU@Baufeld|"
    "1000@P-0007@15.01.2024@Damm@0+100@Planum@links@SU@Baufeld@Kommentar}{}{}{}"
    "{0.01@0.1@1@10@100#0@50@100#0.063@2@8#10@60@90#2@8#55@80#2@8#15@35##0|"
    "0.01@0.1@1@10@100#0@50@100#0.063@2@8#10@60@90######0}{}{}{}{}{}{}{}{}{}{}{}{}{}";
const std::string kGrafmischProctorSpeziell =
    "{}{}{|0xff@0x80@0x80ff00@0x408000@0xff8000@0xa00000|||"
    "1001@P-0007@15.01.2024@Damm@0+100@Planum@links@SU@Baufeld|"
    "1001@P-0007@15.01.2024@Damm@0+100@Planum@links@SU@Baufeld@Kommentar}{}{}{}"
    "{0.10@0.12@0.14#1.80@1.90@2.00#0.11@0.12@0.13#1.85@1.90@1.87####|"
    "0.10@0.12@0.14#1.80@1.90@2.00#0.11@0.12@0.13#1.85@1.90@1.87####}{}{}{}{}{}{}{}{}{}{}{}{}{}";

struct Rundlauf {
    const char* pruefart;
    int variante;
    std::string speziell;
    std::vector<common::MESSUNG> zeilen;
    std::vector<common::MESSUNG> seitenZeilen = {};
};

const std::vector<Rundlauf> kRundlaeufe = {
    {"1000",
     0,
     kKornverteilungSpeziell,
     {zeile("0", "0+100", "Planum", "links", "[D10|0.02][D60|1.3][UN|65.0][T|8.1][S|42.0][G|49.9]")}},
    // Proctor: the entry page writes one row at the header's place with the dry density of the
    // first compaction, 1.95622 g/cm3 / (1 + 0.061923) = 1.842 (wet density (6093.7 - 4250.0) /
    // 942.48, water content (360.6 - 342.5) / (342.5 - 50.2)); the other stored rows go.
    {"1001",
     0,
     kProctorSpeziell,
     {zeile("0", "0+100", "Planum", "links", "[VERDR|1.842]"), zeile("1", "0+150", "Planum", "", "[VERDR|1.901]")},
     {zeile("0", "0+100", "Planum", "links", "[VERDR|1.842]")}},
    // Field density by replacement (3004), two test points. Point 1: w = (300.0 - 260.0) / (260.0 -
    // 100.0) = 0.250, V = 1500.0 / 1.500 + 50.0 = 1050.0, dry mass 2000.0 / 1.25 = 1600.0, rho_d
    // 1600.0 / 1050.0 = 1.524, n = 1 - 1.524 / 2.650 = 0.425, nw = 1.524 * 0.250 = 0.381, na 0.044,
    // DPr = 1.524 / 1.935 = 78.8 %. Point 2: w = 36.0 / 164.0, dry mass 1900.0 / 1.2195 = 1558.0,
    // rho_d 1.484, w again from the sample 1900.0 / 1558.0 - 1 = 0.220, no grain density (no n),
    // DPr = 1.484 / 1.935 = 76.7 %.
    {"1002",
     0,
     "{}{}{0+120@0+140|Planum@Planum|links@Mitte|100.0@100.0|300.0@300.0|260.0@264.0|1.500@1.500|1500.0@1500.0|"
     "50.0@50.0|500.0@500.0|2.650@|0@0|0042@0042|1.935@1.935|0.098@0.098|@|@|@|97@97|2500.0@2400.0||||3004}",
     {zeile("0", "0+120", "Planum", "links", "[PRNR|0042][RPR|1.935][VERDGRAD|98.5][VERDGRAD_SOLL|97][WOPT|9.8]"),
      zeile("1", "0+140", "Planum", "Mitte", "[PRNR|0042][RPR|1.935][VERDGRAD|96.0][VERDGRAD_SOLL|97]")},
     {zeile("0", "0+120", "Planum", "links",
            "[N|0.425][NA|0.044][PRNR|0042][RPR|1.935][VERDGRAD|78.8][VERDGRAD_SOLL|97][VERDR|1.524][WNAT|0.250]"
            "[WOPT|0.098]"),
      zeile("1", "0+140", "Planum", "Mitte",
            "[PRNR|0042][RPR|1.935][VERDGRAD|76.7][VERDGRAD_SOLL|97][VERDR|1.484][WNAT|0.220][WOPT|0.098]")}},
    // Light falling weight, 10 kg: two test points, the mean settlements 0.510 and 2.170 / 3 =
    // 0.723 mm give Evd = 22.5 / 0.510 = 44.1 and 22.5 / 0.723 = 31.1; the page writes one row per
    // point with its location (the two lines of a cell joined by a blank) and drops the stored
    // third row, whose point has no location any more.
    {"1003",
     0,
     kFallplatteSpeziell,
     {zeile("0", "0+100", "Planum", "links", "[EVD|35.2][EVD_SOLL|30]"),
      zeile("1", "0+200", "Planum", "rechts", "[EVD|28.4][EVD_SOLL|30]"),
      zeile("2", "0+300", "Planum", "Mitte", "[EVD|41.0][EVD_SOLL|30]")},
     {zeile("0", "0+100", "Planum", "links", "[EVD|44.1][EVD_SOLL|30]"),
      zeile("1", "0+200 Achse 3", "Planum", "rechts", "[EVD|31.1][EVD_SOLL|32.5]")}},
    // Dynamic probing: the pages store fields 2, 4 and 5 and write no rows; the stored row stays.
    {"1004",
     0,
     cp1252<"{}{}{3@5@8@@12@@@20|Auffüllung@@@@Sand|leicht@@mittel|DPL 5|10|35.7|10|50|Gelände|112.40|2.10|0.80|"
            "0.50|1.20}">,
     {zeile("0", "0+100", "Planum", "links", "")},
     {zeile("0", "0+100", "Planum", "links", "")}},
    // Plate load: settlements 1000 x + 1000 x^2 on the first loading and 300 + 200 x + 500 x^2 on
    // the second give Ev1 = 225 / (10 + 10 * 0.5) = 15.0, Ev2 = 225 / (2 + 5 * 0.5) = 50.0 and
    // Ev2/Ev1 = 3.33; the page writes one row at the header's place with Ev2, the ratio and the
    // two targets.
    {"1005",
     0,
     "{}{}{5|0.100@0.200@0.300@0.400@0.500|110@240@390@560@750|2|0.250@0.000|500@300|4|0.100@0.200@0.300@0.400|"
     "325@360@405@460|||1.00|300|Schotter||PDG 3|0815|Messuhr|M-4|||||||45|2.5}",
     {zeile("0", "0+100", "Planum", "links", "[EV2|50.0][EV2EV1|3.33][EV2EV1_SOLL|2.5][EV2_SOLL|45]")},
     {zeile("0", "0+100", "Planum", "links", "[EV2|50.0][EV2EV1|3.33][EV2EV1_SOLL|2.5][EV2_SOLL|45]")}},
    // Consistency limits: the entry page rewrites fields 2, 4 and 5 from the inputs of field 2 and
    // fills no rows; four liquid-limit, two natural and three plastic-limit determinations give
    // wL 0.429, wp 0.200, Ip 0.229, Ic 0.668 and IL 0.332.
    {"1006",
     0,
     kZustandsgrenzenSpeziell,
     {zeile("0", "0+100", "Planum", "links", "[IL|0.1][Ic|0.9][Ue4|12][WNAT|19.4][lp|21.2][wl|42.5][wp|21.3]")}},
    // Nuclear gauge in mode WT, two test points. Point 1: w = (0.100 + 0.120) / 2 = 0.110, rho_d =
    // (1.800 + 1.820 + 1.840) / 3 = 1.820, n = 1 - 1.820 / 2.650 = 0.313, nw = 1.820 * 0.110 =
    // 0.200, na 0.113, DPr = 1.820 / 1.935 = 94.1 %. Point 2: w 0.085, rho_d 1.950, DPr 100.8 %.
    {"1007",
     0,
     "{}{}{0+110@0+130|Planum@Planum|links@links|0.100@0.085|0.120@|@|1.800@1.950|1.820@|1.840@||2.650@|0@0|@|"
     "1.935@1.935|@|@|@|@|@97||S 1|3440|Cs-137|Am-241|0}",
     {zeile("0", "0+110", "Planum", "links", "[N|0.31][NA|0.05][RPR|1.935][VERDGRAD|99.1][WNAT|8.5][WOPT|9.8]"),
      zeile("1", "0+130", "Planum", "links", "[RPR|1.935][VERDGRAD|97.4][VERDGRAD_SOLL|97][UE|0]")},
     {zeile("0", "0+110", "Planum", "links", "[N|0.313][NA|0.113][RPR|1.935][VERDGRAD|94.1][VERDR|1.820][WNAT|0.110]"),
      zeile("1", "0+130", "Planum", "links",
            "[RPR|1.935][VERDGRAD|100.8][VERDGRAD_SOLL|97][VERDR|1.950][WNAT|0.085]")}},
    // Grain density: one determination at 20 degrees C (water density 0.998205), 50.00 / (50.00 -
    // 31.00 / 0.998205) = 2.639 g/cm3, the mean and the row's "VERDR".
    {"1008",
     0,
     "{}{}{K1|30.00|50.00|20.0|80.00|111.00}",
     {zeile("0", "0+100", "Planum", "links", "[VERDR|2.650]")},
     {zeile("0", "0+100", "Planum", "links", "[VERDR|2.639]")}},
    // Binder quantity: cement (factor 0.40) on a soil of wopt 0.120, wnat 0.180, 1.850 g/cm3, with
    // 30 l/m3 of water at 15 degrees C: o = 0.180 + 30 * 0.001 / 1.85 = 0.1962; the first coarse
    // step with wopt - 0.0004 v^2 + 0.015 v > o - (0.0027 + 0.00162 v^2 + 0.00555 v) * 0.40 is
    // 4.2, the fine search gives 4.12 %, 1.85 * 1000 / 100 * 4.12 = 76 kg/m3. The page writes the
    // row's reference values.
    {"1009",
     0,
     "{}{}{2701-0001-PV|1.850|0.120|2.650|0.180||Zement                    |||30|0.40}",
     {zeile("0", "0+100", "Planum", "links", "[OPT1|7.5][PRNR|P1][RPR|1.95][VERDR|97][WNAT|11.8][WOPT|14.2]")},
     {zeile("0", "0+100", "Planum", "links",
            "[OPT1|30][PRNR|2701-0001-PV][RPR|1.850][VERDR|2.650][WNAT|0.180][WOPT|0.120]")}},
    // Soil replacement: the pages rewrite fields 2, 4 and 5 (120/86/50 gives 13, ">180", 42) and
    // fill no rows: the stored ones stay.
    {"1010",
     0,
     "{}{}{0003-LP|40.0|86.0|120|50}",
     {zeile("0", "0+100", "Planum", "links", "[DICKEBA|13][EV2|86.0][EV2_SOLL|120][PRNR|LP 3]")},
     {zeile("0", "0+100", "Planum", "links", "[DICKEBA|13][EV2|86.0][EV2_SOLL|120][PRNR|LP 3]")}},
    // Water content: two determinations, w = (120.0 - 100.0) / (100.0 - 20.0) = 0.250 and
    // (130.0 - 112.0) / (112.0 - 30.0) = 0.2195; the mean of the unrounded values, 0.2348, is
    // the page's "WNAT" in the row at the header's place.
    {"1011",
     0,
     cp1252<"{}{}{km 1#CRLF#links@km 2|||20.0@30.0|120.0@130.0|100.0@112.0|Station / Profil|Schicht / Höhe|"
            "Lage zur Achse}">,
     {zeile("0", "0+100", "Planum", "links", "[WNAT|7.2]")},
     {zeile("0", "0+100", "Planum", "links", "[WNAT|0.235]")}},
    // Light falling weight, 15 kg: the same readings give 33.75 / 0.510 = 66.2 and 33.75 / 0.723 =
    // 46.7.
    {"1012",
     0,
     kFallplatteSpeziell,
     {zeile("0", "0+100", "Planum", "links", "[EVD|31.0][EVD_SOLL|30]"),
      zeile("1", "0+200", "Planum", "links", "[EVD|29.5][EVD_SOLL|30]")},
     {zeile("0", "0+100", "Planum", "links", "[EVD|66.2][EVD_SOLL|30]"),
      zeile("1", "0+200 Achse 3", "Planum", "rechts", "[EVD|46.7][EVD_SOLL|32.5]")}},
    // Loss on ignition: 0.50 / 7.00 and 0.50 / 9.00, mean of the unrounded values 0.063.
    {"1013",
     0,
     "{}{}{T1@T2|10.00@10.00|17.00@19.00|16.50@18.50}",
     {zeile("0", "0+100", "Planum", "links", "[GLVERL|2.6]")},
     {zeile("0", "0+100", "Planum", "links", "[GLVERL|0.063]")}},
    // Sedimentation: one reading of 1 minute at 20 degrees, d = 0.0514 mm, a = 81.90 %; the page
    // writes "SEDIMT" empty into the row at the header's place, which then holds no value.
    {"1014",
     0,
     "{}{}{H 1@27.50@65.00@0.5@16.5@14.25@3.0@2.650@50.00@0.063|@1@25.0@25.5@20.00@0.0514@0.00@25.50@81.90@}",
     {zeile("0", "0+100", "Planum", "links", "[SEDIMT|12.5]")},
     {zeile("0", "0+100", "Planum", "links", "")}},
    // Filter stability: the soil's d85 0.25 against filter 1's d15 1.0 meets the retention
    // condition (4 * 0.25 = 1.0); the page writes no values into the rows.
    {"1015",
     0,
     "{}{}{|0.063@5.0@0.25@30.0@1@80.0|0.063@1.0@2@10.0||0.050@0.100@0.250@@1@BV-1|1.000@2.000@3.100@@0@BV-2|"
     "@@@@0@}",
     {zeile("0", "0+100", "Planum", "links", "[KV1|4.1][KV2|2.2][KV3|1.3]")},
     {zeile("0", "0+100", "Planum", "links", "[KV1|4.1][KV2|2.2][KV3|1.3]")}},
    // Lime content: the same readings on 10 g and 12 g give 1.7 and 1.4 %, mean 1.55.
    {"1016",
     0,
     "{}{}{10.00@12.00|20.0@20.0|101.30@101.30|30.00@30.00|40.00@40.00}",
     {zeile("0", "0+100", "Planum", "links", "[KALKGEH|12.4]")},
     {zeile("0", "0+100", "Planum", "links", "[KALKGEH|1.55]")}},
    // Permeability, constant head (h 10 cm, l 12 cm, A 78.54 cm2): 100 and 150 cm3 at 20 degrees C
    // (factor 1.359 / 1.762) in two hours each give 0.12 * 1e-4 * 0.7713 / 7200 / (0.007854 * 0.1)
    // = 1.64e-06 and 2.46e-06; the row gets the last.
    {"1017",
     1,
     "{}{}{Sonderprobe|||||||||25 kPa|TX-DE-ST-SB-2@10.00@12.00@78.54|01.03.2024@08:00@@@@@|"
     "01.03.2024@10:00@@@20.0@100.0@|01.03.2024@12:00@@@20.0@150.0@}",
     {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|1.2E-05]")},
     {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|2.46e-06]")}},
    // Falling head (a 0.5 cm2, l 12 cm, A 78.54 cm2): ln(1 / 0.8) * 0.005 / 135 * 12 / 78.54 *
    // 0.7713 = 9.74e-07 and ln(1 / 0.75) * 0.005 / 180 * 12 / 78.54 * 1 = 1.22e-06, mean 1.10e-06.
    {"1017",
     2,
     "{}{}{||||||||||Standrohr@0.500@12.00@78.54|2@15@1.00@0.80@20.0@@|3@0@1.00@0.75@10.0@@}",
     {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|3.4E-07]")},
     {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|1.10e-06]")}},
    // Comparisons of two curves of one protocol (the second column with a comment), as the table
    // page stores them: the colours, the grading band (grain size), the column texts, and in
    // field 6 the chart texts (column 0 carrying the band).
    {"1018", 1, kGrafmischKornSpeziell, {zeile("0", "0+100", "Planum", "links", "")}},
    {"1018", 2, kGrafmischProctorSpeziell, {zeile("0", "0+100", "Planum", "links", "")}},
    // File note: the page writes no rows, only its checksums, texts and page count; the stored
    // row stays as it was.
    {"1020",
     0,
     "{}{}{}{}{Damm|Verdichtung|hier|0042|20240131||Text#CRLF#zweite Zeile|0012-PV|0||1||Aktennotiz}",
     {zeile("0", "0+100", "Planum", "links", "[.|Schichtenverzeichnis]")},
     {zeile("0", "0+100", "Planum", "links", "[.|Schichtenverzeichnis]")}},
};

// The protocol of a row as the measure file holds it.
std::string gespeichert(const Rundlauf& r, const std::string& id)
{
    common::CProtokoll p;
    (void)p.Init(id, "2", r.pruefart); // always true
    p.SetPruefartVER(r.variante);
    p.SetPruefunterartKuerzel(
        testobjects::createVersuch(std::atoi(r.pruefart), r.variante, testobjects::SeitenVorlagen{})
            ->GetPruefunterartKuerzel());
    const common::Pruefart* art = common::FindPruefart(std::atoi(r.pruefart), r.variante);
    p.SetDaten(art && art->stationJeMessung ? kAllgemeinJeMessung : kAllgemein, r.speziell);
    for (const common::MESSUNG& m : r.zeilen)
        p.AddMessung(m);
    return p.WriteXml();
}

class SpeichernRundlaufTest : public ::testing::Test {
protected:
    // Opens the protocol in the editor as the browser hands it over and saves it unchanged; the
    // protocol lor then stores (read and written again, as lor does). Empty when nothing came.
    std::string oeffneUndSpeichere(const std::string& protokoll, const Rundlauf& r,
                                   const std::function<void(CPrufexView&)>& aendern = {})
    {
        common::ProtokollUebergabe u = testsupport::protokollUebergabe(r.pruefart, kAendern, protokoll);
        u.pruefart_VER = std::to_string(r.variante);
        const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
        const std::size_t vorher = lor.protokolle.size();
        {
            CPrufexApp editor(StartUmgebung{umgebung.programm()});
            if (!editor.InitInstance(name)) {
                ADD_FAILURE() << "the editor did not open " << r.pruefart;
                return {};
            }
            if (aendern)
                aendern(*editor.GetMainFrame()->GetView());
            script.answerDialog([](platform::Dialog& d) {
                EXPECT_EQ(d.templateId(), kSpeichernDlg);
                d.command(kIdAenderungenSpeichern);
                return platform::IDCANCEL;
            });
            script.answerMessageBox(platform::IDYES).answerMessageBox(platform::IDOK);
            EXPECT_TRUE(editor.GetMainFrame()->GetView()->Speichern());
        }
        if (lor.protokolle.size() != vorher + 1)
            return {};
        auto empfangen = common::ReadProtokollXml(lor.protokolle.back());
        return empfangen ? empfangen.value().WriteXml() : std::string();
    }

    EditorUmgebung umgebung;
    platform::ModalScript script;
    LorAttrappe lor;
};

TEST_F(SpeichernRundlaufTest, UnchangedProtocolOfEveryTypeKeepsItsRowsAndKeyData)
{
    registriereSeiten();
    // The measure with one protocol of every row.
    const auto massnahme = umgebung.massnahmen() / "Strasse.lor{PC7_mueller}";
    common::CMassnahmenDatei datei;
    datei.SetPfad(massnahme);
    ASSERT_TRUE(datei.OpenWrite());
    ASSERT_GE(datei.AppendSatz(common::kSatzKopf, "Kopfsatz"), 0);
    std::map<std::string, std::int32_t> saetze;
    for (std::size_t i = 0; i < kRundlaeufe.size(); ++i) {
        const std::string id = "2401311200" + std::to_string(10 + i);
        saetze[id] = datei.AppendSatz(common::kSatzProtokoll, gespeichert(kRundlaeufe[i], id));
        ASSERT_GE(saetze[id], 0);
    }
    datei.Close();

    std::vector<std::string> gelesen(kRundlaeufe.size());
    ASSERT_TRUE(datei.OpenRead());
    for (std::size_t i = 0; i < kRundlaeufe.size(); ++i)
        ASSERT_TRUE(datei.ReadSatz(saetze["2401311200" + std::to_string(10 + i)], gelesen[i]));
    datei.Close();

    for (std::size_t i = 0; i < kRundlaeufe.size(); ++i) {
        const Rundlauf& r = kRundlaeufe[i];
        SCOPED_TRACE(std::string("test type ") + r.pruefart + " variant " + std::to_string(r.variante));
        const std::string nachher = oeffneUndSpeichere(gelesen[i], r);
        if (nachher.empty()) {
            ADD_FAILURE() << "nothing saved";
            continue;
        }
        if (r.seitenZeilen.empty()) {
            EXPECT_EQ(nachher, gelesen[i]);
            continue;
        }
        auto protokoll = common::ReadProtokollXml(nachher);
        ASSERT_TRUE(protokoll);
        std::vector<common::MESSUNG> zeilen(static_cast<std::size_t>(protokoll.value().GetMessungenCount()));
        for (std::size_t z = 0; z < zeilen.size(); ++z)
            protokoll.value().GetMessung(static_cast<int>(z), zeilen[z]);
        EXPECT_EQ(zeilen, r.seitenZeilen);
        // What the pages wrote is what they write again.
        EXPECT_EQ(oeffneUndSpeichere(nachher, r), nachher);
    }
    EXPECT_TRUE(script.failures().empty());
}

// Closing a protocol the user did not change asks nothing and sends nothing, for every test type
// of the table above: opening sets no change, and values the pages only recompute raise none.
// Typing into a field does raise it.
TEST_F(SpeichernRundlaufTest, UnchangedProtocolOfEveryTypeClosesWithoutAQuestion)
{
    registriereSeiten();
    for (std::size_t i = 0; i < kRundlaeufe.size(); ++i) {
        const Rundlauf& r = kRundlaeufe[i];
        SCOPED_TRACE(std::string("test type ") + r.pruefart + " variant " + std::to_string(r.variante));
        common::ProtokollUebergabe u = testsupport::protokollUebergabe(
            r.pruefart, kAendern, gespeichert(r, "2401311201" + std::to_string(10 + i)));
        u.pruefart_VER = std::to_string(r.variante);
        const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
        CPrufexApp editor(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor.InitInstance(name));
        const std::size_t gefragt = script.records().size();
        EXPECT_TRUE(editor.GetMainFrame()->close());
        EXPECT_EQ(script.records().size(), gefragt) << "closing the unchanged protocol asked";
    }
    EXPECT_TRUE(lor.protokolle.empty());

    // A typed remark is a change: closing asks (and is cancelled here).
    const Rundlauf& r = kRundlaeufe.front();
    common::ProtokollUebergabe u =
        testsupport::protokollUebergabe(r.pruefart, kAendern, gespeichert(r, "240131120199"));
    const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
    CPrufexApp editor(StartUmgebung{umgebung.programm()});
    ASSERT_TRUE(editor.InitInstance(name));
    editor.GetMainFrame()->GetView()->AllgemeineDaten().setItemText(40402, "0+999");
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), kSpeichernDlg);
        return platform::IDCANCEL;
    });
    EXPECT_FALSE(editor.GetMainFrame()->close());
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

// The texts the editor sets at run time fit as the template texts do: the tab labels and the
// captions of the view's buttons, for every test type of the table above.
TEST_F(SpeichernRundlaufTest, RunTimeTextsOfEveryTypeFit)
{
    registriereSeiten();
    for (std::size_t i = 0; i < kRundlaeufe.size(); ++i) {
        const Rundlauf& r = kRundlaeufe[i];
        SCOPED_TRACE(std::string("test type ") + r.pruefart + " variant " + std::to_string(r.variante));
        common::ProtokollUebergabe u = testsupport::protokollUebergabe(
            r.pruefart, kAendern, gespeichert(r, "2401311202" + std::to_string(10 + i)));
        u.pruefart_VER = std::to_string(r.variante);
        const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
        CPrufexApp editor(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor.InitInstance(name));
        CPrufexView* view = editor.GetMainFrame()->GetView();
        editor.GetMainFrame()->show();
        EXPECT_EQ(common::ui::testing::reiterPassenNicht(*view->Tabs()), std::vector<std::string>{});
        for (const common::ui::testing::TextBefund& b : common::ui::testing::textePassenNicht(*view))
            ADD_FAILURE() << b.id << " \"" << b.text << "\": " << b.grund;
        EXPECT_TRUE(editor.GetMainFrame()->close());
    }
}

// Every protocol of the demo data folder opens, is evaluated by its pages and closes unchanged
// without a question.
TEST_F(SpeichernRundlaufTest, EveryDemoProtocolClosesWithoutAQuestion)
{
    registriereSeiten();
    const testsupport::TempFolder demo;
    std::string fehler;
    ASSERT_TRUE(measures::LegeDemoDatenAn(demo.path(), fehler)) << fehler;
    int geoeffnet = 0;
    for (const auto& [datei, text, protokoll] :
         testsupport::protokolleDerMassnahmen(demo.path() / "data" / "massnahmen")) {
        SCOPED_TRACE(datei + " " + protokoll.GetPruefartID());
        common::ProtokollUebergabe u = testsupport::protokollUebergabe(protokoll.GetPruefartID(), kAendern, text);
        const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
        CPrufexApp editor(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor.InitInstance(name));
        ++geoeffnet;
        const std::size_t gefragt = script.records().size();
        EXPECT_TRUE(editor.GetMainFrame()->close());
        EXPECT_EQ(script.records().size(), gefragt) << "closing the unchanged protocol asked";
    }
    std::size_t demoProtokolle = 0;
    for (const measures::BeispielMassnahme& m : measures::DemoMassnahmen())
        demoProtokolle += m.protokolle.size();
    EXPECT_EQ(geoeffnet, static_cast<int>(demoProtokolle));
    EXPECT_TRUE(lor.protokolle.empty());
    EXPECT_TRUE(script.failures().empty());
}

// Every demo protocol carries the sub-type code a new protocol of its type gets in the editor, and
// the field density the code of its volume method, which the page sets when the method is chosen:
// the number ends in it, and "Pr\xfcfmethode" names it.
TEST_F(SpeichernRundlaufTest, EveryDemoProtocolCarriesTheCodeItsPagesSet)
{
    registriereSeiten();
    const testsupport::TempFolder demo;
    std::string fehler;
    ASSERT_TRUE(measures::LegeDemoDatenAn(demo.path(), fehler)) << fehler;
    int dichte = 0;
    for (const auto& [datei, text, p] : testsupport::protokolleDerMassnahmen(demo.path() / "data" / "massnahmen")) {
        SCOPED_TRACE(datei + " " + p.GetPruefartID() + " " + p.GetProtokollNr());
        const auto versuch =
            testobjects::createVersuch(p.GetPruefart(), p.GetPruefartVER(), testobjects::SeitenVorlagen{});
        ASSERT_TRUE(versuch);
        const bool feldDichte = p.GetPruefart() == 1002;
        const std::string kuerzel =
            feldDichte ? pages::compaction::VerdichtungKuerzel(std::atoi(p.GetSpeziellWert(2, 23).c_str()))
                       : versuch->GetPruefunterartKuerzel();
        ASSERT_FALSE(kuerzel.empty());
        EXPECT_EQ(p.GetPruefunterartKuerzel(), kuerzel);
        EXPECT_EQ(p.GetProtokollNr().substr(p.GetProtokollNr().size() - kuerzel.size() - 1), "-" + kuerzel);
        if (!feldDichte)
            continue;
        ++dichte;
        common::ProtokollUebergabe u = testsupport::protokollUebergabe(p.GetPruefartID(), kAendern, text);
        const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
        CPrufexApp editor(StartUmgebung{umgebung.programm()});
        ASSERT_TRUE(editor.InitInstance(name));
        script.answerMessageBox(platform::IDOK);
        editor.GetMainFrame()->GetView()->Seite(0)->OnButton4();
        EXPECT_EQ(script.records().back().text, pages::compaction::ui::VolumenBereitsBestimmt(kuerzel));
        EXPECT_TRUE(editor.GetMainFrame()->close());
    }
    EXPECT_EQ(dichte, 1);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

// A text as a C++ literal, so that a demo protocol the pages store differently can be taken over.
std::string alsLiteral(const std::string& text)
{
    std::string aus = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 || c == '"' || c == '\\' || b < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02x\"\"", b);
            aus += esc;
        } else {
            aus += c;
        }
    }
    return aus + "\"";
}

// The rows of a protocol as C++ literals of their station, layer, position and text.
std::string zeilenAlsLiterale(const common::CProtokoll& p)
{
    std::string zeilen;
    for (int i = 0; i < p.GetMessungenCount(); ++i) {
        common::MESSUNG m;
        p.GetMessung(i, m);
        zeilen += "{" + alsLiteral(m.station) + ", " + alsLiteral(m.schicht) + ", " + alsLiteral(m.lage) + ", " +
                  alsLiteral(m.text) + "}, ";
    }
    return zeilen;
}

// Every demo protocol is stored as its pages store it: opened in the editor and saved, it comes
// back with the same data and rows. And its evaluation gives results: key data in a row of
// lor1's measurement list, or (for the types without key data) the print data and charts.
TEST_F(SpeichernRundlaufTest, EveryDemoProtocolIsStoredAsItsPagesStoreItWithResults)
{
    registriereSeiten();
    const testsupport::TempFolder demo;
    std::string fehler;
    ASSERT_TRUE(measures::LegeDemoDatenAn(demo.path(), fehler)) << fehler;
    std::set<std::string> arten;
    for (const auto& [datei, text, p] : testsupport::protokolleDerMassnahmen(demo.path() / "data" / "massnahmen")) {
        SCOPED_TRACE(datei + " " + p.GetPruefartID() + " " + p.GetProtokollNr());
        arten.insert(p.GetPruefartID());
        const std::string pruefart = p.GetPruefartID();
        const Rundlauf r{pruefart.c_str(), p.GetPruefartVER(), "", {}};
        const auto nachher = common::ReadProtokollXml(oeffneUndSpeichere(text, r));
        ASSERT_TRUE(nachher);
        const common::CProtokoll& q = nachher.value();
        const std::string zeilen = zeilenAlsLiterale(q);
        const std::string zeilenVorher = zeilenAlsLiterale(p);
        EXPECT_EQ(q.GetDatenSpeziell(), p.GetDatenSpeziell())
            << "stored by the pages: " << alsLiteral(q.GetDatenSpeziell());
        EXPECT_EQ(zeilen, zeilenVorher) << "rows by the pages: " << zeilen;

        // Results: a key-data value of a row, or print data and chart for the types without.
        common::EckdatenSpalten spalten;
        q.GetEckdatenSpalten(spalten);
        std::string eckdaten;
        for (int i = 0; i < q.GetMessungenCount(); ++i) {
            common::MESSUNG m;
            q.GetMessung(i, m);
            for (int spalte = 17; spalte < common::kEckdatenSpaltenAnzahl; ++spalte)
                if (common::GetEckdatenArtVonSpalte(q.GetEckdatenGruppe(), spalte) > 0)
                    eckdaten += q.GetEckdatenWert(spalte, m);
        }
        const int art = q.GetPruefart();
        if (art == 1004 || art == 1014 || art == 1018) {
            const std::string d = q.GetDatenSpeziell();
            EXPECT_NE(
                common::GetFeld(d, '{', '}', 4) + common::GetFeld(d, '{', '}', 5) + common::GetFeld(d, '{', '}', 6), "")
                << "no results";
        } else {
            EXPECT_NE(eckdaten, "") << "no key data";
        }
    }
    // One protocol of every test type lor2 opens.
    for (const common::Pruefart& art : common::Pruefarten()) {
        if (testobjects::createVersuch(art.pruefart, art.variante, testobjects::SeitenVorlagen{})) {
            EXPECT_TRUE(arten.count(std::to_string(art.pruefart))) << "no demo protocol of test type " << art.pruefart;
        }
    }
    EXPECT_TRUE(script.failures().empty());
}

// Every test type the editor opens has its row above, and every variant the table of test
// types tells apart.
TEST(SpeichernRundlaufTabelle, EveryTestTypeHasItsRow)
{
    for (const common::Pruefart& art : common::Pruefarten()) {
        if (!testobjects::createVersuch(art.pruefart, art.variante, testobjects::SeitenVorlagen{}))
            continue;
        const bool da = std::any_of(kRundlaeufe.begin(), kRundlaeufe.end(), [&art](const Rundlauf& r) {
            return std::atoi(r.pruefart) == art.pruefart && (art.variante == 0 || r.variante == art.variante);
        });
        EXPECT_TRUE(da) << "no row for test type " << art.pruefart << " variant " << art.variante;
    }
}

// A changed header keeps the rows and their key data; the one row the header placed moves with
// it (plate load here, whose page writes that row again). It used to become one empty row.
TEST_F(SpeichernRundlaufTest, HeaderChangeKeepsTheRowsAndTheirKeyData)
{
    registriereSeiten();
    const auto plattendruck = std::find_if(kRundlaeufe.begin(), kRundlaeufe.end(),
                                           [](const Rundlauf& r) { return std::string(r.pruefart) == "1005"; });
    ASSERT_NE(plattendruck, kRundlaeufe.end());
    const std::string nachher =
        oeffneUndSpeichere(gespeichert(*plattendruck, "240131120099"), *plattendruck, [](CPrufexView& view) {
            view.AllgemeineDaten().setItemText(40402, "0+250"); // station, header item 1
        });
    auto protokoll = common::ReadProtokollXml(nachher);
    ASSERT_TRUE(protokoll);
    EXPECT_EQ(protokoll.value().GetAllgemeinWert(1, 1), "0+250");
    ASSERT_EQ(protokoll.value().GetMessungenCount(), 1);
    common::MESSUNG zeile;
    protokoll.value().GetMessung(0, zeile);
    EXPECT_EQ(zeile.station, "0+250");
    EXPECT_EQ(zeile.schicht, "Planum");
    EXPECT_EQ(zeile.text, plattendruck->zeilen[0].text);
    EXPECT_TRUE(script.failures().empty());
}

} // namespace
} // namespace editor
