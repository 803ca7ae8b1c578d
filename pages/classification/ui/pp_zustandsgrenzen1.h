#pragma once

#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/zustandsgrenzen_auswertung.h"

#include <array>
#include <string>

namespace common {
class CCaptionTable;
}

class QPainter;
class QRect;

// The entry page of the consistency limits (template 3069): the determinations of the liquid
// limit with their blow counts, of the natural water content and of the plastic limit, the
// over-size correction, and the flow curve, the plasticity band and the consistency scale.
// Evaluates whenever an entry is left, fills the results page and stores fields 2, 4 and 5 of
// daten_speziell. Texts are Windows-1252.
namespace pages::classification::ui {

inline constexpr int kZustandsgrenzenEingabe = 3069;
inline constexpr int kFliessgrenzeDiagramm = 1029;
inline constexpr int kKonsistenzDiagramm = 1030;
inline constexpr int kAusrollgrenzeDiagramm = 1031;

class CPP_Zustandsgrenzen2;

class CPP_Zustandsgrenzen1 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Zustandsgrenzen1(const common::CCaptionTable* captions = nullptr);

    void SetErgebnisSeite(CPP_Zustandsgrenzen2* seite) { m_pErgebnis = seite; }

    void CalcZustandsgrenzen();
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    // The control ids of the three masses of column c (0 to 14; row 0 tare, 1 wet, 2 dry), of
    // the blow count of liquid-limit column k and of the water content shown for column c.
    static int MasseId(int c, int zeile);
    static int SchlagzahlId(int k);
    static int WassergehaltId(int c);

    ZustandsgrenzenDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void ladeVersuch();
    void uebergibErgebnisse();
    void zeichne(int id, QPainter& painter, const QRect& rect);

    const common::CCaptionTable* m_captions;
    CPP_Zustandsgrenzen2* m_pErgebnis = nullptr;
    bool m_bGeladen = false;
    std::array<common::ui::CStatusStatic, kZgSpalten> m_wStatus;
    common::ui::CStatusStatic m_mittelStatus;
    common::ui::CStatusStatic m_ueStatus;
    std::array<common::ui::CMultiStatic, 12> m_beschriftungen;
};

} // namespace pages::classification::ui
