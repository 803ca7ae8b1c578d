# Writes one file as a C++ byte array that registers itself (run with cmake -P).
# Inputs: INPUT (file), OUTPUT (generated .cpp), NAME (name it is found by), IDENT (C identifier).
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Keep lines short: a break after every 24 bytes.
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${NAME}; do not edit.
#include \"platform/resources/embedded_file.h\"

namespace {
const unsigned char kData[] = {
    ${bytes}0x00};
const bool kRegistered_${IDENT} = platform::registerEmbeddedFile({\"${NAME}\", kData, ${size}});
} // namespace
")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
