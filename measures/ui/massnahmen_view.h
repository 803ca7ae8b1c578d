#pragma once

#include "measures/massnahmen_liste.h"
#include "measures/ui/label_m.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/tabellen_static.h"
#include "platform/core/registry_store.h"
#include "platform/ui/dialog.h"

#include <functional>
#include <string>
#include <vector>

// The form of the overview program: the measure list with the title trees of expanded
// measures, the notes of the selected measure and title, the information lines and the key-data
// table, and the commands of the form.
namespace measures::ui {

inline constexpr int kIddMassnahmenView = 151;
inline constexpr int kIdListe = 11300;
inline constexpr int kTimerAuswahl = 3;

class CMassnahmenView : public platform::Dialog {
public:
    explicit CMassnahmenView(platform::RegistryStore store = platform::RegistryStore::currentUser());
    ~CMassnahmenView() override;

    // The view's first update: columns, measures, reference files, labels, remembered state.
    // The notes about kept working copies go to hinweise.
    void OnInitialUpdate(const LadeOptionen& optionen, std::vector<std::string>& hinweise);
    // Rebuilds the rows and the list control from the measures.
    void RefreshListe();
    void ToggleAufgeklappt(int zeile);
    void SelectEintrag(const std::string& eintrag);
    void ShowAuswahl();
    // The selection timer's work: marks the chosen row and its subtree, shows the selection.
    void AuswahlTimer();
    void SaveListenZustand();
    // At the end: stores the state, commits every measure. The measures whose write-back failed.
    std::vector<std::string> Beenden();

    // Not yet built: applying a received protocol action to its measure belongs to the next
    // step of the overview. The frame forwards the text all the same.
    int ApplyProtokollAktion(const std::string& text);

    // The end command's close request, given to the frame.
    std::function<void()> onBeenden;

    CMassnahmenListe& liste() { return m_liste; }
    CMassnahmenListCtrl& listCtrl() { return m_listCtrl; }
    CTabellenStatic& tabelle() { return m_tabelle; }
    int selectedRow() const;

protected:
    void onInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SyncListe();
    void OnSortierung();
    std::string RegistryText(const char* name) const;
    void SetRegistryText(const char* name, const std::string& text);

    platform::RegistryStore m_store;
    CMassnahmenListe m_liste;
    CMassnahmenListCtrl m_listCtrl;
    CLabelM m_label212;
    CLabelM m_label213;
    CTabellenStatic m_tabelle;
    LadeOptionen m_optionen;
    bool m_timerAktiv = false;
    bool m_beendet = false;
};

} // namespace measures::ui
