#include "browser/ui/pages.h"

#include "browser/protokolle.h"
#include "browser/ui/filter_setzen_dlg.h"
#include "browser/ui/versuche_app.h"
#include "browser/ui/versuche_view.h"
#include "platform/ui/services.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QResizeEvent>

#include <algorithm>
#include <utility>
#include <vector>

namespace browser::ui {

namespace {

constexpr int kListe = 1034;
constexpr int kVersuchsart = 1051;
constexpr int kAlleFilterEntfernen = 1059;
constexpr int kAllesMarkieren = 1060;
constexpr int kAnzahl = 1068;
constexpr int kMarkiert = 1069;
constexpr int kOrientierung = 11145;

// Every finished click in the list's area, on a row or on the free space below the rows (which
// takes the marks away): the counter of marked rows follows it.
class Klicks : public QObject {
public:
    Klicks(std::function<void()> beiKlick, QObject* parent) : QObject(parent), m_beiKlick(std::move(beiKlick)) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override
    {
        // After the list has handled the release: a click on free space takes the marks away
        // only then.
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, m_beiKlick, Qt::QueuedConnection);
        return QObject::eventFilter(objekt, event);
    }

private:
    std::function<void()> m_beiKlick;
};

// The list's notifications go to the list control first, then to the page's own handlers.
void verkette(platform::ReportListControl* liste, std::function<void(const platform::NotifyInfo&)> seite)
{
    auto listeSelbst = liste->notify;
    liste->notify = [listeSelbst, seite = std::move(seite)](const platform::NotifyInfo& info) {
        if (listeSelbst)
            listeSelbst(info);
        if (seite)
            seite(info);
    };
}

// The number of marked rows, taken from the ranges of the selection (they may overlap): the
// list's own answer visits every marked cell, which with all of tens of thousands of rows
// marked costs longer than the click itself.
int MarkierteZeilen(const platform::ReportListControl& liste)
{
    std::vector<std::pair<int, int>> bereiche;
    for (const QItemSelectionRange& bereich : liste.selectionModel()->selection())
        if (bereich.isValid() && !bereich.parent().isValid())
            bereiche.emplace_back(bereich.top(), bereich.bottom());
    std::sort(bereiche.begin(), bereiche.end());
    int anzahl = 0;
    int bis = -1; // the last row counted
    for (const auto& [von, ende] : bereiche) {
        const int ab = std::max(von, bis + 1);
        if (ende >= ab) {
            anzahl += ende - ab + 1;
            bis = ende;
        }
    }
    return anzahl;
}

} // namespace

void CPage1::Einrichten()
{
    auto* liste = control<platform::ReportListControl>(kListe);
    auto seite = liste ? liste->notify : nullptr;
    m_liste.AttachList(liste);
    if (!liste)
        return;
    verkette(liste, seite);
    onNotify(kListe, platform::Notification::DblClk,
             [this](const platform::NotifyInfo&) { m_view.OnProtokollOeffnen(); });
    onNotify(kListe, platform::Notification::RightClick,
             [this](const platform::NotifyInfo& info) { OnRclickListe(info.item); });
}

void CPage1::OnRclickListe(int row)
{
    if (row < 0)
        return;
    if (QMenu* popup = KontextMenu()) {
        popup->setAttribute(Qt::WA_DeleteOnClose);
        popup->popup(platform::cursorPosition());
    }
}

QMenu* CPage1::KontextMenu()
{
    return platform::popupMenu(
        this, 139, [this](int id) { m_view.command(id); }, [this](int id) { return m_view.isCommandEnabled(id); });
}

void CPage1::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    if (QWidget* liste = item(kListe))
        liste->setGeometry(0, 0, event->size().width(), event->size().height());
}

void CPage3::onInitDialog()
{
    platform::Dialog::onInitDialog();
    auto* liste = control<platform::ReportListControl>(kListe);
    // The measurement list passes on what it does not handle itself (double click, click) to the
    // page, so its notifications need no second chaining: that would open a protocol twice.
    m_liste.AttachList(liste);
    if (liste)
        liste->viewport()->installEventFilter(new Klicks([this] { UpdateAnzahl(); }, liste));
    onNotify(kListe, platform::Notification::DblClk,
             [this](const platform::NotifyInfo&) { m_view.OnProtokollOeffnen(); });
    onNotify(kVersuchsart, platform::Notification::SelChange,
             [this](const platform::NotifyInfo&) { RefillMessungen(); });
    onCommand(kAllesMarkieren, [this] { OnAllesMarkieren(); });
    onCommand(kAlleFilterEntfernen, [this] { OnAlleFilterEntfernen(); });

    auto* box = control<platform::ComboBoxControl>(kVersuchsart);
    m_versuchsart.Attach(box);
    if (box) {
        const bool still = box->blockSignals(true);
        box->addString("Alle Versuchsarten");
        m_versuchsartIds.push_back({});
        const common::CVersuchsarten& katalog = m_view.App().Versuchsarten();
        for (int i = 0; i < katalog.GetCount(); ++i) {
            box->addString(katalog.GetKuerzelAt(i) + " " + katalog.GetTitelAt(i));
            m_versuchsartIds.push_back(katalog.GetIdAt(i));
        }
        box->setCurSel(0);
        box->blockSignals(still);
    }
    UpdateAnzahl();
}

std::string CPage3::AktuellePruefart() const
{
    auto* box = m_versuchsart.GetBox();
    const int auswahl = box ? box->getCurSel() : 0;
    return auswahl >= 0 && auswahl < static_cast<int>(m_versuchsartIds.size())
               ? m_versuchsartIds[static_cast<std::size_t>(auswahl)]
               : std::string();
}

void CPage3::RefillMessungen(int sortierung)
{
    m_view.FillMessungsListe(m_liste, AktuellePruefart(), &m_filter, sortierung);
    UpdateAnzahl();
}

void CPage3::UpdateAnzahl()
{
    auto* liste = m_liste.GetList();
    setItemText(kAnzahl, std::to_string(liste ? liste->getItemCount() : 0));
    setItemText(kMarkiert, std::to_string(liste ? MarkierteZeilen(*liste) : 0));
}

void CPage3::SetSpaltenfilter(int spalte)
{
    if (spalte < 0 || spalte >= kFilterAnzahl)
        return;
    const auto c = static_cast<std::size_t>(spalte);
    CFilterSetzenDlg dlg;
    const QPoint cursor = platform::cursorPosition();
    dlg.m_x = cursor.x();
    dlg.m_y = cursor.y();
    dlg.m_definition = m_filter[c];
    dlg.m_spalte = FilterSpaltenTitel(spalte);
    dlg.m_werte = FilterVorschlaege(m_view.App().Protokolle(), spalte);
    if (dlg.runModal(this) != platform::IDOK)
        return;
    m_filter[c] = dlg.m_definition;
    m_liste.SetFilterSpalten(MakeFilterSpalten(m_filter));
    RefillMessungen();
}

void CPage3::OnAllesMarkieren()
{
    m_liste.SelectAll();
    UpdateAnzahl();
    // The marks are for the list's keys (export, open): the button does not keep the focus.
    if (auto* liste = m_liste.GetList())
        liste->setFocus(Qt::OtherFocusReason);
}

void CPage3::OnAlleFilterEntfernen()
{
    m_filter = {};
    m_liste.SetFilterSpalten({});
    if (auto* box = m_versuchsart.GetBox()) {
        const bool still = box->blockSignals(true);
        box->setCurSel(0);
        box->blockSignals(still);
    }
    RefillMessungen();
}

void CPage3::resizeEvent(QResizeEvent* event)
{
    platform::Dialog::resizeEvent(event);
    QWidget* liste = item(kListe);
    QWidget* orientierung = item(kOrientierung);
    if (!liste || !orientierung)
        return;
    const int oben = orientierung->geometry().bottom() + 1 + 20;
    liste->setGeometry(0, oben, event->size().width(), std::max(0, event->size().height() - oben));
}

} // namespace browser::ui
