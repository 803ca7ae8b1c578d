#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/testsupport/dateien.h"
#include "pages/classification/ui/pp_notiz1.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QKeyEvent>

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace pages::classification::ui {
namespace {

class NotizSeiteTest : public ::testing::Test {
protected:
    NotizSeiteTest()
    {
        m_vorher = common::g_pfade;
        common::g_pfade.m_datenpfad = ordner.path().string();
        std::filesystem::create_directories(ordner.path() / "runtime");
        versuch.SetMassnahmeInfos("Neubau|km 1|AG|OU24", "");
        versuch.SetAllgemeinWert(1, 8, "0007");
        seite.m_pVersuch = &versuch;
    }
    ~NotizSeiteTest() override { common::g_pfade = m_vorher; }

    testsupport::TempFolder ordner;
    testobjects::CV_Notiz versuch;
    CPP_Notiz1 seite;
    common::CPfade m_vorher;
};

TEST_F(NotizSeiteTest, NewNoteHasItsDefaultsAndOnePage)
{
    ASSERT_TRUE(seite.create(nullptr));
    EXPECT_EQ(seite.itemText(kNotizUeberschrift), "Aktennotiz");
    EXPECT_EQ(seite.itemText(kNotizNummer), "OU24-0007");
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetAllgemeinWert(1, 9), QDate::currentDate().toString("yyyyMMdd").toStdString());
    EXPECT_EQ(versuch.GetAllgemeinWert(3, 0), "1");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 8), "0");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 10), "1");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 3), "0007");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 12), "Aktennotiz");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 1), "0"); // checksum of the empty subject
}

TEST_F(NotizSeiteTest, TextsAreStoredAsTheEditShowsThemAndTheChecksumsMarkChanges)
{
    ASSERT_TRUE(seite.create(nullptr));
    seite.setItemText(kNotizText, "erste Zeile   \r\n| mit Strich\r\n\r\n\r\n");
    seite.setItemText(kNotizBetreff, "Verdichtung");
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetSpeziellWert(4, 6), "erste Zeile#CRLF## mit Strich");
    EXPECT_EQ(versuch.GetSpeziellWert(2, 1), "3782560577"); // CRC-32 of "Verdichtung"
    versuch.ResetGeaendert();
    seite.StoreVersuchDaten();
    EXPECT_FALSE(versuch.IsGeaendert());
    // The subject is stored in field 4 only; its checksum in field 2 marks the change.
    seite.setItemText(kNotizBetreff, "Verdichtung 2");
    seite.StoreVersuchDaten();
    EXPECT_TRUE(versuch.IsGeaendert());

    // A line wider than the edit is stored as the lines it wraps into.
    seite.show();
    QCoreApplication::processEvents();
    std::string lang;
    for (int i = 0; i < 60; ++i)
        lang += "Wort" + std::to_string(i) + " ";
    seite.setItemText(kNotizText, lang);
    seite.KodiereUndZaehle();
    EXPECT_NE(seite.m_strTextKodiert.find("#CRLF#"), std::string::npos) << seite.m_strTextKodiert;
    EXPECT_EQ(seite.m_strTextKodiert.find("Wort0"), 0u);
}

// A checksum is that of the text as stored, in which the setters replace "|", "@" and braces:
// the note reopened and stored again gives the same checksums, so that saving it again without a
// change writes the same data.
TEST_F(NotizSeiteTest, ChecksumsAreThoseOfTheStoredTexts)
{
    const struct {
        int id;
        int item; // of field 2
    } faelle[] = {{kNotizBetreff, 1}, {kNotizHier, 2}, {kNotizText, 6}, {kNotizAnlagen, 7}, {kNotizUeberschrift, 12}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.id);
        testobjects::CV_Notiz gespeichert;
        CPP_Notiz1 erste;
        erste.m_pVersuch = &gespeichert;
        ASSERT_TRUE(erste.create(nullptr));
        erste.setItemText(f.id, cp1252<"Maß {1} | 2 @ 3">);
        erste.StoreVersuchDaten();
        const std::string pruefsumme = gespeichert.GetSpeziellWert(2, f.item);
        EXPECT_NE(pruefsumme, "0");

        CPP_Notiz1 wieder;
        wieder.m_pVersuch = &gespeichert;
        ASSERT_TRUE(wieder.create(nullptr));
        gespeichert.ResetGeaendert();
        wieder.StoreVersuchDaten();
        EXPECT_EQ(gespeichert.GetSpeziellWert(2, f.item), pruefsumme);
        EXPECT_FALSE(gespeichert.IsGeaendert());
    }
}

// A page that was never shown (its edit not laid out yet) stores a paragraph longer than a
// stored line as the lines the shown edit wraps it into, not cut at the stored length. Words of
// several lengths move the line ends, so that a width a pixel off shows whatever the font.
TEST_F(NotizSeiteTest, TextOfAPageNotYetShownIsStoredWhole)
{
    ASSERT_TRUE(seite.create(nullptr));
    for (const std::string wort : {"W", "Wo", "Wor", "Wort", "Worte", "Wortes"}) {
        SCOPED_TRACE(wort);
        seite.hide();
        QCoreApplication::processEvents();
        std::string lang;
        for (int i = 0; i < 60; ++i)
            lang += wort + std::to_string(i) + " ";
        const std::string text = lang + "\r\nkurz\r\n" + std::string(300, 'x');
        seite.setItemText(kNotizText, text);
        seite.StoreVersuchDaten();
        const std::string ungezeigt = versuch.GetSpeziellWert(4, 6);
        EXPECT_NE(ungezeigt.find(wort + "59#CRLF#kurz#CRLF#"), std::string::npos) << ungezeigt;
        EXPECT_EQ(std::count(ungezeigt.begin(), ungezeigt.end(), 'x'), 300);

        seite.show();
        QCoreApplication::processEvents();
        seite.setItemText(kNotizText, text);
        seite.StoreVersuchDaten();
        EXPECT_EQ(versuch.GetSpeziellWert(4, 6), ungezeigt);
    }
}

TEST_F(NotizSeiteTest, RememberedNumbersAreInsertedOnce)
{
    ASSERT_TRUE(seite.create(nullptr));
    platform::ModalScript script;
    // No file of this workstation (those of others and the old shared name do not count): the
    // explanation, nothing changes.
    testsupport::writeBytes(ordner.path() / "runtime" / "ProtNrFuerAktennotiz", "[0099-PV]");
    testsupport::writeBytes(ordner.path() / "runtime" / "ProtNrFuerAktennotiz{ANDERER_user}", "[0098-PV]");
    script.answerMessageBox(platform::IDOK);
    seite.OnButton4();
    ASSERT_EQ(script.records().size(), 1u);
    EXPECT_EQ(script.records()[0].caption, "Anlagen");
    EXPECT_EQ(script.records()[0].text, kKeineNummern);

    testsupport::writeBytes(ordner.path() / "runtime" / common::ProtNrFuerAktennotizName(),
                            "[0012-PV]\r\n[0013-KD]\r\n");
    seite.setItemText(kNotizAnlagen, "10012-PV");
    script.answerMessageBox(platform::IDYES).answerMessageBox(platform::IDYES).answerMessageBox(platform::IDNO);
    seite.OnButton4();
    seite.OnButton4();
    EXPECT_EQ(script.records()[1].text, AnlagenFrage(2));
    EXPECT_EQ(seite.itemText(kNotizAnlagen), "10012-PV\r\n0012-PV\r\n0013-KD");
    seite.setItemText(kNotizAnlagen, "");
    seite.OnButton4(); // answered No
    EXPECT_EQ(seite.itemText(kNotizAnlagen), "");
    EXPECT_TRUE(script.failures().empty());
}

TEST_F(NotizSeiteTest, StoredDateThatIsNoCalendarDateIsKeptUnlessOneIsPicked)
{
    versuch.SetAllgemeinWert(1, 9, "20230230");
    ASSERT_TRUE(seite.create(nullptr));
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetAllgemeinWert(1, 9), "20230230");
    EXPECT_EQ(versuch.GetSpeziellWert(4, 4), "20230230");
    auto* datum = seite.control<platform::DateTimePickerControl>(kNotizDatum);
    ASSERT_TRUE(datum);
    // Only a year typed, still in the picker when the page is stored: the date shown is stored.
    const QDate vorher = datum->getTime()->date();
    datum->editor()->setSelectedSection(QDateTimeEdit::YearSection);
    for (const char ziffer : {'2', '5'}) {
        QKeyEvent taste(QEvent::KeyPress, Qt::Key_0 + (ziffer - '0'), Qt::NoModifier, QString(QLatin1Char(ziffer)));
        QCoreApplication::sendEvent(datum->editor(), &taste);
    }
    seite.StoreVersuchDaten();
    const QDate gezeigt(2025, vorher.month(), std::min(vorher.day(), QDate(2025, vorher.month(), 1).daysInMonth()));
    EXPECT_EQ(datum->getTime()->date(), gezeigt);
    EXPECT_EQ(versuch.GetAllgemeinWert(1, 9), gezeigt.toString("yyyyMMdd").toStdString());

    datum->editor()->setDate(QDate(2024, 3, 22));
    seite.StoreVersuchDaten();
    EXPECT_EQ(versuch.GetAllgemeinWert(1, 9), "20240322");
}

} // namespace
} // namespace pages::classification::ui
