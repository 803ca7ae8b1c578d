/*
 * Runs the browser's top-level window: a lock file and a message window make the running browser
 * known, and menu commands and received texts are routed to the view. The constructor writes the
 * lock, Create then opens the message window, fills the menu and builds the view, and the
 * destructor closes the message window before anything else. Requests to other programs find their
 * target by window class or title.
 */
#include "browser/ui/main_frame.h"

#include "browser/uebersicht_lock.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "common/control_texts.h"
#include "common/pfade.h"
#include "common/protokoll_aktion.h"
#include "common/system_helpers.h"
#include "platform/ipc/message_sender.h"
#include "platform/ipc/window_directory.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/text.h"

#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

#include <cerrno>
#include <system_error>

namespace browser::ui {

using platform::IDOK;
using platform::MB_OK;

namespace {

// The framework's commands of the menu.
constexpr int kIdAppAbout = 57664;
constexpr int kIdAppExit = 57665;

} // namespace

// The lock is written here, before Create, so the app must already be able to give the protocols
// it is made from.
CMainFrame::CMainFrame(CVersucheApp& app) : m_app(app)
{
    setWindowTitle(platform::toQt(kAnwendungsTitel));
    m_titel = kAnwendungsTitel;
    WriteUebersichtLock(true);
}

CMainFrame::~CMainFrame()
{
    // Closed before the view goes, so that no received text is handed to a view being torn down.
    if (m_fenster)
        m_fenster->close();
    // The view goes first: its lists write their layouts while their windows still exist.
    m_view.reset();
    WriteUebersichtLock(false);
}

bool CMainFrame::Create()
{
    auto* status = statusBar();
    status->showMessage(QStringLiteral("Bereit"));
    // The message pane shows "Bereit" whenever nothing else is shown: a menu that opens and
    // closes clears the pane (an empty status tip), which must not leave it empty.
    connect(status, &QStatusBar::messageChanged, status, [status](const QString& text) {
        // Showing the text emits this signal again, now with a text that is not empty, so the
        // handler does not loop.
        if (text.isEmpty())
            status->showMessage(QStringLiteral("Bereit"));
    });
    for (const char* anzeige : {"UF", "NUM", "RF"}) {
        auto* label = new QLabel(QString::fromLatin1(anzeige), status);
        status->addPermanentWidget(label);
    }

    m_fenster = std::make_unique<platform::MessageWindow>(std::string(common::kBrowserWindowClass), m_titel);
    m_fenster->setTextHandler([this](const std::string& text) { return OnCopyData(text); });
    m_fenster->setFrontHandler([this] { platform::bringToFront(this); });
    if (!m_fenster->open())
        m_fenster.reset(); // the browser still works; others cannot reach it

    // The frame's commands are entered before the menu is filled. The view does not exist yet, so
    // its commands count as disabled until updateMenuCommands asks again at the end.
    m_befehle[kIdAppAbout] = [this] { m_app.OnAppAbout(); };
    m_befehle[kIdAppExit] = [this] { close(); };
    if (const platform::RcMenu* menu = platform::programResources().menu(128)) {
        platform::fillMenuBar(
            menuBar(), *menu, [this](int id) { OnCommand(id); }, [this](int id) { return IsCommandEnabled(id); });
    }

    m_view = std::make_unique<CVersucheView>(m_app);
    if (!m_view->create(this))
        return false;
    // Qt makes the frame the view's parent although m_view owns it. The destructor resets m_view
    // first, which takes the view out of the frame and avoids a second deletion.
    setCentralWidget(m_view.get());
    // "&Drucken" and the menu "&Datei" share their letter.
    platform::preferFormMnemonics(m_view.get(), menuBar());
    m_view->attachAccelerators(128);
    m_view->OnInitialUpdate();
    platform::updateMenuCommands(menuBar());
    return true;
}

void CMainFrame::OnCommand(int id)
{
    if (const auto it = m_befehle.find(id); it != m_befehle.end())
        it->second();
    else if (m_view)
        m_view->command(id);
}

bool CMainFrame::IsCommandEnabled(int id) const
{
    return m_befehle.count(id) != 0 || (m_view && m_view->isCommandEnabled(id));
}

void CMainFrame::WriteUebersichtLock(bool schreiben)
{
    const std::filesystem::path lockOrdner = common::g_pfade.GetPfad(common::kPfadLock);
    if (!schreiben) {
        m_lock.sperre.freigeben();
        return;
    }
    LockAngaben angaben;
    angaben.rechner = common::GetRechnerName();
    angaben.benutzer = common::GetBenutzerName();
    // OnCopyData compares the same ID to tell whether a request to come to the front is meant for
    // this browser.
    angaben.threadID = std::to_string(platform::currentThreadId());
    angaben.zeitpunkt = common::GetTimestamp();
    m_lock = WriteUebersichtLockDatei(lockOrdner, UebersichtLockRuns(m_app.Protokolle(), angaben));
}

// The view itself stays alive; its lists only get their OnDestroy. The destructor repeats the
// closing and the release later, so both must stay repeatable.
void CMainFrame::BeendenOhneFrage()
{
    if (m_fenster)
        m_fenster->close();
    if (m_view) {
        m_view->ProtokollListe().OnDestroy();
        m_view->MessungsListe().OnDestroy();
    }
    WriteUebersichtLock(false);
}

// Has three outcomes: the overview's answer, nothing when the text reached no overview, and
// kAktionOhneAntwort after a reset connection, because the action may then have been applied. The
// message box appears in both failure cases.
std::optional<int> CMainFrame::SendProtokollAktion(const std::string& text)
{
    platform::WindowDirectory verzeichnis;
    const auto lor = verzeichnis.findByClass(common::kMainWindowClass);
    if (!lor) {
        platform::messageBox(this, kLorNichtGefunden, kAnwendungsTitel, MB_OK);
        return std::nullopt;
    }
    const auto antwort = platform::sendText(*lor, text, verzeichnis);
    if (!antwort) {
        // A registration left behind by an ended overview: the action did not reach it. An
        // overview that took the text and ended before it answered may have applied it.
        platform::messageBox(this, kLorNichtGefunden, kAnwendungsTitel, MB_OK);
        if (antwort.error().code == ECONNRESET)
            return common::kAktionOhneAntwort;
        return std::nullopt;
    }
    return antwort.value();
}

void CMainFrame::SendInDenVordergrund(const std::string& protokollID)
{
    // No editor of that protocol open: nothing to bring to the front.
    (void)platform::sendTextToTitled(common::kEditorTitleText, common::inDenVordergrund(protokollID));
}

void CMainFrame::SendUnbedingtesSchliessen(const std::string& text)
{
    // An editor that no longer runs needs no closing.
    (void)platform::sendTextToTitled(common::kEditorTitleText, std::string(common::kUnbedingtesSchliessen) + text);
}

// Cancel in the dialog returns false. OK returns true even with no row ticked, and then nothing is
// sent; the result of the sending is not looked at.
bool CMainFrame::CloseProtokolle()
{
    const std::filesystem::path lockOrdner = common::g_pfade.GetPfad(common::kPfadLock);
    const std::vector<std::string> zeilen = EigeneProtokollLocks(lockOrdner, m_app.GetUebersichtID());
    if (zeilen.empty())
        return true;
    CProtokolleSchliessenDlg dlg;
    dlg.m_zeilen = zeilen;
    if (dlg.runModal(this) != IDOK)
        return false;
    if (!dlg.m_zeilen.empty())
        SendUnbedingtesSchliessen(BracketedIDs(dlg.m_zeilen));
    return true;
}

// A request to come to the front ends here even when it names another browser, so the view never
// sees it as a protocol action.
int CMainFrame::OnCopyData(const std::string& text)
{
    if (common::beginsWithInDenVordergrund(text)) {
        if (common::isBrowserToFront(text, std::to_string(platform::currentThreadId())))
            platform::bringToFront(this);
        return 0;
    }
    if (m_view)
        m_view->ApplyProtokollAktion(text);
    return 0;
}

void CMainFrame::SetTitel(const std::string& titel)
{
    m_titel = titel;
    setWindowTitle(platform::toQt(titel));
    // Best effort: the window directory keeps the old title until the next change.
    if (m_fenster)
        (void)m_fenster->setTitle(titel);
}

std::string CMainFrame::GetTitel() const
{
    return m_titel;
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The window order only decides which of several windows answers first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_fenster)
        (void)m_fenster->activated();
}

void CProtokolleSchliessenDlg::onInitDialog()
{
    auto* liste = control<platform::ReportListControl>(11300);
    if (!liste)
        return;
    liste->insertColumn(0, "Protokollnummer", 120);
    liste->insertColumn(1, "Versuchart", 300);
    // Columns 2 to 5 have no width; column 5 carries the whole lock line, which onOK reads back.
    for (int c = 2; c < 6; ++c)
        liste->insertColumn(c, "", 0);
    liste->setFullRowSelect(true);
    for (const std::string& zeile : m_zeilen) {
        const int row = liste->insertItem(liste->getItemCount(), common::GetKlammerWert(zeile, "protID"));
        liste->setItemText(row, 1, common::GetKlammerWert(zeile, "text1"));
        liste->setItemText(row, 5, zeile);
        // Qt draws a check box only once the item has a check state, so even the unticked state is
        // set.
        liste->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    }
}

// Replaces m_zeilen by the lock lines of the ticked rows before the base class handles OK, so the
// caller finds the choice there. Without the list control it is empty.
void CProtokolleSchliessenDlg::onOK()
{
    std::vector<std::string> behalten;
    if (auto* liste = control<platform::ReportListControl>(11300)) {
        for (int row = 0; row < liste->getItemCount(); ++row) {
            if (liste->topLevelItem(row)->checkState(0) == Qt::Checked)
                behalten.push_back(liste->getItemText(row, 5));
        }
    }
    m_zeilen = std::move(behalten);
    platform::Dialog::onOK();
}

} // namespace browser::ui
