/*
 * Turns the cell texts of the field density and degree-of-compaction pages into results and moves
 * them between columns, stored fields and clipboard lines. Loading does not fill the computed
 * masses and densities, so CalcVerdichtungDichte has to run before VerdichtungGradEingang hands
 * its dry mass and dry density on to CalcVerdichtungsgrad. The save functions calculate nothing
 * and write the texts the columns hold at that moment. An empty text stands for a missing value
 * throughout. No state is shared beyond the columns and the data object passed in.
 */
#include "pages/compaction/verdichtung_auswertung.h"

#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "renderer/verdichtung_seite.h"
#include "testobjects/virt_versuch.h"

#include <cmath>
#include <optional>

namespace pages::compaction {

namespace {

using Wert = std::optional<double>;

constexpr double kZylinderFaktor = 0.7853975; // the cutting cylinder's pi / 4, as the forms use it
constexpr double kBallonFaktor = 289.38;      // cm3 per cm of the balloon device's reading
constexpr double kUeberkornFaktor = 0.9;
// Far too small to show in a degree of compaction with one decimal: against a reference of 1.9 it
// changes the quotient by less than one part in ten billion.
constexpr double kTeilerZugabe = 1e-10;
constexpr const char* kCrlf = "\r\n";
constexpr const char* kCrlfMarke = "#CRLF#";

// A quotient that does not exist (zero divisor, overflow) is no value.
Wert teile(double zaehler, double nenner)
{
    // Only an exact zero is caught here. A divisor that should be zero but keeps a rounding
    // remainder passes, which is why the volume is checked by volumenExaktNull first.
    if (nenner == 0.0)
        return std::nullopt;
    const double q = zaehler / nenner;
    return std::isfinite(q) ? Wert(q) : std::nullopt;
}

// Carries a missing value into the cell as an empty text, which the later steps test for.
std::string text(Wert v, int stellen)
{
    return v ? common::FormatDouble(*v, stellen) : std::string();
}

double zahl(const std::string& t)
{
    return common::ParseDouble(t);
}

void normalisiere(std::string& t, int stellen)
{
    t = common::NormalizeZahl(t, stellen);
}

// Text of nothing but white space gives an empty result; without the early return, substr would be
// called with npos and throw.
std::string trimme(const std::string& t)
{
    const auto erstes = t.find_first_not_of(" \t\r\n\v\f");
    if (erstes == std::string::npos)
        return {};
    const auto letztes = t.find_last_not_of(" \t\r\n\v\f");
    return t.substr(erstes, letztes - erstes + 1);
}

// The field 2 items of the field density page per column.
enum Feld2Item : int {
    // These numbers are positions in the stored data, so changing one makes existing records read
    // wrongly. Items 7 and 8 are in use although they have no name: readings two and three are
    // addressed as kF2Ablesung1 + 1 and + 2. kF2Verfahren holds one value for the whole test, not
    // one per column.
    kF2Station = 0,
    kF2Schicht = 1,
    kF2Lage = 2,
    kF2Tara = 3,
    kF2TaraFeucht = 4,
    kF2TaraTrocken = 5,
    kF2Ablesung1 = 6,
    kF2ProbeTara = 9,
    kF2Korndichte = 10,
    kF2Art = 11,
    kF2ProctorNr = 12,
    kF2Proctordichte = 13,
    kF2WOpt = 14,
    kF2Ueberkorn = 15,
    kF2WUeberkorn = 16,
    kF2RhoUeberkorn = 17,
    kF2Soll = 18,
    kF2ProbeTaraFeucht = 19,
    kF2Verfahren = 23,
    kF2RhoPrKorrigiert = 27,
    kF2WOptKorrigiert = 28,
};

// With these two kinds the corrected Proctor values come from the chosen reference and must
// survive a calculation; with the others they are derived in CalcVerdichtungsgrad.
bool mitKorrekturBezug(int art)
{
    return art == kBezugUeberkorn || art == kBezugAlles;
}

// Whether the balloon or replacement volume is exactly zero, the volume compensation cancelling
// the rest: the readings have the decimals of their procedure, so the sum is decided in whole
// numbers, where floating point would leave some 1e-13 of it and densities of 1e16 g/cm3. No
// answer for the other procedures or readings that are no such numbers.
std::optional<bool> volumenExaktNull(int verfahren, double x, double y, double z)
{
    // 128 bits leave room for the products of two scaled readings. The decimals passed to
    // GanzeEinheiten below must agree with the rows of VerdichtungAblesungStellen.
    __extension__ typedef __int128 Ganz;
    if (verfahren == kBallon) {
        // (L1 - L0) * 289.38 + c in 1e-4 cm3: L0, L1 in 0.01 cm, c in 0.1 cm3.
        const auto l0 = common::GanzeEinheiten(x, 2), l1 = common::GanzeEinheiten(y, 2),
                   c = common::GanzeEinheiten(z, 1);
        // Example: L0 = 10.00, L1 = 15.00 and c = -1446.9 give 500 * 28938 - 14469 * 1000 = 0, an
        // exact zero.
        if (l0 && l1 && c)
            return (Ganz(*l1) - *l0) * 28938 + Ganz(*c) * 1000 == 0;
    } else if (verfahren == kErsatz) {
        // me / rho_e + c = 0, that is me + c * rho_e = 0: rho_e in 0.001 g/cm3, me and c in tenths.
        const auto rho = common::GanzeEinheiten(x, 3), me = common::GanzeEinheiten(y, 1),
                   c = common::GanzeEinheiten(z, 1);
        // Example: a mass of 150.0, a density of 1.500 and c = -100.0 give 1500 * 1000 - 1000 *
        // 1500 = 0. A density of 0 is left out because the quotient does not exist, and
        // multiplying by it would prove nothing.
        if (rho && me && c && *rho != 0)
            return Ganz(*me) * 1000 + Ganz(*c) * *rho == 0;
    }
    // Without a decision the caller keeps the floating-point volume.
    return std::nullopt;
}

} // namespace

// Relies on the four ids being consecutive; the loop over the codes and the table of decimals do
// so too.
bool IstVerdichtungVerfahren(int verfahren)
{
    return verfahren >= kAusmessen && verfahren <= kErsatz;
}

std::string VerdichtungKuerzel(int verfahren)
{
    switch (verfahren) {
    case kAusmessen:
        return "DA";
    case kAusstechzylinder:
        return "DZ";
    case kBallon:
        return "DD";
    case kErsatz:
        return "DE";
    default:
        return {};
    }
}

// Compares with the output of VerdichtungKuerzel, so the two directions cannot drift apart. The
// match is exact: "dd" is not "DD", and an empty text finds nothing because each procedure has a
// code.
int VerdichtungVerfahrenAusKuerzel(const std::string& kuerzel)
{
    for (int v = kAusmessen; v <= kErsatz; ++v)
        if (kuerzel == VerdichtungKuerzel(v))
            return v;
    return kKeinVerfahren;
}

int VerdichtungAblesungStellen(int verfahren, int r)
{
    // One row per procedure in id order, one column per reading. For kErsatz (3004) the row index
    // is 3, so the density gets three decimals, the mass and the compensation one each.
    static constexpr int stellen[4][3] = {{1, 1, 1}, {2, 2, 1}, {2, 2, 1}, {3, 1, 1}};
    if (!IstVerdichtungVerfahren(verfahren) || r < 0 || r > 2)
        return -1;
    return stellen[verfahren - kAusmessen][r];
}

void CalcVerdichtungDichte(DichteSpalten& spalten, int verfahren)
{
    for (DichteSpalte& s : spalten) {
        for (std::string* t : {&s.tara, &s.taraFeucht, &s.taraTrocken, &s.probeTara, &s.probeTaraFeucht})
            normalisiere(*t, 1);
        for (int r = 0; r < 3; ++r) {
            // Without a procedure this is -1 and the readings stay as typed, as their decimals are
            // not known yet.
            const int stellen = VerdichtungAblesungStellen(verfahren, r);
            if (stellen >= 0)
                normalisiere(s.ablesung[static_cast<std::size_t>(r)], stellen);
        }
        // Results are emptied first, so that a column whose inputs have become incomplete does not
        // go on showing old values.
        s.wassergehalt.clear();
        s.volumen.clear();
        s.probeTrocken.clear();
        s.feuchtdichte.clear();
        s.trockendichte.clear();

        // Water content of the water-content sample.
        Wert w;
        // A dry mass equal to the tare makes the divisor zero, and the water content stays empty.
        if (!s.tara.empty() && !s.taraFeucht.empty() && !s.taraTrocken.empty())
            w = teile(zahl(s.taraFeucht) - zahl(s.taraTrocken), zahl(s.taraTrocken) - zahl(s.tara));
        s.wassergehalt = text(w, 3);

        // Volume of the hole; without a procedure there is none.
        Wert v;
        const auto& a = s.ablesung;
        // The third reading is required only when measuring, where it is a factor. For the balloon
        // and the replacement method it is a compensation that may be left out, and the cylinder
        // formula does not use it.
        if (IstVerdichtungVerfahren(verfahren) && !a[0].empty() && !a[1].empty() &&
            (verfahren != kAusmessen || !a[2].empty())) {
            const double x = zahl(a[0]), y = zahl(a[1]), z = zahl(a[2]);
            switch (verfahren) {
            case kAusmessen:
                v = x * y * z;
                break;
            case kAusstechzylinder:
                v = kZylinderFaktor * x * x * y;
                break;
            case kBallon:
                v = (y - x) * kBallonFaktor + z;
                break;
            case kErsatz:
                // The first reading is the density and the second the mass; a density of 0 leaves
                // the volume empty even if a compensation is given.
                if (const Wert q = teile(y, x))
                    v = *q + z;
                break;
            default:
                break;
            }
            // An overflowing volume is dropped. One that is zero by its readings is set to exactly
            // 0.0, so that teile refuses it as divisor: the volume cell then shows zero and both
            // densities stay empty.
            if (v && !std::isfinite(*v))
                v.reset();
            else if (v && volumenExaktNull(verfahren, x, y, z).value_or(false))
                v = 0.0;
        }
        s.volumen = text(v, 1);

        // The soil sample: moist mass, dry mass and the densities.
        Wert m;
        if (!s.probeTara.empty() && !s.probeTaraFeucht.empty())
            m = zahl(s.probeTaraFeucht) - zahl(s.probeTara);
        // The masses have one decimal, so a real difference is at least 0.1; the limit keeps out
        // zero, rounding remainders and negative masses.
        const bool mitMasse = m && *m > 0.001;
        // A filled water-content text means that w holds a value, so it can be dereferenced; the
        // volume text guards v in the same way below. The calculation uses the unrounded w, not
        // the text.
        if (!s.wassergehalt.empty() && mitMasse)
            s.probeTrocken = text(teile(*m, 1.0 + *w), 1);
        if (!s.volumen.empty() && mitMasse)
            s.feuchtdichte = text(teile(*m, *v), 3);
        // Divides the dry mass as rounded to one decimal by the unrounded volume; taking the exact
        // mass instead could change the last digit of the density.
        if (!s.volumen.empty() && !s.probeTrocken.empty())
            s.trockendichte = text(teile(zahl(s.probeTrocken), *v), 3);
    }
}

// Example: " A \r\n B\nC" becomes "A\r\nB": CR LF and a lone LF both end a line, and the third
// line is dropped. An empty first line is kept as a leading break, so the second line stays
// second.
std::string ZweiZeilen(const std::string& eingabe)
{
    std::string zeilen[2];
    std::size_t pos = 0;
    for (auto& zeile : zeilen) {
        // The end is marked by a position one past size(). A position equal to size() is still
        // valid and gives the empty line after a final break, while substr beyond it would throw.
        if (pos > eingabe.size())
            break;
        const auto ende = eingabe.find('\n', pos);
        std::string roh = eingabe.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        if (!roh.empty() && roh.back() == '\r')
            roh.pop_back();
        // The cut comes before the trimming, so leading blanks count towards the 250 characters.
        zeile = trimme(roh.substr(0, 250));
        pos = ende == std::string::npos ? eingabe.size() + 1 : ende + 1;
    }
    std::string ergebnis = zeilen[0] + kCrlf + zeilen[1];
    // Removes the joining CR LF again when the second line is empty, and leaves an empty text when
    // both are.
    const auto letztes = ergebnis.find_last_not_of(" \t\r\n\v\f");
    ergebnis.erase(letztes == std::string::npos ? 0 : letztes + 1);
    return ergebnis;
}

std::string MitCrlfMarke(const std::string& t)
{
    // The pair has to be replaced first: the other way round, "\r\n" would leave a stray CR before
    // the mark. A lone LF gets the same mark and therefore comes back from OhneCrlfMarke as CR LF.
    std::string s = common::ReplaceTextCopy(t, kCrlf, kCrlfMarke);
    return common::ReplaceTextCopy(s, "\n", kCrlfMarke);
}

std::string OhneCrlfMarke(const std::string& t)
{
    return common::ReplaceTextCopy(t, kCrlfMarke, kCrlf);
}

std::string EinzeiligeStelle(const std::string& t)
{
    // Pairs first here too, so that CR LF gives one blank and no CR is left over.
    std::string s = common::ReplaceTextCopy(t, kCrlf, " ");
    return common::ReplaceTextCopy(s, "\n", " ");
}

// Works on results of CalcVerdichtungDichte, so that must have run on the column. The water
// content is formed anew from the soil sample and its rounded dry mass, not copied from the
// water-content sample: 1980.0 / 1800.0 - 1 gives 0.100. If it cannot be formed, w stays 0 and its
// text empty, while the dry density is passed on regardless.
GradEingang VerdichtungGradEingang(const DichteSpalte& s)
{
    GradEingang e;
    e.trockendichte = s.trockendichte;
    if (!s.probeTara.empty() && !s.probeTaraFeucht.empty() && !s.probeTrocken.empty()) {
        if (const Wert q = teile(zahl(s.probeTaraFeucht) - zahl(s.probeTara), zahl(s.probeTrocken))) {
            e.w = *q - 1.0;
            e.wassergehalt = text(e.w, 3);
        }
    }
    return e;
}

void CalcVerdichtungsgrad(GradSpalten& spalten, const std::array<GradEingang, kVerdichtungSpalten>& eingang)
{
    for (std::size_t k = 0; k < spalten.size(); ++k) {
        GradSpalte& s = spalten[k];
        const GradEingang& e = eingang[k];
        for (std::string* t : {&s.korndichte, &s.proctordichte, &s.wOpt, &s.ueberkorn, &s.wUeberkorn, &s.rhoUeberkorn})
            normalisiere(*t, 3);
        normalisiere(s.soll, 0);
        for (std::string* t : {&s.wassergehalt, &s.trockendichte, &s.porenanteil, &s.luftporen, &s.wasserporen,
                               &s.porenzahl, &s.saettigung, &s.verdichtungsgrad})
            t->clear();
        const bool korrekturUebernommen = mitKorrekturBezug(s.art);
        // Corrected values left from an earlier reference or calculation must go, because a filled
        // corrected density takes precedence as the divisor below.
        if (!korrekturUebernommen) {
            s.rhoPrKorrigiert.clear();
            s.wOptKorrigiert.clear();
        }

        s.wassergehalt = e.wassergehalt;
        const double w = e.w;
        s.trockendichte = e.trockendichte;
        const double rhoD = zahl(s.trockendichte);
        const bool mitRhoD = !s.trockendichte.empty();
        const double rhoS = zahl(s.korndichte);
        const bool mitRhoS = !s.korndichte.empty();

        // Stays 0 when the grain or dry density is missing, which also keeps the saturation empty
        // below.
        double n = 0.0;
        if (mitRhoD && mitRhoS && rhoS > 0.0001) {
            n = 1.0 - rhoD / rhoS;
            s.porenanteil = text(n, 3);
        }
        double nw = 0.0;
        if (w > 0.000001 && mitRhoD) {
            nw = rhoD * w;
            s.wasserporen = text(nw, 3);
        }
        // Subtracts the rounded texts, so the three cells add up as displayed. Without a water
        // content there are no water pores and the air pores stay empty too.
        if (!s.porenanteil.empty() && !s.wasserporen.empty())
            s.luftporen = text(zahl(s.porenanteil) - zahl(s.wasserporen), 3);
        // With no grain density the void ratio would read -1.000: it stays empty like n.
        if (mitRhoD && mitRhoS && rhoD > 0.0001 && rhoS > 0.0001)
            s.porenzahl = text(rhoS / rhoD - 1.0, 3);
        // The limit on n also keeps the saturation empty when the dry density reaches or exceeds
        // the grain density and n is zero or negative.
        if (n > 0.00001 && nw > 0.00001)
            s.saettigung = text(nw / n, 3);

        if (w > 0.00001) {
            // Nothing is lost by leaving the column here, as the degree of compaction below needs
            // a dry density above the same limit.
            if (rhoD <= 0.00001)
                continue;
            // All five inputs are needed; if one is missing, the corrected cells stay empty and
            // the plain Proctor density is the reference. The same holds without a water content,
            // as this block is then not reached.
            if (!korrekturUebernommen && !s.proctordichte.empty() && !s.wOpt.empty() && !s.ueberkorn.empty() &&
                !s.wUeberkorn.empty() && !s.rhoUeberkorn.empty()) {
                // The over-size share is a fraction. Example: 0.200 with a Proctor density of
                // 1.900 and an over-size density of 2.650 gives 0.8 * 1.9 + 0.9 * 0.2 * 2.65 =
                // 1.997; water contents of 0.120 and 0.020 give 0.8 * 0.12 + 0.2 * 0.02 = 0.100.
                const double ue = zahl(s.ueberkorn);
                s.rhoPrKorrigiert =
                    text((1.0 - ue) * zahl(s.proctordichte) + kUeberkornFaktor * ue * zahl(s.rhoUeberkorn), 3);
                s.wOptKorrigiert = text((1.0 - ue) * zahl(s.wOpt) + ue * zahl(s.wUeberkorn), 3);
            }
        }
        if (rhoD > 0.00001) {
            // The corrected density wins when there is one: 1.800 against 1.997 gives 90.1,
            // against the plain 1.900 it would be 94.7.
            const std::string& bezug = !s.rhoPrKorrigiert.empty() ? s.rhoPrKorrigiert : s.proctordichte;
            if (!bezug.empty()) {
                const Wert q = teile(rhoD, zahl(bezug) + kTeilerZugabe);
                s.verdichtungsgrad = q ? text(*q * 100.0, 1) : std::string();
            }
        }
    }
}

// Kind 1 locks the Proctor cells alone, 2 adds the over-size cells, 3 the grain density and 4
// both. A kind outside the list still locks the Proctor cells.
BezugNurLesen BezugsRegeln(int art)
{
    BezugNurLesen r;
    r.proctor = art != kKeinBezug;
    r.ueberkorn = art == kBezugUeberkorn || art == kBezugAlles;
    r.korndichte = art == kBezugKorndichte || art == kBezugAlles;
    return r;
}

// Only copies texts; the results change with the next CalcVerdichtungsgrad. That call also removes
// the corrected values again for kinds 1 and 3, although all eight values are taken here whatever
// the kind.
void UebernimmBezug(GradSpalte& s, const std::string& protNrPraefix, const std::string& protNr, int art,
                    const std::string& werte)
{
    s.art = art;
    if (art == kKeinBezug) {
        s.proctorNr.clear();
        return;
    }
    // Tokens count from 0 and do not follow the order of the fields: the over-size values and the
    // grain density come first, the Proctor values after them.
    const auto wert = [&werte](int n) { return common::GetToken(werte, '|', n); };
    s.proctorNr = protNrPraefix + "-" + protNr;
    s.wOpt = wert(4);
    s.proctordichte = wert(5);
    s.wOptKorrigiert = wert(6);
    s.rhoPrKorrigiert = wert(7);
    s.ueberkorn = wert(0);
    s.wUeberkorn = wert(1);
    s.rhoUeberkorn = wert(2);
    s.korndichte = wert(3);
}

// Fills inputs and the reference only. The computed cells keep their former content until
// CalcVerdichtungsgrad runs.
void LadeVerdichtungsgrad(const testobjects::CVirtVersuch& v, GradSpalten& spalten)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        GradSpalte& s = spalten[static_cast<std::size_t>(k)];
        const auto wert = [&v, k](int item) { return v.GetSpeziellUnterwert(2, item, k); };
        s.korndichte = wert(kF2Korndichte);
        s.art = common::leadingInt(wert(kF2Art));
        s.proctorNr = wert(kF2ProctorNr);
        s.proctordichte = wert(kF2Proctordichte);
        s.wOpt = wert(kF2WOpt);
        s.ueberkorn = wert(kF2Ueberkorn);
        s.wUeberkorn = wert(kF2WUeberkorn);
        s.rhoUeberkorn = wert(kF2RhoUeberkorn);
        s.soll = wert(kF2Soll);
        // The kind has to be read before this, since it decides whether the stored corrected
        // values count or are left to the calculation.
        s.rhoPrKorrigiert = mitKorrekturBezug(s.art) ? wert(kF2RhoPrKorrigiert) : std::string();
        s.wOptKorrigiert = mitKorrekturBezug(s.art) ? wert(kF2WOptKorrigiert) : std::string();
    }
}

// Writes each column to three places: field 2, from which the page is loaded again, the print
// field, and the measured values under their keys. CalcVerdichtungsgrad has to run first, or
// outdated results are written.
void SpeichereVerdichtungsgrad(testobjects::CVirtVersuch& v, const GradSpalten& spalten, int erstesDruckItem)
{
    using namespace renderer;
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        const GradSpalte& s = spalten[static_cast<std::size_t>(k)];
        // A named local, because the tables below hold pointers to the texts and need them alive
        // until the loops are done.
        const std::string art = common::FormatInt(s.art);
        const bool korrektur = mitKorrekturBezug(s.art);
        const std::pair<int, const std::string*> feld2[] = {
            {kF2Korndichte, &s.korndichte},
            {kF2Art, &art},
            {kF2ProctorNr, &s.proctorNr},
            {kF2Proctordichte, &s.proctordichte},
            {kF2WOpt, &s.wOpt},
            {kF2Ueberkorn, &s.ueberkorn},
            {kF2WUeberkorn, &s.wUeberkorn},
            {kF2RhoUeberkorn, &s.rhoUeberkorn},
            {kF2Soll, &s.soll},
        };
        for (const auto& [item, t] : feld2)
            v.SetSpeziellUnterwert(2, item, k, *t);
        // Field 2 gets the corrected values only if they were taken over; derived ones are stored
        // as empty and calculated again after loading. The print field and the measured values get
        // them in either case.
        v.SetSpeziellUnterwert(2, kF2RhoPrKorrigiert, k, korrektur ? s.rhoPrKorrigiert : std::string());
        v.SetSpeziellUnterwert(2, kF2WOptKorrigiert, k, korrektur ? s.wOptKorrigiert : std::string());

        const std::pair<int, const std::string*> druck[] = {
            {kGDWassergehalt, &s.wassergehalt},
            {kGDTrockendichte, &s.trockendichte},
            {kGDKorndichte, &s.korndichte},
            {kGDPorenanteil, &s.porenanteil},
            {kGDLuftporen, &s.luftporen},
            {kGDWasserporen, &s.wasserporen},
            {kGDPorenzahl, &s.porenzahl},
            {kGDSaettigung, &s.saettigung},
            {kGDArt, &art},
            {kGDProctorNr, &s.proctorNr},
            {kGDProctordichte, &s.proctordichte},
            {kGDWOpt, &s.wOpt},
            {kGDUeberkorn, &s.ueberkorn},
            {kGDWUeberkorn, &s.wUeberkorn},
            {kGDRhoUeberkorn, &s.rhoUeberkorn},
            {kGDRhoPrKorrigiert, &s.rhoPrKorrigiert},
            {kGDWOptKorrigiert, &s.wOptKorrigiert},
            {kGDVerdichtungsgrad, &s.verdichtungsgrad},
            {kGDSoll, &s.soll},
        };
        // The kGD items are relative to the start item, which lets both test types use the same
        // table at different places in the print field.
        for (const auto& [item, t] : druck)
            v.SetSpeziellUnterwert(kVerdichtungDruckFeld, erstesDruckItem + item, k, *t);

        const std::pair<const char*, const std::string*> messwerte[] = {
            {"WOPT", &s.wOpt},
            {"RPR", &s.proctordichte},
            {"PRNR", &s.proctorNr},
            {"VERDR", &s.trockendichte},
            {"VERDGRAD", &s.verdichtungsgrad},
            {"VERDGRAD_SOLL", &s.soll},
            {"WNAT", &s.wassergehalt},
            {"N", &s.porenanteil},
            {"NA", &s.luftporen},
            {"WOPT_X", &s.wOptKorrigiert},
            {"RPR_X", &s.rhoPrKorrigiert},
            {"UE", &s.ueberkorn},
        };
        for (const auto& [key, t] : messwerte)
            v.SetMesswert(k, key, *t);
    }
}

// Reads inputs only and turns the stored marks back into line breaks; the volume, the dry mass and
// the densities need CalcVerdichtungDichte afterwards.
void LadeVerdichtungDichte(const testobjects::CVirtVersuch& v, DichteSpalten& spalten, int& verfahren)
{
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        DichteSpalte& s = spalten[static_cast<std::size_t>(k)];
        const auto wert = [&v, k](int item) { return v.GetSpeziellUnterwert(2, item, k); };
        s.station = OhneCrlfMarke(wert(kF2Station));
        s.schicht = OhneCrlfMarke(wert(kF2Schicht));
        s.lage = wert(kF2Lage);
        s.tara = wert(kF2Tara);
        s.taraFeucht = wert(kF2TaraFeucht);
        s.taraTrocken = wert(kF2TaraTrocken);
        for (int r = 0; r < 3; ++r)
            s.ablesung[static_cast<std::size_t>(r)] = wert(kF2Ablesung1 + r);
        s.probeTara = wert(kF2ProbeTara);
        s.probeTaraFeucht = wert(kF2ProbeTaraFeucht);
    }
    verfahren = common::leadingInt(v.GetSpeziellWert(2, kF2Verfahren));
    // A stored result of the procedure dialog without a choice (-1) or any other unknown id is no
    // procedure: the page then offers the choice again.
    if (!IstVerdichtungVerfahren(verfahren))
        verfahren = kKeinVerfahren;
}

// Counterpart of LadeVerdichtungDichte: field 2 receives the inputs, the print field the inputs
// and the results as they stand.
void SpeichereVerdichtungDichte(testobjects::CVirtVersuch& v, const DichteSpalten& spalten, int verfahren)
{
    using namespace renderer;
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        const DichteSpalte& s = spalten[static_cast<std::size_t>(k)];
        const std::string station = MitCrlfMarke(s.station);
        const std::string schicht = MitCrlfMarke(s.schicht);
        const std::pair<int, const std::string*> feld2[] = {
            {kF2Station, &station},
            {kF2Schicht, &schicht},
            {kF2Lage, &s.lage},
            {kF2Tara, &s.tara},
            {kF2TaraFeucht, &s.taraFeucht},
            {kF2TaraTrocken, &s.taraTrocken},
            {kF2Ablesung1, &s.ablesung[0]},
            {kF2Ablesung1 + 1, &s.ablesung[1]},
            {kF2Ablesung1 + 2, &s.ablesung[2]},
            {kF2ProbeTara, &s.probeTara},
            {kF2ProbeTaraFeucht, &s.probeTaraFeucht},
        };
        for (const auto& [item, t] : feld2)
            v.SetSpeziellUnterwert(2, item, k, *t);
        const std::pair<int, const std::string*> druck[] = {
            {kVDStation, &station},
            {kVDSchicht, &schicht},
            {kVDLage, &s.lage},
            {kVDTara, &s.tara},
            {kVDTaraFeucht, &s.taraFeucht},
            {kVDTaraTrocken, &s.taraTrocken},
            {kVDWassergehalt, &s.wassergehalt},
            {kVDAblesung1, &s.ablesung[0]},
            {kVDAblesung1 + 1, &s.ablesung[1]},
            {kVDAblesung1 + 2, &s.ablesung[2]},
            {kVDVolumen, &s.volumen},
            {kVDProbeTara, &s.probeTara},
            {kVDProbeTrocken, &s.probeTrocken},
            {kVDFeuchtdichte, &s.feuchtdichte},
            {kVDTrockendichte, &s.trockendichte},
            {kVDProbeTaraFeucht, &s.probeTaraFeucht},
        };
        for (const auto& [item, t] : druck)
            v.SetSpeziellUnterwert(kVerdichtungDruckFeld, item, k, *t);
        // This target gets station and layer on one line, with blanks for the breaks, whereas the
        // two fields above keep the breaks as marks.
        v.SetStationSchichtLage(k, EinzeiligeStelle(s.station), EinzeiligeStelle(s.schicht), s.lage);
    }
    const std::string id = common::FormatInt(verfahren);
    v.SetSpeziellWert(2, kF2Verfahren, id);
    v.SetSpeziellWert(kVerdichtungDruckFeld, kVDVerfahren, id);
}

std::vector<std::string> VerdichtungZwischenablage(const DichteSpalten& dichte, const GradSpalten& grad, int verfahren)
{
    std::vector<std::string> zeilen{"1", VerdichtungKuerzel(verfahren), "|||||", "|||||", "|||||"};
    const auto zeile = [](const auto& spalten, auto feld) {
        std::string z;
        // Each value is followed by a bar, the last one too, so a line has five bars for five
        // columns.
        for (const auto& s : spalten)
            z += base::ZwischenablageWert(s.*feld) + "|";
        return z;
    };
    for (auto feld : {&DichteSpalte::tara, &DichteSpalte::taraFeucht, &DichteSpalte::taraTrocken})
        zeilen.push_back(zeile(dichte, feld));
    for (int r = 0; r < 3; ++r) {
        std::string z;
        for (const auto& s : dichte)
            z += base::ZwischenablageWert(s.ablesung[static_cast<std::size_t>(r)]) + "|";
        zeilen.push_back(z);
    }
    for (auto feld : {&DichteSpalte::probeTara, &DichteSpalte::probeTaraFeucht})
        zeilen.push_back(zeile(dichte, feld));
    for (auto feld : {&GradSpalte::korndichte, &GradSpalte::proctorNr, &GradSpalte::proctordichte, &GradSpalte::wOpt,
                      &GradSpalte::ueberkorn, &GradSpalte::wUeberkorn, &GradSpalte::rhoUeberkorn, &GradSpalte::soll})
        zeilen.push_back(zeile(grad, feld));
    return zeilen;
}

EinfuegenCode VerdichtungEinfuegenCode(const std::string& kuerzel)
{
    // An empty code is no error and leaves the procedure alone, while an unknown one such as "DB"
    // stops the paste.
    if (kuerzel.empty())
        return EinfuegenCode::Behalten;
    return VerdichtungVerfahrenAusKuerzel(kuerzel) != kKeinVerfahren ? EinfuegenCode::Setzen : EinfuegenCode::Abbruch;
}

void VerdichtungEinfuegen(const std::vector<std::string>& zeilen, DichteSpalten& dichte, GradSpalten& grad)
{
    const auto zeile = [&zeilen](int nummer) {
        // A file with too few lines reads as empty text from there on instead of running past the
        // end of the vector.
        return nummer - 1 < static_cast<int>(zeilen.size()) ? zeilen[static_cast<std::size_t>(nummer - 1)]
                                                            : std::string();
    };
    for (int k = 0; k < kVerdichtungSpalten; ++k) {
        DichteSpalte& d = dichte[static_cast<std::size_t>(k)];
        std::string* seite1[] = {&d.tara,        &d.taraFeucht,  &d.taraTrocken, &d.ablesung[0],
                                 &d.ablesung[1], &d.ablesung[2], &d.probeTara,   &d.probeTaraFeucht};
        for (int i = 0; i < 8; ++i)
            *seite1[i] = OhneCrlfMarke(common::GetToken(zeile(6 + i), '|', k));
        GradSpalte& g = grad[static_cast<std::size_t>(k)];
        std::string* seite2[] = {&g.korndichte, &g.proctorNr,  &g.proctordichte, &g.wOpt,
                                 &g.ueberkorn,  &g.wUeberkorn, &g.rhoUeberkorn,  &g.soll};
        for (int i = 0; i < 8; ++i)
            *seite2[i] = trimme(common::GetToken(zeile(14 + i), '|', k));
    }
}

} // namespace pages::compaction
