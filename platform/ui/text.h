#pragma once

#include <QString>

#include <string>
#include <string_view>

// Crossing between the domain's Windows-1252 text and Qt's Unicode.
namespace platform {

QString toQt(std::string_view cp1252);
// A character without a Windows-1252 byte becomes its base letter where the code page has that
// (ź -> z), else "?".
std::string fromQt(const QString& text);
// The text as it will be stored, in Qt's form: what an edit shows at once, so that nothing typed
// changes unseen on its way into the files.
QString nurCp1252(const QString& text);

} // namespace platform
