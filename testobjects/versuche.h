#pragma once

#include "testobjects/druck_daten.h"
#include "testobjects/virt_versuch.h"

#include <functional>
#include <memory>

namespace platform {
class ResourceSet;
}

// One test-object class per test type: its norm title and default sub-type code, the print
// code of its page 0 (page n prints with that code + n, the base read from the test-type
// table), and how a page is printed: whole through the renderer, or frame first and then the
// layout of the print code with the print table built from the entry page's dialog template.
namespace testobjects {

// The classes whose pages the renderer draws whole.
class CStandardVersuch : public CVirtVersuch {
public:
    void PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect) override;
    int GetDruckCodeBasis() const { return m_druckCodeBasis; }

protected:
    CStandardVersuch(const char* titel, const char* kuerzel, int druckCodeBasis);

private:
    int m_druckCodeBasis;
};

// The classes that draw frame and header blocks first, then hand their page content to the
// renderer's layout of the print code, with themselves and their print table.
class CRahmenVersuch : public CVirtVersuch {
public:
    void PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect) override;
    int GetDruckCodeBasis() const { return m_druckCodeBasis; }

protected:
    CRahmenVersuch(const char* titel, const char* kuerzel, int druckCodeBasis);
    virtual CPPDruckDaten* druckTabelle() { return nullptr; }

private:
    int m_druckCodeBasis;
};

// The frame-first classes whose page content includes a table built from their entry page's
// dialog template.
class CTabellenVersuch : public CRahmenVersuch {
public:
    CPPDruckDaten& GetDruckDaten() { return m_druckDaten; }

protected:
    using CRahmenVersuch::CRahmenVersuch;
    CPPDruckDaten* druckTabelle() override { return &m_druckDaten; }

    CPPDruckDaten m_druckDaten;
};

// Where a test object finds the dialog templates of the entry pages its print table is built
// from: the program hands in the templates it links. An empty function, or an id it does not
// know, gives an empty template (the table then has no captions).
using SeitenVorlagen = std::function<DialogTemplate(int dialogId)>;
// The dialog templates of a resource set, which must outlive the calls.
SeitenVorlagen VorlagenAus(const platform::ResourceSet& resourcen);

#define LOR_STANDARD_VERSUCH(name)                                                                                     \
    class name : public CStandardVersuch {                                                                             \
    public:                                                                                                            \
        name();                                                                                                        \
    }

LOR_STANDARD_VERSUCH(CV_kornsummenlinie);
LOR_STANDARD_VERSUCH(CV_proctor);
LOR_STANDARD_VERSUCH(CV_verdichtung);
LOR_STANDARD_VERSUCH(CV_lastplatte);
LOR_STANDARD_VERSUCH(CV_rammsondierung);
LOR_STANDARD_VERSUCH(CV_plattendruck);
LOR_STANDARD_VERSUCH(CV_zustandsgrenzen);
LOR_STANDARD_VERSUCH(CV_troxler);
LOR_STANDARD_VERSUCH(CV_korndichte);
LOR_STANDARD_VERSUCH(CV_bindemittelmenge);
LOR_STANDARD_VERSUCH(CV_bodenaustauschdicke);
LOR_STANDARD_VERSUCH(CV_wassergehalt);
LOR_STANDARD_VERSUCH(CV_lastplatte15kg);
LOR_STANDARD_VERSUCH(CV_Notiz);

#undef LOR_STANDARD_VERSUCH

class CV_Grafikmisch : public CStandardVersuch {
public:
    explicit CV_Grafikmisch(int variante);

private:
    // Kept for the layout of the class; never filled.
    CPPDruckDaten m_druckDaten;
};

class CV_Glueverlust : public CRahmenVersuch {
public:
    CV_Glueverlust();
};

class CV_Sedimentation : public CTabellenVersuch {
public:
    explicit CV_Sedimentation(const SeitenVorlagen& vorlagen);
};

class CV_Terzaghi : public CTabellenVersuch {
public:
    explicit CV_Terzaghi(const SeitenVorlagen& vorlagen);
};

class CV_Kalkgehalt : public CTabellenVersuch {
public:
    explicit CV_Kalkgehalt(const SeitenVorlagen& vorlagen);
};

class CV_Wasserdlkb : public CTabellenVersuch {
public:
    // The variant is accepted as for the comparison type but not used: the printed page reads
    // the protocol's own (GetPruefartVER).
    CV_Wasserdlkb(int variante, const SeitenVorlagen& vorlagen);
    // A template of the entry pages; the printed page takes the rows of the readings from the
    // template of its variant (5106 or 5107) each time it is drawn.
    DialogTemplate Vorlage(int dialogId) const;

private:
    SeitenVorlagen m_vorlagen;
};

// The test object of a test type, made by the factory its testobjects/<name>_pruefart.cpp
// registered, or null for a type without one (1019, 9001 to 9010) and unknown ones. The variant
// matters for 1018 only; the templates are read by the types with a print table (1014 to 1017).
std::unique_ptr<CVirtVersuch> createVersuch(int pruefart, int variante, const SeitenVorlagen& vorlagen);

// The factory of a test type's test object, registered by the type's register<Name>Pruefart().
// Returns the factory registered before; a null factory removes the type's.
using VersuchFabrik = std::function<std::unique_ptr<CVirtVersuch>(int variante, const SeitenVorlagen& vorlagen)>;
VersuchFabrik registerVersuch(int pruefart, VersuchFabrik fabrik);

// Calls register<Name>Pruefart() of every testobjects/<name>_pruefart.cpp (generated from the
// file names, see testobjects/CMakeLists.txt): each registers its type's test object and the key
// data the type keeps in its own data (common/pruefart_eckdaten.h). pages::registerLayoutGroups
// calls it at the start of lor1 and lor2; a test that needs the types' test objects or key data
// calls it in its set-up.
void registerPruefarten();

} // namespace testobjects
