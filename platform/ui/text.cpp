#include "platform/ui/text.h"

#include "platform/core/cp1252.h"

namespace platform {

QString toQt(std::string_view cp1252)
{
    QString s;
    s.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const char c : cp1252)
        s.append(QChar(static_cast<char16_t>(cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return s;
}

std::string fromQt(const QString& text)
{
    std::string s;
    s.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const int b = unicodeToCp1252(c.unicode());
        s += b < 0 ? '?' : static_cast<char>(b);
    }
    return s;
}

} // namespace platform
