/*
 * Prepares the process, then runs one editor on one hand-over file. The current folder and the
 * page registrations are in place before the application object is built, and the event loop
 * starts only once InitInstance has accepted the file. The export of embedded files and the
 * inventory listing end the program before that.
 */
#include "common/system_helpers.h"
#include "editor/prufex_app.h"
#include "pages/base/gruppen.h"
#include "pages/base/inventar.h"
#include "pages/base/ui/seiten_inventar.h"
#include "platform/core/system.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/program_end.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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
    // The whole command line is the name of the hand-over file, blanks included.
    std::string befehlszeile;
    // The arguments "a" and "b.xml" give "a b.xml"; without arguments the text stays empty.
    for (int i = 1; i < argc; ++i)
        befehlszeile += (i > 1 ? " " : "") + std::string(argv[i]);
    pages::registerLayoutGroups();
    pages::registerPageGroups();
    if (std::getenv(pages::base::kInventarVariable)) {
        std::fputs((pages::base::DruckInventar() + pages::base::ui::SeitenInventar()).c_str(), stdout);
        return 0;
    }
    editor::CPrufexApp app(editor::StartUmgebung{programmOrdner});
    // Declared after app, so it is destroyed first and its callback never meets a dead app.
    platform::ProgramEnd ende([&app] { app.BeendenOhneFrage(); });
    if (!app.InitInstance(befehlszeile))
        return 0;
    const int ergebnis = ende.exec();
    app.ExitInstance();
    return ergebnis;
}
