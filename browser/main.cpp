#include "browser/ui/versuche_app.h"
#include "common/system_helpers.h"
#include "pages/base/gruppen.h"
#include "pages/base/inventar.h"
#include "platform/resources/resource_set.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char* argv[])
{
    if (const auto beendet = platform::exportEmbeddedFilesOnRequest())
        return *beendet;
    const bool inventar = std::getenv(pages::base::kInventarVariable) != nullptr;
    std::string programmOrdner;
    const bool ordnerBekannt = common::GetProgrammPfad(programmOrdner);
    const auto argumente = [&argc, argv] { return std::vector<std::string>(argv + 1, argv + argc); };
    // The protocols are read while Qt starts (with Qt's own options among the arguments nothing
    // is begun: InitInstance sees the arguments without them).
    std::optional<browser::ui::StartVorlauf> vorlauf;
    if (!inventar)
        vorlauf.emplace(programmOrdner, argumente());
    QApplication qapp(argc, argv);
    if (ordnerBekannt) {
        // Relative files of the program (logo, clipboard files) are found from here.
        std::error_code ec;
        std::filesystem::current_path(programmOrdner, ec);
    }
    pages::registerLayoutGroups();
    if (inventar) {
        std::fputs(pages::base::DruckInventar().c_str(), stdout);
        return 0;
    }
    browser::ui::CVersucheApp app(browser::ui::StartUmgebung{programmOrdner});
    if (!app.InitInstance(argumente(), vorlauf ? &*vorlauf : nullptr))
        return 0;
    return qapp.exec();
}
