/*
 * Builds the browser's form once, then keeps its two tabs, the selection display above them and
 * the lock flags up to date. OnInitialUpdate creates both pages before anything touches their
 * lists, wires hooks, commands and the timer, and fills the protocol list. A change of tab runs
 * through SwitchTab, a change of the marks through UpdateAuswahlAnzeige, which turns the one
 * marked row into title, table, note and key data. The timer refreshes the lock flags of both
 * lists, which the commands consult before they change a protocol.
 */
#include "browser/ui/versuche_view.h"

#include "browser/auswahl_anzeige.h"
#include "browser/uebersicht_lock.h"
#include "browser/ui/main_frame.h"
#include "browser/ui/versuche_app.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "common/ui/shortcut_dlg.h"
#include "platform/paint/font_mapper.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/text.h"

#include <QItemSelectionModel>
#include <QResizeEvent>
#include <QShortcut>

namespace browser::ui {

using platform::LVS_OWNERDRAWFIXED;
using platform::LVS_REPORT;
using platform::LVS_SHOWSELALWAYS;
using platform::WS_BORDER;

namespace {

// These numbers must match the control ids of the form's template, because item() and control()
// find the widgets by them.
constexpr int kTab = 1000;
constexpr int kProtokollRahmen = 1001;
constexpr int kMessungsRahmen = 1002;
constexpr int kTabelle = 1036;
constexpr int kEckdaten = 1049;
constexpr int kTitelZeile = 213;
constexpr int kTitelLabel = 1050;
constexpr int kKopfband = 100;
constexpr int kNotiz = 112;
constexpr int kNeu = 101;
constexpr int kOeffnenKnopf = 103;

// The row of the one marked protocol; -1 when none or several are marked. Taken from the ranges
// of the selection (several may cover the same row): the list's own answer visits every marked
// cell, a good part of a second with all rows of a large measure marked, at every change of the
// marks.
int EinzigeMarkierteZeile(const platform::ReportListControl& liste)
{
    // Marks in row 4 that arrive as two ranges both have top and bottom 4, so the answer is 4. A
    // range from 4 to 6, or single rows 4 and 7, ends the search with -1.
    int zeile = -1;
    for (const QItemSelectionRange& bereich : liste.selectionModel()->selection()) {
        if (!bereich.isValid() || bereich.parent().isValid())
            continue;
        if (bereich.top() != bereich.bottom() || (zeile >= 0 && zeile != bereich.top()))
            return -1;
        zeile = bereich.top();
    }
    return zeile;
}

// A null colour leaves that role of the palette as it was, so text and background can be set by
// separate calls without undoing each other.
void setzeFarben(QWidget* w, const QColor* text, const QColor* hintergrund)
{
    if (!w)
        return;
    QPalette palette = w->palette();
    if (text)
        palette.setColor(QPalette::WindowText, *text);
    if (hintergrund) {
        palette.setColor(QPalette::Window, *hintergrund);
        // Without this Qt does not paint the Window colour of a child widget, and the background
        // would not show.
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
    w->update();
}

} // namespace

// The app is held by reference and must outlive the view, because the destructor still calls it.
CVersucheView::CVersucheView(CVersucheApp& app) : platform::Dialog(101), m_app(app) {}

CVersucheView::~CVersucheView()
{
    stopTimerId(kLockScanTimer);
    // Only the view's own registration is withdrawn; if another view has registered meanwhile, its
    // pointer stays.
    if (m_app.GetView() == this)
        m_app.SetView(nullptr);
}

void CVersucheView::doDataExchange(platform::DataExchange& dx)
{
    // Ties the note control to m_notiz. updateData(false) carries the member into the control, so
    // m_notiz has to be set before that call.
    dx.text(kNotiz, m_notiz);
}

void CVersucheView::OnInitialUpdate()
{
    updateData(false);
    // A repeated call refreshes the note and stops here, so pages, handlers and the timer are not
    // set up twice.
    if (m_eingerichtet)
        return;
    m_eingerichtet = true;
    m_app.SetView(this);

    m_tabelle.Attach(control<platform::StaticControl>(kTabelle));
    if (auto* eck = control<platform::ReportListControl>(kEckdaten)) {
        m_eckdatenListe.Attach(eck);
        eck->insertColumn(0, "a", 70);
        eck->insertColumn(1, "b", 70);
    }
    if (auto* tab = control<platform::TabControl>(kTab)) {
        tab->insertItem(0, "   Protokolle   ");
        tab->insertItem(1, "   Messungen   ");
        onNotify(kTab, platform::Notification::SelChange, [this](const platform::NotifyInfo&) { SwitchTab(); });
    }

    // Both pages must exist before the lines below, since ProtokollListe() and MessungsListe()
    // dereference them unchecked.
    m_page1 = std::make_unique<CPage1>(*this);
    m_page3 = std::make_unique<CPage3>(*this);
    // The templates are compiled into the program; their inventory test checks that they are there.
    (void)m_page1->create(this);
    (void)m_page3->create(this);
    m_page1->setGeometry(itemRect(kProtokollRahmen));
    m_page3->setGeometry(itemRect(kMessungsRahmen));
    m_page1->Einrichten();
    const common::ui::ProtokollListHooks hooks{
        [this](const std::string& id, int variante) { return SelectVersuchsart(id, variante); },
        [this] { return GetVersuchsartName(); },
        [this](const std::string& titelID) { return GetTitelText(titelID); },
    };
    ProtokollListe().SetProfil(m_app.Profil(), kAnwendungsTitel);
    ProtokollListe().SetHooks(hooks);
    ProtokollListe().onItemChanged = [this] { UpdateAuswahlAnzeige(); };
    MessungsListe().SetProfil(m_app.Profil(), kAnwendungsTitel);
    MessungsListe().SetHooks(hooks);
    MessungsListe().setMessungsFilter = [this](int spalte) { SetMessungsFilter(spalte); };

    onCommand(kNeu, [this] { NewProtokoll(); });
    onCommand(kOeffnenKnopf, [this] { OnProtokollOeffnen(); });
    onCommand(kIdNeu, [this] {
        if (aktuellerTab() == 0)
            NewProtokoll();
    });
    onCommand(kIdOeffnen, [this] { OnProtokollOeffnen(); });
    onCommand(kIdZuordnungAendern, [this] { MoveProtokolle(); });
    onCommand(kIdZuordnungAendernKontext, [this] { MoveProtokolle(); });
    // New protocols and moves belong to the protocols tab.
    onCommandUpdate(kIdNeu, [this] { return aktuellerTab() == 0; });
    onCommandUpdate(kIdZuordnungAendern, [this] { return aktuellerTab() == 0; });
    // Also sets a callback on the measurement list and creates the export shortcuts that
    // UpdateTabElemente switches, so it comes after the pages and before the first SwitchTab.
    richteBefehleEin();
    richteDruckenEin();
    onCommand(kIdSchliessen, [this] { OnSchliessen(); });
    onCommand(kIdGeheZu, [this] { OnGeheZu(); });
    onCommand(kIdSpaltenZuruecksetzen, [this] {
        if (aktuellerTab() == 0)
            m_page1->OnSpaltenZuruecksetzen();
        else if (aktuellerTab() == 1)
            m_page3->OnSpaltenZuruecksetzen();
    });

    if (QWidget* top = window()) {
        const QSize form = size();
        // The window only grows: with a form of 800 x 600, a window of 640 x 480 becomes 800 x
        // 640, while a larger one keeps its size.
        top->resize(std::max(top->width(), form.width()), std::max(top->height(), form.height() + 40));
    }
    if (auto* tab = control<platform::TabControl>(kTab))
        tab->setCurSel(0);
    // Called directly, so that the first page appears without depending on a notification from
    // setCurSel.
    SwitchTab();

    const std::string praefix = m_app.Protokolle().GetMassnahmeninfo("massnahme_protNrPraefix");
    ProtokollListe().InitSpalten(1, praefix);
    MessungsListe().SetVariante(2, praefix);
    FillProtokollListe(ProtokollListe(), 1);

    const std::string bezeichnung = m_app.Protokolle().GetMassnahmeninfo("massnahme_bezeichnung");
    const std::string titel =
        MakeFensterTitel(bezeichnung, m_app.Protokolle().GetMassnahmeninfo("massnahme_auftraggeber"));
    if (auto* frame = m_app.GetMainFrame())
        frame->SetTitel(titel);
    else if (QWidget* top = window())
        top->setWindowTitle(platform::toQt(titel));

    // Only the text colours are set here; UpdateAuswahlAnzeige adds the backgrounds.
    const QColor hell(255, 255, 192);
    const QColor schwarz(0, 0, 0);
    if (auto* zeile = control<platform::StaticControl>(kTitelZeile)) {
        setzeFarben(zeile, &hell, nullptr);
        QFont font = platform::FontMapper::msSansSerif();
        font.setWeight(QFont::Normal);
        zeile->setFont(font);
    }
    setzeFarben(item(kTitelLabel), &schwarz, nullptr);

    UpdateAuswahlAnzeige();
    onTimerId([this](int) { ScanProtokollLocks(); });
    startTimerId(kLockScanTimer, 1000);
    // The first tick comes after a second; this scan sets the flags right away.
    ScanProtokollLocks();
    layout(width(), height());
}

void CVersucheView::OnSchliessen()
{
    CMainFrame* frame = m_app.GetMainFrame();
    // When CloseProtokolle answers false, the window stays open.
    if (frame && frame->CloseProtokolle())
        frame->close();
}

void CVersucheView::OnGeheZu()
{
    common::ui::CShortCutDlg dlg(window());
    if (dlg.ReadLocks(common::g_pfade.GetPfad(common::kPfadLock)))
        dlg.DoModal();
}

void CVersucheView::SwitchTab()
{
    auto* tab = control<platform::TabControl>(kTab);
    // A missing tab control counts as the protocols tab, here and in UpdateTabElemente.
    const int aktuell = tab ? tab->getCurSel() : 0;
    if (m_page1 && m_page3) {
        if (aktuell == 0) {
            m_page3->hide();
            m_page1->show();
        } else if (aktuell == 1) {
            // Filled before the page is shown, so that it appears with its rows.
            MessungenBereitstellen();
            m_page1->hide();
            m_page3->show();
        }
    }
    UpdateTabElemente();
    UpdateAuswahlAnzeige();
    if (tab)
        tab->setFocus();
}

void CVersucheView::MessungenBereitstellen()
{
    // The tab may be chosen repeatedly; rows that are already there are not built again.
    if (m_messungenGefuellt || !m_page3 || !m_eingerichtet)
        return;
    m_page3->RefillMessungen(1);
}

void CVersucheView::UpdateTabElemente()
{
    auto* tab = control<platform::TabControl>(kTab);
    const bool protokolle = !tab || tab->getCurSel() == 0;
    enableItem(kNeu, protokolle);
    // The shortcuts apply to the whole window, so left on they would take Ctrl+C and Ctrl+E from
    // the protocols tab.
    for (QShortcut* taste : m_exportTasten)
        taste->setEnabled(!protokolle);
    for (int id : {kTitelLabel, kTitelZeile, kTabelle, kEckdaten})
        showItem(id, protokolle);
}

void CVersucheView::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    layout(event->size().width(), event->size().height());
}

void CVersucheView::layout(int breite, int hoehe)
{
    auto* tab = control<platform::TabControl>(kTab);
    if (!tab)
        return;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. If the band ends at 60
    // and the form is 500 high, the tab control starts at 62 with height 436 and ends at 498,
    // which leaves 2 pixels free below.
    const int band = itemRect(kKopfband).bottom() + 1;
    tab->setGeometry(0, band + 2, breite, hoehe - band - 4);
    // Raised first, so that the pages and the display widgets raised further down lie above it.
    tab->raise();
    tab->show();
    // In the same example this gives 493, and a frame with its top at 90 becomes 403 high. The top
    // is kept, so repeated calls do not shift the frame, and the height is held at 0 or more in a
    // very low window.
    const int unten = tab->geometry().bottom() + 1 - 5;
    for (int id : {kProtokollRahmen, kMessungsRahmen}) {
        if (QWidget* rahmen = item(id)) {
            const QRect alt = rahmen->geometry();
            rahmen->setGeometry(5, alt.top(), breite - 10, std::max(0, unten - alt.top()));
            // The frames only mark the place of the pages, which take over their geometry below.
            rahmen->hide();
        }
    }
    if (m_page1) {
        m_page1->setGeometry(item(kProtokollRahmen)->geometry());
        m_page1->raise();
    }
    if (m_page3) {
        m_page3->setGeometry(item(kMessungsRahmen)->geometry());
        m_page3->raise();
    }
    // The selection display keeps its place above the list, on top of the tab control.
    for (int id : {kTabelle, kEckdaten, kTitelZeile, kTitelLabel, kNotiz, 111, 101, 102, 103, 104})
        if (QWidget* w = item(id))
            w->raise();
}

void CVersucheView::UpdateAuswahlAnzeige()
{
    const QColor navy(0, 0, 128);
    const QColor grau(239, 239, 239);
    setzeFarben(item(kTitelZeile), nullptr, &navy);
    setzeFarben(item(kTitelLabel), nullptr, &grau);
    m_eckdatenListe.SetBkColor(Qt::white);

    if (!m_page1)
        return;
    auto* liste = ProtokollListe().GetList();
    auto* eck = m_eckdatenListe.GetList();
    const int row = liste ? EinzigeMarkierteZeile(*liste) : -1;
    // With no single marked row, table rows 1 and 3, the key data and the title are emptied; table
    // rows 0 and 2 are not touched.
    if (row < 0) {
        for (int k = 0; k < 8; ++k) {
            m_tabelle.SetText(1, k, "");
            m_tabelle.SetText(3, k, "");
        }
        if (eck)
            eck->deleteAllItems();
        m_tabelle.Invalidate();
        setItemText(kTitelZeile, "");
        return;
    }
    const common::ui::ITEMINFOS* satz = ProtokollListe().GetZeilensatz(row);
    // Looked up by identifier, because the row number follows the sorting of the list. The result
    // may be null and is passed on as such.
    const common::CProtokoll* protokoll = satz ? m_app.Protokolle().FindProtokoll(satz->id) : nullptr;
    setItemText(kTitelZeile, " " + liste->getItemText(row, 2));

    const AuswahlAnzeige anzeige =
        MakeAuswahlAnzeige(protokoll, m_app.Protokolle().GetMassnahmeninfo("massnahme_protNrPraefix"));
    for (int k = 0; k < 8; ++k) {
        m_tabelle.SetText(1, k, anzeige.zeile1[static_cast<std::size_t>(k)]);
        m_tabelle.SetText(3, k, anzeige.zeile3[static_cast<std::size_t>(k)]);
    }
    m_notiz = anzeige.notiz;
    updateData(false);
    m_tabelle.Invalidate();
    if (eck) {
        eck->deleteAllItems();
        for (const auto& [name, wert] : anzeige.eckdaten) {
            // The pair is appended, and the returned row index takes the value into the second
            // column of the same row.
            const int r = eck->insertItem(eck->getItemCount(), name);
            eck->setItemText(r, 1, wert);
        }
    }
}

void CVersucheView::ClearListe(common::ui::CAppListCtrl& liste)
{
    if (auto* l = liste.GetList())
        l->deleteAllItems();
    // The records are read by row number through GetZeilensatz, so they must go together with the
    // rows.
    liste.ClearZeilensaetze();
}

void CVersucheView::FillProtokollListe(common::ui::CProtokollListCtrl& liste, int sortierung)
{
    ClearListe(liste);
    auto* l = liste.GetList();
    if (!l)
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    // The former state is kept and put back at the end, so a caller that had already blocked the
    // signals finds them still blocked.
    const bool signale = l->blockSignals(true);
    l->setUpdatesEnabled(false);
    // Borrowed pointers, gathered first so that AppendZeilen gets the rows and their sort in one
    // call.
    std::vector<const common::CProtokoll*> zeilen;
    zeilen.reserve(static_cast<std::size_t>(protokolle.GetProtokollAnzahl()));
    for (int i = 0; i < protokolle.GetProtokollAnzahl(); ++i)
        zeilen.push_back(protokolle.GetProtokoll(i));
    liste.AppendZeilen(zeilen, sortierung);
    l->setUpdatesEnabled(true);
    l->blockSignals(signale);
}

void CVersucheView::ScanProtokollLocks()
{
    // The qualification is needed: inside the class the plain name finds this member, not the free
    // function.
    const ProtokollLocks locks =
        browser::ScanProtokollLocks(common::g_pfade.GetPfad(common::kPfadLock), common::GetRechnerName());
    if (!m_page1)
        return;
    // DeleteProtokolle and nochFrei run this scan after their dialogs, so that their check for
    // open protocols rests on fresh flags.
    ProtokollListe().SetLockFlags(locks.offen, locks.woanders);
    MessungsListe().SetLockFlags(locks.offen, locks.woanders);
}

std::string CVersucheView::GetVersuchsartName() const
{
    // No identifier is passed, so the answer depends on the state of the app's shared
    // Versuchsarten(), on which SelectVersuchsart also works.
    return m_app.Versuchsarten().GetName();
}

bool CVersucheView::SelectVersuchsart(const std::string& pruefartID, int variante)
{
    return m_app.Versuchsarten().Select(pruefartID, variante);
}

std::string CVersucheView::GetTitelText(const std::string& titelID) const
{
    return m_app.Protokolle().GetTitelPfad(titelID);
}

} // namespace browser::ui
