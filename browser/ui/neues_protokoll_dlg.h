#pragma once

#include "platform/core/cp1252_literal.h"
#include "platform/ui/dialog.h"

#include <filesystem>
#include <string>
#include <vector>

// The choice of the test type and variant of a new protocol (template 138): the catalogue's
// types, then those of the additional type file "versuchsarten_zel.db". In: the title (identifier
// and name) the protocol is filed under and the measure's title tree; out on OK: the type's
// identifier and its variant text (and the title, which the hidden button 1044 could change).
namespace browser::ui {

// OK without a chosen test type.
inline constexpr const char* kPruefartWaehlen = cp1252<"eine Prüfart muss ausgewählt sein">;

class CNeuesProtokollDlg : public platform::Dialog {
public:
    // zusatzDatei: the additional type file (in the data folder's tmp folder).
    explicit CNeuesProtokollDlg(std::filesystem::path zusatzDatei)
        : platform::Dialog(138), m_zusatzDatei(std::move(zusatzDatei))
    {
    }

    std::string m_titelID;
    std::string m_titelName;
    // The measure's title tree ("titelbaum" text) for the title choice of button 1044.
    std::string m_titelbaum;
    std::string m_pruefartID;
    std::string m_variante;

    // The rows listed, each of seven "|"-separated items.
    const std::vector<std::string>& Zeilen() const { return m_zeilen; }

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void OnSelchange();
    // Button 1044 "...": the title under which the protocol is filed, chosen in the title tree.
    void OnTitelWaehlen();

    std::filesystem::path m_zusatzDatei;
    std::vector<std::string> m_zeilen;
};

} // namespace browser::ui
