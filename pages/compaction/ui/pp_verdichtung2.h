#pragma once

#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/verdichtung_auswertung.h"
#include "platform/ui/dialog.h"

#include <array>
#include <memory>
#include <string>

// The degree-of-compaction page of field density (template 3058): per test point the water
// content and dry density of the first page, the pore shares against the grain density, the
// reference Proctor test (typed or chosen from the measure), the over-size correction and the
// degree of compaction beside its target. The nuclear gauge's page (CPP_Troxler2, template 3072)
// is the same page without heading, status colours, target styling and tooltip. Texts are
// Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kVerdichtungSeite2 = 3058;

class CPP_Verdichtung1;

class CPP_Verdichtung2 : public base::ui::CVirtPropertyPage {
public:
    CPP_Verdichtung2();
    ~CPP_Verdichtung2() override;

    void SetPartner(CPP_Verdichtung1* partner) { m_pPartner = partner; }
    // The measure's file name (the reference list) and the caption of the reference dialog.
    void SetMassnahmeDatei(const std::string& datei) { m_massnahmeDatei = datei; }

    void CalcVerdichtungsgrad();
    void StoreVersuchDaten() override;
    void OnEnterTab() override;
    // The view's buttons have no function here.
    bool KnopfBedient(int) const override { return false; }
    // The reference choice of an "auswählen" button (column 0 to 4).
    void OnBezugsproctor(int spalte);
    // The page's texts as the controls show them now.
    GradSpalten& AktuelleSpalten();
    // Shows the texts and applies the read-only rules of the kinds.
    void ZeigeSpalten();

    GradSpalten m_spalten;

protected:
    CPP_Verdichtung2(int templateId, bool einfach);
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    // What the first page gives each column.
    virtual std::array<GradEingang, kVerdichtungSpalten> eingang() const;
    // The first item of the page's print data in field 4.
    virtual int druckItem() const;

private:
    void nurLesen();
    void farben();

    const bool m_einfach; // the nuclear gauge's plain page
    CPP_Verdichtung1* m_pPartner = nullptr;
    std::string m_massnahmeDatei;
    std::array<common::ui::CMultiStatic, 5> m_symbole;
    std::array<common::ui::CStatusEdit, 3 * kVerdichtungSpalten> m_status;
    std::array<common::ui::CSollEdit, kVerdichtungSpalten> m_soll;
    std::array<common::ui::CLabel, kVerdichtungSpalten> m_groesser;
};

} // namespace pages::compaction::ui
