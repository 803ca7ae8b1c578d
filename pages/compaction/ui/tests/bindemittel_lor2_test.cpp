/*
 * Starts the editor twice in one environment, first with a protocol of type 1009, then of 1010,
 * and switches tabs to compare the captions and states of the view's buttons. In the second run a
 * scripted answer picks a row in the reference dialog, and the page's edits show whether its
 * values arrived. The page groups have to be registered before the first start, as the casts
 * expect their pages.
 */
#include "editor/tests/editor_lauf.h"
#include "pages/compaction/ui/bindemittel_seiten.h"
#include "pages/compaction/ui/bodenaustausch_seiten.h"
#include "pages/compaction/ui/pp_bindemittel1.h"
#include "pages/compaction/ui/pp_bodenaustausch.h"
#include "platform/ui/controls.h"
#include "platform/ui/modal_script.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The two recommendations in the editor as the program runs them: the view's buttons that their
// pages serve are enabled, the others not, and the reference choice finds the side file of the
// measure the editor was handed.
namespace pages::compaction::ui {
namespace {

using namespace editor::testing;

struct Knoepfe {
    std::vector<std::string> text;
    std::vector<bool> an;
};

// Both vectors are indexed by the button id minus 201, so an[0] belongs to button 201.
Knoepfe knoepfe(editor::CPrufexView& view)
{
    Knoepfe k;
    for (int id = 201; id <= 204; ++id) {
        k.text.push_back(view.itemText(id));
        k.an.push_back(view.item(id)->isEnabled());
    }
    return k;
}

TEST(EmpfehlungEditorTest, ButtonsOfTheRecommendationPages)
{
    registerBindemittelSeiten();
    registerBodenaustauschSeiten();
    EditorUmgebung umgebung;
    {
        auto app = starteNeuesProtokoll(umgebung, "1009", "BV", "240101120000", "{|Norm}{Damm||||||||||||||}{}");
        ASSERT_TRUE(app);
        editor::CPrufexView& view = ansicht(*app);
        ASSERT_TRUE(dynamic_cast<CPP_Bindemittelmenge1*>(view.Seite(0)));
        zeigeTab(view, 1);
        const Knoepfe k = knoepfe(view);
        EXPECT_EQ(k.text, (std::vector<std::string>{"Proctorversuch", "Bindemittel", "", ""}));
        EXPECT_EQ(k.an, (std::vector<bool>{true, true, false, false}));
        app->ExitInstance();
    }
    {
        // Written before the button opens the list. The last brackets hold 45.2, 120.3 and their
        // ratio, 120.3 / 45.2 = 2.66.
        umgebung.runtimeDatei("bezugsPlattendruck.[Strasse.lor]",
                              "[0007][Nord|km 3|Planum|Mitte|GW|Grube|nass||0007|20240305|||Huber|||][45.2|120.3|2.66]"
                              "\r\n");
        auto app = starteNeuesProtokoll(umgebung, "1010", "BA", "240101120001", "{|Norm}{Damm||||||||||||||}{}");
        ASSERT_TRUE(app);
        editor::CPrufexView& view = ansicht(*app);
        auto* seite = dynamic_cast<CPP_Bodenaustauschdicke1*>(view.Seite(0));
        ASSERT_TRUE(seite);
        ASSERT_TRUE(dynamic_cast<CPP_Bodenaustauschdicke2*>(view.Seite(1)));
        zeigeTab(view, 2);
        EXPECT_EQ(knoepfe(view).an, (std::vector<bool>{false, false, false, false}));
        zeigeTab(view, 1);
        const Knoepfe k = knoepfe(view);
        EXPECT_EQ(k.text[0], "Plattendruckvers.");
        EXPECT_EQ(k.an, (std::vector<bool>{true, false, false, false}));

        platform::ModalScript script;
        // Queued before OnButton, which runs the dialog modally and returns only after it has
        // closed.
        script.answerDialog([](platform::Dialog& d) {
            auto* liste = d.control<platform::ReportListControl>(11300);
            // One row in the file gives two in the list; 0007 is the second, index 1.
            EXPECT_EQ(liste->getItemCount(), 2);
            liste->setSelectedItem(1);
            d.command(201);
            // The values are expected on the page despite this result, as command 201 has already
            // taken the choice.
            return platform::IDCANCEL;
        });
        view.OnButton(201);
        EXPECT_TRUE(script.failures().empty());
        EXPECT_EQ(seite->itemText(CPP_Bodenaustauschdicke1::kReferenz), "0007");
        EXPECT_EQ(seite->itemText(CPP_Bodenaustauschdicke1::kEv2), "120.3");
        app->ExitInstance();
    }
}

} // namespace
} // namespace pages::compaction::ui
