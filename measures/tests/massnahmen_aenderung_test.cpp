#include "measures/massnahmen_aenderung.h"
#include "measures/tests/test_support.h"

#include <gtest/gtest.h>

namespace measures {
namespace {

using namespace measures::testing;

class MassnahmenAenderungTest : public TempFolderTest {};

std::string satzBytes(int typ, const std::string& text, bool geloescht = false)
{
    std::string out;
    if (!common::appendSatzBytes(out, typ, text))
        ADD_FAILURE() << "record too long";
    if (geloescht)
        out[5] = 1;
    return out;
}

std::string protokoll(const std::string& id, const std::string& daten)
{
    return "<protokoll version=\"0.0.2\" ID=\"" + id + "\"><daten><daten_allgemein>" + daten +
           "</daten_allgemein></daten></protokoll>";
}

// A change of a measure file larger than the copy buffer: read from the held file record by record
// and copied through the buffer, it gives byte for byte what the same change gives on the file's
// bytes in memory; the texts read from the file are those the file holds.
TEST_F(MassnahmenAenderungTest, ChangeCopiedFromTheHeldFileEqualsTheChangeInMemory)
{
    std::string bytes = satzBytes(common::kSatzKopf, "Kopf") + satzBytes(common::kSatzMetadaten, "<metadaten/>", true) +
                        satzBytes(common::kSatzMetadaten, "<metadaten><ID>M</ID></metadaten>") +
                        satzBytes(common::kSatzTitelListe, "<titel_liste/>");
    const std::string fuellung(3000, 'f');
    for (int i = 0; i < 900; ++i) {
        const std::string id = "P" + std::to_string(i);
        if (i % 7 == 0)
            bytes += satzBytes(common::kSatzProtokoll, protokoll(id, "alt"), true);
        bytes += satzBytes(common::kSatzProtokoll, protokoll(id, fuellung + std::to_string(i)));
    }
    bytes += satzBytes(common::kSatzProtokoll, protokoll("P5", "zweiter lebender Satz"));
    ASSERT_GT(bytes.size(), std::size_t(2) << 20);
    const fs::path datei = dir() / "gross.lor";
    writeBytes(datei, bytes);

    const auto aendern = [](MassnahmenBild& bild) {
        const int p5 = bild.FindeProtokoll("P5");
        EXPECT_GE(p5, 0);
        EXPECT_EQ(bild.Text(p5), protokoll("P5", "zweiter lebender Satz"));
        EXPECT_EQ(bild.Text(bild.FindeProtokoll("P899")), protokoll("P899", std::string(3000, 'f') + "899"));
        bild.ErsetzeProtokoll("P5", protokoll("P5", "neu"));
        EXPECT_EQ(bild.LoescheProtokolle({"P7", "P8", "fehlt"}), 2u);
        EXPECT_EQ(bild.Spezial(common::kSatzMetadaten), "<metadaten><ID>M</ID></metadaten>");
        bild.SetzeSpezial(common::kSatzTitelListe, "<titel_liste><titel>T|x|1|</titel></titel_liste>");
        return true;
    };

    platform::ExclusiveFile offen = platform::ExclusiveFile::open(datei, platform::ExclusiveFile::Mode::Read).value();
    auto inhalt = common::readMassnahmenInhalt(offen, datei);
    ASSERT_TRUE(inhalt.ok());
    offen.close();
    MassnahmenBild imSpeicher(std::move(inhalt.value()));
    aendern(imSpeicher);
    const auto erwartet = imSpeicher.Bytes();
    ASSERT_TRUE(erwartet.ok());

    ASSERT_TRUE(AendereMassnahmenDatei(datei, SchreibUmgebung{dir() / "lock"}, aendern).ok());
    EXPECT_EQ(readBytes(datei), erwartet.value());

    // Only live records, the replaced protocol once at the end.
    common::CMassnahmenDatei gelesen;
    gelesen.SetPfad(datei);
    ASSERT_TRUE(gelesen.Load());
    EXPECT_EQ(gelesen.GetTextIndex().size(), 900u - 2u);
    EXPECT_EQ(gelesen.GetTextIndex().rbegin()->second, protokoll("P5", "neu"));
    EXPECT_TRUE(common::CheckMassnahmenDatei(datei));
}

} // namespace
} // namespace measures
