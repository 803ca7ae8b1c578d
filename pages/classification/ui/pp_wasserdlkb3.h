#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/wasserdlkb_auswertung.h"
#include "platform/ui/dialog.h"

#include <string>

class QPainter;
class QRect;

namespace common {
class CCaptionTable;
}

// Page 3 of the permeability test, "Grafik" (template 109): the chart of k10 over the time
// (constant head) or the reading number (falling head). It builds the chart data of field 5 from
// the readings page 2 stored, whenever it is opened, entered or stored, and after the axis dialog
// of its button 1. Texts are Windows-1252.
namespace pages::classification::ui {

class CPP_Wasserdlkb2;

inline constexpr int kWasserdlkbGrafikVorlage = 109;
inline constexpr int kWasserdlkbDiagramm = 302;

class CPP_Wasserdlkb3 : public base::ui::CVirtPropertyPage {
public:
    CPP_Wasserdlkb3(int variante, CPP_Wasserdlkb2* berechnung, const common::CCaptionTable* captions = nullptr);

    // Rebuilds the points and axes from the stored readings into field 5.
    void UpdateGrafik();
    void OnButton1() override;
    void OnEnterTab() override;
    void StoreVersuchDaten() override;
    void OnViewSize(int breite, int hoehe) override;

    std::string m_strGrafik;

protected:
    void onInitDialog() override;

private:
    void zeichne(QPainter& painter, const QRect& rect);
    void Neuzeichnen();

    bool m_veraenderlich;
    CPP_Wasserdlkb2* m_pBerechnung;
    const common::CCaptionTable* m_captions;
};

// The axis dialog "Grafik anpassen" (template 3068): automatic axes, or manual ranges checked on
// OK.
class CWasserdlkbGrafikAnpassenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3068;
    static constexpr int kAutomatisch = 1018;
    static constexpr int kManuell = 1019;
    explicit CWasserdlkbGrafikAnpassenDlg(QWidget* parent = nullptr);

    int m_nModus = 0; // 0 automatic, 1 manual
    WdAchsen m_achsen;

    void OnKillFocusEdit();
    void OnAutomatischManuell();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;
};

// The axis dialog on the settings of field 2 (items 30 to 34), which it writes on OK. True when
// closed with OK.
bool AdjustWasserdlkbGrafik(testobjects::CVirtVersuch* versuch, QWidget* parent = nullptr);

} // namespace pages::classification::ui
