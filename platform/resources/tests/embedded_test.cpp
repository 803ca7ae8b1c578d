#include "platform/resources/dialog_template.h"
#include "platform/resources/resource_set.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace platform {
namespace {

TEST(EmbeddedResourcesTest, ScriptsCompiledInAreFoundById)
{
    ASSERT_TRUE(embeddedFile("embedded_ids.h").has_value());
    const ResourceSet& res = programResources();
    const RcDialog* one = res.dialog(7001);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->caption, "Eins");
    ASSERT_NE(res.dialog(7002), nullptr);
    EXPECT_EQ(res.string(7001), "Text eins");
    EXPECT_FALSE(res.string(7002).has_value());
    const auto* bytes = res.dialogTemplate(7001);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes, res.dialogTemplate(7001)); // built once, same address
    EXPECT_EQ(*bytes, buildDialogTemplate(*one));
    EXPECT_EQ(res.dialogTemplate(1), nullptr);
    EXPECT_TRUE(checkEmbeddedScripts().ok());
}

TEST(EmbeddedResourcesTest, AnIdDefinedByTwoScriptsIsRefused)
{
    ResourceSet set;
    ASSERT_TRUE(set.addScript("5 DIALOGEX 0,0,1,1\nBEGIN\nEND\nSTRINGTABLE\nBEGIN\n9 \"a\"\nEND\n", "a.rc").ok());
    const auto dialog = set.addScript("5 DIALOGEX 0,0,1,1\nBEGIN\nEND\n", "b.rc");
    ASSERT_FALSE(dialog.ok());
    EXPECT_NE(dialog.error().message.find("dialog 5 of b.rc"), std::string::npos);
    EXPECT_FALSE(set.addScript("STRINGTABLE\nBEGIN\n9 \"b\"\nEND\n", "c.rc").ok());
    EXPECT_EQ(set.string(9), "a");
}

// Each program's scripts must parse together with the shared ones, without clashing ids; lor1
// and lor2 also link the templates the print tables read (druck/). Programs are separate
// executables, so two programs may use the same id.
TEST(EmbeddedResourcesTest, EveryProgramScriptParses)
{
    namespace fs = std::filesystem;
    const fs::path folder = LOR_RESOURCE_DIR;
    if (!fs::exists(folder))
        GTEST_SKIP() << "no resources folder";
    auto addFolder = [](ResourceSet& set, const fs::path& scripts) {
        if (!fs::exists(scripts))
            return;
        for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
            if (entry.path().extension() != ".rc")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            const auto r = set.addScript(text.str(), entry.path().filename().string(),
                                         folderIncludeResolver(entry.path().parent_path().string()));
            EXPECT_TRUE(r.ok()) << entry.path() << ": " << r.error().message;
        }
    };
    for (const auto& program : fs::directory_iterator(folder)) {
        const std::string name = program.path().filename().string();
        if (!program.is_directory() || name == "common" || name == "druck")
            continue;
        SCOPED_TRACE(name);
        ResourceSet set;
        addFolder(set, folder / "common");
        if (name == "lor1" || name == "lor2")
            addFolder(set, folder / "druck");
        addFolder(set, program.path());
    }
}

} // namespace
} // namespace platform
