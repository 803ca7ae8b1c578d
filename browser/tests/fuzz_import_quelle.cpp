// Any file chosen as the source of an import: reading it must never crash or read beyond it,
// and a file that is not read lists nothing.
#include "browser/protokoll_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const browser::ImportQuelle quelle = browser::LeseImportQuelleAusBytes(bytes);
    if (!quelle.geladen && !quelle.protokolle.empty())
        std::abort();
    return 0;
}
