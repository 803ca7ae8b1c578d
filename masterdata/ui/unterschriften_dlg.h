#pragma once

#include "platform/core/registry_store.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// "Unterschriften-Bitmap": the signature bitmap of a measure and the printers that print it.
//
// Use (the measure data dialog's signature button): construct it with the master-data folder and
// the user's settings, set m_strUnterschrift (bitmap path, then "¿" and a printer name for each
// printer), run DoModal(); on IDOK take m_strUnterschrift back. Texts are Windows-1252.
namespace masterdata::ui {

// The printers of the workstation, by name, in the order the system lists them.
class CEnumPrinters {
public:
    using Quelle = std::function<std::vector<std::string>()>;
    CEnumPrinters();
    int GetPrinterCount() const { return static_cast<int>(m_namen.size()); }
    // The name of printer index; "Error" past the end.
    std::string GetPrinterName(int index) const;
    // Tests put a list of their own in place of the system's; an empty function restores it.
    static void SetQuelle(Quelle quelle);

private:
    std::vector<std::string> m_namen;
};

class CUnterschriftenBMPDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3076;
    static constexpr int kPfad = 1113;
    static constexpr int kAuswaehlen = 1114;
    static constexpr int kLoeschen = 1115;
    static constexpr int kListe = 11300;

    CUnterschriftenBMPDlg(std::filesystem::path dbOrdner, platform::RegistryStore store, QWidget* parent = nullptr,
                          const platform::ResourceSet& resources = platform::programResources());

    std::string m_strUnterschrift; // in and out
    std::string m_strBitmap;

    void OnBitmapAuswaehlen();
    void OnPfadLoeschen();
    // Where the file choice starts: the folder remembered from the last choice, else the
    // "unterschriften" folder of the "db" folder.
    std::filesystem::path StartOrdner() const;
    platform::ReportListControl* ListCtrl() const { return control<platform::ReportListControl>(kListe); }

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    std::filesystem::path m_dbOrdner;
    platform::RegistryStore m_store;
};

} // namespace masterdata::ui
