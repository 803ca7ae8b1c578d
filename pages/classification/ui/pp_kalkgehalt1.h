#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/kalkgehalt_auswertung.h"

#include <array>

// The page of the lime content (template 5104, which the printed table reads as well): five
// determinations of the gas-volumetric method, their volumes, masses, shares and lime contents,
// and the mean lime content, which goes to the row as "KALKGEH". Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kKalkgehaltVorlage = 5104;
inline constexpr int kKalkgehaltMittelwertId = 41404;

// The edit of value row k (0 to 11) of column c.
constexpr int KalkgehaltId(int k, int c)
{
    return 40204 + 100 * k + c;
}

class CPP_Kalkgehalt1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Kalkgehalt1();

    void CalcKalkgehalt();
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    KalkgehaltDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::array<common::ui::CMultiStaticC, 13> m_symbole;
    common::ui::CMultiStatic m_co2;
};

} // namespace pages::classification::ui
