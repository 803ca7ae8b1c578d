/*
 * Drives the two nuclear gauge pages without a user and checks what their cells show and what
 * reaches the protocol. Text is put into a cell, a kill-focus notification makes the page
 * calculate, and the second page takes water content and dry density from the gauge page. Modal
 * dialogs run inside the button handlers, so their answers are queued in the script before the
 * button call. One test swaps the global program path and puts it back at its end.
 */
#include "common/pfade.h"
#include "common/testsupport/dateien.h"
#include "pages/base/ui/geraet_auswahl_dlg.h"
#include "pages/base/zwischenablage.h"
#include "pages/compaction/ui/pp_troxler1.h"
#include "pages/compaction/ui/pp_troxler2.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/registry_store.h"
#include "platform/ui/modal_script.h"
#include "testobjects/versuche.h"

#include <QPixmap>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace pages::compaction::ui {
namespace {

using platform::ModalScript;

// The two gauge pages on one protocol, with their own settings and clipboard folders.
class TroxlerSeitenTest : public ::testing::Test {
protected:
    // m_temp is already built here because it is declared before m_config. Its path gives the
    // settings a folder of their own, so a mode stored elsewhere does not decide how a test
    // starts.
    TroxlerSeitenTest() : m_config("XDG_CONFIG_HOME", (m_temp.path() / "config").string()) {}
    void SetUp() override { base::ui::CVirtPropertyPage::SetZwischenablageOrdner(m_temp.path()); }

    // The two pages point at each other as partners. They live together on the heap, so their
    // addresses stay the same when the unique_ptr is moved.
    struct Seiten {
        CPP_Troxler1 geraet;
        CPP_Troxler2 grad;
    };
    // Protocol and partners are set before create, so both are known while the controls are built.
    // The pages keep a pointer to v, which must outlive them.
    std::unique_ptr<Seiten> oeffne(testobjects::CVirtVersuch& v)
    {
        auto s = std::make_unique<Seiten>();
        s->geraet.m_pVersuch = s->grad.m_pVersuch = &v;
        s->geraet.SetPartner(&s->grad);
        s->grad.SetTroxlerPartner(&s->geraet);
        EXPECT_TRUE(s->geraet.create(nullptr));
        EXPECT_TRUE(s->grad.create(nullptr));
        return s;
    }
    // Setting the text stands for typing, KillFocus for leaving the cell; results are read after
    // both steps.
    static void tippe(platform::Dialog& seite, int id, const std::string& text)
    {
        seite.setItemText(id, text);
        seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
    }
    // Radio 1018 is WT, 1019 is WF and 1020 is FT. The answer has to be queued before OnButton2,
    // because the dialog opens and closes inside that call.
    void waehleModus(Seiten& s, int radio)
    {
        script.answerDialog([radio](platform::Dialog& d) {
            EXPECT_EQ(d.templateId(), CPP_TroxlerEingabeModus::IDD);
            d.checkRadioButton(1018, 1020, radio);
            d.command(platform::IDOK);
            return platform::IDOK;
        });
        s.geraet.OnButton2();
    }
    // -1 comes back for a missing entry, so it cannot be taken for WF (1) or FT (2).
    int profilModus() const
    {
        return platform::RegistryStore::currentUser().profileInt("Lor Protokoll", "Troxler", "InputMode", -1);
    }

    // Declaration order matters: m_config takes its path from m_temp and is destroyed before it.
    testsupport::TempFolder m_temp;
    testsupport::ScopedEnv m_config;
    ModalScript script;
};

TEST_F(TroxlerSeitenTest, ReadingsMeansAndModeSwitch)
{
    testobjects::CV_troxler v;
    auto s = oeffne(v);
    EXPECT_EQ(s->geraet.m_modus, kModusWT);
    // Decimal point and comma are both accepted. The means are (0.1 + 0.12) / 2 = 0.110 and (1.8 +
    // 1.82 + 1.84) / 3 = 1.820; the moist density is 1.820 * 1.110 = 2.020.
    tippe(s->geraet, 40704, "0.1");
    tippe(s->geraet, 40804, "0,12");
    tippe(s->geraet, 41204, "1.8");
    tippe(s->geraet, 41304, "1.82");
    tippe(s->geraet, 41404, "1.84");
    EXPECT_EQ(s->geraet.itemText(41004), "0.110");
    EXPECT_EQ(s->geraet.itemText(41504), "1.820");
    EXPECT_EQ(s->geraet.itemText(41604), "2.020");
    // Reference density 1.9: the degree of compaction is 1.820 / 1.9 = 95.8 %.
    tippe(s->grad, 41204, "1.9");
    EXPECT_EQ(s->grad.itemText(40204), "0.110");
    EXPECT_EQ(s->grad.itemText(41904), "95.8");

    // FT: the water contents become moist densities, shown under a density unit.
    waehleModus(*s, 1020);
    EXPECT_EQ(s->geraet.m_modus, kModusFT);
    EXPECT_EQ(s->geraet.itemText(30601), " Feuchtdichte");
    EXPECT_EQ(s->geraet.itemText(30702), " <fs>r<fn><t>f1<n>");
    EXPECT_EQ(s->geraet.itemText(30703), cp1252<"[g/cm³]  ">);
    // The switch keeps the typed readings and interprets them anew: the mean 0.110 is now the
    // moist density, so w = 0.110 / 1.820 - 1 = -0.940. A negative water content turns red, and
    // the second page follows at once.
    EXPECT_EQ(s->geraet.itemText(40704), "0.100");
    EXPECT_EQ(s->geraet.itemText(41604), "0.110");
    EXPECT_EQ(s->geraet.itemText(41004), "-0.940");
    EXPECT_EQ(s->geraet.GetFarbe(41004), base::ui::kRot);
    EXPECT_EQ(s->grad.itemText(40204), "-0.940");

    waehleModus(*s, 1019);
    // In WF the second group of readings holds the moist densities, so the heading moves there and
    // the first group is a dimensionless water content again.
    EXPECT_EQ(s->geraet.itemText(31101), " Feuchtdichte");
    EXPECT_EQ(s->geraet.itemText(30703), "[-]  ");
    EXPECT_EQ(s->geraet.itemText(41504), "1.640"); // 1.820 / 1.110
    // For a look by eye: set LOR_SEITEN_PNG to a folder.
    if (const char* ordner = std::getenv("LOR_SEITEN_PNG")) {
        s->geraet.grab().save(QString::fromStdString(std::string(ordner) + "/troxler1.png"));
        s->grad.grab().save(QString::fromStdString(std::string(ordner) + "/troxler2.png"));
    }
    EXPECT_TRUE(script.allAnswered());
}

TEST_F(TroxlerSeitenTest, StoreWritesBothPagesAndMarksLimits)
{
    testobjects::CV_troxler v;
    {
        // The enclosing block destroys the pages before the protocol is read, so the values
        // checked after it come from what was stored.
        auto s = oeffne(v);
        // On the degree-of-compaction page Tab passes the computed rows by.
        for (int id : {40204, 40304, 40504, 40904, 41704, 41804, 41904})
            EXPECT_FALSE(s->grad.item(id)->focusPolicy() & Qt::TabFocus) << id;
        for (int id : {40404, 41104, 41604, 42004})
            EXPECT_TRUE(s->grad.item(id)->focusPolicy() & Qt::TabFocus) << id;
        tippe(s->geraet, 40704, "0.1");
        tippe(s->geraet, 40804, "0.12");
        tippe(s->geraet, 41204, "1.8");
        tippe(s->geraet, 41304, "1.82");
        tippe(s->geraet, 41404, "1.84");
        tippe(s->grad, 40404, "2.65");
        tippe(s->grad, 41204, "1.9");
        tippe(s->grad, 42004, "97");
        // Column 1: w -0.010 red, rho_d 0.960 orange, rho_f 0.99 * 0.96 = 0.950 never marked.
        tippe(s->geraet, 40705, "-0.01");
        // One reading is enough for a mean: the other cells of column 1 stay empty, and -0.01 and
        // 0.96 still come through as w and rho_d.
        tippe(s->geraet, 41205, "0.96");
        EXPECT_EQ(s->geraet.GetFarbe(41005), base::ui::kRot);
        EXPECT_EQ(s->geraet.GetFarbe(41505), base::ui::kOrange);
        EXPECT_EQ(s->geraet.itemText(41605), "0.950");
        EXPECT_FALSE(s->geraet.GetFarbe(41605).has_value());
        // Each page stores its own items, so the checks below need both calls.
        s->geraet.StoreVersuchDaten();
        s->grad.StoreVersuchDaten();
    }
    // The gauge: w 0.110, rho_d 1.820, rho_f 1.110 * 1.820 = 2.020.
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 6, 0), "0.110");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 10, 0), "1.820");
    EXPECT_EQ(v.GetSpeziellUnterwert(4, 35, 0), "2.020");
    // The degree of compaction from item 11 on: n = 1 - 1.82 / 2.65 = 0.313, nw = 1.82 * 0.11 = 0.200,
    // na = 0.113, e = 2.65 / 1.82 - 1 = 0.456, Sr = 0.2002 / 0.31321 = 0.639, DPr = 1.82 / 1.9 = 95.8 %.
    const std::pair<int, const char*> druck[] = {
        {11, "0.110"}, {12, "1.820"}, {13, "2.650"}, {14, "0.313"}, {15, "0.113"}, {16, "0.200"},
        {17, "0.456"}, {18, "0.639"}, {19, "0"},     {21, "1.900"}, {28, "95.8"},  {29, "97"},
    };
    // w and rho_d stand twice in group 4: at 6 and 10 for the gauge, at 11 and 12 for the degree
    // of compaction.
    for (const auto& [item, text] : druck)
        EXPECT_EQ(v.GetSpeziellUnterwert(4, item, 0), text) << item;
    // Typed values are also kept in group 2, the grain density in its shown form 2.650 and the
    // target as typed.
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 10, 0), "2.650");
    EXPECT_EQ(v.GetSpeziellUnterwert(2, 18, 0), "97");
    // The whole text is compared, so an added key or a changed order fails here; the keys run
    // alphabetically.
    EXPECT_EQ(v.FormatMesswerte(0),
              "[N|0.313][NA|0.113][RPR|1.900][VERDGRAD|95.8][VERDGRAD_SOLL|97][VERDR|1.820][WNAT|0.110]");
}

TEST_F(TroxlerSeitenTest, GaugeChoiceFillsTheGaugeTexts)
{
    // The gauge table in the program's "db" folder.
    const common::CPfade vorher = common::g_pfade;
    // g_pfade is global to the process. The copy taken above is written back at the end, or later
    // tests would look for their tables in this test's temporary folder.
    common::g_pfade.m_programmpfad = m_temp.path().string();
    std::filesystem::create_directories(m_temp.path() / "db");
    testsupport::writeBytes(m_temp.path() / "db" / "gd_troxler.db", "[2|intern|S 7|3440|Cs-137|Am-241/Be]\r\n");
    testobjects::CV_troxler v;
    auto s = oeffne(v);
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_EQ(d.templateId(), base::ui::CTroxlerGeraetauswahlDlg::IDD);
        // Takes the place of picking a row: the dialog hands over the record without the brackets
        // it has in the file. Its third to sixth fields land in 1047 to 1050.
        static_cast<base::ui::CGeraetauswahlDlg&>(d).m_strDatensatz = "2|intern|S 7|3440|Cs-137|Am-241/Be";
        return platform::IDOK;
    });
    s->geraet.OnButton1();
    EXPECT_EQ(s->geraet.itemText(1047), "S 7");
    EXPECT_EQ(s->geraet.itemText(1048), "3440");
    EXPECT_EQ(s->geraet.itemText(1049), "Cs-137");
    EXPECT_EQ(s->geraet.itemText(1050), "Am-241/Be");
    // Cancelling must leave the texts of the earlier choice alone.
    script.answerDialog([](platform::Dialog&) { return platform::IDCANCEL; });
    s->geraet.OnButton1();
    EXPECT_EQ(s->geraet.itemText(1047), "S 7");
    EXPECT_TRUE(script.allAnswered());
    for (const auto& f : script.failures())
        ADD_FAILURE() << f;
    common::g_pfade = vorher;
}

TEST_F(TroxlerSeitenTest, StoredModeAgainstTheProfile)
{
    testobjects::CV_troxler v;
    {
        auto s = oeffne(v);
        waehleModus(*s, 1019);
        s->geraet.setItemText(1047, "S 1");
        s->geraet.StoreVersuchDaten();
        s->grad.StoreVersuchDaten();
    }
    // 1 is the number of WF, stored in the protocol next to the gauge text; the profile holds the
    // same mode afterwards.
    EXPECT_EQ(v.GetSpeziellWert(2, 24), "1");
    EXPECT_EQ(v.GetSpeziellWert(2, 20), "S 1");
    EXPECT_EQ(profilModus(), kModusWF);

    // A new protocol opens in the mode of the last store; a stored one in its own.
    ASSERT_TRUE(
        platform::RegistryStore::currentUser().writeProfileInt("Lor Protokoll", "Troxler", "InputMode", 2).ok());
    // The profile now says 2 (FT) while v holds 1 (WF), so the two sources can be told apart.
    // Nothing was stored in neu, hence the profile decides there.
    testobjects::CV_troxler neu;
    EXPECT_EQ(oeffne(neu)->geraet.m_modus, kModusFT);
    EXPECT_EQ(oeffne(v)->geraet.m_modus, kModusWF);
}

TEST_F(TroxlerSeitenTest, ClipboardFileFollowsTheMode)
{
    testobjects::CV_troxler v;
    auto s = oeffne(v);
    tippe(s->geraet, 40704, "0.1");
    tippe(s->grad, 40404, "2.65");
    s->geraet.CopyZwischenablage();
    std::vector<std::string> zeilen;
    ASSERT_EQ(base::ReadZwischenablageDatei(m_temp.path() / "dtwt.dza", 1, zeilen), base::kZwischenablageGelesen);
    ASSERT_EQ(zeilen.size(), 10u);
    EXPECT_EQ(zeilen[1], "WT");
    // The file is written with a decimal comma, and the bars keep the places of the empty columns.
    EXPECT_EQ(zeilen[2], "0,100||||");
    EXPECT_EQ(zeilen[8], "2,650||||");

    // Pasting in mode WF reads dtwf.dza, which is missing: the base says so, nothing changes.
    testobjects::CV_troxler andere;
    auto t = oeffne(andere);
    waehleModus(*t, 1019);
    script.answerMessageBox(platform::IDOK);
    t->geraet.PasteZwischenablage();
    EXPECT_EQ(t->geraet.itemText(40704), "");
    // Back in WT the page finds the dtwt.dza copied above. Commas become points again, and the
    // partner page is filled too.
    waehleModus(*t, 1018);
    t->geraet.PasteZwischenablage();
    EXPECT_EQ(t->geraet.itemText(40704), "0.100");
    EXPECT_EQ(t->grad.itemText(40404), "2.650");
    EXPECT_TRUE(script.allAnswered());
}

} // namespace
} // namespace pages::compaction::ui
