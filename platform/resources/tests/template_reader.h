#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A reader of the Windows dialog template layouts (plain and extended), written apart from the
// builder so that tests compare the builder against the layout, not against itself.
namespace platform::testing {

struct ReadControl {
    std::uint32_t id = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string className;
    std::optional<std::uint16_t> classOrdinal;
    std::u16string title;
    std::optional<std::uint16_t> titleOrdinal;
    std::size_t offset = 0; // where the item begins
};

struct ReadTemplate {
    bool extended = false;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::u16string caption;
    int pointSize = 0;
    std::u16string face;
    std::vector<ReadControl> controls;
};

namespace detail {

struct Cursor {
    const std::vector<std::uint8_t>& b;
    std::size_t pos = 0;
    bool ok = true;

    std::uint16_t u16()
    {
        if (pos + 2 > b.size()) {
            ok = false;
            return 0;
        }
        const auto v = static_cast<std::uint16_t>(b[pos] | (b[pos + 1] << 8));
        pos += 2;
        return v;
    }
    std::uint32_t u32()
    {
        const std::uint32_t lo = u16();
        return lo | (static_cast<std::uint32_t>(u16()) << 16);
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::u16string sz()
    {
        std::u16string s;
        while (ok) {
            const auto c = u16();
            if (c == 0)
                break;
            s += static_cast<char16_t>(c);
        }
        return s;
    }
    // sz_Or_Ord
    void nameOrOrdinal(std::u16string& name, std::optional<std::uint16_t>& ordinal)
    {
        if (pos + 2 <= b.size() && b[pos] == 0xFF && b[pos + 1] == 0xFF) {
            pos += 2;
            ordinal = u16();
        } else {
            name = sz();
        }
    }
    void align() { pos = (pos + 3) & ~std::size_t(3); }
};

} // namespace detail

// Nothing when the bytes run out before the layout ends.
inline std::optional<ReadTemplate> readTemplate(const std::vector<std::uint8_t>& bytes)
{
    using detail::Cursor;
    Cursor c{bytes};
    ReadTemplate t;
    std::uint16_t count = 0;
    const auto first = c.u16();
    const auto second = c.u16();
    t.extended = first == 1 && second == 0xFFFF;
    if (t.extended) {
        c.u32(); // help id
        c.u32(); // extended style
        t.style = c.u32();
    } else {
        c.pos = 0;
        t.style = c.u32();
        c.u32();
    }
    count = c.u16();
    t.x = c.s16();
    t.y = c.s16();
    t.cx = c.s16();
    t.cy = c.s16();
    std::u16string ignored;
    std::optional<std::uint16_t> ignoredOrdinal;
    c.nameOrOrdinal(ignored, ignoredOrdinal); // menu
    c.nameOrOrdinal(ignored, ignoredOrdinal); // class
    t.caption = c.sz();
    if (t.style & 0x40) {
        t.pointSize = c.u16();
        if (t.extended) {
            c.u16();
            c.u16();
        }
        t.face = c.sz();
    }
    for (int i = 0; i < count && c.ok; ++i) {
        c.align();
        ReadControl r;
        r.offset = c.pos;
        if (t.extended) {
            c.u32();
            r.exStyle = c.u32();
            r.style = c.u32();
        } else {
            r.style = c.u32();
            r.exStyle = c.u32();
        }
        r.x = c.s16();
        r.y = c.s16();
        r.cx = c.s16();
        r.cy = c.s16();
        r.id = t.extended ? c.u32() : c.u16();
        c.nameOrOrdinal(r.className, r.classOrdinal);
        c.nameOrOrdinal(r.title, r.titleOrdinal);
        const auto extra = c.u16();
        c.pos += t.extended ? extra : (extra ? extra - 2 : 0);
        t.controls.push_back(r);
    }
    if (!c.ok || c.pos > bytes.size())
        return std::nullopt;
    return t;
}

} // namespace platform::testing
