#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/kornverteilung_kombination.h"

#include <functional>
#include <optional>
#include <string>

// The page of the combined sieve and sedimentation values (template 5109, tab
// "Sedimentation"): the grain sizes and mass shares of a sedimentation protocol of the measure,
// scaled by the share passing the sieve curve at the boundary grain size. "Laden" takes over a
// protocol through the sedimentation choice, "Löschen" clears the values. Texts are
// Windows-1252.
namespace pages::classification::ui {

inline constexpr int kSedimentation = 5109;

class CPP_Kornverteilung1;

// The choice of a sedimentation protocol of the measure (CSedimentationAuswahlDlg), given the
// parent window and the header line; nothing when the user cancels. The page's factory gives the
// dialog on the open protocol's measure; tests give what the user would choose. Without one
// "Laden" is not served.
using SedimentationAuswahl =
    std::function<std::optional<SedimentationsAuswahl>(QWidget* parent, const std::string& kopfzeile)>;

class CPP_Kornverteilung3 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Kornverteilung3(CPP_Kornverteilung1* sieb, SedimentationAuswahl auswahl = {});
    void SetSedimentationAuswahl(SedimentationAuswahl auswahl) { m_auswahl = std::move(auswahl); }

    void CalcKombination();
    void OnButton1() override; // "Laden"
    void OnButton2() override; // "Löschen"
    void StoreVersuchDaten() override;
    void OnEnterTab() override;
    void OnLeaveTab() override;
    // "Laden" waits for the sedimentation choice; buttons 3 and 4 have no function here.
    bool KnopfBedient(int knopf) const override { return knopf == 2 || (knopf == 1 && m_auswahl); }

    // The boundary grain size the sieve analysis interpolates at: the page's, or before the
    // page was loaded the one stored in the protocol.
    std::string Grenzkorn() const;
    // Shows the values as they are now.
    void zeige();

    Kornkombination m_k;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void anwenden();

    CPP_Kornverteilung1* m_pSieb;
    SedimentationAuswahl m_auswahl;
    bool m_geladen = false;
};

} // namespace pages::classification::ui
