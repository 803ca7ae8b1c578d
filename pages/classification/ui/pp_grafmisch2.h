#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/ui/kornverteilung_grenzwerte_dlg.h"

#include <filesystem>
#include <string>

class QPainter;
class QRect;

namespace common {
class CCaptionTable;
}

// The chart page of the comparison of curves (template 109, tab "Grafik"): every curve of the
// table page in its colour on the axes that column 0's chart text carries; "Grafik anpassen"
// edits those axes, "Sieblinienbereich" (grain-size comparisons) chooses the grading band drawn
// with them. It keeps no data of its own. Texts are Windows-1252.
namespace pages::classification::ui {

class CPP_Grafmisch1;

class CPP_Grafmisch2 : public base::ui::CVirtPropertyPage {
public:
    CPP_Grafmisch2(CPP_Grafmisch1* tabelle, const common::CCaptionTable* captions, bool proctor);

    void OnButton1() override; // "Grafik anpassen"
    void OnButton2() override; // "Sieblinienbereich"
    void OnEnterTab() override;
    void OnViewSize(int breite, int hoehe) override;
    // "Grafik anpassen" once a chosen protocol gave column 0 the axes; the band of a grain-size
    // comparison always.
    bool KnopfBedient(int knopf) const override;
    void Neuzeichnen();
    void Zeichne(QPainter& painter, const QRect& rect);

    CPP_Grafmisch1* Tabelle() const { return m_pTabelle; }
    // The band file of the limit-curve dialog; the paths object's when empty (tests set it).
    std::filesystem::path m_bandDatei;

protected:
    void onInitDialog() override;

private:
    CPP_Grafmisch1* m_pTabelle;
    const common::CCaptionTable* m_captions;
    const bool m_bProctor;
};

// The grading-band dialog of the comparison: every band chosen is shown in the chart at once
// and stored with the comparison (field 2, item 12).
class CGKKornsummenGrenzwerteDlg : public CKornsummenGrenzwerteDlg {
public:
    CGKKornsummenGrenzwerteDlg(QWidget* parent, CPP_Grafmisch2* grafik, std::filesystem::path datei = {});
    void AuswahlUebernehmen() override;

private:
    CPP_Grafmisch2* m_pGrafik;
};

} // namespace pages::classification::ui
