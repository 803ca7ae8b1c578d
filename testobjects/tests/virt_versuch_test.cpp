/*
 * Checks how test objects read a protocol from XML, hold its general and special data texts, track
 * changes, and write measurement rows back. The data texts are nested: braces enclose fields, "|"
 * parts the items of a field and "@" the sub-items of an item, with positions counted from 0. The
 * tests for single setters start from proctorMit, which reads a small protocol and lowers the
 * changed flag, so that a raised flag can only come from the setter called afterwards. The tests
 * for rows go the whole way round: gespeichert writes a protocol, an object reads it and writes it
 * again, and messungen parses the result into rows. Printing is checked through a recorder that
 * stands in for the renderer.
 */
#include "common/file_version.h"
#include "common/protokoll.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/recording_dc.h"
#include "testobjects/tests/aufzeichnender_renderer.h"
#include "testobjects/versuche.h"
#include "testobjects/virt_versuch.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <tuple>

namespace testobjects {
namespace {

// Gives n empty fields. Several setters fill a data text up to 20 fields, so expected texts are
// written as the used fields plus the rest, such as one field and felder(19).
std::string felder(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        s += "{}";
    }
    return s;
}

std::string protokoll(const std::string& attribute, const std::string& inhalt)
{
    // Both texts are pasted in unescaped. A caller whose data holds an XML special character must
    // pass it escaped already, as the "&amp;" in ReadsAttributesAndDataTexts is.
    return "<protokoll " + attribute + ">" + inhalt + "</protokoll>";
}

// A Proctor object holding the given data texts with its changed flag down.
std::unique_ptr<CV_proctor> proctorMit(const std::string& allgemein, const std::string& speziell)
{
    auto v = std::make_unique<CV_proctor>();
    // A failed read is reported but does not stop the helper; the caller still gets an object and
    // its test runs on.
    EXPECT_TRUE(v->ReadXml(protokoll("ID=\"P1\"", "<daten><daten_allgemein>" + allgemein +
                                                      "</daten_allgemein><daten_speziell>" + speziell +
                                                      "</daten_speziell></daten>"),
                           false));
    // Reading can itself change the data, for instance by filling in a missing title, so the flag
    // is lowered only after it.
    v->ResetGeaendert();
    return v;
}

// Every change of a stored value raises the flag, whatever the field; an equal value does not.
TEST(VersuchDataTest, ChangedFlagFollowsEveryChangedValue)
{
    struct Fall {
        int feld;
        std::string neu;
        bool geaendert;
    };
    // Fields 2, 4 and 7 start as "y" and field 9 is empty. Storing "x" is therefore a change, "y"
    // is none, and "" in field 9 is none either. "y|" differs from "y" and counts as a change.
    const Fall faelle[] = {{4, "x", true},  {2, "x", true}, {7, "x", true}, {4, "y", false},
                           {2, "y", false}, {9, "", false}, {4, "y|", true}};
    for (const Fall& f : faelle) {
        // The object is built anew for each case; otherwise a flag raised by one case would hide a
        // missing one in the next.
        const std::string speziell = "{}{}{y}{}{y}{}{}{y}{}{}";
        auto v = proctorMit("{a}", speziell);
        EXPECT_TRUE(v->SetSpeziellWert(f.feld, 0, f.neu, false));
        EXPECT_EQ(v->IsGeaendert(), f.geaendert) << "field " << f.feld << " value " << f.neu;
    }
}

TEST(VersuchDataTest, EqualValueInFieldsTwoFiveSixLeavesTheTextAsItIs)
{
    auto v = proctorMit("{a}", "{}{}{x}");
    // Field 2 returns early on an equal value, and the text keeps its three fields.
    v->SetSpeziellWert(2, 0, "x", false);
    EXPECT_EQ(v->GetDatenSpeziell(), "{}{}{x}");
    // Field 4 does not exist yet and reads as empty, so "" is equal and the flag stays down. The
    // text is nevertheless filled up: 3 fields plus 17 empty ones make 20.
    v->SetSpeziellWert(4, 0, "", false);
    EXPECT_EQ(v->GetDatenSpeziell(), "{}{}{x}" + felder(17));
    EXPECT_FALSE(v->IsGeaendert());
}

TEST(VersuchDataTest, SubItemSetterRaisesFlagInAnyFieldAndDropsTrailingEmptySubItems)
{
    auto v = proctorMit("{a}", "{}{}{}{}{a@b}{}{}{}{p@q@r}");
    // Emptying sub-item 1 of "a@b" leaves "a", not "a@": trailing empty sub-items are cut off.
    v->SetSpeziellUnterwert(4, 0, 1, "");
    EXPECT_EQ(v->GetSpeziellWert(4, 0), "a");
    EXPECT_TRUE(v->IsGeaendert());

    v->ResetGeaendert();
    // Sub-item 1 of "p@q@r" is already "q", so nothing changes; the next call turns "r" into "s"
    // and raises the flag.
    v->SetSpeziellUnterwert(8, 0, 1, "q");
    EXPECT_FALSE(v->IsGeaendert());
    v->SetSpeziellUnterwert(8, 0, 2, "s");
    EXPECT_TRUE(v->IsGeaendert());
    EXPECT_EQ(v->GetSpeziellWert(8, 0), "p@q@s");
    // Writing past the end fills the gap: sub-item 3 is created empty, hence the "@@". The typed
    // "@" and "{" would be read as structure, so they are stored as "#" and "(".
    v->SetSpeziellUnterwert(8, 0, 4, "x@{");
    EXPECT_EQ(v->GetSpeziellWert(8, 0), "p@q@s@@x#(");
}

TEST(VersuchDataTest, GeneralSetterComparesTheValueAsTyped)
{
    auto v = proctorMit("{a#b}", "");
    // The typed "a|b" is stored as "a#b", which is what the item held before. The comparison uses
    // the text before that replacement, so the flag goes up although the stored value stays the
    // same.
    v->SetAllgemeinWert(0, 0, "a|b");
    EXPECT_TRUE(v->IsGeaendert());
    EXPECT_EQ(v->GetAllgemeinWert(0, 0), "a#b");
    EXPECT_EQ(v->GetDatenAllgemein(), "{a#b}" + felder(19));
}

TEST(VersuchDataTest, WholeFieldAndListSettersAndTextReader)
{
    auto v = proctorMit("{a}", "{x}");
    // The whole-field setter takes its text as structure: "|" and "@" are kept as separators. It
    // adds only the fields needed to reach index 3 and does not fill up to 20.
    v->SetSpeziellFeld(3, "a|b@c");
    EXPECT_EQ(v->GetDatenSpeziell(), "{x}{}{}{a|b@c}");
    EXPECT_TRUE(v->IsGeaendert());
    v->ResetGeaendert();
    v->SetSpeziellFeld(3, "a|b@c");
    EXPECT_FALSE(v->IsGeaendert());

    // The list setter sits between the two others: "@" still parts sub-items, while "|" becomes
    // "#" because it would start a new item. The text reader turns "#" back into "|" for display.
    v->SetSpeziellWertListe(5, 1, "1@2|3");
    EXPECT_EQ(v->GetSpeziellWert(5, 1), "1@2#3");
    EXPECT_EQ(v->GetSpeziellWertText(5, 1), "1@2|3");
}

// The forms older programs wrote for a failed computation never reach the data texts; words a
// user typed into a remark or a device name ("NaN", "Inf", "Infinity") are kept as typed.
TEST(VersuchDataTest, OldNonFiniteFormsAreStoredAsMissingTypedWordsStay)
{
    // The last form has blanks around it and digits after it, and is still recognised.
    for (const char* wert : {"1.#INF", "-1.#IND", "1.#QNAN0", "1.#J", " 1.#INF00 "}) {
        auto v = proctorMit("{a}", "{}{}{}{}{5}");
        // The item holds "5" beforehand, so storing the missing value as "" is a real change and
        // must raise the flag.
        v->SetSpeziellWert(4, 0, wert);
        EXPECT_EQ(v->GetSpeziellWert(4, 0), "") << wert;
        EXPECT_TRUE(v->IsGeaendert()) << wert;
        v->SetSpeziellUnterwert(4, 1, 0, wert);
        EXPECT_EQ(v->GetSpeziellWert(4, 1), "") << wert;
        // In a list only the affected sub-item is emptied. Its place stays, giving "1.5@@2", so
        // the "2" after it does not move up.
        v->SetSpeziellWertListe(4, 2, std::string("1.5@") + wert + "@2");
        EXPECT_EQ(v->GetSpeziellWert(4, 2), "1.5@@2") << wert;
    }
    // The near misses matter here: "1.#" alone, "1.#Kommentar" and the lower-case "1.#inf" are not
    // taken for the old forms. The match needs a known upper-case word after "1.#".
    for (const char* wert : {"NaN", "nan", "-nan", "Inf", "-INF", "Infinity", "Nanne", "info", "1.#", "1.5", "n. a.",
                             "1.#Kommentar", "1.#inf"}) {
        auto v = proctorMit("{a}", "");
        v->SetSpeziellWert(4, 0, wert);
        EXPECT_EQ(v->GetSpeziellWert(4, 0), wert);
        v->SetSpeziellUnterwert(4, 1, 2, wert);
        EXPECT_EQ(v->GetSpeziellUnterwert(4, 1, 2), wert);
        v->SetSpeziellWertListe(4, 2, std::string("1.5@") + wert);
        EXPECT_EQ(v->GetSpeziellWert(4, 2), std::string("1.5@") + wert);
        v->SetMesswert(0, "RPR", wert);
        EXPECT_EQ(v->FormatMesswerte(0), std::string("[RPR|") + wert + "]");
    }
}

TEST(VirtVersuchTest, ReadsAttributesAndDataTexts)
{
    CV_proctor v;
    // Set beforehand to show that the attribute read replaces a value already there; 3 is expected
    // below, not 7.
    v.SetPruefartVER(7);
    ASSERT_TRUE(v.ReadXml(protokoll("version=\"0.0.2\" ID=\"abc\" titel_ID=\"t1\" pruefart_ID=\"1001\" "
                                    "pruefart_VER=\"3\" pruefunterartKuerzel=\"PX\"",
                                    "<daten><daten_allgemein>{v|T}{x &amp; y}</daten_allgemein>"
                                    "<daten_speziell>{s}</daten_speziell></daten>"),
                          false));
    EXPECT_EQ(v.GetVersion(), "0.0.2");
    EXPECT_EQ(v.GetID(), "abc");
    EXPECT_EQ(v.GetTitelID(), "t1");
    EXPECT_EQ(v.GetPruefartID(), "1001");
    EXPECT_EQ(v.GetPruefartVER(), 3);
    EXPECT_EQ(v.GetPruefunterartKuerzel(), "PX");
    EXPECT_EQ(v.GetDatenAllgemein(), "{v|T}{x & y}");
    EXPECT_EQ(v.GetDatenSpeziell(), "{s}");
    // The first general field already holds a version and a title, so reading adds nothing and the
    // flag stays down.
    EXPECT_FALSE(v.IsGeaendert());
}

TEST(VirtVersuchTest, ReadingEdgeCases)
{
    {
        // Without "daten" both texts stay empty; without the code the class's default stays.
        CV_proctor v;
        ASSERT_TRUE(v.ReadXml(protokoll("ID=\"1\"", ""), false));
        EXPECT_EQ(v.GetPruefunterartKuerzel(), "PV");
        EXPECT_EQ(v.GetPruefartVER(), 0);
        // With no general data both leading items are empty, and reading puts in the object's own
        // title.
        EXPECT_EQ(v.GetAllgemeinWert(0, 1), v.m_strTitel);
        EXPECT_EQ(v.GetDatenSpeziell(), "");
    }
    {
        // Text that is no protocol changes nothing.
        CV_proctor v;
        v.SetID("alt");
        // The first text is not well-formed XML, the second is well-formed but has another root
        // element. Both must be refused before any member is touched, so the ID set above
        // survives.
        EXPECT_FALSE(v.ReadXml("<protokoll", false));
        EXPECT_FALSE(v.ReadXml("<andere ID=\"x\"/>", false));
        EXPECT_EQ(v.GetID(), "alt");
        EXPECT_EQ(v.GetDatenAllgemein(), "");
        EXPECT_FALSE(v.IsGeaendert());
    }
}

// The two branches of what reading adds to the general data.
TEST(VirtVersuchTest, NewProtocolGetsProgramStampOldOneTheTitleOnlyWhenBothItemsAreEmpty)
{
    std::string stempel;
    // The expected stamp is taken from the running program's file version, four numbers of at
    // least two digits each, so the test need not be changed with each new version.
    ASSERT_TRUE(common::CFileVersion().Format("%02i%02i%02i%02i", stempel));
    const std::string daten = "<daten><daten_allgemein>{alt|Titel}</daten_allgemein></daten>";
    {
        CV_proctor v;
        // With true as second argument the protocol counts as new: "alt" is overwritten by the
        // stamp, the title already present stays, and the flag goes up.
        ASSERT_TRUE(v.ReadXml(protokoll("ID=\"1\"", daten), true));
        EXPECT_EQ(v.GetAllgemeinWert(0, 0), stempel);
        EXPECT_EQ(v.GetAllgemeinWert(0, 1), "Titel");
        EXPECT_TRUE(v.IsGeaendert());
    }
    {
        CV_proctor v;
        // Item 0 and item 1 are both empty here, the one case in which an old protocol gets the
        // default title.
        ASSERT_TRUE(v.ReadXml(protokoll("ID=\"1\"", "<daten><daten_allgemein>{|}</daten_allgemein></daten>"), false));
        EXPECT_EQ(v.GetAllgemeinWert(0, 1), " Proctorversuch nach DIN 18127");
    }
    {
        CV_proctor v;
        ASSERT_TRUE(
            v.ReadXml(protokoll("ID=\"1\"", "<daten><daten_allgemein>{04010500}</daten_allgemein></daten>"), false));
        // A filled item 0 is enough to keep the title empty. The text is not even filled up to 20
        // fields, so merely opening such a protocol does not mark it as changed.
        EXPECT_EQ(v.GetAllgemeinWert(0, 1), "");
        EXPECT_EQ(v.GetDatenAllgemein(), "{04010500}");
        EXPECT_FALSE(v.IsGeaendert());
    }
}

// The measurement rows of a protocol, read through the protocol record.
std::vector<common::MESSUNG> messungen(const std::string& xml)
{
    auto protokoll = common::ReadProtokollXml(xml);
    std::vector<common::MESSUNG> zeilen;
    if (!protokoll) {
        // An unreadable text adds a failure and gives an empty list, so callers must check the
        // number of rows before they index into it.
        ADD_FAILURE() << "no protocol: " << xml;
        return zeilen;
    }
    for (int i = 0; i < protokoll.value().GetMessungenCount(); ++i) {
        zeilen.emplace_back();
        protokoll.value().GetMessung(i, zeilen.back());
    }
    return zeilen;
}

// A stored protocol of the type with rows and key data, as the programs write it.
std::string gespeichert(const std::string& pruefart, const std::string& allgemein,
                        const std::vector<common::MESSUNG>& zeilen)
{
    // The tests below that call createVersuch build their text here first, so the types are
    // registered by then.
    registerPruefarten();
    common::CProtokoll p;
    EXPECT_TRUE(p.Init("P7", "T1", pruefart));
    p.SetPruefunterartKuerzel(
        createVersuch(std::atoi(pruefart.c_str()), 0, SeitenVorlagen{})->GetPruefunterartKuerzel());
    p.SetDaten(allgemein, "{s0}{s1}{s2}");
    for (const common::MESSUNG& z : zeilen)
        p.AddMessung(z);
    return p.WriteXml();
}

common::MESSUNG zeile(const std::string& lfdNr, const std::string& station, const std::string& text)
{
    common::MESSUNG z;
    z.lfdNr = lfdNr;
    // The row carries its number both as text and as a value; the two are kept in step here.
    z.lfdNrWert = std::atoi(lfdNr.c_str());
    z.station = station;
    z.schicht = "S";
    z.text = text;
    return z;
}

// Rows that no page of the type produced (its pages do not exist, or do not fill rows) are
// saved as they were read, key data and all.
TEST(VirtVersuchTest, RowsNoPageStoredAreWrittenBackAsRead)
{
    // The general data has all 20 fields and a filled first item, so neither filling up nor a
    // default title can alter it and the texts can be compared as a whole. The numbers 0 and 3
    // show that a gap in the numbering is kept.
    const std::string allgemein = "{x|Norm}{B|0+100|S|}" + felder(18);
    const std::string text = gespeichert(
        "1005", allgemein, {zeile("0", "0+100", "[EV2|45.1][EV2EV1|2.1]"), zeile("3", "0+250", "[EV2|50]")});
    auto v = createVersuch(1005, 0, SeitenVorlagen{});
    ASSERT_TRUE(v->ReadXml(text, false));
    EXPECT_EQ(v->WriteXml(), text);

    // A changed header leaves the rows as they were: they were not placed by it.
    v->SetAllgemeinWert(1, 1, "0+999");
    const auto zeilen = messungen(v->WriteXml());
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].station, "0+100");
    EXPECT_EQ(zeilen[0].text, "[EV2|45.1][EV2EV1|2.1]");
    EXPECT_EQ(zeilen[1].text, "[EV2|50]");
}

// The one row a type without row-filling pages gets stands at the header's place; it follows
// a changed header and keeps its key data (a header change used to leave one empty row).
TEST(VirtVersuchTest, TheRowPlacedByTheHeaderFollowsTheHeaderAndKeepsItsKeyData)
{
    // The single row has the number 0 and the same station, layer and position as items 1 to 3 of
    // the header field. That agreement marks it as placed by the header.
    const std::string text = gespeichert("1005", "{x|Norm}{B|0+100|S|links}" + felder(18), {[] {
                                             common::MESSUNG z;
                                             z.lfdNr = "0";
                                             z.station = "0+100";
                                             z.schicht = "S";
                                             z.lage = "links";
                                             z.text = "[EV2|45.1][EV2_SOLL|45]";
                                             return z;
                                         }()});
    auto v = createVersuch(1005, 0, SeitenVorlagen{});
    ASSERT_TRUE(v->ReadXml(text, false));
    EXPECT_EQ(v->WriteXml(), text);
    v->SetAllgemeinWert(1, 1, "0+200");
    v->SetAllgemeinWert(1, 3, "rechts");
    const auto zeilen = messungen(v->WriteXml());
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].lfdNr, "0");
    EXPECT_EQ(zeilen[0].station, "0+200");
    EXPECT_EQ(zeilen[0].schicht, "S");
    EXPECT_EQ(zeilen[0].lage, "rechts");
    EXPECT_EQ(zeilen[0].text, "[EV2|45.1][EV2_SOLL|45]");
}

// Once a page stores rows, they replace what was read.
TEST(VirtVersuchTest, RowsAPageStoresReplaceTheRowsRead)
{
    const std::string text = gespeichert("1001", "{x|Norm}{B|0+100|S|}" + felder(18),
                                         {zeile("0", "alt", "[VERDR|1.700]"), zeile("1", "alt", "[X|1]")});
    CV_proctor v;
    ASSERT_TRUE(v.ReadXml(text, false));
    // Setting a key value is what a page does to store a row. Row 1 gets only an empty value and
    // is left out, and neither "[X|1]" nor the station "alt" survives; the station now comes from
    // the header.
    v.SetMesswert(0, "VERDR", "1.812");
    v.SetMesswert(1, "VERDR", "");
    const auto zeilen = messungen(v.WriteXml());
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].station, "0+100");
    EXPECT_EQ(zeilen[0].text, "[VERDR|1.812]");
}

// The test object reads through the protocol record, which upgrades the old version.
TEST(VirtVersuchTest, OldVersionIsUpgradedOnReading)
{
    CV_proctor v;
    ASSERT_TRUE(v.ReadXml(protokoll("version=\"0.0.1\" ID=\"1\"",
                                    "<daten><daten_allgemein>{a}{b|c|||||||K-0042||}</daten_allgemein></daten>"),
                          false));
    EXPECT_EQ(v.GetVersion(), "0.0.2");
    // The upgrade cuts "K-" from the number in item 8. Writing it back also drops the two empty
    // items after it and fills the text up to 20 fields.
    EXPECT_EQ(v.GetAllgemeinWert(1, 8), "0042");
    EXPECT_EQ(v.GetDatenAllgemein(), "{a}{b|c|||||||0042}" + felder(18));
}

TEST(VirtVersuchTest, WithoutStoredRowsOneRowIsPlacedByTheHeader)
{
    auto v = proctorMit("{a}{b|km 1+200|Schicht 2|links}", "");
    // Only a key value is set and no place, so station, layer and position must come from items 1
    // to 3 of the header field.
    v->SetMesswert(0, "VERDR", "98.5");
    const auto zeilen = messungen(v->WriteXml());
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].lfdNr, "0");
    EXPECT_EQ(zeilen[0].station, "km 1+200");
    EXPECT_EQ(zeilen[0].schicht, "Schicht 2");
    EXPECT_EQ(zeilen[0].lage, "links");
    EXPECT_EQ(zeilen[0].text, "[VERDR|98.5]");
}

TEST(VirtVersuchTest, StoredRowsAreTrimmedAndEmptyOnesLeaveAGap)
{
    auto v = proctorMit("{a}{b|H1|H2|H3}", "");
    // Row 0 has a place but no key values and is kept. Row 1 is only blanks once trimmed and is
    // dropped even though it has a key value. Row 2 keeps its number 2 instead of moving up, and
    // none of the rows takes H1 to H3 from the header.
    v->SetStationSchichtLage(0, "A ", "", "");
    v->SetStationSchichtLage(1, "", " \t", "");
    v->SetStationSchichtLage(2, "C", "", "");
    v->SetMesswert(1, "VERDR", "1");
    v->SetMesswert(2, "VERDR", "2");
    const auto zeilen = messungen(v->WriteXml());
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].lfdNr, "0");
    EXPECT_EQ(zeilen[0].station, "A");
    EXPECT_EQ(zeilen[0].text, "");
    EXPECT_EQ(zeilen[1].lfdNr, "2");
    EXPECT_EQ(zeilen[1].station, "C");
    EXPECT_EQ(zeilen[1].text, "[VERDR|2]");
    // The trimmed texts are kept: a second write gives the same rows.
    EXPECT_EQ(messungen(v->WriteXml()).size(), 2u);
}

TEST(VirtVersuchTest, NamedValuesLeaveOutEmptyAndNonFiniteValues)
{
    CV_proctor v;
    v.SetMesswert(3, "EVD", "45.1");
    v.SetMesswert(3, "EVD_SOLL", "");
    v.SetMesswert(3, "RPR", "1.#QNAN");
    // The empty value and the old non-finite form leave no key behind, not even an empty one. Rows
    // that were never set, such as 1 and 9, give an empty text.
    EXPECT_EQ(v.FormatMesswerte(3), "[EVD|45.1]");
    EXPECT_EQ(v.FormatMesswerte(1), "");
    EXPECT_EQ(v.FormatMesswerte(9), "");
    // Setting a key again replaces its value; the key is not listed twice.
    v.SetMesswert(3, "EVD", "46");
    EXPECT_EQ(v.FormatMesswerte(3), "[EVD|46]");
}

// A text a page stores both in a field and in a row (a typed station, reference protocol number
// or target) reaches the row as the field setter stores it, so that reopening and saving again
// writes the same rows; a key value keeps no bracket either, so that every key reads back whole.
TEST(VirtVersuchTest, RowTextsAreStoredAsTheFieldsStoreThem)
{
    struct Fall {
        const char* getippt;
        const char* ort;  // station, layer and position of the row
        const char* wert; // the key value
    };
    const Fall faelle[] = {
        {"0+100|a", "0+100#a", "0+100#a"},
        {"P@1", "P#1", "P#1"},
        {"{K}", "(K)", "(K)"},
        {"[45]", "[45]", "(45)"},
        {cp1252<"Äußere 1">, cp1252<"Äußere 1">, cp1252<"Äußere 1">},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        auto v = proctorMit("{a}{b|H1|H2|H3}", "");
        v->SetSpeziellUnterwert(2, 0, 0, f.getippt);
        v->SetStationSchichtLage(0, f.getippt, f.getippt, f.getippt);
        // Key values are stored as "[key|value]", so a "]" inside one would end it too early.
        // "[45]" therefore becomes "(45)" here, while station, layer and position keep their
        // square brackets. VERDR is set as well to show that the key beside it still reads back
        // whole.
        v->SetMesswert(0, "PRNR", f.getippt);
        v->SetMesswert(0, "VERDR", "1.8");
        const auto zeilen = messungen(v->WriteXml());
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0].station, f.ort);
        EXPECT_EQ(zeilen[0].schicht, f.ort);
        EXPECT_EQ(zeilen[0].lage, f.ort);
        EXPECT_EQ(common::GetMesswert(zeilen[0].text, "PRNR"), f.wert);
        EXPECT_EQ(common::GetMesswert(zeilen[0].text, "VERDR"), "1.8");
        if (std::string(f.getippt).find_first_of("[]") == std::string::npos) {
            EXPECT_EQ(zeilen[0].station, v->GetSpeziellUnterwert(2, 0, 0));
        }
    }
}

TEST(VirtVersuchTest, BinderValuesOnlyForTheBinderTest)
{
    // Items 0, 2 and 4 have a second sub-item, which must not reach the key values: "14.2@y" gives
    // WOPT 14.2. The 7.5 is item 9, after four empty items, and becomes OPT1.
    const std::string speziell = "{}{}{P1@x|1.95|14.2@y|97|11.8@z|||||7.5}";
    auto v = proctorMit("{a}", speziell);
    v->SetBindemittelMesswerte();
    EXPECT_EQ(v->FormatMesswerte(0), "");

    CV_bindemittelmenge b;
    ASSERT_TRUE(b.ReadXml(protokoll("pruefart_ID=\"1009\"", "<daten><daten_allgemein>{a}</daten_allgemein>"
                                                            "<daten_speziell>" +
                                                                speziell + "</daten_speziell></daten>"),
                          false));
    b.SetBindemittelMesswerte();
    // The keys come out in alphabetical order, not in the order of the items.
    EXPECT_EQ(b.FormatMesswerte(0), "[OPT1|7.5][PRNR|P1][RPR|1.95][VERDR|97][WNAT|11.8][WOPT|14.2]");
}

TEST(VirtVersuchTest, ProtocolNumberTakesTheSubTypeCode)
{
    CV_verdichtung v;
    v.SetPruefunterartKuerzel("DZ");
    v.SetAllgemeinWert(1, 8, "2024-0017DA");
    v.ResetGeaendert();
    // The last two characters "DA" give way to the object's code "DZ", and because the number
    // changes the flag goes up. The short number "12DA" further down is left alone.
    v.UpdateProtNrKuerzel();
    EXPECT_EQ(v.GetAllgemeinWert(1, 8), "2024-0017DZ");
    EXPECT_TRUE(v.IsGeaendert());

    v.SetAllgemeinWert(1, 8, "12DA");
    v.UpdateProtNrKuerzel();
    EXPECT_EQ(v.GetAllgemeinWert(1, 8), "12DA");
}

TEST(VirtVersuchTest, PageCountFromGeneralItem)
{
    // Stored count, and the pages a print job prints of it.
    const std::tuple<const char*, int, int> faelle[] = {{"{}{}{}{}", 1, 1},     {"{}{}{}{3}", 3, 3},
                                                        {"{}{}{}{x}", 0, 0},    {"{}{}{}{ -2}", -2, 0},
                                                        {"{}{}{}{99}", 99, 99}, {"{}{}{}{100000}", 100000, 99}};
    // The count is item 0 of general field 3. An empty item counts as 1, and a text that is no
    // number as 0. Printing limits the count to 0 to 99, so -2 prints nothing and 100000 prints 99
    // pages, while the stored count is reported as it is.
    for (const auto& [allgemein, anzahl, gedruckt] : faelle) {
        EXPECT_EQ(proctorMit(allgemein, "")->GetSeitenanzahl(), anzahl) << allgemein;
        EXPECT_EQ(proctorMit(allgemein, "")->GetDruckseitenanzahl(), gedruckt) << allgemein;
    }
}

TEST(VirtVersuchTest, PrintingHandsHeaderTextsAndTitleToTheRenderer)
{
    // The recorder has to exist before printing starts, since the expectations rest on the calls
    // it collects.
    testing::RendererAufzeichnung aufzeichnung;
    auto v = proctorMit("{s|Titel P}{k1|k2}{x|Bemerkung}", "{}{}{}{}{f4}{f5}");
    v->SetMassnahmeInfos("Massnahme|km 3|Auftraggeber|P-", "Fuss");
    platform::RecordingDC dc;
    v->PrintSeite(2, &dc, platform::Rect{0, 0, 21000, -29700});

    ASSERT_EQ(aufzeichnung.aufrufe.size(), 2u);
    EXPECT_EQ(aufzeichnung.aufrufe[0].name, "CreateFonts");
    EXPECT_EQ(aufzeichnung.aufrufe[0].versuch, v.get());
    const auto& seite = aufzeichnung.aufrufe[1];
    EXPECT_EQ(seite.name, "DrawSeite");
    EXPECT_EQ(seite.druckCode, 10012);
    // The first text is general field 1 with its "|" turned into "@" and a "|" put in front; the
    // others are special fields 4 and 5.
    EXPECT_EQ(seite.texte, (std::vector<std::string>{"|k1@k2", "f4", "f5"}));
    // The second item of the measure's texts, "km 3", is replaced by the remark from item 1 of
    // general field 2.
    EXPECT_EQ(seite.kopf, "Massnahme|Bemerkung|Auftraggeber|P-");
    EXPECT_EQ(seite.fusstext, "Fuss");
    EXPECT_EQ(seite.titel, "Titel P");

    // A measure's name may hold a "|": the items after it stay in their places.
    aufzeichnung.aufrufe.clear();
    v->SetMassnahmeInfos("B 27 | Los 2|km 3|Auftraggeber|P-", "Fuss");
    v->PrintSeite(2, &dc, platform::Rect{0, 0, 21000, -29700});
    // Each print call creates the fonts again, so the cleared list holds two calls once more.
    ASSERT_EQ(aufzeichnung.aufrufe.size(), 2u);
    EXPECT_EQ(aufzeichnung.aufrufe[1].kopf, "B 27 | Los 2|Bemerkung|Auftraggeber|P-");
}

} // namespace
} // namespace testobjects
