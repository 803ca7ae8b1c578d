#pragma once

#include "browser/spalten_filter.h"
#include "browser/ui/messungs_list_ctrl.h"
#include "browser/ui/scheme_combo_box.h"
#include "common/ui/protokoll_list_ctrl.h"
#include "platform/ui/dialog.h"

#include <string>
#include <vector>

class QMenu;

// The two pages of the browser's tab control: the protocol page (template 3010) with the list of
// the measure's protocols, and the measurement page (template 3012) with the list of their
// measurements, the test-type choice, the column filters, "Alles markieren" and two counters.
namespace browser::ui {

class CVersucheView;

class CPage1 : public platform::Dialog {
public:
    explicit CPage1(CVersucheView& view) : platform::Dialog(3010), m_view(view) {}

    common::ui::CProtokollListCtrl m_liste;

    void Einrichten();
    void OnSpaltenZuruecksetzen() { m_liste.ResetColumnLayout(); }
    // Right click in the list: the context menu, only over a row.
    void OnRclickListe(int row);
    // The list's context menu (the first pop-up of menu 139, not shown yet); its entries are
    // enabled as the view serves their commands. Null without the resource.
    QMenu* KontextMenu();

protected:
    void onOK() override {}
    void onCancel() override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    CVersucheView& m_view;
};

class CPage3 : public platform::Dialog {
public:
    explicit CPage3(CVersucheView& view) : platform::Dialog(3012), m_view(view) {}

    FilterListe m_filter{};
    CSchemeComboBox m_versuchsart;
    CMessungsListCtrl m_liste;
    std::vector<std::string> m_versuchsartIds;

    // With a sort parameter (see CMessungsListCtrl::SortItems) the rows come in its order.
    void RefillMessungen(int sortierung = -1);
    // The test type of the current choice; empty for "Alle Versuchsarten".
    std::string AktuellePruefart() const;
    void UpdateAnzahl();
    // The filter dialog of a column, opened at the cursor.
    void SetSpaltenfilter(int spalte);
    void OnAllesMarkieren();
    void OnAlleFilterEntfernen();
    void OnSpaltenZuruecksetzen() { m_liste.ResetColumnLayout(); }

protected:
    void onInitDialog() override;
    void onOK() override {}
    void onCancel() override {}
    void resizeEvent(QResizeEvent* event) override;

private:
    CVersucheView& m_view;
};

} // namespace browser::ui
