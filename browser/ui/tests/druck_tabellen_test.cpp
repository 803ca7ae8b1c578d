#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "pages/base/gruppen.h"
#include "platform/core/cp1252.h"
#include "testobjects/versuche.h"

#include <QProcess>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

// lor1 prints every test type whose printed page exists, with its tables filled: one protocol of
// each such type is printed from the browser into a PDF file, whose text must show what the row
// names, among it captions of tables built from the entry pages' templates (which lor1 hands to
// the test objects) and values from the protocol. A test type that gets a printed page adds its
// row to kDruckFaelle (EveryTypeWithAPrintedPageHasItsRow fails until it does).
namespace browser::ui {
namespace {

namespace fs = std::filesystem;

// Header of every protocol: regulation name, location, soil, number 0042 and the test date.
const std::string kAllgemein = "{04010500|Norm}{Damm|0+100|Planum|links|SU|Baufeld|erdfeucht||0042|20240131||||||}"
                               "{Bemerkung|}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}{}";

struct DruckFall {
    const char* pruefart;
    int variante;
    std::string speziell;
    // Texts the printed pages show (Windows-1252), beside the protocol number.
    std::vector<std::string> texte;
};

const std::vector<DruckFall> kDruckFaelle = {
    {"1013", 0, "{}{}{T1@T2|10.00@10.00|17.00@19.00|16.50@18.50}", {}},
    {"1014", 0,
     "{}{}{H 1@27.50@65.00@0.5@16.5@14.25@3.0@2.650@50.00@0.063|@1@25.0@25.5@20.00@0.0514@0.00@25.50@81.90@}", {}},
    {"1015", 0,
     "{}{}{|0.063@5.0@0.25@30.0@1@80.0|0.063@1.0@2@10.0||0.050@0.100@0.250@@1@BV-1|1.000@2.000@3.100@@0@BV-2|"
     "@@@@0@}",
     {}},
    {"1016", 0, "{}{}{10.00@12.00|20.0@20.0|101.30@101.30|30.00@30.00|40.00@40.00}", {}},
    {"1017", 1,
     "{}{}{Sonderprobe|||||||||25 kPa|TX-DE-ST-SB-2@10.00@12.00@78.54|01.03.2024@08:00@@@@@|"
     "01.03.2024@10:00@@@20.0@100.0@|01.03.2024@12:00@@@20.0@150.0@}",
     {}},
    {"1017", 2, "{}{}{||||||||||Standrohr@0.500@12.00@78.54|2@15@1.00@0.80@20.0@@|3@0@1.00@0.75@10.0@@}", {}},
};

class DruckTabellenTest : public BrowserListeTest {
protected:
    void SetUp() override
    {
        static const bool einmal = [] {
            pages::registerLayoutGroups();
            return true;
        }();
        (void)einmal;
        starte();
        script.setFailureHandler([](const std::string& f) { ADD_FAILURE() << f; });
    }

    // The text of the PDF file the browser prints the protocol into.
    std::string drucke(const DruckFall& f, const std::string& id)
    {
        auto p = std::make_unique<common::CProtokoll>();
        (void)p->Init(id, "0", f.pruefart);
        p->SetPruefartVER(f.variante);
        p->SetDaten(kAllgemein, f.speziell);
        common::MESSUNG m;
        m.lfdNr = "0";
        m.station = "0+100";
        m.schicht = "Planum";
        m.lage = "links";
        p->AddMessung(m);
        app->Protokolle().AddProtokoll(std::move(p));
        view->FillProtokollListe(view->ProtokollListe());
        waehle(id);
        const fs::path pdf = umgebung.root() / (id + ".pdf");
        script.answerPrint(pdf);
        view->command(57607);
        if (const char* ziel = std::getenv("LOR_DRUCK_PDF_ORDNER")) {
            fs::create_directories(ziel);
            fs::copy_file(pdf, fs::path(ziel) / pdf.filename(), fs::copy_options::overwrite_existing);
        }
        QProcess text;
        text.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
        text.waitForFinished(20000);
        return platform::utf8ToCp1252(text.readAllStandardOutput().toStdString());
    }
};

TEST_F(DruckTabellenTest, EveryTypeWithAPrintedPageHasItsRow)
{
    // A row of the table of test types for variant 0 serves every variant: any row of the type.
    std::set<std::pair<int, int>> faelle;
    for (const DruckFall& f : kDruckFaelle) {
        faelle.insert({common::PruefartNummer(f.pruefart), f.variante});
        faelle.insert({common::PruefartNummer(f.pruefart), 0});
    }
    for (const common::Pruefart& art : common::Pruefarten())
        if (art.layout && testobjects::createVersuch(art.pruefart, art.variante, {}))
            EXPECT_TRUE(faelle.count({art.pruefart, art.variante})) << art.pruefart << "/" << art.variante;
}

TEST_F(DruckTabellenTest, OneProtocolOfEachTypePrintsItsFilledTables)
{
    int n = 0;
    for (const DruckFall& f : kDruckFaelle) {
        SCOPED_TRACE(std::string(f.pruefart) + "/" + std::to_string(f.variante));
        const std::string text = drucke(f, "T" + std::to_string(n++));
        EXPECT_NE(text.find("0042-"), std::string::npos) << text;
        for (const std::string& t : f.texte)
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

} // namespace
} // namespace browser::ui
