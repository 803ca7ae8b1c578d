/*
 * Checks against real files below the fixture's dir() how CPfade finds its folders and settings
 * and how pictures get into a CDib. A CPfade is filled by readDatenpfadFrom or readSettingsFrom
 * first, and its members and getters are looked at afterwards. The logo test goes from scrambled
 * files to a pixel value, the signature test from a pointer file over the bitmap it names to a
 * loaded picture.
 */
#include "common/dib.h"
#include "common/pfade.h"
#include "common/registry_values.h"
#include "common/tests/services_fixture.h"
#include "common/testsupport/bilder.h"
#include "platform/core/cp1252_literal.h"

#include <gtest/gtest.h>

namespace {

using namespace common;

class PfadeTest : public services_test::ServicesTest {};

TEST_F(PfadeTest, DataFolderComesFromTheFirstLineOfDatapfad)
{
    struct Fall {
        const char* name;
        const char* inhalt;
        std::string erwartet;
    };
    // The UTF-8 literals are split after \xbc where an f or a d follows: a hex escape takes in
    // each hex digit behind it and would swallow the letter.
    const Fall faelle[] = {
        {"trailing separators and blank removed", "/srv/labor// \r\nzweite Zeile\r\n", "/srv/labor"},
        {"leading blank kept", " /daten\n", " /daten"},
        {"trailing backslashes removed", "\\\\server\\share\\labor\\\\ \r\n", "\\\\server\\share\\labor"},
        {"empty first line", "\r\n/srv\r\n", ""},
        // The folder "Prüfstelle Süd" as a Windows-1252 file names it and as an editor here writes
        // it: both are the file system's UTF-8 name.
        {"Windows-1252 umlauts", cp1252<"/srv/Prüfstelle Süd\r\n">,
         "/srv/Pr\xc3\xbc"
         "fstelle S\xc3\xbc"
         "d"},
        {"UTF-8 umlauts",
         "/srv/Pr\xc3\xbc"
         "fstelle S\xc3\xbc"
         "d\n",
         "/srv/Pr\xc3\xbc"
         "fstelle S\xc3\xbc"
         "d"},
    };
    for (const auto& fall : faelle) {
        writeBytes(dir() / "Datapfad.DAT", fall.inhalt);
        CPfade pfade;
        // The folder is passed with a trailing slash here, yet m_programmpfad below must come out
        // without it.
        ASSERT_TRUE(pfade.readDatenpfadFrom(dir().string() + "/"));
        EXPECT_EQ(pfade.m_datenpfad, fall.erwartet) << fall.name;
        EXPECT_EQ(pfade.m_programmpfad, dir().string());
    }
}

TEST_F(PfadeTest, WithoutDatapfadTheDataSubfolderIsUsed)
{
    CPfade pfade;
    ASSERT_TRUE(pfade.readDatenpfadFrom(dir()));
    const std::string daten = dir().string() + "/data";
    EXPECT_EQ(pfade.GetPfad(kPfadMassnahmen), daten + "/massnahmen");
    EXPECT_EQ(pfade.GetPfad(kPfadRuntime), daten + "/runtime");
    EXPECT_EQ(pfade.GetPfad(kPfadLock), daten + "/lock");
    EXPECT_EQ(pfade.GetPfad(kPfadTmp), daten + "/tmp");
    // The db folder hangs off the program folder itself, not off its data subfolder as the four
    // above do.
    EXPECT_EQ(pfade.GetPfad(kPfadDb), dir().string() + "/db");
    EXPECT_EQ(pfade.GetPfad(kPfadDaten), daten);
    for (int kind : {5, 7, -1})
        EXPECT_EQ(pfade.GetPfad(kind), "") << kind;
}

TEST_F(PfadeTest, SettingsAndPercentShares)
{
    const platform::RegistryStore store(dir() / "registry");
    CPfade pfade;
    pfade.readSettingsFrom(store);
    EXPECT_FALSE(pfade.m_anteilAlsProzent);
    EXPECT_TRUE(pfade.m_protokollnrDrucken);
    EXPECT_EQ(pfade.FormatAnteil("0,125"), "0,125");
    EXPECT_EQ(pfade.GetProzentEinheit(), "");

    // Assigning to the temporary CRegistryDword writes the value to the store, so the settings are
    // read again before a change is expected.
    CRegistryDword(R"(Software\Dalvo Pemrit GmbH\Lor2011.n\anteilAlsProzent)", 0, true, store) = 1;
    CRegistryDword(R"(Software\Dalvo Pemrit GmbH\Lor2011.n\protokollnrDrucken)", 1, true, store) = 0;
    pfade.readSettingsFrom(store);
    EXPECT_TRUE(pfade.m_anteilAlsProzent);
    EXPECT_FALSE(pfade.m_protokollnrDrucken);
    // 0.125 times 100 is 12.5. Comma and point are both accepted as input, surrounding blanks are
    // ignored, and the result has a point and one decimal.
    EXPECT_EQ(pfade.FormatAnteil("0,125"), "12.5");
    EXPECT_EQ(pfade.FormatAnteil(" 0.25 "), "25.0");
    EXPECT_EQ(pfade.FormatAnteil("Anteil [-]"), "Anteil [%]");
    EXPECT_EQ(pfade.FormatAnteil("   "), "   ");
    // The unit follows the setting as it is read at the moment of the call.
    EXPECT_EQ(pfade.GetProzentEinheit(), " %");
    CRegistryDword(R"(Software\Dalvo Pemrit GmbH\Lor2011.n\anteilAlsProzent)", 0, true, store) = 0;
    pfade.readSettingsFrom(store);
    EXPECT_EQ(pfade.GetProzentEinheit(), "");
}

TEST_F(PfadeTest, LogoPrefersTheFirmsOwnFileOverTheDefault)
{
    // 1 x 1 at 24 bits, scrambled.
    std::string bild = testsupport::bmpBild(1, 1, 24, {}, std::string("\x10\x20\x30\0", 4));
    std::string firma = bild;
    // The pixel is stored as blue, green, red plus one padding byte, so the second byte from the
    // end is red: 0x30 becomes 0x77, and GetPixel shows red in its highest byte.
    firma[bild.size() - 2] = '\x77';
    XorScrambleBuffer(bild);
    XorScrambleBuffer(firma);
    writeBytes(dir() / "lor.sys", bild);

    CDib logo;
    ASSERT_TRUE(LoadFirmenlogo(logo, dir()));
    EXPECT_EQ(logo.GetPixel(0, 0), 0x302010u);

    writeBytes(dir() / "lorABCD.sys", firma);
    // This file holds the default picture. Were it chosen over lorABCD.sys, the pixel would read
    // 0x302010 again.
    writeBytes(dir() / "lorzuLang.sys", bild);
    ASSERT_TRUE(LoadFirmenlogo(logo, dir()));
    EXPECT_EQ(logo.GetPixel(0, 0), 0x772010u);

    std::filesystem::remove(dir() / "lor.sys");
    std::filesystem::remove(dir() / "lorABCD.sys");
    // Only lorzuLang.sys is left now, so the failure shows that its name is not accepted as a
    // logo.
    EXPECT_FALSE(LoadFirmenlogo(logo, dir()));
}

TEST_F(PfadeTest, SignaturePointerNamesTheBitmapBeforeTheMark)
{
    CDib dib;
    std::string zeile;
    EXPECT_FALSE(LoadUnterschrift(dib, zeile, dir() / "fehlt.unterschrift"));
    const auto bild = dir() / "sig.bmp";
    writeBytes(dir() / "[A].unterschrift", bild.string() + "\xBFHP LaserJet\r\n");
    EXPECT_FALSE(LoadUnterschrift(dib, zeile, dir() / "[A].unterschrift")) << "bitmap missing";
    // The line is handed out without its line end even when the bitmap cannot be loaded.
    EXPECT_EQ(zeile, bild.string() + "\xBFHP LaserJet");

    writeBytes(bild, testsupport::bmpBild(1, 1, 24, {}, std::string(4, '\0')));
    EXPECT_TRUE(LoadUnterschrift(dib, zeile, dir() / "[A].unterschrift"));

    // The pointer file is Windows-1252; the bitmap's name on disk is UTF-8.
    std::filesystem::create_directories(dir() / "B\xc3\xbcro");
    writeBytes(dir() / "B\xc3\xbcro" / "M\xc3\xbcller \xe2\x82\xac.bmp",
               testsupport::bmpBild(1, 1, 24, {}, std::string(4, '\0')));
    // Byte 0xFC must become C3 BC and byte 0x80, the euro sign, E2 82 AC, or the bitmap created
    // above is not found.
    writeBytes(dir() / "[B].unterschrift", dir().string() + "/B\xfcro/M\xfcller \x80.bmp\xBFHP\r\n");
    CDib umlaute;
    EXPECT_TRUE(LoadUnterschrift(umlaute, zeile, dir() / "[B].unterschrift"));
}

} // namespace
