#include "platform/ui/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Qt's own texts speak German: one text each of the print dialog, the print preview, the file
// dialogs and the context menu of edit fields. Without the translation file this fails.
TEST(ServicesTest, QtsOwnDialogsAndMenusSpeakGerman)
{
    ASSERT_TRUE(installQtTranslations()) << "qtbase_de.qm of qt6-translations-l10n is missing";
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "Drucken");
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview").toStdString(), "Druckvorschau");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "Suchen in:");
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo").toStdString(), "&Rückgängig");
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Paste").toStdString(), "Einf&ügen");
}

// A window kept inside an area: where it fits it stays; past the right or bottom edge it ends
// at that edge; one larger than the area begins at its left or top edge. The area need not
// begin at the origin (the right one of two screens side by side).
TEST(ServicesTest, KeptInsideMovesAWindowBackOntoItsScreen)
{
    const QRect laptop(0, 0, 1366, 768);
    const QRect rechts(1366, 0, 1920, 1080);
    const QSize dialog(600, 200);
    struct Fall {
        QPoint wanted;
        QRect area;
        QSize size;
        QPoint expected;
    };
    const Fall faelle[] = {
        {{100, 100}, laptop, dialog, {100, 100}},
        {{766, 568}, laptop, dialog, {766, 568}},   // ends exactly at both edges
        {{1300, 100}, laptop, dialog, {766, 100}},  // past the right edge
        {{100, 700}, laptop, dialog, {100, 568}},   // past the bottom edge
        {{1300, 700}, laptop, dialog, {766, 568}},  // past both
        {{2000, 100}, rechts, dialog, {2000, 100}}, // on the right screen, where it fits
        {{3000, 1000}, rechts, dialog, {2686, 880}},
        {{1366, 0}, rechts, dialog, {1366, 0}},
        {{1000, 500}, laptop, QSize(1400, 800), {0, 0}}, // larger than the screen
        {{1200, 10}, rechts, dialog, {1366, 10}},        // left of the area
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(keptInside(f.wanted, f.size, f.area), f.expected) << f.wanted.x() << "," << f.wanted.y();
}

// A message box without an owner opens over the program's active window, not in the middle
// of the screen; it does not become that window's child.
TEST(ServicesTest, AnOwnerlessBoxOpensOverTheActiveWindow)
{
    QWidget fenster;
    fenster.setGeometry(420, 300, 300, 200);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_EQ(QApplication::activeWindow(), &fenster);

    QMessageBox box;
    box.setText(QStringLiteral("Hinweis"));
    placeOverActiveWindow(&box);
    box.show();
    EXPECT_EQ(box.parentWidget(), nullptr);
    const QPoint abstand = box.frameGeometry().center() - fenster.frameGeometry().center();
    EXPECT_LE(abstand.manhattanLength(), 4)
        << box.frameGeometry().center().x() << "," << box.frameGeometry().center().y();
    box.hide();
    fenster.hide();
    QApplication::setActiveWindow(nullptr); // the tests after this one start without it
}

} // namespace
} // namespace platform
