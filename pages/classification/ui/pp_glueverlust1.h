#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/glueverlust_auswertung.h"

// The page of the loss on ignition (template 5101): five crucibles with their masses, the mass
// losses, the losses on ignition and their mean, which goes to the row as "GLVERL". Texts are
// Windows-1252.
namespace pages::classification::ui {

inline constexpr int kGlueverlustVorlage = 5101;
inline constexpr int kGlueverlustMittelwertId = 40904;

// The edit of row k (0 crucible number to 5 loss on ignition) of column c.
constexpr int GlueverlustId(int k, int c)
{
    return k == kGvTiegel ? 40302 + c : 40304 + 100 * k + c;
}

class CPP_Glueverlust1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Glueverlust1();

    void CalcGlueverlust();
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    GlueverlustDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace pages::classification::ui
