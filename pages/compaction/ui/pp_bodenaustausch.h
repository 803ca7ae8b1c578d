#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/bodenaustausch_auswertung.h"

#include <string>

class QPainter;
class QRect;

// The soil replacement thickness pages of test type 1010: the evaluation page (template 3077)
// with the values of a reference plate load test, the required Ev2, the planned thickness and
// the three statements of the nomogram, and the graph page (template 3078) with the nomogram
// and the case marked on it. Button 1 of the evaluation page chooses the reference plate load
// test. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kBodenaustauschSeite = 3077;
inline constexpr int kBodenaustauschGrafikSeite = 3078;
inline constexpr int kBodenaustauschDiagramm = 1032;

// The graph page: its chart text is set by the evaluation page.
class CPP_Bodenaustauschdicke2 : public base::ui::CVirtPropertyPage {
public:
    CPP_Bodenaustauschdicke2();
    void OnButton1() override {}
    void OnButton2() override {}
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int) const override { return false; }
    // The chart shows the text from its next paint on.
    void SetGrafik(const std::string& text);

    std::string m_grafik;

protected:
    void onInitDialog() override;

private:
    void zeichne(QPainter& painter, const QRect& rect);
};

class CPP_Bodenaustauschdicke1 : public base::ui::CVirtPropertyPage {
public:
    // The statements' value statics in reading order: subgrade Ev2, required Ev2 and planned
    // thickness as copies of the inputs, and the three results.
    static constexpr int kAussage1Soll = 1035;
    static constexpr int kAussage1Unterlage = 30405;
    static constexpr int kAussage1Ergebnis = 30408;
    static constexpr int kAussage2Dicke = 30411;
    static constexpr int kAussage2Unterlage = 30413;
    static constexpr int kAussage2Ergebnis = 30416;
    static constexpr int kAussage3Soll = 30419;
    static constexpr int kAussage3Dicke = 30421;
    static constexpr int kAussage3Ergebnis = 30424;
    static constexpr int kReferenz = 40103;
    static constexpr int kEv1 = 40203;
    static constexpr int kEv2 = 40303;
    static constexpr int kVerhaeltnis = 40403;
    static constexpr int kSollEv2 = 40106;
    static constexpr int kDicke = 40206;

    explicit CPP_Bodenaustauschdicke1(CPP_Bodenaustauschdicke2* grafik = nullptr);

    void SetMassnahme(const std::string& dateiname) { m_massnahmeDatei = dateiname; }

    void OnButton1() override; // reference plate load test
    void OnButton2() override {}
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int knopf) const override { return knopf == 1; }
    void StoreVersuchDaten() override;

    // Reads the edits, evaluates, shows the texts and hands the graph page its chart text.
    void CalcBodenaustausch();

    BodenaustauschDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    CPP_Bodenaustauschdicke2* m_pGrafik;
    std::string m_massnahmeDatei;
};

} // namespace pages::compaction::ui
