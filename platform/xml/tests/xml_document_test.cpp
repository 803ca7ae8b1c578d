/*
 * Feeds literal XML texts to the element-tree document and to the one-pass reader, and compares
 * what comes out byte for byte, line ends included. Most tests follow one path: load or build a
 * document, move its main and child positions, then read values or take the written text. The
 * positions are state inside the document, so the order of the calls within a test matters. The
 * refusal and acceptance cases go through both readers, which have to agree. The last test builds
 * two documents, embeds one in the other and reads everything back.
 */
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::XmlDocument;

namespace {

// The blank line after the declaration belongs to the prolog. A rewritten document has to carry it
// over unchanged, so the expected texts begin with this same string.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";

// Includes NUL and the bytes from 0x80 up, so the result has to be handled by its length and not
// as a C string.
std::string allBytes()
{
    // The loop counter is an int because a byte-sized counter could never reach 256 and the loop
    // would not end.
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes;
}

// Writes down what a one-pass read hands over; takes the text of every element named "t".
class EventLog final : public platform::XmlReadHandler {
public:
    // Start tags are written as "<depth name attributes>" and end tags as "</depth>". An element
    // "b" at depth 2 without attributes gives "<2b></2>".
    std::string log;
    // One entry for each "t" element in the order of the start tags, present even if the element
    // turns out to have no text.
    std::vector<std::string> texte;

    void startElement(int depth, std::string_view name, std::span<const Attrib> attribs) override
    {
        log += "<" + std::to_string(depth) + std::string(name);
        for (const Attrib& a : attribs)
            log += " " + std::string(a.name) + "=" + a.value();
        log += ">";
        // An entry is pushed for other elements too, as null. That keeps the stack as high as the
        // nesting, which the lookup by depth relies on.
        m_offen.push_back(name == "t" ? &texte.emplace_back() : nullptr);
    }
    // Depth counts from 1 for the root, hence the minus one. The checked access throws if the
    // reader's depth ever got out of step with the open elements. A null result tells the reader
    // to check the text without keeping it.
    std::string* textSink(int depth) override { return m_offen.at(std::size_t(depth) - 1); }
    // The handler is not told the name again at the end tag, so the log shows the depth alone.
    void endElement(int depth) override
    {
        log += "</" + std::to_string(depth) + ">";
        m_offen.pop_back();
    }

private:
    // Text targets of the elements open at the moment, the innermost last.
    std::vector<std::string*> m_offen;
};

// --- loading -------------------------------------------------------------------------------

class MalformedXmlTest : public ::testing::TestWithParam<const char*> {};

// A refused text must not leave the earlier document or half a tree behind.
TEST_P(MalformedXmlTest, IsRefusedAndLeavesAnEmptyDocument)
{
    XmlDocument doc;
    // Loading something valid first gives the refusal something to clear; on a fresh object the
    // checks for emptiness would pass without proving it.
    ASSERT_TRUE(doc.setDoc("<old/>"));
    EXPECT_FALSE(doc.setDoc(GetParam()));
    EXPECT_EQ(doc.getDoc(), "");
    EXPECT_FALSE(doc.findElem());
    // The one-pass reader refuses what the document refuses.
    EventLog log;
    // The reader works in one pass, so the handler may already have been called before the error
    // is met. Just the result counts here, not the log.
    EXPECT_FALSE(platform::readXml(GetParam(), log));
}

// Each text breaks one rule of the parser. In the case with no blank between attributes, the value
// of x ends and y follows at once: the parser skips blanks, sees that it has not moved, and
// refuses. The number beyond Unicode is stopped as soon as the running value exceeds 0x10FFFF, so
// it cannot overflow.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedXmlTest,
                         ::testing::Values("<a>",                         // not closed
                                           "<a><b></b>",                  // outer not closed
                                           "<a></b>",                     // mismatched end tag
                                           "<a><b></a></b>",              // crossed
                                           "</a>",                        // end tag alone
                                           "<a", "<", "<a x=\"1\"",       // cut off in a tag
                                           "<a x=1/>",                    // unquoted value
                                           "<a x='1/>",                   // value not closed
                                           "<a x/>",                      // no value
                                           "<a x=\"1\"y=\"2\"/>",         // no blank between
                                           "<a x=\"1\" x=\"2\"/>",        // duplicate attribute
                                           "<a x=\"<\"/>",                // '<' in a value
                                           "<1a/>", "< a/>",              // bad names
                                           "<a/><b/>",                    // second root
                                           "<a/>junk", "junk<a/>",        // text outside the root
                                           "<a>x & y</a>",                // bare ampersand
                                           "<a>&nbsp;</a>",               // unknown entity
                                           "<a>&#xZZ;</a>", "<a>&#;</a>", // bad references
                                           "<a>&#99999999;</a>",          // beyond Unicode
                                           "<a><!-- open</a>",            // comment not closed
                                           "<a><![CDATA[x</a>",           // CDATA not closed
                                           "<!DOCTYPE a><a/>",            // no document types
                                           "<?xml version=\"1.0\"",       // declaration not closed
                                           "<a><!ELEMENT b></a>"));

TEST(XmlDocumentTest, AcceptsDeclarationCommentsAndEmptyText)
{
    // A text without a root counts as an empty document, not as an error. The later cases cover
    // both kinds of quotes, blanks around '=' and before '>', and an element whose text is broken
    // up by a comment, a processing instruction and CDATA.
    const char* accepted[] = {"",
                              " \r\n",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<a/>",
                              "<!-- vorher --><a/><!-- danach -->\r\n<?pi x?>",
                              "<a x='1' y = \"2\" ></a >",
                              "<a><!-- c --><?pi?>text<![CDATA[<&>]]></a>"};
    for (const char* text : accepted) {
        XmlDocument doc;
        EXPECT_TRUE(doc.setDoc(text)) << text;
        // An unchanged document hands back its source text, so even odd spacing and single quotes
        // have to return exactly.
        EXPECT_EQ(doc.getDoc(), text);
        EventLog log;
        EXPECT_TRUE(platform::readXml(text, log)) << text;
    }
}

TEST(XmlDocumentTest, OnePassReadHandsOverElementsAttributesAndTexts)
{
    EventLog log;
    ASSERT_TRUE(platform::readXml(kDeclaration + "<!-- c --><a x=\"&lt;1&gt;\" y='&#228;'>\r\n"
                                                 "<t>a&amp;b<!-- c --><![CDATA[<&>]]>\r\n</t><b/>"
                                                 "<t z=\"\">\xe4<?pi?>\x80</t><u><t>x</t></u></a>",
                                  log));
    // Attribute values arrive decoded: "&lt;1&gt;" as "<1>" and "&#228;" as the byte E4. The
    // "<b/>" gives a start and an end straight after each other.
    EXPECT_EQ(log.log, "<1a x=<1> y=\xe4><2t></2><2b></2><2t z=></2><2u><3t></3></2></1>");
    // The first text is joined from three pieces, "a&b", the CDATA content "<&>" and the line end,
    // since the sink returns the same string for each piece. The line end directly inside "a"
    // appears nowhere because that element has no sink.
    EXPECT_EQ(log.texte, (std::vector<std::string>{"a&b<&>\r\n", "\xe4\x80", "x"}));
}

TEST(XmlDocumentTest, OnePassReadTakesStartTagsOfManyAttributesAndDeeplyNestedElements)
{
    // Forty attributes, each handed over in order; a duplicate among the later ones is refused.
    std::string tag = "<a";
    // Built alongside the tag, with the values in decoded form.
    std::string expected = "<1a";
    for (int i = 0; i < 40; ++i) {
        // Every seventh value, from n0 to n35, ends in a reference. The parser has places for 16
        // attributes and then moves them to a vector that doubles, to 32 and to 64, so n35 shows
        // that the mark for references is right after both moves too.
        tag += " n" + std::to_string(i) + "=\"v" + std::to_string(i) + (i % 7 == 0 ? "&amp;" : "") + "\"";
        expected += " n" + std::to_string(i) + "=v" + std::to_string(i) + (i % 7 == 0 ? "&" : "");
    }
    EventLog log;
    ASSERT_TRUE(platform::readXml(tag + "/>", log));
    EXPECT_EQ(log.log, expected + "></1>");
    EventLog doppelt;
    // With more than eight attributes, duplicates are looked for by sorting the names instead of
    // comparing pairs. The second n33 is the 41st attribute and takes that path.
    EXPECT_FALSE(platform::readXml(tag + " n33=\"x\"/>", doppelt));

    // Every element of a deep nesting is told where it stands, from its start tag to its end tag.
    struct Quellen final : platform::XmlReadHandler {
        std::vector<std::string> quellen;
        // The begin and end offsets reported by the reader count from the start of the text being
        // read, so this has to be set to that text before reading.
        std::string_view text;
        void startElement(int, std::string_view, std::span<const Attrib>) override {}
        std::string* textSink(int) override { return nullptr; }
        void endElement(int) override {}
        // Called after the end tag, when both ends of the element are known.
        void elementSource(int depth, std::size_t begin, std::size_t end) override
        {
            quellen.push_back(std::to_string(depth) + ":" + std::string(text.substr(begin, end - begin)));
        }
    } quellen;
    // Forty levels go past the fixed places for element starts, which cover depths 1 to 15; deeper
    // starts are kept in a vector.
    std::string tief;
    for (int i = 1; i <= 40; ++i)
        tief += "<e" + std::to_string(i) + " x='" + std::to_string(i) + "'>";
    for (int i = 40; i >= 1; --i)
        tief += "</e" + std::to_string(i) + ">";
    quellen.text = tief;
    ASSERT_TRUE(platform::readXml(tief, quellen));
    ASSERT_EQ(quellen.quellen.size(), 40u);
    for (int i = 1; i <= 40; ++i) {
        // Inner elements end first, so depth 40 is reported at index 0 and depth 1 at index 39.
        const std::string& q = quellen.quellen[std::size_t(40 - i)];
        // For i = 7 this is "7:<e7 x='". Together with the check of the end tag it shows that the
        // slice belongs to this element and not to a neighbouring level.
        const std::string kopf = std::to_string(i) + ":<e" + std::to_string(i) + " x='";
        EXPECT_EQ(q.substr(0, kopf.size()), kopf) << i;
        EXPECT_TRUE(q.ends_with("</e" + std::to_string(i) + ">")) << q;
    }
}

TEST(XmlDocumentTest, RefusesNestingBeyondTheDepthLimitWithoutCrashing)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<a>";
        for (int i = 0; i < depth; ++i)
            text += "</a>";
        return text;
    };
    XmlDocument doc;
    // The root is depth 1, so 1000 nested elements are just allowed and the 1001st is refused.
    EXPECT_TRUE(doc.setDoc(nested(1000)));
    EXPECT_FALSE(doc.setDoc(nested(1001)));
    // Refused at the second character, since '<' cannot begin a name. The text also holds far more
    // '<' than it could hold elements.
    EXPECT_FALSE(doc.setDoc(std::string(200000, '<')));
    // The parser gives up at depth 1001, so its recursion does not grow with the length of the
    // text.
    EXPECT_FALSE(doc.setDoc(nested(200000)));
}

TEST(XmlDocumentTest, KeepsTextOfDataExactly)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<a>  {x}\r\n{y}\n \t</a>"));
    ASSERT_TRUE(doc.findElem("a"));
    EXPECT_EQ(doc.getData(), "  {x}\r\n{y}\n \t");

    ASSERT_TRUE(doc.setDoc("<a>1 &lt; 2<![CDATA[ & <b> ]]>&#252;&#x20AC;</a>"));
    ASSERT_TRUE(doc.findElem());
    // Plain text, CDATA and references are joined into one text. "&#252;" becomes the byte FC, and
    // "&#x20AC;", the euro sign, becomes its Windows-1252 byte 80.
    EXPECT_EQ(doc.getData(), "1 < 2 & <b> \xFC\x80");

    // An element with child elements has no text of its own.
    ASSERT_TRUE(doc.setDoc("<a>vor<b>x</b>nach</a>"));
    ASSERT_TRUE(doc.findElem());
    // "vor" is collected at first and dropped when "<b>" starts; "nach" is checked but not kept.
    EXPECT_EQ(doc.getData(), "");
    // The content is cut from the source text, so the words missing from the data still show here
    // as long as the element is unchanged.
    EXPECT_EQ(doc.getElemContent(), "vor<b>x</b>nach");
}

// --- positions -----------------------------------------------------------------------------

TEST(XmlDocumentTest, ChildSearchGoesForwardOnly)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<r><a>1</a><b>2</b><c>3</c><b>4</b></r>"));
    ASSERT_TRUE(doc.findElem("r"));
    ASSERT_TRUE(doc.findChildElem("b"));
    EXPECT_EQ(doc.getChildData(), "2");
    EXPECT_FALSE(doc.findChildElem("a")) << "a stands before the child position";
    EXPECT_EQ(doc.getChildTagName(), "b") << "a failed search keeps the position";
    ASSERT_TRUE(doc.findChildElem("b"));
    EXPECT_EQ(doc.getChildData(), "4");
    // A search without a name accepts any element, so this fails only because nothing follows the
    // second "b".
    EXPECT_FALSE(doc.findChildElem());
    doc.resetChildPos();
    ASSERT_TRUE(doc.findChildElem());
    EXPECT_EQ(doc.getChildTagName(), "a");
    // A new search on the main level resets the child position.
    doc.resetMainPos();
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.findChildElem("a"));
}

TEST(XmlDocumentTest, ElementsOutOfOrderAreNotFound)
{
    // The protocol reader searches "daten_allgemein", then "daten_speziell".
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<daten><daten_speziell>S</daten_speziell><daten_allgemein>A</daten_allgemein></daten>"));
    ASSERT_TRUE(doc.findElem("daten"));
    // No child position was set, so the main position is now empty and the next search begins at
    // the first child.
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.findElem("daten_allgemein"));
    EXPECT_EQ(doc.getData(), "A");
    // The search starts behind "daten_allgemein" and does not wrap round, although the element
    // exists before it.
    EXPECT_FALSE(doc.findElem("daten_speziell"));
}

TEST(XmlDocumentTest, IntoAndOutOfElementMovePositions)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<r><a><x/><y/></a><b><z/></b><c/></r>"));
    EXPECT_FALSE(doc.intoElem()) << "no main position yet";
    EXPECT_FALSE(doc.outOfElem()) << "already at the top";
    ASSERT_TRUE(doc.findElem("r"));
    ASSERT_TRUE(doc.findChildElem("b"));
    // One level down, "r" becomes the parent and "b" the main position.
    ASSERT_TRUE(doc.intoElem());
    // The child position became the main position; searches go on after it.
    EXPECT_EQ(doc.getTagName(), "b");
    EXPECT_EQ(doc.getChildTagName(), "");
    ASSERT_TRUE(doc.findChildElem("z"));
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getTagName(), "c");
    // The reverse step: "c" becomes the child position and "r" the main one, so a child search
    // would go on behind "c".
    ASSERT_TRUE(doc.outOfElem());
    EXPECT_EQ(doc.getTagName(), "r");
    EXPECT_EQ(doc.getChildTagName(), "c");

    // Into an element without a child position: before its first child.
    doc.resetChildPos();
    ASSERT_TRUE(doc.intoElem());
    EXPECT_EQ(doc.getTagName(), "");
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getTagName(), "a");
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.findElem("y"));
    EXPECT_FALSE(doc.findElem("x"));

    // Called two levels down, it returns to the top in one step, without leaving the elements one
    // by one.
    doc.resetPos();
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getTagName(), "r");
}

TEST(XmlDocumentTest, ChildSearchWithoutMainPositionTakesTheFirstElement)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<root><info key=\"a\" value=\"1\"/></root>"));
    // With no main position the child search first moves to the first element of the level, here
    // "root", and then looks among its children.
    ASSERT_TRUE(doc.findChildElem("info"));
    EXPECT_EQ(doc.getTagName(), "root");
    EXPECT_EQ(doc.getChildAttrib("value"), "1");
    // A missing attribute reads like an empty one; hasAttrib tells the two apart.
    EXPECT_EQ(doc.getChildAttrib("fehlt"), "");
}

// --- building ------------------------------------------------------------------------------

TEST(XmlDocumentTest, BuildsTheExactFormat)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.addElem("a"));
    ASSERT_TRUE(doc.intoElem());
    ASSERT_TRUE(doc.addElem("b", "x"));
    ASSERT_TRUE(doc.addElem("c"));
    ASSERT_TRUE(doc.outOfElem());
    // Each element ends with CR LF, one with a text stays on one line, and one with neither text
    // nor children is written in the short form.
    EXPECT_EQ(doc.getDoc(), "<a>\r\n<b>x</b>\r\n<c/>\r\n</a>\r\n");

    XmlDocument withChildren;
    ASSERT_TRUE(withChildren.addElem("protokoll"));
    ASSERT_TRUE(withChildren.setAttrib("version", "0.0.2"));
    ASSERT_TRUE(withChildren.setAttrib("ID", 1));
    ASSERT_TRUE(withChildren.addChildElem("leer"));
    ASSERT_TRUE(withChildren.addChildElem("t", "a<b"));
    // Goes to "t", because adding a child makes it the child position.
    ASSERT_TRUE(withChildren.setChildAttrib("n", -7));
    EXPECT_EQ(withChildren.getDoc(),
              "<protokoll version=\"0.0.2\" ID=\"1\">\r\n<leer/>\r\n<t n=\"-7\">a&lt;b</t>\r\n</protokoll>\r\n");
}

TEST(XmlDocumentTest, AddsAfterThePositionNotAtTheEnd)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<r><a/><c/></r>"));
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.findChildElem("a"));
    ASSERT_TRUE(doc.addChildElem("b"));
    EXPECT_EQ(doc.getChildTagName(), "b");
    ASSERT_TRUE(doc.intoElem());
    // Entering turned the new "b" into the main position, so "b2" lands directly behind it and
    // before "c".
    ASSERT_TRUE(doc.addElem("b2"));
    ASSERT_TRUE(doc.findElem());
    EXPECT_EQ(doc.getTagName(), "c");
    doc.resetMainPos();
    ASSERT_TRUE(doc.addElem("d")) << "without a position at the end of the level";
    ASSERT_TRUE(doc.outOfElem());
    // Adding to "r" marks it as changed, so it is written anew with a line end after each child,
    // although the loaded text had none.
    EXPECT_EQ(doc.getDoc(), "<r>\r\n<a/>\r\n<b/>\r\n<b2/>\r\n<c/>\r\n<d/>\r\n</r>\r\n");
}

TEST(XmlDocumentTest, AttributesKeepTheirOrderAndAreReplacedInPlace)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.addElem("m"));
    ASSERT_TRUE(doc.setAttrib("lfdNr", "1"));
    ASSERT_TRUE(doc.setAttrib("station", "0+100"));
    ASSERT_TRUE(doc.setAttrib("schicht", ""));
    ASSERT_TRUE(doc.setAttrib("station", "0+200"));
    EXPECT_EQ(doc.getDoc(), "<m lfdNr=\"1\" station=\"0+200\" schicht=\"\"/>\r\n");
    EXPECT_TRUE(doc.hasAttrib("schicht"));
    EXPECT_FALSE(doc.hasAttrib("lage"));

    // Replacing an attribute of a loaded element keeps the order too.
    ASSERT_TRUE(doc.setDoc("<m a='1' b=\"2\" c='3'/>"));
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.setAttrib("a", "x\"y"));
    // Changing one attribute rewrites the whole start tag, so the untouched b and c come out in
    // double quotes as well.
    EXPECT_EQ(doc.getDoc(), "<m a=\"x&quot;y\" b=\"2\" c=\"3\"/>\r\n");
}

TEST(XmlDocumentTest, RefusesWhatCannotBeWritten)
{
    XmlDocument doc;
    EXPECT_FALSE(doc.addChildElem("a")) << "no main element";
    EXPECT_FALSE(doc.setAttrib("a", "1"));
    EXPECT_FALSE(doc.setData("x"));
    // These names fail for being empty, for beginning with a digit, or for holding a blank, '<' or
    // '/'.
    for (const char* badName : {"", "1a", "a b", "a<b", "a/"})
        EXPECT_FALSE(doc.addElem(badName)) << badName;
    ASSERT_TRUE(doc.addElem("a", "text"));
    EXPECT_FALSE(doc.setAttrib("x y", "1"));
    EXPECT_FALSE(doc.addElem("zweite")) << "a document has one root";
    EXPECT_FALSE(doc.addSubDoc("<zweite/>"));
    EXPECT_FALSE(doc.addChildElem("b")) << "an element holds a text or children, not both";
    // Emptying the text makes room for children. Once "b" is there, setting a text is refused in
    // turn.
    ASSERT_TRUE(doc.setData(""));
    ASSERT_TRUE(doc.addChildElem("b"));
    EXPECT_FALSE(doc.setData("x"));
    // None of the refused calls may leave a trace in the text.
    EXPECT_EQ(doc.getDoc(), "<a>\r\n<b/>\r\n</a>\r\n");
}

TEST(XmlDocumentTest, BuildingStopsAtTheDepthLimit)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.addElem("a"));
    int depth = 1;
    // Entering succeeds each time, so the loop ends when adding fails: the parent then stands at
    // depth 1000.
    while (doc.intoElem() && doc.addElem("a"))
        ++depth;
    EXPECT_EQ(depth, 1000);
    XmlDocument reread;
    // The limits for building and loading have to match, or a document could be written that
    // cannot be loaded again.
    EXPECT_TRUE(reread.setDoc(doc.getDoc()));
}

// --- escaping ------------------------------------------------------------------------------

TEST(XmlDocumentTest, EveryByteSurvivesTextAndAttributes)
{
    const std::string bytes = allBytes();
    XmlDocument doc;
    ASSERT_TRUE(doc.addElem("a", bytes));
    ASSERT_TRUE(doc.setAttrib("v", bytes));
    const std::string text = doc.getDoc();
    // No control character stands raw except the line ends and tabs of the element text.
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_TRUE(u >= 0x20 || c == '\t' || c == '\r' || c == '\n') << int(u);
    }
    EXPECT_NE(text.find(" v=\"&#0;&#1;"), std::string::npos);
    // An XML reader may turn raw tabs and line ends in an attribute value into blanks, so there
    // they have to be written as references.
    EXPECT_NE(text.find("&#9;&#10;&#11;&#12;&#13;"), std::string::npos) << "tab and line ends in the attribute";

    XmlDocument reread;
    ASSERT_TRUE(reread.setDoc(text));
    ASSERT_TRUE(reread.findElem("a"));
    EXPECT_EQ(reread.getData(), bytes);
    EXPECT_EQ(reread.getAttrib("v"), bytes);
    EXPECT_EQ(XmlDocument::unescape(XmlDocument::escapeText(bytes)), bytes);
    EXPECT_EQ(XmlDocument::unescape(XmlDocument::escapeAttrib(bytes)), bytes);
}

TEST(XmlDocumentTest, EscapesWhatXmlRequires)
{
    EXPECT_EQ(XmlDocument::escapeText("a<b>&\"'\xE4\r\n"), "a&lt;b&gt;&amp;\"'\xE4\r\n");
    // The double quote is escaped here and not in element text because attribute values are
    // written between double quotes. The single quote needs no escape in either.
    EXPECT_EQ(XmlDocument::escapeAttrib("a<b>&\"'\xE4"), "a&lt;b&gt;&amp;&quot;'\xE4");
}

TEST(XmlDocumentTest, UnescapesReferencesToWindows1252)
{
    // In the last case the first '&' finds the ';' after "unbekannt", but the text between them
    // names no entity. That '&' alone is kept and decoding goes on with the next character.
    const std::pair<const char*, const char*> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#X43;", "AB&#X43;"},           // hexadecimal references take a lower-case x
        {"&#252;&#xFC;", "\xFC\xFC"},                // up to 255: the byte of that value
        {"&#8364;&#x201E;&#x0178;", "\x80\x84\x9F"}, // Windows-1252 specials map back
        {"&#x3B1;&#x10FFFF;", "??"},                 // no Windows-1252 byte
        {"&#128;", "\x80"},
        {"a & b &unbekannt; &#65", "a & b &unbekannt; &#65"}, // lenient: not a reference, kept
    };
    for (const auto& [escaped, plain] : cases)
        EXPECT_EQ(XmlDocument::unescape(escaped), plain) << escaped;
}

// --- documents as text ---------------------------------------------------------------------

TEST(XmlDocumentTest, LoadedTextIsKeptAndOnlyChangedElementsAreRewritten)
{
    const std::string text = kDeclaration + "<r  a = 'x' >\n  <a>&#65;</a>\n  <b/>\n</r>";
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc(text));
    EXPECT_EQ(doc.getDoc(), text);
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.findChildElem("b"));
    ASSERT_TRUE(doc.setChildAttrib("neu", "1"));
    // The change marks "b" and its parent "r", but not "a", which keeps its "&#65;" as loaded. The
    // blanks between the children are lost, since they are not part of any element.
    EXPECT_EQ(doc.getDoc(), kDeclaration + "<r a=\"x\">\r\n<a>&#65;</a>\r\n<b neu=\"1\"/>\r\n</r>\r\n");
    EXPECT_EQ(doc.getChildSubDoc(), "<b neu=\"1\"/>\r\n");
}

TEST(XmlDocumentTest, SubDocumentsAreTakenOutAndInserted)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<r>\r\n<p id=\"1\"><d>eins</d></p>\r\n<p id=\"2\"/>\r\n<q/></r>"));
    ASSERT_TRUE(doc.findElem());
    ASSERT_TRUE(doc.findChildElem("p"));
    EXPECT_EQ(doc.getChildSubDoc(), "<p id=\"1\"><d>eins</d></p>\r\n");
    // The removed text takes along the line end behind the element, just as the call before showed
    // it.
    EXPECT_EQ(doc.removeChildElem(), "<p id=\"1\"><d>eins</d></p>\r\n");
    // The search goes on with the element after the removed one.
    ASSERT_TRUE(doc.findChildElem("p"));
    EXPECT_EQ(doc.getChildAttrib("id"), "2");
    // Goes in behind the child position, the element with id 2, and becomes the child position
    // itself.
    ASSERT_TRUE(doc.addChildSubDoc("<p id=\"3\">\r\n<d>drei &amp; vier</d>\r\n</p>"));
    EXPECT_EQ(doc.getChildAttrib("id"), "3");
    EXPECT_FALSE(doc.addChildSubDoc("<p>")) << "not well-formed";
    // An empty text is well-formed, but it has no root that could be inserted.
    EXPECT_FALSE(doc.addChildSubDoc("")) << "no element";
    EXPECT_EQ(doc.getDoc(),
              "<r>\r\n<p id=\"2\"/>\r\n<p id=\"3\">\r\n<d>drei &amp; vier</d>\r\n</p>\r\n<q/>\r\n</r>\r\n");

    ASSERT_TRUE(doc.findChildElem("q"));
    ASSERT_TRUE(doc.intoElem());
    // Entering made "q" the main position; "<q/>" has no content.
    EXPECT_EQ(doc.getElemContent(), "");
    ASSERT_TRUE(doc.outOfElem());
    EXPECT_EQ(doc.getElemContent(), "\r\n<p id=\"2\"/>\r\n<p id=\"3\">\r\n<d>drei &amp; vier</d>\r\n</p>\r\n<q/>\r\n");

    // Taking out the main element; the one before becomes the main position.
    doc.resetPos();
    ASSERT_TRUE(doc.findElem());
    const std::string whole = doc.removeElem();
    EXPECT_EQ(doc.getDoc(), "");
    EXPECT_FALSE(doc.findElem());
    // Possible again because the removal left the document without a root.
    ASSERT_TRUE(doc.addSubDoc(whole));
    EXPECT_EQ(doc.getDoc(), whole);
}

TEST(XmlDocumentTest, CopiesAreIndependent)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.setDoc("<a x=\"1\"/>"));
    ASSERT_TRUE(doc.findElem());
    XmlDocument copy(doc);
    // The copy takes over the positions as well, so it can be changed without a new search.
    ASSERT_TRUE(copy.setAttrib("x", "2"));
    EXPECT_EQ(doc.getAttrib("x"), "1");
    EXPECT_EQ(copy.getAttrib("x"), "2");
    doc = copy;
    EXPECT_EQ(doc.getDoc(), "<a x=\"2\"/>\r\n");
}

TEST(XmlDocumentTest, ProtocolAndHandOverRoundTrip)
{
    // The sample texts hold line ends, markup characters, quotes and bytes above 0x7F, which have
    // to survive two levels of writing and reading.
    const std::string allgemein = "{Bereich|0|1|2||Kies, sandig|||K-0042|20240131}\r\n{}{Notiz <wichtig> & \"x\"}";
    const std::string speziell = "{1.5|2,5}{}{\xE4\xF6\xFC\xDF \x80}";
    XmlDocument prot;
    ASSERT_TRUE(prot.addElem("protokoll"));
    const std::pair<const char*, const char*> identity[] = {
        {"version", "0.0.2"}, {"ID", "240131120000"}, {"titel_ID", "7"}, {"pruefart_ID", "1001"}};
    for (const auto& [name, value] : identity)
        ASSERT_TRUE(prot.setAttrib(name, value));
    ASSERT_TRUE(prot.setAttrib("pruefart_VER", 0));
    ASSERT_TRUE(prot.setAttrib("pruefunterartKuerzel", ""));
    ASSERT_TRUE(prot.addChildElem("daten"));
    ASSERT_TRUE(prot.intoElem());
    ASSERT_TRUE(prot.addChildElem("daten_allgemein", allgemein));
    ASSERT_TRUE(prot.addChildElem("daten_speziell", speziell));
    ASSERT_TRUE(prot.addChildElem("daten_messungen"));
    ASSERT_TRUE(prot.intoElem());
    for (int row = 1; row <= 3; ++row) {
        ASSERT_TRUE(prot.addChildElem("messung", "[EV2|45." + std::to_string(row) + "][WNAT|12,5]"));
        ASSERT_TRUE(prot.setChildAttrib("lfdNr", row));
        ASSERT_TRUE(prot.setChildAttrib("station", row == 2 ? "" : "1+250"));
        ASSERT_TRUE(prot.setChildAttrib("schicht", "OK Planum"));
        ASSERT_TRUE(prot.setChildAttrib("lage", "re. <2m>"));
    }
    // Twice out, from the level inside "daten" back to "protokoll" at the top. The written text
    // does not depend on the position.
    ASSERT_TRUE(prot.outOfElem());
    ASSERT_TRUE(prot.outOfElem());
    const std::string protText = prot.getDoc();
    EXPECT_EQ(protText.substr(0, protText.find('\n') + 1),
              "<protokoll version=\"0.0.2\" ID=\"240131120000\" titel_ID=\"7\" pruefart_ID=\"1001\" pruefart_VER=\"0\" "
              "pruefunterartKuerzel=\"\">\r\n");

    // The hand-over embeds the protocol as a child behind a declaration.
    XmlDocument handOver;
    ASSERT_TRUE(handOver.addElem("protokoll4protokollprogramm"));
    ASSERT_TRUE(handOver.setAttrib("aktion", "AENDERN"));
    ASSERT_TRUE(handOver.addChildElem("massnahmeninfos"));
    ASSERT_TRUE(handOver.intoElem());
    ASSERT_TRUE(handOver.addChildElem("massnahme_ID", "M1"));
    ASSERT_TRUE(handOver.addChildElem("massnahme_bezeichnung"));
    // Passed as data, so this markup is escaped and comes back as one text, not as child elements.
    ASSERT_TRUE(handOver.addChildElem("massnahme_baum", "<titelbaum>\r\n<titel>1|A|1|</titel>\r\n</titelbaum>\r\n"));
    ASSERT_TRUE(handOver.outOfElem());
    // Leaving "massnahmeninfos" made it the child position, so the protocol follows it as its next
    // sibling.
    ASSERT_TRUE(handOver.addChildSubDoc(protText));
    // A document built from nothing has no prolog, so the declaration is put in front by hand.
    const std::string file = kDeclaration + handOver.getDoc();

    XmlDocument reader;
    ASSERT_TRUE(reader.setDoc(file));
    ASSERT_TRUE(reader.findElem("protokoll4protokollprogramm"));
    EXPECT_EQ(reader.getAttrib("aktion"), "AENDERN");
    ASSERT_TRUE(reader.findChildElem("massnahmeninfos"));
    ASSERT_TRUE(reader.intoElem());
    ASSERT_TRUE(reader.findChildElem("massnahme_ID"));
    EXPECT_EQ(reader.getChildData(), "M1");
    ASSERT_TRUE(reader.findChildElem("massnahme_bezeichnung"));
    EXPECT_EQ(reader.getChildData(), "");
    ASSERT_TRUE(reader.findChildElem("massnahme_baum"));
    EXPECT_EQ(reader.getChildData(), "<titelbaum>\r\n<titel>1|A|1|</titel>\r\n</titelbaum>\r\n");
    ASSERT_TRUE(reader.outOfElem());
    ASSERT_TRUE(reader.findChildElem("protokoll"));
    // The slice includes the CR LF after the end tag, which is why it equals the protocol's own
    // text to the last byte.
    EXPECT_EQ(reader.getChildSubDoc(), protText);

    XmlDocument back;
    ASSERT_TRUE(back.setDoc(reader.getChildSubDoc()));
    ASSERT_TRUE(back.findElem("protokoll"));
    EXPECT_EQ(back.getAttrib("pruefart_VER"), "0");
    ASSERT_TRUE(back.findChildElem("daten"));
    ASSERT_TRUE(back.intoElem());
    ASSERT_TRUE(back.findChildElem("daten_allgemein"));
    EXPECT_EQ(back.getChildData(), allgemein);
    ASSERT_TRUE(back.findChildElem("daten_speziell"));
    EXPECT_EQ(back.getChildData(), speziell);
    ASSERT_TRUE(back.findChildElem("daten_messungen"));
    ASSERT_TRUE(back.intoElem());
    int rows = 0;
    while (back.findChildElem("messung")) {
        ++rows;
        // Comparing with the running count checks the order of the rows as well as their values.
        EXPECT_EQ(back.getChildAttrib("lfdNr"), std::to_string(rows));
        EXPECT_EQ(back.getChildAttrib("station"), rows == 2 ? "" : "1+250");
        EXPECT_EQ(back.getChildAttrib("lage"), "re. <2m>");
        EXPECT_EQ(back.getChildData(), "[EV2|45." + std::to_string(rows) + "][WNAT|12,5]");
    }
    // Without this, a search that finds no row at all would skip the checks in the loop and pass.
    EXPECT_EQ(rows, 3);
}

} // namespace
