#include "platform/core/cp1252_literal.h"
#include "platform/resources/rc_script.h"
#include "platform/resources/win_constants.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace platform {
namespace {

std::string readFixture(const std::string& name)
{
    std::ifstream in(std::string(LOR_TEST_DATA) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DialogsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto r = parseRcScript(readFixture("dialogs.rc"), "dialogs.rc", folderIncludeResolver(LOR_TEST_DATA));
        ASSERT_TRUE(r.ok()) << r.error().message;
        s_script = new RcScript(std::move(r).value());
    }
    static void TearDownTestSuite()
    {
        delete s_script;
        s_script = nullptr;
    }
    static const RcScript& script() { return *s_script; }
    static inline RcScript* s_script = nullptr;
};

TEST_F(DialogsFixture, ReadsDialogHeaderFontAndStyle)
{
    const RcDialog* d = script().dialog(3012);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cx, 300);
    EXPECT_EQ(d->cy, 200);
    EXPECT_EQ(d->caption, "Messwerte");
    EXPECT_EQ(d->style, DS_SETFONT | DS_CONTROL | WS_CHILD | WS_VISIBLE | WS_CAPTION);
    ASSERT_TRUE(d->font.has_value());
    EXPECT_EQ(d->font->face, "MS Sans Serif");
    EXPECT_EQ(d->font->pointSize, 8);
    EXPECT_EQ(d->font->weight, 400);
    EXPECT_EQ(d->controls.size(), 25u);
}

struct ControlCase {
    int id;
    const char* className;
    const char* text;
    int x, y, cx, cy;
    std::uint32_t style;
    std::uint32_t exStyle;
};

TEST_F(DialogsFixture, ReadsEveryControlWithIdRectangleTextAndStyle)
{
    constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;
    const ControlCase cases[] = {
        {40100, "Static", " Korndichte", 7, 7, 60, 8, kChild | SS_LEFT | WS_GROUP, 0},
        {40103, "Static", "Boden ", 70, 7, 40, 8, kChild | SS_RIGHT | WS_GROUP, 0},
        {40101, "Static", cp1252<"Größe µm">, 120, 7, 50, 8, kChild | SS_CENTER | WS_GROUP | SS_NOTIFY, 0},
        {40102, "Edit", "", 7, 20, 60, 12, kChild | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER, WS_EX_CLIENTEDGE},
        {40104, "Edit", "", 70, 20, 100, 40,
         kChild | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_READONLY, 0},
        {40105, "Button", "&Laden", 7, 70, 50, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
        {IDOK, "Button", "OK", 190, 180, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
        {40106, "Button", "gewogen", 185, 17, 60, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP, 0},
        {40108, "Button", cp1252<"Mit Überkorn">, 185, 41, 80, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0},
        {40109, "ComboBox", "", 7, 90, 80, 60, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
        {40110, "ListBox", "", 90, 90, 80, 40, kChild | LBS_NOTIFY | WS_BORDER | LBS_SORT | WS_VSCROLL, 0},
        {40111, "SysListView32", "", 7, 135, 170, 40, kChild | LVS_REPORT | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP, 0},
        {1000, "SysTabControl32", "Tab", 180, 70, 110, 60, kChild, 0},
        {40113, "SysDateTimePick32", "", 180, 135, 80, 14, kChild | DTS_RIGHTALIGN | DTS_SHOWNONE | WS_TABSTOP, 0},
        {40115, "ScrollBar", "", 285, 135, 10, 40, kChild | SBS_VERT, 0},
        {40116, "Button", "Check", 7, 180, 50, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, WS_EX_STATICEDGE},
        {40120, "Static", "bedingt", 120, 20, 40, 8, kChild | WS_GROUP, 0},
        {40130, "Static", "lokal", 120, 30, 40, 8, kChild | WS_GROUP, 0},
    };
    const RcDialog* d = script().dialog(3012);
    ASSERT_NE(d, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const RcControl* control = d->control(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->className, c.className);
        EXPECT_EQ(control->title.text, c.text);
        EXPECT_FALSE(control->title.ordinal.has_value());
        EXPECT_EQ(control->x, c.x);
        EXPECT_EQ(control->y, c.y);
        EXPECT_EQ(control->cx, c.cx);
        EXPECT_EQ(control->cy, c.cy);
        EXPECT_EQ(control->style, c.style);
        EXPECT_EQ(control->exStyle, c.exStyle);
    }
}

TEST_F(DialogsFixture, IconAndBitmapControlsHaveOrdinalTitles)
{
    const RcDialog* d = script().dialog(3012);
    const RcControl* icon = d->control(40117);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->title.ordinal, 128);
    EXPECT_EQ(icon->style & SS_TYPEMASK, SS_ICON);
    EXPECT_EQ(icon->cx, 20);
    const RcControl* bitmap = d->control(40118);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->title.ordinal, 129);
}

TEST_F(DialogsFixture, ReadsMenusWithPopupsSeparatorsAndFlags)
{
    const RcMenu* m = script().menu(128);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->items.size(), 1u);
    const RcMenuItem& popup = m->items[0];
    EXPECT_TRUE(popup.popup);
    EXPECT_EQ(popup.text, "&Bearbeiten");
    ASSERT_EQ(popup.children.size(), 4u);
    EXPECT_EQ(popup.children[0].text, "&Kopieren\tStrg+C");
    EXPECT_EQ(popup.children[0].id, 32787);
    EXPECT_TRUE(popup.children[1].separator);
    EXPECT_TRUE(popup.children[2].grayed);
    EXPECT_EQ(popup.children[3].children.at(0).id, 32780);
    EXPECT_TRUE(popup.children[3].children.at(0).checked);

    const RcMenu* ex = script().menu(130);
    ASSERT_NE(ex, nullptr);
    ASSERT_EQ(ex->items.at(0).children.size(), 2u);
    EXPECT_EQ(ex->items[0].children[0].text, cp1252<"Öffnen">);
    EXPECT_TRUE(ex->items[0].children[0].grayed);
    EXPECT_TRUE(ex->items[0].children[1].separator);
}

TEST_F(DialogsFixture, ReadsAcceleratorsStringsAndFileReferences)
{
    const RcAcceleratorTable* a = script().acceleratorTable(128);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->entries.size(), 4u);
    EXPECT_EQ(a->entries[0].key, 'C');
    EXPECT_TRUE(a->entries[0].virtKey && a->entries[0].control && !a->entries[0].shift);
    EXPECT_EQ(a->entries[0].command, 32787);
    EXPECT_EQ(a->entries[1].key, 0x2D);
    EXPECT_TRUE(a->entries[1].shift);
    EXPECT_TRUE(a->entries[2].control); // "^V"
    EXPECT_EQ(a->entries[2].key, 'V');
    EXPECT_EQ(a->entries[3].key, 0x74);

    EXPECT_EQ(script().strings.at(61000), cp1252<"Prüfung">);
    EXPECT_EQ(script().strings.at(61001), "Zeile 1\nZeile 2 \"zitiert\"");
    EXPECT_EQ(script().bitmaps.at(RcId{131, {}}), "logo.bmp");
    EXPECT_EQ(script().icons.at(RcId{10145, {}}), "res/offen.ico");
    EXPECT_EQ(script().defines.at("IDC_NAME"), 40101);
}

TEST(RcScriptTest, PlainScriptsAreWindows1252)
{
    const std::string text = cp1252<"1 DIALOGEX 0,0,10,10\nBEGIN\n LTEXT \"Größe\",2,0,0,5,5\nEND\n">;
    auto r = parseRcScript(text);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r.value().dialog(1)->controls.at(0).title.text, cp1252<"Größe">);
    EXPECT_EQ(r.value().dialog(1)->style, WS_POPUP | WS_BORDER | WS_SYSMENU);
}

// A combo box's type is one choice: a given type replaces the default CBS_SIMPLE.
TEST(RcScriptTest, ComboBoxTypeReplacesTheDefault)
{
    const std::string text = "1 DIALOGEX 0,0,10,10\nBEGIN\n"
                             " COMBOBOX 2,0,0,5,30,CBS_DROPDOWN | WS_VSCROLL\n"
                             " COMBOBOX 3,0,0,5,30,WS_VSCROLL\n"
                             " COMBOBOX 4,0,0,5,30\n"
                             "END\n";
    auto r = parseRcScript(text);
    ASSERT_TRUE(r.ok()) << r.error().message;
    const auto& controls = r.value().dialog(1)->controls;
    EXPECT_EQ(controls.at(0).style & 3u, std::uint32_t{CBS_DROPDOWN});
    EXPECT_EQ(controls.at(1).style & 3u, std::uint32_t{CBS_SIMPLE});
    EXPECT_EQ(controls.at(2).style & 3u, std::uint32_t{CBS_SIMPLE});
}

// A backslash continues a directive only right before a line end (LF or CR LF); the line count
// goes on past the continued lines. A backslash before a lone CR at the end of the text once
// sent the reader back to the start of the text, growing the line without end.
TEST(RcScriptTest, DirectivesContinueOnlyBeforeALineEnd)
{
    for (const char* text : {"#define A 1 + \\\n 2\n#define B 7\n", "#define A 1 + \\\r\n 2\r\n#define B 7\r\n"}) {
        SCOPED_TRACE(text);
        auto r = parseRcScript(text);
        ASSERT_TRUE(r.ok()) << r.error().message;
        EXPECT_EQ(r.value().defines.at("A"), 3);
        EXPECT_EQ(r.value().defines.at("B"), 7);
    }
    auto weiter = parseRcScript("#define A \\\r\n 4\r\n1 DIALOGEX 0,0,10,10 @\r\n", "x.rc");
    ASSERT_FALSE(weiter.ok());
    EXPECT_NE(weiter.error().message.find("x.rc:3: unexpected character '@'"), std::string::npos)
        << weiter.error().message;

    // The input the fuzzer found: "#de", NUL, backslashes, "w", backslashes, CR CR "E" CR "o".
    const std::string gefunden("#de\0\\\\\\\\\\\\\\\\\\\\\\w\\\\\r\rE\ro", 23);
    auto r = parseRcScript(gefunden, "x.rc");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find("x.rc:1: unknown directive #de"), std::string::npos) << r.error().message;
    auto ende = parseRcScript("#define A 1 \\\r", "x.rc");
    EXPECT_FALSE(ende.ok());
}

struct BrokenCase {
    const char* name;
    const char* script;
    const char* message; // a part of the expected message, with the line
};

class BrokenScriptTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScriptTest, FailsWithLineAndReason)
{
    const auto& c = GetParam();
    auto r = parseRcScript(c.script, "x.rc", folderIncludeResolver(LOR_TEST_DATA));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().message.find(c.message), std::string::npos) << r.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScriptTest,
    ::testing::Values(
        BrokenCase{"UnknownName", "1 DIALOGEX 0,0,10,10\nBEGIN\n LTEXT \"a\",IDC_NIX,0,0,5,5\nEND\n",
                   "x.rc:3: unknown name 'IDC_NIX'"},
        BrokenCase{"MissingComma", "1 DIALOGEX 0,0,10,10\nBEGIN\n\n EDITTEXT 5 0,0,5,5\nEND\n", "x.rc:4: expected ','"},
        BrokenCase{"UnterminatedString", "STRINGTABLE\nBEGIN\n 1 \"abc\nEND\n", "x.rc:3: string without closing"},
        BrokenCase{"NoEnd", "1 DIALOGEX 0,0,10,10\nBEGIN\n LTEXT \"a\",1,0,0,5,5\n", "x.rc:3: dialog without END"},
        BrokenCase{"UnknownControl", "1 DIALOGEX 0,0,10,10\nBEGIN\n BUTTONX \"a\",1,0,0,5,5\nEND\n",
                   "x.rc:3: unknown control 'BUTTONX'"},
        BrokenCase{"DuplicateId", "1 DIALOGEX 0,0,10,10\nBEGIN\n LTEXT \"a\",7,0,0,5,5\n LTEXT \"b\",7,0,0,5,5\nEND\n",
                   "control id 7 used twice"},
        BrokenCase{"MissingInclude", "#include \"nirgends.h\"\n", "x.rc:1: cannot open include file \"nirgends.h\""},
        BrokenCase{"OpenIf", "#ifdef X\n1 BITMAP \"a.bmp\"\n", "#if without #endif"},
        BrokenCase{"StrayEndif", "\n#endif\n", "x.rc:2: #endif without #if"},
        BrokenCase{"SelfDefine", "#define A (A+1)\n1 DIALOGEX 0,0,10,10\nBEGIN\n LTEXT \"a\",A,0,0,5,5\nEND\n",
                   "x.rc:4: 'A' is defined through itself"},
        BrokenCase{"CoordinateRange", "1 DIALOGEX 0,0,10,70000\nBEGIN\nEND\n", "x.rc:1: coordinate out of range"},
        BrokenCase{"NotWindows1252", "#pragma code_page(65001)\nSTRINGTABLE\nBEGIN\n 1 \"\xCF\x81\"\nEND\n",
                   "x.rc:4: text is not Windows-1252"},
        BrokenCase{"DuplicateString", "STRINGTABLE\nBEGIN\n 1 \"a\"\n 1 \"b\"\nEND\n",
                   "x.rc:4: string id 1 used twice"},
        BrokenCase{"BadNumber", "1 DIALOGEX 0,0,1x0,10\nBEGIN\nEND\n", "x.rc:1: bad number"},
        BrokenCase{"BadCharacter", "1 DIALOGEX 0,0,10,10 @\n", "x.rc:1: unexpected character '@'"},
        BrokenCase{"ErrorInInclude", "#include \"broken_include.h\"\n", "broken_include.h:2: #else without #if"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace platform
