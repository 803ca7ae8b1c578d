#pragma once

#include <array>
#include <string>
#include <vector>

// The catalogue of test types: built-in rows of seven "|"-separated items (identifier,
// abbreviation, name, title, variant, variant name, print title), Windows-1252, and one
// selected row read through plain getters.
namespace common {

class CVersuchsarten {
public:
    bool Load();
    int GetCount() const { return static_cast<int>(m_zeilen.size()); }
    // Row indices must lie in 0 .. GetCount() - 1; any other gives an empty text.
    std::string GetIdAt(int index) const { return itemAt(index, 0); }
    std::string GetKuerzelAt(int index) const { return itemAt(index, 1); }
    std::string GetNameAt(int index) const { return itemAt(index, 2); }
    std::string GetTitelAt(int index) const { return itemAt(index, 3); }
    std::string GetVarianteAt(int index) const { return itemAt(index, 4); }
    std::string GetVariantenNameAt(int index) const { return itemAt(index, 5); }
    std::string GetDruckTitelAt(int index) const { return itemAt(index, 6); }

    // The variant narrows the choice only for 1017 and 1018, and not when it is 0.
    bool Select(const std::string& id, int variante);
    std::string GetId() const { return m_auswahl[0]; }
    std::string GetKuerzel() const { return m_auswahl[1]; }
    std::string GetName() const { return m_auswahl[2]; }
    std::string GetVariante() const { return m_auswahl[4]; }
    std::string GetVariantenName() const { return m_auswahl[5]; }

private:
    std::string itemAt(int index, int item) const;

    std::array<std::string, 7> m_auswahl;
    std::vector<std::string> m_zeilen;
};

} // namespace common
