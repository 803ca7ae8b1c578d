#pragma once

#include "common/ui/label.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/terzaghi_auswertung.h"
#include "pages/classification/terzaghi_kornverteil_punkte.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class CCaptionTable;
}

class QPainter;
class QRect;

// The two pages of the filter stability after Terzaghi: "Berechnung" (template 5103) with the
// three grading curves taken over from grain-size protocols and the four filter conditions, and
// "Sieblinie" (template 109) with the three curves in the grain-size chart. Texts are
// Windows-1252.
namespace pages::classification::ui {

inline constexpr int kTerzaghiVorlage = 5103;
inline constexpr int kTerzaghiDiagramm = 302;

// Ids of the first page.
constexpr int TerzaghiLadenId(int kurve)
{
    return 11301 + kurve;
}
constexpr int TerzaghiLabelId(int kurve)
{
    return 40502 + 2 * kurve;
}
constexpr int TerzaghiSiebId(int kurve, int zeile)
{
    return (408 + zeile) * 100 + 2 + 2 * kurve;
}
constexpr int TerzaghiDurchgangId(int kurve, int zeile)
{
    return TerzaghiSiebId(kurve, zeile) + 1;
}
// d15 (wert 0), d50 (1), d85 (2), A (3), A' (4) of a curve.
constexpr int TerzaghiWertId(int kurve, int wert)
{
    return (wert < 3 ? 409 + wert : 410 + wert) * 100 + 9 + kurve;
}
constexpr int TerzaghiMarkerId(int kurve)
{
    return 41209 + kurve;
}
// The left and right value cells and the result cell of a condition.
constexpr int TerzaghiBedingungId(int bedingung, int zelle)
{
    return zelle < 2 ? (416 + 3 * bedingung) * 100 + 9 + 2 * zelle : (417 + 3 * bedingung) * 100 + 9;
}

// The choice of a grain-size protocol of the measure (CKornverteilAuswahlDlg): its points, d15,
// d50, d85 and label; nothing when the user cancels. The page's factory gives the dialog on the
// open protocol's measure; tests give what the user would choose.
struct KornverteilWahl {
    TerzaghiKornverteilung punkte;
    std::string label;
};
using KornverteilAuswahl = std::function<std::optional<KornverteilWahl>(QWidget* parent, const std::string& kopfzeile)>;

class CPP_Terzaghi2;

class CPP_Terzaghi1 : public base::ui::CVirtPropertyPage {
public:
    // Without a choice "Kornverteilung laden" does nothing.
    explicit CPP_Terzaghi1(KornverteilAuswahl auswahl = {});
    void SetPartner(CPP_Terzaghi2* grafik) { m_pGrafik = grafik; }
    void SetKornverteilAuswahl(KornverteilAuswahl auswahl) { m_auswahl = std::move(auswahl); }

    void CalcFilterstabilitaet();
    // "Kornverteilung laden" of curve 0 (soil), 1 or 2 (filters).
    void OnKornverteilungLaden(int kurve);
    void StoreVersuchDaten() override;
    bool KnopfBedient(int) const override { return false; }
    void OnViewSize(int breite, int hoehe) override;

    TerzaghiDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    KornverteilAuswahl m_auswahl;
    CPP_Terzaghi2* m_pGrafik = nullptr;
    std::vector<std::unique_ptr<common::ui::CMultiStatic>> m_labels;
};

class CPP_Terzaghi2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Terzaghi2(const common::CCaptionTable* captions);
    void SetPartner(CPP_Terzaghi1* berechnung) { m_pBerechnung = berechnung; }

    void OnButton1() override; // "Grafik anpassen"
    bool KnopfBedient(int knopf) const override { return knopf == 1; }
    void OnViewSize(int breite, int hoehe) override;
    void OnEnterTab() override;
    void Neuzeichnen();
    void Zeichne(QPainter& painter, const QRect& rect);

    std::string m_strKurve; // the chart text

protected:
    void onInitDialog() override;

private:
    CPP_Terzaghi1* m_pBerechnung = nullptr;
    const common::CCaptionTable* m_captions;
};

} // namespace pages::classification::ui
