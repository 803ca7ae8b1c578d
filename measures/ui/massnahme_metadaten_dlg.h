#pragma once

#include "platform/ui/dialog.h"

#include <string>
#include <vector>

// "Maßnahmevorgabedaten": named default texts of a measure, one tab per text, edited in one
// multi-line field. The dialog knows no keys and writes nothing. The caller sets the measure's
// name, the tab titles and as many texts, runs it and on IDOK reads m_bGeaendert and
// m_arrWerte (trailing white space removed).
namespace measures::ui {

class CMassnahmeMetadatenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 183;
    static constexpr int kTabs = 1095;
    static constexpr int kWert = 1096;

    explicit CMassnahmeMetadatenDlg(const platform::ResourceSet& resources = platform::programResources());

    int m_bGeaendert = 0;
    std::vector<std::string> m_arrVorher; // the texts as given, to tell a change text by text
    std::string m_strMassnahmeName;
    std::vector<std::string> m_arrTitel;
    std::vector<std::string> m_arrWerte;
    std::string m_strWert;
    int m_nAktuell = 0;

    void OnSelchangeTab();
    platform::TabControl* Tabs() const { return control<platform::TabControl>(kTabs); }

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    std::string& Aktuell();
};

} // namespace measures::ui
