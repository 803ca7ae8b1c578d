#pragma once

#include "common/master_data_file.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The sieve catalogue editor and its size input. Sizes are mesh widths in mm as decimal texts
// with "." (Windows-1252); the list stays in ascending numeric order.
namespace common::ui {

// A typed size made canonical ("1,50" -> "1.5", "010" -> "10", ".5" -> "0.5"); nothing for a
// text that is no size (two points, other characters, zero, empty).
std::optional<std::string> NormalisiereSiebweite(std::string text);

// Where the size goes into the ascending list: the index to insert before, or nothing when a
// size of the same value (within 1e-6) is listed already.
std::optional<int> SiebweitenEinfuegePosition(const std::vector<std::string>& liste, const std::string& siebweite);

// " Neues Sieb": asks for one size; OK is taken only with a valid size.
class CNeuesSiebDlg : public platform::Dialog {
public:
    static constexpr int IDD = 186;
    static constexpr int kEditSiebweite = 1004;

    explicit CNeuesSiebDlg(QWidget* parent = nullptr);

    std::string m_strSiebweite; // the accepted size

protected:
    void onOK() override;
};

// " Siebweitenkatalog": shows the catalogue (the built-in sizes when it is missing or empty),
// adds and deletes sizes, and writes "siebweiten.db" on OK.
class CSiebweitenVerwaltungDlg : public platform::Dialog {
public:
    static constexpr int IDD = 145;
    static constexpr int kListe = 11300;
    static constexpr int kNeuesSieb = 1005;
    static constexpr int kSiebLoeschen = 1206;

    // The catalogue of the "db" folder of the paths object unless another folder is given.
    explicit CSiebweitenVerwaltungDlg(QWidget* parent = nullptr, std::filesystem::path dbOrdner = {});

    std::vector<std::string> Siebweiten() const; // the list as shown
    void OnNeuesSieb();
    void OnSiebLoeschen();

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    platform::ListBoxControl* liste() const { return control<platform::ListBoxControl>(kListe); }
    void Lade();
    void AktualisiereLoeschen();

    std::filesystem::path m_dbOrdner;
    CListenDatei m_datei;    // as read, to see a save by another program meanwhile
    bool m_unlesbar = false; // the catalogue is there but could not be read: never written over
};

} // namespace common::ui
