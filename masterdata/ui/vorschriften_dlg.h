#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>

// "Vorschriften": the test types, to edit the regulation names of one of them. The list of a type
// is created with its built-in default name when it does not exist yet, then edited in the table
// editor. Texts are Windows-1252.
namespace masterdata::ui {

class CVorschriften4BezDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3077;
    static constexpr int kListe = 11300;
    static constexpr int kBearbeiten = 203;
    static constexpr int kSchliessen = 204;

    explicit CVorschriften4BezDlg(std::filesystem::path dbOrdner, QWidget* parent = nullptr,
                                  const platform::ResourceSet& resources = platform::programResources());

    void OnBearbeiten();
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;
    void onOK() override { OnBearbeiten(); }

private:
    std::filesystem::path m_dbOrdner;
    const platform::ResourceSet& m_resources;
};

} // namespace masterdata::ui
