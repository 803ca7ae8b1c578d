/*
 * Checks the AX 01 reader from raw bytes up to the rows taken over into the evaluation. datei()
 * turns Datensatz descriptions into file bytes, liesAX01() runs ReadAX01Daten on them, and the
 * tests compare the texts that Lookup returns. versuch() supplies one sound record, which a test
 * copies and alters in the detail it is about. The expected texts are therefore tied to the
 * numbers in versuch(), and changing those means recalculating expectations throughout. The last
 * two tests go further, through UebernimmAnixMessung with CalcEv and through ReadAX01Datei on real
 * paths.
 */
#include "common/testsupport/dateien.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/plattendruck_ax01.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace pages::compaction {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds AX 01 files from the format: an 8-byte header, then records chained by their next
// offsets (two-byte numbers big-endian).
struct Punkt {
    // Signed, so unloading below zero can be expressed; 800 reads as 0.080.
    std::int16_t last;    // 0.0001 MN/m2
    std::int16_t setzung; // as the device counts it
};

// Holds raw file units, not display values: a diameter of 3000 reads as 300.0 and a lever ratio of
// 125 as 1.25. The number is written only for tag 0x22.
struct Datensatz {
    std::uint8_t tag = 0x22;
    std::uint16_t datum = 0;
    std::uint16_t start = 0;
    std::uint16_t nummer = 0;
    std::int16_t durchmesser = 3000;
    std::int16_t hebel = 100;
    std::vector<Punkt> punkte;
    std::uint16_t ende = 0;
    // Indices count through all points of the record and are inclusive, so a branch begins right
    // behind the end of the one before.
    std::vector<std::uint16_t> aeste;       // end index of each branch
    // Setting this lets a test forge links that run backwards, to the record itself or out of the
    // file.
    std::optional<std::uint16_t> naechster; // default: the next record right behind
};

// High byte first. Signed values arrive here cast to unsigned and keep their two's complement
// bits, so -3000 is written as F4 48.
void wort(Bytes& b, std::uint16_t w)
{
    b.push_back(static_cast<std::uint8_t>(w >> 8));
    b.push_back(static_cast<std::uint8_t>(w & 0xFF));
}

Bytes datei(const std::vector<Datensatz>& saetze, bool mitEnde = true)
{
    Bytes b{'A', 'X', '0', '1', 0, 0, 0, 0};
    for (const Datensatz& s : saetze) {
        // Remembered because the link can be filled in only once the length of the record is
        // known.
        const std::size_t anfang = b.size();
        b.push_back(s.tag);
        wort(b, 0); // next, set below
        wort(b, s.datum);
        wort(b, s.start);
        // The fixed patterns here and below fill fields whose content no test expects, so a reader
        // that is off by some bytes picks up conspicuous values.
        wort(b, 0xAAAA);
        // Only the lower six bits choose the kind: 0x61 counts as 0x21, and such a record is four
        // bytes shorter.
        if ((s.tag & 0x3F) == 0x22) {
            wort(b, s.nummer);
            wort(b, 0xBBBB);
        }
        wort(b, static_cast<std::uint16_t>(s.durchmesser));
        wort(b, static_cast<std::uint16_t>(s.hebel));
        wort(b, static_cast<std::uint16_t>(s.punkte.size()));
        for (const Punkt& p : s.punkte) {
            wort(b, static_cast<std::uint16_t>(p.last));
            wort(b, static_cast<std::uint16_t>(p.setzung));
        }
        wort(b, 0xCCCC);
        wort(b, s.ende);
        b.push_back(static_cast<std::uint8_t>(s.aeste.size()));
        for (std::uint16_t e : s.aeste) {
            wort(b, e);
            b.insert(b.end(), 20, 0xEE);
        }
        b.push_back(0xDD);
        // The link is an absolute offset from the start of the file, header included, and has 16
        // bits; generated files must stay below 64 KiB for the default to be right.
        const std::uint16_t next = s.naechster.value_or(static_cast<std::uint16_t>(b.size()));
        b[anfang + 1] = static_cast<std::uint8_t>(next >> 8);
        b[anfang + 2] = static_cast<std::uint8_t>(next & 0xFF);
    }
    // Without the end tag, the size of the result is exactly the offset at which a further record
    // would start.
    if (mitEnde) {
        b.push_back(0xFF);
    }
    return b;
}

// Day in the lowest five bits, month in the next four, year above them, counted from 2000.
constexpr std::uint16_t datumWort(int jahr, int monat, int tag)
{
    return static_cast<std::uint16_t>((jahr << 9) | (monat << 5) | tag);
}
// Five bits remain for the seconds, so they are stored in steps of two: 10 stands for 20 seconds.
constexpr std::uint16_t zeitWort(int stunde, int minute, int halbeSekunden)
{
    return static_cast<std::uint16_t>((stunde << 11) | (minute << 5) | halbeSekunden);
}

// A test as the device writes it: the starting point at zero load and settlement, four
// first-loading steps, two unloading steps, three second-loading steps; lever ratio 1.25.
Datensatz versuch()
{
    Datensatz s;
    s.datum = datumWort(24, 7, 15);
    s.start = zeitWort(13, 5, 10);
    s.ende = zeitWort(13, 47, 0);
    s.nummer = 42;
    s.hebel = 125;
    s.punkte = {{0, 0},      {800, 50},   {1600, 95}, {2500, 140}, {5000, 250}, // first loading
                {2500, 230}, {0, 0},                                            // unloading
                {800, 200},  {2500, 215}, {4000, 240}};                         // second loading
    // Points 0 to 4 are first loading, 5 and 6 unloading, 7 to 9 second loading.
    s.aeste = {4, 6, 9};
    return s;
}

AnixMessungen liesAX01(const Bytes& b)
{
    AnixMessungen m;
    ReadAX01Daten(b, m);
    return m;
}

TEST(AX01DateiTest, ReadsARecordWithNumber)
{
    const auto m = liesAX01(datei({versuch()}));
    // Must be an ASSERT, as m[0] would be out of bounds if no record came back.
    ASSERT_EQ(m.size(), 1u);
    const CAnixPlattendruckMessung& r = *m[0];
    EXPECT_EQ(r.Lookup("datensatz_nr"), "42");
    EXPECT_EQ(r.Lookup("datum"), "2024-07-15");
    EXPECT_EQ(r.Lookup("uhrzeit"), "13:05:20");
    EXPECT_EQ(r.Lookup("uhrzeit_messende"), "13:47:00");
    EXPECT_EQ(r.Lookup("plattendurchmesser"), "300.0");
    EXPECT_EQ(r.Lookup("hebelverhaeltnis"), "1.25");
    // The starting point reads 0 and is no first-loading step; 250 / 1.25 = 200.
    EXPECT_EQ(r.Lookup("spann_0"), "0.080|0.160|0.250|0.500");
    EXPECT_EQ(r.Lookup("setz_0"), "40|76|112|200");
    // A reading of 0 in the unloading is taken.
    EXPECT_EQ(r.Lookup("spann_1"), "0.250|0.000");
    EXPECT_EQ(r.Lookup("setz_1"), "184|0");
    EXPECT_EQ(r.Lookup("spann_2"), "0.080|0.250|0.400");
    EXPECT_EQ(r.Lookup("setz_2"), "160|172|192");
}

TEST(AX01DateiTest, DateAndTimeWords)
{
    EXPECT_EQ(FormatAnixDatum(datumWort(24, 7, 15)), "2024-07-15");
    EXPECT_EQ(FormatAnixDatum(datumWort(3, 12, 1)), "2003-12-01");
    // The words are formatted without a range check: all bits set give year 127, month 15 and day
    // 31, with "20" put in front of the year rather than 2000 added.
    EXPECT_EQ(FormatAnixDatum(0xFFFF), "20127-15-31");
    EXPECT_EQ(FormatAnixUhrzeit(zeitWort(13, 5, 10)), "13:05:20");
    EXPECT_EQ(FormatAnixUhrzeit(zeitWort(0, 0, 29)), "00:00:58");
    EXPECT_EQ(FormatAnixUhrzeit(0xFFFF), "31:63:62");
}

TEST(AX01DateiTest, BothRecordKindsInFileOrder)
{
    Datensatz ohne = versuch();
    ohne.tag = 0x21 | 0x40; // the upper two bits do not count
    Datensatz mit = versuch();
    mit.tag = 0x22 | 0x80;
    mit.nummer = 65535;
    const auto m = liesAX01(datei({ohne, mit, versuch()}));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0]->Lookup("datensatz_nr"), "");
    EXPECT_EQ(m[0]->Lookup("spann_0"), "0.080|0.160|0.250|0.500");
    EXPECT_EQ(m[1]->Lookup("datensatz_nr"), "65535");
    EXPECT_EQ(m[1]->Lookup("setz_2"), "160|172|192");
    EXPECT_EQ(m[2]->Lookup("datensatz_nr"), "42");
}

TEST(AX01DateiTest, TwoMarkersLeaveTheSecondLoadingEmpty)
{
    Datensatz s = versuch();
    s.aeste = {4, 6};
    const auto m = liesAX01(datei({s}));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->Lookup("spann_1"), "0.250|0.000");
    EXPECT_EQ(m[0]->Lookup("spann_2"), "");
    EXPECT_EQ(m[0]->Lookup("setz_2"), "");
    // Markers beyond the third are skipped.
    s.aeste = {4, 6, 9, 9, 9};
    // The sound record behind shows that the longer branch table does not upset the step to the
    // next record.
    const auto f = liesAX01(datei({s, versuch()}));
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0]->Lookup("spann_2"), "0.080|0.250|0.400");
}

TEST(AX01DateiTest, SignedValuesAndALeverRatioOfZero)
{
    Datensatz s = versuch();
    s.durchmesser = -3000;
    s.hebel = 0;
    // The first point carries a load of -100, not zero, so it counts as a loading step here,
    // unlike the starting point in versuch().
    s.punkte = {{-100, 10}, {800, 50}, {1600, -95}};
    s.aeste = {2};
    const auto m = liesAX01(datei({s}));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]->Lookup("plattendurchmesser"), "-300.0");
    EXPECT_EQ(m[0]->Lookup("hebelverhaeltnis"), "0.00");
    // No division by zero: the loads come, the readings stay empty.
    EXPECT_EQ(m[0]->Lookup("spann_0"), "-0.010|0.080|0.160");
    EXPECT_EQ(m[0]->Lookup("setz_0"), "");

    s.hebel = -200;
    const auto n = liesAX01(datei({s}));
    // Divided by -2.00: 10 gives -5, 50 gives -25, and -95 gives 47.5, which is rounded to 48.
    EXPECT_EQ(n[0]->Lookup("setz_0"), "-5|-25|48");
}

TEST(AX01DateiTest, DamagedFilesEndTheReadingAndKeepTheRecordsBefore)
{
    const Bytes gut = datei({versuch(), versuch()});
    // A record from versuch() takes 131 bytes, so the second one starts at 139 and the whole file
    // has 271 bytes.
    const std::size_t zweiter = datei({versuch()}, false).size();
    // Cut at every length: never more records than whole ones, never a read outside the file.
    for (std::size_t n = 0; n <= gut.size(); ++n) {
        const auto m = liesAX01(Bytes(gut.begin(), gut.begin() + static_cast<std::ptrdiff_t>(n)));
        // Up to 138 bytes the first record is incomplete, from 139 to 269 the second one is. At
        // 270 only the end tag is missing, which costs no record.
        const std::size_t erwartet = n < zweiter ? 0 : (n < gut.size() - 1 ? 1 : 2);
        EXPECT_EQ(m.size(), erwartet) << n;
    }

    struct Fall {
        const char* name;
        // The record placed between two sound ones, not the offset of the same name above.
        Datensatz zweiter;
        std::size_t saetze;
    };
    Datensatz rueckwaerts = versuch();
    rueckwaerts.naechster = 8; // back to the first record
    Datensatz aufSich = versuch();
    aufSich.naechster = static_cast<std::uint16_t>(zweiter); // its own tag
    Datensatz hinaus = versuch();
    hinaus.naechster = 60000;
    Datensatz endeHinter = versuch();
    endeHinter.aeste = {4, 6, 10}; // ten points: index 10 does not exist
    Datensatz fremd = versuch();
    fremd.tag = 0x23;
    // A bad link spoils only what follows, so its own record still counts and the result is 2. A
    // bad branch end or an unknown tag discards the record itself, leaving 1. The sound third
    // record is not reached in any case.
    for (const Fall& f : {Fall{"rueckwaerts", rueckwaerts, 2}, Fall{"aufSich", aufSich, 2}, Fall{"hinaus", hinaus, 2},
                          Fall{"endeHinter", endeHinter, 1}, Fall{"fremd", fremd, 1}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(liesAX01(datei({versuch(), f.zweiter, versuch()})).size(), f.saetze);
    }
    EXPECT_TRUE(liesAX01(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0xFF}).empty());
    EXPECT_TRUE(liesAX01(Bytes{1, 2, 3}).empty());
}

TEST(AX01DateiTest, ImportFillsAtMost99RowsAndReplacesAllOthers)
{
    Datensatz s = versuch();
    s.punkte.clear();
    for (int i = 0; i < 120; ++i) {
        s.punkte.push_back({static_cast<std::int16_t>(100 * (i + 1)), static_cast<std::int16_t>(10 * (i + 1))});
    }
    s.punkte.push_back({5000, 800});
    // The first branch has 120 points, more than the 99 rows a block takes; the second has just
    // one, and there is no third.
    s.aeste = {119, 120};
    const auto m = liesAX01(datei({s}));
    ASSERT_EQ(m.size(), 1u);

    LastPDaten d;
    // Every cell is filled beforehand, so a row the import fails to clear shows up as a leftover
    // "9".
    for (auto& b : d.m_bloecke) {
        for (auto& z : b) {
            z = {"9", "9", "9"};
        }
    }
    UebernimmAnixMessung(*m[0], d);
    EXPECT_EQ(d.m_faktor, "1.25");
    EXPECT_EQ(d.m_durchmesser, "300.0");
    EXPECT_EQ(d.block(kErstbelastung)[0].spannung, "0.010");
    EXPECT_EQ(d.block(kErstbelastung)[0].ablesung, "8");
    // The last row holds point 99 with load 9900; the remaining 21 points are dropped.
    EXPECT_EQ(d.block(kErstbelastung)[98].spannung, "0.990");
    EXPECT_EQ(d.block(kEntlastung)[0].spannung, "0.500");
    EXPECT_EQ(d.block(kEntlastung)[0].ablesung, "640");
    EXPECT_EQ(d.block(kEntlastung)[1].spannung, "");
    for (const auto& z : d.block(kZweitbelastung)) {
        EXPECT_EQ(z.spannung, "");
        EXPECT_EQ(z.ablesung, "");
    }
    // The import leaves the settlements empty, since they are derived; CalcEv then works them out
    // from reading and lever ratio, 8 * 1.25 = 10.
    for (const auto& b : d.m_bloecke) {
        for (const auto& z : b) {
            EXPECT_EQ(z.setzung, "");
        }
    }
    d.CalcEv(nullptr);
    EXPECT_EQ(d.block(kErstbelastung)[0].setzung, "10");
}

TEST(AX01DateiTest, FileThatCannotBeReadGivesNoRecords)
{
    AnixMessungen m;
    ReadAX01Datei(testsupport::TempFolder() / "gibt_es_nicht.bin", m);
    EXPECT_TRUE(m.empty());

    const testsupport::TempFolder ordner;
    const Bytes b = datei({versuch()});
    ordner.put("messung.crd", std::string(b.begin(), b.end()));
    ReadAX01Datei(ordner / "messung.crd", m);
    EXPECT_EQ(m.size(), 1u);

    // A folder or a FIFO gives nothing, and a FIFO without a writer does not hold the reader.
    ASSERT_EQ(::mkfifo((ordner / "fifo.bin").c_str(), 0600), 0);
    for (const char* name : {"fifo.bin", ""}) {
        AnixMessungen nichts;
        ReadAX01Datei(ordner / name, nichts);
        EXPECT_TRUE(nichts.empty()) << name;
    }
}

} // namespace
} // namespace pages::compaction
