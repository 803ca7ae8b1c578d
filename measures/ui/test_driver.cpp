#include "measures/ui/test_driver.h"

#include "measures/ui/massnahmen_app.h"
#include "measures/ui/massnahmen_list_ctrl.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/controls.h"

#include <QCoreApplication>

#include <cstdlib>
#include <string>

namespace measures::ui {

void StartTestDriver(CMassnahmenApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return;
    auto* fenster = new platform::MessageWindow("lor_test_driver", "lor");
    fenster->setTextHandler([&app](const std::string& befehl) {
        const std::string uebersicht = "uebersicht ";
        if (befehl.rfind(uebersicht, 0) != 0 || !app.view())
            return 0;
        app.view()->listCtrl().list()->setSelectedItem(std::atoi(befehl.c_str() + uebersicht.size()));
        app.view()->OpenProtokollUebersicht(0);
        return 1;
    });
    (void)fenster->open();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [fenster] { delete fenster; });
}

} // namespace measures::ui
