// Literals the conversion refuses. Compiled alone by the tests cp1252_literal_refuses_*, one case
// at a time, each of which must fail to compile with the reason named; no program or test binary
// links this file.
#include "platform/core/cp1252_literal.h"

#if defined(LOR_REFUSED_GREEK)
// Greek letters are in the Symbol font's encoding, not in Windows-1252.
const char* text = cp1252<"Dichte ρ">;
#elif defined(LOR_REFUSED_ESCAPE)
// A Windows-1252 byte written as an escape makes the literal no UTF-8.
const char* text = cp1252<"Pr\xfc"
                          "fdatum">;
#elif defined(LOR_REFUSED_C1_CONTROL)
// The C1 controls stand for the undefined bytes when text is read, but are no characters.
const char* text = cp1252<"\u0081">;
#endif
