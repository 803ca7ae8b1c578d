#pragma once

#include <string>

// What a test page may do on the general-data page of its view: read and set the layer text
// (edit 40502, general item 1.2) and the remark (edit 41402, general item 2.1) and let the page
// show its values again. Texts are Windows-1252.
namespace pages::base::ui {

class AllgemeineDaten {
public:
    virtual ~AllgemeineDaten() = default;
    // The two texts as the page shows them now; a setter shows its text at once.
    virtual std::string Schicht() const = 0;
    virtual void SetSchicht(const std::string& text) = 0;
    virtual std::string Bemerkung() const = 0;
    virtual void SetBemerkung(const std::string& text) = 0;
    // The controls show the values again (all of them, as last exchanged).
    virtual void ZeigeWerte() = 0;
};

} // namespace pages::base::ui
