#include "common/registry_values.h"
#include "pages/base/ui/tests/programme_lauf.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"

#include <QProcess>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

// Printing from the browser with the three programs running as a user runs them: the measure with
// protocols of several test types is opened in lor1 from lor; all its protocols are printed into
// a PDF file, then, after the overview's settings dialog turned the printing of protocol numbers
// off, the summary sheet of all its measurements (three key-data groups) into another. Set
// LOR_DRUCK_PDF_ORDNER to keep both files (and pages as PNG when pdftoppm exists) for a person.
namespace browser::ui {
namespace {

namespace fs = std::filesystem;
using namespace pages::programme;

class DruckenProgrammeTest : public ProgrammeTest {
protected:
    // The text of a PDF file as pdftotext reads it (UTF-8), with its page count.
    static std::string pdfText(const fs::path& pdf)
    {
        QProcess text;
        text.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
        text.waitForFinished(20000);
        return text.readAllStandardOutput().toStdString();
    }
    static int seiten(const std::string& text)
    {
        int n = 0;
        for (char c : text)
            n += c == '\f';
        return n;
    }
    static std::string utf8(const char* cp1252) { return platform::cp1252ToUtf8(cp1252); }
    void behalte(const fs::path& pdf)
    {
        const char* ziel = std::getenv("LOR_DRUCK_PDF_ORDNER");
        if (!ziel)
            return;
        fs::create_directories(ziel);
        fs::copy_file(pdf, fs::path(ziel) / pdf.filename(), fs::copy_options::overwrite_existing);
        if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
            const std::string cmd =
                "pdftoppm -r 60 -png '" + pdf.string() + "' '" + (fs::path(ziel) / pdf.stem()).string() + "'";
            EXPECT_EQ(std::system(cmd.c_str()), 0);
        }
    }
    // Opens the demo measure of the given file in lor1.
    void oeffne(const std::string& dateiname)
    {
        for (int zeile = 0; zeile < 3; ++zeile) {
            const fs::path info = m_root / "laufid.txt";
            if (befehl("lor", "laufid " + std::to_string(zeile) + " " + info.string()) != 1)
                continue;
            if (platform::readBinaryFile(info).valueOr(std::string()).find(dateiname) != std::string::npos) {
                ASSERT_EQ(befehl("lor", "uebersicht " + std::to_string(zeile)), 1);
                return;
            }
        }
        FAIL() << dateiname << " is not listed";
    }
};

TEST_F(DruckenProgrammeTest, ProtocolsOfSeveralTypesThenTheSummarySheetAfterASettingChanged)
{
    ASSERT_TRUE(common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken", 1, true)
                    .WriteStatus(1)
                    .ok());
    ASSERT_NO_FATAL_FAILURE(starteLor());
    ASSERT_NO_FATAL_FAILURE(oeffne("B27_Ortsumgehung.lor"));

    // Every protocol of the measure: Proctor, field density, plate load, static plate load, grain
    // size and a file note, each with its own pages, upright.
    const fs::path protokolle = m_root / "protokolle.pdf";
    const int protokollSeiten = befehl("lor1", "drucken 0 " + protokolle.string());
    EXPECT_GE(protokollSeiten, 6);
    const std::string p = pdfText(protokolle);
    behalte(protokolle);
    EXPECT_EQ(seiten(p), protokollSeiten);
    // Each test page with the measure's prefix and its number; the file note with its own head.
    for (const char* nummer : {"2701-0001-PV", "2701-0002", "2701-0003", "2701-0004", "2701-0005", "Notiz-Nr."})
        EXPECT_NE(p.find(nummer), std::string::npos) << nummer << "\n" << p;
    EXPECT_NE(p.find("B 27 Ortsumgehung Neustadt"), std::string::npos);

    // The overview's settings dialog turns the protocol numbers off while the browser runs.
    ASSERT_TRUE(common::CRegistryDword("Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken", 1, true)
                    .WriteStatus(0)
                    .ok());

    // Every measurement: the summary sheet across the sheet, one column header per key-data group.
    const fs::path messungen = m_root / "messungen.pdf";
    // (the demo measure's measurements fill two sheets)
    const int messungsSeiten = befehl("lor1", "drucken 1 " + messungen.string());
    EXPECT_EQ(messungsSeiten, 2);
    const std::string m = pdfText(messungen);
    behalte(messungen);
    EXPECT_EQ(seiten(m), messungsSeiten);
    EXPECT_NE(m.find("Seite 1 von " + std::to_string(messungsSeiten)), std::string::npos) << m;
    for (const char* text : {cp1252<"Zusammenstellung der Prüfergebnisse">, "Baustelle:", "B 27 Ortsumgehung Neustadt",
                             // compaction with Proctor tests (group 1), plate load tests (group 0),
                             // grain size (group 7)
                             "Proctorvers. mit", cp1252<"Tragfähigkeitsprüfungen">,
                             "Siebweite bei den Durchgangssummen", "0+150", "1+050", "15.03.2024"})
        EXPECT_NE(m.find(utf8(text)), std::string::npos) << text << "\n" << m;
    // Without protocol numbers: neither the column nor the numbers.
    EXPECT_EQ(m.find("Protokoll-Nr."), std::string::npos) << m;
    EXPECT_EQ(m.find("2701-0001"), std::string::npos) << m;

    // Printed landscape: the first page is wider than high.
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(messungen.string())});
    info.waitForFinished(20000);
    EXPECT_NE(info.readAllStandardOutput().toStdString().find("842 x 595"), std::string::npos);
}

} // namespace
} // namespace browser::ui
