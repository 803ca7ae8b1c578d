#include "platform/resources/rc_script.h"

#include "platform/core/cp1252.h"
#include "platform/resources/win_constants.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

const RcControl* RcDialog::control(int controlId) const
{
    for (const auto& c : controls)
        if (c.id == controlId)
            return &c;
    return nullptr;
}

const RcDialog* RcScript::dialog(const RcId& id) const
{
    for (const auto& d : dialogs)
        if (d.id == id)
            return &d;
    return nullptr;
}

const RcMenu* RcScript::menu(int id) const
{
    for (const auto& m : menus)
        if (m.id == RcId{id, {}})
            return &m;
    return nullptr;
}

const RcAcceleratorTable* RcScript::acceleratorTable(int id) const
{
    for (const auto& a : accelerators)
        if (a.id == RcId{id, {}})
            return &a;
    return nullptr;
}

RcIncludeResolver folderIncludeResolver(std::string folder)
{
    return [folder](std::string_view name) -> Result<std::string> {
        const std::string path = folder + "/" + std::string(name);
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return makeError(ENOENT, "cannot open include file", path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
}

namespace {

constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxExpressionDepth = 64;
constexpr int kMaxMenuDepth = 32;

enum class Tok { Ident, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;       // identifier, decoded string or punctuation
    std::int64_t value = 0; // number
    int line = 0;
    int file = 0; // index into the file names
};

struct ParseFailure {
    std::string message;
};

std::string upper(std::string_view s)
{
    std::string r(s);
    for (auto& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool isIdentStart(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Headers of the platform whose names the built-in constants already cover.
bool isPlatformHeader(std::string_view name)
{
    static const std::set<std::string> kNames = {"windows.h", "winres.h",   "afxres.h",   "commctrl.h",
                                                 "winuser.h", "winresrc.h", "richedit.h", "afxres.rc",
                                                 "dlgs.h",    "winver.h",   "ntdef.h",    "winnt.h"};
    return kNames.count(std::string(name)) != 0;
}

// Turns script text into tokens, handling comments and the preprocessor (#define, #include,
// #if/#ifdef/#ifndef/#elif/#else/#endif, #undef, #pragma code_page).
class Lexer {
public:
    explicit Lexer(const RcIncludeResolver& resolver) : m_resolver(resolver) {}

    void run(std::string_view text, std::string_view fileName, bool definesOnly, int depth)
    {
        if (depth > kMaxIncludeDepth)
            fail("includes nested too deeply");
        const int fileIndex = static_cast<int>(m_files.size());
        m_files.emplace_back(fileName);
        const int savedFile = m_file;
        const int savedLine = m_line;
        const bool savedUtf8 = m_utf8;
        const std::size_t conditionDepth = m_conditions.size();
        m_file = fileIndex;
        m_line = 1;
        m_utf8 = false;
        scan(text, definesOnly, depth);
        if (m_conditions.size() != conditionDepth)
            fail("#if without #endif");
        m_file = savedFile;
        m_line = savedLine;
        m_utf8 = savedUtf8;
    }

    std::vector<Token>& tokens() { return m_tokens; }
    std::map<std::string, std::vector<Token>>& defines() { return m_defines; }
    const std::vector<std::string>& files() const { return m_files; }

    [[noreturn]] void fail(const std::string& message) const
    {
        const std::string file = m_file >= 0 && m_file < static_cast<int>(m_files.size()) ? m_files[m_file] : "";
        throw ParseFailure{file + ":" + std::to_string(m_line) + ": " + message};
    }

private:
    struct Condition {
        bool parentActive;
        bool active;
        bool taken; // one branch was already taken
    };

    bool active() const { return m_conditions.empty() || m_conditions.back().active; }

    void scan(std::string_view text, bool definesOnly, int depth)
    {
        std::size_t pos = 0;
        bool lineStart = true;
        const std::size_t n = text.size();
        while (pos < n) {
            const char c = text[pos];
            if (c == '\n') {
                ++m_line;
                lineStart = true;
                ++pos;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos;
                continue;
            }
            if (c == '/' && pos + 1 < n && text[pos + 1] == '/') {
                while (pos < n && text[pos] != '\n')
                    ++pos;
                continue;
            }
            if (c == '/' && pos + 1 < n && text[pos + 1] == '*') {
                const std::size_t end = text.find("*/", pos + 2);
                if (end == std::string_view::npos)
                    fail("comment without end");
                m_line += static_cast<int>(std::count(text.begin() + pos, text.begin() + end, '\n'));
                pos = end + 2;
                continue;
            }
            if (c == '#' && lineStart) {
                pos = directive(text, pos + 1, definesOnly, depth);
                continue;
            }
            lineStart = false;
            if (!active() || definesOnly) {
                while (pos < n && text[pos] != '\n')
                    ++pos;
                continue;
            }
            pos = token(text, pos);
        }
    }

    std::size_t token(std::string_view text, std::size_t pos)
    {
        const std::size_t n = text.size();
        Token t;
        t.line = m_line;
        t.file = m_file;
        const char c = text[pos];
        if (c == '"' || ((c == 'L' || c == 'l') && pos + 1 < n && text[pos + 1] == '"')) {
            if (c != '"')
                ++pos;
            t.kind = Tok::String;
            pos = stringLiteral(text, pos + 1, t.text);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            t.kind = Tok::Number;
            std::size_t end = pos;
            int base = 10;
            if (c == '0' && pos + 1 < n && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
                base = 16;
                end = pos + 2;
            }
            const std::size_t digitsStart = end;
            std::uint64_t v = 0;
            while (end < n && std::isxdigit(static_cast<unsigned char>(text[end]))) {
                const char d = text[end];
                const int digit = std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : std::tolower(d) - 'a' + 10;
                if (digit >= base)
                    fail("bad number");
                v = v * base + digit;
                if (v > 0xFFFFFFFFull)
                    fail("number too large");
                ++end;
            }
            if (end == digitsStart)
                fail("bad number");
            while (end < n && (text[end] == 'L' || text[end] == 'l' || text[end] == 'U' || text[end] == 'u'))
                ++end;
            if (end < n && isIdentChar(text[end]))
                fail("bad number");
            t.value = static_cast<std::int64_t>(v);
            t.text = std::string(text.substr(pos, end - pos));
            pos = end;
        } else if (isIdentStart(c)) {
            t.kind = Tok::Ident;
            std::size_t end = pos;
            while (end < n && isIdentChar(text[end]))
                ++end;
            t.text = std::string(text.substr(pos, end - pos));
            pos = end;
        } else if (std::string_view(",|()+-~!&*/{}<>=;").find(c) != std::string_view::npos) {
            t.kind = Tok::Punct;
            t.text = std::string(1, c);
            ++pos;
        } else {
            fail(std::string("unexpected character '") +
                 (std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c) : "?") + "'");
        }
        m_tokens.push_back(std::move(t));
        return pos;
    }

    std::size_t stringLiteral(std::string_view text, std::size_t pos, std::string& out)
    {
        const std::size_t n = text.size();
        std::string raw;
        while (true) {
            if (pos >= n || text[pos] == '\n')
                fail("string without closing quote");
            const char c = text[pos];
            if (c == '"') {
                if (pos + 1 < n && text[pos + 1] == '"') {
                    raw += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            if (c == '\\' && pos + 1 < n) {
                const char e = text[pos + 1];
                pos += 2;
                switch (e) {
                case 'n':
                    raw += '\n';
                    break;
                case 't':
                    raw += '\t';
                    break;
                case 'r':
                    raw += '\r';
                    break;
                case 'a':
                    raw += '\b';
                    break;
                case '\\':
                    raw += '\\';
                    break;
                case '"':
                    raw += '"';
                    break;
                case '0':
                    raw += '\0';
                    break;
                default:
                    raw += '\\';
                    raw += e;
                    break;
                }
                continue;
            }
            raw += c;
            ++pos;
        }
        if (m_utf8) {
            out = utf8ToCp1252(raw);
            // Texts end up in Windows-1252 files and printouts: refuse what they cannot hold.
            if (std::count(out.begin(), out.end(), '?') != std::count(raw.begin(), raw.end(), '?'))
                fail("text is not Windows-1252 (or not UTF-8)");
        } else {
            out = raw;
        }
        return pos;
    }

    // Length of a line end ("\n" or "\r\n") at pos, 0 if there is none.
    static std::size_t lineEndAt(std::string_view text, std::size_t pos)
    {
        if (pos < text.size() && text[pos] == '\n')
            return 1;
        if (pos + 1 < text.size() && text[pos] == '\r' && text[pos + 1] == '\n')
            return 2;
        return 0;
    }

    // Reads one directive line (with "\" continuations) and acts on it. Only a backslash right
    // before a line end continues the line; anywhere else it is an ordinary character.
    std::size_t directive(std::string_view text, std::size_t pos, bool definesOnly, int depth)
    {
        std::string line;
        const std::size_t n = text.size();
        int extraLines = 0;
        while (pos < n && text[pos] != '\n') {
            if (text[pos] == '\\') {
                if (const std::size_t end = lineEndAt(text, pos + 1); end != 0) {
                    pos += 1 + end;
                    ++extraLines;
                    line += ' ';
                    continue;
                }
            }
            if (text[pos] == '/' && pos + 1 < n && text[pos + 1] == '/') {
                while (pos < n && text[pos] != '\n')
                    ++pos;
                break;
            }
            line += text[pos++];
        }
        if (const auto c = line.find("/*"); c != std::string::npos) {
            const auto e = line.find("*/", c + 2);
            if (e == std::string::npos)
                fail("comment without end in a directive");
            line.erase(c, e + 2 - c);
        }
        handleDirective(line, depth);
        m_line += extraLines;
        (void)definesOnly;
        return pos;
    }

    static std::string_view trim(std::string_view s)
    {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    }

    void handleDirective(std::string_view line, int depth)
    {
        line = trim(line);
        std::size_t i = 0;
        while (i < line.size() && isIdentChar(line[i]))
            ++i;
        const std::string name(line.substr(0, i));
        const std::string_view rest = trim(line.substr(i));

        if (name == "if" || name == "ifdef" || name == "ifndef") {
            const bool parent = active();
            bool cond = false;
            if (parent) {
                if (name == "if")
                    cond = evaluateCondition(rest);
                else
                    cond = (m_defines.count(std::string(firstIdent(rest))) != 0) == (name == "ifdef");
            }
            m_conditions.push_back({parent, parent && cond, cond});
            return;
        }
        if (name == "elif") {
            if (m_conditions.empty())
                fail("#elif without #if");
            auto& c = m_conditions.back();
            if (c.taken || !c.parentActive) {
                c.active = false;
            } else {
                c.active = evaluateCondition(rest);
                c.taken = c.active;
            }
            return;
        }
        if (name == "else") {
            if (m_conditions.empty())
                fail("#else without #if");
            auto& c = m_conditions.back();
            c.active = c.parentActive && !c.taken;
            c.taken = true;
            return;
        }
        if (name == "endif") {
            if (m_conditions.empty())
                fail("#endif without #if");
            m_conditions.pop_back();
            return;
        }
        if (!active())
            return;
        if (name == "define") {
            const std::string_view macro = firstIdent(rest);
            if (macro.empty())
                fail("#define without a name");
            if (rest.size() > macro.size() && rest[macro.size()] == '(')
                return; // function-like macros mean nothing to a resource script
            const std::string_view body = trim(rest.substr(macro.size()));
            m_defines[std::string(macro)] = lineTokens(body);
            return;
        }
        if (name == "undef") {
            m_defines.erase(std::string(firstIdent(rest)));
            return;
        }
        if (name == "include") {
            include(rest, depth);
            return;
        }
        if (name == "pragma") {
            const auto cp = rest.find("code_page");
            if (cp != std::string_view::npos) {
                const auto open = rest.find('(', cp);
                const auto close = rest.find(')', cp);
                if (open == std::string_view::npos || close == std::string_view::npos || close < open)
                    fail("bad #pragma code_page");
                const std::string value(trim(rest.substr(open + 1, close - open - 1)));
                if (value == "65001")
                    m_utf8 = true;
                else if (value == "1252" || upper(value) == "DEFAULT")
                    m_utf8 = false;
                else
                    fail("unsupported code page " + value);
            }
            return;
        }
        if (name == "error")
            fail("#error " + std::string(rest));
        if (name.empty() || name == "line" || name == "warning")
            return;
        fail("unknown directive #" + name);
    }

    static std::string_view firstIdent(std::string_view s)
    {
        std::size_t i = 0;
        while (i < s.size() && isIdentChar(s[i]))
            ++i;
        return s.substr(0, i);
    }

    std::vector<Token> lineTokens(std::string_view body)
    {
        // Tokenise with the same rules as the script body, but into a separate list.
        std::vector<Token> saved;
        saved.swap(m_tokens);
        std::size_t pos = 0;
        while (pos < body.size()) {
            const char c = body[pos];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++pos;
                continue;
            }
            pos = token(body, pos);
        }
        std::vector<Token> result;
        result.swap(m_tokens);
        m_tokens.swap(saved);
        return result;
    }

    bool evaluateCondition(std::string_view expression);

    void include(std::string_view rest, int depth)
    {
        if (rest.size() < 2)
            fail("bad #include");
        const char open = rest.front();
        const char close = open == '<' ? '>' : '"';
        if (open != '<' && open != '"')
            fail("bad #include");
        const auto end = rest.find(close, 1);
        if (end == std::string_view::npos)
            fail("bad #include");
        const std::string fileName(rest.substr(1, end - 1));
        std::string base = fileName;
        if (const auto slash = base.find_last_of("/\\"); slash != std::string::npos)
            base = base.substr(slash + 1);
        std::string lowerBase = base;
        for (auto& ch : lowerBase)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (isPlatformHeader(lowerBase))
            return;
        Result<std::string> content =
            m_resolver ? m_resolver(fileName) : Result<std::string>(makeError(ENOENT, "no resolver"));
        if (!content && m_resolver && base != fileName)
            content = m_resolver(base);
        if (!content) {
            if (open == '<')
                return; // a system header we do not need
            fail("cannot open include file \"" + fileName + "\"");
        }
        const bool header = lowerBase.size() > 2 &&
                            (lowerBase.ends_with(".h") || lowerBase.ends_with(".hpp") || lowerBase.ends_with(".hh"));
        run(content.value(), fileName, header, depth + 1);
    }

    const RcIncludeResolver& m_resolver;
    std::vector<Token> m_tokens;
    std::map<std::string, std::vector<Token>> m_defines;
    std::vector<std::string> m_files;
    std::vector<Condition> m_conditions;
    int m_file = -1;
    int m_line = 0;
    bool m_utf8 = false;
};

// Integer expressions over tokens: | & + - * / ~ ! unary minus, parentheses, numbers,
// #define'd names and the platform's built-in names.
class Evaluator {
public:
    Evaluator(const std::map<std::string, std::vector<Token>>& defines,
              std::function<void(const Token&, const std::string&)> fail)
        : m_defines(defines), m_fail(std::move(fail))
    {
    }

    std::int64_t evaluate(const std::vector<Token>& tokens, std::size_t& pos, int depth)
    {
        return orExpr(tokens, pos, depth);
    }

    // A define's value, or nothing when it is not a number.
    std::optional<std::int64_t> defineValue(const std::string& name)
    {
        const auto it = m_defines.find(name);
        if (it == m_defines.end() || it->second.empty())
            return std::nullopt;
        try {
            std::size_t pos = 0;
            const auto v = evaluate(it->second, pos, 0);
            if (pos != it->second.size())
                return std::nullopt;
            return v;
        } catch (const ParseFailure&) {
            m_active.clear();
            return std::nullopt;
        }
    }

    std::function<bool(const std::string&)> definedCheck;

private:
    // Errors inside a define's body are reported where the define is used.
    void report(const Token& t, const std::string& message) { m_fail(m_active.empty() ? t : m_useSite, message); }

    const Token& at(const std::vector<Token>& t, std::size_t pos)
    {
        static const Token kEnd;
        return pos < t.size() ? t[pos] : kEnd;
    }

    static bool isPunct(const Token& t, char c) { return t.kind == Tok::Punct && t.text.size() == 1 && t.text[0] == c; }

    std::int64_t orExpr(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        std::int64_t v = andExpr(t, pos, depth);
        while (isPunct(at(t, pos), '|')) {
            ++pos;
            if (isPunct(at(t, pos), '|')) { // logical or in #if
                ++pos;
                const auto r = andExpr(t, pos, depth);
                v = (v || r) ? 1 : 0;
            } else {
                v |= andExpr(t, pos, depth);
            }
        }
        return v;
    }

    std::int64_t andExpr(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        std::int64_t v = compareExpr(t, pos, depth);
        while (isPunct(at(t, pos), '&')) {
            ++pos;
            if (isPunct(at(t, pos), '&')) {
                ++pos;
                const auto r = compareExpr(t, pos, depth);
                v = (v && r) ? 1 : 0;
            } else {
                v &= compareExpr(t, pos, depth);
            }
        }
        return v;
    }

    std::int64_t compareExpr(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        std::int64_t v = addExpr(t, pos, depth);
        while (true) {
            const Token& a = at(t, pos);
            const Token& b = at(t, pos + 1);
            if ((isPunct(a, '=') || isPunct(a, '!')) && isPunct(b, '=')) {
                pos += 2;
                const auto r = addExpr(t, pos, depth);
                v = isPunct(a, '=') ? (v == r) : (v != r);
            } else if (isPunct(a, '<') || isPunct(a, '>')) {
                const bool orEqual = isPunct(b, '=');
                pos += orEqual ? 2 : 1;
                const auto r = addExpr(t, pos, depth);
                v = isPunct(a, '<') ? (orEqual ? v <= r : v < r) : (orEqual ? v >= r : v > r);
            } else {
                return v;
            }
        }
    }

    std::int64_t addExpr(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        std::int64_t v = mulExpr(t, pos, depth);
        while (isPunct(at(t, pos), '+') || isPunct(at(t, pos), '-')) {
            const bool plus = isPunct(at(t, pos), '+');
            ++pos;
            const auto r = mulExpr(t, pos, depth);
            v = static_cast<std::int64_t>(plus ? static_cast<std::uint64_t>(v) + static_cast<std::uint64_t>(r)
                                               : static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(r));
            v &= 0xFFFFFFFFFFLL; // keep values small so that later arithmetic cannot overflow
        }
        return v;
    }

    std::int64_t mulExpr(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        std::int64_t v = unary(t, pos, depth);
        while (isPunct(at(t, pos), '*') || isPunct(at(t, pos), '/')) {
            const bool times = isPunct(at(t, pos), '*');
            const Token& op = at(t, pos);
            ++pos;
            const auto r = unary(t, pos, depth);
            if (times) {
                v = static_cast<std::int64_t>((static_cast<std::uint64_t>(v) * static_cast<std::uint64_t>(r)) &
                                              0xFFFFFFFFFFull);
            } else {
                if (r == 0)
                    report(op, "division by zero");
                v = v / r;
            }
        }
        return v;
    }

    std::int64_t unary(const std::vector<Token>& t, std::size_t& pos, int depth)
    {
        if (depth > kMaxExpressionDepth)
            report(at(t, pos), "expression nested too deeply");
        const Token& tok = at(t, pos);
        if (isPunct(tok, '-')) {
            ++pos;
            return -unary(t, pos, depth + 1);
        }
        if (isPunct(tok, '+')) {
            ++pos;
            return unary(t, pos, depth + 1);
        }
        if (isPunct(tok, '~')) {
            ++pos;
            return ~unary(t, pos, depth + 1) & 0xFFFFFFFFLL;
        }
        if (isPunct(tok, '!')) {
            ++pos;
            return unary(t, pos, depth + 1) == 0 ? 1 : 0;
        }
        if (isPunct(tok, '(')) {
            ++pos;
            const auto v = orExpr(t, pos, depth + 1);
            if (!isPunct(at(t, pos), ')'))
                report(at(t, pos), "expected ')'");
            ++pos;
            return v;
        }
        if (tok.kind == Tok::Number) {
            ++pos;
            return tok.value;
        }
        if (tok.kind == Tok::Ident) {
            ++pos;
            if (tok.text == "defined" && definedCheck) {
                const bool paren = isPunct(at(t, pos), '(');
                if (paren)
                    ++pos;
                const Token& name = at(t, pos);
                if (name.kind != Tok::Ident)
                    report(name, "expected a name after 'defined'");
                ++pos;
                if (paren) {
                    if (!isPunct(at(t, pos), ')'))
                        report(at(t, pos), "expected ')'");
                    ++pos;
                }
                return definedCheck(name.text) ? 1 : 0;
            }
            const auto it = m_defines.find(tok.text);
            if (it != m_defines.end()) {
                if (m_active.empty())
                    m_useSite = tok;
                if (m_active.count(tok.text))
                    report(tok, "'" + tok.text + "' is defined through itself");
                m_active.insert(tok.text);
                std::size_t inner = 0;
                std::int64_t v = 0;
                if (!it->second.empty()) {
                    v = evaluate(it->second, inner, depth + 1);
                    if (inner != it->second.size())
                        report(tok, "'" + tok.text + "' is not a number");
                }
                m_active.erase(tok.text);
                return v;
            }
            if (const auto b = builtinConstant(tok.text))
                return *b;
            if (definedCheck)
                return 0; // unknown names count as 0 in #if
            report(tok, "unknown name '" + tok.text + "'");
        }
        report(tok, tok.kind == Tok::End ? "unexpected end of script" : "expected a number, found '" + tok.text + "'");
        return 0;
    }

    const std::map<std::string, std::vector<Token>>& m_defines;
    std::function<void(const Token&, const std::string&)> m_fail;
    std::set<std::string> m_active;
    Token m_useSite;
};

bool Lexer::evaluateCondition(std::string_view expression)
{
    const auto tokens = lineTokens(expression);
    if (tokens.empty())
        fail("#if without a condition");
    Evaluator e(m_defines, [this](const Token&, const std::string& message) { fail(message); });
    e.definedCheck = [this](const std::string& name) { return m_defines.count(name) != 0; };
    std::size_t pos = 0;
    const auto v = e.evaluate(tokens, pos, 0);
    if (pos != tokens.size())
        fail("bad #if condition");
    return v != 0;
}

// Recursive descent over the tokens of one script.
class Parser {
public:
    Parser(std::vector<Token>& tokens, const std::map<std::string, std::vector<Token>>& defines,
           const std::vector<std::string>& files)
        : m_t(tokens), m_files(files),
          m_eval(defines, [this](const Token& t, const std::string& message) { failAt(t, message); })
    {
    }

    RcScript parse()
    {
        while (peek().kind != Tok::End)
            statement();
        return std::move(m_script);
    }

    Evaluator& evaluator() { return m_eval; }

private:
    const Token& peek(std::size_t ahead = 0) const
    {
        static const Token kEnd;
        if (m_pos + ahead < m_t.size())
            return m_t[m_pos + ahead];
        if (!m_t.empty() && ahead == 0) {
            // Report the end at the last line seen.
            static thread_local Token end;
            end = Token{};
            end.line = m_t.back().line;
            end.file = m_t.back().file;
            return end;
        }
        return kEnd;
    }

    const Token& next()
    {
        const Token& t = peek();
        if (m_pos < m_t.size())
            ++m_pos;
        return t;
    }

    [[noreturn]] void failAt(const Token& t, const std::string& message) const
    {
        const std::string file = t.file >= 0 && t.file < static_cast<int>(m_files.size()) ? m_files[t.file] : "";
        throw ParseFailure{file + ":" + std::to_string(t.line) + ": " + message};
    }

    [[noreturn]] void fail(const std::string& message) const { failAt(peek(), message); }

    bool isKeyword(const Token& t, std::string_view word) const
    {
        return t.kind == Tok::Ident && upper(t.text) == word;
    }

    bool isPunct(const Token& t, char c) const { return t.kind == Tok::Punct && t.text[0] == c; }

    bool isBegin(const Token& t) const { return isKeyword(t, "BEGIN") || isPunct(t, '{'); }
    bool isEnd(const Token& t) const { return isKeyword(t, "END") || isPunct(t, '}'); }

    void expectBegin()
    {
        if (!isBegin(peek()))
            fail("expected BEGIN");
        next();
    }

    bool acceptComma()
    {
        if (isPunct(peek(), ',')) {
            next();
            return true;
        }
        return false;
    }

    void expectComma()
    {
        if (!acceptComma())
            fail("expected ','");
    }

    std::int64_t expression()
    {
        if (peek().kind == Tok::End)
            fail("unexpected end of script");
        return m_eval.evaluate(m_t, m_pos, 0);
    }

    int integer()
    {
        const Token start = peek();
        const std::int64_t v = expression();
        if (v < -0x80000000LL || v > 0xFFFFFFFFLL)
            failAt(start, "number out of range");
        return static_cast<int>(static_cast<std::uint32_t>(v));
    }

    // A coordinate: a signed 16-bit value in the binary template.
    int coordinate()
    {
        const Token start = peek();
        const std::int64_t v = expression();
        if (v < -32768 || v > 32767)
            failAt(start, "coordinate out of range");
        return static_cast<int>(v);
    }

    // Style: starts from the given bits; "|" adds, "NOT x" removes.
    std::uint32_t style(std::uint32_t base)
    {
        std::uint64_t v = base;
        while (true) {
            if (isKeyword(peek(), "NOT")) {
                next();
                v &= ~static_cast<std::uint64_t>(m_evalTerm());
            } else {
                v |= static_cast<std::uint64_t>(m_evalTerm());
            }
            if (isPunct(peek(), '|')) {
                next();
                continue;
            }
            break;
        }
        return static_cast<std::uint32_t>(v & 0xFFFFFFFFu);
    }

    // One term of a style: everything up to the next "|" at this level.
    std::int64_t m_evalTerm()
    {
        // Parse a sub-expression without "|": evaluate a copy of the tokens up to the next
        // top-level "|" or ",".
        std::size_t end = m_pos;
        int paren = 0;
        while (end < m_t.size()) {
            const Token& t = m_t[end];
            if (isPunct(t, '('))
                ++paren;
            else if (isPunct(t, ')'))
                --paren;
            else if (paren == 0 && (isPunct(t, '|') || isPunct(t, ',') || t.kind == Tok::String ||
                                    (t.kind == Tok::Ident && isStatementWord(t))))
                break;
            ++end;
        }
        if (end == m_pos)
            fail(peek().kind == Tok::End ? "unexpected end of script" : "expected a style");
        std::vector<Token> term(m_t.begin() + static_cast<std::ptrdiff_t>(m_pos),
                                m_t.begin() + static_cast<std::ptrdiff_t>(end));
        std::size_t p = 0;
        const auto v = m_eval.evaluate(term, p, 0);
        if (p != term.size())
            failAt(term[p], "unexpected '" + term[p].text + "' in a style");
        m_pos = end;
        return v;
    }

    bool isStatementWord(const Token& t) const
    {
        static const std::set<std::string> kWords = {
            "BEGIN",    "END",       "STYLE",      "EXSTYLE",       "CAPTION",     "FONT",
            "MENU",     "CLASS",     "LANGUAGE",   "NOT",           "LTEXT",       "RTEXT",
            "CTEXT",    "EDITTEXT",  "PUSHBUTTON", "DEFPUSHBUTTON", "GROUPBOX",    "CONTROL",
            "COMBOBOX", "LISTBOX",   "CHECKBOX",   "AUTOCHECKBOX",  "RADIOBUTTON", "AUTORADIOBUTTON",
            "ICON",     "SCROLLBAR", "STATE3",     "AUTO3STATE",    "PUSHBOX",     "CHARACTERISTICS",
            "VERSION"};
        return kWords.count(upper(t.text)) != 0;
    }

    std::string stringToken(const char* what)
    {
        if (peek().kind != Tok::String)
            fail(std::string("expected ") + what);
        return next().text;
    }

    RcId resourceId()
    {
        const Token& t = peek();
        if (t.kind == Tok::Number) {
            return RcId{integer(), {}};
        }
        if (t.kind == Tok::String) {
            return RcId{-1, upper(next().text)};
        }
        if (t.kind == Tok::Ident) {
            if (const auto v = m_eval.defineValue(t.text)) {
                next();
                return RcId{static_cast<int>(*v), {}};
            }
            return RcId{-1, upper(next().text)};
        }
        fail("expected a resource name");
    }

    RcNameOrOrdinal nameOrOrdinal()
    {
        const RcId id = resourceId();
        RcNameOrOrdinal r;
        if (id.isNumber())
            r.ordinal = static_cast<std::uint16_t>(id.number);
        else
            r.text = id.name;
        return r;
    }

    void skipMemoryFlags()
    {
        static const std::set<std::string> kFlags = {"DISCARDABLE", "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED",
                                                     "PURE",        "IMPURE",  "SHARED",     "NONSHARED"};
        while (peek().kind == Tok::Ident && kFlags.count(upper(peek().text)))
            next();
    }

    void skipBlock()
    {
        expectBegin();
        int depth = 1;
        while (depth > 0) {
            const Token& t = next();
            if (t.kind == Tok::End)
                failAt(t, "block without END");
            if (isBegin(t))
                ++depth;
            else if (isEnd(t))
                --depth;
        }
    }

    void statement()
    {
        const Token& first = peek();
        if (isKeyword(first, "LANGUAGE")) {
            next();
            // Language, characteristics and version mean nothing to the programs; they are read over.
            (void)expression();
            expectComma();
            (void)expression();
            return;
        }
        if (isKeyword(first, "STRINGTABLE")) {
            next();
            stringTable();
            return;
        }
        if (first.kind == Tok::Punct)
            fail("unexpected '" + first.text + "'");
        const RcId id = resourceId();
        const Token& type = peek();
        if (type.kind == Tok::End)
            fail("expected a resource type");
        const std::string word = type.kind == Tok::Ident ? upper(type.text) : std::string();
        next();
        if (word == "DIALOGEX" || word == "DIALOG") {
            dialog(id, word == "DIALOGEX");
        } else if (word == "MENU" || word == "MENUEX") {
            skipMemoryFlags();
            RcMenu m;
            m.id = id;
            expectBegin();
            menuItems(m.items, word == "MENUEX", 0);
            m_script.menus.push_back(std::move(m));
        } else if (word == "ACCELERATORS") {
            accelerators(id);
        } else if (word == "BITMAP" || word == "ICON") {
            skipMemoryFlags();
            const std::string file = stringToken("a file name");
            (word == "BITMAP" ? m_script.bitmaps : m_script.icons)[id] = file;
        } else {
            // Resource kinds the programs do not use (version, designer data, cursors, ...).
            skipMemoryFlags();
            if (peek().kind == Tok::String) {
                next();
                return;
            }
            while (!isBegin(peek())) {
                if (peek().kind == Tok::End)
                    fail("expected BEGIN");
                next();
            }
            skipBlock();
        }
    }

    void stringTable()
    {
        skipMemoryFlags();
        while (!isBegin(peek())) {
            if (isKeyword(peek(), "LANGUAGE")) {
                next();
                // Language, characteristics and version mean nothing to the programs; they are read over.
                (void)expression();
                expectComma();
                (void)expression();
            } else if (isKeyword(peek(), "CHARACTERISTICS") || isKeyword(peek(), "VERSION")) {
                next();
                // Language, characteristics and version mean nothing to the programs; they are read over.
                (void)expression();
            } else {
                fail("expected BEGIN");
            }
        }
        next();
        while (!isEnd(peek())) {
            const Token start = peek();
            const int id = integer();
            acceptComma();
            const std::string text = stringToken("a string");
            if (id < 0 || id > 0xFFFF)
                failAt(start, "string id out of range");
            if (!m_script.strings.emplace(id, text).second)
                failAt(start, "string id " + std::to_string(id) + " used twice");
        }
        next();
    }

    void dialog(const RcId& id, bool extended)
    {
        skipMemoryFlags();
        RcDialog d;
        d.id = id;
        d.extended = extended;
        d.x = coordinate();
        expectComma();
        d.y = coordinate();
        expectComma();
        d.cx = coordinate();
        expectComma();
        d.cy = coordinate();
        if (extended && acceptComma())
            d.helpId = static_cast<std::uint32_t>(integer());
        bool styleGiven = false;
        std::uint32_t extra = 0;
        while (!isBegin(peek())) {
            const Token& t = peek();
            if (t.kind != Tok::Ident)
                fail("expected BEGIN");
            const std::string w = upper(t.text);
            next();
            if (w == "STYLE") {
                d.style = style(0);
                styleGiven = true;
            } else if (w == "EXSTYLE") {
                d.exStyle = style(0);
            } else if (w == "CAPTION") {
                d.caption = stringToken("a caption");
                extra |= WS_CAPTION;
            } else if (w == "FONT") {
                RcFont f;
                f.pointSize = integer();
                expectComma();
                f.face = stringToken("a font face");
                if (acceptComma()) {
                    f.weight = integer();
                    if (acceptComma()) {
                        f.italic = integer() != 0;
                        if (acceptComma())
                            f.charset = integer();
                    }
                }
                d.font = f;
                extra |= DS_SETFONT;
            } else if (w == "MENU") {
                d.menu = nameOrOrdinal();
            } else if (w == "CLASS") {
                d.windowClass = nameOrOrdinal();
            } else if (w == "LANGUAGE") {
                // Language, characteristics and version mean nothing to the programs; they are read over.
                (void)expression();
                expectComma();
                (void)expression();
            } else if (w == "CHARACTERISTICS" || w == "VERSION") {
                // Read over, as the language.
                (void)expression();
            } else {
                failAt(t, "unknown dialog option '" + t.text + "'");
            }
        }
        if (!styleGiven)
            d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
        d.style |= extra;
        next();
        std::set<int> ids;
        while (!isEnd(peek())) {
            RcControl c = control();
            if (c.id != IDC_STATIC && c.id != 0 && !ids.insert(c.id).second)
                failAt(peek(), "control id " + std::to_string(c.id) + " used twice in the dialog");
            d.controls.push_back(std::move(c));
        }
        next();
        if (m_script.dialog(id))
            fail("dialog defined twice");
        m_script.dialogs.push_back(std::move(d));
    }

    struct ControlKind {
        const char* word;
        const char* className;
        std::uint32_t style;
        enum Shape { TextFirst, NoText, Icon, Control } shape;
    };

    RcNameOrOrdinal controlTitle()
    {
        RcNameOrOrdinal title;
        const Token& t = peek();
        if (t.kind == Tok::String) {
            title.text = next().text;
        } else {
            const Token start = peek();
            const auto v = expression();
            if (v < 0 || v > 0xFFFF)
                failAt(start, "ordinal title out of range");
            title.ordinal = static_cast<std::uint16_t>(v);
        }
        return title;
    }

    RcControl control()
    {
        static const ControlKind kKinds[] = {
            {"LTEXT", "Static", SS_LEFT | WS_GROUP, ControlKind::TextFirst},
            {"RTEXT", "Static", SS_RIGHT | WS_GROUP, ControlKind::TextFirst},
            {"CTEXT", "Static", SS_CENTER | WS_GROUP, ControlKind::TextFirst},
            {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, ControlKind::TextFirst},
            {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, ControlKind::TextFirst},
            {"PUSHBOX", "Button", 0xA | WS_TABSTOP, ControlKind::TextFirst},
            {"GROUPBOX", "Button", BS_GROUPBOX, ControlKind::TextFirst},
            {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, ControlKind::TextFirst},
            {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, ControlKind::TextFirst},
            {"STATE3", "Button", BS_3STATE | WS_TABSTOP, ControlKind::TextFirst},
            {"AUTO3STATE", "Button", BS_AUTO3STATE | WS_TABSTOP, ControlKind::TextFirst},
            {"RADIOBUTTON", "Button", BS_RADIOBUTTON, ControlKind::TextFirst},
            {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, ControlKind::TextFirst},
            {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, ControlKind::NoText},
            {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, ControlKind::NoText},
            {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, ControlKind::NoText},
            {"SCROLLBAR", "ScrollBar", SBS_HORZ, ControlKind::NoText},
            {"ICON", "Static", SS_ICON, ControlKind::Icon},
            {"CONTROL", "", 0, ControlKind::Control},
        };
        const Token start = peek();
        if (start.kind != Tok::Ident)
            fail(start.kind == Tok::End ? "dialog without END" : "expected a control, found '" + start.text + "'");
        const std::string w = upper(start.text);
        const ControlKind* kind = nullptr;
        for (const auto& k : kKinds)
            if (w == k.word)
                kind = &k;
        if (!kind)
            failAt(start, "unknown control '" + start.text + "'");
        next();

        RcControl c;
        c.line = start.line;
        c.className = kind->className;
        const std::uint32_t base = WS_CHILD | WS_VISIBLE | kind->style;
        if (kind->shape == ControlKind::TextFirst || kind->shape == ControlKind::Icon ||
            kind->shape == ControlKind::Control) {
            c.title = controlTitle();
            expectComma();
        }
        c.id = integer();
        if (c.id < -32768 || c.id > 0xFFFF)
            failAt(start, "control id out of range");
        expectComma();
        if (kind->shape == ControlKind::Control) {
            c.className = className();
            expectComma();
            c.style = style(WS_CHILD | WS_VISIBLE);
            expectComma();
        }
        c.x = coordinate();
        expectComma();
        c.y = coordinate();
        if (kind->shape == ControlKind::Icon) {
            c.style = base;
            if (!acceptComma())
                return c;
        } else {
            expectComma();
        }
        c.cx = coordinate();
        expectComma();
        c.cy = coordinate();
        if (kind->shape == ControlKind::Control) {
            if (acceptComma()) {
                c.exStyle = style(0);
                if (acceptComma())
                    c.helpId = static_cast<std::uint32_t>(integer());
            }
            return c;
        }
        c.style = base;
        if (acceptComma()) {
            if (w == "COMBOBOX") {
                // The combo type bits are one choice, not flags: a given type replaces CBS_SIMPLE.
                c.style = style(base & ~std::uint32_t{3});
                if ((c.style & 3) == 0)
                    c.style |= CBS_SIMPLE;
            } else {
                c.style = style(base);
            }
            if (acceptComma()) {
                c.exStyle = style(0);
                if (acceptComma())
                    c.helpId = static_cast<std::uint32_t>(integer());
            }
        }
        return c;
    }

    std::string className()
    {
        static const std::pair<const char*, const char*> kNames[] = {
            {"BUTTON", "Button"},
            {"EDIT", "Edit"},
            {"STATIC", "Static"},
            {"LISTBOX", "ListBox"},
            {"SCROLLBAR", "ScrollBar"},
            {"COMBOBOX", "ComboBox"},
            {"SYSLISTVIEW32", "SysListView32"},
            {"SYSTREEVIEW32", "SysTreeView32"},
            {"SYSTABCONTROL32", "SysTabControl32"},
            {"MSCTLS_UPDOWN32", "msctls_updown32"},
            {"SYSDATETIMEPICK32", "SysDateTimePick32"},
            {"MSCTLS_PROGRESS32", "msctls_progress32"},
            {"MSCTLS_TRACKBAR32", "msctls_trackbar32"},
            {"SYSMONTHCAL32", "SysMonthCal32"},
            {"RICHEDIT20A", "RichEdit20A"},
        };
        const Token& t = peek();
        if (t.kind != Tok::String && t.kind != Tok::Ident)
            fail("expected a window class");
        const std::string name = next().text;
        // Predefined classes compare case-insensitively; keep their usual spelling.
        for (const auto& [key, spelling] : kNames)
            if (upper(name) == key)
                return spelling;
        return name;
    }

    void menuItems(std::vector<RcMenuItem>& items, bool extended, int depth)
    {
        if (depth > kMaxMenuDepth)
            fail("menus nested too deeply");
        while (!isEnd(peek())) {
            const Token& t = peek();
            if (isKeyword(t, "MENUITEM")) {
                next();
                RcMenuItem item;
                if (isKeyword(peek(), "SEPARATOR")) {
                    next();
                    item.separator = true;
                } else {
                    item.text = stringToken("a menu text");
                    if (acceptComma()) {
                        item.id = integer();
                        if (extended)
                            extendedFlags(item, false);
                        else
                            menuOptions(item);
                    } else if (extended && item.text.empty()) {
                        item.separator = true;
                    }
                }
                items.push_back(std::move(item));
            } else if (isKeyword(t, "POPUP")) {
                next();
                RcMenuItem item;
                item.popup = true;
                item.text = stringToken("a menu text");
                if (extended) {
                    if (acceptComma()) {
                        item.id = integer();
                        extendedFlags(item, true);
                    }
                } else {
                    menuOptions(item);
                }
                expectBegin();
                menuItems(item.children, extended, depth + 1);
                items.push_back(std::move(item));
            } else {
                fail(t.kind == Tok::End ? "menu without END" : "expected MENUITEM or POPUP, found '" + t.text + "'");
            }
        }
        next();
    }

    void menuOptions(RcMenuItem& item)
    {
        while (true) {
            acceptComma();
            const Token& t = peek();
            const std::string w = t.kind == Tok::Ident ? upper(t.text) : std::string();
            if (w == "CHECKED")
                item.checked = true;
            else if (w == "GRAYED" || w == "INACTIVE")
                item.grayed = true;
            else if (w == "MENUBREAK" || w == "MENUBARBREAK" || w == "HELP")
                ;
            else
                return;
            next();
        }
    }

    void extendedFlags(RcMenuItem& item, bool popup)
    {
        std::uint32_t type = 0;
        std::uint32_t state = 0;
        if (acceptComma()) {
            if (!isPunct(peek(), ','))
                type = static_cast<std::uint32_t>(integer());
            if (acceptComma()) {
                if (!isPunct(peek(), ','))
                    state = static_cast<std::uint32_t>(integer());
                // The help identifier of a pop-up means nothing to the programs; it is read over.
                if (popup && acceptComma())
                    (void)integer();
            }
        }
        item.separator = (type & 0x800) != 0;
        item.checked = (state & 0x8) != 0;
        item.grayed = (state & 0x3) != 0;
    }

    void accelerators(const RcId& id)
    {
        skipMemoryFlags();
        RcAcceleratorTable table;
        table.id = id;
        expectBegin();
        while (!isEnd(peek())) {
            RcAccelerator a;
            const Token start = peek();
            if (start.kind == Tok::End)
                fail("accelerators without END");
            bool fromString = false;
            if (start.kind == Tok::String) {
                next();
                const std::string& s = start.text;
                fromString = true;
                if (s.size() == 2 && s[0] == '^') {
                    a.control = true;
                    a.key = std::toupper(static_cast<unsigned char>(s[1]));
                } else if (s.size() == 1) {
                    a.key = static_cast<unsigned char>(s[0]);
                } else {
                    failAt(start, "bad accelerator key \"" + s + "\"");
                }
            } else {
                a.key = integer();
            }
            expectComma();
            a.command = integer();
            while (acceptComma()) {
                const Token& t = peek();
                const std::string w = t.kind == Tok::Ident ? upper(t.text) : std::string();
                if (w == "VIRTKEY")
                    a.virtKey = true;
                else if (w == "ASCII")
                    a.virtKey = false;
                else if (w == "CONTROL")
                    a.control = true;
                else if (w == "SHIFT")
                    a.shift = true;
                else if (w == "ALT")
                    a.alt = true;
                else if (w != "NOINVERT")
                    fail("unknown accelerator option '" + t.text + "'");
                next();
            }
            if (fromString && a.virtKey)
                a.key = std::toupper(a.key);
            table.entries.push_back(a);
        }
        next();
        m_script.accelerators.push_back(std::move(table));
    }

    std::vector<Token>& m_t;
    const std::vector<std::string>& m_files;
    std::size_t m_pos = 0;
    Evaluator m_eval;
    RcScript m_script;
};

} // namespace

Result<RcScript> parseRcScript(std::string_view text, std::string_view fileName, const RcIncludeResolver& resolver)
{
    try {
        Lexer lexer(resolver);
        lexer.run(text, fileName, false, 0);
        Parser parser(lexer.tokens(), lexer.defines(), lexer.files());
        RcScript script = parser.parse();
        for (const auto& [name, body] : lexer.defines())
            if (const auto v = parser.evaluator().defineValue(name))
                script.defines[name] = *v;
        return script;
    } catch (const ParseFailure& f) {
        return makeError(EINVAL, f.message, std::string(fileName));
    }
}

} // namespace platform
