#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/classification/zustandsgrenzen_auswertung.h"

#include <array>
#include <string>

namespace common {
class CCaptionTable;
}

class QPainter;
class QRect;

// The results page of the consistency limits (template 3070): w, wL, wp, Ip, Ic and IL and the
// plasticity chart. It computes nothing; the entry page fills its texts and its chart text.
namespace pages::classification::ui {

inline constexpr int kZustandsgrenzenErgebnis = 3070;
inline constexpr int kPlastizitaetDiagramm = 1032;

class CPP_Zustandsgrenzen2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Zustandsgrenzen2(const common::CCaptionTable* captions = nullptr);

    // Shows the texts again (when the window exists) and redraws the chart.
    void ZeigeErgebnisse();

    std::array<std::string, kZgErgebnisse> m_ergebnisse; // w, wL, wp, Ip, Ic, IL, spare
    std::string m_strGrafik;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void zeichne(QPainter& painter, const QRect& rect);

    const common::CCaptionTable* m_captions;
};

} // namespace pages::classification::ui
