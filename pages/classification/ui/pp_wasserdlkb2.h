#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/wasserdlkb_auswertung.h"

#include <array>

// Page 2 of the permeability test, "Berechnung": the apparatus, the head value, the flow length,
// the cross-section (typed as area or, after button 40402, as diameter) and up to 16 readings of
// the constant-head test (template 5106, variant 0 or 1) or the falling-head test (template
// 5107, variant 2 and above); k10 per reading and the result, which goes to the row as
// "WASSERDLKB". Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kWasserdlkbKonstantVorlage = 5106;
inline constexpr int kWasserdlkbVeraenderlichVorlage = 5107;
inline constexpr int kWdGeraetId = 40104;
inline constexpr int kWdKopfwertId = 40205;
inline constexpr int kWdLaengeId = 40305;
inline constexpr int kWdDurchmesserKnopf = 40402;
inline constexpr int kWdQuerschnittId = 40405;
inline constexpr int kWdErgebnisId = 42407;

// The edit of cell k (0 to 6) of reading i (0 to 15).
constexpr int WasserdlkbZellId(int i, int k)
{
    return 40801 + 100 * i + k;
}

class CPP_Wasserdlkb2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Wasserdlkb2(int variante);

    void CalcDurchlaessigkeit();
    void OnDurchmesser();
    void StoreVersuchDaten() override;
    void OnLeaveTab() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;
    void OnViewSize(int breite, int hoehe) override;

    bool Veraenderlich() const { return m_daten.veraenderlich; }

    WasserdlkbDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void lade();
    void zeigeFarben();
    void zeigeQuerschnittTexte();

    bool m_geladen = false;
    std::array<common::ui::CMultiStaticC, 3> m_symbole;
};

} // namespace pages::classification::ui
