#pragma once

#include "platform/core/registry_store.h"

#include <QPointer>

#include <optional>
#include <string>

namespace platform {
class ReportListControl;
}

// Report lists that keep, per user, their column widths and column order in the program's
// profile: widths as "%d;" per column under the entry, the order under the entry + "_Order".
namespace common::ui {

class CPersListCtrl {
public:
    CPersListCtrl() = default;
    virtual ~CPersListCtrl();
    CPersListCtrl(const CPersListCtrl&) = delete;
    CPersListCtrl& operator=(const CPersListCtrl&) = delete;

    // The list window this control works on (created by a dialog template or by its owner).
    void Attach(platform::ReportListControl* list);
    platform::ReportListControl* GetList() const { return m_list; }
    // Where the profile lives: the user's store and the program's profile name.
    void SetProfil(platform::RegistryStore store, std::string app);

    // After the owner inserted the columns: keeps the three and applies the stored layout.
    void LoadColumnLayout(const std::string& section, const std::string& entry, const std::string& defaults);
    void ResetColumnLayout();
    // Writes the current widths and order (when section and entry are set), once. The owner
    // keeps this object as a member, so it goes before the owner's child windows do.
    void OnDestroy();

    const std::string& GetSection() const { return m_section; }
    const std::string& GetEntry() const { return m_entry; }

protected:
    QPointer<platform::ReportListControl> m_list;

private:
    std::string profileString(const std::string& entry, const std::string& fallback) const;
    void writeProfileString(const std::string& entry, const std::string& value);

    std::optional<platform::RegistryStore> m_store;
    std::string m_app;
    std::string m_section;
    std::string m_entry;
    std::string m_defaults;
    bool m_geschrieben = false;
};

} // namespace common::ui
