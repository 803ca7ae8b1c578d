#pragma once

#include "editor/combobox_verw1.h"
#include "platform/core/registry_store.h"
#include "platform/ui/dialog.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The header-line dialog: the sixteen header lines of a protocol on three tabs, each line a
// drop-down of suggestions (input-help lists, all protocols of the measure, protocols of this
// test type) with the measure's presets for lines 0, 2 and 12 drawn in colour. Windows-1252.
namespace editor {

// Item data of preset entries: the first preset of a key and any further one.
inline constexpr std::uint64_t kVorgabeErste = 700;
inline constexpr std::uint64_t kVorgabeWeitere = 701;

// A combo box that draws preset entries in dark blue, with a line above the first preset.
class CColorComboBox {
public:
    static void Attach(platform::ComboBoxControl* box);
};

// One tab's sixteen boxes (child dialog); line i is combo box 1002 + i.
class CKopfzeilenComboboxenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 131;
    static constexpr int kErsteZeile = 1002;
    static constexpr int kProtokollNr = 1044;

    CKopfzeilenComboboxenDlg();
    platform::ComboBoxControl* zeile(int i) const { return control<platform::ComboBoxControl>(kErsteZeile + i); }
};

class CKopfzeilenAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 130;
    static constexpr int kTab = 1000;
    static constexpr int kSeitenflaeche = 1003;
    static constexpr int kTitel = 211;
    static constexpr int kOK = 201;
    static constexpr int kAbbrechen = 202;
    static constexpr int kLieferanten = 203;
    static constexpr int kTabs = 3;
    static constexpr const char* kProfilEintrag = "m_nAktTab";

    explicit CKopfzeilenAuswahlDlg(QWidget* parent = nullptr);
    ~CKopfzeilenAuswahlDlg() override;

    // Tab 0 from the input-help lists, tab 1 from all protocols, tab 2 from this test type's,
    // for the lines 0 to 8 and 12 to 15 (the date and times get none).
    void SetVorschlaege(const CComboboxVerw1& verw);

    // Given by the page.
    unsigned char m_bStationJeMessung = 0;
    int m_nAktTab = 0;
    std::array<std::array<std::string, kKopfzeilen>, kTabs> m_strVorschlaege;
    std::string m_strWerte; // in: sixteen values each followed by "|"; out: the tab's sixteen joined by "|"
    std::string m_strTitel;
    // From the application: the measure's number prefix and identifier (for the preset file).
    std::string m_strProtNrPraefix;
    std::string m_strMassnahmeId;
    // Where the preset file, the input-help lists and the profile are; the program's by default.
    std::filesystem::path m_runtimeOrdner;
    std::filesystem::path m_dbOrdner;
    platform::RegistryStore m_profil = platform::RegistryStore::currentUser();
    std::string m_strProfilAnwendung = "lor2";

    CKopfzeilenComboboxenDlg* Seite(int tab) const { return m_dlgZeilen[std::size_t(tab)].get(); }

    void OnSelchangeTab();
    void OnLieferanten();

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    std::vector<std::pair<int, std::string>> leseVorgaben() const; // (line, preset) in file order
    void setzeAufAllenTabs(int zeile, const std::string& text);

    std::array<std::unique_ptr<CKopfzeilenComboboxenDlg>, kTabs> m_dlgZeilen;
};

} // namespace editor
