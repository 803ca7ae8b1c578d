/*
 * Collects the message boxes from the modal script's records, in their order, and turns each
 * failure the script reports into a test failure.
 */
#include "common/testsupport/ui/dialog_test.h"

namespace testsupport {

void DialogTest::SetUp()
{
    // A fixture that overrides SetUp must call this one to keep the handler.
    m_script.setFailureHandler([](const std::string& meldung) { ADD_FAILURE() << meldung; });
}

std::vector<platform::ModalRecord> DialogTest::meldungen() const
{
    std::vector<platform::ModalRecord> result;
    for (const auto& r : m_script.records())
        if (r.kind == platform::ModalKind::MessageBox)
            result.push_back(r);
    return result;
}

std::vector<std::string> DialogTest::meldungsTexte() const
{
    std::vector<std::string> texte;
    for (const platform::ModalRecord& r : meldungen())
        texte.push_back(r.text);
    return texte;
}

} // namespace testsupport
