#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/ui/kornverteilung_dialoge.h"
#include "platform/core/cp1252_literal.h"

#include <array>
#include <functional>
#include <string>

// The sieve analysis page of the grain size distribution (template 3010, tab
// "Auswaagetabelle"): sixteen sieves and the pan with up to three weighings each, the sample
// mass, the residues and passing values with the limits of the grading band, and the eighteen
// results of the grading curve with their print flags. It hands the grading-curve text to the
// graph page and stores fields 0, 2, 4 and 5. Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kSiebanalyse = 3010;
// Said once when the top sieve holds a residue.
inline constexpr const char* kRueckstandHinweis = cp1252<"Hinweis: Rückstand auf dem obersten Sieb!">;

class CPP_Kornverteilung2;
class CPP_Kornverteilung3;

class CPP_Kornverteilung1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Kornverteilung1();
    ~CPP_Kornverteilung1() override;

    // The graph page and the page of the sedimentation values, kept for the page's life.
    void SetPartner(CPP_Kornverteilung2* grafik, CPP_Kornverteilung3* sedimentation);

    // The whole evaluation of the page's texts, shown with its colours and notice.
    void CalcSieblinie();
    // Any change of the page's model, followed by showing what the last evaluation gives.
    void Auswerten(const std::function<SiebAnzeige(Siebanalyse&)>& aenderung);
    void UpdateSchaleninhalt();
    void LoadGrenzwerte();
    void UpdateFeinanteilText();
    // A band chosen in a band dialog (stored form in field 2, row limits, evaluation, chart).
    void BandUebernehmen(const std::string& bandZeile);

    void OnButton1() override; // "Siebturm"
    void OnButton2() override; // "Sieblinienbereich"
    void OnButton3() override; // "Arbeitsweise"
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;
    void OnEnterTab() override;
    void OnLeaveTab() override;
    void OnEinstellungen() override;
    bool HatEinstellungen() const override { return true; }
    bool KnopfBedient(int knopf) const override { return knopf <= 3; }

    // The evaluation's umfeld: curve text of the graph page, boundary size of the
    // sedimentation page.
    SiebUmfeld Umfeld() const;

    Siebanalyse m_s;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeige(const SiebAnzeige& anzeige);
    std::string kopfzeile() const;

    CPP_Kornverteilung2* m_pGrafik = nullptr;
    CPP_Kornverteilung3* m_pSedimentation = nullptr;
    std::array<CMinMaxStatic, kSiebe> m_grenzen;
    CMinMaxStatic m_grenzKopf;
    common::ui::CLabel m_grenzLabel;
    common::ui::CMultiStatic m_winkelSymbol;
    std::array<int, kKennwerte> m_flags{};
};

} // namespace pages::classification::ui
