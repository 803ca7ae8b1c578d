#include "common/lock_line.h"

namespace common {

std::string cleanLockValue(std::string_view value)
{
    std::string out(value);
    for (char& c : out) {
        switch (c) {
        case '[':
            c = '(';
            break;
        case ']':
            c = ')';
            break;
        case '\r':
        case '\n':
            c = ' ';
            break;
        default:
            break;
        }
    }
    return out;
}

std::string lockRun(std::string_view key, std::string_view value)
{
    std::string run;
    run.reserve(key.size() + value.size() + 3);
    run += '[';
    run += key;
    run += '=';
    run += cleanLockValue(value);
    run += ']';
    return run;
}

std::string buildLockLine(const std::vector<std::pair<std::string, std::string>>& runs)
{
    std::string line;
    for (const auto& [key, value] : runs)
        line += lockRun(key, value);
    return line;
}

std::map<std::string, std::string> parseLockLine(std::string_view line)
{
    std::map<std::string, std::string> map;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = line.find('[', pos);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = line.find(']', open + 1);
        if (close == std::string_view::npos)
            break;
        const std::string_view field = line.substr(open + 1, close - open - 1);
        // An empty run ends the line as far as readers are concerned.
        if (field.empty())
            break;
        const std::size_t eq = field.find('=');
        if (eq == std::string_view::npos)
            map[std::string()] = std::string(field);
        else
            map[std::string(field.substr(0, eq))] = std::string(field.substr(eq + 1));
        pos = close + 1;
    }
    return map;
}

bool lockValueEquals(std::string_view lockValue, std::string_view ownName)
{
    return cleanLockValue(lockValue) == cleanLockValue(ownName);
}

} // namespace common
