#include "measures/ui/massnahmen_app.h"
#include "platform/core/system.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/program_end.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::reportFileSizeLimitAsError();
    if (const auto beendet = platform::exportEmbeddedFilesOnRequest())
        return *beendet;
    QApplication app(argc, argv);
    measures::ui::CMassnahmenApp lor(platform::programFolder());
    platform::ProgramEnd ende([&lor] { lor.BeendenOhneFrage(); });
    if (!lor.InitInstance())
        return 0;
    return ende.exec();
}
