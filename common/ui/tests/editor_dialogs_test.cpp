#include "common/protokollnummern.h"
#include "common/ui/massnahmen_baum_dlg.h"
#include "common/ui/protokollnummer_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace common::ui {
namespace {

using platform::IDCANCEL;
using platform::IDOK;

const std::string kBaum = "<titelbaum><titel>1|A|1</titel><titel>2|A1|2</titel><titel>3|A11|3</titel>"
                          "<titel>4|B|1</titel></titelbaum>";

std::vector<std::string> kinder(QTreeWidgetItem* item)
{
    std::vector<std::string> namen;
    for (int i = 0; i < item->childCount(); ++i)
        namen.push_back(platform::TreeControl::itemText(item->child(i)));
    return namen;
}

TEST(MassnahmenBaumDlgTest, BuildsTheTreeAndPreselects)
{
    platform::ModalScript script;
    CMassnahmenBaumDlg dlg;
    dlg.m_typ = 1;
    dlg.m_strTitelID = "2";
    dlg.SetTitelbaum(kBaum);
    script.answerDialog([](platform::Dialog& d) {
        auto& baum = static_cast<CMassnahmenBaumDlg&>(d);
        EXPECT_EQ(platform::fromQt(baum.windowTitle()), "Titelauswahl");
        EXPECT_EQ(baum.itemText(11145), kTitelFuerNeuesProtokoll);
        EXPECT_EQ(baum.PfadText(), cp1252<"Maßnahme -> A -> A1">);
        QTreeWidgetItem* a1 = baum.SelectedItem();
        EXPECT_TRUE(a1 && a1->parent() && !a1->parent()->isExpanded() == false);
        QTreeWidgetItem* wurzel = a1->parent()->parent();
        EXPECT_EQ(kinder(wurzel), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(kinder(a1), std::vector<std::string>{"A11"});
        baum.command(IDOK);
        return 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strTitelID, "2");
    EXPECT_EQ(dlg.m_strTitelText, "A1");
}

TEST(MassnahmenBaumDlgTest, RootChoiceCancelAndBadInput)
{
    platform::ModalScript script;
    {
        CMassnahmenBaumDlg dlg;
        dlg.m_typ = 2;
        dlg.SetTitelbaum(kBaum);
        script.answerDialog([](platform::Dialog& d) {
            auto& baum = static_cast<CMassnahmenBaumDlg&>(d);
            EXPECT_EQ(baum.SelectedItem(), nullptr);
            EXPECT_FALSE(baum.item(IDOK)->isEnabled()); // nothing chosen: OK waits for a title
            baum.command(IDOK);                         // and the dialog stays open
            EXPECT_TRUE(baum.SelectTitel("0"));
            EXPECT_TRUE(baum.item(IDOK)->isEnabled());
            baum.command(IDOK);
            return 0;
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strTitelID, "0");
        EXPECT_EQ(dlg.m_strTitelText, cp1252<"Maßnahme">);
    }
    {
        CMassnahmenBaumDlg dlg;
        dlg.m_typ = 7;
        dlg.m_strTitelID = "4";
        dlg.SetTitelbaum("kein xml <");
        script.answerDialog([](platform::Dialog& d) {
            EXPECT_EQ(d.itemText(11145), kUngueltigerTyp);
            EXPECT_EQ(static_cast<CMassnahmenBaumDlg&>(d).SelectedItem(), nullptr);
            EXPECT_FALSE(d.item(IDOK)->isEnabled());
            d.command(IDCANCEL);
            return 0;
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_strTitelID, "4");
    }
    EXPECT_TRUE(script.failures().empty());
}

TEST(MassnahmenBaumDlgTest, DepthJumpLandsAtTheTop)
{
    platform::ModalScript script;
    CMassnahmenBaumDlg dlg;
    dlg.m_typ = 1;
    dlg.m_strTitelID = "9";
    dlg.SetTitelbaum("<titelbaum><titel>1|A|1</titel><titel>9|X|3</titel><titel>2|B|1</titel></titelbaum>");
    script.answerDialog([](platform::Dialog& d) {
        QTreeWidgetItem* x = static_cast<CMassnahmenBaumDlg&>(d).SelectedItem();
        EXPECT_TRUE(x && x->parent() == nullptr);
        auto* tree = d.control<platform::TreeControl>(11043);
        EXPECT_EQ(tree->topLevelItemCount(), 2);
        EXPECT_EQ(kinder(tree->topLevelItem(0)), (std::vector<std::string>{"A", "B"}));
        return IDCANCEL;
    });
    dlg.DoModal();
}

// Any depth, without recursion per level: a row two million levels deeper than the one before
// lands at the top of the tree control, the rows below it hang on it, and the list goes on.
TEST(MassnahmenBaumDlgTest, HugeDepthsAndLongChains)
{
    platform::ModalScript script;
    {
        CMassnahmenBaumDlg dlg;
        dlg.m_typ = 1;
        dlg.m_strTitelID = "3";
        dlg.SetTitelbaum("<titelbaum><titel>1|A|1</titel><titel>2|X|2000000</titel><titel>3|Y|2000001</titel>"
                         "<titel>4|Z|3</titel><titel>5|A1|2</titel><titel>6|B|1</titel><titel>7|C|0</titel>"
                         "<titel>8|D|1</titel></titelbaum>");
        script.answerDialog([](platform::Dialog& d) {
            auto& baum = static_cast<CMassnahmenBaumDlg&>(d);
            auto* tree = d.control<platform::TreeControl>(11043);
            EXPECT_EQ(tree->topLevelItemCount(), 3); // "Maßnahme", X and Z
            QTreeWidgetItem* wurzel = tree->topLevelItem(0);
            EXPECT_EQ(kinder(wurzel), (std::vector<std::string>{"A", "B"})); // a row of depth 0 ends the list
            EXPECT_EQ(kinder(wurzel->child(0)), std::vector<std::string>{"A1"});
            EXPECT_EQ(platform::TreeControl::itemText(tree->topLevelItem(1)), "X");
            EXPECT_EQ(kinder(tree->topLevelItem(1)), std::vector<std::string>{"Y"});
            EXPECT_EQ(platform::TreeControl::itemText(tree->topLevelItem(2)), "Z");
            EXPECT_EQ(baum.PfadText(), "X -> Y");
            return IDCANCEL;
        });
        dlg.DoModal();
    }
    {
        // A chain of 3000 titles, each one level below the one before, all visible.
        std::string xml = "<titelbaum>";
        for (int i = 1; i <= 3000; ++i)
            xml += "<titel>" + std::to_string(i) + "|T" + std::to_string(i) + "|" + std::to_string(i) + "</titel>";
        xml += "</titelbaum>";
        CMassnahmenBaumDlg dlg;
        dlg.m_typ = 1;
        dlg.m_strTitelID = "3000";
        dlg.SetTitelbaum(xml);
        script.answerDialog([](platform::Dialog& d) {
            QTreeWidgetItem* tief = static_cast<CMassnahmenBaumDlg&>(d).SelectedItem();
            EXPECT_TRUE(tief);
            int ebenen = 0;
            for (QTreeWidgetItem* p = tief ? tief->parent() : nullptr; p; p = p->parent(), ++ebenen)
                EXPECT_TRUE(p->isExpanded());
            EXPECT_EQ(ebenen, 3000);
            return IDCANCEL;
        });
        dlg.DoModal();
    }
    EXPECT_TRUE(script.failures().empty());
}

class ProtokollnummerDlgTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        datei = std::filesystem::path(temp.path().toStdString()) / "protNrn.M1";
        std::ofstream(datei) << "[1000]\r\n[0003-KV]\r\n[0011-KV]\r\n[0005-PV]\r\n";
        nummern.OpenDatei(datei);
    }

    QTemporaryDir temp;
    std::filesystem::path datei;
    common::CProtokollnummern nummern;
    platform::ModalScript script;
};

TEST_F(ProtokollnummerDlgTest, ProposesListsChecksAndReserves)
{
    CProtokollnummerDlg dlg;
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = "KV";
    dlg.m_strPraefix = "P";
    script.answerDialog([](platform::Dialog& d) {
        auto& n = static_cast<CProtokollnummerDlg&>(d);
        EXPECT_EQ(n.itemText(11002), "P-0012-KV");
        EXPECT_EQ(n.itemText(11003), "0012");
        auto* liste = n.control<platform::ListBoxControl>(11300);
        EXPECT_EQ(liste->getCount(), 2);
        EXPECT_EQ(liste->getText(0), "P-0003-KV");
        EXPECT_EQ(liste->getText(1), "P-0011-KV");
        EXPECT_FALSE(n.IsVergebenShown());

        n.setItemText(11003, "3");
        EXPECT_TRUE(n.IsVergebenShown());
        EXPECT_FALSE(n.item(IDOK)->isEnabled());
        n.OnKillfocusNummer();
        EXPECT_EQ(n.itemText(11003), "0003");

        n.setItemText(11003, " 7 ");
        EXPECT_FALSE(n.IsVergebenShown());
        EXPECT_TRUE(n.item(IDOK)->isEnabled());
        n.command(IDOK);
        return 0;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strErgebnis, "0007-KV");
    common::CProtokollnummern neu;
    neu.OpenDatei(datei);
    EXPECT_FALSE(neu.IsFrei("0007-KV"));
}

TEST_F(ProtokollnummerDlgTest, SpinStaysInRange)
{
    CProtokollnummerDlg dlg;
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = "KV";
    script.answerDialog([](platform::Dialog& d) {
        auto& n = static_cast<CProtokollnummerDlg&>(d);
        auto* spin = n.control<platform::UpDownControl>(11041);
        n.setItemText(11003, "0001");
        spin->step(-1); // down arrow
        EXPECT_EQ(n.itemText(11003), "0001");
        spin->step(1); // up arrow
        EXPECT_EQ(n.itemText(11003), "0002");
        n.setItemText(11003, "9999");
        spin->step(1);
        EXPECT_EQ(n.itemText(11003), "9999");
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.m_bNichtSpeichern);
}

// The number takes digits only, typed or pasted, and a number below 1 cannot be entered.
TEST_F(ProtokollnummerDlgTest, TakesDigitsOnlyAndNoNumberBelowOne)
{
    CProtokollnummerDlg dlg;
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = "KV";
    script.answerDialog([](platform::Dialog& d) {
        auto& n = static_cast<CProtokollnummerDlg&>(d);
        auto* edit = n.control<platform::EditControl>(11003);
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, "4a-b2");
        EXPECT_EQ(n.itemText(11003), "42");
        edit->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("12ab"));
        edit->paste();
        EXPECT_EQ(n.itemText(11003), "42");
        QApplication::clipboard()->setText(QStringLiteral("17"));
        edit->selectAll();
        edit->paste();
        EXPECT_EQ(n.itemText(11003), "17");
        EXPECT_TRUE(n.item(IDOK)->isEnabled());
        for (const char* text : {"0", "0000", ""}) {
            SCOPED_TRACE(text);
            n.setItemText(11003, text);
            EXPECT_FALSE(n.item(IDOK)->isEnabled());
            EXPECT_FALSE(n.IsVergebenShown());
        }
        n.command(IDOK); // Enter on the disabled default, or a command from elsewhere
        EXPECT_EQ(n.result(), 0);
        return IDCANCEL;
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(nummern.IsFrei("0000-KV"));
}

TEST_F(ProtokollnummerDlgTest, TakenMeanwhileStaysOpenAndNichtSpeichernFlags)
{
    CProtokollnummerDlg dlg;
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = "KV";
    dlg.m_strPraefix = "P";
    script.answerDialog([this](platform::Dialog& d) {
        // Another editor reserves the proposed number after the dialog opened.
        common::CProtokollnummern andere;
        andere.OpenDatei(datei);
        EXPECT_TRUE(andere.Assign("0012-KV", ""));
        // Both writes may fall into one tick of the file system's clock.
        std::filesystem::last_write_time(datei, std::filesystem::last_write_time(datei) + std::chrono::seconds(2));
        d.command(IDOK);
        EXPECT_EQ(d.control<platform::ListBoxControl>(11300)->getCount(), 3);
        d.command(kIdNichtSpeichern);
        return 0;
    });
    script.answerMessageBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.m_bNichtSpeichern);
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, kNummerVergeben);
    EXPECT_EQ(script.records()[1].caption, "Fehler");
}

// A reservation that cannot be written (a full or write-protected data folder) is no number taken
// meanwhile: the message says why, the number stays and can be confirmed again once the side
// file can be written.
TEST_F(ProtokollnummerDlgTest, ReservationNotWrittenSaysWhyAndCanBeConfirmedAgain)
{
    CProtokollnummerDlg dlg;
    dlg.m_pNummern = &nummern;
    dlg.m_strKuerzel = "KV";
    dlg.m_strPraefix = "P";
    // A folder in the side file's place: it cannot be replaced.
    std::filesystem::remove(datei);
    std::filesystem::create_directory(datei);
    std::ofstream(datei / "x") << "";
    script.answerDialog([this](platform::Dialog& d) {
        auto& n = static_cast<CProtokollnummerDlg&>(d);
        d.command(IDOK);
        EXPECT_EQ(d.result(), 0) << "stays open";
        EXPECT_EQ(n.itemText(11003), "0012");
        EXPECT_FALSE(n.IsVergebenShown());
        EXPECT_TRUE(n.item(IDOK)->isEnabled());
        std::filesystem::remove_all(datei);
        std::ofstream(datei) << "[0003-KV]\r\n[0011-KV]\r\n";
        d.command(IDOK);
        return 0;
    });
    script.answerMessageBox(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strErgebnis, "0012-KV");
    ASSERT_EQ(script.records().size(), 2u);
    EXPECT_EQ(script.records()[1].text, std::string(kNummerNichtReserviert) + "\nDer Name ist der eines Ordners.");
    EXPECT_EQ(script.records()[1].caption, "Fehler");
    common::CProtokollnummern neu;
    neu.OpenDatei(datei);
    EXPECT_FALSE(neu.IsFrei("0012-KV"));
}

} // namespace
} // namespace common::ui
