#pragma once

#include "platform/resources/rc_script.h"

#include <cstdint>
#include <vector>

// The binary extended dialog template of the Windows layout (DLGTEMPLATEEX followed by one
// DLGITEMTEMPLATEEX per control, UTF-16 strings, items aligned to 4 bytes from the start),
// as code that reads templates directly expects it in memory.
namespace platform {

std::vector<std::uint8_t> buildDialogTemplate(const RcDialog& dialog);

// The ordinal of a predefined window class (0x80 Button .. 0x85 ComboBox), or 0.
std::uint16_t predefinedClassOrdinal(std::string_view className);

} // namespace platform
