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
// The question the dialog asks, by m_typ: the title of a new protocol, of one or of several
// protocols moved; and what it shows for any other m_typ.
inline constexpr const char* kTitelFuerNeuesProtokoll = cp1252<"Wählen Sie bitte den Titel für das neue Protokoll aus">;
inline constexpr const char* kTitelFuerProtokoll =
    cp1252<"Welchem Titel soll das gewählte Protokoll zugeordnet werden?">;
inline constexpr const char* kTitelFuerProtokolle =
    cp1252<"Welchem Titel sollen die gewählten Protokolle zugeordnet werden?">;
inline constexpr const char* kUngueltigerTyp = cp1252<"UNGÜLTIGER WERT FÜR m_typ GESETZT">;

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
