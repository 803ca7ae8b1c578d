#pragma once

#include "platform/resources/rc_script.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {
class Dialog;
class ReportListControl;
class TabControl;
} // namespace platform

// Checks of built windows as a user meets them: where a click lands, and whether texts fit their
// controls. Used by the walk over every template of the built programs and by the tests of
// windows whose texts are set at run time.
namespace common::ui::testing {

// Whether a control of this class and style takes clicks: edits, combo boxes, list boxes, report
// lists, trees, tabs, push buttons, check and radio boxes, spin controls, date pickers, scroll
// bars and statics with SS_NOTIFY. Group boxes and other statics take none.
bool nimmtKlicks(const platform::RcControl& control);

// A click at the centre of one control.
struct Klick {
    std::size_t index = 0;       // the clicked control in template order
    std::size_t erreicht = 0;    // the control the click reached (template order)
    bool erreichtNichts = false; // it reached no control of the template
};

// Clicks the centre of every visible, enabled control of the shown dialog that takes clicks, as
// the mouse does (through the window, so the window system's hit test decides), and tells which
// control each click reached. Popups a click opens are closed again.
std::vector<Klick> klickeJedeMitte(platform::Dialog& dialog);

// Why the text does not fit the control as its class and style lay it out in the control's
// font (word wrap unless no-wrap; the tagged texts of multi-font statics with their sub- and
// superscripts); nothing when it fits. Statics, push buttons, check and radio boxes and group
// boxes; other kinds always fit.
std::optional<std::string> passtNicht(const platform::RcControl& control, const QWidget& widget,
                                      const std::string& text);

// Every template control of the dialog whose current text does not fit: "<id or #index> \"text\": reason".
struct TextBefund {
    std::size_t index = 0;
    int id = 0;
    std::string text;
    std::string grund;
};
std::vector<TextBefund> textePassenNicht(const platform::Dialog& dialog);

// Every line of a frame (a frame static or a group box) that runs through a visible input
// control (edit, combo box, list, tree, date picker, spin control) instead of around it:
// "<frame> <control>", with the names of steuerName.
std::vector<std::string> rahmenDurchSteuer(const platform::Dialog& dialog);

// Column captions wider than their columns ("caption: reason"), and tab labels that do not fit.
std::vector<std::string> spaltenPassenNicht(const platform::ReportListControl& liste);
std::vector<std::string> reiterPassenNicht(const platform::TabControl& reiter);

// The face the dialog's template asks for when the program fell back to another one.
std::optional<std::string> schriftFehlt(const platform::Dialog& dialog);

// "<id>" or "#<index>" for messages.
std::string steuerName(const platform::Dialog& dialog, std::size_t index);

} // namespace common::ui::testing
