#pragma once

#include "common/ui/massnahmen_baum_dlg.h"
#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "editor/tests/editor_test_support.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// The editor as lor2 runs it in the test process, for a test type's tests of its pages in the
// editor (<name>_lor2_test.cpp): started on a new protocol, its tabs and buttons, its save.
namespace editor::testing {

// Starts the editor on a new protocol of the type as lor1 hands it over (identifier, general
// data and sub-type abbreviation as given); null when it does not start.
inline std::unique_ptr<CPrufexApp>
starteNeuesProtokoll(EditorUmgebung& umgebung, const std::string& pruefart, const std::string& kuerzel = "PV",
                     const std::string& id = "240101120000",
                     const std::string& allgemein = "{|Norm}{Damm|||||||||20240131|||||}{}")
{
    const std::string name =
        umgebung.uebergabe(uebergabeXml(pruefart, kNeuanlage, protokollXml(pruefart, id, allgemein, kuerzel)));
    auto app = std::make_unique<CPrufexApp>(StartUmgebung{umgebung.programm()});
    if (!app->InitInstance(name))
        return nullptr;
    return app;
}

inline CPrufexView& ansicht(CPrufexApp& app)
{
    return *app.GetMainFrame()->GetView();
}

// Shows the tab as a click on it does.
inline void zeigeTab(CPrufexView& view, int tab)
{
    view.Tabs()->setCurSel(tab);
    view.ZeigeTab();
}

// Which of the view's buttons 201 to 204 are enabled on the tab: "1" or "0" each.
inline std::string knoepfeAn(CPrufexView& view, int tab)
{
    zeigeTab(view, tab);
    std::string an;
    for (int id = 201; id <= 204; ++id)
        an += view.item(id) && view.item(id)->isEnabled() ? '1' : '0';
    return an;
}

// The answers to the save of a new protocol: the proposed number, the title "3" of the measure's
// title tree, and the message that it was saved.
inline void beantworteSpeichern(platform::ModalScript& script)
{
    script.answerDialog([](platform::Dialog& d) {
        d.command(platform::IDOK);
        return 0;
    });
    script.answerDialog([](platform::Dialog& d) {
        EXPECT_TRUE(static_cast<common::ui::CMassnahmenBaumDlg&>(d).SelectTitel("3"));
        d.command(platform::IDOK);
        return 0;
    });
    script.answerMessageBox(platform::IDOK);
}

} // namespace editor::testing
