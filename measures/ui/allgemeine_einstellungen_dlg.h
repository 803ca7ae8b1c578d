#pragma once

#include "platform/core/registry_store.h"
#include "platform/ui/dialog.h"

// "Allgemeine Einstellungen": the two print settings of the user, read again by the printing
// programs at every printed page. A setting that cannot be written is reported and the dialog
// stays open.
namespace measures::ui {

// The opening of the message when a setting cannot be written; the reason and the settings file
// follow.
inline constexpr const char* kEinstellungenNichtGespeichert = "Die Einstellungen konnten nicht gespeichert werden.\n";

class CAllgemeineEinstellungenDlg : public platform::Dialog {
public:
    static constexpr int IDD = 154;
    static constexpr int kAnteilAlsProzent = 1053;
    static constexpr int kProtokollnrDrucken = 1054;

    explicit CAllgemeineEinstellungenDlg(platform::RegistryStore store = platform::RegistryStore::currentUser(),
                                         const platform::ResourceSet& resources = platform::programResources());

    int m_bAnteilAlsProzent = 0;
    int m_bProtokollnrDrucken = 0;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;
    void onOK() override;

private:
    platform::RegistryStore m_store;
};

} // namespace measures::ui
