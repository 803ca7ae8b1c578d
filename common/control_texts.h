#pragma once

#include <string>
#include <string_view>
#include <vector>

// The control texts by which the programs of one workstation bring each other's windows to
// the front and make editors close, and the names by which they find each other's windows.
// Texts are Windows-1252 and travel bare: no XML declaration, no terminating zero.
namespace common {

// Class of the main program's window, also the name of its single-instance mutex.
inline constexpr std::string_view kMainWindowClass = "lor_massnahmenuebersicht_class";
inline constexpr std::string_view kBrowserWindowClass = "protokolluebersicht_class";
inline constexpr std::string_view kEditorWindowClass = "lor_protokoll_class";

// Texts in the window titles by which the programs' windows are found.
inline constexpr std::string_view kMainTitleText = "Lor2011";
inline constexpr std::string_view kBrowserTitleText = "Lor Protokolle";
inline constexpr std::string_view kEditorTitleText = "Titel:";

inline constexpr std::string_view kInDenVordergrund = "IN_DEN_VORDERGRUND";
inline constexpr std::string_view kUnbedingtesSchliessen = "UNBEDINGTES_SCHLIESSEN";

// "IN_DEN_VORDERGRUND[<identifier>]": a browser's main thread identifier (decimal) or an
// editor's protocol identifier. The main program gets the bare kInDenVordergrund.
std::string inDenVordergrund(std::string_view identifier);
// "UNBEDINGTES_SCHLIESSEN" followed by each protocol identifier in square brackets.
std::string unbedingtesSchliessen(const std::vector<std::string>& protocolIds);

// The main program comes to the front only for the bare text, nothing before or after it;
// any other text is a protocol action.
bool isMainToFront(std::string_view text);
// A browser takes every text that begins with "IN_DEN_VORDERGRUND" as a control text ...
bool beginsWithInDenVordergrund(std::string_view text);
// ... and comes to the front when the text between the first "[" and the next "]" is its
// main thread identifier.
bool isBrowserToFront(std::string_view text, std::string_view threadId);

// What a text asks of the editor of one protocol: "[<protocol id>]" must occur in it.
enum class EditorControl {
    None,
    Close, // store the pages, ask to save when changed, then close
    ToFront,
};
EditorControl editorControl(std::string_view text, std::string_view protocolId);

} // namespace common
