#pragma once

#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The device choice of the light falling weight page (" Gerätedaten", template 143): the devices
// of a device table of the master data in a list, the eight values of the one selected in
// read-only edits. The 10 kg and the 15 kg device have one design and differ only in their
// table. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kFallplatteGeraetWerte = 8;
inline constexpr const char* kFallplatteKeineAuswahl = "(keine Auswahl)";

class CLfgGeraetDlg : public platform::Dialog {
public:
    static constexpr int IDD = 143;
    static constexpr int kOk = 201;
    static constexpr int kAbbrechen = 202;
    static constexpr int kTitel = 212;
    static constexpr int kListe = 1012;
    // The edits of the device values 0 to 7 (the ids of the page's header edits).
    static constexpr std::array<int, kFallplatteGeraetWerte> kWertIds{40103, 40203, 40303, 40403,
                                                                      40106, 40206, 40306, 40406};

    explicit CLfgGeraetDlg(QWidget* parent = nullptr) : CLfgGeraetDlg("gd_lfg.db", parent) {}

    std::string m_strTitel; // in: the protocol's title text
    // out: number, falling weight, drop height, plate diameter, sensor number, Evd min, Evd max,
    // settlement range; all empty for "(keine Auswahl)".
    std::array<std::string, kFallplatteGeraetWerte> m_werte;

    // The table file in the "db" folder, its letters' case ignored.
    std::filesystem::path Tabelle() const;
    // Copies the values of list entry index (-1: the first entry) into m_werte and shows them.
    void OnSelchangeListe();

protected:
    CLfgGeraetDlg(std::string dateiname, QWidget* parent);
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::string m_dateiname;
    std::vector<std::string> m_datensaetze; // entry i + 1 of the list shows record i
};

// The 15 kg device, from "gd_lfg15kg.db" (which lor's master-data editor writes as
// "gd_lfg15KG.db").
class CLfg15kgGeraetDlg : public CLfgGeraetDlg {
public:
    explicit CLfg15kgGeraetDlg(QWidget* parent = nullptr) : CLfgGeraetDlg("gd_lfg15kg.db", parent) {}
};

} // namespace pages::compaction::ui
