#include "common/testsupport/dateien.h"
#include "pages/classification/ui/pp_wassergehalt1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QLineEdit>

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace pages::classification::ui {
namespace {

// The page on a water-content protocol, as the view sets it up.
class WassergehaltSeiteTest : public ::testing::Test {
protected:
    WassergehaltSeiteTest()
    {
        seite.m_pVersuch = &versuch;
        base::ui::CVirtPropertyPage::SetZwischenablageOrdner(ordner.path());
    }

    void erstelle() { ASSERT_TRUE(seite.create(nullptr)); }

    void zeile(int r, const char* tara, const char* feucht, const char* trocken)
    {
        seite.setItemText(WassergehaltId(r, 4), tara);
        seite.setItemText(WassergehaltId(r, 5), feucht);
        seite.setItemText(WassergehaltId(r, 6), trocken);
    }

    testsupport::TempFolder ordner;
    testobjects::CV_wassergehalt versuch;
    CPP_Wassergehalt1 seite;
};

TEST_F(WassergehaltSeiteTest, EnteredMassesAreEvaluatedShownAndStored)
{
    erstelle();
    zeile(0, "20", "120", "100");
    zeile(1, "12,34", "112,34", "92,36");
    zeile(2, "20", "50", "20");
    seite.CalcWassergehalt();
    EXPECT_EQ(seite.itemText(WassergehaltId(0, 7)), "0.250");
    EXPECT_EQ(seite.itemText(WassergehaltId(1, 4)), "12.3");
    EXPECT_EQ(seite.itemText(WassergehaltId(1, 7)), "0.248");
    EXPECT_EQ(seite.itemText(WassergehaltId(2, 7)), "");
    EXPECT_EQ(seite.itemText(kWassergehaltMittelwertId), "0.249"); // (0.25 + 0.24844) / 2
    // Tab passes the water contents and the mean by: from the dry mass on to the next row.
    for (int r = 0; r < kWassergehaltZeilen; ++r) {
        EXPECT_FALSE(seite.item(WassergehaltId(r, 7))->focusPolicy() & Qt::TabFocus) << r;
        EXPECT_TRUE(seite.item(WassergehaltId(r, 6))->focusPolicy() & Qt::TabFocus) << r;
    }
    EXPECT_FALSE(seite.item(kWassergehaltMittelwertId)->focusPolicy() & Qt::TabFocus);
    seite.StoreVersuchDaten();
    for (int feld : {2, 4}) {
        EXPECT_EQ(versuch.GetSpeziellUnterwert(feld, 3, 1), "12.3") << feld;
        EXPECT_EQ(versuch.GetSpeziellUnterwert(feld, 5, 2), "20.0") << feld;
        EXPECT_EQ(versuch.GetSpeziellWert(feld, 6), "Station / Profil") << feld;
        EXPECT_EQ(versuch.GetSpeziellWert(feld, 7), cp1252<"Schicht / Höhe">) << feld;
    }
    EXPECT_EQ(versuch.GetSpeziellWert(4, 9), "0.250@0.248");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 10), "0.249");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 9), "");
    EXPECT_EQ(versuch.FormatMesswerte(0), "[WNAT|0.249]");
}

// A mass typed with a slip shows red once the page has read it as a number, until a clean number
// is typed; the page reads and stores it as before. A heading typed alike is text and stays as it is.
TEST_F(WassergehaltSeiteTest, AMassTypedWithASlipIsRedUntilACleanNumberIsTyped)
{
    erstelle();
    seite.ensurePolished();
    const auto tippe = [&](int id, const std::string& text) {
        auto* feld = seite.control<QLineEdit>(id);
        ASSERT_NE(feld, nullptr) << id;
        feld->setText(QString::fromLatin1(text.c_str()));
        emit feld->textEdited(feld->text());
    };
    // Rows 0 to 4 with a slip in the tare, rows 5 to 8 clean.
    const std::vector<std::pair<std::string, bool>> taren{{"5o.2", true}, {"12a", true},  {"1.2,3", true},
                                                          {"--5", true},  {"5,,2", true}, {" -5,2 ", false},
                                                          {"+12", false}, {"7.", false},  {"", false}};
    for (std::size_t r = 0; r < taren.size(); ++r) {
        zeile(static_cast<int>(r), "", "120", "100");
        tippe(WassergehaltId(static_cast<int>(r), 4), taren[r].first);
    }
    tippe(WassergehaltId(-1, 1), "Probe 12a");
    // Typing alone says nothing yet: a field is a number field once the page reads it as one.
    EXPECT_FALSE(seite.HatTippfehler(WassergehaltId(0, 4)));
    seite.CalcWassergehalt();
    for (std::size_t r = 0; r < taren.size(); ++r)
        EXPECT_EQ(seite.HatTippfehler(WassergehaltId(static_cast<int>(r), 4)), taren[r].second) << taren[r].first;
    EXPECT_FALSE(seite.HatTippfehler(WassergehaltId(-1, 1)));
    // Read and stored as before: "5o.2" counts as 5.
    EXPECT_EQ(seite.itemText(WassergehaltId(0, 4)), "5.0");
    EXPECT_EQ(seite.itemText(WassergehaltId(0, 7)), "0.211");
    const QColor rot(255, 0, 0);
    EXPECT_EQ(seite.item(WassergehaltId(0, 4))->palette().color(QPalette::Base), rot);

    // Red until corrected: the page's own write-back and a second reading keep it; a slip typed
    // again shows at once, a clean number ends it at once.
    seite.CalcWassergehalt();
    EXPECT_TRUE(seite.HatTippfehler(WassergehaltId(0, 4)));
    tippe(WassergehaltId(0, 4), "5.2");
    EXPECT_FALSE(seite.HatTippfehler(WassergehaltId(0, 4)));
    EXPECT_NE(seite.item(WassergehaltId(0, 4))->palette().color(QPalette::Base), rot);
    tippe(WassergehaltId(0, 4), "5.2x");
    EXPECT_TRUE(seite.HatTippfehler(WassergehaltId(0, 4)));
}

TEST_F(WassergehaltSeiteTest, NoCompleteRowLeavesMeanAndResultEmpty)
{
    versuch.SetMesswert(0, "WNAT", "0.300");
    erstelle();
    zeile(0, "20", "", "100");
    seite.StoreVersuchDaten();
    EXPECT_EQ(seite.itemText(kWassergehaltMittelwertId), "");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 10), "");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 9), "");
    EXPECT_EQ(versuch.FormatMesswerte(0).find("0.300"), std::string::npos);
}

TEST_F(WassergehaltSeiteTest, LimitColoursOfWaterContentsAndMean)
{
    erstelle();
    zeile(0, "10", "90", "100"); // -0.111: red
    zeile(1, "0", "160", "100"); // 0.600: orange
    zeile(2, "0", "150", "100"); // 0.500: inside
    seite.CalcWassergehalt();
    EXPECT_EQ(seite.GetFarbe(WassergehaltId(0, 7)), base::ui::kRot);
    EXPECT_EQ(seite.GetFarbe(WassergehaltId(1, 7)), base::ui::kOrange);
    EXPECT_FALSE(seite.GetFarbe(WassergehaltId(2, 7)));
    EXPECT_FALSE(seite.GetFarbe(WassergehaltId(3, 7)));
    EXPECT_FALSE(seite.GetFarbe(kWassergehaltMittelwertId)); // 0.330
    zeile(2, "", "", "");
    zeile(0, "", "", "");
    seite.CalcWassergehalt();
    EXPECT_EQ(seite.GetFarbe(kWassergehaltMittelwertId), base::ui::kOrange); // 0.600
    zeile(1, "", "", "");
    seite.CalcWassergehalt();
    EXPECT_FALSE(seite.GetFarbe(WassergehaltId(1, 7)));
    EXPECT_FALSE(seite.GetFarbe(kWassergehaltMittelwertId));
}

TEST_F(WassergehaltSeiteTest, TwoLineDescriptionsAndHeadingsSurviveStoreAndReopen)
{
    erstelle();
    seite.setItemText(WassergehaltId(0, 1), "km 1\r\nlinks");
    seite.setItemText(WassergehaltId(3, 3), "a\r\nb\r\nc"); // held to two lines
    seite.setItemText(WassergehaltId(-1, 1), "");
    seite.setItemText(WassergehaltId(-1, 2), "Tiefe");
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 0, 0), "km 1#CRLF#links");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(4, 0, 0), "km 1#CRLF#links");
    EXPECT_EQ(versuch.GetSpeziellUnterwert(2, 2, 3), "a#CRLF#b");
    EXPECT_EQ(seite.itemText(WassergehaltId(3, 3)), "a\r\nb");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 6), ""); // cleared, as the user left it
    EXPECT_EQ(versuch.GetSpeziellWert(2, 7), "Tiefe");

    // Opened again: two lines in the edit; the cleared heading comes back as its default.
    CPP_Wassergehalt1 wieder;
    wieder.m_pVersuch = &versuch;
    ASSERT_TRUE(wieder.create(nullptr));
    auto* edit = wieder.control<platform::MultiLineEditControl>(WassergehaltId(0, 1));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->lineCount(), 2);
    EXPECT_EQ(edit->line(0), "km 1");
    EXPECT_EQ(edit->line(1), "links");
    EXPECT_EQ(wieder.itemText(WassergehaltId(-1, 1)), "Station / Profil");
    EXPECT_EQ(wieder.itemText(WassergehaltId(-1, 2)), "Tiefe");
}

TEST_F(WassergehaltSeiteTest, ClipboardCarriesTheMassesOnly)
{
    erstelle();
    zeile(0, "20", "120", "100");
    zeile(9, "1.5", "2.5", "2");
    seite.setItemText(WassergehaltId(0, 1), "bleibt hier");
    seite.CalcWassergehalt(); // the cells as they stand after leaving them
    seite.CopyZwischenablage();
    const std::string datei = testsupport::readBytes(ordner.path() / "wg.dza");
    EXPECT_EQ(datei, "\"1\"\r\n\"20,0|||||||||1,5\"\r\n\"120,0|||||||||2,5\"\r\n\"100,0|||||||||2,0\"\r\n");

    CPP_Wassergehalt1 ziel;
    testobjects::CV_wassergehalt zielVersuch;
    ziel.m_pVersuch = &zielVersuch;
    ASSERT_TRUE(ziel.create(nullptr));
    ziel.setItemText(WassergehaltId(5, 4), "weg");
    ziel.PasteZwischenablage();
    EXPECT_EQ(ziel.itemText(WassergehaltId(0, 4)), "20.0");
    EXPECT_EQ(ziel.itemText(WassergehaltId(0, 7)), "0.250");
    EXPECT_EQ(ziel.itemText(WassergehaltId(9, 7)), "1.000");
    EXPECT_EQ(ziel.itemText(WassergehaltId(5, 4)), "");
    EXPECT_EQ(ziel.itemText(WassergehaltId(0, 1)), "");

    // A short line fills what it has; the rest of its column is empty.
    testsupport::writeBytes(ordner.path() / "wg.dza", "\"1\"\r\n\"10\"\r\n\"60|7\"\r\n\"50\"\r\n");
    ziel.PasteZwischenablage();
    EXPECT_EQ(ziel.itemText(WassergehaltId(0, 7)), "0.250");
    EXPECT_EQ(ziel.itemText(WassergehaltId(1, 5)), "7.0");
    EXPECT_EQ(ziel.itemText(WassergehaltId(9, 4)), "");

    // Too short a file is reported and changes nothing.
    testsupport::writeBytes(ordner.path() / "wg.dza", "\"1\"\r\n\"10\"\r\n");
    platform::ModalScript script;
    script.answerMessageBox(platform::IDOK);
    ziel.PasteZwischenablage();
    EXPECT_EQ(script.records().size(), 1u);
    EXPECT_EQ(ziel.itemText(WassergehaltId(0, 4)), "10.0");
}

} // namespace
} // namespace pages::classification::ui
