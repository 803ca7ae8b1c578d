#pragma once

#include "common/master_data_file.h"
#include "masterdata/eingabelisten.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>

// "Listenverwaltung": the thirteen input-help lists of "listen.db" that the test editor offers in
// its drop-down fields, each edited as text with one entry per line. The file is written by OK;
// lists of other names in it are written back unchanged. Texts are Windows-1252.
namespace masterdata::ui {

class CListenverwaltungDlg : public platform::Dialog {
public:
    static constexpr int IDD = 146;
    static constexpr int kListen = 1014;
    static constexpr int kEintraege = 1055;
    static constexpr int kBearbeiten = 1001;

    explicit CListenverwaltungDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                  const platform::ResourceSet& resources = platform::programResources());

    void OnSelchangeListen();
    void OnBearbeiten();
    const CEingabelisten& Listen() const { return m_listen; }

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    // Reads the lists from the file (as the editor shows them from now on).
    void Lade();

    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
    common::CListenDatei m_datei{{}};
    CEingabelisten m_listen;
    // The lists edited here (their lines as read and as typed), kept over a reading of the file.
    common::CListenAenderungen m_bearbeitet;
    bool m_unlesbar = false; // the file is there but could not be read: never written over
};

// "Liste bearbeiten": the entries of one list, one per line.
class CListeearbeiten2Dlg : public platform::Dialog {
public:
    static constexpr int IDD = 157;
    static constexpr int kText = 1055;

    explicit CListeearbeiten2Dlg(QWidget* parent = nullptr,
                                 const platform::ResourceSet& resources = platform::programResources());

    std::string m_strText; // in and out (IDOK); lines separated by CR LF

protected:
    void onInitDialog() override;
    void onOK() override;
};

} // namespace masterdata::ui
