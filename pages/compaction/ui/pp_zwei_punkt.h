#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/zwei_punkt_auswertung.h"

#include <array>

// The pages of the ten generic two-point test types 9001 to 9010: one design for all, told apart
// only by their templates (kZweiPunktArten). Page 1 takes two points and shows their distance,
// page 2 has no controls; no button does anything. Texts are Windows-1252.
namespace pages::compaction::ui {

struct ZweiPunktArt {
    int pruefart;
    int vorlage1; // page 1
    int vorlage2; // page 2
};

inline constexpr std::array<ZweiPunktArt, 10> kZweiPunktArten{{{9001, 3082, 3083},
                                                               {9002, 3084, 3100},
                                                               {9003, 3085, 3101},
                                                               {9004, 3086, 3093},
                                                               {9005, 3087, 3094},
                                                               {9006, 3088, 3095},
                                                               {9007, 3089, 3096},
                                                               {9008, 3090, 3097},
                                                               {9009, 3091, 3098},
                                                               {9010, 3092, 3099}}};

// Page 1: X1, Y1, X2, Y2 in edits 1072 to 1075, the distance in 1076.
class CPP_Zel1 : public base::ui::CVirtPropertyPage {
public:
    static constexpr int kX1 = 1072;
    static constexpr int kDistanz = 1076;

    explicit CPP_Zel1(int vorlage);
    void OnButton1() override {}
    void OnButton2() override {}
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int) const override { return false; }
    void StoreVersuchDaten() override;
    void CalcDistanz();
    // The data texts the page loads from and stores into, when they are not the test object's
    // (these types have none).
    void SetDaten(common::CVersuchData* daten) { m_pDaten = daten; }

    ZweiPunktDaten m_daten;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    common::CVersuchData* daten() const;
    common::CVersuchData* m_pDaten = nullptr;
};

// Page 2: nothing to show or store.
class CPP_Zel2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Zel2(int vorlage);
    void OnButton1() override {}
    void OnButton2() override {}
    void OnButton3() override {}
    void OnButton4() override {}
    bool KnopfBedient(int) const override { return false; }

protected:
    void onInitDialog() override;
};

} // namespace pages::compaction::ui
