#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/troxler_auswertung.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>

// The gauge page of the nuclear gauge (template 3071): the gauge, up to five test points with
// three readings of each of the two quantities of the input mode, their means and the derived
// third quantity; and the input-mode dialog (template 156). The mode belongs to the protocol; the
// profile value "InputMode" of section "Troxler" gives it to a protocol that has none and
// remembers the last stored one. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kTroxlerSeite1 = 3071;

class CPP_Troxler2;

// "Eingabemodus": the three modes as radio buttons 1018 to 1020.
class CPP_TroxlerEingabeModus : public platform::Dialog {
public:
    static constexpr int IDD = 156;
    explicit CPP_TroxlerEingabeModus(QWidget* parent = nullptr);

    int m_nModus = 0; // in: the preset; out (OK): the chosen mode

protected:
    void doDataExchange(platform::DataExchange& dx) override;
};

class CPP_Troxler1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Troxler1();
    ~CPP_Troxler1() override;

    void SetPartner(CPP_Troxler2* partner) { m_pPartner = partner; }

    void CalcDichte();
    void OnButton1() override;
    void OnButton2() override;
    bool KnopfBedient(int knopf) const override { return knopf == 1 || knopf == 2; }
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    // The profile value of the mode: its section and key.
    static constexpr const char* kProfilSektion = "Troxler";
    static constexpr const char* kProfilEintrag = "InputMode";

    TroxlerSpalten m_spalten;
    TroxlerGeraet m_geraet;
    int m_modus = kModusWT;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeigeModus();
    void nachRechnung();

    CPP_Troxler2* m_pPartner = nullptr;
    std::array<common::ui::CMultiStatic, 9> m_symbole;
};

} // namespace pages::compaction::ui
