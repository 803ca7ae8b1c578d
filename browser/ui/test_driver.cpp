#include "browser/ui/test_driver.h"

#include "browser/ui/import_dlg.h"
#include "browser/ui/main_frame.h"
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
#include <QDate>
#include <QDateTimeEdit>
#include <QTimer>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace browser::ui {
namespace {

// "<test type>" or "<test type> <variant>" (1017 and 1018 list a row per variant).
int neuesProtokoll(CVersucheView& view, const std::string& argument)
{
    const std::size_t leer = argument.find(' ');
    const std::string pruefart = argument.substr(0, leer);
    const std::string variante = leer == std::string::npos ? std::string() : argument.substr(leer + 1);
    platform::ModalScript script;
    bool gewaehlt = false;
    script.answerDialog([&](platform::Dialog& d) {
        auto& dlg = static_cast<CNeuesProtokollDlg&>(d);
        auto* liste = d.control<platform::ReportListControl>(11300);
        for (int i = 0; liste && i < static_cast<int>(dlg.Zeilen().size()); ++i)
            if (const std::string& zeile = dlg.Zeilen()[static_cast<std::size_t>(i)];
                common::GetToken(zeile, '|', 0) == pruefart &&
                (variante.empty() || common::GetToken(zeile, '|', 4) == variante)) {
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

void waehleProtokoll(CVersucheView& view, const std::string& id)
{
    platform::ReportListControl* liste = view.ProtokollListe().GetList();
    liste->clearSelection();
    if (const int row = view.ProtokollListe().FindZeile(id); row >= 0)
        liste->topLevelItem(row)->setSelected(true);
}

// "loeschen <id>": deleted through the overview; 1 when the list no longer shows it.
int loeschen(CVersucheView& view, const std::string& id)
{
    platform::ModalScript script;
    script.answerMessageBox(platform::IDYES);
    waehleProtokoll(view, id);
    view.DeleteProtokolle();
    return script.failures().empty() && view.ProtokollListe().FindZeile(id) < 0 ? 1 : 0;
}

// "oeffnen <id>": the protocol's row chosen and opened as by a double click; 1 when no message
// box came up unanswered (an editor started, or the one that has it was asked to the front).
int oeffnen(CVersucheView& view, const std::string& id)
{
    platform::ModalScript script;
    waehleProtokoll(view, id);
    if (view.ProtokollListe().FindZeile(id) < 0)
        return 0;
    view.OpenGewaehlteProtokolle();
    return script.failures().empty() ? 1 : 0;
}

// "nummer <id> <nnnn>" and "datum <id> <yyyymmdd>": changed through the overview; 1 when the
// browser's record carries the change the overview forwarded.
int aendern(CVersucheView& view, const std::string& art, const std::string& argumente)
{
    const auto pos = argumente.find(' ');
    if (pos == std::string::npos)
        return 0;
    const std::string id = argumente.substr(0, pos);
    const std::string wert = argumente.substr(pos + 1);
    platform::ModalScript script;
    script.answerDialog([&](platform::Dialog& d) {
        if (art == "nummer") {
            d.setItemText(11003, wert);
        } else if (auto* picker = d.control<platform::DateTimePickerControl>(1033)) {
            picker->editor()->setDate(QDate::fromString(QString::fromStdString(wert), "yyyyMMdd"));
        }
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    waehleProtokoll(view, id);
    if (art == "nummer")
        view.ChangeProtokollnummer();
    else
        view.ChangePruefdatum();
    const common::CProtokoll* p = view.App().Protokolle().FindProtokoll(id);
    if (!p || !script.failures().empty())
        return 0;
    return (art == "nummer" ? p->GetProtokollNr().rfind(wert, 0) == 0 : p->GetPruefdatum() == wert) ? 1 : 0;
}

// "importieren <file>": every protocol of the file, each with the number the number dialog
// proposes; the count of protocols the browser lists afterwards that it did not list before.
int importieren(CVersucheView& view, const std::string& pfad)
{
    const int vorher = view.ProtokollListe().GetList()->getItemCount();
    platform::ModalScript script;
    script.answerDialog([](platform::Dialog& d) {
        d.command(1067); // "Durchsuchen"
        return platform::IDOK;
    });
    script.answerFile(std::filesystem::path(pfad));
    script.answerDialog([&](platform::Dialog& d) {
        CImportListCtrl& liste = static_cast<CImportDlg&>(d).Liste();
        for (int row = 0; row < liste.GetAnzahl(); ++row) {
            liste.SetAngehakt(row, true);
            script.answerDialog([](platform::Dialog& n) {
                n.command(platform::IDOK);
                return platform::IDOK;
            });
            liste.WaehleProtokollNr(row);
        }
        script.answerMessageBox(platform::IDYES);
        script.answerMessageBox(platform::IDOK); // the message after the import
        d.command(platform::IDOK);
        return platform::IDOK;
    });
    view.ImportProtokolle();
    if (!script.failures().empty())
        return 0;
    return view.ProtokollListe().GetList()->getItemCount() - vorher;
}

// "drucken <tab> <pdf> [id ...]": on the tab (0 protocols, 1 measurements) the rows of the
// protocols named (all rows when none is) are selected and printed with Ctrl+P into the PDF file
// the print dialog is answered with; the number of pages printed.
int drucken(CVersucheView& view, const std::string& argumente)
{
    std::istringstream woerter(argumente);
    int tab = 0;
    std::string pdf;
    if (!(woerter >> tab >> pdf))
        return 0;
    std::set<std::string> ids;
    for (std::string id; woerter >> id;)
        ids.insert(id);
    if (auto* tabs = view.control<platform::TabControl>(1000)) {
        tabs->setCurSel(tab);
        view.SwitchTab();
    }
    common::ui::CAppListCtrl& liste = tab == 0 ? static_cast<common::ui::CAppListCtrl&>(view.ProtokollListe())
                                               : static_cast<common::ui::CAppListCtrl&>(view.MessungsListe());
    platform::ReportListControl* zeilen = liste.GetList();
    zeilen->clearSelection();
    for (int row = 0; row < zeilen->getItemCount(); ++row)
        if (const common::ui::ITEMINFOS* satz = liste.GetZeilensatz(row); satz && (ids.empty() || ids.count(satz->id)))
            zeilen->topLevelItem(row)->setSelected(true);
    platform::ModalScript script;
    script.answerPrint(std::filesystem::path(pdf));
    view.command(kIdDrucken);
    if (!script.failures().empty() || !script.allAnswered())
        return 0;
    return tab == 0 ? view.Druckseiten().GetSeitenanzahl() : view.MessungsDruck().GetSeitenanzahl();
}

} // namespace

std::unique_ptr<platform::MessageWindow> StartTestDriver(CVersucheApp& app)
{
    if (!std::getenv("LOR_TEST_DRIVER"))
        return nullptr;
    auto fenster = std::make_unique<platform::MessageWindow>("lor_test_driver", "lor1");
    fenster->setTextHandler([&app](const std::string& befehl) {
        if (befehl == "schliessen" && app.GetMainFrame()) {
            // Closed as by its close box, after this answer.
            QTimer::singleShot(0, app.GetMainFrame(), [&app] {
                if (app.GetMainFrame())
                    app.GetMainFrame()->close();
            });
            return 1;
        }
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
        if (name == "loeschen")
            return loeschen(*view, argument);
        if (name == "oeffnen")
            return oeffnen(*view, argument);
        if (name == "nummer" || name == "datum")
            return aendern(*view, name, argument);
        if (name == "importieren")
            return importieren(*view, argument);
        if (name == "drucken")
            return drucken(*view, argument);
        return 0;
    });
    // Without its window the test driver is simply not reached; the test that drives it fails then.
    (void)fenster->open();
    return fenster;
}

} // namespace browser::ui
