#pragma once

#include <QColor>

#include <string_view>

namespace platform {
class ComboBoxControl;
}

// The owner-drawn combo box of the measurement page's test-type choice: ordinary items on a
// pale yellow-olive ground, the selected one in the selection colours of the moment the box was
// made (a later change of the system colours does not reach it).
namespace browser::ui {

class CSchemeComboBox {
public:
    CSchemeComboBox();

    void Attach(platform::ComboBoxControl* box);
    platform::ComboBoxControl* GetBox() const { return m_box; }

    QColor AuswahlHintergrund() const { return m_auswahlHintergrund; }
    QColor AuswahlSchrift() const { return m_auswahlSchrift; }

    // "r g b" in decimal when the first blank stands at position 1 or later, else "rrggbb" in
    // hexadecimal; "," and ";" count as blanks, unreadable parts as 0.
    static QColor ParseFarbe(std::string_view text);

private:
    platform::ComboBoxControl* m_box = nullptr;
    QColor m_auswahlHintergrund;
    QColor m_textFarbe;
    QColor m_auswahlSchrift;
    QColor m_fensterFarbe;
};

} // namespace browser::ui
