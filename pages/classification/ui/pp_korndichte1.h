#pragma once

#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/korndichte_auswertung.h"

#include <array>

// The page of the grain density by pycnometer (template 3073): five determinations, each with
// its pycnometer (chosen from the device table or typed), the test temperature and the masses;
// the water densities, grain densities and their mean, which goes to the row as "VERDR".
// Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kKorndichteVorlage = 3073;
inline constexpr int kKorndichteAuswahl = 11304; // 11304 to 11308: the pycnometer choice
inline constexpr int kKorndichteMittelwertId = 41204;

// The edit of row 3 to 11 (flask number to grain density) of determination c.
constexpr int KorndichteId(int dialogZeile, int c)
{
    return 40004 + 100 * dialogZeile + c;
}

class CPP_Korndichte1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Korndichte1();

    void CalcKorndichte();
    void OnAuswahl(int c);
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    KorndichteDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::array<common::ui::CStatusEdit, kKorndichteSpalten + 1> m_status;
};

} // namespace pages::classification::ui
