#pragma once

#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <QObject>

#include <array>
#include <memory>
#include <string>

class QPainter;
class QRect;

namespace common {
class CCaptionTable;
}
namespace pages::base::ui {
class AllgemeineDaten;
}

// The page of the static plate load test (template 3054, test type 1005): factor, plate
// diameter and device data, the readings of the first loading, the unloading and the second
// loading in three scrolled grids, the fitted coefficients with Ev1, Ev2 and Ev2/Ev1, the
// targets and the load-settlement chart. Readings come typed, from the program clipboard, from
// a load-stage catalogue or from AX 01 and Freundl device files. Texts are Windows-1252.
namespace pages::compaction::ui {

// A device file read for readings that holds none: the AX 01 file's message and caption, the
// Freundl file's.
inline constexpr const char* kKeineDatensaetze = cp1252<"Keine Datensätze in der Datei gefunden!">;
inline constexpr const char* kKeineDatensaetzeTitel = cp1252<"Keine Datensätze gefunden!">;
inline constexpr const char* kKeineBelastungsdaten = cp1252<"Die gewählte Datei enhält keine Belastungsdaten!">;
inline constexpr const char* kKeineBelastungsdatenTitel = "Keine Daten gefunden!";

inline constexpr int kPlattendruckSeite = 3054;
inline constexpr int kPlattendruckDiagramm = 303;

class CPP_Plattendruck1 : public base::ui::CVirtPropertyPage, public LastPDaten {
public:
    // Rows shown of each block, and the first edit, reading and settlement ids of its rows.
    static constexpr std::array<int, kLastPAeste> kSichtbar{10, 4, 10};
    static constexpr std::array<int, kLastPAeste> kLastId{40501, 41601, 40504};
    static constexpr std::array<int, kLastPAeste> kSetzungId{30503, 31603, 30506};
    static constexpr std::array<int, kLastPAeste> kScrollId{30011, 1040, 1041};

    explicit CPP_Plattendruck1(const common::CCaptionTable* captions = nullptr);
    ~CPP_Plattendruck1() override;

    // The general-data page of the same view, for the layer and remark of a Freundl file.
    void SetAllgemeinSeite(base::ui::AllgemeineDaten* seite) { m_pAllgemein = seite; }

    void OnButton1() override; // chart axes
    void OnButton2() override; // device table
    void OnButton3() override {}
    void OnButton4() override; // load stages
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;
    void ImportAX01() override;
    void ImportFreundl() override;

    // After every change of rows or head values: the visible rows are read back, the test is
    // evaluated, and rows, results and chart are shown again.
    void Aktualisieren();
    void OnKillfocusSoll();
    // The first row of the block shown in its grid.
    int Position(int ast) const { return m_pos[static_cast<std::size_t>(ast)]; }
    void Scrolle(int ast, int position);
    // Load stages of a catalogue entry into the rows (what button 4 does after its dialog).
    void SetzeLaststufen(const std::array<std::string, 10>& erst, const std::array<std::string, 4>& ent,
                         const std::array<std::string, 10>& zweit);

    PlattendruckKopf m_kopf;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void LeseAnzeige();
    void ZeigeZeilen();
    void zeichne(QPainter& painter, const QRect& rect);
    void zeigeStatus();

    const common::CCaptionTable* m_captions;
    base::ui::AllgemeineDaten* m_pAllgemein = nullptr;
    std::array<int, kLastPAeste> m_pos{};
    bool m_zeigt = false; // rows are being shown: scroll notifications are the program's own
    common::ui::CStatusEdit m_faktorEdit;
    common::ui::CStatusEdit m_durchmesserEdit;
    common::ui::CSollEdit m_sollEv2;
    common::ui::CSollEdit m_sollVerhaeltnis;
    common::ui::CLabel m_groesser;
    common::ui::CLabel m_kleiner;
};

} // namespace pages::compaction::ui
