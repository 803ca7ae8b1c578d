#include "browser/ui/tests/browser_liste_fixture.h"
#include "common/pruefarten.h"
#include "common/text_helpers.h"
#include "pages/base/gruppen.h"
#include "pages/classification/terzaghi_auswertung.h"
#include "platform/core/cp1252.h"
#include "platform/core/cp1252_literal.h"
#include "testobjects/versuche.h"

#include <QProcess>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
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

// Where a row's stored fields come from: written out (speziell), or the example input of the
// type's printed-page fuzz target (renderer/tests/data/<beispiel>), which holds what the pages
// store for their printed page: field 4, and after the separator (if any) field 5; with
// ersteByte the first byte only picks the layout and is skipped; with halb the two halves are
// fields 2 and 6.
enum class Teilung { Ganz, Null, Zeile, ErstesByte, Halb };

// Filter stability: the printed fields as the page stores them from its inputs (field 2): the
// soil's d85 0.25 against filter 1's d15 1.0.
std::string terzaghiGespeichert()
{
    const std::string eingaben = "{}{}{|0.063@5.0@0.25@30.0@1@80.0|0.063@1.0@2@10.0||0.050@0.100@0.250@@1@BV-1|"
                                 "1.000@2.000@3.100@@0@BV-2|@@@@0@}";
    pages::classification::TerzaghiDaten daten;
    pages::classification::LadeTerzaghi(daten, eingaben);
    pages::classification::CalcFilterstabilitaet(daten);
    common::CVersuchData versuch;
    for (int feld = 0; feld < 7; ++feld)
        versuch.SetSpeziellFeld(feld, common::GetFeld(eingaben, '{', '}', feld));
    pages::classification::SpeichereTerzaghi(daten, versuch);
    std::string speziell;
    for (int feld = 0; feld < 7; ++feld)
        speziell += "{" + versuch.GetSpeziellFeld(feld) + "}";
    return speziell;
}

struct DruckFall {
    const char* pruefart;
    int variante;
    std::string speziell;
    const char* beispiel = nullptr;
    Teilung teilung = Teilung::Ganz;
    std::string (*gespeichert)() = nullptr;
    // Texts the printed pages show (Windows-1252): captions and values of their tables.
    std::vector<std::string> texte = {};
};

const std::vector<DruckFall> kDruckFaelle = {
    {"1000",
     0,
     "",
     "fuzz_kornverteilung_seite/beispiel",
     Teilung::Null,
     nullptr,
     {"Siebdurchgangssummen", "Einwaage", "1000.0 g", "150.0"}},
    {"1001", 0, "", "fuzz_proctor_seite/beispiel", Teilung::Null, nullptr, {"Trockendichte", "1.935", "4250.0"}},
    {"1002",
     0,
     "",
     "fuzz_verdichtung_seite/verdichtung",
     Teilung::ErstesByte,
     nullptr,
     {"Feuchtdichte", "1.905", "1050.0"}},
    {"1003", 0, "", "fuzz_fallplatte_seite/beispiel", Teilung::Null, nullptr, {"E vd IST", "44.1", "LFG 1"}},
    {"1004",
     0,
     "",
     "fuzz_rammsondierung_seite/beispiel",
     Teilung::Null,
     nullptr,
     {"Eindringtiefe T [m]", "DPL 5", "Sand"}},
    {"1005", 0, "", "fuzz_plattendruck_seite/beispiel", Teilung::Null, nullptr, {"Erstbelastung", "750", "Schotter"}},
    {"1006",
     0,
     "",
     "fuzz_zustandsgrenzen_seite/beispiel",
     Teilung::Null,
     nullptr,
     {"Schlagzahl", "0.446", "wl = 0.429"}},
    {"1007",
     0,
     "",
     "fuzz_verdichtung_seite/troxler",
     Teilung::ErstesByte,
     nullptr,
     {"Bestimmung der Trockendichte", "1.821", "2.020"}},
    {"1008",
     0,
     "",
     "fuzz_korndichte_seite/beispiel",
     Teilung::Ganz,
     nullptr,
     {"Rohdichte (Teilversuch)", "0.998205", "2.639"}},
    {"1009",
     0,
     "",
     "fuzz_bindemittel_seite/beispiel",
     Teilung::Zeile,
     nullptr,
     {"Proctordichte", "1.850", "2701 - 0001 - PV"}},
    {"1010",
     0,
     "",
     "fuzz_bindemittel_seite/bodenaustausch",
     Teilung::Zeile,
     nullptr,
     {cp1252<"Einbaustärke">, "86.0", "2.15"}},
    {"1011", 0, "", "fuzz_wassergehalt_seite/beispiel", Teilung::Ganz, nullptr, {"Mittelwert:", "0.235", "130.0"}},
    {"1012", 0, "", "fuzz_fallplatte_seite/beispiel", Teilung::Null, nullptr, {"E vd IST", "44.1", "12.50"}},
    {"1013",
     0,
     "",
     "fuzz_glueverlust_seite/beispiel",
     Teilung::Ganz,
     nullptr,
     {cp1252<"Glühverlust Mittelwert">, "0.063", "T2"}},
    // Sedimentation: constants and two readings (field 4 as the page stores it).
    {"1014",
     0,
     "{}{}{}{}{H 1@27.50@65.00@0.5@16.5@14.25@3.0@2.650@50.00@0.063|@1@25.0@25.5@20.00@0.0514@0.00@25.50@81.90@|"
     "1@30@18.0@18.5@21.50@0.0053@0.28@18.78@60.30@}",
     nullptr,
     Teilung::Ganz,
     nullptr,
     {cp1252<"Aräometerablesung">, "81.90", "0.0053"}},
    {"1015", 0, "", nullptr, Teilung::Ganz, &terzaghiGespeichert, {"D-Summe", "BV-1", "80.0"}},
    // Lime content: 10 g and 12 g give 1.7 and 1.4 %, mean 1.55 (field 4 as the page stores it).
    {"1016",
     0,
     "{}{}{}{}{10.00@12.00|20.0@20.0|101.30@101.30|30.00@30.00|40.00@40.00|37.12@37.12|0.167@0.167|27.84@27.84|"
     "0.125@0.125|0.013@0.010|0.004@0.003|1.7@1.4|1.55}",
     nullptr,
     Teilung::Ganz,
     nullptr,
     {"Kalkgehalt ( i.M.)", "1.55", "0.167"}},
    {"1017",
     1,
     "",
     "fuzz_wasserdlkb_seite/konstant",
     Teilung::Zeile,
     nullptr,
     {cp1252<"hydraulischer Höhenunterschied">, "78.54", "Sonderprobe"}},
    {"1017",
     2,
     "",
     "fuzz_wasserdlkb_seite/konstant",
     Teilung::Zeile,
     nullptr,
     {"Standrohrquerschnitt", "78.54", "Sonderprobe"}},
    {"1018", 1, "", "fuzz_grafmisch_seite/vergleich", Teilung::Halb, nullptr, {"Kommentar", "01.01.2024", "P-1"}},
    {"1018", 2, "", "fuzz_grafmisch_seite/vergleich", Teilung::Halb, nullptr, {"Kommentar", "01.01.2024", "P-1"}},
    {"1020", 0, "", "fuzz_notiz_seite/beispiel", Teilung::Ganz, nullptr, {"Notiz-Nr.", "Zeile 1", "Zeile 2"}},
};

// The special data of a row.
std::string speziell(const DruckFall& f)
{
    if (f.gespeichert)
        return f.gespeichert();
    if (!f.beispiel)
        return f.speziell;
    const std::string text = browser::testing::readBytes(fs::path(LOR_RENDERER_BEISPIELE) / f.beispiel);
    std::string felder[7];
    const auto teile = [&text](std::size_t pos) {
        return std::pair{text.substr(0, pos), pos == std::string::npos ? std::string() : text.substr(pos + 1)};
    };
    switch (f.teilung) {
    case Teilung::Ganz:
        felder[4] = text;
        break;
    case Teilung::Null:
        std::tie(felder[4], felder[5]) = teile(text.find('\0'));
        break;
    case Teilung::Zeile:
        std::tie(felder[4], felder[5]) = teile(text.find('\n'));
        break;
    case Teilung::ErstesByte:
        felder[4] = text.substr(1);
        break;
    case Teilung::Halb:
        felder[2] = text.substr(0, text.size() / 2);
        felder[6] = text.substr(text.size() / 2);
        break;
    }
    std::string ergebnis;
    for (const std::string& feld : felder)
        ergebnis += "{" + feld + "}";
    return ergebnis;
}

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
        p->SetDaten(kAllgemein, speziell(f));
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
        if (art.layout && testobjects::createVersuch(art.pruefart, art.variante, {})) {
            EXPECT_TRUE(faelle.count({art.pruefart, art.variante})) << art.pruefart << "/" << art.variante;
        }
}

TEST_F(DruckTabellenTest, OneProtocolOfEachTypePrintsItsFilledTables)
{
    int n = 0;
    for (const DruckFall& f : kDruckFaelle) {
        SCOPED_TRACE(std::string(f.pruefart) + "/" + std::to_string(f.variante));
        const std::string text = drucke(f, "T" + std::to_string(n++));
        if (std::getenv("LOR_DRUCK_TEXTE"))
            std::printf("==== %s/%d\n%s\n", f.pruefart, f.variante, text.c_str());
        EXPECT_FALSE(f.texte.empty());
        for (const std::string& t : f.texte) {
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        }
    }
}

} // namespace
} // namespace browser::ui
