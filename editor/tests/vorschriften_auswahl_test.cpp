#include "editor/tests/auswahl_fixture.h"
#include "editor/vorschriften_auswahl_dlg.h"
#include "platform/resources/win_constants.h"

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
    EXPECT_EQ(waehle(
                  [](CVorschriftenAuswahlDlg& dlg) {
                      liste(dlg)->setSelectedItem(2);
                      dlg.checkButton(CVorschriftenAuswahlDlg::kVorgabe, 1);
                      dlg.command(CVorschriftenAuswahlDlg::kEintragen);
                  },
                  &zeile),
              platform::IDOK);
    EXPECT_EQ(zeile, "3|TP BF-StB Teil B 11.1||0");
    EXPECT_EQ(testsupport::readBytes(m_db / "vorschriftenbezeichnungen_1001.db"),
              "; Vorschriften Proctor\r\n[999|DIN 18127|alt|0]\r\n[999|DIN EN ISO 17892|neu|0]\r\n"
              "[999|TP BF-StB Teil B 11.1||1]\r\n");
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
