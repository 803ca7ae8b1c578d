#include "browser/ui/versuche_app.h"
#include "common/system_helpers.h"
#include "pages/base/gruppen.h"
#include "pages/base/inventar.h"
#include "platform/core/system.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/program_end.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char* argv[])
{
    platform::reportFileSizeLimitAsError();
    if (const auto beendet = platform::exportEmbeddedFilesOnRequest())
        return *beendet;
    QApplication qapp(argc, argv);
    std::string programmOrdner;
    if (common::GetProgrammPfad(programmOrdner)) {
        // Relative files of the program (logo, clipboard files) are found from here.
        std::error_code ec;
        std::filesystem::current_path(programmOrdner, ec);
    }
    pages::registerLayoutGroups();
    if (std::getenv(pages::base::kInventarVariable)) {
        std::fputs(pages::base::DruckInventar().c_str(), stdout);
        return 0;
    }
    browser::ui::CVersucheApp app(browser::ui::StartUmgebung{programmOrdner});
    platform::ProgramEnd ende([&app] { app.BeendenOhneFrage(); });
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    if (!app.InitInstance(args))
        return 0;
    return ende.exec();
}
