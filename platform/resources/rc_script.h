#pragma once

#include "platform/core/result.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parsed resource script: dialog templates (coordinates in dialog units), menus,
// accelerators, string tables and references to bitmap and icon files. Texts are
// Windows-1252 bytes.
namespace platform {

// A resource is named by a number or, rarely, by a name.
struct RcId {
    int number = -1;
    std::string name;

    bool isNumber() const { return name.empty(); }
    bool operator==(const RcId&) const = default;
    auto operator<=>(const RcId&) const = default;
};

// A title or class that is either text or an ordinal (0xFFFF followed by a number).
struct RcNameOrOrdinal {
    std::string text;
    std::optional<std::uint16_t> ordinal;

    bool empty() const { return text.empty() && !ordinal; }
};

struct RcControl {
    std::string className; // "Button", "Edit", "Static", "SysListView32", ...
    RcNameOrOrdinal title;
    int id = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    int line = 0; // script line, for messages
};

struct RcFont {
    int pointSize = 8;
    int weight = 0;
    bool italic = false;
    int charset = 1;
    std::string face;
};

struct RcDialog {
    RcId id;
    bool extended = true;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t helpId = 0;
    std::string caption;
    RcNameOrOrdinal menu;
    RcNameOrOrdinal windowClass;
    std::optional<RcFont> font;
    std::vector<RcControl> controls;

    const RcControl* control(int controlId) const;
};

struct RcMenuItem {
    std::string text; // with "&" mnemonics and "\t" before a shortcut text
    int id = 0;
    bool separator = false;
    bool checked = false;
    bool grayed = false;
    std::vector<RcMenuItem> children; // non-empty or popup = true for a sub-menu
    bool popup = false;
};

struct RcMenu {
    RcId id;
    std::vector<RcMenuItem> items;
};

struct RcAccelerator {
    int key = 0; // virtual-key code, or the character code for ASCII entries
    bool virtKey = false;
    bool control = false;
    bool shift = false;
    bool alt = false;
    int command = 0;
};

struct RcAcceleratorTable {
    RcId id;
    std::vector<RcAccelerator> entries;
};

struct RcScript {
    std::vector<RcDialog> dialogs;
    std::vector<RcMenu> menus;
    std::vector<RcAcceleratorTable> accelerators;
    std::map<int, std::string> strings;
    std::map<RcId, std::string> bitmaps; // file names as written
    std::map<RcId, std::string> icons;
    std::map<std::string, std::int64_t> defines; // every numeric #define seen

    const RcDialog* dialog(const RcId& id) const;
    const RcDialog* dialog(int id) const { return dialog(RcId{id, {}}); }
    const RcMenu* menu(int id) const;
    const RcAcceleratorTable* acceleratorTable(int id) const;
};

// Supplies the text of an #include'd file; an error when there is none.
using RcIncludeResolver = std::function<Result<std::string>(std::string_view name)>;

// Parses a script. fileName appears in messages ("<file>:<line>: ..."). Scripts are Windows-1252
// unless they say "#pragma code_page(65001)" (UTF-8). Includes of the platform's own headers
// (windows.h, afxres.h, ...) need no resolver: their names are built in. From an included
// header only preprocessor lines count, as the resource compiler does.
Result<RcScript> parseRcScript(std::string_view text, std::string_view fileName = "script.rc",
                               const RcIncludeResolver& resolver = {});

// Resolver that reads included files from a folder.
RcIncludeResolver folderIncludeResolver(std::string folder);

} // namespace platform
