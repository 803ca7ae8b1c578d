#pragma once

#include "pages/classification/ui/pp_terzaghi.h"
#include "pages/classification/ui/sedimentation_auswahl_dlg.h"

namespace pages::classification::ui {

// "Kornverteilung auswählen": a grain-size protocol (1000) of the measure with its grading-curve
// points, for the filter stability. It shows the protocol choice of the sedimentation under its
// own caption. (The comparison of curves brings the full choice with its Proctor mode.)
class CTerzaghiKornverteilAuswahlDlg : public CProtokollWerteAuswahlDlg {
public:
    explicit CTerzaghiKornverteilAuswahlDlg(QWidget* parent = nullptr);
    KornverteilWahl m_wahl; // out (IDOK)

protected:
    void onInitDialog() override;
    std::vector<std::pair<std::string, std::string>> uebernehmen(const common::CProtokoll& protokoll) override;
};

// The choice among the protocols of the measure (the page's factory gives the open protocol's).
std::optional<KornverteilWahl> TerzaghiKornverteilungWaehlen(QWidget* parent, const std::string& kopfzeile,
                                                             const base::ui::MassnahmeUmfeld& massnahme);

// Places the two filter stability pages under the tabs of test type 1015 (called by the
// generated registerPageGroups).
void registerTerzaghiSeiten();

} // namespace pages::classification::ui
