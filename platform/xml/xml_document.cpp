#include "platform/xml/xml_document.h"

#include "platform/core/cp1252.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kNoSource = static_cast<std::size_t>(-1);
constexpr int kNone = -1;
constexpr int kDocumentNode = 0;
// Deeper documents are refused: neither the parser nor the writer may run out of stack.
constexpr int kMaxDepth = 1000;
const std::string kLineEnd = "\r\n";

struct Attrib {
    std::string name;
    std::string value;
};

// One element. Node 0 is the document itself; its children are the top-level elements.
// An element loaded from text and not changed since keeps its place in the source text,
// so that it is written back as it stood.
struct Node {
    std::string name;
    std::vector<Attrib> attribs;
    std::string data;
    int parent = kNone;
    int first = kNone;
    int last = kNone;
    int prev = kNone;
    int next = kNone;
    std::size_t srcBegin = kNoSource;
    std::size_t srcEnd = 0;
    std::size_t contentBegin = 0;
    std::size_t contentEnd = 0;
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Classes of the bytes in names: 1 may begin a name, 2 may stand inside one.
constexpr std::array<unsigned char, 256> kNamensZeichen = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
        const bool inside = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        t[std::size_t(c)] = static_cast<unsigned char>((start ? 1 : 0) | (inside ? 2 : 0));
    }
    return t;
}();

bool isNameStart(char c)
{
    return kNamensZeichen[static_cast<unsigned char>(c)] & 1;
}

bool isNameChar(char c)
{
    return kNamensZeichen[static_cast<unsigned char>(c)] & 2;
}

bool isValidName(std::string_view name)
{
    if (name.empty() || !isNameStart(name[0]))
        return false;
    for (char c : name)
        if (!isNameChar(c))
            return false;
    return true;
}

// The byte of a character reference. Code points up to 255 are the byte of the same value
// (the documents declare ISO-8859-1); the rest have a byte only among the Windows-1252 specials.
char byteOfCodePoint(unsigned long codePoint)
{
    if (codePoint <= 0xFF)
        return static_cast<char>(codePoint);
    const int byte = codePoint <= 0x10FFFF ? unicodeToCp1252(static_cast<char32_t>(codePoint)) : -1;
    return byte < 0 ? '?' : static_cast<char>(byte);
}

// Decodes the reference that starts at text[pos] ('&'). Returns the length consumed, 0 when
// it is not a reference that a well-formed document may contain.
std::size_t decodeReference(std::string_view text, std::size_t pos, char& out)
{
    // A reference is short; looking further would make a run of bare '&' quadratic.
    const std::size_t semi = text.substr(0, pos + 16).find(';', pos + 1);
    if (semi == std::string_view::npos)
        return 0;
    const std::string_view ref = text.substr(pos + 1, semi - pos - 1);
    if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const std::string_view digits = ref.substr(hex ? 2 : 1);
        if (digits.empty())
            return 0;
        unsigned long value = 0;
        for (char c : digits) {
            int digit;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return 0;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            if (value > 0x10FFFF)
                return 0;
        }
        out = byteOfCodePoint(value);
        return semi - pos + 1;
    }
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : kNamed) {
        if (ref == entity) {
            out = c;
            return semi - pos + 1;
        }
    }
    return 0;
}

// Appends the decoded text to out (none: the text is only checked); false when it holds a bare
// '&' or an unknown entity.
bool appendDecoded(std::string* out, std::string_view text)
{
    if (out)
        out->reserve(out->size() + text.size()); // references only shorten the text
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            if (out)
                out->append(text.substr(pos));
            return true;
        }
        char c = 0;
        const std::size_t used = decodeReference(text, amp, c);
        if (used == 0)
            return false;
        if (out) {
            out->append(text.substr(pos, amp - pos));
            out->push_back(c);
        }
        pos = amp + used;
    }
    return true;
}

bool needsEscape(unsigned char c, bool attrib)
{
    if (c >= 0x20)
        return c == '&' || c == '<' || c == '>' || (attrib && c == '"');
    // Tab, CR and LF stay as they are in element text (data texts carry CR LF); in attribute
    // values they are written as references, since XML readers turn them into blanks there.
    return attrib || (c != '\t' && c != '\r' && c != '\n');
}

void appendEscaped(std::string& out, std::string_view text, bool attrib)
{
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!needsEscape(c, attrib))
            continue;
        out.append(text.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Control characters may not stand raw in XML; NUL is not a character of XML at
            // all, but our own reader takes "&#0;" back, so no byte of a text is lost.
            out += "&#";
            out += std::to_string(c);
            out += ';';
            break;
        }
    }
    out.append(text.substr(runStart));
}

} // namespace

struct XmlDocument::Impl {
    std::vector<Node> nodes;
    // The text last loaded; elements not changed since refer to it.
    std::string source;
    // Declaration, comments and processing instructions in front of the root, kept on rewrite.
    std::size_t prologEnd = 0;
    bool modified = false;
    mutable std::string text;
    mutable bool textValid = false;
    int parent = kDocumentNode;
    int main = kNone;
    int child = kNone;

    Impl() { clear(); }

    void clear()
    {
        nodes.assign(1, Node{});
        source.clear();
        prologEnd = 0;
        modified = false;
        text.clear();
        textValid = false;
        resetPos();
    }

    void resetPos()
    {
        parent = kDocumentNode;
        main = kNone;
        child = kNone;
    }

    // A change to an element: it and every element above it are written anew from the tree.
    void touch(int n)
    {
        modified = true;
        textValid = false;
        while (n > kDocumentNode && nodes[n].srcBegin != kNoSource) {
            nodes[n].srcBegin = kNoSource;
            n = nodes[n].parent;
        }
    }

    int depthOf(int n) const
    {
        int depth = 0;
        for (; n > kDocumentNode; n = nodes[n].parent)
            ++depth;
        return depth;
    }

    int findFrom(int start, std::string_view name) const
    {
        for (int n = start; n != kNone; n = nodes[n].next)
            if (name.empty() || nodes[n].name == name)
                return n;
        return kNone;
    }

    // Links a new element under parentNode after `after` (at the end when there is none).
    int insertNode(int parentNode, int after, Node node)
    {
        const int n = static_cast<int>(nodes.size());
        node.parent = parentNode;
        node.prev = after == kNone ? nodes[parentNode].last : after;
        node.next = node.prev == kNone ? nodes[parentNode].first : nodes[node.prev].next;
        nodes.push_back(std::move(node));
        if (nodes[n].prev == kNone)
            nodes[parentNode].first = n;
        else
            nodes[nodes[n].prev].next = n;
        if (nodes[n].next == kNone)
            nodes[parentNode].last = n;
        else
            nodes[nodes[n].next].prev = n;
        touch(parentNode);
        return n;
    }

    void unlink(int n)
    {
        Node& node = nodes[n];
        Node& up = nodes[node.parent];
        if (node.prev == kNone)
            up.first = node.next;
        else
            nodes[node.prev].next = node.next;
        if (node.next == kNone)
            up.last = node.prev;
        else
            nodes[node.next].prev = node.prev;
        touch(node.parent);
        node.parent = kNone;
    }

    // Sets an attribute in place, or adds it after the others.
    bool setAttrib(int n, std::string_view name, std::string_view value)
    {
        if (n == kNone || !isValidName(name))
            return false;
        touch(n);
        for (Attrib& a : nodes[n].attribs) {
            if (a.name == name) {
                a.value = std::string(value);
                return true;
            }
        }
        nodes[n].attribs.push_back({std::string(name), std::string(value)});
        return true;
    }

    // Whether a new element may go under parentNode: one root only, and no text beside children.
    bool mayAddUnder(int parentNode) const
    {
        if (parentNode == kDocumentNode)
            return nodes[kDocumentNode].first == kNone;
        return nodes[parentNode].data.empty();
    }

    void write(int n, std::string& out) const
    {
        const Node& node = nodes[n];
        if (node.srcBegin != kNoSource) {
            out.append(source, node.srcBegin, node.srcEnd - node.srcBegin);
            out += kLineEnd;
            return;
        }
        out += '<';
        out += node.name;
        for (const Attrib& a : node.attribs) {
            out += ' ';
            out += a.name;
            out += "=\"";
            appendEscaped(out, a.value, true);
            out += '"';
        }
        if (node.first == kNone) {
            if (node.data.empty()) {
                out += "/>";
            } else {
                out += '>';
                appendEscaped(out, node.data, false);
                out += "</";
                out += node.name;
                out += '>';
            }
            out += kLineEnd;
            return;
        }
        out += '>';
        out += kLineEnd;
        for (int c = node.first; c != kNone; c = nodes[c].next)
            write(c, out);
        out += "</";
        out += node.name;
        out += '>';
        out += kLineEnd;
    }

    // The length of the written text, escapes aside: one allocation for the whole text.
    std::size_t writtenSize(int n) const
    {
        const Node& node = nodes[n];
        if (node.srcBegin != kNoSource)
            return node.srcEnd - node.srcBegin + 2;
        std::size_t size = 2 * node.name.size() + 8 + node.data.size();
        for (const Attrib& a : node.attribs)
            size += a.name.size() + a.value.size() + 4;
        for (int c = node.first; c != kNone; c = nodes[c].next)
            size += writtenSize(c);
        return size;
    }

    const std::string& document() const
    {
        if (!modified)
            return source;
        if (!textValid) {
            std::size_t size = prologEnd;
            for (int n = nodes[kDocumentNode].first; n != kNone; n = nodes[n].next)
                size += writtenSize(n);
            text.clear();
            text.reserve(size + size / 16);
            text.append(source, 0, prologEnd);
            for (int n = nodes[kDocumentNode].first; n != kNone; n = nodes[n].next)
                write(n, text);
            textValid = true;
        }
        return text;
    }

    std::string subDoc(int n) const
    {
        if (n == kNone)
            return {};
        const Node& node = nodes[n];
        if (node.srcBegin == kNoSource) {
            std::string out;
            write(n, out);
            return out;
        }
        return std::string(elementWithLineEnd(source, node.srcBegin, node.srcEnd));
    }

    std::string content(int n) const
    {
        if (n == kNone)
            return {};
        const Node& node = nodes[n];
        if (node.srcBegin != kNoSource)
            return source.substr(node.contentBegin, node.contentEnd - node.contentBegin);
        std::string out;
        if (node.first == kNone) {
            appendEscaped(out, node.data, false);
            return out;
        }
        out += kLineEnd;
        for (int c = node.first; c != kNone; c = nodes[c].next)
            write(c, out);
        return out;
    }

    // Copies the subtree of another document as newly built elements.
    int copySubtree(const Impl& from, int n, int parentNode, int after)
    {
        Node node;
        node.name = from.nodes[n].name;
        node.attribs = from.nodes[n].attribs;
        node.data = from.nodes[n].data;
        const int copy = insertNode(parentNode, after, std::move(node));
        int last = kNone;
        for (int c = from.nodes[n].first; c != kNone; c = from.nodes[c].next)
            last = copySubtree(from, c, copy, last);
        return copy;
    }

    // Parses a sub-document and copies its root under parentNode after `after`; kNone on failure.
    int insertSubDoc(std::string_view subDoc, int parentNode, int after);

    int subtreeDepth(int n) const
    {
        int deepest = 0;
        for (int c = nodes[n].first; c != kNone; c = nodes[c].next)
            deepest = std::max(deepest, subtreeDepth(c));
        return deepest + 1;
    }
};

namespace {

using RawAttrib = XmlReadHandler::Attrib;

// Recursive-descent reader of one document in one pass. What it reads goes to the sink, which
// builds the element tree (TreeBuilder) or takes what its caller needs (HandlerSink):
//   start(depth, name, attributes, element begin, content begin)  a start tag (depth 1: the root)
//   text(depth)  where the text of the open element at that depth goes (null: only checked)
//   end(depth, content end, element end)  its end tag (right after start for "<name/>")
template <class Sink> class Parser {
public:
    Parser(std::string_view text, Sink& sink) : m_text(text), m_sink(sink) {}
    // m_attribs may point into the parser itself.
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Returns the end of the prolog, or kNoSource when the text is not well-formed.
    std::size_t parseDocument()
    {
        if (!skipMisc())
            return kNoSource;
        if (m_pos == m_text.size())
            return m_pos; // nothing but declaration, comments and blanks: an empty document
        const std::size_t prologEnd = m_pos;
        if (m_text[m_pos] != '<' || !parseElement(1))
            return kNoSource;
        // After the root only comments, processing instructions and blanks; a second root
        // element or any text is refused.
        if (!skipMisc() || m_pos != m_text.size())
            return kNoSource;
        return prologEnd;
    }

    // The prolog and the root element's start tag only; the rest of the text is not looked at.
    // The attributes are those of the root (their references checked, not decoded).
    bool parseRootStartTag(std::string_view& name)
    {
        if (!skipMisc() || m_pos >= m_text.size() || m_text[m_pos] != '<')
            return false;
        bool empty = false;
        return parseStartTag(name, empty);
    }

    std::span<const RawAttrib> attribs() const { return {m_attribs, m_attribCount}; }

private:
    bool startsWith(std::string_view s) const { return m_text.substr(m_pos, s.size()) == s; }

    void skipSpace()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    // Moves past the next occurrence of end; false when there is none.
    bool skipPast(std::string_view end)
    {
        const std::size_t found = m_text.find(end, m_pos);
        if (found == std::string_view::npos)
            return false;
        m_pos = found + end.size();
        return true;
    }

    // Blanks, comments and processing instructions (the declaration is one) outside the root.
    bool skipMisc()
    {
        for (;;) {
            skipSpace();
            if (startsWith("<?")) {
                m_pos += 2;
                if (!skipName() || !skipPast("?>"))
                    return false;
            } else if (startsWith("<!--")) {
                m_pos += 4;
                if (!skipPast("-->"))
                    return false;
            } else {
                return true;
            }
        }
    }

    bool skipName()
    {
        if (m_pos >= m_text.size() || !isNameStart(m_text[m_pos]))
            return false;
        while (m_pos < m_text.size() && isNameChar(m_text[m_pos]))
            ++m_pos;
        return true;
    }

    std::string_view parseName()
    {
        const std::size_t start = m_pos;
        if (!skipName())
            return {};
        return m_text.substr(start, m_pos - start);
    }

    bool parseAttrib()
    {
        const std::string_view name = parseName();
        if (name.empty())
            return false;
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '=')
            return false;
        ++m_pos;
        skipSpace();
        if (m_pos >= m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
            return false;
        const char quote = m_text[m_pos++];
        // One pass over the value: its end, no '<' in it, and whether it holds references
        // (values are short; one loop is quicker than three searches).
        const std::size_t start = m_pos;
        bool references = false;
        for (;; ++m_pos) {
            if (m_pos >= m_text.size())
                return false;
            const char c = m_text[m_pos];
            if (c == quote)
                break;
            if (c == '<')
                return false;
            references |= c == '&';
        }
        const std::string_view raw = m_text.substr(start, m_pos - start);
        if (references && !appendDecoded(nullptr, raw))
            return false;
        if (m_attribCount == m_attribPlaces) {
            if (m_moreAttribs.empty())
                m_moreAttribs.assign(m_attribs, m_attribs + m_attribCount);
            m_moreAttribs.resize(2 * m_attribCount);
            m_attribs = m_moreAttribs.data();
            m_attribPlaces = m_moreAttribs.size();
        }
        m_attribs[m_attribCount++] = RawAttrib{name, raw, references};
        ++m_pos;
        return true;
    }

    bool hasDuplicateAttrib() const
    {
        const std::span<const RawAttrib> attribs = this->attribs();
        if (attribs.size() <= 8) {
            for (std::size_t i = 1; i < attribs.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (attribs[i].name == attribs[j].name)
                        return true;
            return false;
        }
        std::vector<std::string_view> names;
        names.reserve(attribs.size());
        for (const RawAttrib& a : attribs)
            names.push_back(a.name);
        std::sort(names.begin(), names.end());
        return std::adjacent_find(names.begin(), names.end()) != names.end();
    }

    // From '<' to past '>' or "/>"; the attributes go to m_attribs (the first m_attribCount).
    bool parseStartTag(std::string_view& name, bool& empty)
    {
        ++m_pos; // '<'
        name = parseName();
        if (name.empty())
            return false;
        m_attribCount = 0;
        for (;;) {
            const std::size_t before = m_pos;
            skipSpace();
            if (m_pos >= m_text.size())
                return false;
            const char c = m_text[m_pos];
            if (c == '/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '>') {
                m_pos += 2;
                empty = true;
                break;
            }
            if (c == '>') {
                ++m_pos;
                break;
            }
            if (m_pos == before || !parseAttrib())
                return false;
        }
        return !hasDuplicateAttrib();
    }

    bool parseElement(int depth)
    {
        if (depth > kMaxDepth)
            return false;
        const std::size_t begin = m_pos;
        std::string_view name;
        bool empty = false;
        if (!parseStartTag(name, empty))
            return false;
        m_sink.start(depth, name, attribs(), begin, m_pos);
        if (empty) {
            m_sink.end(depth, m_pos, m_pos);
            return true;
        }
        return parseContent(depth, name);
    }

    bool parseContent(int depth, std::string_view name)
    {
        // Text that stands beside child elements is only checked, not kept: an element holds
        // either a text or child elements (the sink gives no place for it then).
        for (;;) {
            const std::size_t lt = m_text.find('<', m_pos);
            if (lt == std::string_view::npos)
                return false; // not closed
            if (lt > m_pos && !appendDecoded(m_sink.text(depth), m_text.substr(m_pos, lt - m_pos)))
                return false;
            m_pos = lt;
            const char next = lt + 1 < m_text.size() ? m_text[lt + 1] : '\0';
            if (next == '/') {
                const std::size_t contentEnd = m_pos;
                m_pos += 2;
                if (parseName() != name)
                    return false;
                skipSpace();
                if (m_pos >= m_text.size() || m_text[m_pos] != '>')
                    return false;
                m_sink.end(depth, contentEnd, ++m_pos);
                return true;
            }
            if (next == '!') {
                if (startsWith("<![CDATA[")) {
                    const std::size_t start = m_pos + 9;
                    m_pos = start;
                    if (!skipPast("]]>"))
                        return false;
                    if (std::string* out = m_sink.text(depth))
                        out->append(m_text.substr(start, m_pos - 3 - start));
                } else if (startsWith("<!--")) {
                    m_pos += 4;
                    if (!skipPast("-->"))
                        return false;
                } else {
                    return false;
                }
            } else if (next == '?') {
                m_pos += 2;
                if (!skipName() || !skipPast("?>"))
                    return false;
            } else if (!parseElement(depth + 1)) {
                return false;
            }
        }
    }

    std::string_view m_text;
    Sink& m_sink;
    std::size_t m_pos = 0;
    // The attributes of the start tag read last: in place for the start tags of the programs'
    // documents (a record read takes no memory for them), in m_moreAttribs for more.
    std::array<RawAttrib, 16> m_fewAttribs;
    std::vector<RawAttrib> m_moreAttribs;
    RawAttrib* m_attribs = m_fewAttribs.data();
    std::size_t m_attribPlaces = m_fewAttribs.size();
    std::size_t m_attribCount = 0;
};

// Builds the element tree of a document.
class TreeBuilder {
public:
    explicit TreeBuilder(std::vector<Node>& nodes) : m_nodes(nodes) {}

    void start(int, std::string_view name, std::span<const RawAttrib> attribs, std::size_t begin,
               std::size_t contentBegin)
    {
        Node node;
        node.name = std::string(name);
        node.attribs.reserve(attribs.size());
        for (const RawAttrib& a : attribs)
            node.attribs.push_back(Attrib{std::string(a.name), a.value()});
        node.srcBegin = begin;
        node.contentBegin = contentBegin;
        const int parent = m_current;
        const int n = static_cast<int>(m_nodes.size());
        node.parent = parent;
        node.prev = m_nodes[parent].last;
        m_nodes.push_back(std::move(node));
        if (m_nodes[n].prev == kNone)
            m_nodes[parent].first = n;
        else
            m_nodes[m_nodes[n].prev].next = n;
        m_nodes[parent].last = n;
        // The first child: the text before it stood beside children.
        if (m_nodes[parent].first == n)
            m_nodes[parent].data.clear();
        m_current = n;
    }

    std::string* text(int)
    {
        Node& node = m_nodes[m_current];
        return node.first == kNone ? &node.data : nullptr;
    }

    void end(int, std::size_t contentEnd, std::size_t srcEnd)
    {
        Node& node = m_nodes[m_current];
        node.contentEnd = contentEnd;
        node.srcEnd = srcEnd;
        m_current = node.parent;
    }

private:
    std::vector<Node>& m_nodes;
    int m_current = kDocumentNode;
};

// Hands what is read to a caller's handler.
class HandlerSink {
public:
    explicit HandlerSink(XmlReadHandler& handler) : m_handler(handler) {}

    void start(int depth, std::string_view name, std::span<const RawAttrib> attribs, std::size_t begin, std::size_t)
    {
        beginAt(depth) = begin;
        m_handler.startElement(depth, name, attribs);
    }
    std::string* text(int depth) { return m_handler.textSink(depth); }
    void end(int depth, std::size_t, std::size_t srcEnd)
    {
        const std::size_t begin = beginAt(depth);
        m_handler.endElement(depth);
        m_handler.elementSource(depth, begin, srcEnd);
    }

private:
    // Where the open element at that depth starts; the first levels in place, so that reading a
    // small document takes no memory for them.
    std::size_t& beginAt(int depth)
    {
        const auto i = static_cast<std::size_t>(depth);
        if (i < m_fewBegins.size())
            return m_fewBegins[i];
        if (m_moreBegins.size() <= i)
            m_moreBegins.resize(i + 1);
        return m_moreBegins[i];
    }

    XmlReadHandler& m_handler;
    std::array<std::size_t, 16> m_fewBegins;
    std::vector<std::size_t> m_moreBegins;
};

// For a parser that reads no further than the root's start tag.
struct NoSink {
    void start(int, std::string_view, std::span<const RawAttrib>, std::size_t, std::size_t) {}
    std::string* text(int) { return nullptr; }
    void end(int, std::size_t, std::size_t) {}
};

// Parses a document into the node tree; the end of its prolog, or kNoSource.
std::size_t parseTree(std::string_view text, std::vector<Node>& nodes)
{
    // One node per start tag at most (a start tag takes four bytes or more): the vector grows
    // once instead of by doubling, which pages in fresh memory again on each step.
    const auto tags = static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
    nodes.reserve(nodes.size() + std::min(tags, text.size() / 4 + 1));
    TreeBuilder builder(nodes);
    Parser<TreeBuilder> parser(text, builder);
    return parser.parseDocument();
}

} // namespace

std::string XmlReadHandler::Attrib::value() const
{
    if (!references)
        return std::string(raw);
    // The reader checked the references already.
    std::string out;
    out.reserve(raw.size());
    // The reader checked the references already.
    (void)appendDecoded(&out, raw);
    return out;
}

std::string_view elementWithLineEnd(std::string_view text, std::size_t begin, std::size_t end)
{
    std::size_t pos = end;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r'))
        ++pos;
    if (pos < text.size() && text[pos] == '\n')
        end = pos + 1;
    return text.substr(begin, end - begin);
}

bool appendXmlText(std::string& out, std::string_view text)
{
    return appendDecoded(&out, text);
}

bool readXml(std::string_view text, XmlReadHandler& handler)
{
    HandlerSink sink(handler);
    Parser<HandlerSink> parser(text, sink);
    return parser.parseDocument() != kNoSource;
}

std::optional<std::string> readRootAttribute(std::string_view text, std::string_view root, std::string_view attribute)
{
    NoSink none;
    Parser<NoSink> parser(text, none);
    std::string_view name;
    if (!parser.parseRootStartTag(name) || name != root)
        return std::nullopt;
    for (const RawAttrib& a : parser.attribs())
        if (a.name == attribute)
            return a.value();
    return std::string();
}

XmlDocument::XmlDocument() : m_impl(new Impl) {}

XmlDocument::~XmlDocument()
{
    delete m_impl;
}

XmlDocument::XmlDocument(const XmlDocument& other) : m_impl(new Impl(*other.m_impl)) {}

XmlDocument& XmlDocument::operator=(const XmlDocument& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

bool XmlDocument::setDoc(std::string_view text)
{
    Impl& d = *m_impl;
    d.clear();
    const std::size_t prologEnd = parseTree(text, d.nodes);
    if (prologEnd == kNoSource) {
        d.clear();
        return false;
    }
    d.source.assign(text);
    d.prologEnd = prologEnd;
    return true;
}

const std::string& XmlDocument::getDoc() const
{
    return m_impl->document();
}

bool XmlDocument::findElem(std::string_view name)
{
    Impl& d = *m_impl;
    const int start = d.main == kNone ? d.nodes[d.parent].first : d.nodes[d.main].next;
    const int found = d.findFrom(start, name);
    if (found == kNone)
        return false;
    d.main = found;
    d.child = kNone;
    return true;
}

bool XmlDocument::findChildElem(std::string_view name)
{
    Impl& d = *m_impl;
    // Without a main position the search takes the first element of the level as main.
    if (d.main == kNone && !findElem())
        return false;
    const int start = d.child == kNone ? d.nodes[d.main].first : d.nodes[d.child].next;
    const int found = d.findFrom(start, name);
    if (found == kNone)
        return false;
    d.child = found;
    return true;
}

bool XmlDocument::intoElem()
{
    Impl& d = *m_impl;
    if (d.main == kNone)
        return false;
    d.parent = d.main;
    d.main = d.child;
    d.child = kNone;
    return true;
}

bool XmlDocument::outOfElem()
{
    Impl& d = *m_impl;
    if (d.parent == kDocumentNode)
        return false;
    d.child = d.main;
    d.main = d.parent;
    d.parent = d.nodes[d.parent].parent;
    return true;
}

void XmlDocument::resetPos()
{
    m_impl->resetPos();
}

void XmlDocument::resetMainPos()
{
    m_impl->main = kNone;
    m_impl->child = kNone;
}

void XmlDocument::resetChildPos()
{
    m_impl->child = kNone;
}

namespace {

const Node* nodeAt(const std::vector<Node>& nodes, int n)
{
    return n == kNone ? nullptr : &nodes[n];
}

std::string dataOf(const Node* node)
{
    return node && node->first == kNone ? node->data : std::string();
}

const Attrib* findAttrib(const Node* node, std::string_view name)
{
    if (node)
        for (const Attrib& a : node->attribs)
            if (a.name == name)
                return &a;
    return nullptr;
}

std::string attribOf(const Node* node, std::string_view name)
{
    const Attrib* attrib = findAttrib(node, name);
    return attrib ? attrib->value : std::string();
}

} // namespace

std::string XmlDocument::getTagName() const
{
    const Node* node = nodeAt(m_impl->nodes, m_impl->main);
    return node ? node->name : std::string();
}

std::string XmlDocument::getChildTagName() const
{
    const Node* node = nodeAt(m_impl->nodes, m_impl->child);
    return node ? node->name : std::string();
}

std::string XmlDocument::getData() const
{
    return dataOf(nodeAt(m_impl->nodes, m_impl->main));
}

std::string XmlDocument::getChildData() const
{
    return dataOf(nodeAt(m_impl->nodes, m_impl->child));
}

std::string XmlDocument::getAttrib(std::string_view name) const
{
    return attribOf(nodeAt(m_impl->nodes, m_impl->main), name);
}

std::string XmlDocument::getChildAttrib(std::string_view name) const
{
    return attribOf(nodeAt(m_impl->nodes, m_impl->child), name);
}

bool XmlDocument::hasAttrib(std::string_view name) const
{
    return findAttrib(nodeAt(m_impl->nodes, m_impl->main), name) != nullptr;
}

std::string XmlDocument::getSubDoc() const
{
    return m_impl->subDoc(m_impl->main);
}

std::string XmlDocument::getChildSubDoc() const
{
    return m_impl->subDoc(m_impl->child);
}

std::string XmlDocument::getElemContent() const
{
    return m_impl->content(m_impl->main);
}

bool XmlDocument::addElem(std::string_view name, std::string_view data)
{
    Impl& d = *m_impl;
    if (!isValidName(name) || !d.mayAddUnder(d.parent) || d.depthOf(d.parent) >= kMaxDepth)
        return false;
    Node node;
    node.name = std::string(name);
    node.data = std::string(data);
    d.main = d.insertNode(d.parent, d.main, std::move(node));
    d.child = kNone;
    return true;
}

bool XmlDocument::addChildElem(std::string_view name, std::string_view data)
{
    Impl& d = *m_impl;
    if (d.main == kNone || !isValidName(name) || !d.mayAddUnder(d.main) || d.depthOf(d.main) >= kMaxDepth)
        return false;
    Node node;
    node.name = std::string(name);
    node.data = std::string(data);
    d.child = d.insertNode(d.main, d.child, std::move(node));
    return true;
}

bool XmlDocument::setAttrib(std::string_view name, std::string_view value)
{
    return m_impl->setAttrib(m_impl->main, name, value);
}

bool XmlDocument::setAttrib(std::string_view name, int value)
{
    return setAttrib(name, std::to_string(value));
}

bool XmlDocument::setChildAttrib(std::string_view name, std::string_view value)
{
    return m_impl->setAttrib(m_impl->child, name, value);
}

bool XmlDocument::setChildAttrib(std::string_view name, int value)
{
    return setChildAttrib(name, std::to_string(value));
}

bool XmlDocument::setData(std::string_view data)
{
    Impl& d = *m_impl;
    if (d.main == kNone || d.nodes[d.main].first != kNone)
        return false;
    d.touch(d.main);
    d.nodes[d.main].data = std::string(data);
    return true;
}

int XmlDocument::Impl::insertSubDoc(std::string_view subDoc, int parentNode, int after)
{
    Impl sub;
    if (parseTree(subDoc, sub.nodes) == kNoSource)
        return kNone;
    const int root = sub.nodes[kDocumentNode].first;
    if (root == kNone || !mayAddUnder(parentNode) || depthOf(parentNode) + sub.subtreeDepth(root) > kMaxDepth)
        return kNone;
    return copySubtree(sub, root, parentNode, after);
}

bool XmlDocument::addSubDoc(std::string_view subDoc)
{
    Impl& d = *m_impl;
    const int inserted = d.insertSubDoc(subDoc, d.parent, d.main);
    if (inserted == kNone)
        return false;
    d.main = inserted;
    d.child = kNone;
    return true;
}

bool XmlDocument::addChildSubDoc(std::string_view subDoc)
{
    Impl& d = *m_impl;
    if (d.main == kNone)
        return false;
    const int inserted = d.insertSubDoc(subDoc, d.main, d.child);
    if (inserted == kNone)
        return false;
    d.child = inserted;
    return true;
}

std::string XmlDocument::removeElem()
{
    Impl& d = *m_impl;
    if (d.main == kNone)
        return {};
    std::string text = d.subDoc(d.main);
    const int removed = d.main;
    // The position goes back to the element before, so that a search goes on with the next.
    d.main = d.nodes[removed].prev;
    d.child = kNone;
    d.unlink(removed);
    return text;
}

std::string XmlDocument::removeChildElem()
{
    Impl& d = *m_impl;
    if (d.child == kNone)
        return {};
    std::string text = d.subDoc(d.child);
    const int removed = d.child;
    d.child = d.nodes[removed].prev;
    d.unlink(removed);
    return text;
}

std::string XmlDocument::escapeText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, false);
    return out;
}

std::string XmlDocument::escapeAttrib(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendEscaped(out, text, true);
    return out;
}

std::string XmlDocument::unescape(std::string_view text)
{
    // Lenient: what is not a reference stays as it stands.
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        out.append(text.substr(pos, amp - pos));
        char c = 0;
        const std::size_t used = decodeReference(text, amp, c);
        if (used == 0) {
            out.push_back('&');
            pos = amp + 1;
        } else {
            out.push_back(c);
            pos = amp + used;
        }
    }
    return out;
}

} // namespace platform
