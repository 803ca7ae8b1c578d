#include "measures/ui/label_m.h"

#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace measures::ui {

namespace {

std::uint32_t toColorref(const QColor& c)
{
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

} // namespace

QColor fromColorref(std::uint32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

std::vector<GradientBand> GradientBands(int left, int right, std::uint32_t start, std::uint32_t ende, int segmente)
{
    std::vector<GradientBand> bands;
    const int breite = right - left;
    const int n = std::min(segmente, breite);
    if (n < 1)
        return bands;
    const int d = n < 2 ? 1 : n;
    int wert[3], schritt[3];
    for (int k = 0; k < 3; ++k) {
        const int s = static_cast<int>((start >> (8 * k)) & 0xFF);
        const int e = static_cast<int>((ende >> (8 * k)) & 0xFF);
        wert[k] = s * 256;
        schritt[k] = (e - s) * 256 / d;
    }
    const int segmentBreite = breite / d;
    int x = left;
    for (int i = 0; i < n; ++i) {
        const int rechts = i == n - 1 ? right : x + segmentBreite;
        std::uint32_t farbe = 0;
        for (int k = 0; k < 3; ++k)
            farbe |= static_cast<std::uint32_t>((wert[k] / 256) & 0xFF) << (8 * k);
        bands.push_back({x, rechts, farbe});
        for (int k = 0; k < 3; ++k)
            wert[k] += schritt[k];
        x = rechts;
    }
    return bands;
}

CLabelM::CLabelM()
    : m_farbeText(toColorref(QPalette().color(QPalette::WindowText))),
      m_farbeFlaeche(toColorref(QPalette().color(QPalette::Button)))
{
    m_opener = [](const std::string& ziel) { QDesktopServices::openUrl(QUrl(platform::toQt(ziel))); };
}

CLabelM::~CLabelM()
{
    if (m_control)
        m_control->removeEventFilter(this);
}

void CLabelM::Attach(platform::StaticControl* control)
{
    m_control = control;
    m_schrift = control->font();
    m_bRahmen = (control->style() & platform::WS_BORDER) != 0;
    control->setPaintHook([this](QPainter& p, const QRect& r) { Paint(p, r); });
    control->setOnClick([this] { Click(); });
    control->installEventFilter(this);
    // A control that goes first leaves nothing to detach from.
    connect(control, &QObject::destroyed, this, [this] { m_control = nullptr; });
}

bool CLabelM::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_control &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange))
        OnSysColorChange();
    return QObject::eventFilter(watched, event);
}

void CLabelM::OnSysColorChange()
{
    const std::uint32_t flaeche = toColorref(QApplication::palette().color(QPalette::Button));
    if (flaeche == m_farbeFlaeche)
        return;
    m_farbeFlaeche = flaeche;
    Repaint();
}

void CLabelM::Repaint()
{
    if (m_control)
        m_control->update();
}

CLabelM& CLabelM::SetBkColor(std::uint32_t farbe, std::uint32_t endFarbe, int fuellArt)
{
    m_farbeVerlaufEnde = endFarbe;
    m_nFuellArt = fuellArt;
    m_farbeVerlaufStart = farbe;
    m_bHintergrund = fuellArt == 0;
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetTextColor(std::uint32_t farbe)
{
    m_farbeText = farbe;
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetText(const std::string& text)
{
    if (m_control)
        m_control->setWindowText(text);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetFontBold(bool fett)
{
    m_schrift.setWeight(fett ? QFont::Bold : QFont::Normal);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetFontName(const std::string& name)
{
    m_schrift.setFamily(platform::toQt(name));
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetFontUnderline(bool an)
{
    m_schrift.setUnderline(an);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetFontItalic(bool an)
{
    m_schrift.setItalic(an);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetFontSize(int punkte)
{
    m_schrift.setPointSize(punkte);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetSunken(bool an)
{
    m_bVertieft = an;
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetBorder(bool an)
{
    m_bRahmen = an;
    if (m_control)
        m_control->modifyStyle(an ? 0 : platform::WS_BORDER, an ? platform::WS_BORDER : 0);
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetTransparentBackground(bool an)
{
    m_bDurchsichtig = an;
    Repaint();
    return *this;
}

CLabelM& CLabelM::FlashText(bool an)
{
    if (m_timer)
        m_timer->stop();
    if (!an) {
        m_nBlinkArt = 0;
        return *this;
    }
    m_bPhase = false;
    m_nBlinkArt = 1;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, [this] { Timer(); });
    }
    m_timer->start(500);
    return *this;
}

CLabelM& CLabelM::FlashBackground(bool an)
{
    if (m_timer)
        m_timer->stop();
    if (!an)
        return *this;
    FlashText(true);
    m_nBlinkArt = 2;
    return *this;
}

void CLabelM::Timer()
{
    m_bPhase = !m_bPhase;
    Repaint();
}

CLabelM& CLabelM::SetLink(bool an, bool elternMelden)
{
    m_nLinkArt = an ? 1 : 0;
    m_bElternMelden = elternMelden;
    // Clicks reach the label only with SS_NOTIFY.
    if (m_control)
        m_control->modifyStyle(an ? 0 : platform::SS_NOTIFY, an ? platform::SS_NOTIFY : 0);
    return *this;
}

CLabelM& CLabelM::SetMailtoLink(bool an, bool elternMelden)
{
    m_nLinkArt = an ? 2 : 0;
    m_bElternMelden = elternMelden;
    if (m_control)
        m_control->modifyStyle(an ? 0 : platform::SS_NOTIFY, an ? platform::SS_NOTIFY : 0);
    return *this;
}

CLabelM& CLabelM::SetLinkCursor(const QCursor& cursor)
{
    if (m_control)
        m_control->setCursor(cursor);
    return *this;
}

CLabelM& CLabelM::SetLogFont(const QFont& schrift)
{
    m_schrift = schrift;
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetLinkTarget(const std::string& ziel)
{
    m_strLinkZiel = ziel;
    return *this;
}

CLabelM& CLabelM::Set3DText(bool an, int art)
{
    m_b3D = an;
    m_n3DArt = art;
    Repaint();
    return *this;
}

CLabelM& CLabelM::Set3DHighlightColor(std::uint32_t farbe)
{
    m_farbeHell3D = farbe;
    Repaint();
    return *this;
}

CLabelM& CLabelM::SetRotation(int grad, bool gedreht)
{
    m_nWinkel = grad;
    m_bGedreht = gedreht;
    Repaint();
    return *this;
}

std::uint32_t CLabelM::AktuelleTextfarbe() const
{
    // Without a plain background the off phase shows black text, as the brush colour is
    // then unknown.
    const std::uint32_t hintergrund = m_bHintergrund ? m_farbeVerlaufStart : 0;
    return m_nBlinkArt == 1 && !m_bPhase ? hintergrund : m_farbeText;
}

void CLabelM::Paint(QPainter& p, const QRect& fenster) const
{
    // The frames lie outside the area the label paints, as non-client edges do.
    QRect r = fenster;
    if (m_bRahmen) {
        p.setPen(QColor(0, 0, 0));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (m_bVertieft) {
        const QPalette palette = QApplication::palette();
        p.setPen(palette.color(QPalette::Dark));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(palette.color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    const std::string text = m_control ? m_control->windowText() : std::string();
    const QString t = platform::toQt(text);
    if (!m_bDurchsichtig) {
        if (m_nFuellArt == 1) {
            for (const GradientBand& b :
                 GradientBands(r.left(), r.right() + 1, m_farbeVerlaufStart, m_farbeVerlaufEnde, 100))
                p.fillRect(QRect(b.left, r.top(), b.right - b.left, r.height()), fromColorref(b.colorref));
        } else {
            p.fillRect(r, fromColorref(m_bHintergrund ? m_farbeVerlaufStart : m_farbeFlaeche));
        }
    }
    p.setFont(m_schrift);
    const std::uint32_t stil = m_control ? m_control->style() : 0;
    int format = Qt::AlignLeft | Qt::TextWordWrap;
    switch (stil & 0x1F) {
    case platform::SS_CENTER:
        format = Qt::AlignHCenter | Qt::TextWordWrap;
        break;
    case platform::SS_RIGHT:
        format = Qt::AlignRight | Qt::TextWordWrap;
        break;
    case platform::SS_LEFTNOWORDWRAP:
        format = Qt::AlignLeft;
        break;
    default:
        break;
    }
    if (t.contains('\t'))
        format |= Qt::TextExpandTabs;
    if (stil & platform::SS_CENTERIMAGE)
        format = t.contains("\r\n") ? int(Qt::AlignHCenter) : int(Qt::AlignCenter | Qt::TextSingleLine);
    if (!(format & Qt::AlignVCenter))
        format |= Qt::AlignTop;
    QString shown = t;
    shown.replace("\r\n", "\n");
    if (m_bGedreht) {
        p.save();
        p.translate(r.center());
        p.rotate(-m_nWinkel);
        p.setPen(fromColorref(AktuelleTextfarbe()));
        p.drawText(QPoint(0, 0), shown);
        p.restore();
        return;
    }
    p.setPen(fromColorref(AktuelleTextfarbe()));
    p.drawText(r, format, shown);
    if (m_b3D) {
        p.setPen(fromColorref(m_farbeHell3D));
        p.drawText(r.translated(m_n3DArt == 0 ? QPoint(-1, -1) : QPoint(1, 1)), format, shown);
    }
}

void CLabelM::Click()
{
    if (m_bElternMelden) {
        if (onNotifyParent)
            onNotifyParent();
        return;
    }
    const std::string text = m_control ? m_control->windowText() : std::string();
    if (m_nLinkArt == 1)
        m_opener(m_strLinkZiel.empty() ? text : m_strLinkZiel);
    else if (m_nLinkArt == 2)
        m_opener("mailto:" + text);
}

} // namespace measures::ui
