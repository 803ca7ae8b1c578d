#include "testobjects/druck_daten.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252.h"

#include <optional>
#include <utility>

namespace testobjects {

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;

// Little-endian reads that fail instead of reading past the end of the template.
class TemplateReader {
public:
    explicit TemplateReader(DialogTemplate bytes) : m_bytes(bytes) {}

    std::optional<std::uint16_t> word(std::size_t at) const
    {
        if (at + 2 > m_bytes.size()) {
            return std::nullopt;
        }
        return static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
    }
    std::optional<std::uint32_t> dword(std::size_t at) const
    {
        const auto lo = word(at);
        const auto hi = word(at + 2);
        if (!lo || !hi) {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(*lo) | (static_cast<std::uint32_t>(*hi) << 16);
    }
    // A field that is either 0xFFFF and one ordinal word or a zero-terminated UTF-16 string;
    // the position behind it.
    std::optional<std::size_t> skipNameOrOrdinal(std::size_t at) const
    {
        const auto first = word(at);
        if (!first) {
            return std::nullopt;
        }
        if (*first == 0xFFFF) {
            return word(at + 2) ? std::optional<std::size_t>(at + 4) : std::nullopt;
        }
        return skipString(at);
    }
    std::optional<std::size_t> skipString(std::size_t at) const
    {
        for (;;) {
            const auto w = word(at);
            if (!w) {
                return std::nullopt;
            }
            at += 2;
            if (*w == 0) {
                return at;
            }
        }
    }
    // The UTF-16 string at the position as Windows-1252 text ("?" where there is no byte).
    std::string string1252(std::size_t at) const
    {
        std::string out;
        for (auto w = word(at); w && *w != 0; at += 2, w = word(at)) {
            const int b = (*w >= 0xD800 && *w <= 0xDFFF) ? -1 : platform::unicodeToCp1252(*w);
            out += b < 0 ? '?' : static_cast<char>(b);
        }
        return out;
    }

private:
    DialogTemplate m_bytes;
};

std::size_t aufVier(std::size_t pos)
{
    return (pos + 3) & ~static_cast<std::size_t>(3);
}

} // namespace

std::string CDruckDaten::GetZelle(int zeile, int spalte, int* flags) const
{
    if (flags) {
        *flags = kZelleZentriert;
    }
    return common::ohneNichtEndlichenWert(common::GetItemSubItem(m_text, zeile, spalte));
}

std::string CDruckDaten::GetZeile(int zeile) const
{
    return common::GetToken(m_text, '|', zeile);
}

void CDruckDaten::SetZelle(int zeile, int spalte, std::string_view text)
{
    std::string item = common::GetToken(m_text, '|', zeile);
    common::SetToken(item, '@', spalte, text);
    common::SetToken(m_text, '|', zeile, item);
}

bool FindDlgItemText(DialogTemplate vorlage, int id, PPZELLE* zelle)
{
    *zelle = PPZELLE{};
    if (vorlage.data() == nullptr) {
        return false;
    }
    const TemplateReader r(vorlage);
    const auto signatur = r.word(2);
    if (!signatur) {
        return false;
    }
    const bool erweitert = *signatur == 0xFFFF;
    const auto anzahl = r.word(erweitert ? 16 : 8);
    const auto dlgStyle = r.dword(erweitert ? 12 : 0);
    if (!anzahl || !dlgStyle) {
        return false;
    }

    // Dialog header: fixed part, menu, window class, title, then the font when it has one.
    std::optional<std::size_t> pos = erweitert ? 26 : 18;
    pos = r.skipNameOrOrdinal(*pos);
    pos = pos ? r.skipNameOrOrdinal(*pos) : pos;
    pos = pos ? r.skipString(*pos) : pos;
    if (pos && (*dlgStyle & kDsSetFont) != 0) {
        pos = r.skipString(*pos + (erweitert ? 6 : 2));
    }
    if (!pos) {
        return false;
    }

    const std::uint32_t gesucht = static_cast<std::uint32_t>(id);
    std::size_t control = aufVier(*pos);
    for (int i = 0; i < *anzahl; ++i) {
        const std::optional<std::uint32_t> controlId =
            erweitert ? r.dword(control + 20) : std::optional<std::uint32_t>(r.word(control + 16));
        if (!controlId) {
            return false;
        }
        const std::size_t klasse = control + (erweitert ? 24 : 18);
        const auto titel = r.skipNameOrOrdinal(klasse);
        if (!titel) {
            return false;
        }
        if (*controlId == gesucht) {
            const auto titelWort = r.word(*titel);
            const auto style = r.dword(control + (erweitert ? 8 : 0));
            const auto exStyle = r.dword(control + 4);
            const auto cx = r.word(control + (erweitert ? 16 : 12));
            const auto cy = r.word(control + (erweitert ? 18 : 14));
            if (!titelWort || *titelWort == 0xFFFF || !style || !exStyle || !cx || !cy || !r.skipString(*titel)) {
                return false;
            }
            zelle->text = r.string1252(*titel);
            zelle->style = *style;
            zelle->exStyle = *exStyle;
            zelle->width = static_cast<std::int16_t>(*cx);
            zelle->height = static_cast<std::int16_t>(*cy);
            if ((*style & 0x1) != 0) {
                zelle->flags |= kZelleZentriert;
            }
            if ((*style & 0x2) != 0) {
                zelle->flags |= kZelleRechts;
            }
            return true;
        }
        const auto daten = r.skipNameOrOrdinal(*titel);
        const auto n = daten ? r.word(*daten) : std::nullopt;
        if (!n) {
            return false;
        }
        std::size_t naechstes = *daten + 2;
        if (erweitert) {
            naechstes += *n;
        } else if (*n != 0) {
            naechstes += *n - 2u;
        }
        control = aufVier(naechstes);
    }
    return false;
}

void CPPStringArray::LoadDialog(DialogTemplate vorlage, int idBasis, int spalten)
{
    for (int k = 0; k < kSpalten; ++k) {
        PPZELLE& z = m_zellen[static_cast<std::size_t>(k)];
        if (k >= spalten) {
            z = PPZELLE{};
            continue;
        }
        if (FindDlgItemText(vorlage, idBasis + k, &z)) {
            const std::size_t erstes = z.text.find_first_not_of(' ');
            z.text.erase(0, erstes == std::string::npos ? z.text.size() : erstes);
        } else {
            z.text.clear();
            z.flags = kZelleFehlt;
        }
    }
}

void CPPDruckDaten::AddZeile(DialogTemplate vorlage, int idBasis, int spalten)
{
    CPPStringArray zeile;
    zeile.LoadDialog(vorlage, idBasis, spalten);
    m_zeilen.push_back(zeile);
}

void CPPDruckDaten::AddZeilen(DialogTemplate vorlage, int idBasis, int spalten, int zeilen)
{
    for (int r = 0; r < zeilen; ++r) {
        AddZeile(vorlage, idBasis + 100 * r, spalten);
    }
}

const PPZELLE* CPPDruckDaten::zelle(int zeile, int spalte) const
{
    // Negative positions compare as large unsigned ones and so lie outside.
    if (static_cast<unsigned>(spalte) >= static_cast<unsigned>(CPPStringArray::kSpalten) ||
        static_cast<unsigned>(zeile) >= m_zeilen.size()) {
        return nullptr;
    }
    return &m_zeilen[static_cast<std::size_t>(zeile)][spalte];
}

PPZELLE* CPPDruckDaten::zelle(int zeile, int spalte)
{
    return const_cast<PPZELLE*>(std::as_const(*this).zelle(zeile, spalte));
}

std::string CPPDruckDaten::GetZelle(int zeile, int spalte, int* flags) const
{
    const PPZELLE* z = zelle(zeile, spalte);
    if (flags) {
        *flags = z ? z->flags : kZelleFehlt;
    }
    return z ? z->text : std::string();
}

void CPPDruckDaten::SetZelle(int zeile, int spalte, std::string_view text)
{
    if (PPZELLE* z = zelle(zeile, spalte)) {
        z->text = text;
    }
}

void CPPDruckDaten::SetZelleVorhanden(int zeile, int spalte, std::string_view text)
{
    if (PPZELLE* z = zelle(zeile, spalte); z && (z->flags & kZelleFehlt) == 0) {
        z->text = text;
    }
}

void CPPDruckDaten::SetZellenFlags(int zeile, int spalte, int flags)
{
    if (PPZELLE* z = zelle(zeile, spalte)) {
        z->flags |= flags;
    }
}

void CPPDruckDaten::FillZellen(int zeileStart, int spalteStart, int zeilen, int spalten, std::string_view text,
                               int itemStart)
{
    for (int i = 0; i < zeilen; ++i) {
        const std::string item = common::GetToken(text, '|', itemStart + i);
        const int c = common::CountTokens(item, '@');
        for (int j = 0; j < spalten && j < c; ++j) {
            SetZelleVorhanden(zeileStart + i, spalteStart + j,
                              common::ohneNichtEndlichenWert(common::GetToken(item, '@', j)));
        }
    }
}

} // namespace testobjects
