#include "platform/xml/xml_document.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Any bytes: loading never crashes or hangs, and a loaded document that is rewritten from its
// element tree loads again with the same texts.
namespace {

void walk(platform::XmlDocument& doc, std::string& seen, int depth)
{
    while (doc.findElem()) {
        seen += doc.getTagName();
        seen += '\x01';
        seen += doc.getData();
        seen += '\x01';
        seen += doc.getAttrib("a");
        (void)doc.getSubDoc();
        (void)doc.getElemContent();
        if (depth < 50 && doc.intoElem()) {
            walk(doc, seen, depth + 1);
            doc.outOfElem();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    (void)platform::XmlDocument::unescape(input);

    // Half the inputs are wrapped in a root, so that the content paths are reached soon.
    std::string text;
    if (!input.empty() && (input[0] & 1))
        text = "<root a=\"1\">" + std::string(input.substr(1)) + "</root>";
    else
        text = std::string(input);

    // The one-pass reader takes exactly what the document takes, and hands over as many start
    // and end tags.
    struct Zaehler final : platform::XmlReadHandler {
        int tags = 0;
        std::string text;
        void startElement(int, std::string_view, std::span<const Attrib> attribs) override
        {
            ++tags;
            for (const Attrib& a : attribs)
                (void)a.value();
        }
        std::string* textSink(int) override { return &text; }
        void endElement(int) override { --tags; }
    } zaehler;
    const bool gelesen = platform::readXml(text, zaehler);

    platform::XmlDocument doc;
    if (doc.setDoc(text) != gelesen || (gelesen && zaehler.tags != 0))
        std::abort();
    if (!gelesen)
        return 0;
    std::string before;
    walk(doc, before, 0);

    doc.resetPos();
    if (!doc.findElem())
        return 0;
    // An attribute that the walk does not read makes the whole tree be written anew.
    if (!doc.setAttrib("touched", "1"))
        std::abort();
    const std::string rewritten = doc.getDoc();
    platform::XmlDocument again;
    if (!again.setDoc(rewritten))
        std::abort();
    std::string after;
    walk(again, after, 0);
    if (after != before)
        std::abort();
    return 0;
}
