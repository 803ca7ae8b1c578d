#include "platform/resources/dialog_template.h"
#include "platform/resources/win_constants.h"
#include "template_reader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace platform {
namespace {

std::u16string u16(std::string_view latin1)
{
    std::u16string s;
    for (const char c : latin1)
        s += static_cast<char16_t>(static_cast<unsigned char>(c));
    return s;
}

RcScript fixture()
{
    std::ifstream in(std::string(LOR_TEST_DATA) + "/dialogs.rc", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto r = parseRcScript(text.str(), "dialogs.rc", folderIncludeResolver(LOR_TEST_DATA));
    EXPECT_TRUE(r.ok()) << r.error().message;
    return std::move(r).value();
}

TEST(DialogTemplateTest, WindowsLayoutReaderReadsBackEveryControl)
{
    const RcScript script = fixture();
    const RcDialog& d = *script.dialog(3012);
    const auto bytes = buildDialogTemplate(d);
    const auto t = testing::readTemplate(bytes);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->style, d.style);
    EXPECT_EQ(t->caption, u"Messwerte");
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->face, u"MS Sans Serif");
    EXPECT_EQ(t->cx, 300);
    ASSERT_EQ(t->controls.size(), d.controls.size());
    for (std::size_t i = 0; i < d.controls.size(); ++i) {
        const RcControl& c = d.controls[i];
        const auto& r = t->controls[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(r.offset % 4, 0u);
        EXPECT_EQ(static_cast<int>(r.id), c.id);
        EXPECT_EQ(r.style, c.style);
        EXPECT_EQ(r.exStyle, c.exStyle);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.cx, c.cx);
        EXPECT_EQ(r.cy, c.cy);
        if (c.title.ordinal)
            EXPECT_EQ(r.titleOrdinal, c.title.ordinal);
        else
            EXPECT_EQ(r.title, u16(c.title.text));
    }
}

TEST(DialogTemplateTest, PredefinedClassesAreOrdinalsOthersAreNames)
{
    const RcScript script = fixture();
    const auto t = testing::readTemplate(buildDialogTemplate(*script.dialog(3012)));
    ASSERT_TRUE(t.has_value());
    auto byId = [&](std::uint32_t id) {
        for (const auto& c : t->controls)
            if (c.id == id)
                return c;
        ADD_FAILURE() << "no control " << id;
        return testing::ReadControl{};
    };
    EXPECT_EQ(byId(IDOK).classOrdinal, 0x0080);
    EXPECT_EQ(byId(40102).classOrdinal, 0x0081);
    EXPECT_EQ(byId(40100).classOrdinal, 0x0082);
    EXPECT_EQ(byId(40110).classOrdinal, 0x0083);
    EXPECT_EQ(byId(40115).classOrdinal, 0x0084);
    EXPECT_EQ(byId(40109).classOrdinal, 0x0085);
    EXPECT_FALSE(byId(40111).classOrdinal.has_value());
    EXPECT_EQ(byId(40111).className, u"SysListView32");
    EXPECT_EQ(byId(40117).titleOrdinal, 128); // an icon has no text title
    // Windows-1252 bytes become their Unicode characters.
    EXPECT_EQ(byId(40101).title, u"Gr\u00F6\u00DFe \u00B5m");
}

TEST(DialogTemplateTest, FixedOffsetsMatchTheExtendedLayout)
{
    RcDialog d;
    d.style = WS_CHILD; // no font
    RcControl c;
    c.className = "Static";
    c.title.text = "Abc"; // the item then ends off a 4-byte boundary
    c.id = 0x12345;
    c.style = 0x50000002;
    c.exStyle = 0x200;
    c.cx = -3;
    c.cy = 9;
    d.controls = {c, c};
    d.controls[1].id = 7;
    const auto b = buildDialogTemplate(d);
    auto u16at = [&](std::size_t o) { return b[o] | (b[o + 1] << 8); };
    auto u32at = [&](std::size_t o) { return static_cast<std::uint32_t>(u16at(o) | (u16at(o + 2) << 16)); };
    EXPECT_EQ(u16at(2), 0xFFFF);
    EXPECT_EQ(u16at(16), 2); // control count
    // Header: 26 fixed + menu 2 + class 2 + empty title 2 = 32.
    const std::size_t first = 32;
    EXPECT_EQ(u32at(first + 4), 0x200u);
    EXPECT_EQ(u32at(first + 8), 0x50000002u);
    EXPECT_EQ(static_cast<std::int16_t>(u16at(first + 16)), -3);
    EXPECT_EQ(u16at(first + 18), 9);
    EXPECT_EQ(u32at(first + 20), 0x12345u);
    EXPECT_EQ(u16at(first + 24), 0xFFFF);
    EXPECT_EQ(u16at(first + 26), 0x0082);
    // Title "Abc\0" (8 bytes) and the creation-data count (2) end at 38; the next item at 40.
    EXPECT_EQ(u16at(first + 28), 'A');
    EXPECT_EQ(u16at(first + 34), 0);
    EXPECT_EQ(u32at(first + 40 + 20), 7u);
    EXPECT_EQ(b.size() % 4, 0u);
}

} // namespace
} // namespace platform
