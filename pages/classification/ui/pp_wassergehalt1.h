#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/wassergehalt_auswertung.h"

// The page of the water content by oven drying (template 3102): ten determinations with three
// description cells of at most two lines each and the tare, wet and dry masses, their water
// contents and the mean, which is the protocol's result "WNAT". Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kWassergehaltVorlage = 3102;

// The control of column 1 to 7 of row 0 to 9 (40201 to 41107); row -1 is the heading row.
constexpr int WassergehaltId(int zeile, int spalte)
{
    return 40000 + 100 * (zeile + 2) + spalte;
}
inline constexpr int kWassergehaltMittelwertId = 41202;

class CPP_Wassergehalt1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Wassergehalt1();

    void CalcWassergehalt();
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    WassergehaltDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void ladeVersuch();
};

} // namespace pages::classification::ui
