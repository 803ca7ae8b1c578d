#include "browser/ui/scheme_combo_box.h"
#include "browser/ui/tabellen_static.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <array>
#include <gtest/gtest.h>

namespace browser::ui {
namespace {

TEST(TabellenStaticTest, GridLinesAreTruncatedSeparately)
{
    EXPECT_EQ(CTabellenStatic::RasterX(383), (std::array<int, 5>{0, 76, 248, 306, 383}));
    EXPECT_EQ(CTabellenStatic::RasterX(400), (std::array<int, 5>{0, 80, 260, 320, 400}));
    EXPECT_EQ(CTabellenStatic::RasterY(83), (std::array<int, 9>{0, 10, 20, 31, 41, 51, 62, 72, 83}));
}

// Each text stays inside its part of the cell, as a text drawn into a rectangle is clipped to
// it: a caption wider than the caption part does not run into the value beside it, and an
// empty value paints its part blue only.
TEST(TabellenStaticTest, TextsStayInsideTheirPart)
{
    CTabellenStatic tabelle;
    tabelle.SetText(0, 0, " Bereich/Bauabschnitt Bereich/Bauabschnitt Bereich/Bauabschnitt");
    tabelle.SetText(1, 0, "");
    const int breite = 383;
    const int hoehe = 120;
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::black);
    {
        QPainter painter(&bild);
        tabelle.OnPaint(painter, QRect(0, 0, breite, hoehe));
    }
    const auto x = CTabellenStatic::RasterX(breite);
    const auto y = CTabellenStatic::RasterY(hoehe);
    const QRgb blau = qRgb(10, 10, 255);
    int fremd = 0;
    for (int py = y[0] + 1; py < y[1]; ++py)
        for (int px = x[1]; px < x[2]; ++px)
            fremd += bild.pixel(px, py) != blau;
    EXPECT_EQ(fremd, 0);
    // The caption itself is drawn.
    int schrift = 0;
    for (int py = y[0] + 1; py < y[1]; ++py)
        for (int px = x[0] + 1; px < x[1]; ++px)
            schrift += bild.pixel(px, py) != qRgb(223, 223, 223);
    EXPECT_GT(schrift, 0);
}

// The items are drawn pale yellow-olive, the selected one in the selection colours of the
// moment the box was made; the closed box draws its current item the same way, selected while
// it has the focus, and nothing while no item is chosen.
TEST(SchemeComboBoxTest, ItemsAndClosedBoxInTheScheme)
{
    const QPalette vorher = QApplication::palette();
    CSchemeComboBox scheme;
    const QColor auswahl = scheme.AuswahlHintergrund();
    QPalette spaeter = vorher;
    spaeter.setColor(QPalette::Highlight, QColor(1, 2, 3));
    QApplication::setPalette(spaeter); // a later change of the system colours does not reach it

    QWidget fenster;
    fenster.resize(300, 60);
    platform::ComboBoxControl box(platform::CBS_DROPDOWNLIST, &fenster);
    box.setGeometry(10, 10, 250, 24);
    box.addString("Alle Versuchsarten");
    box.addString("PV Proctorversuch");
    scheme.Attach(&box);
    QApplication::setPalette(vorher);

    // The list's items: selected or not; the focus adds nothing.
    QImage bild(200, 20, QImage::Format_RGB32);
    for (const auto& [zustand, farbe] :
         {std::pair{QStyle::State_None, QColor(220, 220, 130)},
          std::pair{QStyle::State_HasFocus, QColor(220, 220, 130)}, std::pair{QStyle::State_Selected, auswahl}}) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 20);
        option.state = zustand;
        bild.fill(Qt::white);
        QPainter painter(&bild);
        box.view()->itemDelegate()->paint(&painter, option, box.model()->index(1, 0));
        painter.end();
        EXPECT_EQ(bild.pixelColor(195, 2), farbe) << int(zustand);
    }

    QWidget anderes(&fenster);
    anderes.setFocusPolicy(Qt::StrongFocus);
    anderes.setGeometry(270, 10, 20, 20);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    anderes.setFocus();
    ASSERT_FALSE(box.hasFocus());
    QStyleOptionComboBox option;
    option.initFrom(&box);
    const QRect feld = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const QPoint rechts(feld.right() - 2, feld.center().y());
    box.setCurSel(1);
    EXPECT_EQ(box.grab().toImage().pixelColor(rechts), QColor(220, 220, 130));
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    EXPECT_EQ(box.grab().toImage().pixelColor(rechts), auswahl);
    box.setCurSel(-1);
    EXPECT_NE(box.grab().toImage().pixelColor(rechts), QColor(220, 220, 130));
    EXPECT_NE(box.grab().toImage().pixelColor(rechts), auswahl);
}

} // namespace
} // namespace browser::ui
