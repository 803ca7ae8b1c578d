#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// "Fußtextauswahl": the footers of "fusstext.db" to choose one for a measure. Rows show the four
// texts joined by "/" and the font; the result is the chosen row's whole record (Windows-1252):
// number, "|", the four texts separated by "µ", "|", the font code.
//
// Use (the measure data dialog's footer button): construct it with the master-data folder, run
// DoModal(); on IDOK take m_strFusstext.
namespace masterdata::ui {

class CFusstextauswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3074;
    static constexpr int kListe = 11300;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    explicit CFusstextauswahlDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                 const platform::ResourceSet& resources = platform::programResources());

    std::string m_strFusstext; // out (IDOK): the chosen record

    void OnEintragen();
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;

private:
    std::filesystem::path m_dbOrdner;
    std::vector<std::string> m_saetze; // a row's item data is its index
};

} // namespace masterdata::ui
