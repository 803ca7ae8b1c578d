/*
 * Builds a text report of the registered test pages and whether their dialog templates exist. For
 * each row of the test-type table it creates the test object, lets the registered factory
 * construct the pages, and looks up each page's template id in the program resources. The
 * general-data page is replaced by an object that ignores everything, as no page is shown.
 */
#include "pages/base/ui/seiten_inventar.h"

#include "common/caption_table.h"
#include "common/pruefarten.h"
#include "pages/base/ui/allgemeine_daten.h"
#include "pages/base/ui/test_seiten.h"
#include "platform/resources/resource_set.h"
#include "testobjects/versuche.h"

namespace pages::base::ui {

namespace {

// The pages are only constructed, never shown: nothing reaches the general-data page.
class OhneAllgemeineDaten : public AllgemeineDaten {
public:
    std::string Schicht() const override { return {}; }
    void SetSchicht(const std::string&) override {}
    std::string Bemerkung() const override { return {}; }
    void SetBemerkung(const std::string&) override {}
    void ZeigeWerte() override {}
};

} // namespace

std::string SeitenInventar()
{
    std::string text;
    common::CCaptionTable captions;
    // The built-in table: always there.
    (void)captions.Load();
    OhneAllgemeineDaten allgemein;
    const platform::ResourceSet& resourcen = platform::programResources();
    for (const common::Pruefart& zeile : common::Pruefarten()) {
        const SeitenFabrik* fabrik = TestSeitenFabrik(zeile.pruefart);
        // A type without a registered factory adds no line at all, not even one with a count of 0.
        if (!fabrik)
            continue;
        const auto versuch =
            testobjects::createVersuch(zeile.pruefart, zeile.variante, testobjects::VorlagenAus(resourcen));
        // The context and the test object are declared before the pages and so are destroyed after
        // them.
        SeitenKontext kontext{captions, versuch.get(), &allgemein, zeile.pruefart, zeile.variante, {}};
        const std::vector<TestSeite> seiten = (*fabrik)(kontext);
        text += "seiten " + std::to_string(zeile.pruefart) + " " + std::to_string(zeile.variante) + " " +
                std::to_string(seiten.size()) + "\n";
        for (const TestSeite& seite : seiten) {
            // An entry without a page object is reported with id 0.
            const int id = seite.seite ? seite.seite->templateId() : 0;
            text += "seitenvorlage " + std::to_string(zeile.pruefart) + " " + std::to_string(id) +
                    (resourcen.dialogTemplate(id) ? " da\n" : " fehlt\n");
        }
    }
    return text;
}

} // namespace pages::base::ui
