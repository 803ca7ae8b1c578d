/*
 * Menu, shortcuts and window texts all end in one object here. The constructor fills a table of
 * commands by id, and both the menu and the accelerators run through it, so one condition decides
 * for both. The handlers look up the view when they run, because Create makes it later. A close
 * request from outside passes the view's save check, then a timer, then closeEvent; the flag
 * m_ohneFrage tells that last step not to ask again.
 */
#include "editor/main_frame.h"

#include "common/control_texts.h"
#include "common/pruefarten.h"
#include "common/system_helpers.h"
#include "editor/prufex_app.h"
#include "editor/prufex_view.h"
#include "pages/base/zwischenablage.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"
#include "platform/paint/printing.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/print_dialogs.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMenuBar>

#include <algorithm>
#include <filesystem>

namespace editor {

namespace {

// The ids link the menu entries to the command table of the constructor. kIdKeineUebernahme has no
// handler there, so IsCommandEnabled answers false for it.
constexpr int kIdEinfuegen = 32774;
constexpr int kIdKopieren = 32787;
constexpr int kIdDrucken = 57607;
constexpr int kIdVorschau = 57609;
constexpr int kIdDruckereinrichtung = 57606;
constexpr int kIdAX01 = 32780;
constexpr int kIdFreundl = 32781;
constexpr int kIdKeineUebernahme = 32785;
constexpr int kIdBeenden = 57665;
constexpr int kIdEinstellungen = 32772;
constexpr int kIdGeheZu = 32773;
constexpr int kIdAbout = 57664;

// Works on one menu level and calls itself for the submenus. Entries are removed first, so the
// loop neither greys nor descends into one that goes.
void bearbeite(std::vector<platform::RcMenuItem>& items, const common::Pruefart& zeile)
{
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const platform::RcMenuItem& i) {
                                   return zeile.geraeteImport ? i.id == kIdKeineUebernahme
                                                              : (i.id == kIdAX01 || i.id == kIdFreundl);
                               }),
                items.end());
    for (platform::RcMenuItem& i : items) {
        // The grey state is set both ways, so it replaces what the resource says: page -1 greys
        // the two entries, page 0 makes them available.
        if (i.id == kIdEinfuegen || i.id == kIdKopieren)
            i.grayed = zeile.zwischenablageSeite < 0;
        else if (i.id == kIdEinstellungen)
            i.grayed = !zeile.einstellungen;
        bearbeite(i.children, zeile);
    }
}

} // namespace

platform::RcMenu EditorMenu(const platform::RcMenu& menu, bool zwischenablageOrdner, int pruefart)
{
    platform::RcMenu ergebnis = menu;
    if (!zwischenablageOrdner && !ergebnis.items.empty() && ergebnis.items.front().popup) {
        auto& datei = ergebnis.items.front().children;
        // The limit keeps the erase inside the list: a first menu with two entries loses both, one
        // with five keeps its last two.
        datei.erase(datei.begin(), datei.begin() + std::min<std::ptrdiff_t>(3, std::ptrdiff_t(datei.size())));
    }
    const common::Pruefart* zeile = common::FindPruefart(pruefart);
    // An unknown test type is treated as a default-constructed row, so the menu is still adapted.
    bearbeite(ergebnis.items, zeile ? *zeile : common::Pruefart{});
    return ergebnis;
}

CMainFrame::CMainFrame(CPrufexApp& app) : m_app(app)
{
    m_schliessenTimer.setSingleShot(true);
    QObject::connect(&m_schliessenTimer, &QTimer::timeout, this, [this] { OnTimer(); });

    // These conditions are asked anew each time, so they follow the view's present state. The
    // handlers below use m_view without a test; OnCommand calls them only when IsCommandEnabled
    // has found a view.
    const auto zwischenablage = [this] { return m_view && m_view->ZwischenablageBedient(); };
    const auto import = [this] { return m_view && m_view->ImportBedient(); };
    m_befehle[kIdEinfuegen] = {[this] { m_view->OnZwischenablage(false); }, zwischenablage};
    m_befehle[kIdKopieren] = {[this] { m_view->OnZwischenablage(true); }, zwischenablage};
    m_befehle[kIdDrucken] = {
        [this] { platform::printCommand(this, m_app.Druckervorgaben(), *m_view, common::FehlerGrund); }, {}};
    m_befehle[kIdVorschau] = {
        [this] { platform::previewCommand(this, m_app.Druckervorgaben(), *m_view, common::FehlerGrund); }, {}};
    // Cancelled, the defaults stay as they were.
    m_befehle[kIdDruckereinrichtung] = {[this] { (void)platform::printerSetupCommand(this, m_app.Druckervorgaben()); },
                                        {}};
    m_befehle[kIdAX01] = {[this] { m_view->OnImport(true); }, import};
    m_befehle[kIdFreundl] = {[this] { m_view->OnImport(false); }, import};
    m_befehle[kIdBeenden] = {[this] { close(); }, {}};
    m_befehle[kIdGeheZu] = {[this] { m_view->OnGeheZu(); }, {}};
    m_befehle[kIdAbout] = {[this] { m_app.OnAppAbout(); }, {}};
    m_befehle[kIdEinstellungen] = {[this] { m_view->OnEinstellungen(); },
                                   [this] { return m_view && m_view->EinstellungenBedient(); }};
}

CMainFrame::~CMainFrame()
{
    // The endpoint closes before the view goes, since its text handler works on the view. The view
    // is also a Qt child of the frame; destroyed here, it leaves the child list and the base class
    // does not delete it again.
    if (m_fenster)
        m_fenster->close();
    m_view.reset();
}

bool CMainFrame::Create()
{
    const int pruefart = common::PruefartNummer(m_app.pruefart_ID);
    if (const platform::RcMenu* menu = platform::programResources().menu(128)) {
        std::error_code ec;
        // With the error code a missing or unreadable folder counts as no folder instead of
        // throwing.
        const bool ordner =
            std::filesystem::is_directory(m_app.ProgrammOrdner() / pages::base::kZwischenablageOrdner, ec);
        platform::fillMenuBar(
            menuBar(), EditorMenu(*menu, ordner, pruefart), [this](int id) { OnCommand(id); },
            [this](int id) { return IsCommandEnabled(id); });
    }

    m_view = std::make_unique<CPrufexView>(m_app);
    if (!m_view->create(this))
        return false;
    // The frame fits the form: the menu bar comes on top of it, so the whole page area shows.
    const QSize form = m_view->size();
    // The form's size was read before this call, because from here on the frame's layout sizes the
    // view. A form of 800 x 600 with a menu bar of 22 gives a frame of 800 x 622.
    setCentralWidget(m_view.get());
    resize(form.width(), form.height() + menuBar()->sizeHint().height());

    m_fenster = std::make_unique<platform::MessageWindow>(std::string(common::kEditorWindowClass), m_titel);
    m_fenster->setTextHandler([this](const std::string& text) { return OnCopyData(text); });
    m_fenster->setFrontHandler([this] { platform::bringToFront(this); });
    if (!m_fenster->open())
        m_fenster.reset(); // the editor still works; the others cannot reach it

    // The keys of the accelerator table (Ctrl+P prints), through the same commands as the menu.
    if (const platform::RcAcceleratorTable* tabelle = platform::programResources().accelerators(128))
        platform::bindAccelerators(this, *tabelle, [this](int id) { OnCommand(id); });

    m_view->OnInitialUpdate();
    // Comes after the initial update, because the conditions of some commands depend on the pages
    // built there.
    platform::updateMenuCommands(menuBar());
    return true;
}

void CMainFrame::OnCommand(int id)
{
    if (!IsCommandEnabled(id))
        return;
    // The check above has found the id, so at() cannot throw here.
    m_befehle.at(id).ausfuehren();
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    const auto it = m_befehle.find(id);
    return it != m_befehle.end() && m_view && (!it->second.aktiv || it->second.aktiv());
}

std::optional<int> CMainFrame::SendProtokollAktion(const std::string& text)
{
    platform::WindowDirectory verzeichnis;
    const auto lor = verzeichnis.findByClass(common::kMainWindowClass);
    if (!lor) {
        platform::messageBox(this, kLorNichtGefunden, kAnwendungsTitel, platform::MB_OK);
        return std::nullopt;
    }
    const platform::Result<int> ergebnis = platform::sendText(*lor, text, verzeichnis);
    // The window may vanish between the search and the sending. Both failures return nothing,
    // which keeps them apart from an answer of 0.
    if (!ergebnis) {
        platform::messageBox(this, kLorNichtGefunden, kAnwendungsTitel, platform::MB_OK);
        return std::nullopt;
    }
    return ergebnis.valueOr(0);
}

int CMainFrame::OnCopyData(const std::string& text)
{
    testobjects::CVirtVersuch* versuch = m_app.Versuch();
    if (!versuch || !m_view)
        return 0;
    switch (common::editorControl(text, versuch->GetID())) {
    case common::EditorControl::Close:
        // During a save of this editor the request comes again once the save is over: run now,
        // its save would store the protocol a second time.
        if (m_view->Speichert()) {
            // The sender had its answer when the request came the first time.
            QTimer::singleShot(kSchliessenMillis, this, [this, text] { (void)OnCopyData(text); });
            break;
        }
        // The close waits for the timer, so this call can return its answer to the sender first.
        // When the view's check fails the editor stays open.
        if (m_view->PruefeSpeichernErzwungen())
            m_schliessenTimer.start(kSchliessenMillis);
        break;
    case common::EditorControl::ToFront:
        platform::bringToFront(this);
        break;
    case common::EditorControl::None:
        break;
    }
    return 0;
}

void CMainFrame::OnTimer()
{
    // A save may have begun during the wait. The timer is single-shot, so it has to be started
    // again.
    if (m_view && m_view->Speichert()) {
        m_schliessenTimer.start(kSchliessenMillis); // closed once the save is over
        return;
    }
    m_schliessenTimer.stop();
    // Must be set before close(), which calls closeEvent at once.
    m_ohneFrage = true;
    close();
}

void CMainFrame::SetTitel(const std::string& titel)
{
    // Kept even without an endpoint: Create opens the window with this title.
    m_titel = titel;
    setWindowTitle(platform::toQt(titel));
    // Best effort: the window directory keeps the old title until the next change.
    if (m_fenster)
        (void)m_fenster->setTitle(titel);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!m_ohneFrage && m_view && m_view->Speichert()) {
        event->ignore(); // a close during a save would start a second one
        return;
    }
    // The order matters: the save question is put only when the close is not forced and a view
    // exists.
    if (m_ohneFrage || !m_view || m_view->PruefeSpeichern()) {
        // Nobody can reach a closed editor any more.
        if (m_fenster)
            m_fenster->close();
        event->accept();
        return;
    }
    m_ohneFrage = false;
    event->ignore();
}

void CMainFrame::changeEvent(QEvent* event)
{
    // The event comes on gaining and on losing activation; the test below passes on only the gain.
    QMainWindow::changeEvent(event);
    // The window order only decides which of several windows answers first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_fenster)
        (void)m_fenster->activated();
}

} // namespace editor
