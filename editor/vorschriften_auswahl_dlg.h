#pragma once

#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// "Vorschriftenbezeichnung": the regulation names kept for a test type, one to choose; the
// choice may be marked as the default for future protocols, which rewrites the list file under
// the list lock the overview program's editor of that list takes. Rows are
// "number|name|remark|default flag", Windows-1252.
namespace editor {

class CVorschriftenAuswahlDlg : public platform::Dialog {
public:
    static constexpr int IDD = 3106;
    static constexpr int kListe = 11300;
    static constexpr int kVorgabe = 1075;
    static constexpr int kEintragen = 203;
    static constexpr int kAbbrechen = 204;

    // The list of the "db" folder and the lock folder of the paths object unless other folders
    // are given.
    explicit CVorschriftenAuswahlDlg(QWidget* parent = nullptr, std::filesystem::path dbOrdner = {},
                                     std::filesystem::path lockOrdner = {});

    std::string m_strPruefart; // in: the test type
    std::string m_strZeile;    // out (IDOK): the chosen row; its field 1 is the regulation name
    int m_bVorgabe = 0;        // check box 1075

    void OnEintragen();

protected:
    void onInitDialog() override;

private:
    void SchreibeVorgabe(std::size_t index);

    std::filesystem::path m_dbOrdner;
    std::filesystem::path m_lockOrdner;
    std::vector<std::string> m_zeilen; // the rows; a list line's item data is its index
};

} // namespace editor
