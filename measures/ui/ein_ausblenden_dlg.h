#pragma once

#include "measures/ausgeblendete_massnahmen.h"
#include "measures/ui/pers_list_ctrl_m.h"
#include "platform/core/cp1252_literal.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// "Maßnahmen ein-/ausblenden": every measure file of the measure folder with name, client,
// contractor and prefix; a ticked row is shown by the overview, a cleared one hidden from its
// next start on. OK rewrites "ausgeblMassn.db" with the user's changes (see
// SchreibeAusgeblendete); a failure is reported and the dialog stays open.
namespace measures::ui {

// The list of hidden measures could not be written (its path follows).
inline constexpr const char* kAusgeblendeteNichtGespeichert =
    cp1252<"Die Liste der ausgeblendeten Maßnahmen konnte nicht gespeichert werden.">;
// After the measures to show were chosen: the choice holds from the next start on.
inline constexpr const char* kEinAusblendenNachNeustart =
    cp1252<"Die gemachten Veränderungen werden erst nach Neustart des Programms wirksam!">;

class CEinAusblendenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 194;
    static constexpr int kListe = 11300;

    struct Ordner {
        std::filesystem::path massnahmen; // the measure files
        std::filesystem::path db;         // "ausgeblMassn.db"
        std::filesystem::path lock;       // the lock while it is written
        Workstation workstation;
    };
    // ausgeblendet: the hidden measures as the program read them at its start; shown when the
    // list file cannot be read now.
    CEinAusblendenDlg(Ordner ordner, std::set<std::string> ausgeblendet, QWidget* parent = nullptr,
                      const platform::ResourceSet& resources = platform::programResources());

    CPersListCtrlM m_listMassnahmen;
    // The direction of the last header click (0 ascending, 100 descending), kept while the
    // program runs.
    inline static int s_nSortRichtung = 0;

    void OnColumnClick(int spalte);
    static int CompareItems(const std::string& key1, const std::string& key2, int parameter)
    {
        return CompareEinAus(key1, key2, parameter);
    }
    platform::ReportListControl* Liste() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    Ordner m_ordner;
    std::set<std::string> m_ausgeblendetStart;
    std::vector<std::string> m_sortKeys;              // a row's item data is its index here
    std::map<std::string, bool> m_ausgeblendetAnfang; // hidden when the dialog opened, by file name
};

} // namespace measures::ui
