#include "common/control_texts.h"

namespace common {

namespace {

std::string bracketed(std::string_view identifier)
{
    std::string text;
    text.reserve(identifier.size() + 2);
    text += '[';
    text += identifier;
    text += ']';
    return text;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::string inDenVordergrund(std::string_view identifier)
{
    return std::string(kInDenVordergrund) + bracketed(identifier);
}

std::string unbedingtesSchliessen(const std::vector<std::string>& protocolIds)
{
    std::string text(kUnbedingtesSchliessen);
    for (const std::string& id : protocolIds)
        text += bracketed(id);
    return text;
}

bool isMainToFront(std::string_view text)
{
    return text == kInDenVordergrund;
}

bool beginsWithInDenVordergrund(std::string_view text)
{
    return text.starts_with(kInDenVordergrund);
}

bool isBrowserToFront(std::string_view text, std::string_view threadId)
{
    if (!beginsWithInDenVordergrund(text))
        return false;
    const std::size_t open = text.find('[');
    if (open == std::string_view::npos)
        return false;
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string_view::npos)
        return false;
    return text.substr(open + 1, close - open - 1) == threadId;
}

EditorControl editorControl(std::string_view text, std::string_view protocolId)
{
    const std::string mark = bracketed(protocolId);
    if (text.starts_with(kUnbedingtesSchliessen))
        return contains(text, mark) ? EditorControl::Close : EditorControl::None;
    if (text.starts_with(kInDenVordergrund))
        return contains(text, mark) ? EditorControl::ToFront : EditorControl::None;
    return EditorControl::None;
}

} // namespace common
