#pragma once

#include "common/laststufen_katalog.h"
#include "common/master_data_file.h"
#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The load-stage catalogue of the static plate load test ("laststufen.db"), one class for both
// programs that show it: the choice of a set in the test editor and the catalogue editor of the
// overview program. Both show the sets by name and the 10 first-loading, 4 unloading and 10
// second-loading pressures (MN/m², Windows-1252 texts) of the selected one in the same controls.
//
// Choice (Art::Auswahl, template 3075 of the test editor):
//     CLaststufenKatalogDlg dlg(CLaststufenKatalogDlg::Art::Auswahl, parent);
//     if (dlg.DoModal() == platform::IDOK)
//         use dlg.m_strErst[0..9], dlg.m_strEnt[0..3], dlg.m_strZweit[0..9] (empty where the set
//         has no stage);
//   "&Eintragen" needs a selected set; "&Abbrechen", Enter and Escape cancel. A catalogue that
//   cannot be read is reported (" Die Datei "laststufen.db" konnte nicht geöffnet werden",
//   "Dateifehler!") and the list stays empty, so the user can only cancel.
//
// Editor (Art::Verwaltung, template 3055 of the overview program): new sets, copies, changes and
// deletions through CLaststufenBearbeitenDlg; "&Schließen" writes the catalogue when something
// changed (a failed write is reported and the editor stays open; a catalogue another program
// saved meanwhile is read again, with the changes made here to sets that program left as they
// were); Escape discards the changes.
//
// The catalogue is read from the given "db" folder, or from that of the paths object.
namespace common::ui {

class CLaststufenKatalogDlg : public platform::Dialog {
public:
    enum class Art { Auswahl, Verwaltung };

    static constexpr int kIddAuswahl = 3075;
    static constexpr int kIddVerwaltung = 3055;
    static constexpr int kListe = 11300;
    // The choice's buttons.
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;
    // The editor's buttons.
    static constexpr int kNeu = 1077;
    static constexpr int kDuplizieren = 201;
    static constexpr int kAendern = 202;
    static constexpr int kLoeschen = 203;
    static constexpr int kSchliessen = 204;

    static constexpr int ErstId(int i) { return 40501 + 100 * i; }
    static constexpr int EntId(int j) { return 41601 + 100 * j; }
    static constexpr int ZweitId(int i) { return 40504 + 100 * i; }

    explicit CLaststufenKatalogDlg(Art art = Art::Auswahl, QWidget* parent = nullptr,
                                   std::filesystem::path dbOrdner = {},
                                   const platform::ResourceSet& resources = platform::programResources());

    // The stages of the selected set; after "&Eintragen" those of the chosen one.
    std::array<std::string, 10> m_strErst;
    std::array<std::string, 4> m_strEnt;
    std::array<std::string, 10> m_strZweit;

    // Column 0 of the row: the name of its set line.
    void UpdateItemText(int zeile);
    void ZeigeAuswahl();
    void OnEintragen();
    void OnNeu();
    void OnDuplizieren();
    void OnAendern();
    void OnLoeschen();
    void OnSchliessen();

    // The set lines in list order, and whether the editor changed them.
    const std::vector<std::string>& Zeilen() const { return m_zeilen; }
    bool IstGeaendert() const { return m_bGeaendert; }
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    int BearbeiteSatz(std::string& zeile);
    // Reads the catalogue into the list (which it empties first).
    void Lade();
    void FuegeAn(const std::string& zeile);
    void Waehle(int zeile);

    Art m_art;
    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
    CListenDatei m_datei;
    std::vector<std::string> m_zeilen; // the set lines in row order
    CListenAenderungen m_aenderungen;  // the changes made here, kept over a reading of the file
    bool m_bGeaendert = false;
    bool m_unlesbar = false; // the catalogue is there but could not be read: never written over
};

// "Laststufen": the name and the 24 pressures of one set. Leaving a first- or second-loading
// field, and OK, writes all pressures with three decimals.
class CLaststufenBearbeitenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3054;
    static constexpr int kName = 1086;

    explicit CLaststufenBearbeitenDlg(QWidget* parent = nullptr,
                                      const platform::ResourceSet& resources = platform::programResources());

    std::string m_strZeile; // in: the set line; out (IDOK): the new one, with the number 999
    std::string m_strName;
    Laststufen m_stufen;

    void Normalisiere();

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;
};

} // namespace common::ui
