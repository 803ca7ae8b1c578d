#include "browser/ui/scheme_combo_box.h"

#include "platform/ui/controls.h"

#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cstdio>
#include <string>

namespace browser::ui {

namespace {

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
        painter->save();
        // Focus adds nothing: only the selected state changes the colours.
        const bool ausgewaehlt = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, ausgewaehlt ? m_hintergrund : QColor(220, 220, 130));
        painter->setPen(ausgewaehlt ? m_schrift : QColor(0, 0, 0));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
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
    if (box)
        box->setItemDelegate(new SchemeDelegate(m_auswahlHintergrund, m_auswahlSchrift, box));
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
        (void)std::sscanf(t.c_str(), "%d %d %d", &ir, &ig, &ib);
        r = static_cast<unsigned>(ir);
        g = static_cast<unsigned>(ig);
        b = static_cast<unsigned>(ib);
    } else {
        (void)std::sscanf(t.c_str(), "%2x%2x%2x", &r, &g, &b);
    }
    // Like the RGB macro: each part keeps its low byte.
    return QColor(static_cast<int>(r & 0xFF), static_cast<int>(g & 0xFF), static_cast<int>(b & 0xFF));
}

} // namespace browser::ui
