#include "common/list_lock.h"
#include "editor/tests/auswahl_fixture.h"
#include "editor/vorschriften_auswahl_dlg.h"
#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"

#include <csignal>
#include <sys/resource.h>

namespace editor {
namespace {

class VorschriftenAuswahlTest : public test::AuswahlTest {
protected:
    int waehle(const std::function<void(CVorschriftenAuswahlDlg&)>& action, std::string* zeile = nullptr)
    {
        CVorschriftenAuswahlDlg dlg(nullptr, m_db);
        dlg.m_strPruefart = "1001";
        const int result = zeige<CVorschriftenAuswahlDlg>(dlg, action);
        if (zeile)
            *zeile = dlg.m_strZeile;
        return result;
    }
    static platform::ReportListControl* liste(CVorschriftenAuswahlDlg& dlg)
    {
        return dlg.control<platform::ReportListControl>(CVorschriftenAuswahlDlg::kListe);
    }
    // Chooses the row and enters it with the box "as default" set.
    static void alsVorgabeEintragen(CVorschriftenAuswahlDlg& dlg, int zeile)
    {
        liste(dlg)->setSelectedItem(zeile);
        dlg.checkButton(CVorschriftenAuswahlDlg::kVorgabe, 1);
        dlg.command(CVorschriftenAuswahlDlg::kEintragen);
    }
};

TEST_F(VorschriftenAuswahlTest, ListsNamesRemarksAndTheDefault)
{
    fixture("vorschriftenbezeichnungen_1001.db", m_db, "VorschriftenBezeichnungen_1001.DB");
    std::string zeile;
    EXPECT_EQ(waehle(
                  [](CVorschriftenAuswahlDlg& dlg) {
                      auto* l = liste(dlg);
                      ASSERT_EQ(l->getItemCount(), 3);
                      EXPECT_EQ(l->columnCount(), 3);
                      EXPECT_EQ(l->getItemText(1, 0), "DIN EN ISO 17892");
                      EXPECT_EQ(l->getItemText(1, 1), "neu");
                      EXPECT_EQ(l->getItemText(1, 2), "Vorgabe");
                      EXPECT_EQ(l->getItemText(0, 2), "");
                      EXPECT_EQ(l->getItemText(2, 1), "");
                      dlg.command(CVorschriftenAuswahlDlg::kEintragen); // nothing selected: stays open
                      dlg.command(CVorschriftenAuswahlDlg::kAbbrechen);
                  },
                  &zeile),
              platform::IDCANCEL);
    EXPECT_EQ(zeile, "");
}

TEST_F(VorschriftenAuswahlTest, ChoiceWithoutTheBoxLeavesTheFileAlone)
{
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    const std::string vorher = testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db");
    std::string zeile;
    EXPECT_EQ(waehle(
                  [](CVorschriftenAuswahlDlg& dlg) {
                      liste(dlg)->setSelectedItem(0);
                      dlg.command(CVorschriftenAuswahlDlg::kEintragen);
                  },
                  &zeile),
              platform::IDOK);
    EXPECT_EQ(zeile, "1|DIN 18127|alt|0");
    EXPECT_EQ(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db"), vorher);
}

TEST_F(VorschriftenAuswahlTest, MarkingTheDefaultRewritesRowsAndKeepsComments)
{
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    std::string zeile;
    EXPECT_EQ(waehle([](CVorschriftenAuswahlDlg& dlg) { alsVorgabeEintragen(dlg, 2); }, &zeile), platform::IDOK);
    EXPECT_EQ(zeile, "3|TP BF-StB Teil B 11.1||0");
    EXPECT_EQ(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db"),
              "; Vorschriften Proctor\r\n[999|DIN 18127|alt|0]\r\n[999|DIN EN ISO 17892|neu|0]\r\n"
              "[999|TP BF-StB Teil B 11.1||1]\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_lock / "GD_Bindemittel.lock")); // held for the write only
    EXPECT_TRUE(meldungen().empty());
}

// The overview program edits the list (or the binders) on another workstation: the list is not
// written, the user is told who holds it, and the chosen name still goes into the protocol.
TEST_F(VorschriftenAuswahlTest, ListLockOfAnotherWorkstationRefusesTheWrite)
{
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    const std::string vorher = testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db");
    common::CLock lor(m_lock, {"PC2", "schulz"});
    std::string info;
    ASSERT_TRUE(lor.Lock("GD_Bindemittel.lock", info, "2024-01-31 09:30"));
    const std::string sperre = testsupport::readBytes(m_lock / "GD_Bindemittel.lock");
    std::string zeile;
    EXPECT_EQ(waehle(
                  [this](CVorschriftenAuswahlDlg& dlg) {
                      m_script.answerMessageBox(platform::IDOK);
                      alsVorgabeEintragen(dlg, 2);
                  },
                  &zeile),
              platform::IDOK);
    EXPECT_EQ(zeile, "3|TP BF-StB Teil B 11.1||0");
    EXPECT_EQ(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db"), vorher);
    EXPECT_EQ(testsupport::readBytes(m_lock / "GD_Bindemittel.lock"), sperre);
    EXPECT_EQ(meldungsTexte(),
              (std::vector<std::string>{std::string(common::kDatenGesperrtText) +
                                        "Infos zum Rechner, der gerade die Daten bearbeitet:\n"
                                        "Rechner:    PC2\nBenutzer:    schulz\nseit:    2024-01-31 09:30"}));

    // Once the overview program has closed its editor the same choice is written.
    lor.Unlock();
    waehle([](CVorschriftenAuswahlDlg& dlg) { alsVorgabeEintragen(dlg, 2); });
    EXPECT_NE(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db").find("[999|TP BF-StB Teil B 11.1||1]"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_lock / "GD_Bindemittel.lock"));
}

// The list is read again under the lock: rows the overview program added or removed since the
// dialog opened stay as they are now, and the row that was chosen is marked, wherever it stands.
TEST_F(VorschriftenAuswahlTest, TheChosenRowIsMarkedInTheListAsItIsNow)
{
    const auto datei = m_db / "vorschriftenbezeichnungen_1001.db";
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    waehle([&](CVorschriftenAuswahlDlg& dlg) {
        testsupport::writeBytes(datei, "[7|Neu oben||0]\r\n[1|DIN 18127|alt|0]\r\n[3|TP BF-StB Teil B 11.1||0]\r\n"
                                       "[2|DIN EN ISO 17892|neu|1]\r\n");
        alsVorgabeEintragen(dlg, 1);
    });
    EXPECT_EQ(testsupport::readBytes(datei), "[999|Neu oben||0]\r\n[999|DIN 18127|alt|0]\r\n"
                                             "[999|TP BF-StB Teil B 11.1||0]\r\n[999|DIN EN ISO 17892|neu|1]\r\n");

    // A row removed meanwhile marks nothing else: the list stays as it is.
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    const std::string ohne = "[1|DIN 18127|alt|0]\r\n[2|DIN EN ISO 17892|neu|1]\r\n";
    std::string zeile;
    EXPECT_EQ(waehle(
                  [&](CVorschriftenAuswahlDlg& dlg) {
                      testsupport::writeBytes(datei, ohne);
                      alsVorgabeEintragen(dlg, 2);
                  },
                  &zeile),
              platform::IDOK);
    EXPECT_EQ(zeile, "3|TP BF-StB Teil B 11.1||0");
    EXPECT_EQ(testsupport::readBytes(datei), ohne);
    EXPECT_FALSE(std::filesystem::exists(m_lock / "GD_Bindemittel.lock"));
}

// A write that fails keeps the old list whole and gives the lock back.
TEST_F(VorschriftenAuswahlTest, AFailedWriteReleasesTheLock)
{
    const auto datei = m_db / "vorschriftenbezeichnungen_1001.db";
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    // Rows enough that the rewritten list is far longer than a lock line.
    std::string lang = testsupport::readBytes(datei);
    for (int i = 4; i < 40; ++i)
        lang += "[" + std::to_string(i) + "|Vorschrift mit einer recht langen Bezeichnung " + std::to_string(i) +
                "||0]\r\n";
    testsupport::writeBytes(datei, lang);
    const std::string vorher = testsupport::readBytes(datei);
    std::string zeile;
    EXPECT_EQ(waehle(
                  [](CVorschriftenAuswahlDlg& dlg) {
                      // Room for the lock line, not for the rewritten list.
                      rlimit alt{};
                      ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
                      rlimit knapp = alt;
                      knapp.rlim_cur = 1000;
                      const auto alterHandler = std::signal(SIGXFSZ, SIG_IGN);
                      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &knapp), 0);
                      alsVorgabeEintragen(dlg, 2);
                      ::setrlimit(RLIMIT_FSIZE, &alt);
                      std::signal(SIGXFSZ, alterHandler);
                  },
                  &zeile),
              platform::IDOK);
    EXPECT_EQ(zeile, "3|TP BF-StB Teil B 11.1||0");
    EXPECT_EQ(testsupport::readBytes(datei), vorher);
    EXPECT_FALSE(std::filesystem::exists(m_lock / "GD_Bindemittel.lock"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_db), {}), 1); // no temporary file left
}

// A lock of this computer and user found in place is taken over for the write and left as it
// was found: the overview program of this workstation may still have its editor open.
TEST_F(VorschriftenAuswahlTest, OwnLockFoundInPlaceIsUsedAndLeft)
{
    fixture("vorschriftenbezeichnungen_1001.db", m_db);
    common::CLock lor(m_lock);
    std::string info;
    ASSERT_TRUE(lor.Lock("GD_Bindemittel.lock", info, "2024-01-31 09:30"));
    waehle([](CVorschriftenAuswahlDlg& dlg) { alsVorgabeEintragen(dlg, 0); });
    EXPECT_NE(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db").find("[999|DIN 18127|alt|1]"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(m_lock / "GD_Bindemittel.lock"));
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(VorschriftenAuswahlTest, RowWithoutSeparatorsShowsEmptyColumns)
{
    testsupport::writeBytes(m_db / "vorschriftenbezeichnungen_1001.db", "[nur Text]\r\n");
    waehle([](CVorschriftenAuswahlDlg& dlg) {
        ASSERT_EQ(liste(dlg)->getItemCount(), 1);
        EXPECT_EQ(liste(dlg)->getItemText(0, 0), "");
        EXPECT_EQ(liste(dlg)->getItemText(0, 1), "");
        dlg.command(platform::IDCANCEL);
    });
}

} // namespace
} // namespace editor
