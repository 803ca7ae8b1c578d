#pragma once

#include "common/master_data_file.h"
#include "masterdata/ui/speicherfehler.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// "benutzerdefinierte Siebtürme": the sieve towers of "siebtuerme.db" with the sizes of the
// selected one, written after every confirmed change; and " Siebturm definieren", the editor of
// one tower, whose 3 to 16 sizes are chosen from the sieve catalogue and kept in its order.
// Texts are Windows-1252.
namespace masterdata::ui {

class CSiebtuermeDlg : public platform::Dialog {
public:
    static constexpr int IDD = 141;
    static constexpr int kNeu = 1077;
    static constexpr int kDuplizieren = 201;
    static constexpr int kAendern = 202;
    static constexpr int kLoeschen = 203;
    static constexpr int kSchliessen = 204;
    static constexpr int kNamen = 1034;
    static constexpr int kSiebweiten = 1013;

    explicit CSiebtuermeDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                            const platform::ResourceSet& resources = platform::programResources());

    void OnSelchangeNamen();
    void OnNeu();
    void OnDuplizieren();
    void OnAendern();
    void OnLoeschen();

    // The tower lines in list order.
    std::vector<std::string> Zeilen() const;

protected:
    void onInitDialog() override;
    void onOK() override { endDialog(platform::IDOK); }

private:
    platform::ListBoxControl* namen() const { return control<platform::ListBoxControl>(kNamen); }
    // Writes the towers; the user is told when they were not written, with the given outcome of
    // the change. Towers saved meanwhile by another program are read again and shown instead.
    Gespeichert Speichere(const std::vector<std::string>& zeilen, NichtGespeichert folge = NichtGespeichert::Verworfen);
    int BearbeiteTurm(std::string& zeile, std::string& name);
    // Lists a saved tower under its name at the row and chooses it.
    void ZeigeTurm(int row, const std::string& name, const std::string& zeile);
    void Waehle(int zeile);
    // Reads the towers into the list; false when the file could not be read.
    bool Lade();

    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
    common::CListenDatei m_datei{{}};
    std::vector<std::string> m_zeilen; // every line ever listed; a row's item data is its index
    bool m_unlesbar = false;           // the file is there but could not be read: never written over
};

class CSiebturmDefinierenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 168;
    static constexpr int kName = 1055;
    static constexpr int kAlle = 1014;
    static constexpr int kAusgewaehlt = 1015;
    static constexpr int kOk = 203;
    static constexpr int kAbbrechen = 204;

    explicit CSiebturmDefinierenDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                    const platform::ResourceSet& resources = platform::programResources());

    std::string m_strZeile; // in: the tower line; out (IDOK): the new one
    std::string m_strName;  // out (IDOK): the cleaned name
    int m_nMaxSiebe = 16;

    void OnSelchangeAlle();
    void OnSelchangeAusgewaehlt();
    void OnButtonOk();
    // The chosen sizes from top to bottom.
    std::vector<std::string> Auswahl() const;

protected:
    void onInitDialog() override;
    void onOK() override { endDialog(platform::IDCANCEL); } // Enter is "&Abbrechen", the default button

private:
    platform::ListBoxControl* liste(int id) const { return control<platform::ListBoxControl>(id); }
    static void setzeZeile(platform::ListBoxControl* liste, int row, const std::string& text);

    std::filesystem::path m_dbOrdner;
};

} // namespace masterdata::ui
