#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/resources/dialog_template.h"
#include "platform/resources/rc_script.h"
#include "platform/resources/resource_set.h"
#include "testobjects/druck_daten.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace testobjects {
namespace {

std::vector<std::uint8_t> vorlageAusSkript(const char* datei, int dialogId)
{
    const auto text = platform::readBinaryFile(std::string(LOR_TEST_DATA) + "/" + datei);
    EXPECT_TRUE(text.ok());
    const auto skript = platform::parseRcScript(text.value(), datei);
    EXPECT_TRUE(skript.ok()) << (skript.ok() ? "" : skript.error().message);
    const platform::RcDialog* dialog = skript.value().dialog(dialogId);
    EXPECT_NE(dialog, nullptr);
    return platform::buildDialogTemplate(*dialog);
}

// A template in the plain layout, which the resource builder does not write: header with
// menu, class, title and font, then one control per entry, each with creation data.
class PlainVorlage {
public:
    struct Control {
        std::uint32_t style;
        int id;
        std::u16string titel; // empty with ordinal set: an ordinal title
        std::uint16_t ordinal = 0;
        std::vector<std::uint8_t> erzeugung; // creation data bytes
    };

    static std::vector<std::uint8_t> bauen(const std::vector<Control>& controls)
    {
        PlainVorlage b;
        b.dword(0x40 | 0x40000000); // DS_SETFONT | WS_CHILD
        b.dword(0);
        b.word(static_cast<std::uint16_t>(controls.size()));
        for (int v : {0, 0, 200, 100}) {
            b.word(static_cast<std::uint16_t>(v));
        }
        b.word(0);     // no menu
        b.text(u"KL"); // window class by name
        b.text(u"Titel");
        b.word(8);
        b.text(u"MS Sans Serif");
        for (const Control& c : controls) {
            b.align();
            b.dword(c.style);
            b.dword(0x200);
            for (int v : {1, 2, 33, 14}) {
                b.word(static_cast<std::uint16_t>(v));
            }
            b.word(static_cast<std::uint16_t>(c.id));
            b.word(0xFFFF);
            b.word(0x0082);
            if (c.titel.empty() && c.ordinal != 0) {
                b.word(0xFFFF);
                b.word(c.ordinal);
            } else {
                b.text(c.titel);
            }
            // In this layout the count includes its own two bytes.
            b.word(static_cast<std::uint16_t>(c.erzeugung.empty() ? 0 : c.erzeugung.size() + 2));
            b.m_bytes.insert(b.m_bytes.end(), c.erzeugung.begin(), c.erzeugung.end());
        }
        return b.m_bytes;
    }

private:
    void word(std::uint16_t w)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    void dword(std::uint32_t d)
    {
        word(static_cast<std::uint16_t>(d & 0xFFFF));
        word(static_cast<std::uint16_t>(d >> 16));
    }
    void text(const std::u16string& s)
    {
        for (char16_t c : s) {
            word(c);
        }
        word(0);
    }
    void align()
    {
        while (m_bytes.size() % 4 != 0) {
            m_bytes.push_back(0);
        }
    }
    std::vector<std::uint8_t> m_bytes;
};

TEST(DruckDatenTest, TextCellsByRowAndColumn)
{
    const CDruckDaten d("a@b|c");
    struct Fall {
        int zeile, spalte;
        const char* text;
    };
    for (const Fall& f : {Fall{0, 1, "b"}, Fall{1, 0, "c"}, Fall{1, 1, ""}, Fall{5, 0, ""}, Fall{-1, 0, ""}}) {
        int flags = 0;
        EXPECT_EQ(d.GetZelle(f.zeile, f.spalte, &flags), f.text) << f.zeile << "," << f.spalte;
        EXPECT_EQ(flags, kZelleZentriert);
    }
    EXPECT_EQ(d.GetZeile(0), "a@b");
    int flags = 0;
    EXPECT_EQ(CDruckDatenInv("a@b|c").GetZelle(1, 0, &flags), "b");
    EXPECT_EQ(CDruckDatenInv("a@b|c").GetZelle(0, 1, &flags), "c");

    CDruckDaten s("a");
    s.SetZelle(2, 1, "x");
    EXPECT_EQ(s.GetText(), "a||@x");

    // A chart or table never shows what a failed computation of an older program left in a
    // data text; a word a user typed stays.
    EXPECT_EQ(CDruckDaten("1.5@1.#QNAN|1.#INF@NaN|Infinity").GetZelle(0, 1, &flags), "");
    EXPECT_EQ(CDruckDaten("1.5@1.#QNAN|1.#INF@NaN|Infinity").GetZelle(1, 0, &flags), "");
    EXPECT_EQ(CDruckDaten("1.5@1.#QNAN|1.#INF@NaN|Infinity").GetZelle(1, 1, &flags), "NaN");
    EXPECT_EQ(CDruckDaten("1.5@1.#QNAN|1.#INF@NaN|Infinity").GetZelle(2, 0, &flags), "Infinity");
    // A line break after it (a page shows it as a blank) does not let it through.
    EXPECT_EQ(CDruckDaten("1.#T8\n@1.#INF\r\n| 1.#IND\t").GetZelle(0, 0, &flags), "");
    EXPECT_EQ(CDruckDaten("1.#T8\n@1.#INF\r\n| 1.#IND\t").GetZelle(0, 1, &flags), "");
    EXPECT_EQ(CDruckDaten("1.#T8\n@1.#INF\r\n| 1.#IND\t").GetZelle(1, 0, &flags), "");
}

TEST(DruckDatenTest, FindsControlsInTheExtendedLayout)
{
    const std::vector<std::uint8_t> vorlage = vorlageAusSkript("zellen.rc", 100);
    struct Fall {
        int id;
        bool gefunden;
        const char* text;
        int flags;
        int breite, hoehe;
    };
    const Fall faelle[] = {
        {1000, true, " Korndichte", 0, 60, 8},
        {1001, false, "", 0, 0, 0}, // ordinal title: a bitmap, not a text
        {1002, true, "Boden ", kZelleRechts, 40, -8},
        {1003, true, cp1252<"ä<t>s<n> in €">, kZelleZentriert, 40, 8},
        {1100, true, "", 0, 40, 12},
        {1101, false, "", 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        PPZELLE z;
        z.text = "alt";
        z.flags = 77;
        EXPECT_EQ(FindDlgItemText(vorlage, f.id, &z), f.gefunden) << f.id;
        EXPECT_EQ(z.text, f.text) << f.id;
        EXPECT_EQ(z.flags, f.flags) << f.id;
        EXPECT_EQ(z.width, f.breite) << f.id;
        EXPECT_EQ(z.height, f.hoehe) << f.id;
    }
    PPZELLE edit;
    ASSERT_TRUE(FindDlgItemText(vorlage, 1100, &edit));
    EXPECT_NE(edit.style & 0x80u, 0u); // ES_AUTOHSCROLL kept in the style
}

TEST(DruckDatenTest, FindsControlsInThePlainLayout)
{
    const auto vorlage = PlainVorlage::bauen({
        {0x50000000, 10, u" Korndichte", 0, {1, 2, 3, 4, 5}},
        {0x50000000, 11, u"", 0x83, {}},
        {0x50000002, 12, u"Boden ", 0, {9}},
        {0x50000001, 13, u"M\u00E4rz", 0, {}},
    });
    PPZELLE z;
    ASSERT_TRUE(FindDlgItemText(vorlage, 10, &z));
    EXPECT_EQ(z.text, " Korndichte");
    EXPECT_EQ(z.exStyle, 0x200u);
    EXPECT_EQ(z.width, 33);
    EXPECT_EQ(z.height, 14);
    EXPECT_FALSE(FindDlgItemText(vorlage, 11, &z));
    ASSERT_TRUE(FindDlgItemText(vorlage, 12, &z));
    EXPECT_EQ(z.text, "Boden ");
    EXPECT_EQ(z.flags, kZelleRechts);
    ASSERT_TRUE(FindDlgItemText(vorlage, 13, &z));
    EXPECT_EQ(z.text, cp1252<"März">);
    EXPECT_EQ(z.flags, kZelleZentriert);
    EXPECT_FALSE(FindDlgItemText(vorlage, 14, &z));
}

// A damaged or cut template is read within its bounds: a control behind the cut is absent.
TEST(DruckDatenTest, CutTemplatesNeverReadPastTheirEnd)
{
    const std::vector<std::uint8_t> ganz = vorlageAusSkript("zellen.rc", 100);
    PPZELLE z;
    EXPECT_FALSE(FindDlgItemText(DialogTemplate(), 1000, &z));
    for (std::size_t n = 0; n < ganz.size(); ++n) {
        const std::vector<std::uint8_t> teil(ganz.begin(), ganz.begin() + static_cast<std::ptrdiff_t>(n));
        // Only the bytes of the cut copy are reachable; sanitizer runs flag any read beyond.
        if (FindDlgItemText(teil, 1102, &z)) {
            EXPECT_EQ(z.text, "   ") << n;
            EXPECT_GT(n, ganz.size() / 2) << n;
        }
    }
    EXPECT_TRUE(FindDlgItemText(ganz, 1102, &z));
}

TEST(DruckDatenTest, RowsFromTemplateMarkMissingControlsAndClearTheRest)
{
    const std::vector<std::uint8_t> vorlage = vorlageAusSkript("zellen.rc", 100);
    CPPDruckDaten tabelle;
    tabelle.AddZeile(vorlage, 1000, 4);
    tabelle.AddZeilen(vorlage, 1100, 3, 2);
    ASSERT_EQ(tabelle.GetZeilenAnzahl(), 3);

    int flags = -1;
    EXPECT_EQ(tabelle.GetZelle(0, 0, &flags), "Korndichte");
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "");
    EXPECT_EQ(flags, kZelleFehlt);
    EXPECT_EQ(tabelle.GetZelle(0, 2, &flags), "Boden ");
    EXPECT_EQ(flags, kZelleRechts);

    // Row 1: 1100 an edit, 1101 missing, 1102 blanks only.
    EXPECT_EQ(tabelle.GetZelle(1, 1, &flags), "");
    EXPECT_EQ(flags, kZelleFehlt);
    EXPECT_EQ(tabelle.GetZelle(1, 2, &flags), "");
    EXPECT_EQ(flags, 0);
    for (int k = 3; k < 10; ++k) {
        EXPECT_EQ(tabelle.GetZelle(1, k, &flags), "");
        EXPECT_EQ(flags, 0) << k;
    }
    // Row 2 (ids 1200..) has no controls at all.
    EXPECT_EQ(tabelle.GetZelle(2, 0, &flags), "");
    EXPECT_EQ(flags, kZelleFehlt);

    for (const auto& [zeile, spalte] : {std::pair{0, 10}, std::pair{-1, 0}, std::pair{3, 0}, std::pair{0, -1}}) {
        EXPECT_EQ(tabelle.GetZelle(zeile, spalte, &flags), "");
        EXPECT_EQ(flags, kZelleFehlt) << zeile << "," << spalte;
    }
    // Writing outside or into absent cells does nothing.
    tabelle.SetZelle(5, 0, "x");
    tabelle.SetZellenFlags(-1, 0, kZelleFett);
    tabelle.SetZelleVorhanden(0, 1, "x");
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "");
    tabelle.SetZelle(0, 1, "y");
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "y");
    tabelle.SetZellenFlags(0, 0, kZelleFett);
    tabelle.GetZelle(0, 0, &flags);
    EXPECT_EQ(flags, kZelleFett);
}

TEST(DruckDatenTest, FillCellsWritesPresentCellsFromSubItems)
{
    const auto vorlage = PlainVorlage::bauen({{0, 10, u"a", 0, {}}, {0, 11, u"b", 0, {}}, {0, 110, u"c", 0, {}}});
    CPPDruckDaten tabelle;
    tabelle.AddZeilen(vorlage, 10, 3, 2);
    // Row 1 has only cell 0 (id 110); cells 1 and 2 are absent.
    tabelle.FillZellen(0, 0, 2, 2, "x@y|z", 0);
    int flags = 0;
    EXPECT_EQ(tabelle.GetZelle(0, 0, &flags), "x");
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "y");
    EXPECT_EQ(tabelle.GetZelle(1, 0, &flags), "z");
    EXPECT_EQ(tabelle.GetZelle(1, 1, &flags), "");
    EXPECT_EQ(flags, kZelleFehlt);

    tabelle.SetZelle(1, 0, "alt");
    tabelle.FillZellen(0, 1, 2, 5, "skip|p@q@r|", 1);
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "p");
    EXPECT_EQ(tabelle.GetZelle(0, 2, &flags), "");
    EXPECT_EQ(flags, kZelleFehlt);
    // An empty item is one empty sub-item: it empties the block's first cell.
    tabelle.FillZellen(1, 0, 1, 2, "", 0);
    EXPECT_EQ(tabelle.GetZelle(1, 0, &flags), "");

    // The forms older programs wrote for a failed computation print as missing; a typed word stays.
    tabelle.FillZellen(0, 0, 1, 2, "-1.#IND@1.#INF", 0);
    EXPECT_EQ(tabelle.GetZelle(0, 0, &flags), "");
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "");
    tabelle.FillZellen(0, 0, 1, 2, "Inf@NaN", 0);
    EXPECT_EQ(tabelle.GetZelle(0, 0, &flags), "Inf");
    EXPECT_EQ(tabelle.GetZelle(0, 1, &flags), "NaN");
}

// The printed tables of the four test types come from their entry pages' templates (stand-ins
// under tests/data, compiled into this test program like the real ones into the editor).
TEST(DruckDatenTest, PrintTablesOfTheTestTypesFollowTheirTemplates)
{
    const SeitenVorlagen vorlagen = VorlagenAus(platform::programResources());
    {
        CV_Sedimentation v(vorlagen);
        CPPDruckDaten& t = v.GetDruckDaten();
        ASSERT_EQ(t.GetZeilenAnzahl(), 13);
        const char* erste[] = {cp1252<"Aräometerbezeichnung">,
                               (cp1252<"Querschnittsfläche Zylinder">),
                               cp1252<"Volumen der Aräometerbirne">,
                               cp1252<"Aräometer-Miniskuskorrektur">,
                               cp1252<"Länge Tauchkörper">,
                               cp1252<"Länge Skala">,
                               cp1252<"Abst. Tauchkörper bis Skala">,
                               "Korndichte",
                               "Trockenmasse",
                               "Ablesezeit",
                               "Zeitspanne",
                               "Stunden",
                               "Max Korndurchmesser"};
        int flags = 0;
        for (int r = 0; r < 13; ++r) {
            EXPECT_EQ(t.GetZelle(r, 0, &flags), erste[r]) << r;
        }
        EXPECT_EQ(t.GetZelle(0, 2, &flags), "[-]");
        // Row 11 is read with 10 columns, row 0 with 3: their cells beyond differ.
        t.GetZelle(11, 9, &flags);
        EXPECT_EQ(flags, kZelleFehlt);
        t.GetZelle(0, 3, &flags);
        EXPECT_EQ(flags, 0);
    }
    {
        CV_Terzaghi v(vorlagen);
        CPPDruckDaten& t = v.GetDruckDaten();
        ASSERT_EQ(t.GetZeilenAnzahl(), 12);
        int flags = 0;
        EXPECT_EQ(t.GetZelle(0, 0, &flags), "Boden ");
        EXPECT_EQ(flags, kZelleRechts);
        EXPECT_EQ(t.GetZelle(3, 0, &flags), "d<t>15<n>");
        EXPECT_EQ(t.GetZelle(11, 0, &flags), "A' = d<t>85<n> * 4");
        t.GetZelle(3, 4, &flags);
        EXPECT_EQ(flags, 0);
    }
    {
        CV_Kalkgehalt v(vorlagen);
        CPPDruckDaten& t = v.GetDruckDaten();
        ASSERT_EQ(t.GetZeilenAnzahl(), 14);
        int flags = 0;
        EXPECT_EQ(t.GetZelle(0, 0, &flags), "Trockenmasse");
        EXPECT_EQ(t.GetZelle(0, 1, &flags), "m<t>d<n>");
        EXPECT_EQ(flags, kZelleZentriert);
        t.GetZelle(0, 4, &flags);
        EXPECT_EQ(flags, kZelleFehlt);
        EXPECT_EQ(t.GetZelle(13, 0, &flags), "Kalkgehalt ( i.M.)");
        for (int r = 0; r < 14; ++r) {
            for (int k : {8, 9}) {
                EXPECT_EQ(t.GetZelle(r, k, &flags), "");
                EXPECT_EQ(flags, 0) << r << "," << k;
            }
        }
    }
    {
        CV_Wasserdlkb v(3, vorlagen);
        CPPDruckDaten& t = v.GetDruckDaten();
        ASSERT_EQ(t.GetZeilenAnzahl(), 11);
        int flags = 0;
        EXPECT_EQ(t.GetZelle(0, 0, &flags), "Kennwerte");
        EXPECT_EQ(flags, kZelleFett);
        EXPECT_EQ(t.GetZelle(10, 0, &flags), cp1252<"Sättigungsdruck nach dem Versuch">);
        t.GetZelle(10, 3, &flags);
        EXPECT_EQ(flags, kZelleFehlt);
    }
}

TEST(DruckDatenTest, MissingTemplateGivesAbsentCells)
{
    CPPDruckDaten t;
    t.AddZeilen(VorlagenAus(platform::programResources())(4711), 40101, 8, 2);
    ASSERT_EQ(t.GetZeilenAnzahl(), 2);
    int flags = 0;
    t.GetZelle(1, 7, &flags);
    EXPECT_EQ(flags, kZelleFehlt);
    t.GetZelle(1, 8, &flags);
    EXPECT_EQ(flags, 0);
}

} // namespace
} // namespace testobjects
