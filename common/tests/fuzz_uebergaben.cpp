// Both hand-over readers on texts of any shape, and the writers on whatever they read: never a
// crash, never a read out of bounds; the measure hand-over's one-pass reading gives what walking
// its element tree gives, and its writer what the element-by-element builder gives.
#include "common/massnahmen_uebergabe.h"
#include "common/protokoll_uebergabe.h"
#include "common/testsupport/uebergabe_navigiert.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto m = common::ParseMassnahmenUebergabe(text);
    if (!testsupport::GleicheUebergabe(m, testsupport::MassnahmenUebergabeNavigiert(text)))
        std::abort();
    if (m) {
        const std::string geschrieben = common::BuildMassnahmenUebergabe(m.value());
        if (geschrieben != testsupport::MassnahmenUebergabeGebaut(m.value()))
            std::abort();
        (void)common::ParseMassnahmenUebergabe(geschrieben);
    }
    if (auto p = common::ParseProtokollUebergabe(text))
        (void)common::ParseProtokollUebergabe(common::BuildProtokollUebergabe(p.value()));
    return 0;
}
