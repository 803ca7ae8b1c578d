#pragma once

#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The choice of a reference test of the measure: a Proctor test (field density, nuclear gauge,
// binder quantity) or a plate load test (soil replacement thickness), from the side files the
// main program keeps in the runtime folder. Each file line is "[number][header lines][key
// values]" (Windows-1252); the list starts with a row that chooses no reference.
namespace pages::base::ui {

// " Die Datei <pfad> konnte nicht geöffnet werden": a side file of reference tests that cannot be
// read, by its path as shown.
std::string BezugsdateiNichtGeoeffnet(const std::string& pfad);

class CBezugsAuswahlDlg : public platform::Dialog {
public:
    static constexpr int kListe = 11300;
    static constexpr int kTitel = 212;
    static constexpr int kLabels = 1016;
    static constexpr int kWerte = 1017;
    static constexpr int kEintragen = 201;
    static constexpr int kAbbrechen = 202;

    // Given by the caller.
    std::string m_strFenstertitel;
    std::string m_strTitel;
    std::string m_strDateiname;            // the measure file name
    std::string m_strProtNrPraefix;        // the measure's protocol number prefix
    std::filesystem::path m_runtimeOrdner; // the paths object's runtime folder when empty

    // The result: [0] the protocol number as stored (empty for no reference), [1] to [8] values.
    std::array<std::string, 9> m_strBezug;

    // The list's row change (also called by the window system).
    void OnItemchangedListe();
    virtual void OnEintragen();

protected:
    CBezugsAuswahlDlg(int idd, bool proctor, QWidget* parent);
    void onInitDialog() override;
    // Fills the value edit from the selected row; false when not exactly one row is selected.
    bool ZeigeDetails();
    // The selected row's line; empty when none.
    std::string gewaehlteZeile(int* row = nullptr) const;
    platform::ReportListControl* liste() const { return control<platform::ReportListControl>(kListe); }

    const bool m_bProctor;
    std::vector<std::string> m_zeilen; // the list's lines; a row's item data is its index
};

class CBezugsproctorAuswahlDlg : public CBezugsAuswahlDlg {
public:
    static constexpr int IDD = 3067;
    static constexpr int kKorndichte = 1045;
    static constexpr int kUeberkorn = 1046;

    explicit CBezugsproctorAuswahlDlg(QWidget* parent = nullptr);

    // Kind: 0 no reference, 1 without oversize and grain density, 2 with oversize only, 3 with
    // grain density only, 4 with both. Values: the eight values joined by "|".
    void GetBezug(std::string& protNr, int& bezugsArt, std::string& werte) const;

    // Rows ordered by their whole line, the no-reference row first; descending from 100 on.
    static int CompareBezug(const std::string& a, const std::string& b, int sortierung);

    int m_nBezugsArt = 0;
    int m_bUeberkorn = 0;
    int m_bKorndichte = 0;
    unsigned char m_bKorndichteDa = 0;
    unsigned char m_bUeberkornDa = 0;

    void OnColumnclickListe(int spalte);
    void OnEintragen() override;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void sortiere(int sortierung);
};

class CBezugsPlattendruckDlg : public CBezugsAuswahlDlg {
public:
    static constexpr int IDD = 3080;

    explicit CBezugsPlattendruckDlg(QWidget* parent = nullptr);

    // Values: Ev1, Ev2 and Ev2/Ev1 joined by "|", followed by five empty ones.
    void GetBezug(std::string& protNr, std::string& werte) const;
};

} // namespace pages::base::ui
