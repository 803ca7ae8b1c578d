#include "browser/ui/versuche_view.h"

#include "browser/auswahl_anzeige.h"
#include "browser/uebersicht_lock.h"
#include "browser/ui/main_frame.h"
#include "browser/ui/versuche_app.h"
#include "common/pfade.h"
#include "common/system_helpers.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/text.h"

#include <QResizeEvent>

namespace browser::ui {

using platform::LVS_OWNERDRAWFIXED;
using platform::LVS_REPORT;
using platform::LVS_SHOWSELALWAYS;
using platform::WS_BORDER;

namespace {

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

void setzeFarben(QWidget* w, const QColor* text, const QColor* hintergrund)
{
    if (!w)
        return;
    QPalette palette = w->palette();
    if (text)
        palette.setColor(QPalette::WindowText, *text);
    if (hintergrund) {
        palette.setColor(QPalette::Window, *hintergrund);
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
    w->update();
}

} // namespace

CVersucheView::CVersucheView(CVersucheApp& app) : platform::Dialog(101), m_app(app) {}

CVersucheView::~CVersucheView()
{
    stopTimerId(kLockScanTimer);
    if (m_app.GetView() == this)
        m_app.SetView(nullptr);
}

void CVersucheView::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kNotiz, m_notiz);
}

void CVersucheView::OnInitialUpdate()
{
    updateData(false);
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

    // Until the tab pages exist the protocol list stands in the view, on the protocol page's place.
    auto* liste =
        new platform::ReportListControl(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED | WS_BORDER, this);
    liste->setGeometry(itemRect(kProtokollRahmen));
    m_protokollListe.AttachList(liste);
    m_protokollListe.SetProfil(m_app.Profil(), kAnwendungsTitel);
    m_protokollListe.SetHooks({
        [this](const std::string& id, int variante) { return SelectVersuchsart(id, variante); },
        [this] { return GetVersuchsartName(); },
        [this](const std::string& titelID) { return GetTitelText(titelID); },
    });
    m_protokollListe.onItemChanged = [this] { UpdateAuswahlAnzeige(); };

    if (QWidget* top = window()) {
        const QSize form = size();
        top->resize(std::max(top->width(), form.width()), std::max(top->height(), form.height() + 40));
    }
    if (auto* tab = control<platform::TabControl>(kTab))
        tab->setCurSel(0);
    SwitchTab();

    const std::string praefix = m_app.Protokolle().GetMassnahmeninfo("massnahme_protNrPraefix");
    m_protokollListe.InitSpalten(1, praefix);
    FillProtokollListe(m_protokollListe);
    m_protokollListe.SortItems(1);

    const std::string bezeichnung = m_app.Protokolle().GetMassnahmeninfo("massnahme_bezeichnung");
    const std::string titel =
        MakeFensterTitel(bezeichnung, m_app.Protokolle().GetMassnahmeninfo("massnahme_auftraggeber"));
    if (auto* frame = m_app.GetMainFrame())
        frame->SetTitel(titel);
    else if (QWidget* top = window())
        top->setWindowTitle(platform::toQt(titel));

    const QColor hell(255, 255, 192);
    const QColor schwarz(0, 0, 0);
    if (auto* zeile = control<platform::StaticControl>(kTitelZeile)) {
        setzeFarben(zeile, &hell, nullptr);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setWeight(QFont::Normal);
        zeile->setFont(font);
    }
    setzeFarben(item(kTitelLabel), &schwarz, nullptr);

    UpdateAuswahlAnzeige();
    onTimer([this](int) { ScanProtokollLocks(); });
    startTimerId(kLockScanTimer, 1000);
    ScanProtokollLocks();
    layout(width(), height());
}

void CVersucheView::SwitchTab()
{
    auto* tab = control<platform::TabControl>(kTab);
    const int aktuell = tab ? tab->getCurSel() : 0;
    if (auto* liste = m_protokollListe.GetList()) {
        if (aktuell == 0)
            liste->show();
        else if (aktuell == 1)
            liste->hide();
    }
    UpdateTabElemente();
    UpdateAuswahlAnzeige();
    if (tab)
        tab->setFocus();
}

void CVersucheView::UpdateTabElemente()
{
    auto* tab = control<platform::TabControl>(kTab);
    const bool protokolle = !tab || tab->getCurSel() == 0;
    enableItem(kNeu, protokolle);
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
    const int band = itemRect(kKopfband).bottom() + 1;
    tab->setGeometry(0, band + 2, breite, hoehe - band - 4);
    tab->raise();
    tab->show();
    const int unten = tab->geometry().bottom() + 1 - 5;
    for (int id : {kProtokollRahmen, kMessungsRahmen}) {
        if (QWidget* rahmen = item(id)) {
            const QRect alt = rahmen->geometry();
            rahmen->setGeometry(5, alt.top(), breite - 10, std::max(0, unten - alt.top()));
            rahmen->hide();
        }
    }
    if (auto* liste = m_protokollListe.GetList()) {
        liste->setGeometry(itemRect(kProtokollRahmen));
        liste->raise();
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

    auto* liste = m_protokollListe.GetList();
    auto* eck = m_eckdatenListe.GetList();
    const QList<QTreeWidgetItem*> auswahl = liste ? liste->selectedItems() : QList<QTreeWidgetItem*>();
    if (auswahl.size() != 1) {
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
    const int row = liste->indexOfTopLevelItem(auswahl.front());
    const common::ui::ITEMINFOS* satz = m_protokollListe.GetZeilensatz(row);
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
            const int r = eck->insertItem(eck->getItemCount(), name);
            eck->setItemText(r, 1, wert);
        }
    }
}

void CVersucheView::ClearListe(common::ui::CProtokollListCtrl& liste)
{
    if (auto* l = liste.GetList())
        l->deleteAllItems();
    liste.ClearZeilensaetze();
}

void CVersucheView::FillProtokollListe(common::ui::CProtokollListCtrl& liste)
{
    ClearListe(liste);
    auto* l = liste.GetList();
    if (!l)
        return;
    const CProtokolle& protokolle = m_app.Protokolle();
    const bool signale = l->blockSignals(true);
    l->setUpdatesEnabled(false);
    for (int i = 0; i < protokolle.GetProtokollAnzahl(); ++i) {
        const common::CProtokoll& p = *protokolle.GetProtokoll(i);
        const int row = l->insertItem(i, "");
        common::ui::ITEMINFOS* satz = liste.NewZeilensatz();
        satz->id = p.GetID();
        l->setItemData(row, reinterpret_cast<std::uintptr_t>(satz));
        liste.SetZeile(row, p);
    }
    l->setUpdatesEnabled(true);
    l->blockSignals(signale);
}

void CVersucheView::ScanProtokollLocks()
{
    const ProtokollLocks locks =
        browser::ScanProtokollLocks(common::g_pfade.GetPfad(common::kPfadLock), common::GetRechnerName());
    m_protokollListe.SetLockFlags(locks.offen, locks.woanders);
}

void CVersucheView::ApplyProtokollAktion(const std::string& text)
{
    (void)text;
}

std::string CVersucheView::GetVersuchsartName() const
{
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
