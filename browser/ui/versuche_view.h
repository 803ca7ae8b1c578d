#pragma once

#include "browser/ui/eckdaten_list_ctrl.h"
#include "browser/ui/tabellen_static.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/ui/dialog.h"

#include <string>

// The browser's form view (template 101): note, buttons, the tab control with the protocol list,
// and above it the selection display of the one selected protocol (title path, caption table,
// key data). Re-scans the editors' protocol locks every second.
namespace browser::ui {

class CVersucheApp;

inline constexpr int kLockScanTimer = 444;

class CVersucheView : public platform::Dialog {
public:
    explicit CVersucheView(CVersucheApp& app);
    ~CVersucheView() override;

    void OnInitialUpdate();
    void SwitchTab();
    void UpdateTabElemente();
    void UpdateAuswahlAnzeige();

    void ClearListe(common::ui::CProtokollListCtrl& liste);
    void FillProtokollListe(common::ui::CProtokollListCtrl& liste);
    void ScanProtokollLocks();
    // Forwarded protocol actions are applied to the lists here (a later step fills this in);
    // until then every text is ignored, as for texts that are no action of this measure.
    void ApplyProtokollAktion(const std::string& text);

    // The services the shared list controls call.
    std::string GetVersuchsartName() const;
    bool SelectVersuchsart(const std::string& pruefartID, int variante);
    std::string GetTitelText(const std::string& titelID) const;

    common::ui::CProtokollListCtrl& ProtokollListe() { return m_protokollListe; }
    CTabellenStatic& Tabelle() { return m_tabelle; }
    CEckdatenListCtrl& EckdatenListe() { return m_eckdatenListe; }
    const std::string& Notiz() const { return m_notiz; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layout(int breite, int hoehe);

    CVersucheApp& m_app;
    common::ui::CProtokollListCtrl m_protokollListe;
    CEckdatenListCtrl m_eckdatenListe;
    CTabellenStatic m_tabelle;
    std::string m_notiz;
    bool m_eingerichtet = false;
};

} // namespace browser::ui
