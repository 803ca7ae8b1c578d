#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QTimer;

namespace platform {
class StaticControl;
}

// The self-painting label of the overview program, attached to a static control of a form:
// text colour, plain or graded background, raised or sunken text, rotated text, transparency,
// blinking and a click that opens a link or a mail address or notifies the parent. Colours are
// COLORREF (0x00BBGGRR); texts Windows-1252.
namespace measures::ui {

QColor fromColorref(std::uint32_t colorref);

// One band of a graded background: [left, right) in pixels and its colour.
struct GradientBand {
    int left, right;
    std::uint32_t colorref;
};
// The bands of a gradient over [left, right): at most `segmente`, at most one per pixel column.
std::vector<GradientBand> GradientBands(int left, int right, std::uint32_t start, std::uint32_t ende, int segmente);

class CLabelM : public QObject {
public:
    // Opens a link or "mailto:" address; tests replace it.
    using Opener = std::function<void(const std::string&)>;

    CLabelM();
    ~CLabelM() override;

    // Takes over painting and clicks of the control; its font becomes the label's font.
    void Attach(platform::StaticControl* control);
    platform::StaticControl* control() const { return m_control; }

    CLabelM& SetBkColor(std::uint32_t farbe, std::uint32_t endFarbe = 0, int fuellArt = 0);
    CLabelM& SetTextColor(std::uint32_t farbe);
    CLabelM& SetText(const std::string& text);
    CLabelM& SetFontBold(bool fett);
    CLabelM& SetFontName(const std::string& name);
    CLabelM& SetFontUnderline(bool an);
    CLabelM& SetFontItalic(bool an);
    CLabelM& SetFontSize(int punkte);
    // A sunken edge (the static edge) or a plain black border round the label.
    CLabelM& SetSunken(bool an);
    CLabelM& SetBorder(bool an);
    CLabelM& SetTransparentBackground(bool an);
    CLabelM& FlashText(bool an);
    CLabelM& FlashBackground(bool an);
    CLabelM& SetLink(bool an, bool elternMelden);
    CLabelM& SetMailtoLink(bool an, bool elternMelden);
    CLabelM& SetLinkTarget(const std::string& ziel);
    // The cursor shown over the label.
    CLabelM& SetLinkCursor(const QCursor& cursor);
    // The whole font description at once.
    CLabelM& SetLogFont(const QFont& schrift);
    CLabelM& Set3DText(bool an, int art);
    CLabelM& Set3DHighlightColor(std::uint32_t farbe);
    CLabelM& SetRotation(int grad, bool gedreht);

    void setOpener(Opener opener) { m_opener = std::move(opener); }
    // Called on a click when the parent is to be told.
    std::function<void()> onNotifyParent;

    // The painting, given the window text and the rectangle.
    void Paint(QPainter& p, const QRect& r) const;
    // As a click does.
    void Click();
    // The system colours changed: the default background follows the button face colour.
    void OnSysColorChange();
    std::uint32_t Flaechenfarbe() const { return m_farbeFlaeche; }
    const QFont& Schrift() const { return m_schrift; }
    bool IsSunken() const { return m_bVertieft; }
    bool IsBorder() const { return m_bRahmen; }
    bool GetPhase() const { return m_bPhase; }
    // The text colour the painting uses now (the background colour in the off phase of a
    // blinking text).
    std::uint32_t AktuelleTextfarbe() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Repaint();
    void Timer();

    platform::StaticControl* m_control = nullptr;
    std::uint32_t m_farbeText;
    std::uint32_t m_farbeHell3D = 0xFFFFFF;
    std::uint32_t m_farbeFlaeche;
    bool m_bHintergrund = false; // a plain background was chosen
    QFont m_schrift;
    bool m_bPhase = false;
    QTimer* m_timer = nullptr;
    int m_nLinkArt = 0;
    bool m_bDurchsichtig = false;
    bool m_bVertieft = false;
    bool m_bRahmen = false;
    bool m_b3D = false;
    bool m_bElternMelden = false;
    bool m_bGedreht = false;
    int m_nBlinkArt = 0;
    int m_n3DArt = 0;
    int m_nFuellArt = 0;
    int m_nWinkel = 0;
    std::uint32_t m_farbeVerlaufEnde = 0;
    std::uint32_t m_farbeVerlaufStart = 0;
    std::string m_strLinkZiel;
    Opener m_opener;
};

} // namespace measures::ui
