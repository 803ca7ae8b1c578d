#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/sedimentation_auswertung.h"

#include <array>

// The sedimentation page (template 5102, which the printed page reads as well): the hydrometer,
// the sample and twelve readings, evaluated to grain diameters and mass shares. "Gerätedaten"
// takes the hydrometer from "gd_Araeometer.db". Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kSedimentationVorlage = 5102;

// The edit of header value i (0 to 9).
int SedimentationKopfId(int i);
// The edit of cell c of reading row r.
constexpr int SedimentationZellenId(int r, int c)
{
    return (408 + r) * 100 + (c == kSeStunden ? 10 : c);
}

class CPP_Sedimentation1 : public base::ui::CVirtPropertyPage {
public:
    // neuanlage: the editor was started to create the protocol (its dmax starts as the fine one).
    explicit CPP_Sedimentation1(bool neuanlage = false);

    void CalcSedimentation();
    void OnButton1() override; // "Gerätedaten"
    bool KnopfBedient(int knopf) const override { return knopf == 1; }
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    SedimentationDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    bool m_neuanlage;
    std::array<common::ui::CMultiStaticC, 5> m_symbole;
};

} // namespace pages::classification::ui
