#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The lock line: the whole content of every lock file of the programs, one line without line
// end made of runs "[" key "=" value "]" (Windows-1252). Writers clean every value so that no
// value can end its run early or add a run; readers that compare a lock value with a name of
// their own clean their own side the same way before comparing.
namespace common {

// The value as it may stand inside a run: "[" becomes "(", "]" becomes ")", CR and LF become
// blanks. Everything else stays, "=" included (readers split at the first "=").
std::string cleanLockValue(std::string_view value);

// "[" key "=" cleanLockValue(value) "]".
std::string lockRun(std::string_view key, std::string_view value);

// The runs of the pairs in the given order, without line end.
std::string buildLockLine(const std::vector<std::pair<std::string, std::string>>& runs);

// The runs of a line, key -> value: each text between "[" and the next "]" up to the first
// empty one; the key is the text before its first "=", the value the rest; a run without "="
// has an empty key. A later run with the same key wins.
std::map<std::string, std::string> parseLockLine(std::string_view line);

// True when the lock value names the given name of our own, both sides cleaned alike.
bool lockValueEquals(std::string_view lockValue, std::string_view ownName);

} // namespace common
