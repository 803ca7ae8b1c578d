#include "platform/resources/dialog_template.h"

#include "platform/core/cp1252.h"
#include "platform/resources/win_constants.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

class TemplateWriter {
public:
    void word(std::uint16_t v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void dword(std::uint32_t v)
    {
        word(static_cast<std::uint16_t>(v & 0xFFFF));
        word(static_cast<std::uint16_t>(v >> 16));
    }
    void byte(std::uint8_t v) { m_bytes.push_back(v); }
    void coordinate(int v) { word(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }

    // Windows-1252 text as zero-terminated UTF-16.
    void text(std::string_view s)
    {
        for (const char c : s)
            word(static_cast<std::uint16_t>(cp1252ToUnicode(static_cast<unsigned char>(c))));
        word(0);
    }

    void nameOrOrdinal(const RcNameOrOrdinal& n)
    {
        if (n.ordinal) {
            word(0xFFFF);
            word(*n.ordinal);
        } else {
            text(n.text);
        }
    }

    void align4()
    {
        while (m_bytes.size() % 4 != 0)
            m_bytes.push_back(0);
    }

    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::string lower(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

} // namespace

std::uint16_t predefinedClassOrdinal(std::string_view className)
{
    static const char* const kClasses[] = {"button", "edit", "static", "listbox", "scrollbar", "combobox"};
    const std::string name = lower(className);
    for (std::uint16_t i = 0; i < 6; ++i)
        if (name == kClasses[i])
            return static_cast<std::uint16_t>(0x0080 + i);
    return 0;
}

std::vector<std::uint8_t> buildDialogTemplate(const RcDialog& dialog)
{
    TemplateWriter w;
    w.word(1);      // dlgVer
    w.word(0xFFFF); // signature of the extended form
    w.dword(dialog.helpId);
    w.dword(dialog.exStyle);
    w.dword(dialog.style);
    w.word(static_cast<std::uint16_t>(std::min<std::size_t>(dialog.controls.size(), 0xFFFF)));
    w.coordinate(dialog.x);
    w.coordinate(dialog.y);
    w.coordinate(dialog.cx);
    w.coordinate(dialog.cy);
    w.nameOrOrdinal(dialog.menu);
    w.nameOrOrdinal(dialog.windowClass);
    w.text(dialog.caption);
    if (dialog.style & DS_SETFONT) {
        const RcFont font = dialog.font.value_or(RcFont{8, 0, false, 1, "MS Shell Dlg"});
        w.word(static_cast<std::uint16_t>(font.pointSize));
        w.word(static_cast<std::uint16_t>(font.weight));
        w.byte(font.italic ? 1 : 0);
        w.byte(static_cast<std::uint8_t>(font.charset));
        w.text(font.face);
    }
    std::size_t count = 0;
    for (const auto& c : dialog.controls) {
        if (++count > 0xFFFF)
            break;
        w.align4();
        w.dword(c.helpId);
        w.dword(c.exStyle);
        w.dword(c.style);
        w.coordinate(c.x);
        w.coordinate(c.y);
        w.coordinate(c.cx);
        w.coordinate(c.cy);
        w.dword(static_cast<std::uint32_t>(c.id));
        if (const auto ordinal = predefinedClassOrdinal(c.className)) {
            w.word(0xFFFF);
            w.word(ordinal);
        } else {
            w.text(c.className);
        }
        w.nameOrOrdinal(c.title);
        w.word(0); // no creation data
    }
    w.align4();
    return std::move(w.bytes());
}

} // namespace platform
