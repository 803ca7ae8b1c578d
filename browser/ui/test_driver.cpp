#include "browser/ui/test_driver.h"

#include "browser/ui/neues_protokoll_dlg.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/text_helpers.h"
#include "platform/core/atomic_file.h"
#include "platform/ipc/message_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QCoreApplication>

#include <cstdlib>
#include <string>

namespace browser::ui {
namespace {

int neuesProtokoll(CVersucheView& view, const std::string& pruefart)
{
    platform::ModalScript script;
    bool gewaehlt = false;
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = static_cast<CNeuesProtokollDlg&>(d);
        auto* liste = d.control<platform::ReportListControl>(11300);
        for (int i = 0; liste && i < static_cast<int>(dlg.Zeilen().size()); ++i)
            if (common::GetToken(dlg.Zeilen()[static_cast<std::size_t>(i)], '|', 0) == pruefart) {
                liste->setSelectedItem(i);
                gewaehlt = true;
                d.command(platform::IDOK);
                return platform::IDOK;
            }
        return platform::IDCANCEL;
    });
    view.NewProtokoll();
    return gewaehlt && script.failures().empty() ? 1 : 0;
}

int schreibeListe(CVersucheView& view, const std::string& datei)
{
    const platform::ReportListControl* liste = view.ProtokollListe().GetList();
    std::string text;
    for (int row = 0; row < liste->getItemCount(); ++row) {
        for (int col = 0; col < liste->columnCount(); ++col)
            text += (col ? "|" : "") + liste->getItemText(row, col);
        text += "\n";
    }
    return platform::writeFileAtomic(datei, text) ? 1 : 0;
}

// The measurement list of one test type as the measurements tab shows it: the column captions
// first, then one line per row.
int schreibeMessungen(CVersucheView& view, const std::string& argumente)
{
    const auto pos = argumente.find(' ');
    if (pos == std::string::npos)
        return 0;
    view.FillMessungsListe(view.MessungsListe(), argumente.substr(0, pos), nullptr);
    const platform::ReportListControl* liste = view.MessungsListe().GetList();
    if (!liste)
        return 0;
    std::string text;
    for (int col = 0; col < liste->columnCount(); ++col)
        text += (col ? "|" : "") + platform::fromQt(liste->headerItem()->text(col));
    text += "\n";
    for (int row = 0; row < liste->getItemCount(); ++row) {
        for (int col = 0; col < liste->columnCount(); ++col)
            text += (col ? "|" : "") + liste->getItemText(row, col);
        text += "\n";
    }
    return platform::writeFileAtomic(argumente.substr(pos + 1), text) ? 1 : 0;
}

} // namespace

void StartTestDriver(CVersucheApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return;
    auto* fenster = new platform::MessageWindow("lor_test_driver", "lor1");
    fenster->setTextHandler([&app](const std::string& befehl) {
        CVersucheView* view = app.GetView();
        const auto pos = befehl.find(' ');
        if (!view || pos == std::string::npos)
            return 0;
        const std::string name = befehl.substr(0, pos);
        const std::string argument = befehl.substr(pos + 1);
        if (name == "neues_protokoll")
            return neuesProtokoll(*view, argument);
        if (name == "liste")
            return schreibeListe(*view, argument);
        if (name == "messungen")
            return schreibeMessungen(*view, argument);
        return 0;
    });
    (void)fenster->open();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [fenster] { delete fenster; });
}

} // namespace browser::ui
