/*
 * Runs each kind of test object through creation, page printing and XML storage, driven by one
 * table of expected rows. Objects come from createVersuch, which uses the factory registered for a
 * type number, so the fixture registers the types before every test. The printing and storage
 * loops read one stored protocol with only its type number exchanged. Printing is checked through
 * a recording renderer, storage by reading the written XML back, and the change flag by storing
 * values an object already holds.
 */
#include "common/protokoll.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/draw/recording_dc.h"
#include "platform/resources/resource_set.h"
#include "testobjects/tests/aufzeichnender_renderer.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>

namespace testobjects {
namespace {

// What one type and variant has to show. The print code of a page is druckCodeBasis plus the page
// number, so page 2 of type 1005 gives 10052.
struct Art {
    int pruefart;
    int variante;
    const char* titel;
    const char* kuerzel;
    int druckCodeBasis;
    bool rahmenZuerst; // frame first, then the layout with the test object and its print table
};

// Titles are compared exactly, leading blanks included. Type 1018 has three rows: variant 2
// differs from 0 and 1 in title and code, while all three share the base 10180. Type 1019 has no
// row and must yield no object.
const Art kArten[] = {
    {1000, 0, cp1252<" Bestimmung der Korngrößenverteilung nach DIN 18123">, "KV", 10000, false},
    {1001, 0, " Proctorversuch nach DIN 18127", "PV", 10010, false},
    {1002, 0, "Bestimmung der Dichte des Bodens (Feldversuche) nach DIN 18125 Teil 2", "D?", 10020, false},
    {1003, 0, " Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3", "LD", 10030, false},
    {1004, 0, " Erkundung durch Sondierung nach DIN 4094", "RS", 10040, false},
    {1005, 0, " Plattendruckversuch nach DIN 18134", "LP", 10050, false},
    {1006, 0, "Zustandsgrenzen nach DIN 18122 Teil 1", "ZG", 10060, false},
    {1007, 0, " Radiometrische Dichtebestimmung des Boden nach TP BF-StB Teil B 4.3", "DT", 10070, false},
    {1008, 0, " Bestimmung der Rohdichte mit Pyknometer nach TPMin-StB Teil 3.2.1/2", "KD", 10080, false},
    {1009, 0, cp1252<" Empfehlung für die Bindemittelmenge">, "BV", 10090, false},
    {1010, 0, cp1252<" Empfehlung für die Bodenaustauschdicke">, "BA", 10100, false},
    {1011, 0, " Bestimmung des Wassergehaltes nach DIN 18121", "WG", 10110, false},
    {1012, 0, " Dynamischer Plattendruckversuch nach TP BF-StB Teil B 8.3 (15kg)", "L5", 10120, false},
    {1013, 0, cp1252<"Bestimmung des Glühverlustes nach DIN 18128">, "GV", 10130, true},
    {1014, 0, cp1252<"Sedimentation nach DIN 18123-6 (Schlämmanalyse)">, "SE", 10140, true},
    {1015, 0, cp1252<"Nachweis der Filterstabilität nach Terzaghi">, "FT", 10150, true},
    {1016, 0, "Bestimmung des Kalkgehaltes nach DIN 18129", "CA", 10160, true},
    {1017, 1, cp1252<"Bestimmung des Wasserdurchlässigkeitsbeiwertes nach DIN 18130">, "WD", 10170, true},
    {1018, 2, " Proctorversuche vergleichen", "GP", 10180, false},
    {1018, 1, " Kornverteilungen vergleichen", "GK", 10180, false},
    {1018, 0, " Kornverteilungen vergleichen", "GK", 10180, false},
    {1020, 0, " Aktennotiz", "AN", 10200, false},
};

std::string fixture(const char* name)
{
    const auto text = platform::readBinaryFile(std::string(LOR_TEST_DATA) + "/" + name);
    // A fatal assertion cannot stand in a function that returns a value, so an unreadable file is
    // reported here and an empty string handed on.
    EXPECT_TRUE(text.ok()) << name;
    return text.ok() ? text.value() : std::string();
}

std::string mitPruefart(std::string xml, int pruefart)
{
    // The stored protocol carries type 1001. Only this attribute is exchanged, so data texts and
    // rows are the same for each type.
    common::ReplaceText(xml, "pruefart_ID=\"1001\"", "pruefart_ID=\"" + std::to_string(pruefart) + "\"", false);
    return xml;
}

// Every type's test object as the programs register it.
class VersucheTest : public ::testing::Test {
protected:
    void SetUp() override { registerPruefarten(); }
};

TEST_F(VersucheTest, EveryTestTypeIsCreatedWithItsTitleAndCode)
{
    for (const Art& art : kArten) {
        const auto v = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_NE(v, nullptr) << art.pruefart;
        EXPECT_EQ(v->m_strTitel, art.titel) << art.pruefart;
        EXPECT_EQ(v->GetPruefunterartKuerzel(), art.kuerzel) << art.pruefart;
        EXPECT_FALSE(v->IsGeaendert());
        EXPECT_EQ(v->GetSeitenanzahl(), 1);
    }
    // 999 and 1021 border the range of the table and 1019 is its gap. 9001 is also used by a test
    // below, which removes its registration again at the end, so the order of the tests does not
    // matter.
    for (int ohne : {999, 1019, 1021, 9001, 9005, 9010}) {
        EXPECT_EQ(createVersuch(ohne, 0, VorlagenAus(platform::programResources())), nullptr) << ohne;
    }
}

TEST_F(VersucheTest, EveryPageGoesToTheLayoutOfItsPrintCode)
{
    for (const Art& art : kArten) {
        const auto v = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_TRUE(v->ReadXml(mitPruefart(fixture("protokoll_gespeichert.xml"), art.pruefart), false));
        for (int seite : {1, 2}) {
            // Made anew for each page, so its list holds the calls of this page alone, and made
            // before PrintSeite, whose calls it has to catch.
            testing::RendererAufzeichnung aufzeichnung;
            platform::RecordingDC dc;
            v->PrintSeite(seite, &dc, platform::Rect{0, 0, 21000, -29700});
            const auto& a = aufzeichnung.aufrufe;
            const int code = art.druckCodeBasis + seite;
            // Fatal, because the entries are indexed next, and a[2] exists only for the types that
            // draw the frame first.
            ASSERT_EQ(a.size(), art.rahmenZuerst ? 3u : 2u) << art.pruefart;
            EXPECT_EQ(a[0].name, "CreateFonts");
            EXPECT_EQ(a[0].versuch, v.get());
            EXPECT_EQ(a[1].druckCode, code) << art.pruefart;
            EXPECT_EQ(a[1].texte[1], "1.5@2.5|a#b");
            EXPECT_EQ(a[1].texte[2], cp1252<"März">);
            if (!art.rahmenZuerst) {
                EXPECT_EQ(a[1].name, "DrawSeite");
                EXPECT_EQ(a[1].titel, " Proctorversuch");
                continue;
            }
            EXPECT_EQ(a[1].name, "DrawSeitenrahmen");
            EXPECT_EQ(a[2].name, "DrawInhalt");
            EXPECT_EQ(a[2].druckCode, code);
            EXPECT_EQ(a[2].feld4, "1.5@2.5|a#b");
            EXPECT_EQ(a[2].feld5, cp1252<"März">);
            EXPECT_EQ(a[2].titel, " Proctorversuch");
            EXPECT_EQ(a[2].versuch, v.get());
            // Loss on ignition has no print table; the other four hand theirs over.
            auto* tabellenVersuch = dynamic_cast<CTabellenVersuch*>(v.get());
            EXPECT_EQ(tabellenVersuch != nullptr, art.pruefart != 1013) << art.pruefart;
            // Addresses are compared: the renderer must be handed the object's own print table and
            // not a copy, and null where the cast found no table class.
            EXPECT_EQ(a[2].tabelle, tabellenVersuch ? &tabellenVersuch->GetDruckDaten() : nullptr);
        }
    }
}

// A registered class serves its type; a later registration takes the type over and returns the
// one before, which puts it back.
TEST_F(VersucheTest, RegisteredClassServesItsTypeUntilAnotherTakesOver)
{
    // The factory writes the variant it receives into this local variable. Both types are
    // therefore restored or freed before the test ends; a factory left registered would refer to a
    // variable that is gone.
    int gesehen = -1;
    const auto fabrik = [&gesehen](int variante, const SeitenVorlagen&) -> std::unique_ptr<CVirtVersuch> {
        gesehen = variante;
        return std::make_unique<CV_Notiz>();
    };
    EXPECT_FALSE(registerVersuch(9001, fabrik));
    const auto v = createVersuch(9001, 3, SeitenVorlagen{});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(gesehen, 3);
    const VersuchFabrik proctor = registerVersuch(1001, fabrik);
    ASSERT_TRUE(proctor);
    // The replacement factory builds a CV_Notiz for whichever type it serves, so "AN" in place of
    // "PV" proves the takeover.
    EXPECT_EQ(createVersuch(1001, 0, SeitenVorlagen{})->GetPruefunterartKuerzel(), "AN");
    EXPECT_TRUE(registerVersuch(1001, proctor));
    EXPECT_EQ(createVersuch(1001, 0, SeitenVorlagen{})->GetPruefunterartKuerzel(), "PV");
    // Registering nullptr frees the type and returns the factory it had; after that no object is
    // created for it.
    EXPECT_TRUE(registerVersuch(9001, nullptr));
    EXPECT_EQ(createVersuch(9001, 0, SeitenVorlagen{}), nullptr);
}

// Without a registered renderer a page still prints: frame only.
TEST_F(VersucheTest, UnregisteredRendererDrawsThePageFrame)
{
    const auto v = createVersuch(1013, 0, VorlagenAus(platform::programResources()));
    platform::RecordingDC dc;
    // No recording renderer is alive here. The page of 21000 by 29700 units is A4 in hundredths of
    // a millimetre, so the frame starts 25 mm from the left and 16.2 mm from the top.
    v->PrintSeite(1, &dc, platform::Rect{0, 0, 21000, -29700});
    const std::string dump = dc.dump();
    ASSERT_EQ(dc.records().size(), 4u) << dump;
    EXPECT_EQ(dc.records()[0].points.front(), (platform::Point{2500, -1620}));
    EXPECT_EQ(dc.records()[1].points.back(), (platform::Point{19300, -27620}));
    EXPECT_EQ(dc.bkMode(), platform::BkMode::Transparent);
}

// What the protocol record reads of a protocol: attributes, data texts and rows.
struct Gelesen {
    std::string wurzel;
    std::string allgemein;
    std::string speziell;
    std::vector<common::MESSUNG> messungen;
};

// Reads through the protocol record alone and not through a test object, so a mistake made alike
// in an object's reading and writing would still show. A text that cannot be parsed is reported
// and gives an empty result.
Gelesen lesen(const std::string& xml)
{
    Gelesen g;
    auto protokoll = common::ReadProtokollXml(xml);
    EXPECT_TRUE(protokoll) << xml;
    if (!protokoll)
        return g;
    const common::CProtokoll& p = protokoll.value();
    g.wurzel = p.GetVersion() + ";" + p.GetID() + ";" + p.GetTitelID() + ";" + p.GetPruefartID() + ";" +
               std::to_string(p.GetPruefartVER()) + ";" + p.GetPruefunterartKuerzel();
    g.allgemein = p.GetDatenAllgemein();
    g.speziell = p.GetDatenSpeziell();
    g.messungen.resize(static_cast<std::size_t>(p.GetMessungenCount()));
    for (std::size_t i = 0; i < g.messungen.size(); ++i)
        p.GetMessung(static_cast<int>(i), g.messungen[i]);
    return g;
}

TEST_F(VersucheTest, EveryTestTypeWritesBackWhatItRead)
{
    for (const Art& art : kArten) {
        const std::string xml = mitPruefart(fixture("protokoll_gespeichert.xml"), art.pruefart);
        const auto v = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_TRUE(v->ReadXml(xml, false));
        EXPECT_FALSE(v->IsGeaendert()) << art.pruefart;
        const std::string geschrieben = v->WriteXml();
        const Gelesen vorher = lesen(xml);
        const Gelesen nachher = lesen(geschrieben);
        // The file and the first output are compared by content. The comparison by bytes comes
        // further down, between two outputs of the objects themselves.
        EXPECT_EQ(nachher.wurzel, vorher.wurzel) << art.pruefart;
        EXPECT_EQ(nachher.allgemein, vorher.allgemein);
        EXPECT_EQ(nachher.speziell, vorher.speziell);
        // Umlauts, '<' and '|' inside a value must come back whole and unescaped.
        EXPECT_NE(nachher.speziell.find(cp1252<"Größe <5|2">), std::string::npos);
        // No page stored rows: the rows of the file stay as they were, key data included.
        ASSERT_GE(vorher.messungen.size(), 2u);
        // The rows are counted beforehand, because two empty lists would compare equal as well.
        EXPECT_EQ(nachher.messungen, vorher.messungen) << art.pruefart;
        // Written, read and written again gives the same bytes.
        const auto wieder = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_TRUE(wieder->ReadXml(geschrieben, false));
        EXPECT_EQ(wieder->WriteXml(), geschrieben);
    }
}

// What a page does when it stores: the values shown (read back from the object, as a page
// shows them after opening) or typed ones, through every setter.
void seiteSpeichert(CVirtVersuch& v, bool getippt)
{
    auto wert = [&](const char* getipptWert, std::string gespeichert) {
        return getippt ? std::string(getipptWert) : gespeichert;
    };
    v.SetAllgemeinWert(1, 1, wert("km 2+000", v.GetAllgemeinWert(1, 1)));
    v.SetAllgemeinWert(2, 1, wert("Bemerkung {neu}", v.GetAllgemeinWert(2, 1)));
    v.SetSpeziellWert(2, 0, wert(cp1252<"Größe">, v.GetSpeziellWertText(2, 0)));
    // '|' and '@' also serve as separators in the data texts, so values containing them test that
    // a typed text comes back as it was entered.
    v.SetSpeziellWert(4, 1, wert("a|b", v.GetSpeziellWertText(4, 1)));
    v.SetSpeziellWertListe(7, 0, wert("1@2@3", v.GetSpeziellWert(7, 0)));
    v.SetSpeziellUnterwert(8, 2, 1, wert("x@y", v.GetSpeziellUnterwert(8, 2, 1)));
    v.SetSpeziellUnterwert(4, 0, 0, wert("1.5", v.GetSpeziellUnterwert(4, 0, 0)));
    v.SetSpeziellFeld(12, wert("p|q@r", v.GetSpeziellFeld(12)));
    // Stations and measured values are the same whether typed or not, so the second store repeats
    // the rows already in the file. The blank at the end of "km 2+050 " is part of this: storing
    // it again must not count as a change.
    v.SetStationSchichtLage(0, "km 2+000", "Planum", "");
    v.SetMesswert(0, "VERDR", "98.2");
    v.SetStationSchichtLage(1, "km 2+050 ", "", "");
    v.SetMesswert(1, "VERDR", "97.1");
}

TEST_F(VersucheTest, SavedProtocolOpenedAndClosedWithoutEditsReportsNoChange)
{
    for (const Art& art : kArten) {
        const auto neu = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_TRUE(neu->ReadXml(mitPruefart(fixture("protokoll_gespeichert.xml"), art.pruefart), true));
        // Two objects take turns: the first is filled with typed values and written, the second
        // reads that text, stores what it shows and must come out unchanged in its flag and in its
        // output.
        seiteSpeichert(*neu, true);
        EXPECT_TRUE(neu->IsGeaendert());
        const std::string gespeichert = neu->WriteXml();

        const auto offen = createVersuch(art.pruefart, art.variante, VorlagenAus(platform::programResources()));
        ASSERT_TRUE(offen->ReadXml(gespeichert, false));
        seiteSpeichert(*offen, false);
        EXPECT_FALSE(offen->IsGeaendert()) << art.pruefart;
        EXPECT_EQ(offen->WriteXml(), gespeichert) << art.pruefart;

        // One edit in a field the old rule did not watch is a change.
        offen->SetSpeziellWert(4, 1, "c");
        EXPECT_TRUE(offen->IsGeaendert()) << art.pruefart;
    }
}

} // namespace
} // namespace testobjects
