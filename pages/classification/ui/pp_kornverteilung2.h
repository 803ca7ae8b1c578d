#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/kornverteilung_grafik.h"

#include <string>

class QPainter;
class QRect;

namespace common {
class CCaptionTable;
}

// The graph page of the grain size distribution (template 109, tab "Sieblinie"): the grading
// curve of the sieve analysis page, with the sedimentation joined and the arrows of the grading
// band, on the logarithmic grain-size chart painted into static 302; the axis range and the
// diagram head are adjusted through " Grafik anpassen", the band through a band dialog with a
// live preview. Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kSieblinie = 109;
inline constexpr int kDiagramm = 302;

class CPP_Kornverteilung1;

class CPP_Kornverteilung2 : public base::ui::CVirtPropertyPage {
public:
    CPP_Kornverteilung2(CPP_Kornverteilung1* sieb, const common::CCaptionTable* captions);

    // The grading-curve text, owned here; the sieve analysis page writes it on every evaluation.
    std::string m_strKurve;

    void OnButton1() override; // "Grafik anpassen"
    void OnButton2() override; // "Sieblinienbereich"
    void OnEnterTab() override;
    void OnViewSize(int breite, int hoehe) override;
    bool KnopfBedient(int knopf) const override { return knopf <= 2; }
    // Draws the chart again at the next paint.
    void Neuzeichnen();
    void Zeichne(QPainter& painter, const QRect& rect);

protected:
    void onInitDialog() override;

private:
    CPP_Kornverteilung1* m_pSieb;
    const common::CCaptionTable* m_captions;
};

// " Grafik anpassen" (template 140): the bounds of the grain-size axis and the diagram head.
class CKornsumGrafikAnpassenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 140;
    static constexpr int kVon = 1007;
    static constexpr int kBis = 1008;
    static constexpr int kStandard = 1009;
    static constexpr int kKopf = 1038;

    explicit CKornsumGrafikAnpassenDlg(QWidget* parent = nullptr);

    std::string m_strVon;
    std::string m_strBis;
    int m_bKopf = 0;

    void OnStandardwerte();
    void OnKopf();
    void OnGrenzeVerlassen();

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void kopfSperre();
};

// Lets the user adjust the axis list (item 0) and the head flag (item 8) of a grading-curve
// text; true when either changed.
bool AdjustKornsumGrafik(std::string& kurvenText, QWidget* parent);

} // namespace pages::classification::ui
