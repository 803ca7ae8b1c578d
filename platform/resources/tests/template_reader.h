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

// Nothing when the bytes run out before the layout ends.
std::optional<ReadTemplate> readTemplate(const std::vector<std::uint8_t>& bytes);

} // namespace platform::testing
