/*
 * Checks how the generic two-point pages are registered and how they behave. The first test calls
 * the registered factory of every type in kZweiPunktArten; the second builds the pages directly
 * and follows four numbers from the data object into the cells and back, for the first and the
 * last type of the table.
 */
#include "common/caption_table.h"
#include "common/feld_strings.h"
#include "pages/base/ui/test_seiten.h"
#include "pages/compaction/ui/pp_zwei_punkt.h"
#include "pages/compaction/ui/zwei_punkt_seiten.h"
#include "platform/ui/controls.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pages::compaction::ui {
namespace {

// The editor never opens these types (they have no test object): the pages run on a plain data
// object.
TEST(ZweiPunktSeitenTest, EveryTypeGetsItsTwoTemplates)
{
    registerZweiPunktSeiten();
    common::CCaptionTable captions;
    for (const ZweiPunktArt& art : kZweiPunktArten) {
        SCOPED_TRACE(art.pruefart);
        const base::ui::SeitenFabrik* fabrik = base::ui::TestSeitenFabrik(art.pruefart);
        // Fatal rather than EXPECT, because the factory is dereferenced next; the size check below
        // guards the two index accesses in the same way.
        ASSERT_NE(fabrik, nullptr);
        base::ui::SeitenKontext k{captions, nullptr, nullptr, art.pruefart, 0};
        const auto seiten = (*fabrik)(k);
        ASSERT_EQ(seiten.size(), 2u);
        EXPECT_EQ(seiten[0].seite->templateId(), art.vorlage1);
        EXPECT_EQ(seiten[1].seite->templateId(), art.vorlage2);
        for (int knopf = 1; knopf <= 4; ++knopf)
            EXPECT_FALSE(seiten[0].seite->KnopfBedient(knopf));
    }
}

TEST(ZweiPunktSeitenTest, DistanceShownAndStored)
{
    for (const ZweiPunktArt& art : {kZweiPunktArten.front(), kZweiPunktArten.back()}) {
        SCOPED_TRACE(art.pruefart);
        common::CVersuchData daten;
        for (int i = 0; i < 4; ++i)
            daten.SetSpeziellWert(2, i, std::vector<std::string>{"1,5", "2", "4.5", "6"}[std::size_t(i)]);
        // This stored distance disagrees with the points (1.5, 2) and (4.5, 6), which lie 5.00
        // apart, so a page that showed the stored item would fail.
        daten.SetSpeziellWert(4, 4, "99.99");
        CPP_Zel1 seite(art.vorlage1);
        seite.SetDaten(&daten);
        ASSERT_TRUE(seite.create(nullptr));
        // Loading reads field 2 only: the distance is computed again.
        EXPECT_EQ(seite.itemText(1072), "1.5");
        EXPECT_EQ(seite.itemText(1073), "2.0");
        EXPECT_EQ(seite.itemText(CPP_Zel1::kDistanz), "5.00");
        EXPECT_TRUE(seite.control<platform::EditControl>(CPP_Zel1::kDistanz)->isReadOnly());

        const auto tippe = [&seite](int id, const std::string& text) {
            seite.setItemText(id, text);
            seite.notifyFrom(platform::NotifyInfo{id, platform::Notification::KillFocus});
        };
        // The cell is rounded before the distance is formed: 0,04 becomes 0.0 and (0, 0) to (3, 4)
        // gives 5.00, while an unrounded 0.04 would give 4.98.
        tippe(1072, "0,04");
        tippe(1073, "0");
        tippe(1074, "3");
        tippe(1075, "4");
        EXPECT_EQ(seite.itemText(1072), "0.0");
        EXPECT_EQ(seite.itemText(CPP_Zel1::kDistanz), "5.00");
        tippe(1075, "");
        EXPECT_EQ(seite.itemText(CPP_Zel1::kDistanz), "");
        // No focus loss is sent here, so storing itself has to turn -4 into -4.0 and form the
        // distance again.
        seite.setItemText(1075, "-4");
        seite.StoreVersuchDaten();
        EXPECT_EQ(daten.GetSpeziellFeld(2), "0.0|0.0|3.0|-4.0");
        EXPECT_EQ(daten.GetSpeziellFeld(4), "0.0|0.0|3.0|-4.0|5.00");

        // Page 2 has no controls and stores nothing.
        CPP_Zel2 leer(art.vorlage2);
        leer.m_pVersuch = nullptr;
        ASSERT_TRUE(leer.create(nullptr));
        leer.StoreVersuchDaten();
        EXPECT_EQ(daten.GetSpeziellFeld(4), "0.0|0.0|3.0|-4.0|5.00");
    }
}

} // namespace
} // namespace pages::compaction::ui
