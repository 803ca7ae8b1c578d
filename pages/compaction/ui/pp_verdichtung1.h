#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/verdichtung_auswertung.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>

// The first field density page (template 3057): up to five test points with their location, the
// water content, the volume of the hole by the protocol's procedure and the soil sample with its
// densities; and the choice of the volume procedure (template 137). Calculates on every edit it
// leaves and hands on to the degree-of-compaction page. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kVerdichtungSeite1 = 3057;

// The refusal to choose the volume procedure of a protocol whose test method (by its short name)
// has already fixed it.
std::string VolumenBereitsBestimmt(const std::string& kuerzel);

class CPP_Verdichtung2;

// " Auswahl des Prüfverfahrens": the four procedures; OK gives the id of the chosen one, or -1.
class CAuswahlVerdichtungPruefverfahrenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 137;
    static constexpr int kListe = 1012;
    explicit CAuswahlVerdichtungPruefverfahrenDlg(QWidget* parent = nullptr);

    int m_nPruefverfahren = 0; // in: the preset; out (OK): the chosen id or -1

protected:
    void onInitDialog() override;
    void onOK() override;
};

class CPP_Verdichtung1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Verdichtung1();
    ~CPP_Verdichtung1() override;

    void SetPartner(CPP_Verdichtung2* partner) { m_pPartner = partner; }

    void CalcDichte();
    void OnButton4() override;
    bool KnopfBedient(int knopf) const override { return knopf == 4; }
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;
    // The cutting-cylinder choice of a "Gerätedaten" button (column 0 to 4).
    void OnGeraetedaten(int spalte);
    // The heading with the procedure's suffix.
    std::string Ueberschrift() const;

    DichteSpalten m_spalten;
    int m_verfahren = kKeinVerfahren;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeigeVerfahren();
    void nachRechnung();

    CPP_Verdichtung2* m_pPartner = nullptr;
    std::array<common::ui::CMultiStatic, 2> m_symbole;
};

} // namespace pages::compaction::ui
