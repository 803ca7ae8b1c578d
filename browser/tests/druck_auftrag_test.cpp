/*
 * Checks what a print job is made of: refusal and orientation, the page rectangle, the printers
 * that get a signature, and the protocols or measurement rows collected for a selection. The first
 * three tests run tables through free functions and need no protocols. The others use
 * DruckSammlungTest, which registers the test types and sets the measure's data before add fills
 * m_protokolle. The collecting functions receive identifiers in the order of the list and have to
 * keep that order while leaving out what cannot be printed.
 */
#include "browser/druck_auftrag.h"
#include "browser/tests/browser_test_support.h"
#include "common/dib.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace browser {
namespace {

using testing::makeProtokoll;

TEST(DruckAuftragTest, RefusalWithoutSelectionAndOrientationByTab)
{
    struct Fall {
        int tab;
        int gewaehlt;
        std::string verweigerung;
        bool quer;
    };
    const Fall faelle[] = {
        {0, 0, kProtokolleZumDruckenWaehlen, false},
        {1, 0, kMessungenZumDruckenWaehlen, true},
        {2, 0, kMessungenZumDruckenWaehlen, true},
        {0, 1, "", false},
        {1, 3, "", true},
    };
    for (const Fall& f : faelle) {
        // The trace number joins both inputs: 13 is tab 1 with three rows selected.
        SCOPED_TRACE(f.tab * 10 + f.gewaehlt);
        EXPECT_EQ(DruckVerweigerung(f.tab, f.gewaehlt), f.verweigerung);
        EXPECT_EQ(DruckImQuerformat(f.tab), f.quer);
    }
}

TEST(DruckAuftragTest, PageRectangleFromThePrintersLayout)
{
    struct Fall {
        const char* name;
        int dpi;
        int versatzX;
        int versatzY;
        int breiteMm;
        int hoeheMm;
        platform::Rect erwartet;
    };
    // Values are hundredths of a millimetre with y negative downwards. Right and bottom follow
    // from the printable size alone, without the offsets: 200 by 284 mm give 20000 and -28400 +
    // 100 = -28300.
    const Fall faelle[] = {
        // A sheet printable to its edges: 10 mm in from the top left, 1 mm above the bottom.
        {"no margins", 600, 0, 0, 210, 297, {1000, -1000, 21000, -29600}},
        // 100 and 150 pixels at 600 dpi are 4.233 and 6.35 mm: the rectangle moves back by them.
        {"margins at 600 dpi", 600, 100, 150, 200, 284, {1000 - 423, -1000 - 635, 20000, -28300}},
        // Landscape at 300 dpi with 5 mm margins (59 px = 4.995 mm).
        {"landscape 300 dpi", 300, 59, 59, 287, 200, {1000 - 500, -1000 - 500, 28700, -19900}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::DeviceCaps caps;
        caps.logPixelsX = caps.logPixelsY = f.dpi;
        caps.physicalOffsetX = f.versatzX;
        caps.physicalOffsetY = f.versatzY;
        caps.horzSizeMm = f.breiteMm;
        caps.vertSizeMm = f.hoeheMm;
        // The offsets have to be rounded, not cut: 59 pixels at 300 dpi are 59 * 2540 / 300 =
        // 499.53, expected as 500, while 100 pixels at 600 dpi are 423.33, expected as 423.
        const platform::Rect r = DruckSeitenRechteck(caps);
        EXPECT_EQ(r.left, f.erwartet.left);
        EXPECT_EQ(r.top, f.erwartet.top);
        EXPECT_EQ(r.right, f.erwartet.right);
        EXPECT_EQ(r.bottom, f.erwartet.bottom);
    }
}

TEST(DruckAuftragTest, SignatureOnlyOnPrintersNamedWhole)
{
    // The bitmap path comes first, then the printer names, each after a 0xBF byte. A hex escape
    // takes in all hex digits that follow; it ends here only because "P" is none, so a name
    // starting with A to F would need a split literal.
    const std::string zeile = "C:\\db\\unterschriften\\meier.bmp\xbfPrinter A\xbfPrinter B";
    struct Fall {
        const char* drucker;
        bool unterschrift;
    };
    // A plain text search would accept "Printer", which is part of both names; case counts as
    // well.
    const Fall faelle[] = {
        {"Printer B", true},   {"Printer A", true},  {"Printer", false},
        {"Printer B2", false}, {"printer b", false}, {"", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.drucker);
        EXPECT_EQ(common::DruckerMitUnterschrift(zeile, f.drucker), f.unterschrift);
    }
    // A name right at the start is no printer: the bitmap path stands there.
    EXPECT_FALSE(common::DruckerMitUnterschrift("\xbfPrinter B", "Printer B"));
}

class DruckSammlungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to run before DruckVersuche, which can only deliver protocols whose type has a test
        // object.
        testobjects::registerPruefarten(); // as lor1 at start: the test objects it prints through
        m_protokolle.SetMassnahmeninfo("massnahme_bezeichnung", "B27 Ortsumgehung");
        m_protokolle.SetMassnahmeninfo("massnahme_auftraggeber", "Landkreis");
        m_protokolle.SetMassnahmeninfo("massnahme_protNrPraefix", "B27");
        m_protokolle.SetMassnahmeninfo("massnahme_fusstext", cp1252<"Fußtext">);
    }

    void add(const std::string& id, const std::string& art, int variante = 0,
             const std::vector<std::string>& stationen = {})
    {
        // The header's own station is 0+100, its number 0042 is item 8 and its date item 9; the
        // tests below read these values back.
        auto p = makeProtokoll(id, "0", art, "Damm|0+100|Planum|links|||||0042|20240131");
        p->SetPruefartVER(variante);
        // Running numbers start at 1, so the selection {"P", "3"} means the third station handed
        // in.
        int lfd = 1;
        for (const std::string& station : stationen) {
            common::MESSUNG m;
            m.lfdNr = std::to_string(lfd++);
            m.station = station;
            p->AddMessung(m);
        }
        // The store takes over the protocol, and p is empty afterwards; tests reach it again
        // through FindProtokoll or GetProtokoll.
        m_protokolle.AddProtokoll(std::move(p));
    }

    CProtokolle m_protokolle;
};

TEST_F(DruckSammlungTest, ProtocolsInListOrderWithoutTypesLackingATestObject)
{
    add("A", "1001");
    add("B", "1019"); // comparison of key data: no test object
    add("C", "9003"); // generic two-point type: no test object
    add("D", "1000");
    add("E", "1017", 2);
    add("F", "1018", 2);
    std::vector<int> gefragt;
    // Stands in for the real dialog templates: it notes each number asked for and returns an empty
    // template, so the test needs no resources.
    const testobjects::SeitenVorlagen vorlagen = [&gefragt](int id) {
        gefragt.push_back(id);
        return testobjects::DialogTemplate{};
    };
    // The list shows F, D, B, gone, A, C, E; "gone" was deleted meanwhile.
    const auto versuche = DruckVersuche(m_protokolle, {"F", "D", "B", "gone", "A", "C", "E"}, vorlagen);
    std::vector<std::string> ids;
    for (const auto& v : versuche) {
        ids.push_back(v->GetID());
        EXPECT_EQ(v->GetProtNrPrefix(), "B27");
        EXPECT_EQ(v->GetAllgemeinWert(1, 8), "0042");
    }
    // Of the seven identifiers B and C drop out for want of a test object and "gone" because it is
    // not stored; the rest keep the list's order, not the order of adding. Index 0 is therefore F
    // and index 3 is E, the two added with variant 2.
    EXPECT_EQ(ids, (std::vector<std::string>{"F", "D", "A", "E"}));
    EXPECT_EQ(versuche[0]->GetPruefartVER(), 2);
    EXPECT_EQ(versuche[3]->GetPruefartVER(), 2);
    // The permeability test builds its print table from the templates handed in.
    EXPECT_FALSE(gefragt.empty());

    EXPECT_TRUE(DruckVersuche(m_protokolle, {"B", "C"}, vorlagen).empty());
    EXPECT_TRUE(DruckVersuche(m_protokolle, {}, vorlagen).empty());
    // The second field stays empty, and the foot text set in SetUp does not appear.
    EXPECT_EQ(DruckMassnahmeInfos(m_protokolle), "B27 Ortsumgehung||Landkreis|B27");
}

TEST_F(DruckSammlungTest, MeasurementRowsInListOrderEachWithItsOwnLine)
{
    add("P", "1001", 0, {"0+100", "0+200", "0+300"});
    add("Q", "1000", 0, {"km 1"});
    // P is selected twice with Q before it, so grouping by protocol would break the expected
    // order. "weg" is not stored and gives no row, which leaves three.
    const std::vector<GewaehlteMessung> auswahl = {{"Q", "1"}, {"P", "3"}, {"weg", "1"}, {"P", "1"}};
    const std::vector<MessungsDruckZeile> zeilen = MessungsDruckZeilen(m_protokolle, auswahl);
    // Stops the test on a wrong count, since the lines below index the rows directly.
    ASSERT_EQ(zeilen.size(), 3u);
    const common::CProtokoll* p = m_protokolle.FindProtokoll("P");
    const common::CProtokoll* q = m_protokolle.FindProtokoll("Q");
    // The rows point at the stored protocols rather than at copies, so they are valid only while
    // the store keeps those protocols.
    EXPECT_EQ(zeilen[0].protokoll, q);
    EXPECT_EQ(zeilen[1].protokoll, p);
    EXPECT_EQ(zeilen[2].protokoll, p);
    EXPECT_EQ(zeilen[0].zeile, q->GetMessungsZeile("1", false));
    EXPECT_EQ(zeilen[1].zeile, p->GetMessungsZeile("3", false));
    EXPECT_EQ(zeilen[2].zeile, p->GetMessungsZeile("1", false));
    // The stored form: the date as stored, the measurement's own station.
    EXPECT_EQ(common::GetToken(zeilen[1].zeile, '|', 1), "20240131");
    // Station 0+300 proves that the measurement's value is used, as the header says 0+100; the
    // next row could not show it, both being 0+100 there.
    EXPECT_EQ(common::GetToken(zeilen[1].zeile, '|', 3), "0+300");
    EXPECT_EQ(common::GetToken(zeilen[2].zeile, '|', 3), "0+100");
    EXPECT_TRUE(MessungsDruckZeilen(m_protokolle, {}).empty());
}

TEST_F(DruckSammlungTest, OfRecordsWithTheSameIdentifierTheLastIsPrinted)
{
    // As the list finds a protocol: an earlier record of the same identifier is not printed.
    add("P", "1001", 0, {"0+100"});
    add("Q", "1000", 0, {"km 1"});
    // Both records named P have a measurement "1", so only the station, 0+100 or 0+900, tells
    // which of them was taken.
    add("P", "1001", 0, {"0+900"});
    const std::vector<MessungsDruckZeile> zeilen = MessungsDruckZeilen(m_protokolle, {{"P", "1"}, {"Q", "1"}});
    ASSERT_EQ(zeilen.size(), 2u);
    // Positions count every record, the earlier P included: the later P is at 2 and Q at 1.
    EXPECT_EQ(zeilen[0].protokoll, m_protokolle.GetProtokoll(2));
    EXPECT_EQ(zeilen[0].protokoll, m_protokolle.FindProtokoll("P"));
    EXPECT_EQ(common::GetToken(zeilen[0].zeile, '|', 3), "0+900");
    EXPECT_EQ(zeilen[1].protokoll, m_protokolle.GetProtokoll(1));
}

} // namespace
} // namespace browser
