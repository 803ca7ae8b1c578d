#pragma once

#include "pages/base/ui/virt_property_page.h"
#include "pages/compaction/rammsondierung_auswertung.h"

#include <array>
#include <string>

namespace common {
class CCaptionTable;
}

// The two pages of dynamic probing (test type 1004). The entry page (template 3053) holds the
// probe data and the blow counts N10 with a remark for each of the 90 steps of 10 cm, shown
// three metres at a time under a scroll bar, and a rotation rating per metre; it builds the chart
// text. The chart page (template 3059) draws the blow counts in three sections of 3 m. Texts are
// Windows-1252.
namespace pages::compaction::ui {

inline constexpr int kRammsondierungSeite = 3053;
inline constexpr int kRammsondierungGrafikSeite = 3059;
inline constexpr int kRammsondierungScroll = 30011;
inline constexpr int kRammsondierungDrehbar = 30012; // the lists 30012 to 30014
// The header edits of items 3 to 13 of field 2.
inline constexpr std::array<int, 11> kRammsondierungKopfIds{40102, 40203, 40303, 40206, 40306, 40104,
                                                            40209, 41703, 41803, 41903, 41905};
// The controls of row r (0 to 9) of group g (0 to 2).
constexpr int RammsondierungTiefeId(int gruppe, int zeile)
{
    return 30601 + 100 * zeile + 3 * gruppe;
}
constexpr int RammsondierungSchlagId(int gruppe, int zeile)
{
    return 40602 + 100 * zeile + 3 * gruppe;
}
constexpr int RammsondierungBemerkungId(int gruppe, int zeile)
{
    return 40603 + 100 * zeile + 3 * gruppe;
}

class CPP_Rammsondierung2;

class CPP_Rammsondierung1 : public base::ui::CVirtPropertyPage {
public:
    static constexpr int kSichtbar = kRammsondierungGruppen * 10;

    CPP_Rammsondierung1();

    void SetGrafikSeite(CPP_Rammsondierung2* seite) { m_pGrafik = seite; }

    void OnButton1() override; // probe data
    bool KnopfBedient(int knopf) const override { return knopf == 1; }
    void StoreVersuchDaten() override;
    void CopyZwischenablage() override;
    void PasteZwischenablage() override;

    // The visible window into the steps from the controls, and back.
    void SaveSichtbereich();
    void LoadSichtbereich();
    // Saves the window and shows the one beginning at that metre (kept within 0 to 6).
    void Scrolle(int ersterMeter);
    // Rebuilds the chart text of the chart page from the blow counts.
    void UpdateDiagrammText();
    // Cuts the visible remarks to 15 characters, with a message when one was longer.
    void CheckBemerkungen();

    int ErsterMeter() const { return m_ersterMeter; }

    RammsondierungSchlaege m_schlaege;
    std::array<std::string, kRammsondierungSchritte> m_bemerkungen;
    std::array<std::string, kRammsondierungMeter> m_drehbar;
    std::array<std::string, 11> m_kopf;

protected:
    void onInitDialog() override;
    void doDataExchange(platform::DataExchange& dx) override;

private:
    void lese();
    void zeige();

    CPP_Rammsondierung2* m_pGrafik = nullptr;
    int m_ersterMeter = 0;
    std::array<std::string, kSichtbar> m_sichtSchlaege;
    std::array<std::string, kSichtbar> m_sichtBemerkungen;
    bool m_zeigt = false; // the program moves the scroll bar itself
};

class CPP_Rammsondierung2 : public base::ui::CVirtPropertyPage {
public:
    explicit CPP_Rammsondierung2(const common::CCaptionTable* captions = nullptr);

    void SetEingabeSeite(CPP_Rammsondierung1* seite) { m_pEingabe = seite; }
    void OnButton4() override;
    bool KnopfBedient(int) const override { return false; }

    // Sets the chart text and repaints the charts.
    void SetGrafik(std::string grafik);
    const std::string& Grafik() const { return m_strGrafik; }

protected:
    void onInitDialog() override;

private:
    void zeichne(QPainter& painter, const QRect& rect, int startMeter);

    const common::CCaptionTable* m_captions;
    CPP_Rammsondierung1* m_pEingabe = nullptr;
    std::string m_strGrafik;
};

} // namespace pages::compaction::ui
