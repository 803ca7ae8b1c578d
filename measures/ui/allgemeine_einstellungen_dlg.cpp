#include "measures/ui/allgemeine_einstellungen_dlg.h"

#include "common/registry_values.h"
#include "common/system_helpers.h"
#include "platform/ui/modal.h"

namespace measures::ui {

namespace {

constexpr const char* kPfadAnteil = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\anteilAlsProzent";
constexpr const char* kPfadProtokollnr = "Software\\Dalvo Pemrit GmbH\\Lor2011.n\\protokollnrDrucken";

} // namespace

CAllgemeineEinstellungenDlg::CAllgemeineEinstellungenDlg(platform::RegistryStore store,
                                                         const platform::ResourceSet& resources)
    : platform::Dialog(IDD, resources), m_store(std::move(store))
{
}

void CAllgemeineEinstellungenDlg::onInitDialog()
{
    m_bAnteilAlsProzent = common::CRegistryDword(kPfadAnteil, 0, true, m_store).Get() != 0 ? 1 : 0;
    m_bProtokollnrDrucken = common::CRegistryDword(kPfadProtokollnr, 1, true, m_store).Get() != 0 ? 1 : 0;
    updateData(false);
}

void CAllgemeineEinstellungenDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kAnteilAlsProzent, m_bAnteilAlsProzent);
    dx.check(kProtokollnrDrucken, m_bProtokollnrDrucken);
}

void CAllgemeineEinstellungenDlg::onOK()
{
    updateData(true);
    // Both are written even when unchanged; the key is made when it is missing.
    const std::pair<const char*, std::pair<std::uint32_t, int>> werte[] = {
        {kPfadAnteil, {0u, m_bAnteilAlsProzent}}, {kPfadProtokollnr, {1u, m_bProtokollnrDrucken}}};
    for (const auto& [pfad, wert] : werte) {
        const auto r = common::CRegistryDword(pfad, wert.first, true, m_store).WriteStatus(wert.second ? 1 : 0);
        if (!r) {
            platform::messageBox(this,
                                 kEinstellungenNichtGespeichert + common::FehlerGrund(r.error()) +
                                     "\n\nEinstellungsdatei: " + m_store.file().string(),
                                 "Allgemeine Einstellungen", platform::MB_ICONERROR);
            return;
        }
    }
    endDialog(platform::IDOK);
}

} // namespace measures::ui
