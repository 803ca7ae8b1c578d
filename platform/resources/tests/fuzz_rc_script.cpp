#include "platform/resources/dialog_template.h"
#include "platform/resources/rc_script.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes: the parser gives a script or an error, never a crash or a hang; every parsed
// dialog builds a template.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto r = platform::parseRcScript(text, "fuzz.rc", [](std::string_view) -> platform::Result<std::string> {
        return std::string("#define FROM_INCLUDE 5\n");
    });
    if (r.ok())
        for (const auto& d : r.value().dialogs)
            (void)platform::buildDialogTemplate(d);
    return 0;
}
