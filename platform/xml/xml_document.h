#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An XML document navigated and built by positions, the way the programs read and write
// their protocol XML, hand-over files and messages. Text is 8-bit Windows-1252 inside and out;
// documents declare ISO-8859-1 (the callers add the declaration).
//
// Positions: a parent (the level being walked), a main position (the current element on that
// level) and a child position (the current element below the main one). Searches go forward
// from the current position only: an element that stands before it is not found.
//
// Builder format: every element ends with CR LF; an element with empty text and no children
// is written in the short form "<name/>"; an element that gets children is opened on its own
// line ("<name>" CR LF, the children, "</name>" CR LF). No indentation. Element texts and
// attribute values are escaped as XML requires (& < > and, in attributes, ").
namespace platform {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument& other);
    XmlDocument& operator=(const XmlDocument& other);

    // Loads a document; false (and an empty document) when the text is not well-formed XML.
    // An empty text loads as an empty document and returns true. A leading declaration,
    // comments and processing instructions are skipped.
    bool setDoc(std::string_view text);
    // The document text as built or loaded (loaded documents keep their text as given).
    const std::string& getDoc() const;

    // Navigation on the main level: next element (of that name, or any when empty) after the
    // main position. Resets the child position.
    bool findElem(std::string_view name = {});
    // Next child element of the main element after the child position.
    bool findChildElem(std::string_view name = {});
    // Main position becomes the parent, the child position becomes the main position.
    bool intoElem();
    // The parent becomes the main position again.
    bool outOfElem();
    void resetPos();      // to the top of the document
    void resetMainPos();  // before the first element of the current level
    void resetChildPos(); // before the first child of the main element

    std::string getTagName() const;
    std::string getChildTagName() const;
    // Text content of the element (entities unescaped; CDATA taken as is).
    std::string getData() const;
    std::string getChildData() const;
    // Attribute value (unescaped); empty when absent.
    std::string getAttrib(std::string_view name) const;
    std::string getChildAttrib(std::string_view name) const;
    bool hasAttrib(std::string_view name) const;
    // The full text of the element, tags included ("sub-document").
    std::string getSubDoc() const;
    std::string getChildSubDoc() const;
    // The text between the element's start and end tags, as it stands.
    std::string getElemContent() const;

    // Adds an element after the main position on the main level and makes it the main
    // position (the child position is reset).
    bool addElem(std::string_view name, std::string_view data = {});
    // Adds a child after the child position of the main element and makes it the child position.
    bool addChildElem(std::string_view name, std::string_view data = {});
    bool setAttrib(std::string_view name, std::string_view value);
    bool setAttrib(std::string_view name, int value);
    bool setChildAttrib(std::string_view name, std::string_view value);
    bool setChildAttrib(std::string_view name, int value);
    bool setData(std::string_view data);
    // Inserts a well-formed sub-document after the main position (or as a child after the
    // child position) and makes its root the new position; false when it is not well-formed.
    bool addSubDoc(std::string_view subDoc);
    bool addChildSubDoc(std::string_view subDoc);
    // Removes the main element (or the child) and returns its full text ("take out").
    std::string removeElem();
    std::string removeChildElem();

    // XML escaping of element text / attribute values, and the reverse.
    static std::string escapeText(std::string_view text);
    static std::string escapeAttrib(std::string_view text);
    static std::string unescape(std::string_view text);

private:
    struct Impl;
    Impl* m_impl;
};

// What a one-pass read of a document hands over, for a caller that takes what it needs while
// the text is read and builds no element tree (readXml).
class XmlReadHandler {
public:
    struct Attrib {
        std::string_view name;
        std::string_view raw;      // as it stands between the quotes; its references are well-formed
        bool references = false;   // raw holds a reference ('&')
        std::string value() const; // references decoded
    };

    virtual ~XmlReadHandler() = default;
    // A start tag; depth 1 is the root. The views are valid during the call.
    virtual void startElement(int depth, std::string_view name, std::span<const Attrib> attribs) = 0;
    // Where the text of the open element at that depth goes (references decoded, CDATA as it
    // stands), or null when it is not wanted; asked again before each piece of text.
    virtual std::string* textSink(int depth) = 0;
    // The end tag of the element at that depth (also for "<name/>").
    virtual void endElement(int depth) = 0;
    // Told after endElement: the element stands at [begin, end) of the text, from its start
    // tag to the end of its end tag.
    virtual void elementSource(int depth, std::size_t begin, std::size_t end)
    {
        (void)depth;
        (void)begin;
        (void)end;
    }
};
// An element's text as a loaded document gives it (getSubDoc): [begin, end) of the document and
// the line end that follows (spaces, tabs and CRs up to an LF).
std::string_view elementWithLineEnd(std::string_view text, std::size_t begin, std::size_t end);

// Reads a document in one pass, checked exactly as XmlDocument::setDoc checks it; false when it
// is not well-formed (the handler may have been told of part of it then).
bool readXml(std::string_view text, XmlReadHandler& handler);
// Appends a text of a document (an element's text or an attribute value, between the markup)
// with its references decoded, as readXml gives it; false when the text holds a '&' that begins
// no reference a well-formed document may hold (out then holds part of it).
bool appendXmlText(std::string& out, std::string_view text);

// The value of one attribute of the root element (empty when it is absent), read from the prolog
// and the root's start tag alone, without the rest of the text (which is not checked): a record's
// identity is found without parsing the whole record. Nothing when the prolog or the start tag is
// not well-formed, or the root has another name.
std::optional<std::string> readRootAttribute(std::string_view text, std::string_view root, std::string_view attribute);

} // namespace platform
