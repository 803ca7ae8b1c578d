#include "common/ui/tests/vorlagen_pruefung.h"
#include "platform/core/cp1252_literal.h"
#include "platform/core/files.h"
#include "platform/resources/resource_set.h"
#include "platform/ui/dialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Every dialog and page template of the built programs, as a user meets it: a click at the
// centre of a control reaches that control, and every text fits its control. The templates come
// from the programs themselves (they write what is compiled into them), so a template added to
// any program later is walked without a change here.
namespace {

namespace fs = std::filesystem;
using common::ui::testing::Klick;

struct Programm {
    const char* name;
    const char* pfad;
};
const Programm kProgramme[] = {{"lor", LOR_PROGRAMM_LOR}, {"lor1", LOR_PROGRAMM_LOR1}, {"lor2", LOR_PROGRAMM_LOR2}};

// A template of one program's scripts.
struct Vorlage {
    std::string programm;
    std::string skript;
    int id = 0;
    const platform::ResourceSet* ressourcen = nullptr;
};

// The resources compiled into a program, as it writes them out.
std::unique_ptr<platform::ResourceSet> ressourcenVon(const Programm& p, const fs::path& ordner,
                                                     std::map<int, std::string>& skriptVon)
{
    fs::create_directories(ordner);
    const std::string befehl = std::string(platform::kEingebetteteDateienVariable) + "='" + ordner.string() + "' '" +
                               p.pfad + "' >/dev/null 2>&1";
    if (std::system(befehl.c_str()) != 0)
        return nullptr;
    auto set = std::make_unique<platform::ResourceSet>();
    for (const auto& eintrag : fs::directory_iterator(ordner)) {
        const std::string name = eintrag.path().filename().string();
        if (eintrag.path().extension() != ".rc")
            continue;
        const auto text = platform::readBinaryFile(eintrag.path());
        if (!text)
            return nullptr;
        const auto r = set->addScript(text.value(), name, platform::folderIncludeResolver(ordner.string()));
        if (!r) {
            ADD_FAILURE() << p.name << " " << name << ": " << r.error().message;
            continue;
        }
        for (const auto& d : set->scripts().back().dialogs)
            skriptVon[d.id.number] = name;
    }
    return set;
}

class VorlagenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ordner = new QTemporaryDir;
        vorlagen = new std::vector<Vorlage>;
        skripte = new std::map<std::string, std::set<std::string>>;
        std::set<std::pair<std::string, int>> gesehen;
        for (const Programm& p : kProgramme) {
            std::map<int, std::string> skriptVon;
            auto set = ressourcenVon(p, fs::path(ordner->path().toStdString()) / p.name, skriptVon);
            ASSERT_NE(set, nullptr) << p.name << " did not write its resources";
            for (const auto& [id, skript] : skriptVon)
                (*skripte)[p.name].insert(skript);
            for (const auto& [id, skript] : skriptVon)
                if (gesehen.insert({skript, id}).second) // a script shared by several programs once
                    vorlagen->push_back(Vorlage{p.name, skript, id, set.get()});
            mengen().push_back(std::move(set));
        }
    }
    static void TearDownTestSuite()
    {
        delete vorlagen;
        delete skripte;
        mengen().clear();
        delete ordner;
    }
    static std::vector<std::unique_ptr<platform::ResourceSet>>& mengen()
    {
        static std::vector<std::unique_ptr<platform::ResourceSet>> m;
        return m;
    }

    // The template built and shown as the program shows it: a page (a child template) inside
    // a window of its own size, as under its tab; any other dialog as a window.
    struct Gezeigt {
        std::unique_ptr<QWidget> wirt;
        std::unique_ptr<platform::Dialog> dialog;
    };
    static Gezeigt zeige(const Vorlage& v)
    {
        Gezeigt g;
        g.dialog = std::make_unique<platform::Dialog>(v.id, *v.ressourcen);
        const bool kind = g.dialog->dialogTemplate()->style & platform::WS_CHILD;
        if (kind) {
            g.wirt = std::make_unique<QWidget>();
            EXPECT_TRUE(g.dialog->create(g.wirt.get()));
            g.wirt->resize(g.dialog->size());
            g.dialog->show();
            g.wirt->show();
        } else {
            EXPECT_TRUE(g.dialog->create());
            g.dialog->show();
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(g.dialog->window()));
        return g;
    }

    static QTemporaryDir* ordner;
    static std::vector<Vorlage>* vorlagen;
    static std::map<std::string, std::set<std::string>>* skripte; // the scripts each program embeds
};

QTemporaryDir* VorlagenTest::ordner = nullptr;
std::vector<Vorlage>* VorlagenTest::vorlagen = nullptr;
std::map<std::string, std::set<std::string>>* VorlagenTest::skripte = nullptr;

TEST_F(VorlagenTest, EveryProgramHoldsTemplates)
{
    std::map<std::string, int> anzahl;
    for (const Vorlage& v : *vorlagen)
        ++anzahl[v.programm];
    for (const Programm& p : kProgramme) {
        EXPECT_GT(anzahl[p.name], 0) << p.name;
    }
}

// Texts of the layouts that are easy to get wrong: doubled and leading blanks, quotes, line
// breaks and umlauts. Each is held by a control or is the caption of its template, byte for byte
// (Windows-1252).
struct LayoutText {
    const char* programm;
    int vorlage;
    const char* text;
};
const LayoutText kLayoutTexte[] = {
    {"lor2", 3058, "  Wassergehalt"},
    {"lor2", 3058, " Verdichtungsgrad Ist / Soll"},
    {"lor2", 3072, "  Wassergehalt"},
    {"lor2", 3072, " Verdichtungsgrad Ist/Soll"},
    {"lor2", 3053, " Ansatzpunkt  \"AP\""},
    {"lor2", 3053, cp1252<" NN - Höhe      AP">},
    {"lor2", 3069, cp1252<"Überkorn  (<=25%)">},
    {"lor2", 3075, "Erst-\nbelastung"},
    {"lor2", 130, " Kopfzeilenauswahl"},
    {"lor", 154,
     cp1252<
         "Wassergehalte, Anteile (z.B. Porenanteile) u. Ä. als \"%\" drucken,\nalso z. B. \"2.5%\" statt \"0.025\".">},
    {"lor", 183, cp1252<"  Maßnahmevorgabedaten">},
    {"lor", 193, cp1252<"Maßnahme-Präfix \nfür die Protokollnummern:">},
};

TEST_F(VorlagenTest, TheTemplatesHoldTheTextsOfTheLayouts)
{
    for (const LayoutText& soll : kLayoutTexte) {
        SCOPED_TRACE(std::string(soll.programm) + " " + std::to_string(soll.vorlage) + " \"" + soll.text + "\"");
        const platform::RcDialog* t = nullptr;
        for (const Vorlage& v : *vorlagen)
            if (v.programm == soll.programm && v.id == soll.vorlage)
                t = v.ressourcen->dialog(v.id);
        if (!t) {
            ADD_FAILURE() << "no such template";
            continue;
        }
        bool gefunden = t->caption == soll.text;
        for (const platform::RcControl& c : t->controls)
            gefunden = gefunden || c.title.text == soll.text;
        EXPECT_TRUE(gefunden);
    }
}

// Where two controls that take clicks overlap and the earlier one covers the centre of the later
// one, the click goes to the earlier one, as on Windows. These are the overlaps the layouts
// have: "<script> <template> <clicked control> <covering control>".
const std::set<std::string> kUeberdeckungen = {};

TEST_F(VorlagenTest, AClickAtTheCentreOfAControlReachesIt)
{
    for (const Vorlage& v : *vorlagen) {
        SCOPED_TRACE(v.programm + " " + v.skript + " " + std::to_string(v.id));
        Gezeigt g = zeige(v);
        platform::Dialog& d = *g.dialog;
        const auto& steuer = d.dialogTemplate()->controls;
        for (const Klick& k : common::ui::testing::klickeJedeMitte(d)) {
            if (!k.erreichtNichts && k.erreicht == k.index)
                continue;
            const std::string geklickt = common::ui::testing::steuerName(d, k.index);
            if (k.erreichtNichts) {
                ADD_FAILURE() << "the click at the centre of " << geklickt << " reached no control";
                continue;
            }
            const std::string deckend = common::ui::testing::steuerName(d, k.erreicht);
            const bool frueherUndKlickbar =
                k.erreicht < k.index && common::ui::testing::nimmtKlicks(steuer[k.erreicht]);
            const std::string eintrag = v.skript + " " + std::to_string(v.id) + " " + geklickt + " " + deckend;
            EXPECT_TRUE(frueherUndKlickbar && kUeberdeckungen.count(eintrag))
                << "the click at the centre of " << geklickt << " reached " << deckend << " (\"" << eintrag << "\")";
        }
    }
}

// Texts cut on the original as well: the layouts give these rectangles, and the text does not
// fit them even in the design font. "<script> <template> <control>".
const std::set<std::string> kAuchImOriginalAbgeschnitten = {
    "proctor.rc 3012 30101", // "Proctorzylinder  Typ" needs two lines in a one-line caption
    "proctor.rc 3012 30003", // "manuell": the text is a pixel higher than the button's inside
};

TEST_F(VorlagenTest, EveryTextFitsItsControlInTheProgramFonts)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchX(), 96.0);
    for (const Vorlage& v : *vorlagen) {
        SCOPED_TRACE(v.programm + " " + v.skript + " " + std::to_string(v.id));
        Gezeigt g = zeige(v);
        const platform::Dialog& d = *g.dialog;
        if (const auto fehlt = common::ui::testing::schriftFehlt(d))
            ADD_FAILURE() << *fehlt;
        for (const auto& b : common::ui::testing::textePassenNicht(d)) {
            const std::string eintrag =
                v.skript + " " + std::to_string(v.id) + " " + common::ui::testing::steuerName(d, b.index);
            EXPECT_TRUE(kAuchImOriginalAbgeschnitten.count(eintrag))
                << "\"" << b.text << "\": " << b.grund << " (\"" << eintrag << "\")";
        }
    }
}

// Where a frame's line crosses an input control the control is cut: the line is drawn over it
// (the frame lies above the controls declared after it). "<script> <template> <frame> <control>".
const std::set<std::string> kRahmenDurchSteuer = {
    // The layout gives these rectangles: a black frame round each party's rows, on the borders of
    // their first edit and of the list beside them.
    "massnahmedaten.rc 148 #6(line 78) 40302",
    "massnahmedaten.rc 148 #6(line 78) 1035",
    "massnahmedaten.rc 148 #16(line 88) 40702",
    "massnahmedaten.rc 148 #16(line 88) 34500",
};

TEST_F(VorlagenTest, NoFrameLineRunsThroughAnInputControl)
{
    for (const Vorlage& v : *vorlagen) {
        SCOPED_TRACE(v.programm + " " + v.skript + " " + std::to_string(v.id));
        Gezeigt g = zeige(v);
        for (const std::string& b : common::ui::testing::rahmenDurchSteuer(*g.dialog)) {
            const std::string eintrag = v.skript + " " + std::to_string(v.id) + " " + b;
            EXPECT_TRUE(kRahmenDurchSteuer.count(eintrag))
                << "a frame line runs through a control (\"" << eintrag << "\")";
        }
    }
}

// The child templates of the editor that are not placed into its page area: the form view
// itself and the combo box sheet of the header line dialog.
const std::set<std::string> kKeineEditorSeiten = {"prufex_view.rc 101", "kopfzeilen.rc 131"};

// Controls that lie outside their window as the layouts give them: "<script> <template> <control>".
const std::set<std::string> kAusserhalbGewollt = {
    "massnahmedaten.rc 150 1110", // the measure file's path runs 3 units below the dialog's bottom
    "kopfzeilen.rc 131 1010",     // the protocol number box lies outside; a static shows the number
};

// Every visible control lies inside the window that shows it, so that it is seen whole and can be
// used: a dialog's client area, or, for a page of the editor, the page area (511 by 337 units)
// that the editor sizes every page to, whatever its template's size.
TEST_F(VorlagenTest, EveryVisibleControlLiesInsideItsWindow)
{
    for (const Vorlage& v : *vorlagen) {
        SCOPED_TRACE(v.programm + " " + v.skript + " " + std::to_string(v.id));
        Gezeigt g = zeige(v);
        const platform::Dialog& d = *g.dialog;
        const platform::RcDialog* t = d.dialogTemplate();
        const bool seite = (t->style & platform::WS_CHILD) && (*skripte)["lor2"].count(v.skript) &&
                           !kKeineEditorSeiten.count(v.skript + " " + std::to_string(v.id));
        const QRect fenster = seite ? d.units().toPixels(0, 0, 511, 337) : QRect(QPoint(0, 0), d.size());
        const auto& widgets = d.templateControls();
        for (std::size_t i = 0; i < t->controls.size() && i < widgets.size(); ++i) {
            if (!(t->controls[i].style & platform::WS_VISIBLE))
                continue;
            const QRect r(widgets[i]->mapTo(&d, QPoint(0, 0)), widgets[i]->size());
            const std::string eintrag =
                v.skript + " " + std::to_string(v.id) + " " + common::ui::testing::steuerName(d, i);
            if (!fenster.contains(r)) {
                EXPECT_TRUE(kAusserhalbGewollt.count(eintrag))
                    << "the control reaches beyond its " << (seite ? "page area" : "window") << " (\"" << eintrag
                    << "\")";
            }
        }
    }
}

} // namespace
