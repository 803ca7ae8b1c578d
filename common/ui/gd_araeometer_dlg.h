#pragma once

#include "common/ui/label.h"
#include "platform/ui/dialog.h"

#include <array>
#include <string>

// " Aräometer": one record of the hydrometer device table "gd_Araeometer.db", seven values
// (name; cross-section and bulb volume with 2 decimals; four lengths in cm with 1 decimal).
// The record is "|"-separated Windows-1252 text, item 0 the row number.
namespace common::ui {

class CGD_AraeometerDlg : public platform::Dialog {
public:
    static constexpr int IDD = 5001;
    // Edit of field i (1 to 7) is 40004 + 100 * i.
    static constexpr int editId(int feld) { return 40004 + 100 * feld; }

    explicit CGD_AraeometerDlg(QWidget* parent = nullptr);

    // A field without the characters the file format reserves: "[" and "]" become round
    // brackets, "|" a ";", "@" is dropped, outer white space is trimmed.
    static std::string SaeubereFeld(std::string text);

    std::string m_strDatensatz;           // in: the record; out (IDOK): "999|" and the seven fields, each with "|"
    std::array<std::string, 8> m_strFeld; // index 1 to 7

    // Leaving one of the edits 1 to 6: the numbers are rounded to their decimals.
    void OnKillfocusFeld();

    // The symbols of the two lengths, with their subscripts.
    CMultiStaticC m_symbolSkala;   // 30306 "h<t>1<n>-h<t>0"
    CMultiStaticC m_symbolAbstand; // 30406 "h<t>0"

protected:
    void onInitDialog() override;
    void onOK() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void normalisiere();
};

} // namespace common::ui
