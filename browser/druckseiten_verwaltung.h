#pragma once

#include "platform/draw/draw_types.h"

#include <memory>
#include <vector>

namespace platform {
class DeviceContext;
}
namespace testobjects {
class CVirtVersuch;
}

namespace browser {

// The protocol pages of one print run of the browser: every page of every test object handed in,
// in the order they came, each drawn by its test object in 0.01 mm with y upward. Owns the test
// objects until it is cleared.
class CDruckseitenVerwaltung {
public:
    CDruckseitenVerwaltung();
    ~CDruckseitenVerwaltung();
    CDruckseitenVerwaltung(const CDruckseitenVerwaltung&) = delete;
    CDruckseitenVerwaltung& operator=(const CDruckseitenVerwaltung&) = delete;

    // Appends the pages 1 to n of the test object (n from its own page count) and keeps it.
    void AddVersuch(std::unique_ptr<testobjects::CVirtVersuch> versuch);
    int GetSeitenanzahl() const;
    // seite counts from 1 over all pages; a page outside the count draws nothing.
    void PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect);
    // Destroys the test objects and forgets their pages.
    void RemoveAll();

private:
    struct DRUCKSEITE {
        testobjects::CVirtVersuch* versuch = nullptr;
        int seite = 0;
    };

    std::vector<std::unique_ptr<testobjects::CVirtVersuch>> m_versuche;
    std::vector<DRUCKSEITE> m_seiten;
};

} // namespace browser
