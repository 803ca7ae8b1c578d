#pragma once

#include "common/ui/label.h"
#include "common/ui/status_controls.h"
#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/fallplatte_auswertung.h"

#include <array>
#include <string>

// The page of the light falling weight test (template 3055), the only page of test types 1003
// (10 kg) and 1012 (15 kg): the device data in the header box and ten test points in two grids
// of five, each with station, layer and position, the settlements s1 to s3 and tv, the mean
// settlement, Evd and an Evd target. Texts are Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kFallplatteSeite = 3055;

// The grid rows of a test point, in the order of the members and of field 2.
enum FallplatteZeile : int {
    kLfgZeileStation,
    kLfgZeileSchicht,
    kLfgZeileLage,
    kLfgZeileS1,
    kLfgZeileS2,
    kLfgZeileS3,
    kLfgZeileMittel,
    kLfgZeileEvd,
    kLfgZeileTv,
};
// The control of a grid row of test point j (0 to 9).
int FallplatteId(int zeile, int j);
// The target edit and the ">=" marker of test point j.
constexpr int FallplatteSollId(int j)
{
    return 1063 + 2 * j;
}
constexpr int FallplatteGroesserId(int j)
{
    return 1064 + 2 * j;
}
// The header edits of items 9 to 19 of field 2.
inline constexpr std::array<int, 11> kFallplatteKopfIds{40103, 40203, 40303, 40403, 40106, 40206,
                                                        40306, 40406, 40208, 40308, 40408};

class CPP_Fallplatte1 : public base::ui::CVirtPropertyPage {
public:
    CPP_Fallplatte1();
    ~CPP_Fallplatte1() override;

    void OnButton1() override; // device data
    void OnButton2() override {}
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int knopf) const override { return knopf == 1; }
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    // Evaluates all ten test points from the controls and shows them; tidies the two-line cells.
    void CalcEvd();
    // Every target with "," turned into "." and without surrounding blanks.
    void OnKillfocusSoll();

    bool m_b15kg = false; // set by the factory before the window is created
    std::array<std::string, 11> m_kopf;
    // Per test point: station, layer, position (CR LF between the two lines of a cell).
    std::array<std::array<std::string, 3>, kFallplatteSpalten> m_orte;
    FallplattePunkte m_punkte;
    std::array<std::string, kFallplatteSpalten> m_soll;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void lese();
    void zeige();

    std::array<common::ui::CSollEdit, kFallplatteSpalten> m_sollEdits;
    std::array<common::ui::CLabel, kFallplatteSpalten> m_groesser;
};

} // namespace pages::compaction::ui
