#include "browser/ui/scheme_combo_box.h"

#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <cstdio>
#include <string>

namespace browser::ui {

namespace {

// One item as the box draws it, in the list and in the closed box alike.
void zeichneEintrag(QPainter& painter, const QRect& rect, const QString& text, bool ausgewaehlt,
                    const QColor& hintergrund, const QColor& schrift)
{
    painter.save();
    painter.fillRect(rect, ausgewaehlt ? hintergrund : QColor(220, 220, 130));
    painter.setPen(ausgewaehlt ? schrift : QColor(0, 0, 0));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    painter.restore();
}

class SchemeDelegate : public QStyledItemDelegate {
public:
    SchemeDelegate(QColor hintergrund, QColor schrift, QObject* parent)
        : QStyledItemDelegate(parent), m_hintergrund(hintergrund), m_schrift(schrift)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!index.isValid() || index.row() < 0)
            return;
        // Focus adds nothing: only the selected state changes the colours.
        zeichneEintrag(*painter, option.rect, index.data(Qt::DisplayRole).toString(),
                       option.state & QStyle::State_Selected, m_hintergrund, m_schrift);
    }

private:
    QColor m_hintergrund;
    QColor m_schrift;
};

// The closed box shows its current item drawn like the list's items: selected while the box
// has the focus, as an owner-drawn box draws its selection field; nothing without an item.
class SchemeFeld : public QObject {
public:
    SchemeFeld(QColor hintergrund, QColor schrift, QComboBox* box)
        : QObject(box), m_box(box), m_hintergrund(hintergrund), m_schrift(schrift)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::Paint || m_box->isEditable())
            return QObject::eventFilter(watched, event);
        QStylePainter painter(m_box);
        QStyleOptionComboBox option;
        option.initFrom(m_box);
        option.editable = false;
        option.frame = m_box->hasFrame();
        option.subControls = QStyle::SC_All;
        if (m_box->view() && m_box->view()->isVisible())
            option.state |= QStyle::State_On;
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const int index = m_box->currentIndex();
        if (index >= 0) {
            const QRect feld =
                m_box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, m_box);
            const bool ausgewaehlt = m_box->hasFocus() && !(m_box->view() && m_box->view()->isVisible());
            zeichneEintrag(painter, feld, m_box->itemText(index), ausgewaehlt, m_hintergrund, m_schrift);
        }
        return true;
    }

private:
    QComboBox* m_box;
    QColor m_hintergrund;
    QColor m_schrift;
};

} // namespace

CSchemeComboBox::CSchemeComboBox()
{
    const QPalette palette = QApplication::palette();
    m_auswahlHintergrund = palette.color(QPalette::Highlight);
    m_textFarbe = palette.color(QPalette::WindowText);
    m_auswahlSchrift = palette.color(QPalette::HighlightedText);
    m_fensterFarbe = palette.color(QPalette::Window);
}

void CSchemeComboBox::Attach(platform::ComboBoxControl* box)
{
    m_box = box;
    if (box) {
        box->setItemDelegate(new SchemeDelegate(m_auswahlHintergrund, m_auswahlSchrift, box));
        box->installEventFilter(new SchemeFeld(m_auswahlHintergrund, m_auswahlSchrift, box));
    }
}

QColor CSchemeComboBox::ParseFarbe(std::string_view text)
{
    std::string t(text);
    for (char& c : t)
        if (c == ',' || c == ';')
            c = ' ';
    unsigned r = 0;
    unsigned g = 0;
    unsigned b = 0;
    const auto blank = t.find(' ');
    if (blank != std::string::npos && blank >= 1) {
        int ir = 0;
        int ig = 0;
        int ib = 0;
        // Values not read stay 0: a broken entry gives black, as before.
        (void)std::sscanf(t.c_str(), "%d %d %d", &ir, &ig, &ib);
        r = static_cast<unsigned>(ir);
        g = static_cast<unsigned>(ig);
        b = static_cast<unsigned>(ib);
    } else {
        // Values not read stay 0: a broken entry gives black, as before.
        (void)std::sscanf(t.c_str(), "%2x%2x%2x", &r, &g, &b);
    }
    // Like the RGB macro: each part keeps its low byte.
    return QColor(static_cast<int>(r & 0xFF), static_cast<int>(g & 0xFF), static_cast<int>(b & 0xFF));
}

} // namespace browser::ui
