#include "editor/test_driver.h"

#include "editor/main_frame.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "pages/base/ui/virt_property_page.h"
#include "platform/ipc/message_window.h"
#include "platform/paint/printing.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace editor {
namespace {

int feld(CPrufexView& view, const std::string& argumente)
{
    std::istringstream in(argumente);
    int seite = -1;
    int id = 0;
    in >> seite >> id;
    std::string text;
    std::getline(in >> std::ws, text);
    if (seite < 0 || seite > 2 || !view.Seite(seite) || !view.Seite(seite)->item(id))
        return 0;
    CVirtPropertyPage& page = *view.Seite(seite);
    page.setItemText(id, text);
    page.notifyFrom(platform::NotifyInfo(id, platform::Notification::KillFocus));
    return 1;
}

int speichern(CPrufexView& view)
{
    platform::ModalScript script;
    const auto bestaetigen = [](platform::Dialog& d) {
        d.command(platform::IDOK);
        return platform::IDOK;
    };
    script.answerDialog(bestaetigen).answerDialog(bestaetigen).answerMessageBox(platform::IDOK);
    script.setFailureHandler([](const std::string& f) { std::fprintf(stderr, "lor_test_driver: %s\n", f.c_str()); });
    return view.Speichern() && script.failures().empty() ? 1 : 0;
}

// The AX 01 import of the plate load page: the file and the row of the choice as a user picks them.
int ax01(CPrufexView& view, const std::string& argumente)
{
    std::istringstream in(argumente);
    int zeile = -1;
    in >> zeile;
    std::string pfad;
    std::getline(in >> std::ws, pfad);
    platform::ModalScript script;
    bool gewaehlt = false;
    script.answerFile(std::filesystem::path(pfad));
    script.answerDialog([&](platform::Dialog& d) {
        auto* liste = d.control<platform::ReportListControl>(11300);
        if (liste && zeile >= 0 && zeile < liste->getItemCount()) {
            liste->setSelectedItem(zeile);
            d.command(203);
            gewaehlt = true;
        }
        return platform::IDCANCEL;
    });
    script.setFailureHandler([](const std::string& f) { std::fprintf(stderr, "lor_test_driver: %s\n", f.c_str()); });
    view.OnImport(true);
    return gewaehlt && script.failures().empty() ? 1 : 0;
}

} // namespace

void StartTestDriver(CPrufexApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return;
    auto* fenster = new platform::MessageWindow("lor_test_driver", "lor2");
    fenster->setTextHandler([&app](const std::string& befehl) {
        CPrufexView* view = app.GetMainFrame() ? app.GetMainFrame()->GetView() : nullptr;
        if (!view)
            return 0;
        const auto pos = befehl.find(' ');
        const std::string name = befehl.substr(0, pos);
        const std::string argument = pos == std::string::npos ? std::string() : befehl.substr(pos + 1);
        if (name == "feld")
            return feld(*view, argument);
        if (name == "speichern")
            return speichern(*view);
        if (name == "ax01")
            return ax01(*view, argument);
        if (name == "drucken") {
            const auto seiten = platform::printToPdf(argument, app.Druckervorgaben(), *view);
            return seiten ? seiten.value() : 0;
        }
        return 0;
    });
    (void)fenster->open();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [fenster] { delete fenster; });
}

} // namespace editor
