/*
 * Paints the limit display of a sieve row and runs two small dialogs, one for the sieving method
 * and one for the pan content setting. CMinMaxStatic hooks into the painting of an existing
 * static: SetText splits the text and asks for a repaint, and OnPaint draws the parts. The dialogs
 * fill their control when they open and copy the choice into a public member before they end with
 * IDOK, where the caller reads it.
 */
#include "pages/classification/ui/kornverteilung_dialoge.h"

#include "common/listen.h"
#include "common/text_helpers.h"
#include "common/ui/label.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QPainter>
#include <QPalette>

namespace pages::classification::ui {

namespace {

const QColor kDunkelblau(0, 0, 127);

QString qtext(const std::string& s)
{
    return platform::toQt(s);
}

} // namespace

// Returns false when the page has no such static; SetText then still stores the texts but repaints
// nothing.
bool CMinMaxStatic::SubclassDlgItem(int id, platform::Dialog& parent)
{
    m_control = parent.control<platform::StaticControl>(id);
    if (!m_control) {
        return false;
    }
    // The hook captures this, so the object must stay at its address for as long as the control
    // may paint.
    m_control->setPaintHook([this](QPainter& p, const QRect& r) { OnPaint(p, r); });
    return true;
}

void CMinMaxStatic::SetText(const std::string& text)
{
    // "0|5|1" gives minimum 0, maximum 5 and deviation 1.
    m_strMin = common::GetToken(text, '|', 0);
    m_strMax = common::GetToken(text, '|', 1);
    m_strAbw = common::GetToken(text, '|', 2);
    if (m_control) {
        m_control->update();
    }
}

void CMinMaxStatic::OnPaint(QPainter& painter, const QRect& rect)
{
    // The drawing starts at 0,0 and takes only the size from rect. The right edge is computed as
    // left plus width, because QRect::right() is one pixel less.
    const QRect r(0, 0, rect.width(), rect.height());
    m_spalten = MinMaxSpalten(r.left(), r.left() + r.width());
    const QPalette palette = m_control ? m_control->palette() : QPalette();
    painter.fillRect(r, palette.color(QPalette::Button));

    painter.setPen(QPen(palette.color(QPalette::Dark), 1));
    painter.setBrush(Qt::NoBrush);
    // Only the first three edges get a line; the fourth merely ends the last column, so the right
    // side stays open.
    for (int i = 0; i < 3; ++i) {
        painter.drawLine(m_spalten[static_cast<std::size_t>(i)], r.top(), m_spalten[static_cast<std::size_t>(i)],
                         r.top() + r.height());
    }
    painter.drawLine(r.left(), r.top(), r.left() + r.width(), r.top());

    // Both fonts derive from the control's own font, with bold set explicitly, so a bold control
    // font does not carry over to the deviation.
    QFont normal = m_control ? m_control->font() : painter.font();
    normal.setBold(false);
    QFont fett = normal;
    fett.setBold(true);
    // Column i reaches from edge i to edge i + 1, which is why three columns need four edges.
    const auto spalte = [&](int i) {
        return QRect(m_spalten[static_cast<std::size_t>(i)], r.top(),
                     m_spalten[static_cast<std::size_t>(i) + 1] - m_spalten[static_cast<std::size_t>(i)], r.height());
    };
    const int ausrichtung = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setFont(fett);
    painter.setPen(kDunkelblau);
    painter.drawText(spalte(0), ausrichtung, qtext(m_strMin));
    painter.drawText(spalte(1), ausrichtung, qtext(m_strMax));
    painter.setFont(normal);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(spalte(2), ausrichtung, qtext(m_strAbw));
}

CKornsumArbeitsweiseDlg::CKornsumArbeitsweiseDlg(QWidget* parent) : platform::Dialog(IDD, parent)
{
    onCommand(kEintragen, [this] { OnEintragen(); });
    onCommand(kAbbrechen, [this] { endDialog(platform::IDCANCEL); });
}

void CKornsumArbeitsweiseDlg::onInitDialog()
{
    setDefaultId(kAbbrechen);
    if (auto* liste = control<platform::ListBoxControl>(kListe)) {
        for (const std::string& eintrag : ArbeitsweiseEintraege(common::CLorTools())) {
            liste->addString(eintrag);
        }
    }
    // "&Eintragen" takes the highlighted method: without one it would do nothing.
    enableWithChoice(kListe, {kEintragen});
}

void CKornsumArbeitsweiseDlg::OnEintragen()
{
    auto* liste = control<platform::ListBoxControl>(kListe);
    // A negative index means that no row is selected; the dialog then stays open and the result
    // unchanged.
    if (!liste || liste->getCurSel() < 0) {
        return;
    }
    m_strArbeitsweise = liste->getText(liste->getCurSel());
    endDialog(platform::IDOK);
}

CEinstKornverteilungDlg::CEinstKornverteilungDlg(QWidget* parent) : platform::Dialog(IDD, parent) {}

void CEinstKornverteilungDlg::onInitDialog()
{
    if (auto* combo = control<platform::ComboBoxControl>(kSchaleninhalt)) {
        combo->resetContent();
        combo->addString("berechnet");
        combo->addString("ausgewogen");
        // The combo index is the stored value itself, 0 for "berechnet" and 1 for "ausgewogen", so
        // the order of the two addString calls must not change.
        combo->setCurSel(m_nSchaleninhalt);
    }
}

void CEinstKornverteilungDlg::onOK()
{
    if (auto* combo = control<platform::ComboBoxControl>(kSchaleninhalt)) {
        // The class writes the member only here, so closing without OK keeps the caller's value.
        m_nSchaleninhalt = combo->getCurSel();
    }
    endDialog(platform::IDOK);
}

} // namespace pages::classification::ui
