#include "common/laststufen_katalog.h"

#include "common/master_data_file.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

namespace common {

namespace {

template <std::size_t N> void leseStufen(const std::string& feld, std::array<std::string, N>& stufen)
{
    for (std::size_t i = 0; i < N; ++i)
        stufen[i] = GetToken(feld, '|', int(i));
}

template <std::size_t N> std::string stufenText(const std::array<std::string, N>& stufen)
{
    std::string text;
    for (const std::string& stufe : stufen)
        text += stufe + "|";
    return text;
}

} // namespace

std::string LaststufenName(const std::string& zeile)
{
    return GetToken(GetFeld(zeile, '[', ']', 0), '|', 1);
}

Laststufen LeseLaststufen(const std::string& zeile)
{
    Laststufen stufen;
    leseStufen(GetFeld(zeile, '[', ']', 1), stufen.erst);
    leseStufen(GetFeld(zeile, '[', ']', 2), stufen.ent);
    leseStufen(GetFeld(zeile, '[', ']', 3), stufen.zweit);
    return stufen;
}

std::string BaueLaststufenZeile(const std::string& name, const Laststufen& stufen)
{
    return "[999|" + name + "][" + stufenText(stufen.erst) + "][" + stufenText(stufen.ent) + "][" +
           stufenText(stufen.zweit) + "]";
}

std::string NormalisiereLaststufe(const std::string& text)
{
    return NormalizeZahl(text, 3);
}

void NormalisiereLaststufen(Laststufen& stufen)
{
    for (auto& s : stufen.erst)
        s = NormalisiereLaststufe(s);
    for (auto& s : stufen.ent)
        s = NormalisiereLaststufe(s);
    for (auto& s : stufen.zweit)
        s = NormalisiereLaststufe(s);
}

std::vector<std::string> LaststufenSaetze(std::vector<std::string> zeilen)
{
    std::erase_if(zeilen, [](const std::string& zeile) { return zeile.empty() || zeile[0] != '['; });
    return zeilen;
}

std::string LaststufenKatalogText(const std::vector<std::string>& zeilen)
{
    std::string text;
    for (const std::string& zeile : zeilen)
        text += "\n" + zeile;
    return text + "\n\n";
}

} // namespace common
