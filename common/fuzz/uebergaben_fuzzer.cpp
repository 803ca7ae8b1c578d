// Both hand-over readers on texts of any shape, and the writers on whatever they read: never a
// crash, never a read out of bounds.
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll_uebergabe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto m = common::ParseMassnahmenUebergabe(text))
        (void)common::ParseMassnahmenUebergabe(common::BuildMassnahmenUebergabe(m.value()));
    if (auto p = common::ParseProtokollUebergabe(text))
        (void)common::ParseProtokollUebergabe(common::BuildProtokollUebergabe(p.value()));
    return 0;
}
