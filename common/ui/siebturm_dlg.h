#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// " Siebturm aufstellen": the sieves of a grain size test, chosen from a stored sieve tower of
// "siebtuerme.db" or one by one from the sieve catalogue. Sizes are Windows-1252 decimal texts
// joined by "|".
namespace common::ui {

// Unless skip is set: adds the texts of more that target lacks (exact text), then sorts target
// ascending by value, equal values keeping their order.
void MergeSiebweiten(std::vector<std::string>& target, const std::vector<std::string>& more, int skip);

class CSiebturmDlg : public platform::Dialog {
public:
    static constexpr int IDD = 141;
    static constexpr int kTuerme = 1034;
    static constexpr int kSiebweiten = 1014;
    static constexpr int kAusgewaehlt = 1015;
    static constexpr int kText = 211;
    static constexpr int kKatalog = 201;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    // The files of the "db" folder and the lock folder of the paths object unless other folders
    // are given.
    explicit CSiebturmDlg(QWidget* parent = nullptr, std::filesystem::path dbOrdner = {},
                          std::filesystem::path lockOrdner = {});

    std::string m_strSiebe; // in: the sizes in use; out (IDOK): the chosen sizes, ascending
    std::string m_strText;  // shown at the top
    int m_nMaxSiebe = 16;

    void ReadSiebtuerme();
    void ApplySiebauswahl(const std::string& siebe);

    // The handlers of the lists' selection changes and the buttons.
    void OnSelchangeTuerme();
    void OnSelchangeSiebweiten();
    void OnSelchangeAusgewaehlt();
    void OnKatalog();
    void OnEintragen();

    // The chosen sizes as shown, joined by "|".
    std::string Auswahl() const;

protected:
    void onInitDialog() override;

private:
    platform::ListBoxControl* liste(int id) const { return control<platform::ListBoxControl>(id); }
    static void setzeZeile(platform::ListBoxControl* liste, int row, const std::string& text);

    std::filesystem::path m_dbOrdner;
    std::filesystem::path m_lockOrdner;
    std::vector<std::string> m_turmZeilen; // the file lines of the towers; item data is the index
};

} // namespace common::ui
