#include "measures/ui/main_frame.h"

#include "common/control_texts.h"
#include "common/protokoll_aktion.h"
#include "common/system_helpers.h"
#include "measures/startup.h"
#include "measures/ui/dialoge.h"
#include "measures/ui/ein_ausblenden_dlg.h"
#include "measures/ui/massnahmen_view.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/core/system.h"
#include "platform/ipc/message_sender.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>

#include <cstdio>
#include <system_error>

namespace measures::ui {

namespace {

// A command's string-table entry is its status-bar text while the menu item is highlighted.
void setzeStatustexte(const QList<QAction*>& aktionen)
{
    for (QAction* a : aktionen) {
        if (a->menu())
            setzeStatustexte(a->menu()->actions());
        else if (auto text = platform::programResources().string(a->data().toInt()))
            a->setStatusTip(platform::toQt(text->substr(0, text->find('\n'))));
    }
}

} // namespace

CMainFrame::CMainFrame(std::string lockOrdner, std::string computer, std::string user,
                       platform::WindowDirectory directory)
    : m_directory(std::move(directory))
{
    m_hauptsperre = HauptsperrePfad(lockOrdner, computer, user);
    // Without its main lock this workstation only hides from the network-wide check.
    if (auto sperre = NimmHauptsperre(m_hauptsperre, computer, user, common::GetTimestamp()))
        m_hauptsperreDatei = std::move(sperre.value());

    m_befehle[57664] = [this] { OnAppAbout(); };
    m_befehle[32829] = [this] { OnEinAusblenden(); };
    if (const platform::RcMenu* menu = platform::programResources().menu(128))
        platform::fillMenuBar(
            menuBar(), *menu, [this](int id) { command(id); }, [this](int id) { return IsCommandEnabled(id); });
    setzeStatustexte(menuBar()->actions());
    statusBar()->showMessage(QString());
    // The indicator panes of the status bar beside its free pane.
    for (const char* anzeige : {"UF", "NUM", "RF"})
        statusBar()->addPermanentWidget(new QLabel(QString::fromLatin1(anzeige), statusBar()));
    const std::string titel = HauptfensterTitel(platform::programVersion().parts);
    setWindowTitle(platform::toQt(titel));

    m_window = std::make_unique<platform::MessageWindow>(std::string(common::kMainWindowClass), titel, m_directory);
    m_window->setTextHandler([this](const std::string& text) { return OnCopyData(text); });
    m_window->setFrontHandler([this] { platform::bringToFront(this); });
    // Without its message window the program runs alone: the other programs do not find it, as when it is not running.
    (void)m_window->open();
}

CMainFrame::~CMainFrame()
{
    m_window.reset();
    m_hauptsperreDatei.freigeben();
}

void CMainFrame::setView(CMassnahmenView* view)
{
    m_view = view;
    // A window smaller than the form scrolls it, as a form view does; a larger one gives the
    // form (and its list) the room.
    auto* flaeche = new QScrollArea(this);
    flaeche->setFrameShape(QFrame::NoFrame);
    flaeche->setWidgetResizable(true);
    flaeche->setFocusPolicy(Qt::NoFocus); // Tab goes through the form's controls alone
    view->setMinimumSize(view->size());
    flaeche->setWidget(view);
    setCentralWidget(flaeche);
    view->onBeenden = [this] { CheckProgrammeGeschlossen(); };
    // "B&auabschnitte von" and the menu "&Ansicht" share their letter.
    platform::preferFormMnemonics(view, menuBar());
    platform::updateMenuCommands(menuBar());
}

void CMainFrame::GroesseNachForm()
{
    if (!m_view)
        return;
    resize(m_view->minimumSize() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height()));
}

void CMainFrame::command(int id)
{
    if (const auto it = m_befehle.find(id); it != m_befehle.end()) {
        it->second();
        return;
    }
    if (m_view)
        m_view->command(id);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    return m_befehle.count(id) != 0 || (m_view && m_view->isCommandEnabled(id));
}

void CMainFrame::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.runModal(this);
}

void CMainFrame::OnEinAusblenden()
{
    if (!m_view)
        return;
    const LadeOptionen& o = m_view->optionen();
    CEinAusblendenDlg dlg({o.massnahmenOrdner, m_view->DbOrdner(), o.lockOrdner, o.workstation}, o.ausgeblendet, this);
    if (dlg.DoModal() != platform::IDOK)
        return;
    platform::messageBox(this, kEinAusblendenNachNeustart, "Ein-/Ausblenden", platform::MB_ICONEXCLAMATION);
}

bool CMainFrame::CheckProgrammeGeschlossen()
{
    const bool offen =
        !m_directory.findByTitle(common::kBrowserTitleText).empty() || !m_directory.findByTitle("Titel: ").empty();
    if (offen) {
        const std::string text = SchliessenVerweigertText(std::filesystem::path(m_hauptsperre).parent_path());
        if (!text.empty()) {
            platform::messageBox(this, text, "Achtung!", platform::MB_ICONEXCLAMATION);
            return false;
        }
    }
    m_schliessenErlaubt = true;
    return close();
}

void CMainFrame::BeendenOhneFrage()
{
    m_schliessenErlaubt = true;
    // No protocol action is taken any more: the measures are closed below.
    if (m_window)
        m_window->close();
    if (m_view) {
        for (const auto& [name, gesichert] : m_view->liste().SchreibeAlle())
            std::fprintf(stderr,
                         gesichert ? "lor: the changes of measure \"%s\" stay in its working copy for the next start\n"
                                   : "lor: the changes of measure \"%s\" could be written nowhere and are lost\n",
                         name.c_str());
        // Ended without writing, it has nothing to report: the changes were written (and told of) just above.
        (void)m_view->Beenden(false);
    }
    m_hauptsperreDatei.freigeben();
}

std::string BeendenTrotzVerlustFrage(const std::vector<std::string>& namen)
{
    std::string text =
        namen.size() == 1 ? cp1252<"Die Änderungen der Maßnahme "> : cp1252<"Die Änderungen der Maßnahmen ">;
    for (std::size_t i = 0; i < namen.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + namen[i] + "\"";
    return text + cp1252<" konnten weder in die Maßnahmendatei noch in die Arbeitskopie geschrieben werden.\nSie "
                         "gehen verloren, wenn Lor jetzt beendet wird.\n\nTrotzdem beenden?">;
}

bool CMainFrame::BeendenTrotzVerlust(const std::vector<CMassnahmenListe::NichtGeschrieben>& nichtGeschrieben)
{
    std::vector<std::string> namen;
    for (const auto& [name, gesichert] : nichtGeschrieben)
        if (!gesichert)
            namen.push_back(name);
    if (namen.empty())
        return true;
    // Nothing holds these changes but this run: the user may rather keep it open, free the
    // folder (rights, disk space) and let the next change write them.
    return platform::messageBox(this, BeendenTrotzVerlustFrage(namen), "Achtung!",
                                platform::MB_YESNO | platform::MB_ICONEXCLAMATION | platform::MB_DEFBUTTON2) ==
           platform::IDYES;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_schliessenErlaubt && !CheckProgrammeGeschlossen()) {
        event->ignore();
        return;
    }
    m_schliessenErlaubt = true;
    if (m_view) {
        // Written once: the question and the messages below tell of the same attempt.
        const auto nichtGeschrieben = m_view->liste().SchreibeAlle();
        if (!BeendenTrotzVerlust(nichtGeschrieben)) {
            m_schliessenErlaubt = false;
            event->ignore();
            return;
        }
        // Ended without writing, it has nothing to report: the changes were written (and told of) just above.
        (void)m_view->Beenden(false);
        for (const auto& [name, gesichert] : nichtGeschrieben) {
            // Changes kept nowhere were named in the question just now.
            if (!gesichert)
                continue;
            platform::messageBox(this,
                                 cp1252<"Die Änderungen der Maßnahme \""> + name +
                                     cp1252<"\" konnten nicht in die Maßnahmendatei geschrieben werden.\nSie bleiben "
                                            "in der Arbeitskopie und werden beim nächsten Start zurückgeschrieben.">,
                                 "Achtung!", platform::MB_ICONEXCLAMATION);
        }
    }
    event->accept();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // The window order only decides which of several windows answers first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_window)
        (void)m_window->activated();
    QMainWindow::changeEvent(event);
}

int CMainFrame::OnCopyData(const std::string& text)
{
    if (common::isMainToFront(text)) {
        platform::bringToFront(this);
        return 0;
    }
    if (!m_view)
        return common::kAktionNichtAngewendet;
    const AktionsErgebnis r = m_view->ApplyProtokollAktion(text);
    // The overviews change their lists only as the measure file changed (the lock is released
    // by now); the sender learns whether it did.
    // An overview that no longer runs needs no update.
    if (!r.weiterleiten.empty())
        (void)platform::sendTextToTitled(common::kBrowserTitleText, r.weiterleiten, m_directory);
    return r.ergebnis;
}

} // namespace measures::ui
