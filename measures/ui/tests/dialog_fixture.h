#pragma once

#include "common/testsupport/dateien.h"
#include "common/testsupport/ui/dialog_test.h"
#include "platform/ui/dialog.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace measures::ui::testing {

namespace fs = std::filesystem;

// A fresh folder per test and a script for everything modal; an unscripted dialog or message
// fails the test.
class DialogTest : public testsupport::DialogTest {
public:
    void SetUp() override
    {
        testsupport::DialogTest::SetUp();
        fs::create_directories(db());
    }

    fs::path root() const { return m_temp.path(); }
    fs::path db() const { return root() / "db"; }

    static void schreibe(const fs::path& datei, const std::string& bytes) { testsupport::writeBytes(datei, bytes); }
    static std::string lies(const fs::path& datei)
    {
        return fs::exists(datei) ? testsupport::readBytes(datei) : std::string("<fehlt>");
    }

    // A key as the user types it into the focused control.
    static void tippe(QWidget* ziel, int key, const QString& text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(ziel, &down);
    }

    // With LOR_SCREENSHOT_DIR set, the dialog as drawn is saved there as "<name>.png".
    static void bild(platform::Dialog& d, const std::string& name)
    {
        const char* ordner = std::getenv("LOR_SCREENSHOT_DIR");
        if (!ordner)
            return;
        d.show();
        QApplication::processEvents();
        d.grab().save(QString::fromStdString((fs::path(ordner) / (name + ".png")).string()));
    }

protected:
    testsupport::TempFolder m_temp;
};

} // namespace measures::ui::testing
