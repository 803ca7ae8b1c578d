#pragma once

#include "platform/ui/dialog.h"
#include "platform/ui/modal_script.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class QWidget;

namespace testsupport {

// A test that drives dialogs: a script for everything modal, and an unscripted dialog or message
// fails the test.
class DialogTest : public ::testing::Test {
public:
    void SetUp() override;

    // Runs the dialog (under parent, when given); the action drives it once it is initialised.
    template <typename Dlg> int zeige(Dlg& dlg, const std::function<void(Dlg&)>& action, QWidget* parent = nullptr)
    {
        m_script.answerDialog([&](platform::Dialog&) {
            action(dlg);
            return platform::IDCANCEL;
        });
        if constexpr (requires { dlg.DoModal(); }) {
            if (!parent)
                return dlg.DoModal();
        }
        return dlg.runModal(parent);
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

    // The message boxes shown so far, and their texts.
    std::vector<platform::ModalRecord> meldungen() const;
    std::vector<std::string> meldungsTexte() const;

    platform::ModalScript m_script;
};

} // namespace testsupport
