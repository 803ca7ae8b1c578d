/*
 * Follows a field density test through its calculation, from typed weighings and readings to the
 * degree of compaction, storage and clipboard. CalcVerdichtungDichte normalises the entries of
 * each column and fills volume, masses and densities. VerdichtungGradEingang passes the sample and
 * dry density on, and CalcVerdichtungsgrad combines them with the Proctor and over-size values.
 * The order matters, since the second calculation reads results of the first. Results are texts,
 * and an empty text means that a value could not be formed, so many cases check which cells stay
 * empty when one input is missing or zero.
 */
#include "common/text_helpers.h"
#include "pages/compaction/verdichtung_auswertung.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction {
namespace {

// One column of the field density page from its entries.
DichteSpalte dichteSpalte(const char* tara, const char* taraFeucht, const char* taraTrocken, const char* a1,
                          const char* a2, const char* a3, const char* probeTara, const char* probeFeucht)
{
    // The weighings taraFeucht, taraTrocken and probeFeucht include their container, whose mass is
    // subtracted later. What a1 to a3 mean depends on the procedure given to the calculation: for
    // kErsatz the first is a density, for kAusmessen all three are lengths.
    DichteSpalte s;
    s.tara = tara;
    s.taraFeucht = taraFeucht;
    s.taraTrocken = taraTrocken;
    s.ablesung = {a1, a2, a3};
    s.probeTara = probeTara;
    s.probeTaraFeucht = probeFeucht;
    return s;
}

// Runs a single column through the calculation and returns it with entries normalised and results
// filled. It sits at index 2, between columns that stay empty.
DichteSpalte rechne(DichteSpalte s, int verfahren)
{
    DichteSpalten spalten;
    spalten[2] = std::move(s);
    CalcVerdichtungDichte(spalten, verfahren);
    return spalten[2];
}

// The typed readings, the expected volume and the readings as they must stand in the cells
// afterwards. "" as a volume means that none may be shown, which differs from "0.0".
struct VolumenFall {
    int verfahren;
    const char *a1, *a2, *a3;
    const char* volumen;
    const char *n1, *n2, *n3; // the readings after normalisation
};

TEST(VerdichtungDichte, VolumeOfEachProcedure)
{
    // The third reading is an optional addition for kBallon: 1012.83 + 20 = 1032.83. kAusmessen
    // needs all three, 10 * 20 * 5 = 1000, and gives nothing with two. An empty reading and an
    // unreadable one differ: the empty one leaves the volume empty, "x" counts as 0 and yields
    // "0.0". The number of decimals depends on both the procedure and the place of the reading, so
    // 10 becomes "10.00" for kBallon but "10.0" for kAusmessen.
    const VolumenFall faelle[] = {
        // 0.7853975 * 10^2 * 12 = 942.477
        {kAusstechzylinder, "10", "12,0", "", "942.5", "10.00", "12.00", ""},
        // (13.50 - 10.00) * 289.38 = 1012.83
        {kBallon, "10.00", "13.50", "", "1012.8", "10.00", "13.50", ""},
        {kBallon, "10", "13.5", "20", "1032.8", "10.00", "13.50", "20.0"},
        // 1500.0 / 1.500 + 50.0
        {kErsatz, "1,5", "1500", "50", "1050.0", "1.500", "1500.0", "50.0"},
        {kAusmessen, "10.0", "20.0", "", "", "10.0", "20.0", ""},
        {kAusmessen, "10", "20", "5", "1000.0", "10.0", "20.0", "5.0"},
        // Without a procedure the readings stay as typed and give no volume.
        {kKeinVerfahren, "10", "20", "5", "", "10", "20", "5"},
        // A replacement density of 0 leaves the volume empty instead of "inf".
        {kErsatz, "0", "1500", "50", "", "0.000", "1500.0", "50.0"},
        {kAusstechzylinder, "10", "", "", "", "10.00", "", ""},
        // Not a number: taken as 0.
        {kAusstechzylinder, "x", "12", "", "0.0", "0.00", "12.00", ""},
    };
    for (const VolumenFall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.verfahren) + " " + f.a1 + " " + f.a2 + " " + f.a3);
        // All weighings are empty here, so the volume has to come from the readings alone.
        const DichteSpalte s = rechne(dichteSpalte("", "", "", f.a1, f.a2, f.a3, "", ""), f.verfahren);
        EXPECT_EQ(s.volumen, f.volumen);
        EXPECT_EQ(s.ablesung[0], f.n1);
        EXPECT_EQ(s.ablesung[1], f.n2);
        EXPECT_EQ(s.ablesung[2], f.n3);
    }
}

// One complete column and the five results expected from it, in the order water content, volume,
// dry mass of the sample, moist density, dry density.
struct DichteFall {
    const char* name;
    DichteSpalte ein;
    int verfahren;
    const char *w, *v, *md, *rhoF, *rhoD;
};

TEST(VerdichtungDichte, WaterContentMassesAndDensities)
{
    // The results depend on each other. Without a water content there is no dry mass and thus no
    // dry density, but the moist density stays, as it needs only moist mass and volume: 2000 /
    // 1050 = 1.905. Without a volume both densities go, while the dry mass 2000 / 1.25 = 1600.0
    // stays. A moist mass of 0.001 or a missing container mass takes away everything but water
    // content and volume.
    const DichteFall faelle[] = {
        // w = (300 - 260) / (260 - 100) = 0.25; m = 2000, md = 2000 / 1.25, rhoF = 2000 / 1050,
        // rhoD = 1600.0 / 1050.
        {"example", dichteSpalte("100", "300", "260", "1.5", "1500", "50", "500", "2500"), kErsatz, "0.250", "1050.0",
         "1600.0", "1.905", "1.524"},
        {"water content incomplete", dichteSpalte("100", "", "260", "1.5", "1500", "50", "500", "2500"), kErsatz, "",
         "1050.0", "", "1.905", ""},
        {"moist mass 0.001", dichteSpalte("100", "300", "260", "1.5", "1500", "50", "500", "500.001"), kErsatz, "0.250",
         "1050.0", "", "", ""},
        {"no sample", dichteSpalte("100", "300", "260", "1.5", "1500", "50", "", "2500"), kErsatz, "0.250", "1050.0",
         "", "", ""},
        // The dry mass of the water-content sample is 0: no water content, hence no dry mass.
        {"dry mass 0", dichteSpalte("100", "300", "100", "1.5", "1500", "50", "500", "2500"), kErsatz, "", "1050.0", "",
         "1.905", ""},
        // w = -1: 1 + w is 0.
        {"1 + w = 0", dichteSpalte("100", "100", "200", "1.5", "1500", "50", "500", "2500"), kErsatz, "-1.000",
         "1050.0", "", "1.905", ""},
        // A zero volume gives no densities.
        {"volume 0", dichteSpalte("100", "300", "260", "10", "10", "", "500", "2500"), kBallon, "0.250", "0.0",
         "1600.0", "", ""},
        {"no procedure", dichteSpalte("100", "300", "260", "10", "20", "5", "500", "2500"), kKeinVerfahren, "0.250", "",
         "1600.0", "", ""},
        // The compensation cancels the replacement volume exactly: 501.6 / 1.200 = 418.0, which
        // floating point gives as 418.00000000000006, and a density of 3.5e16 g/cm3 from the rest.
        {"replacement volume 0", dichteSpalte("100", "300", "260", "1.2", "501.6", "-418", "500", "2500"), kErsatz,
         "0.250", "0.0", "1600.0", "", ""},
    };
    for (const DichteFall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DichteSpalte s = rechne(f.ein, f.verfahren);
        EXPECT_EQ(s.wassergehalt, f.w);
        EXPECT_EQ(s.volumen, f.v);
        EXPECT_EQ(s.probeTrocken, f.md);
        EXPECT_EQ(s.feuchtdichte, f.rhoF);
        EXPECT_EQ(s.trockendichte, f.rhoD);
    }
    // The masses are normalised to one decimal.
    const DichteSpalte s = rechne(dichteSpalte("100", "300,04", "260.06", "", "", "", " 500 ", "2500"), kErsatz);
    // A decimal comma and surrounding blanks are accepted. The texts are rounded, not cut: 260.06
    // becomes "260.1" and 300.04 becomes "300.0".
    EXPECT_EQ(s.taraFeucht, "300.0");
    EXPECT_EQ(s.taraTrocken, "260.1");
    EXPECT_EQ(s.probeTara, "500.0");
}

// Which intermediate is rounded: the dry mass takes the unrounded w, the dry density the dry mass
// as shown, the moist density the unrounded volume. Each rounded differently gives another text.
TEST(VerdichtungDichte, IntermediatesRoundedOnlyWhereShown)
{
    // w = 62.7 / 186.0 = 0.33710 (0.337); V = 0.7853975 * 9.74^2 * 12.09 = 900.79 (900.8);
    // md = 1743.5 / 1.33710 = 1303.94 (with w 0.337: 1304.0); rhoD = 1303.9 / 900.79 = 1.44750
    // (with md 1303.94: 1.448); rhoF = 1743.5 / 900.79 = 1.93549 (with V 900.8: 1.936).
    const DichteSpalte s =
        rechne(dichteSpalte("100.0", "348.7", "286.0", "9.74", "12.09", "", "500.0", "2243.5"), kAusstechzylinder);
    // The moist mass is 2243.5 - 500.0 = 1743.5. The entries are chosen so close to a rounding
    // edge that another rounding step shifts a result by one in its last decimal; changing an
    // entry means working out all five texts again.
    EXPECT_EQ(s.wassergehalt, "0.337");
    EXPECT_EQ(s.volumen, "900.8");
    EXPECT_EQ(s.probeTrocken, "1303.9");
    EXPECT_EQ(s.trockendichte, "1.447");
    EXPECT_EQ(s.feuchtdichte, "1.935");
}

TEST(VerdichtungDichte, StationAndLayerKeepTwoTrimmedLines)
{
    // The text is cut after two lines, each is trimmed, and a bare "\n" becomes "\r\n". An empty
    // second line leaves no break behind, but an empty first line keeps its break, otherwise
    // "zweite" would move up into the first line.
    const std::pair<const char*, const char*> faelle[] = {
        {"  a  \r\n b \r\nc", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"0+100 ", "0+100"},
        {"0+100\r\n", "0+100"},          {"", ""},           {"\r\nzweite", "\r\nzweite"},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(ZweiZeilen(ein), aus) << ein;
    // The marker replaces the line break for storage and turns back into it on loading.
    // EinzeiligeStelle is for one-line use and puts a blank there, so its result can't be turned
    // back.
    EXPECT_EQ(MitCrlfMarke("a\r\nb"), "a#CRLF#b");
    EXPECT_EQ(OhneCrlfMarke("a#CRLF#b"), "a\r\nb");
    EXPECT_EQ(EinzeiligeStelle("a\r\nb"), "a b");
}

TEST(VerdichtungDichte, ProcedureCodes)
{
    // The two directions do not treat an unknown value alike: a procedure of -1 gives an empty
    // code, and an unknown code gives kKeinVerfahren.
    EXPECT_EQ(VerdichtungKuerzel(kAusmessen), "DA");
    EXPECT_EQ(VerdichtungKuerzel(kErsatz), "DE");
    EXPECT_EQ(VerdichtungKuerzel(-1), "");
    EXPECT_EQ(VerdichtungVerfahrenAusKuerzel("DD"), kBallon);
    EXPECT_EQ(VerdichtungVerfahrenAusKuerzel("D"), kKeinVerfahren);
    // Only the four codes set a procedure; an empty code keeps it; anything else stops the paste.
    const std::pair<const char*, EinfuegenCode> faelle[] = {
        {"DA", EinfuegenCode::Setzen},     {"DZ", EinfuegenCode::Setzen},   {"DD", EinfuegenCode::Setzen},
        {"DE", EinfuegenCode::Setzen},     {"", EinfuegenCode::Behalten},   {"D", EinfuegenCode::Abbruch},
        {"DA DZ", EinfuegenCode::Abbruch}, {"Z D", EinfuegenCode::Abbruch}, {"da", EinfuegenCode::Abbruch},
    };
    // The whole code has to match, including its case. "D", "DA DZ" and "Z D" are all parts of a
    // joined text such as "DA DZ DD DE", so a plain search in such a list would take them for
    // valid codes.
    for (const auto& [code, aus] : faelle)
        EXPECT_EQ(VerdichtungEinfuegenCode(code), aus) << code;
}

// A degree-of-compaction column with the reference values, computed from the field density
// example (sample 500.0 / 2500.0, dry mass 1600.0, dry density 1.524).
struct GradFall {
    const char* name;
    GradSpalte ein;
    // The column of the density page that supplies the sample weighings and the dry density.
    DichteSpalte seite1;
    // Expected texts in calculation order: water content, pore share, water pores, air pores, void
    // ratio, saturation, corrected Proctor density, corrected optimum water content and degree of
    // compaction.
    const char *w, *n, *nw, *na, *e, *sr, *rhoPrK, *wOptK, *dpr;
};

// The arguments are grain density, Proctor density, optimum water content, then share, water
// content and density of the over-size grain. The last two preset the corrected values, as if they
// had been taken over or left from an earlier calculation; art decides whether they survive.
GradSpalte grad(const char* rhoS, const char* rhoPr, const char* wOpt, const char* ue, const char* wUe,
                const char* rhoUe, int art = kKeinBezug, const char* rhoPrK = "", const char* wOptK = "")
{
    GradSpalte g;
    g.korndichte = rhoS;
    g.proctordichte = rhoPr;
    g.wOpt = wOpt;
    g.ueberkorn = ue;
    g.wUeberkorn = wUe;
    g.rhoUeberkorn = rhoUe;
    g.art = art;
    g.rhoPrKorrigiert = rhoPrK;
    g.wOptKorrigiert = wOptK;
    return g;
}

// Sets the results of the density page directly instead of calculating them. That allows
// combinations which the first calculation would not produce, such as a sample dry mass of 0
// beside a dry density of 1.524.
DichteSpalte probe(const char* tara, const char* feucht, const char* trocken, const char* rhoD)
{
    DichteSpalte s;
    s.probeTara = tara;
    s.probeTaraFeucht = feucht;
    s.probeTrocken = trocken;
    s.trockendichte = rhoD;
    return s;
}

TEST(Verdichtungsgrad, ExamplesAndGuards)
{
    // The water content is formed again from the sample: moist mass 2500.0 - 500.0 = 2000, and
    // 2000 / 1600 - 1 = 0.25.
    const DichteSpalte beispiel = probe("500.0", "2500.0", "1600.0", "1.524");
    // The degree is measured against the corrected Proctor density where there is one, otherwise
    // against the typed one: over-size gives 1.440 + 0.468 = 1.908 and 79.9 instead of 84.7. The
    // kind decides where the correction comes from. Kind 0 calculates it, or empties it if an
    // input is missing; kinds 2 and 4 keep what was taken over. In "kind 2" a fresh calculation
    // would give 0.7 * 1.8 + 0.9 * 0.3 * 2.6 = 1.962 and a degree of 77.7, not 78.2.
    const GradFall faelle[] = {
        // n = 1 - 1.524 / 2.65, nw = 1.524 * 0.25, na = 0.425 - 0.381, e = 2.65 / 1.524 - 1,
        // Sr = 0.381 / 0.42491, DPr = 1.524 / 1.8.
        {"example", grad("2.650", "1.800", "", "", "", ""), beispiel, "0.250", "0.425", "0.381", "0.044", "0.739",
         "0.897", "", "", "84.7"},
        // rhoPr' = 0.8 * 1.8 + 0.9 * 0.2 * 2.6, wopt' = 0.8 * 0.12 + 0.2 * 0.02, DPr = 1.524 / 1.908.
        {"over-size", grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600"), beispiel, "0.250", "0.425", "0.381",
         "0.044", "0.739", "0.897", "1.908", "0.100", "79.9"},
        // Kind 2: the corrected values of the reference protocol stay, DPr = 1.524 / 1.95.
        {"kind 2", grad("2.650", "1.800", "0.120", "0.300", "0.020", "2.600", kBezugUeberkorn, "1.950", "0.110"),
         beispiel, "0.250", "0.425", "0.381", "0.044", "0.739", "0.897", "1.950", "0.110", "78.2"},
        // Kind 0 forgets corrected values it did not compute.
        {"kind 0 stale", grad("2.650", "1.800", "", "", "", "", kKeinBezug, "1.950", "0.110"), beispiel, "0.250",
         "0.425", "0.381", "0.044", "0.739", "0.897", "", "", "84.7"},
        {"no Proctor density", grad("2.650", "", "0.120", "0.200", "0.020", "2.600"), beispiel, "0.250", "0.425",
         "0.381", "0.044", "0.739", "0.897", "", "", ""},
        // Grain density 0.0001 or less: no n, na, Sr and (mended) no void ratio of -1.000.
        {"grain density 0", grad("0", "1.800", "", "", "", ""), beispiel, "0.250", "", "0.381", "", "", "", "", "",
         "84.7"},
        {"grain density 0.0001", grad("0.0001", "1.800", "", "", "", ""), beispiel, "0.250", "", "0.381", "", "", "",
         "", "", "84.7"},
        // A missing sample weighing: w counts 0, no nw, no correction, DPr against rhoPr.
        {"no water content", grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600"),
         probe("", "2500.0", "1600.0", "1.524"), "", "0.425", "", "", "0.739", "", "", "", "84.7"},
        // ... and against the taken-over rhoPr' for kinds 2 and 4.
        {"no water content, kind 4",
         grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600", kBezugAlles, "1.908", "0.100"),
         probe("", "2500.0", "1600.0", "1.524"), "", "0.425", "", "", "0.739", "", "1.908", "0.100", "79.9"},
        // A sample dry mass of 0: no water content rather than "inf".
        {"dry mass 0", grad("2.650", "1.800", "", "", "", ""), probe("500.0", "2500.0", "0.0", "1.524"), "", "0.425",
         "", "", "0.739", "", "", "", "84.7"},
        {"no dry density", grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600"),
         probe("500.0", "2500.0", "1600.0", ""), "0.250", "", "", "", "", "", "", "", ""},
        // A dry density of 0 with water: the column ends before the over-size correction; n and nw
        // are still formed (1 - 0 / 2.65, 0 * 0.25), e and Sr are not.
        {"dry density 0", grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600"),
         probe("500.0", "2500.0", "1600.0", "0.000"), "0.250", "1.000", "0.000", "1.000", "", "", "", "", ""},
        // Rounded only where shown: w = 1957.8 / 1885.9 - 1 = 0.038125, n = 1 - 1.615 / 2.739 = 0.41037,
        // nw = 1.615 * 0.038125 = 0.061572 (with w 0.038: 0.061), na = 0.410 - 0.062 (unrounded 0.349),
        // Sr = 0.061572 / 0.41037 = 0.15004 (from the texts 0.151), e = 2.739 / 1.615 - 1 = 0.69597,
        // rhoPr' = 0.831 * 1.825 + 0.9 * 0.169 * 2.648 = 1.91934, wopt' = 0.831 * 0.108 + 0.169 * 0.022
        // = 0.093466, DPr = 1.615 / 1.919 = 84.158 % (against the unrounded rhoPr' 84.144).
        {"rounding order", grad("2.739", "1.825", "0.108", "0.169", "0.022", "2.648"),
         probe("500.0", "2457.8", "1885.9", "1.615"), "0.038", "0.410", "0.062", "0.348", "0.696", "0.150", "1.919",
         "0.093", "84.2"},
    };
    for (const GradFall& f : faelle) {
        SCOPED_TRACE(f.name);
        GradSpalten spalten;
        spalten[1] = f.ein;
        std::array<GradEingang, kVerdichtungSpalten> eingang;
        // Input and column are matched by index, so both have to use 1. The other inputs stay as
        // default-constructed, which is why column 0 may not show a degree.
        eingang[1] = VerdichtungGradEingang(f.seite1);
        CalcVerdichtungsgrad(spalten, eingang);
        const GradSpalte& s = spalten[1];
        EXPECT_EQ(s.wassergehalt, f.w);
        // The dry density is passed through as text, so "" and "0.000" arrive unchanged and remain
        // distinguishable.
        EXPECT_EQ(s.trockendichte, f.seite1.trockendichte);
        EXPECT_EQ(s.porenanteil, f.n);
        EXPECT_EQ(s.wasserporen, f.nw);
        EXPECT_EQ(s.luftporen, f.na);
        EXPECT_EQ(s.porenzahl, f.e);
        EXPECT_EQ(s.saettigung, f.sr);
        EXPECT_EQ(s.rhoPrKorrigiert, f.rhoPrK);
        EXPECT_EQ(s.wOptKorrigiert, f.wOptK);
        EXPECT_EQ(s.verdichtungsgrad, f.dpr);
        EXPECT_TRUE(spalten[0].verdichtungsgrad.empty());
    }
}

TEST(Verdichtungsgrad, InputsAreNormalised)
{
    GradSpalten spalten;
    spalten[0] = grad("2,65", "1.8", "0.12", "0,2", "0.02", "2.6");
    spalten[0].soll = "97,4";
    // The inputs are normalised even without any sample, here with an empty set for all columns.
    // The target degree is rounded to a whole number, "97,4" to "97", while the other entries get
    // three decimals.
    CalcVerdichtungsgrad(spalten, {});
    EXPECT_EQ(spalten[0].korndichte, "2.650");
    EXPECT_EQ(spalten[0].proctordichte, "1.800");
    EXPECT_EQ(spalten[0].ueberkorn, "0.200");
    EXPECT_EQ(spalten[0].soll, "97");
}

TEST(Verdichtungsgrad, ReferenceKindsAndTheirReadOnlyCells)
{
    struct Fall {
        int art;
        bool proctor, ueberkorn, korndichte;
    };
    // Kind 0 leaves every cell open, and each higher kind locks the Proctor cells. Kinds 2 and 4
    // also lock the over-size cells, kinds 3 and 4 the grain density, so kind 4 is the two
    // combined.
    for (const Fall& f : {Fall{0, false, false, false}, Fall{1, true, false, false}, Fall{2, true, true, false},
                          Fall{3, true, false, true}, Fall{4, true, true, true}}) {
        const BezugNurLesen r = BezugsRegeln(f.art);
        EXPECT_EQ(r.proctor, f.proctor) << f.art;
        EXPECT_EQ(r.ueberkorn, f.ueberkorn) << f.art;
        EXPECT_EQ(r.korndichte, f.korndichte) << f.art;
    }

    GradSpalte s = grad("2.650", "1.800", "0.120", "", "", "");
    // The eight fields come in a fixed order: share, water content and density of the over-size
    // grain, grain density, optimum water content, Proctor density, then the corrected water
    // content before the corrected density. All eight values differ from each other and from those
    // set before, so a swapped or skipped field shows.
    UebernimmBezug(s, "B-17", "0042", kBezugAlles, "0.200|0.020|2.600|2.700|0.110|1.950|0.095|1.990");
    EXPECT_EQ(s.art, kBezugAlles);
    EXPECT_EQ(s.proctorNr, "B-17-0042");
    EXPECT_EQ(s.ueberkorn, "0.200");
    EXPECT_EQ(s.wUeberkorn, "0.020");
    EXPECT_EQ(s.rhoUeberkorn, "2.600");
    EXPECT_EQ(s.korndichte, "2.700");
    EXPECT_EQ(s.wOpt, "0.110");
    EXPECT_EQ(s.proctordichte, "1.950");
    EXPECT_EQ(s.wOptKorrigiert, "0.095");
    EXPECT_EQ(s.rhoPrKorrigiert, "1.990");
    // "kein Proctor-Bezug" keeps the values and empties the number.
    UebernimmBezug(s, "B-17", "", kKeinBezug, "||||||");
    // The kind decides, not the other arguments: "B-17" is passed again and still leaves no
    // number, and the list of empty fields does not overwrite 1.950.
    EXPECT_EQ(s.art, kKeinBezug);
    EXPECT_EQ(s.proctorNr, "");
    EXPECT_EQ(s.proctordichte, "1.950");
    EXPECT_EQ(s.korndichte, "2.700");
}

TEST(VerdichtungSpeichern, FieldsRowsAndReadBack)
{
    testobjects::CV_verdichtung v;
    DichteSpalten dichte;
    dichte[0] = dichteSpalte("100", "300", "260", "1.5", "1500", "50", "500", "2500");
    dichte[0].station = "0+100\r\nachse";
    dichte[0].schicht = "Planum";
    dichte[0].lage = "links";
    CalcVerdichtungDichte(dichte, kErsatz);
    GradSpalten grad;
    // The qualified name is needed because the local variable grad hides the helper function of
    // the same name.
    grad[0] = pages::compaction::grad("2.650", "1.800", "0.120", "0.200", "0.020", "2.600");
    grad[0].proctorNr = "P-1";
    grad[0].soll = "97";
    std::array<GradEingang, kVerdichtungSpalten> eingang;
    // Must come after CalcVerdichtungDichte, which fills the dry mass and dry density read here.
    // Taken earlier, the columns would reach the second calculation without them.
    for (std::size_t k = 0; k < eingang.size(); ++k)
        eingang[k] = VerdichtungGradEingang(dichte[k]);
    CalcVerdichtungsgrad(grad, eingang);

    // What is stored are the texts as they stand in the columns, so both calculations have to be
    // finished by now. The typed "2500" is therefore found as "2500.0".
    SpeichereVerdichtungDichte(v, dichte, kErsatz);
    SpeichereVerdichtungsgrad(v, grad, 15);
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 0, 0), "0+100#CRLF#achse");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 19, 0), "2500.0");
    EXPECT_EQ(v.GetSpeziellWert(2, 23), "3004");
    // The same procedure code stands in both groups after the two saves, so a change to the code
    // has to reach both entries.
    EXPECT_EQ(v.GetSpeziellWert(4, 37), "3004");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 12, 0), "1600.0");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 14, 0), "1.524");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 15, 0), "0.250");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 23, 0), "0");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 30, 0), "1.908");
    // 1.524 / 1.908 = 79.87 %, the degree against the corrected Proctor density and not the typed
    // 1.800.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 32, 0), "79.9");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 34, 0), "2500.0");
    // Computed corrections are printed but not stored as taken over.
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 27, 0), "");
    // The whole string for column 0 is compared, so a new key, a changed order or another number
    // of decimals shows up here. The keys stand in alphabetical order, and the keys ending in _X
    // hold the corrected values.
    EXPECT_EQ(v.FormatMesswerte(0), "[N|0.425][NA|0.044][PRNR|P-1][RPR|1.800][RPR_X|1.908][UE|0.200][VERDGRAD|79.9]"
                                    "[VERDGRAD_SOLL|97][VERDR|1.524][WNAT|0.250][WOPT|0.120][WOPT_X|0.100]");

    DichteSpalten dichte2;
    GradSpalten grad2;
    int verfahren = 0;
    LadeVerdichtungDichte(v, dichte2, verfahren);
    LadeVerdichtungsgrad(v, grad2);
    EXPECT_EQ(verfahren, kErsatz);
    // The marker has become a line break again, and the reading typed as "1.5" comes back in its
    // normalised form "1.500".
    EXPECT_EQ(dichte2[0].station, "0+100\r\nachse");
    EXPECT_EQ(dichte2[0].probeTaraFeucht, "2500.0");
    EXPECT_EQ(dichte2[0].ablesung[0], "1.500");
    EXPECT_EQ(grad2[0].proctorNr, "P-1");
    EXPECT_EQ(grad2[0].soll, "97");
    // The calculated correction of 1.908 does not return from storage. CalcVerdichtungsgrad has to
    // run after loading to form it again from the over-size entries.
    EXPECT_EQ(grad2[0].rhoPrKorrigiert, "");

    // A procedure of -1 (the choice dialog confirmed without a choice) is no procedure.
    v.SetSpeziellWert(2, 23, "-1");
    LadeVerdichtungDichte(v, dichte2, verfahren);
    // verfahren still held kErsatz from the load before, so the function must set it even when the
    // stored value names no procedure.
    EXPECT_EQ(verfahren, kKeinVerfahren);
}

TEST(VerdichtungZwischenablage, TwentyOneLinesAndBack)
{
    DichteSpalten dichte;
    GradSpalten grad;
    // Container mass and target degree differ from column to column, 100.0 to 104.0 and 90 to 94,
    // so a shifted column is noticed.
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        dichte[static_cast<std::size_t>(k)].tara = std::to_string(100 + k) + ".0";
        dichte[static_cast<std::size_t>(k)].station = "S";
        grad[static_cast<std::size_t>(k)].soll = "9" + std::to_string(k);
    }
    dichte[4].ablesung[2] = "7.5";
    const auto zeilen = VerdichtungZwischenablage(dichte, grad, kBallon);
    ASSERT_EQ(zeilen.size(), 21u);
    EXPECT_EQ(zeilen[1], "DD");
    // Every column is followed by its own separator, the last included, so an empty line has five.
    // All stations were set to "S", yet nothing of them appears in this line.
    EXPECT_EQ(zeilen[2], "|||||");
    EXPECT_EQ(zeilen[4], "|||||");
    EXPECT_EQ(zeilen[5], "100.0|101.0|102.0|103.0|104.0|");
    EXPECT_EQ(zeilen[10], "||||7.5|");
    EXPECT_EQ(zeilen[20], "90|91|92|93|94|");

    DichteSpalten ziel;
    ziel[0].station = "bleibt";
    GradSpalten zielGrad;
    std::vector<std::string> gelesen = zeilen;
    // Blanks around a value are removed on pasting. They are put into a copy because zeilen is
    // const.
    gelesen[20] = " 90 |91|92|93|94|";
    VerdichtungEinfuegen(gelesen, ziel, zielGrad);
    // The station is not carried by the clipboard: the target keeps its own text and gets neither
    // "S" nor an empty one.
    EXPECT_EQ(ziel[0].station, "bleibt");
    EXPECT_EQ(ziel[3].tara, "103.0");
    EXPECT_EQ(ziel[4].ablesung[2], "7.5");
    EXPECT_EQ(zielGrad[0].soll, "90");
}

} // namespace
} // namespace pages::compaction
