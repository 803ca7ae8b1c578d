#pragma once

#include "common/testsupport/dateien.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <QApplication>
#include <QKeyEvent>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace measures::ui::testing {

namespace fs = std::filesystem;

// A fresh folder per test and a script for everything modal; an unscripted dialog or message
// fails the test.
class DialogTest : public ::testing::Test {
public:
    void SetUp() override
    {
        fs::create_directories(db());
        m_script.setFailureHandler([](const std::string& meldung) { ADD_FAILURE() << meldung; });
    }

    fs::path root() const { return m_temp.path(); }
    fs::path db() const { return root() / "db"; }

    static void schreibe(const fs::path& datei, const std::string& bytes) { testsupport::writeBytes(datei, bytes); }
    static std::string lies(const fs::path& datei)
    {
        return fs::exists(datei) ? testsupport::readBytes(datei) : std::string("<fehlt>");
    }

    // Runs the dialog; the action drives it once it is initialised.
    template <typename Dlg> int zeige(Dlg& dlg, const std::function<void(Dlg&)>& action, QWidget* parent = nullptr)
    {
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        return dlg.doModal(parent);
    }
    // The next modal dialog (opened by the one under test) is driven as the given type.
    template <typename Dlg> void antworte(std::function<void(Dlg&)> action)
    {
        m_script.answerDialog([action](platform::Dialog& d) {
            auto* dlg = dynamic_cast<Dlg*>(&d);
            EXPECT_NE(dlg, nullptr) << "dialog " << d.templateId();
            if (dlg)
                action(*dlg);
            return platform::IDCANCEL;
        });
    }

    // The message boxes shown so far.
    std::vector<platform::ModalRecord> meldungen() const
    {
        std::vector<platform::ModalRecord> result;
        for (const auto& r : m_script.records())
            if (r.kind == platform::ModalKind::MessageBox)
                result.push_back(r);
        return result;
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
    platform::ModalScript m_script;
};

} // namespace measures::ui::testing
