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
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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

// One step of a scripted dialog: "wahl <id> <text>" selects the row of that text in a list
// (as a click does), "zeile <id> <n>" row n of a report list, "feld <id> <text>" types a text,
// "befehl <id>" presses a button.
void dialogSchritt(platform::Dialog& d, const std::string& schritt)
{
    std::istringstream in(schritt);
    std::string art;
    int id = 0;
    in >> art >> id;
    std::string text;
    std::getline(in >> std::ws, text);
    if (art == "feld") {
        d.setItemText(id, text);
        d.notifyFrom(platform::NotifyInfo(id, platform::Notification::KillFocus));
    } else if (art == "befehl") {
        d.command(id);
    } else if (art == "zeile") {
        auto* bericht = d.control<platform::ReportListControl>(id);
        const int zeile = std::atoi(text.c_str());
        if (bericht && zeile >= 0 && zeile < bericht->getItemCount())
            bericht->setSelectedItem(zeile);
    } else if (art == "wahl") {
        if (auto* liste = d.control<platform::ListBoxControl>(id)) {
            for (int i = 0; i < liste->getCount(); ++i)
                if (liste->getText(i) == text) {
                    liste->setCurSel(i);
                    d.notifyFrom(platform::NotifyInfo(id, platform::Notification::SelChange));
                }
        } else if (auto* bericht = d.control<platform::ReportListControl>(id)) {
            for (int i = 0; i < bericht->getItemCount(); ++i)
                if (bericht->getItemText(i, 0) == text)
                    bericht->setSelectedItem(i);
        }
    }
}

// "dialog <page> <button>" followed by tab-separated steps for the dialog the button opens: a
// view button 1 to 4, or the id of a button on the page.
int dialog(CPrufexView& view, const std::string& argumente)
{
    std::istringstream kopf(argumente.substr(0, argumente.find('\t')));
    int seite = -1;
    int knopf = 0;
    kopf >> seite >> knopf;
    if (seite < 0 || seite > 2 || !view.Seite(seite) || knopf < 1 || (knopf > 4 && !view.Seite(seite)->item(knopf)))
        return 0;
    std::vector<std::string> schritte;
    for (std::size_t pos = argumente.find('\t'); pos != std::string::npos;) {
        const std::size_t ende = argumente.find('\t', pos + 1);
        schritte.push_back(argumente.substr(pos + 1, ende == std::string::npos ? std::string::npos : ende - pos - 1));
        pos = ende;
    }
    platform::ModalScript script;
    script.answerDialog([&schritte](platform::Dialog& d) {
        for (const std::string& schritt : schritte)
            dialogSchritt(d, schritt);
        return platform::IDCANCEL;
    });
    script.setFailureHandler([](const std::string& f) { std::fprintf(stderr, "lor_test_driver: %s\n", f.c_str()); });
    CVirtPropertyPage& page = *view.Seite(seite);
    if (knopf == 1)
        page.OnButton1();
    else if (knopf == 2)
        page.OnButton2();
    else if (knopf == 3)
        page.OnButton3();
    else if (knopf == 4)
        page.OnButton4();
    else
        page.command(knopf);
    return script.failures().empty() && script.allAnswered() ? 1 : 0;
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

std::unique_ptr<platform::MessageWindow> StartTestDriver(CPrufexApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return nullptr;
    auto fenster = std::make_unique<platform::MessageWindow>("lor_test_driver", "lor2");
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
        if (name == "ueberschreiben") {
            // The opened protocol saved over itself: the save choice confirmed as offered, the
            // question before overwriting answered Yes, the report of the save OK.
            platform::ModalScript script;
            script.answerDialog([](platform::Dialog& d) {
                d.command(platform::IDOK);
                return platform::IDOK;
            });
            script.answerMessageBox(platform::IDYES).answerMessageBox(platform::IDOK);
            script.setFailureHandler(
                [](const std::string& f) { std::fprintf(stderr, "lor_test_driver: %s\n", f.c_str()); });
            return view->Speichern() && script.failures().empty() ? 1 : 0;
        }
        if (name == "schliessen" && app.GetMainFrame()) {
            // Closed as by its close box, after this answer.
            QTimer::singleShot(0, app.GetMainFrame(), [&app] {
                if (app.GetMainFrame())
                    app.GetMainFrame()->close();
            });
            return 1;
        }
        if (name == "dialog")
            return dialog(*view, argument);
        if (name == "ax01")
            return ax01(*view, argument);
        if (name == "knopf") {
            // A view button (201 to 204); its questions are answered Yes, its messages OK.
            platform::ModalScript script;
            for (int i = 0; i < 4; ++i)
                script.answerMessageBox(platform::IDYES);
            view->OnButton(std::atoi(argument.c_str()));
            return 1;
        }
        if (name == "drucken") {
            const auto seiten = platform::printToPdf(argument, app.Druckervorgaben(), *view);
            return seiten ? seiten.value() : 0;
        }
        return 0;
    });
    // Without its window the test driver is simply not reached; the test that drives it fails then.
    (void)fenster->open();
    return fenster;
}

} // namespace editor
