#include "measures/ui/test_driver.h"

#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/atomic_file.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace measures::ui {

namespace {

std::vector<std::string> Teile(const std::string& text, char trenner)
{
    std::vector<std::string> teile;
    std::string teil;
    std::istringstream in(text);
    while (std::getline(in, teil, trenner))
        teile.push_back(teil);
    return teile;
}

// "befehl <row> <command>" followed by the answers to what it shows, each after a tab: "m<id>"
// answers a message box with that button; "d<steps>" drives a dialog, its steps separated by
// ";": "t<control>=<text>" sets a text, "s<control>=<n>" selects item n of a list box or a
// report list, "c<command>" gives a command. 1 when the command ran and met exactly the answers
// given.
int Befehl(CMassnahmenApp& app, const std::string& text)
{
    const std::vector<std::string> teile = Teile(text, '\t');
    std::istringstream kopf(teile.at(0).substr(7));
    int zeile = -1, befehl = 0;
    kopf >> zeile >> befehl;
    CMassnahmenView& view = *app.view();
    if (zeile >= view.liste().GetZeilenCount() || befehl == 0)
        return 0;
    platform::ModalScript script;
    script.setFailureHandler([](const std::string& f) { std::fprintf(stderr, "lor_test_driver: %s\n", f.c_str()); });
    for (std::size_t i = 1; i < teile.size(); ++i) {
        const std::string& a = teile[i];
        if (a.empty())
            continue;
        if (a[0] == 'm') {
            script.answerMessageBox(std::atoi(a.c_str() + 1));
            continue;
        }
        const std::vector<std::string> schritte = Teile(a.substr(1), ';');
        script.answerDialog([schritte](platform::Dialog& d) {
            for (const std::string& s : schritte) {
                if (s.empty())
                    continue;
                const std::size_t gleich = s.find('=');
                const int id = std::atoi(s.c_str() + 1);
                if (s[0] == 't' && gleich != std::string::npos)
                    d.setItemText(id, s.substr(gleich + 1));
                else if (s[0] == 's' && gleich != std::string::npos) {
                    const int n = std::atoi(s.c_str() + gleich + 1);
                    if (auto* l = d.control<platform::ListBoxControl>(id))
                        l->setCurSel(n);
                    else if (auto* r = d.control<platform::ReportListControl>(id))
                        r->setSelectedItem(n);
                } else if (s[0] == 'c')
                    d.command(id);
            }
            return platform::IDCANCEL;
        });
    }
    view.listCtrl().list()->setSelectedItem(zeile);
    view.AuswahlTimer();
    view.command(befehl);
    return script.failures().empty() && script.allAnswered() ? 1 : 0;
}

} // namespace

std::unique_ptr<platform::MessageWindow> StartTestDriver(CMassnahmenApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return nullptr;
    auto fenster = std::make_unique<platform::MessageWindow>("lor_test_driver", "lor");
    fenster->setTextHandler([&app](const std::string& befehl) {
        const std::string uebersicht = "uebersicht ";
        const std::string laufid = "laufid ";
        if (!app.view())
            return 0;
        if (befehl.rfind("befehl ", 0) == 0)
            return Befehl(app, befehl);
        if (befehl.rfind(uebersicht, 0) == 0) {
            app.view()->listCtrl().list()->setSelectedItem(std::atoi(befehl.c_str() + uebersicht.size()));
            app.view()->OpenProtokollUebersicht(0);
            return 1;
        }
        // "laufid <row> <file>": the run identifier and the file name of the row's measure.
        if (befehl.rfind(laufid, 0) == 0) {
            std::istringstream in(befehl.substr(laufid.size()));
            int zeile = -1;
            std::string datei;
            in >> zeile >> std::ws;
            std::getline(in, datei);
            if (zeile < 0 || zeile >= app.view()->liste().GetZeilenCount() || datei.empty())
                return 0;
            const CMassnahme& m = *app.view()->liste().GetInfo(zeile).massnahme;
            return platform::writeFileAtomic(datei, m.GetMetadatum("ID") + "\n" + m.GetDateiname() + "\n") ? 1 : 0;
        }
        // "beenden": the program ends as by its close command, after this answer.
        if (befehl == "beenden" && app.frame()) {
            QTimer::singleShot(0, app.frame(), [&app] { app.frame()->close(); });
            return 1;
        }
        return 0;
    });
    // Without its window the test driver is simply not reached; the test that drives it fails then.
    (void)fenster->open();
    return fenster;
}

} // namespace measures::ui
