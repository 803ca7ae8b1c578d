#include "platform/ui/text.h"

#include "platform/core/cp1252.h"

#include <QList>

#include <algorithm>

namespace platform {

namespace {

// The byte a character is stored as: its own; for a letter the code page lacks, that of its base
// letter where it has one (the z of ź, the o of ő); else "?".
char byteOf(uint c)
{
    if (const int b = unicodeToCp1252(c); b >= 0)
        return static_cast<char>(b);
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString zerlegt = QChar::decomposition(c);
        if (!zerlegt.isEmpty() && !zerlegt.at(0).isSurrogate())
            if (const int b = unicodeToCp1252(zerlegt.at(0).unicode()); b >= 0x20)
                return static_cast<char>(b);
    }
    return '?';
}

} // namespace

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
    for (const uint c : text.toUcs4())
        s += byteOf(c);
    return s;
}

QString nurCp1252(const QString& text)
{
    const bool alle = std::all_of(text.begin(), text.end(), [](QChar c) { return unicodeToCp1252(c.unicode()) >= 0; });
    return alle ? text : toQt(fromQt(text));
}

} // namespace platform
