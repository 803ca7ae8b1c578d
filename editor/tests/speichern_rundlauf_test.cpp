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
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "measures/beispieldaten.h"
#include "pages/base/gruppen.h"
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
const std::string kKornverteilungSpeziell =
    "{2}{}{0.063@0.25@1@4@16|||1000.0|1|Trockensiebung|1@1@1@1@1@1@1@1@0@0@1@0@0@1@0@1@0@0|||||||"
    "150.0@250.0@200.0@220.0@100.0}{}{@0.063@0.25@1@4@16|80.0@150.0@250.0@200.0@220.0@100.0|"
    "8.0@15.0@25.0@20.0@22.0@10.0|@8.0@23.0@48.0@68.0@90.0||||1000.0||Trockensiebung|||"
    "Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - "
    "63 mm)@Steinanteil (> 63 mm)@Ungleichf\xF6rmigkeitsgrad@Kr\xFCmmungszahl@@@Siebweite bei 10% "
    "Durchgang@@@Siebweite bei 30% Durchgang@@Siebweite bei 60% Durchgang|"
    "T@@U@S@G@X@U@Cc@k@k@d10@d15@d17@d30@d50@d60@d85@<fs>j<fn><t>o|"
    "%@%@%@%@%@%@-@-@m/s@m/s@mm@mm@mm@mm@mm@mm@mm@\xB0|"
    "0.5@8.0@7.5@50.1@41.9@@29.3@0.7832@2.840e-5@7.000e-5@0.0777@0.1264@0.1515@0.3723@1.1@2.3@11.8@38.3|"
    "Tonanteil (0 - 0,002 mm)@Anteil < 0.063@Schluffant. (0,002 - 0,063 mm)@Sandanteil (0,063 - 2 mm)@Kiesanteil (2 - "
    "63 mm)@Steinanteil (> 63 mm)@Ungleichf\xF6rmigkeitsgrad@Kr\xFCmmungszahl@K-Wert nach Beyer@K-Wert nach "
    "Hazen@Siebweite bei 10% Durchgang@Siebweite bei 15% Durchgang@Siebweite bei 17% Durchgang@Siebweite bei 30% "
    "Durchgang@Siebweite bei 50% Durchgang@Siebweite bei 60% Durchgang@Siebweite bei 85% Durchgang@Scherwinkel Lang & "
    "Huder|"
    "||}{0.02@0.063@0.125@0.25@0.5@1@2@4@8@22.4@32@63@90|0@10@20@30@40@50@60@70@80@90@100|"
    "0.063@0.25@1@4@16|8.0@23.0@48.0@68.0@90.0|||||0|12.97|0.125||12.97}{}{}{}{}{}{}{}{}{}{}{}{}"
    "{}{}";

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
    {"1002",
     0,
     "{}{}{1|2}{3}",
     {zeile("0", "0+120", "Planum", "links", "[PRNR|0042][RPR|1.935][VERDGRAD|98.5][VERDGRAD_SOLL|97][WOPT|9.8]"),
      zeile("1", "0+140", "Planum", "Mitte", "[PRNR|0042][RPR|1.935][VERDGRAD|96.0][VERDGRAD_SOLL|97]")}},
    {"1003",
     0,
     "{}{}{300}",
     {zeile("0", "0+100", "Planum", "links", "[EVD|35.2][EVD_SOLL|30]"),
      zeile("1", "0+200", "Planum", "rechts", "[EVD|28.4][EVD_SOLL|30]"),
      zeile("2", "0+300", "Planum", "Mitte", "[EVD|41.0][EVD_SOLL|30]")}},
    {"1004", 0, "{}{}{10@20@30}", {zeile("0", "0+100", "Planum", "links", "")}},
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
    {"1007",
     0,
     "{}{}{1}{2}",
     {zeile("0", "0+110", "Planum", "links", "[N|0.31][NA|0.05][RPR|1.935][VERDGRAD|99.1][WNAT|8.5][WOPT|9.8]"),
      zeile("1", "0+130", "Planum", "links", "[RPR|1.935][VERDGRAD|97.4][VERDGRAD_SOLL|97][UE|0]")}},
    // Grain density: one determination at 20 degrees C (water density 0.998205), 50.00 / (50.00 -
    // 31.00 / 0.998205) = 2.639 g/cm3, the mean and the row's "VERDR".
    {"1008",
     0,
     "{}{}{K1|30.00|50.00|20.0|80.00|111.00}",
     {zeile("0", "0+100", "Planum", "links", "[VERDR|2.650]")},
     {zeile("0", "0+100", "Planum", "links", "[VERDR|2.639]")}},
    {"1009",
     0,
     "{}{}{P1|1.95|14.2|97|11.8||||||7.5}",
     {zeile("0", "0+100", "Planum", "links", "[OPT1|7.5][PRNR|P1][RPR|1.95][VERDR|97][WNAT|11.8][WOPT|14.2]")}},
    {"1010",
     0,
     "{}{}{45|120}",
     {zeile("0", "0+100", "Planum", "links", "[DICKEBA|0.35][EV2|45][EV2_SOLL|45][PRNR|LP 3]")}},
    // Water content: two determinations, w = (120.0 - 100.0) / (100.0 - 20.0) = 0.250 and
    // (130.0 - 112.0) / (112.0 - 30.0) = 0.2195; the mean of the unrounded values, 0.2348, is
    // the page's "WNAT" in the row at the header's place.
    {"1011",
     0,
     "{}{}{km 1#CRLF#links@km 2|||20.0@30.0|120.0@130.0|100.0@112.0|Station / Profil|Schicht / H\xf6he|"
     "Lage zur Achse}",
     {zeile("0", "0+100", "Planum", "links", "[WNAT|7.2]")},
     {zeile("0", "0+100", "Planum", "links", "[WNAT|0.235]")}},
    {"1012",
     0,
     "{}{}{300}",
     {zeile("0", "0+100", "Planum", "links", "[EVD|31.0][EVD_SOLL|30]"),
      zeile("1", "0+200", "Planum", "links", "[EVD|29.5][EVD_SOLL|30]")}},
    // Loss on ignition: 0.50 / 7.00 and 0.50 / 9.00, mean of the unrounded values 0.063.
    {"1013",
     0,
     "{}{}{T1@T2|10.00@10.00|17.00@19.00|16.50@18.50}",
     {zeile("0", "0+100", "Planum", "links", "[GLVERL|2.6]")},
     {zeile("0", "0+100", "Planum", "links", "[GLVERL|0.063]")}},
    {"1014", 0, "{}{}{20|0.002}", {zeile("0", "0+100", "Planum", "links", "[SEDIMT|12.5]")}},
    {"1015", 0, "{}{}{1|2|3}", {zeile("0", "0+100", "Planum", "links", "[KV1|4.1][KV2|2.2][KV3|1.3]")}},
    // Lime content: the same readings on 10 g and 12 g give 1.7 and 1.4 %, mean 1.55.
    {"1016",
     0,
     "{}{}{10.00@12.00|20.0@20.0|101.30@101.30|30.00@30.00|40.00@40.00}",
     {zeile("0", "0+100", "Planum", "links", "[KALKGEH|12.4]")},
     {zeile("0", "0+100", "Planum", "links", "[KALKGEH|1.55]")}},
    {"1017", 1, "{}{}{1.2E-05}", {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|1.2E-05]")}},
    {"1017", 2, "{}{}{3.4E-07}", {zeile("0", "0+100", "Planum", "links", "[WASSERDLKB|3.4E-07]")}},
    {"1018", 1, "{}{}{P1|P2}", {zeile("0", "0+100", "Planum", "links", "")}},
    {"1018", 2, "{}{}{P3|P4}", {zeile("0", "0+100", "Planum", "links", "")}},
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

// A registered window standing in for the measure overview: keeps the protocols it is sent.
struct LorAttrappe {
    LorAttrappe() : fenster(std::string(common::kMainWindowClass), "Lor2011 Ma\xdfnahmen")
    {
        fenster.setTextHandler([this](const std::string& text) {
            platform::XmlDocument xml;
            if (xml.setDoc(text) && xml.findElem("protokoll_aktion") && xml.findChildElem("protokoll"))
                protokolle.push_back(xml.getChildSubDoc());
            return common::kAktionAngewendet;
        });
        EXPECT_TRUE(fenster.open());
    }
    platform::MessageWindow fenster;
    std::vector<std::string> protokolle;
};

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

// Every protocol of the demo data folder opens, is evaluated by its pages and closes unchanged
// without a question.
TEST_F(SpeichernRundlaufTest, EveryDemoProtocolClosesWithoutAQuestion)
{
    registriereSeiten();
    const testsupport::TempFolder demo;
    std::string fehler;
    ASSERT_TRUE(measures::LegeDemoDatenAn(demo.path(), fehler)) << fehler;
    int geoeffnet = 0;
    for (const auto& e : std::filesystem::directory_iterator(demo.path() / "data" / "massnahmen")) {
        common::CMassnahmenDatei datei;
        ASSERT_TRUE(datei.SetPfad(e.path()));
        ASSERT_TRUE(datei.Load());
        for (const auto& [offset, text] : datei.GetTextIndex()) {
            const auto protokoll = common::ReadProtokollXml(text);
            if (!protokoll)
                continue;
            SCOPED_TRACE(e.path().filename().string() + " " + protokoll.value().GetPruefartID());
            common::ProtokollUebergabe u =
                testsupport::protokollUebergabe(protokoll.value().GetPruefartID(), kAendern, text);
            const std::string name = umgebung.uebergabe(testsupport::protokollUebergabeDatei(u));
            CPrufexApp editor(StartUmgebung{umgebung.programm()});
            ASSERT_TRUE(editor.InitInstance(name));
            ++geoeffnet;
            const std::size_t gefragt = script.records().size();
            EXPECT_TRUE(editor.GetMainFrame()->close());
            EXPECT_EQ(script.records().size(), gefragt) << "closing the unchanged protocol asked";
        }
    }
    EXPECT_GE(geoeffnet, 9);
    EXPECT_TRUE(lor.protokolle.empty());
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
