#include "common/dib.h"
#include "common/pfade.h"
#include "common/testsupport/bilder.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "platform/paint/font_mapper.h"
#include "renderer/druck_kontext.h"
#include "renderer/protokoll_druck.h"
#include "renderer/tests/druck_breiten_dc.h"
#include "testobjects/druck_daten.h"
#include "testobjects/versuche.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace renderer {
namespace {

using platform::RecordingDC;
using Kind = RecordingDC::Kind;

class ProtokollDruckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_vorherNr = common::g_pfade.m_protokollnrDrucken;
        common::g_pfade.m_protokollnrDrucken = true;
        ASSERT_GT(logo.ReadFromGlobal(testsupport::bmpBild(8, 2, 24, {}, std::string(2 * 24, '\x80'))), 0u);
        ASSERT_GT(unterschrift.ReadFromGlobal(testsupport::bmpBild(6, 2, 24, {}, std::string(2 * 20, '\x80'))), 0u);
        dc.setMapMode(platform::MapMode::HiMetric);
    }
    void TearDown() override { common::g_pfade.m_protokollnrDrucken = m_vorherNr; }

    // The page's header line: "|" and the header values joined by "@".
    static std::string kopfZeile(const std::vector<std::string>& kopfdaten)
    {
        std::string zeile = "|";
        for (std::size_t i = 0; i < kopfdaten.size(); ++i) {
            zeile += (i ? "@" : "") + kopfdaten[i];
        }
        return zeile;
    }

    // The frame of a page of the given print code with header values 0 to 15.
    void rahmen(int druckCode, const std::vector<std::string>& kopfdaten, const std::string& kopf,
                const std::string& fusstext)
    {
        CProtokollDruck druck({&logo, &unterschrift, &signieren});
        druck.CreateFonts(nullptr);
        std::vector<std::string> texte{kopfZeile(kopfdaten), "", ""};
        druck.DrawSeite(&dc, platform::Rect{1500, -500, 20500, -29300}, druckCode, texte, kopf, fusstext, "Titel");
    }

    std::vector<const RecordingDC::Record*> texte() const
    {
        std::vector<const RecordingDC::Record*> t;
        for (const auto& r : dc.records()) {
            if (r.kind == Kind::Text) {
                t.push_back(&r);
            }
        }
        return t;
    }
    const RecordingDC::Record* text(const std::string& s) const
    {
        for (const auto* r : texte()) {
            if (r->text == s) {
                return r;
            }
        }
        return nullptr;
    }

    common::CDib logo;
    common::CDib unterschrift;
    bool signieren = true;
    RecordingDC dc;

private:
    bool m_vorherNr = true;
};

const std::vector<std::string> kKopfdaten{"BA 3",           "km 12",   "Planum", "links",    "SU*",   "Baufeld",
                                          "erdfeucht",      "",        "0042",   "20240315", "08:30", "",
                                          cp1252<"Müller">, "Schmidt", "",       "x15"};

TEST_F(ProtokollDruckTest, FontsAndPensOfThePage)
{
    CProtokollDruck druck;
    EXPECT_FALSE(druck.font(0).has_value());
    druck.CreateFonts(nullptr);
    EXPECT_EQ(*druck.font(0), (platform::Font{"Tahoma", 300, 0, 0, 0, 400}));
    EXPECT_EQ(*druck.font(6), (platform::Font{"Tahoma", 300, 0, 2700, 0, 400}));
    EXPECT_EQ(*druck.font(7), (platform::Font{"Tahoma", 300, 0, 2701, 2701, 700}));
    EXPECT_EQ(*druck.font(8), (platform::Font{"Symbol", 335, 0, 1, 1, 400}));
    EXPECT_EQ(*druck.font(16), (platform::Font{"Times New Roman", 310, 0, 2701, 2701, 400}));
    EXPECT_EQ(druck.font(10), druck.font(15));
    EXPECT_FALSE(druck.font(17).has_value());
    EXPECT_EQ(*druck.pen(0), (platform::Pen{platform::PenStyle::Solid, 1, platform::rgb(100, 100, 100)}));
    EXPECT_EQ(*druck.pen(3), (platform::Pen{platform::PenStyle::Dot, 20, platform::rgb(220, 220, 220)}));
    EXPECT_FALSE(druck.pen(5).has_value());
}

TEST_F(ProtokollDruckTest, FrameOfAPageWithoutLayoutMatchesGolden)
{
    // Print code 10002, the second page of a sieve analysis, prints the frame alone.
    rahmen(10002, kKopfdaten, "Neubau OU|Probe 3|Landesbetrieb|OU24", "Labor|Strasse 1|Tel. 1|Web|0");
    const auto ok = platform::matchGolden(dc.dump(), LOR_TEST_DATA "/rahmen_seite.expected");
    EXPECT_TRUE(ok.ok()) << ok.error().message;

    // Logo inside the band and the signature box at the bottom right.
    std::vector<platform::Rect> bitmaps;
    for (const auto& r : dc.records()) {
        if (r.kind == Kind::Bitmap) {
            bitmaps.push_back(r.rect);
        }
    }
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[0], (platform::Rect{13800, -26320, 19800, -28520})); // signature: 60 x 22 mm
    EXPECT_EQ(bitmaps[1], (platform::Rect{2461, -1050, 19395, -2734}));    // logo band, inset 0.5 mm
    EXPECT_EQ(dc.bkMode(), platform::BkMode::Transparent);
    EXPECT_EQ(dc.font(), (platform::Font{"Tahoma", 335, 0, 0, 0, 700})); // font 3 left for the title
}

TEST_F(ProtokollDruckTest, NotePagesHaveNeitherRemarkNorHeaderBlockNorTitleBand)
{
    signieren = false;
    // The frame alone, whether or not a test before registered the note layout.
    const DruckLayout layout = registerLayout(10203, nullptr);
    rahmen(10203, kKopfdaten, "Neubau OU|Probe 3|Landesbetrieb|OU24", "Labor|Strasse 1|Tel. 1|Web|1");
    registerLayout(10203, layout);
    EXPECT_NE(text(cp1252<"Baumaßnahme">), nullptr);
    EXPECT_NE(text("Landesbetrieb"), nullptr);
    EXPECT_NE(text("Labor"), nullptr);
    EXPECT_EQ(text("Bemerkung:"), nullptr);
    EXPECT_EQ(text("Probe 3"), nullptr);
    EXPECT_EQ(text("Bereich / Bauabschnitt"), nullptr);
    EXPECT_EQ(text("BA 3"), nullptr);
    // One bitmap: the logo, no signature.
    EXPECT_EQ(std::count_if(dc.records().begin(), dc.records().end(),
                            [](const RecordingDC::Record& r) { return r.kind == Kind::Bitmap; }),
              1);
    EXPECT_EQ(dc.font().escapement, 2700); // font 6 of the version line stays selected
}

TEST_F(ProtokollDruckTest, RightColumnOfHeaderBlock)
{
    struct Fall {
        bool nrDrucken;
        std::string prefix;
        std::string nummer;
        std::string datum;
        std::string von;
        std::vector<std::string> da;
        std::vector<std::string> fehlt;
    };
    const Fall faelle[] = {
        {true,
         "OU24",
         "0042",
         "20240315",
         "08:30",
         {"Protokoll Nr.", "OU24-0042", "15.03.2024", "von", "08:30"},
         {"bis"}},
        {false, "OU24", "0042", "20240315", "", {"Datum", "15.03.2024"}, {"Protokoll Nr.", "OU24-0042", "von"}},
        {true, "", "0042", "15.3.24", "", {"-0042", "15.3.24"}, {"von"}},
    };
    for (const Fall& f : faelle) {
        dc.clear();
        common::g_pfade.m_protokollnrDrucken = f.nrDrucken;
        std::vector<std::string> kopf = kKopfdaten;
        kopf[8] = f.nummer;
        kopf[9] = f.datum;
        kopf[10] = f.von;
        rahmen(10011, kopf, "M|B|A|" + f.prefix, "");
        for (const auto& s : f.da) {
            EXPECT_NE(text(s), nullptr) << s;
        }
        for (const auto& s : f.fehlt) {
            EXPECT_EQ(text(s), nullptr) << s;
        }
        // One colon per printed caption: 0 to 6 and 12, 13 on the left and right, plus the
        // right column's lines.
        const auto alle = texte();
        const auto doppelpunkte = std::count_if(alle.begin(), alle.end(), [](auto* r) { return r->text == ":"; });
        EXPECT_EQ(doppelpunkte, 9 + 1 + (f.nrDrucken ? 1 : 0) + (f.von.empty() ? 0 : 1));
    }
    // Values without a caption still print.
    EXPECT_NE(text("x15"), nullptr);

    // A "|" in the measure's name leaves the client and the prefix in their places.
    dc.clear();
    common::g_pfade.m_protokollnrDrucken = true;
    rahmen(10011, kKopfdaten, "Neubau | Los 2|Probe 3|Landesbetrieb|OU24", "");
    EXPECT_NE(text("Neubau | Los 2"), nullptr);
    EXPECT_NE(text("Landesbetrieb"), nullptr);
    EXPECT_NE(text("OU24-0042"), nullptr);
}

TEST_F(ProtokollDruckTest, LongHeaderValuesEndInsideTheirBoxes)
{
    // The right column leaves about 23 mm from its values to the page border, the left one about
    // 98 mm to the line between the columns. A long name of the tester or processor, a long time
    // or a long header line must neither run over the border or that line nor off the paper: it
    // ends inside its box on the baseline of its caption. A value that fits keeps font 0.
    platform::FontMapper::loadApplicationFonts();
    struct Fall {
        int item;
        const char* caption;
        std::string wert;
        bool passt;
    };
    std::string langeZeile;
    while (langeZeile.size() < 422) {
        langeZeile += "Bodenzustand nach Regen aufgeweicht, Probe ";
    }
    langeZeile.resize(422);
    const Fall faelle[] = {
        {12, cp1252<"Prüfer">, cp1252<"Müller">, true},
        {12, cp1252<"Prüfer">, cp1252<"Dipl.-Ing. Hans-Jürgen Weißenböck">, false},
        {13, "Bearbeiter", cp1252<"M. Müller-Lüdenscheidt, Labor Süd">, false},
        {11, "bis", "16:45 Uhr (am Folgetag beendet)", false},
        // The left column: a line that fits, and the eighth line (no caption) of 422 characters.
        {0, "Bereich / Bauabschnitt", "Abschnitt 1, Damm km 0+000 bis 0+800", true},
        {2, cp1252<"Schicht / Höhe">,
         cp1252<"Dammschüttung 2. Lage, Oberkante 0,30 m unter Planum, verdichtet mit Walzenzug 12 t, sechs Übergänge">,
         false},
        {7, nullptr, langeZeile, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        testing::DruckBreitenDC mess;
        CProtokollDruck druck({&logo, &unterschrift, &signieren});
        druck.CreateFonts(nullptr);
        std::vector<std::string> kopf = kKopfdaten;
        kopf[static_cast<std::size_t>(f.item)] = f.wert;
        std::vector<std::string> texte{kopfZeile(kopf), "", ""};
        druck.DrawSeite(&mess, platform::Rect{1500, -500, 20500, -29300}, 10011, texte, "M|B|A|P", "", "Titel");

        const RecordingDC::Record* wert = nullptr;
        const RecordingDC::Record* caption = nullptr;
        const RecordingDC::Record* nachbar = nullptr; // the value above, for a line without caption
        const RecordingDC::Record* vorher = nullptr;
        int rand = 0;
        int links = 1 << 30;
        for (const auto& r : mess.records()) {
            if (r.kind == Kind::Text && r.text == f.wert) {
                wert = &r;
                nachbar = vorher;
            }
            if (r.kind == Kind::Text && f.caption && r.text == f.caption && !caption) {
                caption = &r;
            }
            if (r.kind == Kind::Text) {
                vorher = &r;
            }
            if (r.kind == Kind::Line) {
                for (const auto& p : r.points) {
                    rand = std::max(rand, p.x);
                    links = std::min(links, p.x);
                }
            }
        }
        // The line between the columns: the one vertical line inside the border.
        int mitte = 0;
        for (const auto& r : mess.records()) {
            if (r.kind == Kind::Line && r.points.size() == 2 && r.points[0].x == r.points[1].x &&
                r.points[0].x > links && r.points[0].x < rand) {
                mitte = r.points[0].x;
            }
        }
        ASSERT_TRUE(wert && (caption || nachbar));
        ASSERT_GT(mitte, 0);
        const int grenze = f.item < 8 ? mitte : rand;
        const platform::Font& font0 = *druck.seite().font(0);
        EXPECT_LT(wert->points.front().x + mess.breite(wert->font, f.wert), grenze - 50);
        if (caption) {
            EXPECT_NEAR(wert->points.front().y, caption->points.front().y, 3);
        } else { // one line below the value above it
            EXPECT_LT(wert->points.front().y, nachbar->points.front().y);
        }
        EXPECT_EQ(wert->font == font0, f.passt);
        if (!f.passt) { // in font 0 it would run over its box
            EXPECT_GT(wert->points.front().x + mess.breite(font0, f.wert), grenze);
        }
    }
}

TEST_F(ProtokollDruckTest, FooterFontChosenByItemFour)
{
    const struct {
        const char* fuss;
        const char* face;
    } faelle[] = {{"L1|L2|L3|L4|0", "Arial"}, {"L1|L2|L3|L4|1", "Courier New"}, {"L1|L2|L3|L4", "Courier New"}};
    for (const auto& f : faelle) {
        dc.clear();
        rahmen(10002, kKopfdaten, "M|B|A|P", f.fuss);
        for (const char* zeile : {"L1", "L2", "L3", "L4"}) {
            ASSERT_NE(text(zeile), nullptr) << f.fuss;
            EXPECT_EQ(text(zeile)->font.face, f.face) << f.fuss;
        }
    }
}

// A footer line too long for its column (a lab's full telephone line) ends before the middle
// line or the page border in a smaller size of its font; a short one keeps its font.
TEST_F(ProtokollDruckTest, LongFooterLinesEndInsideTheirColumns)
{
    platform::FontMapper::loadApplicationFonts();
    const std::vector<std::string> zeilen{
        cp1252<"Musterlabor GmbH für Bodenmechanik, Erd- und Grundbau, Niederlassung Süd">, "Laborweg 1",
        "Tel. +49 (0) 1234 / 56789-0, Fax +49 (0) 1234 / 56789-99", "www.musterlabor-bodenmechanik.de"};
    testing::DruckBreitenDC mess;
    CProtokollDruck druck({&logo, &unterschrift, &signieren});
    druck.CreateFonts(nullptr);
    std::vector<std::string> texte{kopfZeile(kKopfdaten), "", ""};
    druck.DrawSeite(&mess, platform::Rect{1500, -500, 20500, -29300}, 10002, texte, "M|B|A|P",
                    zeilen[0] + "|" + zeilen[1] + "|" + zeilen[2] + "|" + zeilen[3] + "|0", "Titel");
    std::vector<const RecordingDC::Record*> fuss(zeilen.size(), nullptr);
    int rand = 0;
    for (const auto& r : mess.records()) {
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            if (r.kind == Kind::Text && r.text == zeilen[i]) {
                fuss[i] = &r;
            }
        }
        if (r.kind == Kind::Line) {
            for (const auto& p : r.points) {
                rand = std::max(rand, p.x);
            }
        }
    }
    ASSERT_TRUE(std::all_of(fuss.begin(), fuss.end(), [](auto* r) { return r != nullptr; }));
    const int mitte = fuss[2]->points.front().x - 100; // the right column starts 1 mm right of it
    const platform::Font& arial = *druck.seite().font(10);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        SCOPED_TRACE(zeilen[i]);
        const int grenze = (i < 2 ? mitte : rand) - 50;
        const int x = fuss[i]->points.front().x;
        EXPECT_LT(x + mess.breite(fuss[i]->font, zeilen[i]), grenze);
        EXPECT_EQ(fuss[i]->font == arial, x + mess.breite(arial, zeilen[i]) < grenze);
    }
    // The long telephone line needs the smaller size, the street does not.
    EXPECT_NE(fuss[2]->font, arial);
    EXPECT_EQ(fuss[1]->font, arial);
}

TEST_F(ProtokollDruckTest, TableMergesAbsentCellsAndMovesRowsBelowBoldCells)
{
    // A source with fixed flags per cell.
    class Quelle : public testobjects::CDruckDatenBase {
    public:
        std::string GetZelle(int zeile, int spalte, int* flags) const override
        {
            *flags = 0;
            if (zeile == 0 && spalte == 1) {
                *flags = testobjects::kZelleFehlt;
            }
            if ((zeile == 1 || zeile == 2) && spalte == 0) {
                *flags = testobjects::kZelleFett;
            }
            if (zeile == 1 && spalte == 1) {
                *flags = testobjects::kZelleFett | testobjects::kZelleZentriert;
            }
            return "z" + std::to_string(zeile) + std::to_string(spalte);
        }
    };
    CProtokollDruck druck;
    druck.CreateFonts(nullptr);
    std::vector<std::string> leer{"", "", ""};
    druck.DrawSeite(&dc, {}, 3, leer, "", "", ""); // code 3: frame and the rich-text fonts
    dc.clear();
    const double spalten[] = {0, 4, 8, 12};
    druck.DrawTabelle(Quelle(), spalten, 0, 3, 4, true);

    // Row 0: the first cell spans two columns, so no line at x = 4 in that row.
    auto linie = [this](int x, int yVon) {
        return std::any_of(dc.records().begin(), dc.records().end(), [&](const RecordingDC::Record& r) {
            return r.kind == Kind::Line && r.points.front().x == x && r.points.back().x == x &&
                   r.points.front().y == yVon;
        });
    };
    const int x4 = 2500 + 560 * 4;
    // Offset (0, 15) is left by the frame: row r spans page rows 15 + r to 16 + r.
    const int y0 = -1620 - static_cast<int>(26000.0 / 67 * 15);
    const int y1 = -1620 - static_cast<int>(26000.0 / 67 * 16);
    EXPECT_FALSE(linie(x4, y0));
    EXPECT_TRUE(linie(x4, y1));
    std::vector<std::string> zellen;
    std::vector<int> basis;
    std::vector<std::string> faces;
    std::string lauf;
    int letzteY = 0;
    for (const auto& r : dc.records()) {
        if (r.kind != Kind::Text) {
            continue;
        }
        // Rich text is drawn character by character; join the runs of a cell.
        if (r.text == "z") {
            lauf = "z";
            letzteY = r.reference.y;
            faces.push_back(r.font.face + "/" + std::to_string(r.font.weight));
        } else {
            lauf += r.text;
            if (lauf.size() == 3) {
                zellen.push_back(lauf);
                basis.push_back(letzteY);
            }
        }
    }
    EXPECT_EQ(zellen,
              (std::vector<std::string>{"z00", "z02", "z10", "z11", "z12", "z20", "z21", "z22", "z30", "z31", "z32"}));
    ASSERT_EQ(basis.size(), 11u);
    // Bold cells in rows 1 and 2 move rows 1, 2 and 3 down by 0.1 and rows 2 and 3 once more.
    const double zeile = 26000.0 / 67;
    EXPECT_NEAR(basis[2] - basis[5], zeile * 1.1, 2); // row 1 to row 2: one row plus row 2's shift
    EXPECT_NEAR(basis[5] - basis[8], zeile * 1.0, 2); // row 3 has no bold cell
    EXPECT_NEAR(basis[0] - basis[2], zeile * 1.1, 2); // row 0 to row 1
    EXPECT_EQ(faces[2], "Tahoma/700");                // bold cell in font 3
    EXPECT_EQ(faces[4], "Tahoma/400");                // back to font 0 after it

    // Every character of a cell is cut at the cell: the merged first cell of row 0 at x 0 to 8,
    // the last cell of row 3 at x 8 to 12; lines are not cut.
    std::vector<platform::Rect> schnitte;
    for (const auto& r : dc.records()) {
        if (r.kind == Kind::Text) {
            EXPECT_TRUE(r.clipped) << r.text;
            if (r.text == "z")
                schnitte.push_back(r.rect);
        }
        if (r.kind == Kind::Line) {
            EXPECT_FALSE(r.clipped);
        }
    }
    ASSERT_EQ(schnitte.size(), 11u);
    const int x8 = 2500 + 560 * 8;
    EXPECT_EQ(schnitte[0].left, 2500);
    EXPECT_EQ(schnitte[0].right, x8);
    EXPECT_EQ(schnitte[0].top, y0);
    EXPECT_EQ(schnitte[10].left, x8);
    EXPECT_EQ(schnitte[10].right, 2500 + 560 * 12);
    EXPECT_GT(schnitte[10].top, schnitte[10].bottom); // y grows upward
}

// What the layout of a print code saw last.
struct Gesehen {
    int druckCode = 0;
    std::string kopfZeile, feld4, feld5, titel;
    testobjects::CVirtVersuch* versuch = nullptr;
    testobjects::CPPDruckDaten* tabelle = nullptr;
    bool mitFonts = false;
};
Gesehen g_gesehen;

void testLayout(DruckKontext& seite)
{
    g_gesehen = Gesehen{seite.druckCode, seite.kopfZeile, seite.feld4,   seite.feld5,
                        seite.titel,     seite.versuch,   seite.tabelle, seite.font(16).has_value()};
    seite.text(3, 3, 0, 16.4, "Layout " + std::to_string(seite.druckCode));
}

TEST_F(ProtokollDruckTest, RegisteredRendererDrawsTheLayoutOfThePrintCode)
{
    const auto vorher = testobjects::setProtokollRendererFactory({});
    registerRenderer({&logo, nullptr, nullptr});
    EXPECT_NE(dynamic_cast<CProtokollDruck*>(testobjects::createProtokollRenderer().get()), nullptr);
    const DruckLayout vorherProctor = registerLayout(10011, &testLayout);
    const DruckLayout vorherKalk = registerLayout(10161, &testLayout);

    // A page drawn whole: frame, then the layout with the page's texts.
    testobjects::CV_proctor proctor;
    proctor.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    EXPECT_NE(text("Layout 10011"), nullptr);
    EXPECT_NE(text("Auftraggeber"), nullptr);
    EXPECT_EQ(g_gesehen.druckCode, 10011);
    EXPECT_EQ(g_gesehen.versuch, &proctor);
    EXPECT_EQ(g_gesehen.tabelle, nullptr);
    EXPECT_EQ(g_gesehen.titel, proctor.GetAllgemeinWert(0, 1));
    EXPECT_TRUE(g_gesehen.mitFonts);

    // A frame-first page: the layout gets the test object and its print table.
    dc.clear();
    testobjects::CV_Kalkgehalt kalk(testobjects::SeitenVorlagen{});
    kalk.PrintSeite(1, &dc, platform::Rect{1500, -500, 20500, -29300});
    EXPECT_NE(text("Layout 10161"), nullptr);
    EXPECT_EQ(g_gesehen.versuch, &kalk);
    EXPECT_EQ(g_gesehen.tabelle, &kalk.GetDruckDaten());

    // A code without a layout prints its frame alone.
    dc.clear();
    proctor.PrintSeite(2, &dc, platform::Rect{1500, -500, 20500, -29300});
    EXPECT_EQ(text("Layout 10012"), nullptr);
    EXPECT_NE(text("Auftraggeber"), nullptr);

    EXPECT_EQ(registerLayout(10011, vorherProctor), &testLayout);
    (void)registerLayout(10161, vorherKalk);
    EXPECT_EQ(findLayout(10161), vorherKalk);
    testobjects::setProtokollRendererFactory(vorher);
}

} // namespace
} // namespace renderer
