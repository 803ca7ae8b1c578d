#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Cell sources of printed tables and charts, read by row and column; texts are Windows-1252.
namespace testobjects {

// Cell flags shared with the renderer's table drawing.
inline constexpr int kZelleZentriert = 0x0001;
inline constexpr int kZelleRechts = 0x0002;
inline constexpr int kZelleFett = 0x4000;
inline constexpr int kZelleFehlt = 0x8000;

// The bytes of a binary dialog template (plain or extended Windows layout). An empty span
// stands for a template that could not be found.
using DialogTemplate = std::span<const std::uint8_t>;

class CDruckDatenBase {
public:
    virtual ~CDruckDatenBase() = default;
    virtual std::string GetZelle(int zeile, int spalte, int* flags) const = 0;
};

// Rows are the "|" items of one data text, cells their "@" sub-items.
class CDruckDaten : public CDruckDatenBase {
public:
    explicit CDruckDaten(std::string_view text) : m_text(text) {}

    // Every cell counts as centred; a non-finite value reads as an empty cell.
    std::string GetZelle(int zeile, int spalte, int* flags) const override;
    std::string GetZeile(int zeile) const;
    void SetZelle(int zeile, int spalte, std::string_view text);
    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};

// The same text with rows and columns exchanged.
class CDruckDatenInv : public CDruckDaten {
public:
    using CDruckDaten::CDruckDaten;
    std::string GetZelle(int zeile, int spalte, int* flags) const override
    {
        return CDruckDaten::GetZelle(spalte, zeile, flags);
    }
};

// One cell of a table read from a dialog template; width and height in dialog units.
struct PPZELLE {
    std::string text;
    int flags = 0;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Fills zelle from the control with that id; false (and an empty cell) when the template has
// no such control, its title is an ordinal (icon or bitmap) or the bytes end before it. The
// template is read within its bounds only.
bool FindDlgItemText(DialogTemplate vorlage, int id, PPZELLE* zelle);

// One row of ten cells.
class CPPStringArray {
public:
    static constexpr int kSpalten = 10;

    // Cell k from control idBasis + k for k < spalten (leading blanks removed; missing
    // controls marked absent); cells from spalten on are cleared.
    void LoadDialog(DialogTemplate vorlage, int idBasis, int spalten);

    PPZELLE& operator[](int k) { return m_zellen[static_cast<std::size_t>(k)]; }
    const PPZELLE& operator[](int k) const { return m_zellen[static_cast<std::size_t>(k)]; }

private:
    std::array<PPZELLE, kSpalten> m_zellen{};
};

// A printed table that mirrors a page's dialog template: cell (r, k) is the control with id
// base + 100 * r + k. Rows are only appended.
class CPPDruckDaten : public CDruckDatenBase {
public:
    void AddZeile(DialogTemplate vorlage, int idBasis, int spalten);
    void AddZeilen(DialogTemplate vorlage, int idBasis, int spalten, int zeilen);

    std::string GetZelle(int zeile, int spalte, int* flags) const override;
    void SetZelle(int zeile, int spalte, std::string_view text);
    void SetZelleVorhanden(int zeile, int spalte, std::string_view text);
    void SetZellenFlags(int zeile, int spalte, int flags);
    // Block of cells from the "|" items (from itemStart) and their "@" sub-items of a data text;
    // absent cells are never written, and a non-finite value is written as an empty text.
    void FillZellen(int zeileStart, int spalteStart, int zeilen, int spalten, std::string_view text, int itemStart);

    int GetZeilenAnzahl() const { return static_cast<int>(m_zeilen.size()); }

private:
    const PPZELLE* zelle(int zeile, int spalte) const;
    PPZELLE* zelle(int zeile, int spalte);

    std::vector<CPPStringArray> m_zeilen;
};

} // namespace testobjects
