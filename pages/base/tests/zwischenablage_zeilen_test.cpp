/*
 * Sends values through the copy and paste functions of the test types and checks that each one
 * returns to its own field. For each case in a table, a selector collects pointers to the fields
 * that take part, rueckweg fills them with distinct texts, copies them to clipboard lines and
 * pastes those into a fresh object. The same selector runs on source and target, so equal
 * positions mean the same field. A single test then walks the table and compares what was sent
 * with what arrived, allowing only for the replaced separator.
 */
#include "pages/classification/glueverlust_auswertung.h"
#include "pages/classification/kalkgehalt_auswertung.h"
#include "pages/classification/korndichte_auswertung.h"
#include "pages/classification/kornverteilung_auswertung.h"
#include "pages/classification/sedimentation_auswertung.h"
#include "pages/classification/wasserdlkb_auswertung.h"
#include "pages/classification/wassergehalt_auswertung.h"
#include "pages/classification/zustandsgrenzen_auswertung.h"
#include "pages/compaction/fallplatte_auswertung.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "pages/compaction/proctor_auswertung.h"
#include "pages/compaction/rammsondierung_auswertung.h"
#include "pages/compaction/troxler_auswertung.h"
#include "pages/compaction/verdichtung_auswertung.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace pages::classification;
using namespace pages::compaction;
using Felder = std::vector<std::string*>;
using Zeilen = std::vector<std::string>;

// What one value sent through a copy and a paste came back as.
struct Rueckgabe {
    // Both are copies, because the source and target objects end with rueckweg.
    std::string gesendet, empfangen;
};

// Every value a builder carries gets its own text, every other one with a "|" typed by mistake
// ("0|0", "1", "2|2", ...); a fresh page pastes the lines back.
template <class Daten, class FelderVon, class Kopieren, class Einfuegen>
std::vector<Rueckgabe> rueckweg(FelderVon felder, Kopieren kopieren, Einfuegen einfuegen)
{
    // The parentheses value-initialise the object, so plain numbers and flags in it start at zero
    // as well.
    Daten quelle = Daten();
    Felder q = felder(quelle);
    // Even positions get the separator, odd ones do not: 4 gives "4|4", 5 gives "5". As no text
    // occurs twice, a value that lands in a neighbouring field is noticed.
    for (std::size_t i = 0; i < q.size(); ++i)
        *q[i] = std::to_string(i) + (i % 2 ? "" : "|" + std::to_string(i));
    Daten ziel = Daten();
    // Runs before the paste, since a selector may also set a mode in the object that the reader
    // needs.
    Felder z = felder(ziel);
    // Deduced, because the builders do not all return the same type: the Rammsondierung gives one
    // string, the others a list of lines.
    const auto zeilen = kopieren(quelle);
    // Some paste functions take the lines first, others the target first. The check picks the
    // order that compiles, and the other call is discarded at compile time.
    if constexpr (requires { einfuegen(zeilen, ziel); })
        einfuegen(zeilen, ziel);
    else
        einfuegen(ziel, zeilen);
    // Pairs the fields by position. This needs a selector that returns the same fields in the same
    // order for both objects.
    std::vector<Rueckgabe> ergebnis;
    for (std::size_t i = 0; i < q.size(); ++i)
        ergebnis.push_back({*q[i], *z[i]});
    return ergebnis;
}

// Appends the address of each named member, row by row: for two members a and b the order is a0,
// b0, a1, b1. The array must outlive the list, which only points into it.
template <class Zeile, std::size_t N> void sammle(Felder& f, std::array<Zeile, N>& spalten, auto... glieder)
{
    for (Zeile& s : spalten)
        (f.push_back(&(s.*glieder)), ...);
}

// Joins the two column sets that the copy and paste functions take as separate arguments, so that
// rueckweg can handle them as one object.
struct Verdichtung {
    DichteSpalten dichte;
    GradSpalten grad;
};

// Same purpose as Verdichtung, with the Troxler columns in place of the density columns.
struct Troxler {
    TroxlerSpalten spalten;
    GradSpalten grad;
};

// Goes cell by cell and takes the rows from erste to the last for each, so erste = 1 leaves out
// the first row.
Felder wasserdlkbFelder(WasserdlkbDaten& d, std::initializer_list<int> zellen, int erste)
{
    Felder f;
    for (int zelle : zellen)
        for (int i = erste; i < kWdZeilen; ++i)
            f.push_back(&d.zeilen[std::size_t(i)][std::size_t(zelle)]);
    return f;
}

std::vector<Rueckgabe> wasserdlkb(bool veraenderlich)
{
    return rueckweg<WasserdlkbDaten>(
        [veraenderlich](WasserdlkbDaten& d) {
            // Set on the target as well as on the source, because the selector runs on both; the
            // two modes carry different cells.
            d.veraenderlich = veraenderlich;
            if (veraenderlich)
                return wasserdlkbFelder(d, {kWdMinuten, kWdSekunden, kWdH1, kWdH2, kWdTemperatur}, 0);
            // In this mode the first row takes part only with date and time, which are added
            // singly below. Its temperature and volume stay empty and are not compared.
            Felder f = wasserdlkbFelder(d, {kWdDatum, kWdUhrzeit, kWdTemperatur, kWdVolumen}, 1);
            f.push_back(&d.zeilen[0][kWdDatum]);
            f.push_back(&d.zeilen[0][kWdUhrzeit]);
            return f;
        },
        WasserdlkbZwischenablage, WasserdlkbEinfuegen);
}

// The table: each builder with the reader of its paste command.
const std::vector<std::pair<const char*, std::function<std::vector<Rueckgabe>()>>> kFaelle{
    {"wassergehalt",
     [] {
         // Wrapped in a function because the table is built before main; the round trip itself
         // runs only when the test calls the entry.
         return rueckweg<WassergehaltDaten>(
             [](WassergehaltDaten& d) {
                 Felder f;
                 sammle(f, d.zeilen, &WassergehaltZeile::tara, &WassergehaltZeile::feucht, &WassergehaltZeile::trocken);
                 return f;
             },
             WassergehaltZwischenablage, WassergehaltEinfuegen);
     }},
    {"glueverlust",
     [] {
         return rueckweg<GlueverlustDaten>(
             [](GlueverlustDaten& d) {
                 Felder f;
                 // Only measured values are listed here. A cell that is not selected stays empty
                 // and is not compared, so a new input that the builder carries has to be added to
                 // its selector.
                 for (auto& s : d.werte)
                     for (int z : {kGvM1, kGvM2, kGvM3})
                         f.push_back(&s[std::size_t(z)]);
                 return f;
             },
             GlueverlustZwischenablage, GlueverlustEinfuegen);
     }},
    {"kalkgehalt",
     [] {
         return rueckweg<KalkgehaltDaten>(
             [](KalkgehaltDaten& d) {
                 Felder f;
                 // Takes the whole index range including both ends, so this case depends on the
                 // constants between them being consecutive inputs.
                 for (auto& s : d.werte)
                     for (int z = kCaTrockenmasse; z <= kCaAblesungEnde; ++z)
                         f.push_back(&s[std::size_t(z)]);
                 return f;
             },
             KalkgehaltZwischenablage, KalkgehaltEinfuegen);
     }},
    {"korndichte",
     [] {
         return rueckweg<KorndichteDaten>(
             [](KorndichteDaten& d) {
                 Felder f;
                 for (auto& s : d.werte)
                     for (int z : {kKdMasseKolben, kKdVolumen, kKdTemperatur, kKdMasseProbe, kKdMasseWasser})
                         f.push_back(&s[std::size_t(z)]);
                 return f;
             },
             KorndichteZwischenablage, KorndichteEinfuegen);
     }},
    {"kornverteilung",
     [] {
         return rueckweg<Siebanalyse>(
             [](Siebanalyse& s) {
                 // Only the first element of schale and of masse takes part. The two leading
                 // fields get "0|0" and "1", so each weite falls on an even position and carries a
                 // separator, while each masse stays plain.
                 Felder f{&s.einwaage, &s.schale[0]};
                 for (SiebZeile& z : s.zeilen) {
                     f.push_back(&z.weite);
                     f.push_back(&z.masse[0]);
                 }
                 return f;
             },
             [](const Siebanalyse& s) { return s.ZwischenablageZeilen(); },
             [](const Zeilen& zeilen, Siebanalyse& s) { s.ZwischenablageEinfuegen(zeilen); });
     }},
    {"sedimentation",
     [] {
         return rueckweg<SedimentationDaten>(
             [](SedimentationDaten& d) {
                 Felder f;
                 // The head fields come first and shift the table: with an odd number of them the
                 // rows would start on a plain text, with an even number on one with a separator.
                 for (std::string& k : d.kopf)
                     f.push_back(&k);
                 for (auto& z : d.zeilen)
                     for (int c : {kSeStunden, kSeMinuten, kSeAblesung, kSeTemperatur})
                         f.push_back(&z[std::size_t(c)]);
                 return f;
             },
             SedimentationZwischenablage, SedimentationEinfuegen);
     }},
    {"wasserdlkb constant head", [] { return wasserdlkb(false); }},
    {"wasserdlkb falling head", [] { return wasserdlkb(true); }},
    {"zustandsgrenzen",
     [] {
         return rueckweg<ZustandsgrenzenDaten>(
             [](ZustandsgrenzenDaten& d) {
                 Felder f;
                 for (auto& s : d.spalten)
                     for (int z : {kZgTara, kZgTaraFeucht, kZgTaraTrocken})
                         f.push_back(&s[std::size_t(z)]);
                 // The blow counts lie outside the columns and need their own loop.
                 for (std::string& s : d.schlagzahlen)
                     f.push_back(&s);
                 return f;
             },
             ZustandsgrenzenZwischenablage,
             [](const Zeilen& zeilen, ZustandsgrenzenDaten& d) { ZustandsgrenzenAusZwischenablage(zeilen, d); });
     }},
    {"fallplatte",
     [] {
         return rueckweg<FallplattePunkte>(
             [](FallplattePunkte& p) {
                 Felder f;
                 // Four members per point keep the pattern fixed: s1 and s3 carry a separator in
                 // every point, s2 and tv do not.
                 sammle(f, p, &FallplattePunkt::s1, &FallplattePunkt::s2, &FallplattePunkt::s3, &FallplattePunkt::tv);
                 return f;
             },
             [](const FallplattePunkte& p) {
                 // The page puts the version and the sub-type code in front.
                 Zeilen zeilen{"1", "LD"};
                 // The loop keeps the returned list alive until it ends, so the reference into it
                 // stays valid while the lines are appended behind the two leading ones.
                 for (std::string& z : FallplatteZwischenablageZeilen(p))
                     zeilen.push_back(z);
                 return zeilen;
             },
             [](const Zeilen& zeilen, FallplattePunkte& p) { LeseFallplatteZwischenablage(zeilen, p); });
     }},
    {"plattendruck",
     [] {
         return rueckweg<LastPDaten>(
             [](LastPDaten& d) {
                 Felder f{&d.m_faktor, &d.m_durchmesser};
                 // Each block is an array of rows, and sammle appends them one block after the
                 // other behind factor and diameter.
                 for (LastPBlock& b : d.m_bloecke)
                     sammle(f, b, &LastPZeile::spannung, &LastPZeile::ablesung);
                 return f;
             },
             PlattendruckKopieren, [](const Zeilen& zeilen, LastPDaten& d) { PlattendruckEinfuegen(zeilen, d); });
     }},
    {"proctor",
     [] {
         return rueckweg<ProctorDaten>(
             [](ProctorDaten& d) {
                 Felder f{&d.ueberkorn, &d.wUeberkorn, &d.rhoUeberkorn, &d.korndichte};
                 // The first index of messwerte is the kind of measurement and the inner loop runs
                 // over its values, so all of kTara come before the first of kTaraTrocken.
                 for (int z : {kTara, kTaraTrocken, kTaraFeucht, kHoehe, kZylinderFeucht})
                     for (std::string& t : d.messwerte[std::size_t(z)])
                         f.push_back(&t);
                 return f;
             },
             ProctorZwischenablage, [](const Zeilen& zeilen, ProctorDaten& d) { ProctorEinfuegen(zeilen, d); });
     }},
    {"rammsondierung",
     [] {
         // Copy and paste work on a single string here, not on a list of lines. The reader returns
         // the blow counts, so a lambda assigns them to the target to fit the call in rueckweg.
         return rueckweg<RammsondierungSchlaege>(
             [](RammsondierungSchlaege& s) {
                 Felder f;
                 for (std::string& n : s)
                     f.push_back(&n);
                 return f;
             },
             RammsondierungZwischenablageZeile,
             [](const std::string& zeile, RammsondierungSchlaege& s) { s = LeseRammsondierungZwischenablage(zeile); });
     }},
    {"troxler",
     [] {
         return rueckweg<Troxler>(
             [](Troxler& t) {
                 Felder f;
                 // Both halves of a column have the same type, so one loop over their addresses
                 // serves them, upper before lower.
                 for (TroxlerSpalte& s : t.spalten)
                     for (auto* gruppe : {&s.oben, &s.unten})
                         for (std::string& w : *gruppe)
                             f.push_back(&w);
                 // Only two members of GradSpalte take part here, whereas the Verdichtung case
                 // sends eight.
                 sammle(f, t.grad, &GradSpalte::korndichte, &GradSpalte::soll);
                 return f;
             },
             [](const Troxler& t) { return TroxlerZwischenablage(t.spalten, t.grad, kModusWT); },
             [](const Zeilen& zeilen, Troxler& t) { TroxlerEinfuegen(zeilen, t.spalten, t.grad); });
     }},
    {"verdichtung",
     [] {
         return rueckweg<Verdichtung>(
             [](Verdichtung& v) {
                 Felder f;
                 sammle(f, v.dichte, &DichteSpalte::tara, &DichteSpalte::taraFeucht, &DichteSpalte::taraTrocken,
                        &DichteSpalte::probeTara, &DichteSpalte::probeTaraFeucht);
                 // The readings are a list inside each column, which sammle cannot reach through a
                 // member pointer, hence the separate loop.
                 for (DichteSpalte& s : v.dichte)
                     for (std::string& a : s.ablesung)
                         f.push_back(&a);
                 sammle(f, v.grad, &GradSpalte::korndichte, &GradSpalte::proctorNr, &GradSpalte::proctordichte,
                        &GradSpalte::wOpt, &GradSpalte::ueberkorn, &GradSpalte::wUeberkorn, &GradSpalte::rhoUeberkorn,
                        &GradSpalte::soll);
                 return f;
             },
             [](const Verdichtung& v) { return VerdichtungZwischenablage(v.dichte, v.grad, kBallon); },
             [](const Zeilen& zeilen, Verdichtung& v) { VerdichtungEinfuegen(zeilen, v.dichte, v.grad); });
     }},
};

// A "|" typed into a value (the pages copy what an edit holds while it still has the focus)
// must not split it: pasted back, it reads as the protocol stores it ("0#0"), and every other
// value of its line stays in its own place.
TEST(ZwischenablageZeilen, SeparatorTypedIntoAValueKeepsEveryValueInPlace)
{
    for (const auto& [name, fall] : kFaelle) {
        SCOPED_TRACE(name);
        const std::vector<Rueckgabe> werte = fall();
        // An empty list would pass the comparison below without checking anything. Being an
        // ASSERT, it ends the whole test, including the cases still to come.
        ASSERT_GT(werte.size(), 2u);
        int falsch = 0;
        for (const Rueckgabe& w : werte) {
            // What the paste must deliver: "4|4" is expected as "4#4", and "5" is expected
            // unchanged.
            std::string gespeichert = w.gesendet;
            std::replace(gespeichert.begin(), gespeichert.end(), '|', '#');
            // The counter rises only on a mismatch, since the second operand is not evaluated
            // otherwise. With seven wrong values, three are printed and the check after the loop
            // reports 7.
            if (w.empfangen != gespeichert && falsch++ < 3)
                ADD_FAILURE() << "sent " << w.gesendet << ", pasted " << w.empfangen;
        }
        EXPECT_EQ(falsch, 0);
    }
}

} // namespace
