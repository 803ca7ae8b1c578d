#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "common/ui/xinfo_tip.h"
#include "platform/resources/resource_set.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cmath>
#include <gtest/gtest.h>

namespace common::ui {
namespace {

struct StatusFall {
    int art;
    double wert;
    int erwartet;
};

TEST(CheckStatusWertTest, ClassifiesByKind)
{
    const double nan = std::nan("");
    const StatusFall faelle[] = {
        {1, -0.01, kStatusFehler}, {1, 0, kStatusNormal},      {2, 1, kStatusNormal},
        {2, 1.01, kStatusWarnung}, {2, -1, kStatusFehler},     {3, 0.99, kStatusWarnung},
        {3, 3, kStatusNormal},     {4, 2.01, kStatusWarnung},  {5, 762, kStatusNormal},
        {5, 300, kStatusNormal},   {5, 299.9, kStatusWarnung}, {5, 762.00002, kStatusWarnung},
        {6, 1.5, kStatusNormal},   {6, 0.09, kStatusFehler},   {6, 1.50002, kStatusFehler},
        {0, -5, kStatusNormal},    {7, -5, kStatusNormal},     {2, nan, kStatusNormal},
        {5, nan, kStatusNormal},
    };
    for (const StatusFall& f : faelle)
        EXPECT_EQ(CheckStatusWert(f.art, f.wert), f.erwartet) << "art " << f.art << " wert " << f.wert;
}

TEST(StatusControlsTest, EditColoursFollowTheText)
{
    QWidget dlg;
    platform::EditControl edit(0, &dlg);
    CStatusEdit status;
    ASSERT_TRUE(status.Attach(&edit));
    status.SetStatusArt(2);
    status.SetWindowText("1,01"); // comma is a decimal separator
    EXPECT_EQ(status.GetBkColor(), kWarnungHintergrund);
    EXPECT_EQ(status.GetTextColor(), kWarnungText);
    status.SetWindowText("-1");
    EXPECT_EQ(status.GetBkColor(), kFehlerHintergrund);
    EXPECT_EQ(status.GetTextColor(), kFehlerText);
    status.SetWindowText("");
    EXPECT_EQ(status.GetBkColor(), 0x00FFFFFFu);
    EXPECT_EQ(edit.text(), QString());

    platform::EditControl lesend(platform::ES_READONLY, &dlg);
    CStatusEdit grau;
    ASSERT_TRUE(grau.Attach(&lesend));
    grau.SetWindowText("abc");
    EXPECT_EQ(grau.GetBkColor(), sysColor3DFace());
}

TEST(StatusControlsTest, StaticUsesLabelColours)
{
    QWidget dlg;
    platform::StaticControl text(0, &dlg);
    CStatusStatic status;
    ASSERT_TRUE(status.Attach(&text));
    status.SetStatusArt(5);
    status.SetWindowText("299,9");
    EXPECT_EQ(status.GetBkColor(), kWarnungHintergrund);
    status.SetWindowText("500");
    EXPECT_EQ(status.GetBkColor(), sysColor3DFace());
    EXPECT_EQ(status.GetTextColor(), sysColorWindowText());
    EXPECT_EQ(text.windowText(), "500");
}

TEST(RichTextTest, TagsSplitRuns)
{
    const auto runs = parseRichText("w<t>Pr<n> [%]");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "w");
    EXPECT_EQ(runs[1].text, "Pr");
    EXPECT_EQ(runs[1].raise, -3);
    EXPECT_EQ(runs[2].text, " [%]");
    EXPECT_EQ(runs[2].raise, 0);

    const auto symbol = parseRichText("<fs>r<fn>d<h>2");
    ASSERT_EQ(symbol.size(), 3u);
    EXPECT_TRUE(symbol[0].symbol);
    EXPECT_FALSE(symbol[1].symbol);
    EXPECT_EQ(symbol[2].raise, 3);

    // An unclosed tag ends the text: what stood before it is drawn.
    const auto offen = parseRichText("ab<t cd");
    ASSERT_EQ(offen.size(), 1u);
    EXPECT_EQ(offen[0].text, "ab");
    EXPECT_TRUE(parseRichText("<x>").empty());
}

TEST(RichTextTest, CentredWideTextStartsLeftOfTheControl)
{
    CMultiStaticC centred;
    EXPECT_TRUE(centred.IsCentred());
    EXPECT_FALSE(CMultiStatic().IsCentred());
    QImage bild(40, 20, QImage::Format_ARGB32);
    QPainter painter(&bild);
    const std::string lang(40, 'W');
    const int breite = centred.GetRichTextWidth(lang);
    ASSERT_GT(breite, 40);
    const int ende = centred.DrawRichText(painter, lang, 0, 0, 40, 20);
    EXPECT_EQ(ende, (40 - breite) / 2 + breite);
    EXPECT_LT(ende - breite, 0);
}

// A centred static centres its text in the whole control: the right edge it measures from is
// the control's width (the first pixel outside), as a window rectangle gives it.
TEST(RichTextTest, CentredStaticCentresInTheWholeControl)
{
    QWidget dlg;
    platform::StaticControl text(0, &dlg);
    CMultiStaticC centred;
    ASSERT_TRUE(centred.Attach(&text));
    const std::string beschriftung = "w<t>Pr<n> [%]";
    text.setWindowText(beschriftung);
    const int breite = centred.GetRichTextWidth(beschriftung) + 10; // 5 pixels left and right
    const QRect rect(0, 0, breite, 20);
    auto male = [&](auto&& zeichnen) {
        QImage bild(rect.size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter painter(&bild);
        zeichnen(painter);
        return bild;
    };
    const QImage gemalt = male([&](QPainter& p) { centred.OnPaint(p, rect); });
    const QImage erwartet = male([&](QPainter& p) {
        centred.FillBackground(p, rect);
        p.setFont(centred.m_normalFont);
        p.setPen(QApplication::palette().color(QPalette::WindowText));
        EXPECT_EQ(centred.DrawRichText(p, beschriftung, 0, 0, breite, 20) - breite, -5);
    });
    EXPECT_EQ(gemalt, erwartet);
}

TEST(LabelTest, TextFlashingRestoresTheKeptText)
{
    QWidget dlg;
    platform::StaticControl text(0, &dlg);
    CLabel label;
    ASSERT_TRUE(label.Attach(&text));
    label.SetText("Achtung");
    label.FlashText(true);
    EXPECT_TRUE(label.IsFlashTimerActive());
    label.OnTimer();
    EXPECT_EQ(label.GetWindowText(), "");
    label.FlashText(false); // while blank
    EXPECT_EQ(label.GetWindowText(), "Achtung");
    EXPECT_FALSE(label.IsFlashTimerActive());
}

TEST(LabelTest, BackgroundFlashingAlternatesBrushes)
{
    QWidget dlg;
    platform::StaticControl text(0, &dlg);
    CLabel label;
    ASSERT_TRUE(label.Attach(&text));
    label.SetBkColor(kFehlerHintergrund).SetTextColor(kFehlerText);
    EXPECT_EQ(label.CurrentBackground(), kFehlerHintergrund);
    label.FlashBackground(true);
    EXPECT_EQ(label.CurrentBackground(), sysColor3DFace());
    label.OnTimer();
    EXPECT_EQ(label.CurrentBackground(), kFehlerHintergrund);
}

// A label opens its text only when its style asks for notification: from the template, or
// set with SetLink. A status static showing a limit value is no link.
TEST(LabelTest, ClickOpensTheTextOnlyAsLink)
{
    QWidget dlg;
    QMouseEvent klick(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    std::vector<std::string> geoeffnet;
    {
        platform::StaticControl text(0, &dlg);
        CLabel label;
        ASSERT_TRUE(label.Attach(&text));
        label.openLink = [&](const std::string& link) { geoeffnet.push_back(link); };
        label.SetText("mailto:labor@example.org");
        QCoreApplication::sendEvent(&text, &klick); // no SS_NOTIFY: nothing
        label.SetLink(true);
        EXPECT_TRUE(text.style() & platform::SS_NOTIFY);
        QCoreApplication::sendEvent(&text, &klick);
        label.SetLink(false);
        EXPECT_FALSE(text.style() & platform::SS_NOTIFY);
        QCoreApplication::sendEvent(&text, &klick);
    }
    {
        platform::StaticControl text(platform::SS_NOTIFY, &dlg);
        CLabel label;
        ASSERT_TRUE(label.Attach(&text));
        label.openLink = [&](const std::string& link) { geoeffnet.push_back(link); };
        label.SetText("https://www.example.org");
        QCoreApplication::sendEvent(&text, &klick);
    }
    {
        platform::StaticControl text(0, &dlg);
        CStatusStatic status;
        ASSERT_TRUE(status.Attach(&text));
        status.openLink = [&](const std::string& link) { geoeffnet.push_back(link); };
        status.SetStatusArt(2);
        status.SetWindowText("1,02");
        QCoreApplication::sendEvent(&text, &klick);
    }
    EXPECT_EQ(geoeffnet, (std::vector<std::string>{"mailto:labor@example.org", "https://www.example.org"}));
}

TEST(XInfoTipTest, BalloonSizeLeavesRoomForIcon)
{
    EXPECT_EQ(CXInfoTip::BalloonSize(QSize(100, 13), QSize(0, 0)), QSize(124, 33));
    EXPECT_EQ(CXInfoTip::BalloonSize(QSize(100, 13), QSize(32, 32)), QSize(124 + 32 + 5, 33));
    EXPECT_EQ(CXInfoTip::BalloonSize(QSize(10, 5), QSize(32, 48)), QSize(34 + 37, 48));
}

// The window under the cursor is the control a click there reaches: the edit part of a combo
// box counts as the combo box, a text above it without the notify style lets it through.
TEST(XInfoTipTest, FindsTheControlAsAClickDoes)
{
    platform::ResourceSet vorlagen;
    ASSERT_TRUE(vorlagen.addScript("1 DIALOGEX 0, 0, 200, 100\nSTYLE DS_SETFONT | WS_POPUP\n"
                                   "FONT 8, \"MS Sans Serif\"\nBEGIN\n"
                                   "    LTEXT \"Soll\",11,5,5,150,30\n"
                                   "    COMBOBOX 10,10,10,100,60,CBS_DROPDOWN\nEND\n",
                                   "tip.rc"));
    platform::Dialog d(1, vorlagen);
    ASSERT_TRUE(d.create());
    d.show();
    QCoreApplication::processEvents();
    CXInfoTip tip;
    ASSERT_TRUE(tip.Create(&d));
    tip.AddTool(d.item(10), "Soll-Wert");
    const QPoint mitte = d.mapToGlobal(d.itemRect(10).center());
    tip.cursorPos = [&] { return mitte; };
    ASSERT_NE(QApplication::widgetAt(mitte), d.item(10)); // the combo box's own edit part
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    tip.RelayEvent(&bewegung);
    EXPECT_TRUE(tip.IsShowPending());
    EXPECT_EQ(tip.text(), "Soll-Wert");
}

TEST(XInfoTipTest, ShowsAfterRestAndHidesWhenCursorMoves)
{
    QWidget seite;
    QWidget feld(&seite);
    QWidget anderes(&seite);
    CXInfoTip tip;
    ASSERT_TRUE(tip.Create(&seite));
    tip.AddTool(&feld, "hier kann ein Soll-Wert\neingegeben werden");
    QPoint cursor(50, 60);
    QWidget* unter = &feld;
    tip.cursorPos = [&] { return cursor; };
    tip.windowFromPoint = [&](QPoint) { return unter; };
    QMouseEvent bewegung(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);

    tip.RelayEvent(&bewegung);
    EXPECT_TRUE(tip.IsShowPending());
    EXPECT_FALSE(tip.IsShown());
    tip.OnTimer(kTipShowTimer);
    ASSERT_TRUE(tip.IsShown());
    // The leader's tip lies on the cursor position; a two-line text makes a taller balloon.
    const QRect g = tip.window()->geometry();
    EXPECT_EQ(g.right() + 1 - kTipRandX, cursor.x());
    EXPECT_EQ(g.bottom() + 1 - kTipLeaderHoehe - kTipRandY, cursor.y());
    EXPECT_GT(g.height() - kTipLeaderHoehe - 2 * kTipRandY, QFontMetrics(QFont()).height());

    tip.OnTimer(kTipWatchTimer); // cursor still there
    EXPECT_TRUE(tip.IsShown());
    cursor = QPoint(51, 60);
    tip.OnTimer(kTipWatchTimer);
    EXPECT_FALSE(tip.IsShown());

    // A move over an unregistered control hides; a button press hides.
    unter = &anderes;
    cursor = QPoint(70, 70);
    tip.RelayEvent(&bewegung);
    EXPECT_FALSE(tip.IsShown());
    unter = &feld;
    cursor = QPoint(80, 80);
    tip.RelayEvent(&bewegung);
    tip.OnTimer(kTipShowTimer);
    EXPECT_TRUE(tip.IsShown());
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    tip.RelayEvent(&druck);
    EXPECT_FALSE(tip.IsShown());
}

// The balloon is painted as its region, the rounded body and the leader alike: filled with the
// window colour and framed (outer pixel in the text colour, then the light frame colour).
TEST(XInfoTipTest, BalloonAndLeaderAreFilledAndFramed)
{
    QWidget seite;
    CXInfoTip tip;
    ASSERT_TRUE(tip.Create(&seite));
    tip.cursorPos = [] { return QPoint(300, 300); };
    tip.Show("Hinweis");
    tip.OnTimer(kTipShowTimer);
    ASSERT_TRUE(tip.IsShown());
    QWidget* fenster = tip.window();
    const int w = fenster->width();
    const int h = fenster->height() - kTipLeaderHoehe;
    QImage bild(fenster->size(), QImage::Format_RGB32);
    const QColor leer(255, 0, 255);
    bild.fill(leer);
    fenster->render(&bild);
    const QPalette pal = QApplication::palette();
    const QRgb text = pal.color(QPalette::WindowText).rgb();
    const QRgb fuellung = pal.color(QPalette::Base).rgb();
    const QRgb innen = pal.color(QPalette::Midlight).rgb();
    // The body's top edge in the middle: frame, light frame, then the fill.
    EXPECT_EQ(bild.pixel(w / 2, 0), text);
    EXPECT_EQ(bild.pixel(w / 2, 1), innen);
    EXPECT_EQ(bild.pixel(w / 2, 5), fuellung);
    // The rounded corner is outside the region.
    EXPECT_EQ(bild.pixel(0, 0), leer.rgb());
    // The leader below the body: framed on its vertical edge and its slanted edge, filled
    // between them, nothing painted beside it.
    const int y = h + 5;
    int links = -1, rechts = -1;
    for (int x = 0; x < w; ++x)
        if (bild.pixel(x, y) != leer.rgb()) {
            rechts = x;
            if (links < 0)
                links = x;
        }
    ASSERT_GE(links, w - 37);
    ASSERT_GT(rechts - links, 6);
    EXPECT_EQ(bild.pixel(links, y), text);
    EXPECT_EQ(bild.pixel(rechts, y), text);
    EXPECT_EQ(bild.pixel((links + rechts) / 2, y), fuellung);
    EXPECT_EQ(bild.pixel(w / 2, h + 5), leer.rgb());
}

} // namespace
} // namespace common::ui
