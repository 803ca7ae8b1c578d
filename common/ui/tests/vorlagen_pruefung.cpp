#include "common/ui/tests/vorlagen_pruefung.h"

#include "common/ui/label.h"
#include "platform/draw/symbol_encoding.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include <functional>

namespace common::ui::testing {

namespace {

using platform::RcControl;

constexpr std::uint32_t kBsTypeMask = 0x0F;
constexpr std::uint32_t kBsOwnerDraw = 0x0B;
constexpr std::uint32_t kBsIcon = 0x40;
constexpr std::uint32_t kBsBitmap = 0x80;
constexpr std::uint32_t kBsMultiLine = 0x2000;
constexpr std::uint32_t kBsPushLike = 0x1000;
constexpr std::uint32_t kSsEllipsisMask = 0xC000;
constexpr std::uint32_t kSsNoPrefix = 0x80;
constexpr std::uint32_t kSsCenterImage = 0x200;

// Windows' push button: 2 pixels of edge and a 1-pixel focus rectangle on each side.
constexpr int kKnopfRandX = 3;
constexpr int kKnopfRandY = 2;
// Windows' check and radio box: a 13-pixel box, then half a digit of the font (3 pixels).
constexpr int kKastenBreite = 16;
// A group box caption starts a little in from the frame's corner and leaves it visible after.
constexpr int kGruppenRand = 6;

// Tells which widget a mouse press reached first.
class Zeuge : public QObject {
public:
    Zeuge() { qApp->installEventFilter(this); }
    ~Zeuge() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && !getroffen)
            if (auto* w = qobject_cast<QWidget*>(watched); w && !w->isWindow())
                getroffen = w;
        return false;
    }
    QWidget* getroffen = nullptr;
};

bool istText(const RcControl& c)
{
    return c.className == "Static" || c.className == "Button";
}

std::vector<std::string> absaetze(const std::string& text)
{
    std::vector<std::string> liste{{}};
    for (char ch : text) {
        if (ch == '\r')
            continue;
        if (ch == '\n')
            liste.emplace_back();
        else
            liste.back() += ch;
    }
    // Empty lines at the end draw nothing.
    while (liste.size() > 1 && liste.back().empty())
        liste.pop_back();
    return liste;
}

// The lines of the text as Windows' word break lays it into the width; a word wider than the
// width gives the reason instead.
std::optional<std::string> umbrechen(const QFontMetrics& fm, const std::string& text, int breite, bool umbruch,
                                     int& zeilen)
{
    zeilen = 0;
    for (const std::string& absatz : absaetze(text)) {
        const QString a = platform::toQt(absatz);
        if (!umbruch) {
            ++zeilen;
            if (fm.horizontalAdvance(a) > breite)
                return "line \"" + absatz + "\" is " + std::to_string(fm.horizontalAdvance(a)) + " px wide, " +
                       std::to_string(breite) + " px available";
            continue;
        }
        const QStringList woerter = a.split(QLatin1Char(' '));
        QString zeile;
        bool erstes = true;
        for (const QString& wort : woerter) {
            if (fm.horizontalAdvance(wort) > breite)
                return "word \"" + platform::fromQt(wort) + "\" is " + std::to_string(fm.horizontalAdvance(wort)) +
                       " px wide, " + std::to_string(breite) + " px available";
            if (erstes) {
                zeile = wort;
                erstes = false;
                continue;
            }
            const QString mit = zeile + QLatin1Char(' ') + wort;
            if (fm.horizontalAdvance(mit) <= breite) {
                zeile = mit;
            } else {
                ++zeilen;
                zeile = wort;
            }
        }
        ++zeilen;
    }
    return std::nullopt;
}

std::optional<std::string> blockPasst(const QFont& font, const std::string& text, int breite, int hoehe, bool umbruch)
{
    const QFontMetrics fm(font);
    int zeilen = 0;
    if (auto grund = umbrechen(fm, text, breite, umbruch, zeilen))
        return grund;
    if (zeilen * fm.height() > hoehe)
        return std::to_string(zeilen) + " line(s) of " + std::to_string(fm.height()) + " px in " +
               std::to_string(hoehe) + " px";
    return std::nullopt;
}

bool hatTags(const std::string& text)
{
    for (const char* tag : {"<t>", "<h>", "<n>", "<fs>", "<fn>"})
        if (text.find(tag) != std::string::npos)
            return true;
    return false;
}

// A multi-font static: one line from 2 pixels below the top, subscripts 3 pixels lower and
// superscripts 3 pixels higher; the ink of every run must lie inside the control.
std::optional<std::string> mehrfachPasst(const std::string& text, int breite, int hoehe)
{
    const CMultiStatic muster;
    int x = 0;
    for (const RichTextRun& lauf : parseRichText(text)) {
        const QFont& font = lauf.symbol ? muster.m_symbolFont : muster.m_normalFont;
        const QFontMetrics fm(font);
        QString s;
        if (lauf.symbol) {
            const std::u32string u = platform::textToUnicode("Symbol", lauf.text);
            s = QString::fromUcs4(u.data(), qsizetype(u.size()));
        } else {
            s = platform::toQt(lauf.text);
        }
        const int grundlinie = 2 - lauf.raise + fm.ascent();
        const QRect tinte = fm.tightBoundingRect(s);
        if (!s.trimmed().isEmpty()) {
            if (grundlinie + tinte.bottom() > hoehe - 1)
                return "\"" + lauf.text + "\" reaches " + std::to_string(grundlinie + tinte.bottom()) +
                       " px below the top of a " + std::to_string(hoehe) + " px control";
            if (grundlinie + tinte.top() < 0)
                return "\"" + lauf.text + "\" begins above the control";
        }
        x += fm.horizontalAdvance(s);
    }
    if (x > breite)
        return "the text is " + std::to_string(x) + " px wide, " + std::to_string(breite) + " px available";
    return std::nullopt;
}

} // namespace

bool nimmtKlicks(const RcControl& c)
{
    if (c.className == "Static")
        return c.style & platform::SS_NOTIFY;
    if (c.className == "Button")
        return (c.style & kBsTypeMask) != platform::BS_GROUPBOX;
    for (const char* klasse : {"Edit", "ComboBox", "ListBox", "SysListView32", "SysTreeView32", "SysTabControl32",
                               "msctls_updown32", "SysDateTimePick32", "ScrollBar"})
        if (c.className == klasse)
            return true;
    return false;
}

std::vector<Klick> klickeJedeMitte(platform::Dialog& dialog)
{
    std::vector<Klick> klicks;
    const platform::RcDialog* t = dialog.dialogTemplate();
    if (!t)
        return klicks;
    const auto& widgets = dialog.templateControls();
    // Every command does nothing, so that clicks change nothing but the controls themselves;
    // buttons held disabled for want of a handler come up as the template has them.
    for (const RcControl& c : t->controls)
        if (c.id != platform::IDC_STATIC && c.id != 0)
            dialog.onCommand(c.id, [] {});
    const auto indexVon = [&](QWidget* w) -> std::optional<std::size_t> {
        for (w = platform::controlOf(w); w; w = w->parentWidget()) {
            for (std::size_t i = 0; i < widgets.size(); ++i)
                if (widgets[i] == w)
                    return i;
            if (w == &dialog)
                break;
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < t->controls.size() && i < widgets.size(); ++i) {
        QWidget* w = widgets[i];
        if (!nimmtKlicks(t->controls[i]) || !w->isVisible() || !w->isEnabled() || w->width() <= 0 || w->height() <= 0)
            continue;
        QWidget* fenster = w->window();
        QPoint punkt = w->mapTo(fenster, w->rect().center());
        // A tab control takes clicks on its tabs only: its first tab (one is added to an empty
        // one) is clicked.
        if (auto* reiter = dynamic_cast<platform::TabControl*>(w)) {
            if (reiter->getItemCount() == 0)
                reiter->insertItem(0, "Reiter");
            punkt = reiter->bar()->mapTo(fenster, reiter->bar()->tabRect(0).center());
        }
        // A control whose centre lies outside its window cannot be seen there, nor clicked.
        if (!fenster->rect().contains(punkt) || !dialog.rect().contains(dialog.mapFrom(fenster, punkt)))
            continue;
        Zeuge zeuge;
        QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, Qt::NoModifier, punkt);
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        Klick k;
        k.index = i;
        if (const auto erreicht = indexVon(zeuge.getroffen))
            k.erreicht = *erreicht;
        else
            k.erreichtNichts = true;
        klicks.push_back(k);
    }
    return klicks;
}

std::optional<std::string> passtNicht(const RcControl& c, const QWidget& w, const std::string& rohtext)
{
    if (!istText(c) || rohtext.empty() || w.width() <= 0 || w.height() <= 0)
        return std::nullopt;
    const QFont font = w.font();
    if (c.className == "Static") {
        const std::uint32_t art = c.style & platform::SS_TYPEMASK;
        const bool umbruch = art == platform::SS_LEFT || art == platform::SS_CENTER || art == platform::SS_RIGHT;
        if (!umbruch && art != platform::SS_SIMPLE && art != platform::SS_LEFTNOWORDWRAP)
            return std::nullopt; // frames, rectangles, pictures, owner-drawn
        if (c.style & kSsEllipsisMask)
            return std::nullopt; // cut on purpose, with "..."
        if (hatTags(rohtext))
            return mehrfachPasst(rohtext, w.width(), w.height());
        const std::string text =
            (c.style & kSsNoPrefix) ? rohtext : platform::fromQt(platform::withoutMnemonics(platform::toQt(rohtext)));
        const QRect innen = w.contentsRect();
        return blockPasst(font, text, innen.width(), innen.height(), umbruch && !(c.style & kSsCenterImage));
    }
    const std::uint32_t art = c.style & kBsTypeMask;
    if (art == kBsOwnerDraw || (c.style & (kBsIcon | kBsBitmap)))
        return std::nullopt;
    const std::string text = platform::fromQt(platform::withoutMnemonics(platform::toQt(rohtext)));
    const bool umbruch = c.style & kBsMultiLine;
    if (art == platform::BS_GROUPBOX)
        return blockPasst(font, text, w.width() - 2 * kGruppenRand, w.height(), false);
    const bool kasten = art == platform::BS_CHECKBOX || art == platform::BS_AUTOCHECKBOX ||
                        art == platform::BS_3STATE || art == platform::BS_AUTO3STATE ||
                        art == platform::BS_RADIOBUTTON || art == platform::BS_AUTORADIOBUTTON;
    if (kasten && !(c.style & kBsPushLike))
        return blockPasst(font, text, w.width() - kKastenBreite, w.height(), umbruch);
    return blockPasst(font, text, w.width() - 2 * kKnopfRandX, w.height() - 2 * kKnopfRandY, umbruch);
}

std::vector<TextBefund> textePassenNicht(const platform::Dialog& dialog)
{
    std::vector<TextBefund> befunde;
    const platform::RcDialog* t = dialog.dialogTemplate();
    if (!t)
        return befunde;
    const auto& widgets = dialog.templateControls();
    for (std::size_t i = 0; i < t->controls.size() && i < widgets.size(); ++i) {
        const RcControl& c = t->controls[i];
        if (!istText(c))
            continue;
        // A hidden control at the corner only carries a key or a command and is never shown.
        if (!(c.style & platform::WS_VISIBLE) && c.x == 0 && c.y == 0)
            continue;
        std::string text;
        if (auto* s = dynamic_cast<const platform::StaticControl*>(widgets[i]))
            text = s->windowText();
        else
            text = c.title.ordinal ? std::string() : c.title.text;
        if (c.id != platform::IDC_STATIC && c.id != 0 && c.className == "Button")
            text = dialog.itemText(c.id);
        if (auto grund = passtNicht(c, *widgets[i], text))
            befunde.push_back(TextBefund{i, c.id, text, *grund});
    }
    return befunde;
}

std::vector<std::string> rahmenDurchSteuer(const platform::Dialog& dialog)
{
    std::vector<std::string> befunde;
    const platform::RcDialog* t = dialog.dialogTemplate();
    if (!t)
        return befunde;
    const auto& widgets = dialog.templateControls();
    const std::size_t n = std::min(t->controls.size(), widgets.size());
    const auto istRahmen = [](const RcControl& c) {
        if (c.className == "Button")
            return (c.style & kBsTypeMask) == platform::BS_GROUPBOX;
        const std::uint32_t art = c.style & platform::SS_TYPEMASK;
        return c.className == "Static" && (art == platform::SS_BLACKFRAME || art == platform::SS_GRAYFRAME ||
                                           art == platform::SS_WHITEFRAME || art == platform::SS_ETCHEDFRAME);
    };
    const auto istEingabe = [](const RcControl& c) {
        return c.className != "Static" && c.className != "Button" && c.className != "SysTabControl32" &&
               c.className != "ScrollBar" && nimmtKlicks(c);
    };
    const auto rechteck = [&dialog](const QWidget* w) { return QRect(w->mapTo(&dialog, QPoint(0, 0)), w->size()); };
    for (std::size_t r = 0; r < n; ++r) {
        if (!istRahmen(t->controls[r]) || !widgets[r]->isVisible())
            continue;
        const QRect rahmen = rechteck(widgets[r]);
        for (std::size_t i = 0; i < n; ++i) {
            if (!istEingabe(t->controls[i]) || !widgets[i]->isVisible())
                continue;
            const QRect s = rechteck(widgets[i]);
            // A line runs through the control when it lies inside the control's extent across it,
            // its border included (a line drawn on the border hides it), and the frame's extent
            // along it overlaps the control.
            const auto waagrecht = [&](int y) {
                return y >= s.top() && y <= s.bottom() && rahmen.left() < s.right() && s.left() < rahmen.right();
            };
            const auto senkrecht = [&](int x) {
                return x >= s.left() && x <= s.right() && rahmen.top() < s.bottom() && s.top() < rahmen.bottom();
            };
            if (waagrecht(rahmen.top()) || waagrecht(rahmen.bottom()) || senkrecht(rahmen.left()) ||
                senkrecht(rahmen.right()))
                befunde.push_back(steuerName(dialog, r) + " " + steuerName(dialog, i));
        }
    }
    return befunde;
}

std::vector<std::string> spaltenPassenNicht(const platform::ReportListControl& liste)
{
    std::vector<std::string> befunde;
    if (liste.isHeaderHidden())
        return befunde;
    for (int spalte = 0; spalte < liste.columnCount(); ++spalte) {
        const int breite = liste.getColumnWidth(spalte);
        const QString text = liste.headerItem()->text(spalte);
        if (breite < platform::ReportListControl::kCollapsedWidth || text.isEmpty())
            continue;
        const int noetig = liste.captionWidth(spalte);
        if (noetig > breite)
            befunde.push_back("\"" + platform::fromQt(text) + "\": needs " + std::to_string(noetig) + " px, column " +
                              std::to_string(breite) + " px");
    }
    return befunde;
}

std::vector<std::string> reiterPassenNicht(const platform::TabControl& reiter)
{
    std::vector<std::string> befunde;
    const QTabBar* bar = reiter.bar();
    const QFontMetrics fm(bar->font());
    for (int i = 0; i < bar->count(); ++i) {
        const QRect r = bar->tabRect(i);
        const QString text = platform::withoutMnemonics(bar->tabText(i));
        if (fm.horizontalAdvance(text) > r.width())
            befunde.push_back("tab \"" + platform::fromQt(text) + "\" is narrower than its label");
        if (r.right() >= reiter.width())
            befunde.push_back("tab \"" + platform::fromQt(text) + "\" lies beyond the tab control's width");
    }
    return befunde;
}

std::optional<std::string> schriftFehlt(const platform::Dialog& dialog)
{
    const platform::RcDialog* t = dialog.dialogTemplate();
    const QFont font = dialog.font();
    const QFontInfo info(font);
    if (info.family() != font.family())
        return "template " + std::to_string(dialog.templateId()) + " asks for \"" + platform::fromQt(font.family()) +
               "\" and gets \"" + platform::fromQt(info.family()) + "\"";
    (void)t;
    const CMultiStatic muster;
    if (QFontInfo(muster.m_normalFont).family() != muster.m_normalFont.family())
        return "the multi-font statics' \"MS Sans Serif\" is missing";
    return std::nullopt;
}

std::string steuerName(const platform::Dialog& dialog, std::size_t index)
{
    const platform::RcDialog* t = dialog.dialogTemplate();
    if (!t || index >= t->controls.size())
        return "#" + std::to_string(index);
    const RcControl& c = t->controls[index];
    if (c.id != platform::IDC_STATIC && c.id != 0)
        return std::to_string(c.id);
    return "#" + std::to_string(index) + "(line " + std::to_string(c.line) + ")";
}

} // namespace common::ui::testing
