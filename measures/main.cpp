#include "measures/ui/massnahmen_app.h"
#include "platform/core/system.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    measures::ui::CMassnahmenApp lor(platform::programFolder());
    if (!lor.InitInstance())
        return 0;
    return QApplication::exec();
}
