#pragma once

#include "common/ui/label.h"
#include "platform/ui/dialog.h"

#include <string>

namespace common {
class CProtokollnummern;
}

// The protocol number dialog (template 5110): proposes the next free number of a test-type
// abbreviation in a measure, lists the numbers taken, shows at once whether the typed number
// is taken, and reserves the chosen one in the measure's side file. Texts are Windows-1252.
namespace common::ui {

inline constexpr int kProtokollnummerDlg = 5110;
inline constexpr int kIdNichtSpeichern = 110;
inline constexpr const char* kNummerVergeben = "Diese Protokollnummer ist zwischenzeitlich vergeben worden!";
inline constexpr const char* kNummerNichtReserviert = "Die Protokollnummer konnte nicht reserviert werden!";

class CProtokollnummerDlg : public platform::Dialog {
public:
    explicit CProtokollnummerDlg(QWidget* parent = nullptr);

    // Given before the dialog is shown.
    common::CProtokollnummern* m_pNummern = nullptr;
    std::string m_strKuerzel;
    std::string m_strPraefix;
    std::string m_strStart;

    // Kept by the dialog.
    std::string m_strNaechste; // prefix-nnnn-abbreviation
    std::string m_strNummer;   // the number field, four digits
    std::string m_strErgebnis; // nnnn-abbreviation
    bool m_bNichtSpeichern = false;

    // Reads, trims and checks the number field; true when the number is free.
    bool PruefeNummer();
    void OnSpin(int delta);
    void OnKillfocusNummer();
    bool IsVergebenShown() const;

protected:
    void onInitDialog() override;
    void onOK() override;

private:
    void fillList();
    std::string normalisiert() const;

    CLabel m_label;
};

} // namespace common::ui
