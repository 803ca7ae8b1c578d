#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>

// " Lieferanten": material and supplying works from the input-help lists of "listen.db", for
// the header lines 4 and 5. Texts are Windows-1252.
namespace editor {

class CLieferantenAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 139;
    static constexpr int kMaterial = 1012;
    static constexpr int kLieferant = 1013;
    static constexpr int kMaterialAnzeige = 1004;
    static constexpr int kLieferantAnzeige = 1005;
    static constexpr int kTitel = 211;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    // The lists of the "db" folder of the paths object unless another folder is given.
    explicit CLieferantenAuswahlDlg(QWidget* parent = nullptr, std::filesystem::path dbOrdner = {});

    std::string m_strMaterial;  // out: the selected material, empty when none
    std::string m_strLieferant; // out: the selected supplier, empty when none
    std::string m_strTitel;     // in: the protocol's title line

    void OnSelchangeMaterial();
    void OnSelchangeLieferant();

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    std::filesystem::path m_dbOrdner;
};

} // namespace editor
