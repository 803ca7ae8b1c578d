#pragma once

#include "pages/base/ui/virt_property_page.h"

#include <array>
#include <string>

// The permeability pages of test type 1017. Page 1, "Kennwerte" (template 5105): ten free texts
// describing the specimen (sampling, method, flow direction, densities, pore share, water
// contents, saturation pressures), stored as typed. Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kWasserdlkbKennwerteVorlage = 5105;
inline constexpr int kWasserdlkbKennwerte = 10;

// The edit of characteristic i (0 to 9).
constexpr int WasserdlkbKennwertId(int i)
{
    return 40203 + 100 * i;
}

class CPP_Wasserdlkb1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Wasserdlkb1();

    void StoreVersuchDaten() override;

    std::array<std::string, kWasserdlkbKennwerte> m_werte;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void lade();
    bool m_geladen = false;
};

} // namespace pages::classification::ui
