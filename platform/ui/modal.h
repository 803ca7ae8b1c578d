#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

// Everything that waits for the user (message boxes, modal dialogs, file choosers, colour
// choice) goes through here, so that it can be answered without a person. Texts are
// Windows-1252; kinds and results are the platform's MB_* and ID* values.
namespace platform {

// MB_OK / MB_OKCANCEL / MB_YESNO / MB_YESNOCANCEL combined with MB_ICONERROR,
// MB_ICONEXCLAMATION, MB_ICONQUESTION or no icon. Returns IDOK, IDCANCEL, IDYES or IDNO.
int messageBox(QWidget* parent, std::string_view text, std::string_view caption, unsigned type);
// With the program's name as caption.
int messageBox(std::string_view text, unsigned type = 0);

// The program's name shown as message-box caption (Windows shows the application title).
void setApplicationTitle(std::string_view title);

// Filters in the framework's form: "Text (*.txt)|*.txt|Alle Dateien (*.*)|*.*||".
std::optional<std::filesystem::path> fileOpenDialog(QWidget* parent, std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& initial = {});
// defaultExtension ("xml", without dot) is appended when the chosen name has none; when a file of
// that name exists, the user is asked whether to replace it ("Nein" shows the dialog again).
std::optional<std::filesystem::path> fileSaveDialog(QWidget* parent, std::string_view title, std::string_view filter,
                                                    const std::filesystem::path& initial = {},
                                                    std::string_view defaultExtension = {});
// Colour as COLORREF (0x00BBGGRR).
std::optional<std::uint32_t> chooseColor(QWidget* parent, std::uint32_t initial);
// The same with the dialog's 16 custom colours: shown in it and read back from it, whether the
// choice is confirmed or not (the caller keeps one table for the run).
std::optional<std::uint32_t> chooseColor(QWidget* parent, std::uint32_t initial,
                                         std::array<std::uint32_t, 16>& customColors);

} // namespace platform
