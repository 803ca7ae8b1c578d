/*
 * Checks the path from a free-text name to a new measure on disk. A base name is taken from the
 * text and extended until it is free in the folder, NeueMassnahmeBytes builds the initial records,
 * and LegeMassnahmenDateiAn writes them twice, as the measure file and as this workstation's
 * working copy. The tests read the result back as raw bytes, record by record and through
 * CMassnahme. Creation must give both files or neither, and it must not touch a file that already
 * exists.
 */
#include "common/massnahmen_datei.h"
#include "measures/kopfsatz.h"
#include "measures/neue_massnahme.h"
#include "measures/tests/test_support.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/system.h"

#include <sys/stat.h>
#include <unistd.h>

namespace measures {
namespace {

using namespace testing;

class NeueMassnahmeTest : public TempFolderTest {};

TEST_F(NeueMassnahmeTest, ProposesTheLettersAndDigitsAndKeepsTheNameFree)
{
    // Characters outside A-Z, a-z and 0-9 are dropped, not transcribed: the ß vanishes along with
    // the blanks and the slash. A name made only of such characters therefore gives an empty base,
    // which IstGueltigeBasis refuses.
    EXPECT_EQ(DateinamenBasis(cp1252<"Straße 12/3 Nord">), "Strae123Nord");
    EXPECT_EQ(DateinamenBasis(cp1252<"ÄÖÜ -/.">), "");
    EXPECT_EQ(EindeutigeBasis(dir(), "Strae123Nord"), "Strae123Nord");
    writeBytes(dir() / "Strae123Nord.lor", "x");
    EXPECT_EQ(EindeutigeBasis(dir(), "Strae123Nord"), "Strae123Nord_");
    // A working copy of another workstation holds the name too, even without its measure file.
    writeBytes(dir() / "Strae123Nord_.lor{WS-B_schulz}", "x");
    EXPECT_EQ(EindeutigeBasis(dir(), "Strae123Nord"), "Strae123Nord__");
    // Another file that only begins with the name does not.
    writeBytes(dir() / "Strae123Nord__.lorx", "x");
    EXPECT_EQ(EindeutigeBasis(dir(), "Strae123Nord"), "Strae123Nord__");
    // After 100 names tested there is no free one: nothing, rather than a taken name.
    std::string basis = "voll";
    // Each turn appends one underscore, so the files voll.lor, voll_.lor, voll__.lor and so on
    // take exactly the names that EindeutigeBasis tries.
    for (int i = 0; i < kNamensVersuche; ++i, basis += "_")
        writeBytes(dir() / (basis + ".lor"), "x");
    EXPECT_EQ(EindeutigeBasis(dir(), "voll"), std::nullopt);
    writeBytes(dir() / "fast.lor", "x");
    EXPECT_EQ(EindeutigeBasis(dir(), "fast"), "fast_");
}

TEST(NeueMassnahmeBasisTest, OnlyLettersDigitsAndUnderscoresAreABase)
{
    struct Fall {
        const char* basis;
        bool gut;
    };
    // The base becomes part of a file name, so separators and dots are refused; "../x" would
    // otherwise lead out of the folder.
    const Fall faelle[] = {{"Strae123Nord", true},    {"a_b_", true}, {"", false},
                           {"../x", false},           {"a/b", false}, {"a b", false},
                           {cp1252<"Straße">, false}, {"..", false},  {"a.lor", false}};
    for (const Fall& f : faelle)
        EXPECT_EQ(IstGueltigeBasis(f.basis), f.gut) << f.basis;
}

TEST_F(NeueMassnahmeTest, CreatesMeasureFileAndWorkingCopyExclusively)
{
    const std::string bytes = NeueMassnahmeBytes("240131093015", cp1252<"Brücke & Damm">, "4711");
    ASSERT_TRUE(LegeMassnahmenDateiAn(dir(), "neu.lor", kRechnerA, bytes));
    EXPECT_EQ(readBytes(dir() / "neu.lor"), bytes);
    EXPECT_EQ(readBytes(dir() / ("neu.lor" + kRechnerA.marker())), bytes);
    EXPECT_EQ(fs::directory_iterator(dir()) == fs::directory_iterator(), false);
    int dateien = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir()))
        ++dateien;
    // The two are the measure file and the working copy; a leftover file under the temporary name
    // would make three.
    EXPECT_EQ(dateien, 2) << "no temporary file stays";

    CMassnahme m(kRechnerA);
    ASSERT_TRUE(m.Open((dir() / "neu.lor").string()));
    EXPECT_EQ(m.GetMetadatum("bezeichnung"), cp1252<"Brücke & Damm">);
    EXPECT_EQ(m.GetMetadatum("protNrPraefix"), "4711");
    EXPECT_EQ(m.GetTitelCount(), 0);

    // A name taken meanwhile: nothing existing is written to, nothing is left behind.
    writeBytes(dir() / "da.lor", "alt");
    const auto r = LegeMassnahmenDateiAn(dir(), "da.lor", kRechnerA, bytes);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error().code, EEXIST);
    EXPECT_EQ(readBytes(dir() / "da.lor"), "alt");
    EXPECT_FALSE(fs::exists(dir() / ("da.lor" + kRechnerA.marker())));
    // The reverse case: only the working copy's name is taken. The measure file must then not
    // appear either, or it would stand without its copy.
    writeBytes(dir() / ("kopie.lor" + kRechnerA.marker()), "alt");
    EXPECT_FALSE(LegeMassnahmenDateiAn(dir(), "kopie.lor", kRechnerA, bytes));
    EXPECT_EQ(readBytes(dir() / ("kopie.lor" + kRechnerA.marker())), "alt");
    EXPECT_FALSE(fs::exists(dir() / "kopie.lor"));
}

TEST_F(NeueMassnahmeTest, AFailedCreationLeavesNothingBehind)
{
    // A folder that is no folder.
    writeBytes(dir() / "datei", "x");
    EXPECT_FALSE(LegeMassnahmenDateiAn(dir() / "datei", "neu.lor", kRechnerA, NeueMassnahmeBytes("1", "a", "123")));
    // The measure file cannot be written after its working copy was: the copy goes again.
    const fs::path imWeg = dir() / ("neu.lor.neu." + platform::computerName() + "." + std::to_string(::getpid()));
    fs::create_directories(imWeg);
    writeBytes(imWeg / "im Weg", "x");
    EXPECT_FALSE(LegeMassnahmenDateiAn(dir(), "neu.lor", kRechnerA, NeueMassnahmeBytes("1", "a", "123")));
    EXPECT_FALSE(fs::exists(dir() / "neu.lor"));
    EXPECT_FALSE(fs::exists(dir() / ("neu.lor" + kRechnerA.marker())));
    if (::geteuid() == 0)
        return; // root writes anywhere
    // The obstacle has to go first, otherwise the next failure could come from it and not from the
    // missing write permission.
    fs::remove_all(imWeg);
    ASSERT_EQ(::chmod(dir().c_str(), 0555), 0);
    EXPECT_FALSE(LegeMassnahmenDateiAn(dir(), "neu.lor", kRechnerA, NeueMassnahmeBytes("1", "a", "123")));
    ::chmod(dir().c_str(), 0755);
    EXPECT_FALSE(fs::exists(dir() / "neu.lor"));
}

TEST(NeueMassnahmeBytesTest, HoldsTheFourRecordsInOrder)
{
    const std::string bytes = NeueMassnahmeBytes("240131093015", "Damm", "4711");
    std::vector<std::pair<int, std::string>> saetze;
    std::size_t pos = 0;
    while (pos + common::kSatzKopfLaenge <= bytes.size()) {
        // The cast to uint8_t keeps bytes above 127 from being sign-extended, which would spoil
        // the length put together below.
        const auto b = [&](std::size_t i) { return std::uint32_t(std::uint8_t(bytes[pos + i])); };
        // The length is stored with its lowest byte first and counts only the text after the
        // header: bytes 44, 1, 0, 0 give 44 + 256 = 300. Byte 4 holds the record type and byte 5
        // is zero.
        const std::uint32_t laenge = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        saetze.emplace_back(int(b(4)), bytes.substr(pos + common::kSatzKopfLaenge, laenge));
        EXPECT_EQ(b(5), 0u);
        pos += common::kSatzKopfLaenge + laenge;
    }
    // substr cuts a record short silently when its length reaches past the end; pos would then
    // exceed the size, and only this comparison shows it.
    EXPECT_EQ(pos, bytes.size());
    ASSERT_EQ(saetze.size(), 4u);
    EXPECT_EQ(saetze[0], (std::pair<int, std::string>{0, KopfsatzText()}));
    EXPECT_EQ(saetze[0].second.size(), 3 + kKopfblockLaenge + 2);
    EXPECT_EQ(saetze[1].first, 2);
    EXPECT_EQ(saetze[1].second,
              "<metadaten><ID>240131093015</ID><bezeichnung>Damm</bezeichnung><protNrPraefix>4711</protNrPraefix>"
              "<notiz /><weitereNotiz /><auftraggeber/><auftragnr /> <datumAngelegt /><datumBeendet /> "
              "<ausfueFirma /><fusstext/><metameta /></metadaten>\r\n");
    EXPECT_EQ(saetze[2], (std::pair<int, std::string>{3, "<titel_liste />\r\n"}));
    EXPECT_EQ(saetze[3], (std::pair<int, std::string>{6, "<vorgabedaten />\r\n"}));
}

TEST(NeueMassnahmeBytesTest, NameTooLongForTheMetadataRecordGivesNothing)
{
    // Left out, the record would give a measure without name, prefix or identifier.
    EXPECT_EQ(NeueMassnahmeBytes("240131093015", std::string(common::kMaxSatzLaenge, 'x'), "4711"), "");
    EXPECT_NE(NeueMassnahmeBytes("240131093015", std::string(16000, 'x'), "4711"), "");
}

} // namespace
} // namespace measures
