#pragma once

#include <QString>

#include <string>
#include <string_view>

// Crossing between the domain's Windows-1252 text and Qt's Unicode.
namespace platform {

QString toQt(std::string_view cp1252);
// Characters without a Windows-1252 byte become "?".
std::string fromQt(const QString& text);

} // namespace platform
