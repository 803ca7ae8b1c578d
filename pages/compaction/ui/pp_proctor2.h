#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/proctor_auswertung.h"
#include "platform/ui/dialog.h"

#include <string>

namespace common {
class CCaptionTable;
}

// The graph page of the Proctor test (template 3052): the chart of dry density over water
// content and the table of the compaction levels. It computes nothing; the entry page's
// evaluation fills its members. It builds the chart text (field 5) and runs the axis dialog.
namespace pages::compaction::ui {

inline constexpr int kProctorGrafik = 3052;
inline constexpr int kProctorDiagramm = 302;

class CPP_Proctor2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Proctor2(const common::CCaptionTable* captions = nullptr);

    void CheckErgebnisFarben();
    void UpdateGrafikText();
    void OnButton1() override;
    // Shows the result texts and their colours again (when the window exists).
    void ZeigeErgebnisse();

    ProctorKurvendaten m_auto;  // only the two label lists are used
    ProctorKurvendaten m_kurve; // the labels in use and the point lists
    bool m_bAutoAchsen = true;
    bool m_bHatDaten = false;
    std::string m_strGrafik;
    ProctorErgebnisse m_ergebnisse;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeichne(QPainter& painter, const QRect& rect);

    const common::CCaptionTable* m_captions;
    common::ui::CMultiStatic m_caption1;
    common::ui::CMultiStatic m_caption3;
};

// The axis dialog " Grafik anpassen" (template 3068).
class CProctorGrafikAnpassenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3068;
    explicit CProctorGrafikAnpassenDlg(QWidget* parent = nullptr);

    int m_nModus = 0; // 0 automatic, 1 manual
    bool m_bModusAktiv = true;
    std::string m_strWVon, m_strWBis, m_strRhoVon, m_strRhoBis;

    // 0 when the manual ranges are allowed, 1 for a refused water-content axis, 2 for a refused
    // dry-density axis.
    static int PruefeAchsen(const std::string& wVon, const std::string& wBis, const std::string& rhoVon,
                            const std::string& rhoBis);

    void OnKillFocusEdit();
    void OnAutomatischManuell();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// The axis dialog on a chart text; with a test object its axis mode and range (field 2 items 26
// to 30) are read and written. True when closed with OK.
bool AdjustProctorGrafik(std::string& grafik, testobjects::CVirtVersuch* versuch, QWidget* parent = nullptr);

} // namespace pages::compaction::ui
