#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/ui/dialog.h"

#include <string>
#include <vector>

class QTreeWidgetItem;

// The title-tree dialog (template 5111): shows a measure's titles from a "titelbaum" text
// (one "titel" per title in pre-order, "id|name|depth") under the root "Maßnahme" (id "0") and
// returns the chosen title's identifier and name. Texts are Windows-1252.
namespace common::ui {

inline constexpr int kMassnahmenBaumDlg = 5111;
inline constexpr const char* kMassnahmeWurzel = cp1252<"Maßnahme">;

class CMassnahmenBaumDlg : public platform::Dialog {
public:
    explicit CMassnahmenBaumDlg(QWidget* parent = nullptr);

    void SetTitelbaum(const std::string& xml) { m_strTitelbaum = xml; }

    // The title selected now (also before OK); null when none.
    QTreeWidgetItem* SelectedItem() const;
    // Selects the item of the identifier; false when there is none.
    bool SelectTitel(const std::string& id);
    // The path shown in 11049.
    std::string PfadText() const;

    // In: the title to select; out: the chosen one.
    std::string m_strTitelID;
    std::string m_strTitelText;
    int m_typ = 0;

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    int InsertTitel(const std::vector<std::string>& zeilen, int index, int tiefe, QTreeWidgetItem* eltern);
    void OnSelchanged();

    std::string m_strTitelbaum;
    QTreeWidgetItem* m_auswahl = nullptr;
    QTreeWidgetItem* m_zuletzt = nullptr;
};

} // namespace common::ui
