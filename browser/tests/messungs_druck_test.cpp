#include "browser/messungs_druck.h"
#include "common/dib.h"
#include "common/pfade.h"
#include "common/testsupport/bilder.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/renderer_seam.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace browser {
namespace {

using platform::RecordingDC;

// The recording context measures every character of the sheet's normal font (cell height 260,
// em 217) as 108.5 wide and every line as 260 high.
constexpr int kZeile = 260;

// The landscape page the printing commands hand in: left edge and lowest line.
constexpr platform::Rect kSeite{1000, -1000, 28500, -20000};

int X(int i)
{
    return kSeite.left + MessungsSpaltenGrenze(i);
}

common::CProtokoll protokoll(const std::string& pruefart)
{
    common::CProtokoll p;
    (void)p.Init("240101120000", "0", pruefart);
    return p;
}

// A row text of 25 cells, each followed by "|" as the measurement line has them.
std::string zeile(const std::map<int, std::string>& zellen)
{
    std::string text;
    for (int c = 0; c < kMessungsSpalten; ++c) {
        const auto it = zellen.find(c);
        text += (it == zellen.end() ? std::string() : it->second) + "|";
    }
    return text;
}

std::string kurzeZeile()
{
    return zeile({{0, "0042-PV"}, {1, "20240315"}, {3, "1+250"}, {10, "12"}});
}

// A cell of n words that each take a line of their own in the area column (1583 across).
std::string hoheZelle(int zeilen)
{
    std::string text;
    for (int i = 0; i < zeilen; ++i) {
        text += (i ? " " : "") + std::string("Kieselstein");
    }
    return text;
}

// Registers the logo as the program does at start, and what was registered before again when it
// goes.
class LogoRegistrierung {
public:
    explicit LogoRegistrierung(const common::CDib& logo)
        : m_umgebung(renderer::registrierteDruckUmgebung()), m_fabrik(testobjects::setProtokollRendererFactory({}))
    {
        renderer::registerRenderer(renderer::DruckUmgebung{&logo, nullptr, nullptr});
    }
    ~LogoRegistrierung()
    {
        renderer::registerRenderer(m_umgebung);
        testobjects::setProtokollRendererFactory(m_fabrik);
    }

private:
    renderer::DruckUmgebung m_umgebung;
    testobjects::ProtokollRendererFactory m_fabrik;
};

class MessungsDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        common::g_pfade.m_protokollnrDrucken = true;
        dc.setMapMode(platform::MapMode::HiMetric);
        dc.selectFont(platform::Font{"Tahoma", 260});
    }
    void TearDown() override { common::g_pfade.m_protokollnrDrucken = m_vorherNr; }

    // Draws every page of the sheet, each on its own recording.
    std::vector<std::vector<RecordingDC::Record>> druckeAlle()
    {
        const int seiten = druck.BerechneSeiten(&dc);
        std::vector<std::vector<RecordingDC::Record>> ergebnis;
        for (int s = 1; s <= seiten; ++s) {
            dc.clear();
            druck.PrintSeite(s, &dc, kSeite);
            ergebnis.push_back(dc.records());
        }
        return ergebnis;
    }

    static std::vector<const RecordingDC::Record*> texte(const std::vector<RecordingDC::Record>& records,
                                                         const std::string& text)
    {
        std::vector<const RecordingDC::Record*> r;
        for (const auto& rec : records) {
            if (rec.kind == RecordingDC::Kind::DrawText && rec.text == text) {
                r.push_back(&rec);
            }
        }
        return r;
    }
    static bool hatText(const std::vector<RecordingDC::Record>& records, const std::string& text)
    {
        return !texte(records, text).empty();
    }
    // Vertical lines at x between the two heights (either order).
    static int vertikale(const std::vector<RecordingDC::Record>& records, int x, int y1, int y2)
    {
        return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const RecordingDC::Record& r) {
            return r.kind == RecordingDC::Kind::Line && r.points.size() == 2 && r.points[0].x == x &&
                   r.points[1].x == x && std::min(r.points[0].y, r.points[1].y) == std::min(y1, y2) &&
                   std::max(r.points[0].y, r.points[1].y) == std::max(y1, y2);
        }));
    }

    RecordingDC dc;
    CMessungsDruck druck;

private:
    bool m_vorherNr = true;
};

TEST(MessungsSpaltenTest, BoundariesSplitTheTableByTheColumnWeights)
{
    const std::vector<int> erwartet{0,     1582,  2769,  4352,  5242,  7221,  9001,  10782, 12562,
                                    14343, 15035, 16618, 17410, 18201, 19091, 19883, 20575, 21267,
                                    22059, 22850, 23642, 24433, 25224, 25917, 26708, 27500};
    for (int i = 0; i <= kMessungsSpalten; ++i) {
        EXPECT_EQ(MessungsSpaltenGrenze(i), erwartet[static_cast<std::size_t>(i)]) << "boundary " << i;
    }
}

struct Umbruch {
    const char* regel;
    int breite;
    const char* text;
    const char* erwartet;
};

class UmbruchTest : public ::testing::TestWithParam<Umbruch> {};

TEST_P(UmbruchTest, BreaksAsTheRuleSays)
{
    const Umbruch& u = GetParam();
    RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    dc.selectFont(platform::Font{"Tahoma", 260});
    std::string ergebnis;
    const std::string regel = u.regel;
    if (regel == "Text") {
        ergebnis = UmbrechenText(&dc, u.breite, u.text);
    } else if (regel == "Wort") {
        ergebnis = UmbrechenWort(&dc, u.breite, u.text);
    } else if (regel == "Stamm") {
        ergebnis = TrenneWortstamm(&dc, u.breite, u.text);
    } else {
        ergebnis = TrenneZeichen(&dc, u.breite, u.text);
    }
    EXPECT_EQ(ergebnis, u.erwartet) << regel << " " << u.breite << " \"" << u.text << "\"";
}

// Widths in 0.01 mm; one character is 108.5 wide, so 1000 holds 9 characters, 1400 holds 12.
INSTANTIATE_TEST_SUITE_P(
    Regeln, UmbruchTest,
    ::testing::Values(
        // A word that fits stays whole; blanks between words collapse, trailing ones go.
        Umbruch{"Wort", 1000, "Austausch", "Austausch"}, Umbruch{"Text", 1000, "  Sand   Kies  ", "Sand Kies"},
        // At the hyphen, when both parts fit.
        Umbruch{"Text", 1000, "Boden-Austausch", "Boden- Austausch"},
        // A hyphen needs three characters before and two behind it; the search ends at the first
        // hyphen outside that range.
        Umbruch{"Wort", 400, "Ab-cdef", "Ab- cde f"}, Umbruch{"Wort", 1000, "Sandsteinbruch-A", "Sand- steinbruc h-A"},
        // Several hyphens, one after the other until the text fits.
        Umbruch{"Wort", 700, "Sand-Kies-Splitt", "Sand- Kies- Splitt"},
        // Before the stems, in the order of the stem list: schicht before schutz.
        Umbruch{"Text", 1400, "Frostschutzschicht", "Frostschutz- schicht"},
        Umbruch{"Text", 1000, "Frostschutzschicht", "Frost- schutz- schicht"},
        // Case-sensitive and three characters before the stem: "Boden" and "Frost" at the start,
        // "bau" at position 2 stay; "bau" at position 3 is split off.
        Umbruch{"Stamm", 500, "Bodenkies", "Boden- kies"}, Umbruch{"Stamm", 300, "Umbauten", "Umbauten"},
        Umbruch{"Stamm", 300, "Rohbau", "Roh- bau"}, Umbruch{"Stamm", 300, "Frosttiefe", "Frosttiefe"},
        // A later stem is searched in the word as the earlier splits left it: "werk" is cut where it
        // stands now, not two characters earlier ("sa- ndwerk").
        Umbruch{"Stamm", 900, "Grubenrandsandwerk", "Grubenrand- sand- werk"},
        // Whatever the stems leave too wide is cut between characters, without hyphens.
        Umbruch{"Wort", 900, "Grubenrandsandwerk", "Grubenra nd- sand- werk"},
        Umbruch{"Zeichen", 400, "Abcdefghij", "Abc def ghi j"}, Umbruch{"Zeichen", 100, "Abcdef", "Abcdef"},
        Umbruch{"Text", 300, "Kx 1234567", "Kx 12 34 56 7"}));

TEST(UmbruchLangTest, ALongTextWithoutBlanksIsCutIntoEqualPieces)
{
    RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    dc.selectFont(platform::Font{"Tahoma", 260});
    // Three characters fit 400; 3000 characters give 1000 pieces.
    const std::string text = UmbrechenText(&dc, 400, std::string(3000, 'x'));
    EXPECT_EQ(text.size(), 3000u + 999u);
    EXPECT_EQ(text.substr(0, 8), "xxx xxx ");
    EXPECT_EQ(text.substr(text.size() - 4), " xxx");
}

TEST(PasstInBreiteTest, FitsWhenNoSingleWordIsWider)
{
    RecordingDC dc;
    dc.setMapMode(platform::MapMode::HiMetric);
    dc.selectFont(platform::Font{"Tahoma", 260});
    EXPECT_TRUE(PasstInBreite(&dc, 1000, ""));
    EXPECT_TRUE(PasstInBreite(&dc, 1000, "Sand Kies Splitt Steine"));
    EXPECT_TRUE(PasstInBreite(&dc, 977, "Austausch"));
    EXPECT_FALSE(PasstInBreite(&dc, 976, "Austausch"));
}

TEST_F(MessungsDruckTest, NoRowsGiveNoPages)
{
    EXPECT_EQ(druck.BerechneSeiten(&dc), 0);
    druck.AddZeile(kurzeZeile(), protokoll("1001"));
    EXPECT_EQ(druck.BerechneSeiten(&dc), 1);
    druck.RemoveAll();
    EXPECT_EQ(druck.BerechneSeiten(&dc), 0);
}

struct Seitenfall {
    const char* name;
    std::vector<int> zeilen; // text lines of each row's area cell (0: a short row)
    std::vector<const char*> arten;
    std::vector<int> seiten; // expected page of each row
};

class PaginierungTest : public MessungsDruckTest, public ::testing::WithParamInterface<Seitenfall> {};

TEST_P(PaginierungTest, PutsEachRowOnItsPage)
{
    const Seitenfall& f = GetParam();
    for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
        const std::string text = f.zeilen[i] == 0 ? kurzeZeile() : zeile({{0, "0042-PV"}, {2, hoheZelle(f.zeilen[i])}});
        druck.AddZeile(text, protokoll(f.arten.size() == 1 ? f.arten[0] : f.arten[i]));
    }
    const int seiten = druck.BerechneSeiten(&dc);
    EXPECT_EQ(seiten, f.seiten.back());
    EXPECT_EQ(druck.GetSeitenanzahl(), f.seiten.back());
    for (std::size_t i = 0; i < f.seiten.size(); ++i) {
        EXPECT_EQ(druck.GetZeilenSeite(static_cast<int>(i)), f.seiten[i]) << f.name << ", row " << i;
    }
}

std::vector<int> reihe(int anzahl, int zeilen)
{
    return std::vector<int>(static_cast<std::size_t>(anzahl), zeilen);
}
// n rows of one test type, then one of another.
std::vector<const char*> arten(int anzahl, const char* art, const char* letzte)
{
    std::vector<const char*> a(static_cast<std::size_t>(anzahl), art);
    a.push_back(letzte);
    return a;
}
std::vector<int> seiten(std::initializer_list<std::pair<int, int>> laeufe)
{
    std::vector<int> s;
    for (const auto& [anzahl, seite] : laeufe) {
        s.insert(s.end(), static_cast<std::size_t>(anzahl), seite);
    }
    return s;
}

// A short row is 260 + 160 = 420 high: 32 fit the 13500 of page 1 and 36 the 15300 of a later page.
// A row of 53 lines is 13940 high: more than the rest of page 1 can take, less than a later page.
// A change of group adds the 1600 of a column header to the row that starts it.
INSTANTIATE_TEST_SUITE_P(
    Faelle, PaginierungTest,
    ::testing::Values(Seitenfall{"one row", {0}, {"1001"}, {1}},
                      Seitenfall{"page 1 full", reihe(32, 0), {"1001"}, seiten({{32, 1}})},
                      Seitenfall{"page 1 overflows", reihe(33, 0), {"1001"}, seiten({{32, 1}, {1, 2}})},
                      Seitenfall{"page 2 takes more", reihe(69, 0), {"1001"}, seiten({{32, 1}, {36, 2}, {1, 3}})},
                      Seitenfall{"tall row moves on", {0, 53, 0}, {"1001"}, {1, 2, 2}},
                      Seitenfall{"header counts", reihe(29, 0), arten(28, "1001", "1010"), seiten({{28, 1}, {1, 2}})},
                      Seitenfall{"no header", reihe(29, 0), {"1001"}, seiten({{29, 1}})}));

TEST_F(MessungsDruckTest, ARowTallerThanAPageGoesOnOverThePagesAfterIt)
{
    // 70 lines of the area cell (18360 with the margin) are more than any page takes: the row
    // keeps what fits and goes on over the next page; no line runs off a page or shows twice,
    // and the protocol is named once.
    druck.AddZeile(kurzeZeile(), protokoll("1001"));
    druck.AddZeile(zeile({{0, "0043-PV"}, {1, "20240316"}, {2, hoheZelle(70)}, {6, "Sand Kies"}}), protokoll("1001"));
    druck.AddZeile(kurzeZeile(), protokoll("1001"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 3u);
    int kiesel = 0;
    int nummer = 0;
    int sand = 0;
    for (const auto& seite : seiten) {
        for (const auto& r : seite) {
            if (r.kind != RecordingDC::Kind::Text || !r.drawTextLine) {
                continue;
            }
            EXPECT_GE(r.points[0].y, kSeite.bottom) << r.text;
            kiesel += r.text == "Kieselstein";
            nummer += r.text == "-0043-PV";
            sand += r.text == "Sand Kies";
        }
    }
    EXPECT_EQ(kiesel, 70);
    EXPECT_EQ(nummer, 1);
    EXPECT_EQ(sand, 1);
    for (int i = 0; i < druck.GetZeilenAnzahl(); ++i) {
        EXPECT_LE(druck.GetZeilenHoeheMitZugabe(i), CMessungsDruck::kBudgetErsteSeite) << i;
    }
    // The short row behind it follows the row's last part.
    EXPECT_EQ(druck.GetZeilenSeite(druck.GetZeilenAnzahl() - 1), 3);
}

TEST_F(MessungsDruckTest, ThreeGroupsOnOnePageGetThreeColumnHeaders)
{
    druck.SetBaustelle("Neubau B 27");
    druck.AddZeile(kurzeZeile(), protokoll("1001")); // group 1
    druck.AddZeile(kurzeZeile(), protokoll("1001"));
    druck.AddZeile(kurzeZeile(), protokoll("1010")); // group 3
    druck.AddZeile(kurzeZeile(), protokoll("1003")); // group 0
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const auto koepfe = texte(seiten[0], "Bodenansprache");
    ASSERT_EQ(koepfe.size(), 3u);
    // Each header above the first row of its group: logo 1800, band 1300, header 1600, rows 420.
    const int oben = kSeite.bottom + 18200;
    EXPECT_EQ(koepfe[0]->rect.top, oben - 1800 - 1300);
    EXPECT_EQ(koepfe[1]->rect.top, oben - 1800 - 1300 - 1600 - 2 * 420);
    EXPECT_EQ(koepfe[2]->rect.top, oben - 1800 - 1300 - 2 * 1600 - 3 * 420);
    EXPECT_TRUE(hatText(seiten[0], cp1252<"Verdichtungsprüfungen">));
    EXPECT_TRUE(hatText(seiten[0], "Bodenaustausch"));
    EXPECT_TRUE(hatText(seiten[0], cp1252<"Tragfähigkeitsprüfungen">));
}

TEST_F(MessungsDruckTest, APageThatBeginsInAGroupRepeatsItsHeader)
{
    druck.SetBaustelle("Neubau B 27");
    for (int i = 0; i < 40; ++i) {
        druck.AddZeile(kurzeZeile(), protokoll("1001"));
    }
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 2u);
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(texte(seiten[static_cast<std::size_t>(s)], "Bodenansprache").size(), 1u);
        EXPECT_TRUE(hatText(seiten[static_cast<std::size_t>(s)], cp1252<"Zusammenstellung der Prüfergebnisse">));
        EXPECT_TRUE(hatText(seiten[static_cast<std::size_t>(s)], "Neubau B 27"));
    }
    EXPECT_TRUE(hatText(seiten[0], "Seite 1 von 2"));
    EXPECT_TRUE(hatText(seiten[1], "Seite 2 von 2"));
    // The logo block only on page 1; every page's content starts 18200 above the lowest line.
    const int oben = kSeite.bottom + 18200;
    EXPECT_EQ(vertikale(seiten[0], X(0), oben, oben - 1800), 1);
    EXPECT_EQ(vertikale(seiten[1], X(0), oben, oben - 1800), 0);
    EXPECT_EQ(texte(seiten[0], "Baustelle:")[0]->rect.top, oben - 1800);
    EXPECT_EQ(texte(seiten[1], "Baustelle:")[0]->rect.top, oben);
    // 32 rows on page 1, 8 on page 2.
    EXPECT_EQ(texte(seiten[0], "15.03.2024").size(), 32u);
    EXPECT_EQ(texte(seiten[1], "15.03.2024").size(), 8u);
}

struct Nummernfall {
    bool mitNr;
    const char* art;
};

class NummernTest : public MessungsDruckTest, public ::testing::WithParamInterface<Nummernfall> {};

TEST_P(NummernTest, ProtocolNumbersShowOnlyWhenTheSettingAsks)
{
    const Nummernfall& f = GetParam();
    common::g_pfade.m_protokollnrDrucken = f.mitNr;
    druck.SetProtNrPraefix("OU24");
    druck.AddZeile(zeile({{0, "0042-PV"}, {1, "20240315"}, {9, "PV"}, {10, "0007-PV"}}), protokoll(f.art));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const auto& s = seiten[0];
    const int kopf = kSeite.bottom + 18200 - 1800 - 1300; // top of the column header
    const int zeilenOben = kopf - 1600;

    EXPECT_EQ(hatText(s, "Protokoll-Nr."), f.mitNr);
    EXPECT_EQ(hatText(s, "OU24-0042-PV"), f.mitNr);
    // The date spans columns 0 and 1 without the numbers, in the header and in the row.
    const auto datum = texte(s, cp1252<"Prüfdatum">);
    ASSERT_EQ(datum.size(), 1u);
    EXPECT_EQ(datum[0]->rect.left, f.mitNr ? X(1) : X(0));
    const auto wert = texte(s, "15.03.2024");
    ASSERT_EQ(wert.size(), 1u);
    EXPECT_EQ(wert[0]->rect, (platform::Rect{f.mitNr ? X(1) : X(0), zeilenOben - 80, X(2), zeilenOben - 420 - 80}));
    EXPECT_EQ(vertikale(s, X(1), kopf - 400, kopf - 1600), f.mitNr ? 1 : 0);
    EXPECT_EQ(vertikale(s, X(1), zeilenOben, zeilenOben - 420), f.mitNr ? 1 : 0);
    // The test type's column shows the end of the protocol number.
    EXPECT_EQ(texte(s, "PV").size(), 1u);
    // Result column 0 (the Proctor test number) and its caption go in groups 0 to 2.
    EXPECT_EQ(hatText(s, "0007-PV"), f.mitNr);
}

INSTANTIATE_TEST_SUITE_P(Faelle, NummernTest,
                         ::testing::Values(Nummernfall{true, "1001"}, Nummernfall{false, "1001"},
                                           Nummernfall{true, "1003"}, Nummernfall{false, "1003"},
                                           Nummernfall{true, "1009"}, Nummernfall{false, "1009"}));

struct Linienfall {
    const char* art;
    // Boundaries 11 to 24 of the column header: the band a line starts in (T, 1, 2), "m" for the
    // medium pen, "s" thin from band 1 and "r" thin from band 2 down to the units, medium below
    // them, "-" no line.
    const char* kopf;
    // Boundaries 0 to 25 of a row: "m" medium, "d" thin, "-" none.
    const char* zeile;
};

class LinienTest : public MessungsDruckTest, public ::testing::WithParamInterface<Linienfall> {};

TEST_P(LinienTest, TheGroupDecidesTheLinesOfHeaderAndRows)
{
    const Linienfall& f = GetParam();
    druck.AddZeile(kurzeZeile(), protokoll(f.art));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const int T = kSeite.bottom + 18200 - 1800 - 1300;
    const int B = T - 1600;
    const int unten = B - druck.GetZeilenHoeheMitZugabe(0);

    const auto linien = [&](int x, int oben, int bis) {
        std::vector<const RecordingDC::Record*> l;
        for (const auto& r : seiten[0]) {
            if (r.kind == RecordingDC::Kind::Line && r.points[0].x == x && r.points[1].x == x &&
                std::max(r.points[0].y, r.points[1].y) <= oben && std::min(r.points[0].y, r.points[1].y) >= bis) {
                l.push_back(&r);
            }
        }
        return l;
    };
    std::string kopf;
    for (int g = 11; g <= 24; ++g) {
        const auto l = linien(X(g), T, B);
        std::string t = "-";
        if (l.size() == 2) {
            t = std::max(l[0]->points[0].y, l[0]->points[1].y) == T - 400 ? "s" : "r";
        } else if (l.size() == 1) {
            const int von = std::max(l[0]->points[0].y, l[0]->points[1].y);
            t = von == T ? "T" : von == T - 400 ? "1" : von == T - 800 ? "2" : "?";
            if (l[0]->pen.width == 20) {
                t += "m";
            }
        }
        kopf += (kopf.empty() ? "" : " ") + t;
    }
    EXPECT_EQ(kopf, f.kopf) << f.art;
    std::string zeile;
    for (int g = 0; g <= 25; ++g) {
        const auto l = linien(X(g), B, unten);
        zeile += l.empty() ? '-' : l[0]->pen.width == 20 ? 'm' : 'd';
    }
    EXPECT_EQ(zeile, f.zeile) << f.art;
}

INSTANTIATE_TEST_SUITE_P(
    Gruppen, LinienTest,
    ::testing::Values(Linienfall{"1003", "2 2 1m 2 2 2 1m 2 Tm 2 s 2 s 2", "mdmdddmddmmddmdddmdmdmdmdm"},
                      Linienfall{"1008", "2 2 1m 2 2 2 1m 2 Tm 2 s 2 s 2", "mdmdddmddmmddmdddmdmdmdmdm"},
                      Linienfall{"1001", "2 2 1m 2 2 1m 2 2 2 Tm r 2 s 2", "mdmdddmddmmddmdddmdmdmdmdm"},
                      Linienfall{"1009", "2 2 1m 2 2 2 1m 2 Tm - - - - -", "mdmdddmddmmddmdddmdm-----m"},
                      Linienfall{"1015", "2 - 2 - 1m - 1m 2 Tm 2 s 2 s 2", "mdmdddmddmmd-m-ddmdmdmdmdm"},
                      Linienfall{"1020", "- - 1 - - - - - - 2 s 2 s 2", "mdmdddmddmm--mdddmdmdmdmdm"}));

TEST_F(MessungsDruckTest, CaptionsSpanTheColumnsOfTheirGroup)
{
    druck.AddZeile(kurzeZeile(), protokoll("1015")); // filter stability, group 6
    druck.AddZeile(kurzeZeile(), protokoll("1003")); // plate load, group 0
    druck.AddZeile(kurzeZeile(), protokoll("1001")); // Proctor, group 1
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const auto& s = seiten[0];
    const auto rechteck = [&](const std::string& text) {
        const auto r = texte(s, text);
        return r.empty() ? platform::Rect{} : r[0]->rect;
    };
    // Headings of band 2.
    EXPECT_EQ(rechteck("Kornverteilung").left, X(10));
    EXPECT_EQ(rechteck("Kornverteilung").right, X(15));
    EXPECT_EQ(rechteck("Ev2 / Ev1").left, X(21));
    EXPECT_EQ(rechteck("Ev2 / Ev1").right, X(23));
    // "Verdichtgr." is heading 4 of group 0 and heading 5 of group 1, which reaches further.
    const auto verdichtung = texte(s, "Verdichtgr.");
    ASSERT_EQ(verdichtung.size(), 2u);
    EXPECT_EQ(verdichtung[0]->rect.right, X(19));
    EXPECT_EQ(verdichtung[1]->rect.left, X(19));
    EXPECT_EQ(verdichtung[1]->rect.right, X(24));
    // Tagged captions of band 3 are centred on their columns: in group 6 the second spans
    // columns 11 and 12, the third is centred between boundaries 12 and 16. Every character is
    // 108.5 wide on the recording.
    const auto mitte = [&](const std::string& text) {
        for (const auto& r : s) {
            if (r.kind == RecordingDC::Kind::Text && !r.drawTextLine && r.text == text) {
                return r.points[0].x + static_cast<int>(text.size() * 108.5 / 2);
            }
        }
        return 0;
    };
    EXPECT_NEAR(mitte("Nr 1"), (X(10) + X(11)) / 2, 2);
    EXPECT_NEAR(mitte("Nr 2"), (X(11) + X(13)) / 2, 2);
    EXPECT_NEAR(mitte("Nr 3"), (X(12) + X(16)) / 2, 2);
    EXPECT_NEAR(mitte("Evd-Soll"), (X(24) + X(25)) / 2, 2);
}

TEST_F(MessungsDruckTest, WithoutNumbersResultColumnZeroKeepsItsValueOutsideTheFirstGroups)
{
    common::g_pfade.m_protokollnrDrucken = false;
    druck.AddZeile(zeile({{0, "0042-LP"}, {10, "0007-LP"}}), protokoll("1010")); // group 3
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_TRUE(hatText(seiten[0], "0007-LP"));
}

TEST_F(MessungsDruckTest, TheBinderTypeSpansTheLastColumnsUndivided)
{
    // Group 2: cells 10 to 14 in their columns, 15 and 16 (the two additions) two columns
    // further right, cell 17 (the binder type) across columns 19 to 24.
    druck.AddZeile(zeile({{0, "0042-BM"},
                          {10, "0007-PV"},
                          {11, "1.95"},
                          {14, "3.5"},
                          {15, "4.0"},
                          {16, "72"},
                          {17, "Kalk-Zement-Mischbinder"}}),
                   protokoll("1009"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const auto& s = seiten[0];
    const int zeilenOben = kSeite.bottom + 18200 - 1800 - 1300 - 1600;
    const auto rechteck = [&](const std::string& text) {
        const auto r = texte(s, text);
        return r.empty() ? platform::Rect{} : r[0]->rect;
    };
    EXPECT_EQ(rechteck("3.5").left, X(14));
    EXPECT_EQ(rechteck("4.0").left, X(17));
    EXPECT_EQ(rechteck("72").left, X(18));
    const platform::Rect binder = rechteck("Kalk-Zement-Mischbinder");
    EXPECT_EQ(binder.left, X(19));
    EXPECT_EQ(binder.right, X(25));
    const int unten = zeilenOben - druck.GetZeilenHoeheMitZugabe(0);
    for (int g = 19; g <= 25; ++g) {
        EXPECT_EQ(vertikale(s, X(g), zeilenOben, unten), (g == 19 || g == 25) ? 1 : 0) << "boundary " << g;
    }
    // Only the binder's caption across its columns in the header.
    EXPECT_EQ(rechteck("Bindemittelart").right, X(25));
}

TEST_F(MessungsDruckTest, AWideCellIsBrokenOnlyForTheSpanItIsPrintedIn)
{
    // The subject of a file note spans columns 10 to 12, the loaded curves of a filter stability
    // test columns 11 and 12: both fit there on one line and print unbroken, not cut for the
    // single column into "Verdichtungskon trollen" or "2701- 0005- KV".
    const std::string betreff = "Verdichtungskontrollen Damm";
    druck.AddZeile(zeile({{0, "0006-AN"}, {10, betreff}}), protokoll("1020"));
    druck.AddZeile(zeile({{0, "0012-FT"}, {10, "0011-KV"}, {11, "2701-0005-KV"}, {12, "2701-0009-KV"}}),
                   protokoll("1015"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    for (const std::string& text : {betreff, std::string("2701-0005-KV"), std::string("2701-0009-KV")}) {
        EXPECT_TRUE(hatText(seiten[0], text)) << text;
    }
    EXPECT_EQ(druck.GetZeilenHoeheMitZugabe(0), kZeile + CMessungsDruck::kZeilenZugabe);
    EXPECT_EQ(druck.GetZeilenHoeheMitZugabe(1), kZeile + CMessungsDruck::kZeilenZugabe);
}

TEST_F(MessungsDruckTest, AFileNoteSubjectStaysInsideTheLinesOfItsHeading)
{
    // The row draws boundary 13 as the heading "Betreff" does: the subject is laid out between
    // boundaries 10 and 13, broken there into lines, and no line runs through it.
    const std::string betreff = "Verdichtungskontrollen Dammschuettung";
    druck.AddZeile(zeile({{0, "0006-AN"}, {10, betreff}}), protokoll("1020"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    const auto r = texte(seiten[0], betreff);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->rect.left, X(10));
    EXPECT_EQ(r[0]->rect.right, X(13));
    EXPECT_EQ(druck.GetZeilenHoeheMitZugabe(0), 2 * kZeile + CMessungsDruck::kZeilenZugabe);
    const auto kopf = texte(seiten[0], "Betreff");
    ASSERT_EQ(kopf.size(), 1u);
    EXPECT_EQ(kopf[0]->rect.right, X(13));
}

TEST_F(MessungsDruckTest, TheDateCellShowsAStoredDateOnlyAsADate)
{
    druck.AddZeile(zeile({{0, "0042-PV"}, {1, "20240315"}}), protokoll("1001"));
    druck.AddZeile(zeile({{0, "0043-PV"}, {1, "2024-3-15"}}), protokoll("1001"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);
    EXPECT_TRUE(hatText(seiten[0], "15.03.2024"));
    EXPECT_TRUE(hatText(seiten[0], "2024-3-15"));
    EXPECT_FALSE(hatText(seiten[0], "20240315"));
}

TEST_F(MessungsDruckTest, RowHeightIsTheTallestBrokenCell)
{
    // "Frostschutzschicht" (18 characters) is wider than soil type column 6 (1780 across): it is
    // broken into "Frostschutz- schicht", two lines. The area column holds three words.
    std::string text = zeile({{2, "Sand Kies Steine"}, {6, "Frostschutzschicht"}});
    EXPECT_EQ(druck.GetZeilenhoehe(&dc, text, 1), 2 * kZeile);
    EXPECT_EQ(text, "||Sand Kies Steine||||Frostschutz- schicht");
    // "Sand Kies" / "Steine" / "Schotter" / "Splitt Lehm".
    text = zeile({{2, "Sand Kies Steine Schotter Splitt Lehm"}});
    EXPECT_EQ(druck.GetZeilenhoehe(&dc, text, 1), 4 * kZeile);
    // Group 2 measures the binder type across columns 19 to 24 and nothing behind it.
    text = zeile({{17, "Kalk-Zement-Mischbinder"}, {20, "Sand Kies Steine Lehm"}});
    EXPECT_EQ(druck.GetZeilenhoehe(&dc, text, 2), kZeile);
    EXPECT_EQ(druck.GetZeilenhoehe(&dc, text, 0), 4 * kZeile);
    text.clear();
    EXPECT_EQ(druck.GetZeilenhoehe(&dc, text, 0), 0);
}

TEST_F(MessungsDruckTest, TheSheetMatchesItsRecording)
{
    // A logo of 4 by 2 pixels, drawn stretched into the left part of the logo block.
    common::CDib logo;
    // 24-bit, bottom-up, rows padded to 12 bytes.
    ASSERT_GT(logo.ReadFromGlobal(testsupport::bmpBild(4, 2, 24, {}, std::string(24, '\x40'))), 0u);
    const LogoRegistrierung registrierung(logo);

    druck.SetBaustelle("Neubau B 27, BA 3");
    druck.SetProtNrPraefix("OU24");
    druck.AddZeile(zeile({{0, "0042-PV"},
                          {1, "20240315"},
                          {2, "BA 3"},
                          {3, "1+250"},
                          {4, "Planum"},
                          {5, "links"},
                          {6, "Frostschutzschicht"},
                          {9, "PV"},
                          {10, "0007-PV"},
                          {11, "2.105"},
                          {12, "7.9"}}),
                   protokoll("1001"));
    druck.AddZeile(zeile({{0, "0043-LP"}, {1, "20240316"}, {10, "0043-LP"}, {11, "120.0"}}), protokoll("1010"));
    druck.AddZeile(zeile({{0, "0044-KD"}, {1, "20240317"}, {10, "2.654"}}), protokoll("1008"));
    const auto seiten = druckeAlle();
    ASSERT_EQ(seiten.size(), 1u);

    std::string dump;
    for (const auto& r : seiten[0]) {
        dump += RecordingDC::describe(r) + "\n";
    }
    const auto ok = platform::matchGolden(dump, LOR_TEST_DATA "/messungs_druck_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // Spot checks a golden rewritten by mistake would not hide.
    const auto& s = seiten[0];
    EXPECT_TRUE(hatText(s, cp1252<"Zusammenstellung der Prüfergebnisse">));
    EXPECT_TRUE(hatText(s, "Seite 1 von 1"));
    EXPECT_TRUE(hatText(s, "Neubau B 27, BA 3"));
    EXPECT_TRUE(hatText(s, "OU24-0042-PV"));
    EXPECT_TRUE(hatText(s, "Frostschutz- schicht"));
    EXPECT_TRUE(hatText(s, "16.03.2024"));
    EXPECT_EQ(texte(s, "Bodenansprache").size(), 3u);
    const auto bitmap =
        std::find_if(s.begin(), s.end(), [](const auto& r) { return r.kind == RecordingDC::Kind::Bitmap; });
    ASSERT_NE(bitmap, s.end());
    const int oben = kSeite.bottom + 18200;
    EXPECT_EQ(bitmap->rect, (platform::Rect{X(0) + 50, oben - 50, X(0) + 17450, oben - 1800 + 50}));
    // The rich captions: rho with its index in the Symbol font.
    const bool rho = std::any_of(s.begin(), s.end(), [](const auto& r) {
        return r.kind == RecordingDC::Kind::Text && r.font.face == "Symbol" && r.text == "r";
    });
    EXPECT_TRUE(rho);
}

} // namespace
} // namespace browser
