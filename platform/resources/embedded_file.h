#pragma once

#include <cstddef>

namespace platform {

// One file compiled into the program (a script, a header it includes, a bitmap; see
// LorResources.cmake). Apart from the resource set, so that the code generated for each
// embedded file compiles in a moment.
struct EmbeddedFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

// Called by the generated code of the embedded resources, before main.
bool registerEmbeddedFile(const EmbeddedFile& file);

} // namespace platform
