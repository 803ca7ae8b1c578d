#include "platform/core/cp1252_literal.h"
#include "platform/resources/win_constants.h"
#include "platform/ui/modal.h"
#include "platform/ui/modal_script.h"
#include "platform/ui/text.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ModalTest, MessageBoxesTakeScriptedAnswersAndAreRecorded)
{
    ModalScript script;
    script.answerMessageBox(IDYES).answerMessageBox(IDCANCEL).answerMessageBox(IDOK);
    EXPECT_EQ(messageBox(nullptr, cp1252<"Löschen?">, "Filter setzen", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(messageBox(nullptr, "Speichern?", "", MB_YESNOCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
    setApplicationTitle("lor2");
    EXPECT_EQ(messageBox("Protokoll wurde gespeichert!"), IDOK);
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[0].text, cp1252<"Löschen?">);
    EXPECT_EQ(script.records()[0].caption, "Filter setzen");
    EXPECT_EQ(script.records()[0].type & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(script.records()[0].result, IDYES);
    EXPECT_EQ(script.records()[2].caption, "lor2");
    EXPECT_EQ(script.records()[2].type, MB_OK);
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
}

TEST(ModalTest, AnUnscriptedModalFailsAtOnceWithTheSafeAnswer)
{
    ModalScript script;
    std::vector<std::string> reported;
    script.setFailureHandler([&](const std::string& m) { reported.push_back(m); });
    EXPECT_EQ(messageBox(nullptr, "Weiter?", "", MB_YESNO), IDNO);
    EXPECT_EQ(messageBox(nullptr, "Weiter?", "", MB_YESNOCANCEL), IDCANCEL);
    script.answerColor(0x0000FF);
    EXPECT_EQ(messageBox(nullptr, "falsche Art", "", MB_OKCANCEL), IDCANCEL); // a colour was scripted
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_NE(reported[0].find("unscripted message box"), std::string::npos);
    EXPECT_NE(reported[2].find("scripted a colour choice"), std::string::npos);
    EXPECT_EQ(script.failures(), reported);
}

TEST(ModalTest, FileChoosersAndColourChoiceAreScripted)
{
    ModalScript script;
    script.answerFile(std::filesystem::path("/tmp/a.xml")).answerFile(std::nullopt).answerColor(0x00FF8040);
    EXPECT_EQ(fileOpenDialog(nullptr, cp1252<"Öffnen">, "XML (*.xml)|*.xml||"), std::filesystem::path("/tmp/a.xml"));
    EXPECT_FALSE(fileSaveDialog(nullptr, "Speichern", "XML (*.xml)|*.xml||", {}, "xml").has_value());
    EXPECT_EQ(chooseColor(nullptr, 0), 0x00FF8040u);
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[0].kind, ModalKind::FileOpen);
    EXPECT_EQ(script.records()[0].caption, cp1252<"Öffnen">);
    EXPECT_EQ(script.records()[1].kind, ModalKind::FileSave);
    EXPECT_EQ(script.records()[1].result, IDCANCEL);
    EXPECT_TRUE(script.failures().empty());
}

TEST(ModalTest, SaveDialogAsksBeforeOverwritingTheNameWithItsDefaultExtension)
{
    const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "modal_test_speichern";
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    {
        std::ofstream(ordner / "alt.messungen") << "alt";
    }
    const char* filter = "Messungen (*.messungen)|*.messungen||";
    ModalScript script;
    // "alt" typed: "alt.messungen" exists, "Nein" goes back to the dialog; a new name is taken
    // without a question.
    script.answerFile(ordner / "alt").answerMessageBox(IDNO).answerFile(ordner / "neu");
    EXPECT_EQ(fileSaveDialog(nullptr, "Export", filter, ordner, "messungen"), ordner / "neu.messungen");
    ASSERT_EQ(script.records().size(), 3u);
    EXPECT_EQ(script.records()[1].kind, ModalKind::MessageBox);
    EXPECT_NE(script.records()[1].text.find("alt.messungen ist bereits vorhanden"), std::string::npos);
    // "Ja" replaces it; "Nein" and then cancelling the dialog chooses nothing.
    script.answerFile(ordner / "alt").answerMessageBox(IDYES);
    EXPECT_EQ(fileSaveDialog(nullptr, "Export", filter, ordner, "messungen"), ordner / "alt.messungen");
    script.answerFile(ordner / "alt").answerMessageBox(IDNO).answerFile(std::nullopt);
    EXPECT_FALSE(fileSaveDialog(nullptr, "Export", filter, ordner, "messungen").has_value());
    // A name with an extension is the dialog's own business.
    script.answerFile(ordner / "alt.messungen");
    EXPECT_EQ(fileSaveDialog(nullptr, "Export", filter, ordner, "messungen"), ordner / "alt.messungen");
    EXPECT_TRUE(script.allAnswered());
    EXPECT_TRUE(script.failures().empty());
    std::filesystem::remove_all(ordner);
}

TEST(TextTest, Windows1252CrossesIntoQtAndBack)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(fromQt(toQt(all)), all);
    EXPECT_EQ(toQt("\x80\x84\x93"), QStringLiteral("€„“"));
    EXPECT_EQ(fromQt(QStringLiteral("ρ")), "?");
}

} // namespace
} // namespace platform
