#pragma once

#include "platform/ui/dialog.h"

#include <string>
#include <vector>

// The filter of one column of the measurement list (template 142): two conditions (operator and
// value) joined by "und" or "oder". In: the definition, the column caption, the value
// suggestions and the wished position (screen pixels); out on OK: the new definition.
namespace browser::ui {

// A typed value holding the field separator of the measurement rows.
inline constexpr const char* kFilterwertMitTrenner = "Ein Filterwert darf kein \"|\" enthalten.";

class CFilterSetzenDlg : public platform::Dialog {
public:
    explicit CFilterSetzenDlg() : platform::Dialog(142) {}

    std::vector<std::string> m_werte;
    std::string m_definition;
    int m_x = 0;
    int m_y = 0;
    int m_op1 = 0;
    int m_op2 = 0;
    int m_oder = 0;
    std::string m_spalte;

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    void onInitDialog() override;
    void onOK() override;
};

} // namespace browser::ui
