#pragma once

#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

// For the tests of the programs: finds what a user could click but what would do nothing, that
// is enabled command entries and push buttons without a handler. Each finding is described
// ("menu 57607 &Drucken", "button 102 of dialog 101").
namespace platform::testing {

// The enabled entries of a menu bar or menu (with its sub-menus) whose command has no handler,
// after the menu asked its enabler again.
inline std::vector<std::string> toteMenuEintraege(QWidget* menu, const std::function<bool(int)>& hatHandler)
{
    std::vector<std::string> tot;
    updateMenuCommands(menu);
    for (const MenuCommand& c : menuCommands(menu))
        if (c.enabled && !hatHandler(c.id))
            tot.push_back("menu " + std::to_string(c.id) + " " + c.text);
    return tot;
}

// The enabled push buttons of a dialog and of every dialog inside it (pages, forms) whose
// dialog has no handler for them.
inline std::vector<std::string> toteKnoepfe(Dialog& wurzel)
{
    std::vector<std::string> tot;
    std::vector<Dialog*> dialoge{&wurzel};
    for (Dialog* kind : wurzel.findChildren<Dialog*>())
        dialoge.push_back(kind);
    for (Dialog* d : dialoge) {
        if (!d->dialogTemplate())
            continue;
        for (const RcControl& c : d->dialogTemplate()->controls) {
            auto* knopf = dynamic_cast<QPushButton*>(d->item(c.id));
            if (knopf && knopf->isEnabled() && !d->hasCommand(c.id))
                tot.push_back("button " + std::to_string(c.id) + " of dialog " + std::to_string(d->templateId()));
        }
    }
    return tot;
}

// Whether each command entry of a menu bar or menu (with its sub-menus) is enabled, after the
// menu asked its enabler again; by command id.
inline std::map<int, bool> befehlsZustand(QWidget* menu)
{
    updateMenuCommands(menu);
    std::map<int, bool> zustand;
    for (const MenuCommand& c : menuCommands(menu))
        zustand[c.id] = c.enabled;
    return zustand;
}

} // namespace platform::testing
