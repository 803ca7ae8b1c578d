#include "measures/ui/test_driver.h"

#include "measures/ui/main_frame.h"
#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/atomic_file.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/controls.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <sstream>
#include <string>

namespace measures::ui {

void StartTestDriver(CMassnahmenApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return;
    auto* fenster = new platform::MessageWindow("lor_test_driver", "lor");
    fenster->setTextHandler([&app](const std::string& befehl) {
        const std::string uebersicht = "uebersicht ";
        const std::string laufid = "laufid ";
        if (!app.view())
            return 0;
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
    (void)fenster->open();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [fenster] { delete fenster; });
}

} // namespace measures::ui
