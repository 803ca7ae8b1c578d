#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/grafmisch_auswertung.h"

#include <string>

// The table page of the comparison of curves (template 5112, tab "Zusammenstellung"): six
// columns, each with a protocol chosen from the measure ("Auswählen"), its header data, a
// comment, and the colour of its curve ("Farbe") shown as a line sample. It is the working copy
// of the comparison; the chart page draws from it. Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kGrafmischTabelle = 5112;

class CPP_Grafmisch1 : public base::ui::CVirtPropertyPage {
public:
    static constexpr int kAuswaehlen = 1003;  // 1003 .. 1008
    static constexpr int kFarbe = 1086;       // 1086 .. 1091
    static constexpr int kMuster = 1100;      // 1100 .. 1105
    static constexpr int kErsterText = 40303; // text k of column c: kErsterText + c + 100 * (k - 1)

    CPP_Grafmisch1(bool proctor, std::string massnahmeDatei, std::string protNrPraefix);

    static int TextId(int spalte, int text) { return kErsterText + spalte + 100 * (text - 1); }

    Grafmisch m_daten;
    const bool m_bProctor;

    void StoreVersuchDaten() override;
    bool KnopfBedient(int knopf) const override { return false; }
    void OnAuswaehlen(int spalte);
    void OnFarbe(int spalte);
    void SetSieblinienbereich(const std::string& kurve, const std::string& name);

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::string m_massnahmeDatei;
    std::string m_protNrPraefix;
};

} // namespace pages::classification::ui
