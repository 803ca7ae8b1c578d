#pragma once

#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/proctor_auswertung.h"

#include <array>
#include <memory>
#include <string>

// The entry page of the Proctor test (template 3012): the mould, up to ten specimens with their
// masses and heights, the over-size grain and the grain density. Evaluates on every change,
// hands the results and chart lists to the graph page and stores fields 2 to 5 and the dry
// densities of the measurement rows. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kProctorEingabe = 3012;
inline constexpr int kManuell = 30003;

class CPP_Proctor2;

class CPP_Proctor1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Proctor1();
    ~CPP_Proctor1() override;

    void SetGrafikSeite(CPP_Proctor2* grafik) { m_pGrafik = grafik; }

    void CalcProctor();
    void OnManuell();
    void EnableWassergehaltEingabe();
    void OnButton1() override;
    void OnButton4() override;
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    ProctorDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void ladeVersuch();
    void uebergibGrafik();
    void sortiereSpalten();

    CPP_Proctor2* m_pGrafik = nullptr;
    std::array<common::ui::CMultiStatic, 14> m_captions;
    std::array<common::ui::CStatusStatic, kProctorSpalten> m_wStatus;
};

} // namespace pages::compaction::ui
