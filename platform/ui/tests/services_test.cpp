#include "platform/ui/services.h"

#include <QCoreApplication>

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
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo").toStdString(), "&R\xC3\xBC"
                                                                               "ckg\xC3\xA4ngig");
    EXPECT_EQ(QCoreApplication::translate("QWidgetTextControl", "&Paste").toStdString(), "Einf&\xC3\xBC"
                                                                                         "gen");
}

} // namespace
} // namespace platform
