#include "pages/compaction/plattendruck_auswertung.h"

#include "common/feld_strings.h"
#include "common/text_helpers.h"
#include "pages/base/zwischenablage.h"
#include "platform/core/cp1252_literal.h"
#include "renderer/plattendruck_seite.h"
#include "testobjects/kurven_numerik.h"
#include "testobjects/virt_versuch.h"

#include <algorithm>
#include <cmath>

namespace pages::compaction {

namespace {

// The ranges the axis dialog accepts for hand-set ends.
constexpr double kSpannungMin = 0.1;
constexpr double kSpannungMax = 20000.0;
constexpr int kSetzungMin = 50;
constexpr int kSetzungMax = 1000;
// Automatic ends follow the readings; beyond these no chart is readable, and the label series
// must stay bounded whatever was typed: the labels are stored with the protocol, and a load
// typed in kN/m2 (500 for 0.5) would otherwise give thousands of them, more than a record of
// the measure file holds, so that the protocol could not be saved. Both stop near 200 labels.
constexpr double kSpannungAutoMax = 19.9;
// A hand-set load end is drawn up to 20 MN/m2 at most (201 labels): the axis dialog accepts
// ends up to 20000, whose 200001 labels would make the protocol unsavable in the same way.
constexpr double kSpannungHandMax = 20.0;
constexpr double kSetzungAutoMax = 9950.0;

// Field 2 items of the readings of each block: count, loads, readings.
constexpr std::array<int, kLastPAeste> kFeld2Anzahl{0, 3, 6};

std::string ohneEndblanks(std::string_view text)
{
    const std::size_t ende = text.find_last_not_of(' ');
    return ende == std::string_view::npos ? std::string() : std::string(text.substr(0, ende + 1));
}

bool leer(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool leerOderBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// The number written with its decimals; a value that is not finite (a typed "1e999") is no
// value at all.
std::string normiere(std::string_view text, int stellen)
{
    return common::ohneNichtEndlichenWert(common::NormalizeZahl(text, stellen));
}

// A result with its decimals; none when not finite, "0.0" for the rounding noise of a zero (a fit
// of points on a straight line leaves its square term at -1e-13).
std::string zahl(double wert, int stellen)
{
    return common::FormatErgebnis(wert, stellen);
}

double wert(std::string_view text)
{
    return common::ParseDouble(text);
}

struct Punkte {
    testobjects::Werte x;
    testobjects::Werte y;
    std::vector<std::string> xText;
    std::vector<std::string> yText;

    void add(const LastPZeile& z)
    {
        x.push_back(wert(z.spannung));
        y.push_back(wert(z.setzung));
        xText.push_back(z.spannung);
        yText.push_back(z.setzung);
    }
    std::size_t size() const { return x.size(); }
};

// The rows of a block that take part in the evaluation, in row order.
Punkte punkteAus(const LastPBlock& block)
{
    Punkte p;
    for (const LastPZeile& z : block) {
        if (!leer(z.spannung) && !leer(z.setzung)) {
            p.add(z);
        }
    }
    return p;
}

// The fitted parabola's coefficients in mm (settlements are in 0.01 mm); none when the points
// do not determine one (fewer than three, or fewer than three different loads).
struct Koeffizienten {
    double a0 = 0, a1 = 0, a2 = 0;
};
std::optional<Koeffizienten> passeAn(const Punkte& p)
{
    if (p.size() < 3) {
        return std::nullopt;
    }
    Koeffizienten k;
    if (!testobjects::FitParabel(p.x, p.y, 0, static_cast<int>(p.size()), &k.a0, &k.a1, &k.a2)) {
        return std::nullopt;
    }
    k.a0 /= 100.0;
    k.a1 /= 100.0;
    k.a2 /= 100.0;
    return k;
}

// Integer arithmetic wide enough for the normal equations of loads in 0.001 MN/m2 and
// settlements in 0.01 mm; every step reports an overflow.
__extension__ typedef __int128 Ganz;

struct GanzRechnung {
    bool ueberlauf = false;
    Ganz mal(Ganz a, Ganz b)
    {
        Ganz r = 0;
        ueberlauf = ueberlauf || __builtin_mul_overflow(a, b, &r);
        return r;
    }
    Ganz plus(Ganz a, Ganz b)
    {
        Ganz r = 0;
        ueberlauf = ueberlauf || __builtin_add_overflow(a, b, &r);
        return r;
    }
    Ganz minus(Ganz a, Ganz b)
    {
        Ganz r = 0;
        ueberlauf = ueberlauf || __builtin_sub_overflow(a, b, &r);
        return r;
    }
    Ganz det(const std::array<std::array<Ganz, 3>, 3>& m)
    {
        const auto minor = [this, &m](int z1, int z2, int s1, int s2) {
            return minus(mal(m[z1][s1], m[z2][s2]), mal(m[z1][s2], m[z2][s1]));
        };
        return plus(minus(mal(m[0][0], minor(1, 2, 1, 2)), mal(m[0][1], minor(1, 2, 0, 2))),
                    mal(m[0][2], minor(1, 2, 0, 1)));
    }
};

// Whether a1 + a2 sigma0max of the least-squares parabola is exactly zero. Loads have three
// decimals and settlements are whole 0.01 mm, so the normal equations are solved exactly in
// integers (Cramer's rule, loads in 0.001 MN/m2): a slope that cancels exactly is then told
// from a small real one, which the floating-point fit cannot do, since its rounding noise
// (up to 1e-9 of the terms when the loads lie close together) would give moduli of 1e8 MN/m2
// and more. No answer when a value is no such whole number or the sums overflow.
std::optional<bool> nennerExaktNull(const Punkte& p, double sigmaMax)
{
    GanzRechnung r;
    std::array<Ganz, 5> sx{};
    std::array<Ganz, 3> sy{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const auto x = common::GanzeEinheiten(p.x[i], 3);
        const auto y = common::GanzeEinheiten(p.y[i], 0);
        if (!x || !y) {
            return std::nullopt;
        }
        Ganz potenz = 1;
        for (std::size_t k = 0; k < sx.size(); ++k) {
            sx[k] = r.plus(sx[k], potenz);
            if (k < sy.size()) {
                sy[k] = r.plus(sy[k], r.mal(potenz, *y));
            }
            potenz = r.mal(potenz, *x);
        }
    }
    const auto sigma = common::GanzeEinheiten(sigmaMax, 3);
    if (!sigma) {
        return std::nullopt;
    }
    // The normal equations with the column of a1 or of a2 replaced by the right-hand side.
    const Ganz d1 = r.det({{{sx[0], sy[0], sx[2]}, {sx[1], sy[1], sx[3]}, {sx[2], sy[2], sx[4]}}});
    const Ganz d2 = r.det({{{sx[0], sx[1], sy[0]}, {sx[1], sx[2], sy[1]}, {sx[2], sx[3], sy[2]}}});
    const Ganz zaehler = r.plus(d1, r.mal(d2, *sigma));
    if (r.ueberlauf) {
        return std::nullopt;
    }
    return zaehler == 0;
}

// Ev = 1.5 r / (a1 + a2 sigma0max) with the plate radius in mm; none when the slope is zero or
// the quotient is not finite. Where the points allow it, zero is decided exactly; otherwise the
// two terms cancelling down to their rounding noise count as zero.
std::string modul(double durchmesser, const Punkte& p, const Koeffizienten& k, double sigmaMax)
{
    const double nenner = k.a1 + k.a2 * sigmaMax;
    const double rauschen = 1e-12 * (std::fabs(k.a1) + std::fabs(k.a2 * sigmaMax));
    const std::optional<bool> exaktNull = nennerExaktNull(p, sigmaMax);
    if (!std::isfinite(nenner) || (exaktNull ? *exaktNull : std::fabs(nenner) <= rauschen)) {
        return {};
    }
    return zahl(1.5 * (durchmesser * 0.5) / nenner, 1);
}

void zeigeKoeffizienten(const Koeffizienten& k, std::array<std::string, 4>& texte)
{
    texte[0] = zahl(k.a0, 3);
    texte[1] = zahl(k.a1, 3);
    texte[2] = zahl(k.a2, 3);
}

std::string grafikText(const LastPDaten& d, const common::CVersuchData* versuch)
{
    const Punkte erst = punkteAus(d.block(kErstbelastung));
    const Punkte ent = punkteAus(d.block(kEntlastung));
    const Punkte zweit = punkteAus(d.block(kZweitbelastung));

    double xA = 0, yA = 0;
    if (erst.size() > 0) {
        xA = erst.x.back();
        yA = erst.y.back();
    }

    // The unloading runs from its lowest load up to the peak of the first loading.
    std::vector<std::string> entX(ent.xText.rbegin(), ent.xText.rend());
    std::vector<std::string> entY(ent.yText.rbegin(), ent.yText.rend());
    if (erst.size() > 0) {
        entX.push_back(erst.xText.back());
        entY.push_back(erst.yText.back());
    }
    // The second loading starts where the unloading ended.
    std::vector<std::string> zweitX, zweitY;
    if (ent.size() > 0) {
        zweitX.push_back(ent.xText.back());
        zweitY.push_back(ent.yText.back());
    }
    zweitX.insert(zweitX.end(), zweit.xText.begin(), zweit.xText.end());
    zweitY.insert(zweitY.end(), zweit.yText.begin(), zweit.yText.end());

    const double zweitLast = zweit.size() > 0 ? zweit.x.back() : 0.0;
    const double zweitSetzung = zweit.size() > 0 ? zweit.y.back() : 0.0;
    double setzungsEnde = std::max({50.0, yA, zweitSetzung});
    double spannungsEnde = std::max({0.2, xA, zweitLast});
    setzungsEnde = std::min(setzungsEnde, kSetzungAutoMax);
    spannungsEnde = std::min(spannungsEnde, kSpannungAutoMax);

    const LastPAchsen hand = LeseAchsen(versuch);
    const std::string achseX =
        MakeAchseSpannung(hand.spannung ? std::min(*hand.spannung, kSpannungHandMax) : spannungsEnde);
    const std::string achseY = MakeAchseSetzung(hand.setzung.value_or(static_cast<int>(1.02 * setzungsEnde)));

    return achseX + "|" + achseY + "|" + common::JoinTokens(erst.xText, '@') + "|" +
           common::JoinTokens(erst.yText, '@') + "|" + common::JoinTokens(entX, '@') + "|" +
           common::JoinTokens(entY, '@') + "|" + common::JoinTokens(zweitX, '@') + "|" +
           common::JoinTokens(zweitY, '@');
}

// The stored lists of one block: the rows whose load and reading are given.
struct Listen {
    int anzahl = 0;
    std::vector<std::string> spannung, ablesung, setzung;
};
Listen listenAus(LastPBlock& block)
{
    Listen l;
    for (LastPZeile& z : block) {
        z.spannung = ohneEndblanks(z.spannung);
        z.ablesung = ohneEndblanks(z.ablesung);
        if (!z.spannung.empty() && !z.ablesung.empty()) {
            ++l.anzahl;
            l.spannung.push_back(z.spannung);
            l.ablesung.push_back(z.ablesung);
            l.setzung.push_back(z.setzung);
        }
    }
    return l;
}

} // namespace

bool LastPZeile::gefuellt() const
{
    return !leer(spannung) && !leer(ablesung);
}

void LastPDaten::LeereBloecke()
{
    for (LastPBlock& b : m_bloecke) {
        b.fill(LastPZeile{});
    }
}

void LastPDaten::CalcEv(const common::CVersuchData* versuch)
{
    // Normalisation and settlements.
    for (LastPBlock& b : m_bloecke) {
        for (LastPZeile& z : b) {
            z.spannung = normiere(z.spannung, 3);
            z.ablesung = normiere(z.ablesung, 0);
        }
    }
    m_faktor = normiere(m_faktor, 2);
    double f = wert(m_faktor);
    if (std::fabs(f) < 0.0001) {
        m_faktor = "1.00";
        f = 1.0;
    }
    for (LastPBlock& b : m_bloecke) {
        for (LastPZeile& z : b) {
            z.setzung = z.ablesung.empty() ? std::string() : zahl(wert(z.ablesung) * f, 0);
        }
    }
    for (auto& t : m_erst) {
        t.clear();
    }
    for (auto& t : m_zweit) {
        t.clear();
    }
    m_verhaeltnis.clear();

    // Ev1 from the first loading.
    const Punkte erst = punkteAus(block(kErstbelastung));
    if (erst.size() >= 3) {
        if (leerOderBlank(m_durchmesser)) {
            m_durchmesser = "300";
        }
        if (const auto k = passeAn(erst)) {
            zeigeKoeffizienten(*k, m_erst);
            const double d = wert(m_durchmesser);
            if (d > 0.0001) {
                m_erst[3] = modul(d, erst, *k, erst.x.back());
            }
        }
    }

    // Ev2 from the second loading, which starts at the last unloading point. Its modulus is
    // taken at the highest load of the first loading; without a first loading there is none.
    Punkte zweit;
    for (int i = kLastPZeilen - 1; i >= 0; --i) {
        const LastPZeile& z = block(kEntlastung)[static_cast<std::size_t>(i)];
        if (!leer(z.spannung) && !leer(z.setzung)) {
            zweit.add(z);
            break;
        }
    }
    for (const LastPZeile& z : block(kZweitbelastung)) {
        if (!leer(z.spannung) && !leer(z.setzung)) {
            zweit.add(z);
        }
    }
    if (const auto k = passeAn(zweit)) {
        zeigeKoeffizienten(*k, m_zweit);
        const double d = wert(m_durchmesser);
        if (!m_durchmesser.empty() && d > 0.0001 && erst.size() > 0) {
            m_zweit[3] = modul(d, zweit, *k, erst.x.back());
        }
    }

    // The ratio of the texts as shown.
    if (!m_erst[3].empty() && !m_zweit[3].empty() && wert(m_erst[3]) > 0.0001) {
        m_verhaeltnis = zahl(wert(m_zweit[3]) / wert(m_erst[3]), 2);
    }

    m_grafik = grafikText(*this, versuch);
}

std::string MakeAchseSpannung(double ende)
{
    if (!std::isfinite(ende)) {
        ende = 0.0;
    }
    std::string text;
    // Loads have three decimals and the labels are whole tenths, so a label and the end differ
    // by a whole number of thousandths or not at all. The margin keeps the binary rounding of
    // both sides from deciding that tie: an end of 0.301 would otherwise stop the axis at 0.3
    // and leave its last reading outside the chart.
    constexpr double kRand = 1e-9;
    // The bound only guards a caller that passes an unchecked end.
    for (long k = 0; text.size() < 4000000; ++k) {
        const double v = static_cast<double>(k) / 10.0;
        text += common::FormatDouble(v, 1) + "@";
        if (v > ende - 0.001 + kRand) {
            break;
        }
    }
    text.pop_back();
    return text;
}

std::string MakeAchseSetzung(int ende)
{
    std::string text;
    for (long n = 0;; n += 50) {
        text += std::to_string(n) + "@";
        if (n >= ende) {
            break;
        }
    }
    text.pop_back();
    return text;
}

LastPAchsen LeseAchsen(const common::CVersuchData* versuch)
{
    LastPAchsen achsen;
    if (!versuch || versuch->GetSpeziellWert(2, 21) != "1") {
        return achsen;
    }
    const double spannung = wert(versuch->GetSpeziellWert(2, 22));
    if (std::isfinite(spannung) && spannung >= kSpannungMin && spannung <= kSpannungMax) {
        achsen.spannung = spannung;
    }
    const int setzung = common::leadingInt(versuch->GetSpeziellWert(2, 23));
    if (setzung >= kSetzungMin && setzung <= kSetzungMax) {
        achsen.setzung = setzung;
    }
    return achsen;
}

std::optional<std::string> PruefeAchsenEingabe(bool manuell, const std::string& spannungsEnde,
                                               const std::string& setzungsEnde)
{
    if (!manuell) {
        return std::nullopt;
    }
    const double spannung = wert(spannungsEnde);
    if (!(spannung >= kSpannungMin && spannung <= kSpannungMax)) {
        return std::string(kXAchsenWertUnzulaessig);
    }
    const int setzung = common::leadingInt(setzungsEnde);
    if (setzung < kSetzungMin || setzung > kSetzungMax) {
        return std::string(kYAchsenWertUnzulaessig);
    }
    return std::nullopt;
}

void LadePlattendruck(const common::CVersuchData& versuch, LastPDaten& daten, PlattendruckKopf& kopf)
{
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const int item = kFeld2Anzahl[static_cast<std::size_t>(ast)];
        LastPBlock& b = daten.block(ast);
        bool ende = false;
        for (int e = 0; e < kLastPZeilen; ++e) {
            LastPZeile& z = b[static_cast<std::size_t>(e)];
            z = LastPZeile{};
            if (ende) {
                continue;
            }
            z.spannung = versuch.GetSpeziellUnterwert(2, item + 1, e);
            if (z.spannung.empty()) {
                ende = true;
                continue;
            }
            z.ablesung = versuch.GetSpeziellUnterwert(2, item + 2, e);
        }
    }
    const auto feld2 = [&versuch](int teil) { return versuch.GetSpeziellWert(2, teil); };
    daten.m_faktor = feld2(11);
    daten.m_durchmesser = feld2(12);
    kopf.unterlage = feld2(13);
    if (kopf.unterlage.empty() && daten.m_faktor.empty()) {
        kopf.unterlage = "Sand";
    }
    kopf.zusatz = feld2(14);
    kopf.geraetetyp = feld2(15);
    kopf.geraetenummer = feld2(16);
    kopf.aufnehmer = feld2(17);
    kopf.aufnehmernummer = feld2(18);
    kopf.sollEv2 = feld2(25);
    kopf.sollVerhaeltnis = feld2(26);
}

void SpeicherePlattendruck(LastPDaten& daten, const PlattendruckKopf& kopf, testobjects::CVirtVersuch& versuch)
{
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const Listen l = listenAus(daten.block(ast));
        const int i2 = kFeld2Anzahl[static_cast<std::size_t>(ast)];
        const int i4 = renderer::PlattendruckAstItem(ast);
        constexpr int f4 = renderer::kPlattendruckDruckFeld;
        versuch.SetSpeziellWert(2, i2, common::FormatInt(l.anzahl));
        versuch.SetSpeziellWertListe(2, i2 + 1, common::JoinTokens(l.spannung, '@'));
        versuch.SetSpeziellWertListe(2, i2 + 2, common::JoinTokens(l.ablesung, '@'));
        versuch.SetSpeziellWert(f4, i4, common::FormatInt(l.anzahl));
        versuch.SetSpeziellWertListe(f4, i4 + 1, common::JoinTokens(l.spannung, '@'));
        versuch.SetSpeziellWertListe(f4, i4 + 2, common::JoinTokens(l.ablesung, '@'));
        versuch.SetSpeziellWertListe(f4, i4 + 3, common::JoinTokens(l.setzung, '@'));
    }

    const std::array<const std::string*, 8> kopfTexte{&daten.m_faktor, &daten.m_durchmesser, &kopf.unterlage,
                                                      &kopf.zusatz,    &kopf.geraetetyp,     &kopf.geraetenummer,
                                                      &kopf.aufnehmer, &kopf.aufnehmernummer};
    for (std::size_t i = 0; i < kopfTexte.size(); ++i) {
        versuch.SetSpeziellWert(2, 11 + static_cast<int>(i), *kopfTexte[i]);
        versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPKopf + static_cast<int>(i),
                                *kopfTexte[i]);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPErstA0 + static_cast<int>(i),
                                daten.m_erst[i]);
        versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPZweitA0 + static_cast<int>(i),
                                daten.m_zweit[i]);
    }
    versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPVerhaeltnis, daten.m_verhaeltnis);
    versuch.SetMesswert(0, "EV2", daten.m_zweit[3]);
    versuch.SetMesswert(0, "EV2EV1", daten.m_verhaeltnis);

    versuch.SetSpeziellWert(2, 25, kopf.sollEv2);
    versuch.SetSpeziellWert(2, 26, kopf.sollVerhaeltnis);
    versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPSollEv2, kopf.sollEv2);
    versuch.SetSpeziellWert(renderer::kPlattendruckDruckFeld, renderer::kLPSollVerhaeltnis, kopf.sollVerhaeltnis);
    versuch.SetMesswert(0, "EV2_SOLL", kopf.sollEv2);
    versuch.SetMesswert(0, "EV2EV1_SOLL", kopf.sollVerhaeltnis);

    versuch.SetSpeziellWert(3, 0, daten.m_erst[3]);
    versuch.SetSpeziellWert(3, 1, daten.m_zweit[3]);
    versuch.SetSpeziellWert(3, 2, daten.m_verhaeltnis);

    for (int i = 0; i < 8; ++i) {
        versuch.SetSpeziellWertListe(renderer::kPlattendruckGrafikFeld, i, common::GetToken(daten.m_grafik, '|', i));
    }
    versuch.SetSpeziellWert(6, 0, "Ev2/Ev1:_" + daten.m_verhaeltnis);
}

std::vector<std::string> PlattendruckKopieren(const LastPDaten& daten)
{
    std::vector<std::string> zeilen(8);
    zeilen[1] = base::ZwischenablageWert(daten.m_faktor) + "|" + base::ZwischenablageWert(daten.m_durchmesser) + "|";
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const LastPBlock& b = daten.block(ast);
        int letzte = -1;
        for (int r = 0; r < kLastPZeilen; ++r) {
            const LastPZeile& z = b[static_cast<std::size_t>(r)];
            if (!leer(z.spannung) || !leer(z.ablesung)) {
                letzte = r;
            }
        }
        std::string& lasten = zeilen[static_cast<std::size_t>(2 + 2 * ast)];
        std::string& ablesungen = zeilen[static_cast<std::size_t>(3 + 2 * ast)];
        for (int r = 0; r <= letzte; ++r) {
            const LastPZeile& z = b[static_cast<std::size_t>(r)];
            lasten += base::ZwischenablageWert(z.spannung) + "|";
            ablesungen += base::ZwischenablageWert(z.ablesung) + "|";
        }
    }
    return zeilen;
}

void PlattendruckEinfuegen(const std::vector<std::string>& zeilen, LastPDaten& daten)
{
    if (zeilen.size() < 8) {
        return;
    }
    daten.m_faktor = common::GetToken(zeilen[1], '|', 0);
    daten.m_durchmesser = common::GetToken(zeilen[1], '|', 1);
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const std::string& lasten = zeilen[static_cast<std::size_t>(2 + 2 * ast)];
        const std::string& ablesungen = zeilen[static_cast<std::size_t>(3 + 2 * ast)];
        LastPBlock& b = daten.block(ast);
        for (int r = 0; r < kLastPZeilen; ++r) {
            LastPZeile& z = b[static_cast<std::size_t>(r)];
            z.spannung = common::GetToken(lasten, '|', r);
            z.ablesung = common::GetToken(ablesungen, '|', r);
            z.setzung.clear();
        }
    }
}

void SetzeLaststufen(LastPDaten& daten, const std::array<std::string, 10>& erst, const std::array<std::string, 4>& ent,
                     const std::array<std::string, 10>& zweit)
{
    daten.LeereBloecke();
    for (std::size_t i = 0; i < erst.size(); ++i) {
        daten.block(kErstbelastung)[i].spannung = erst[i];
    }
    for (std::size_t i = 0; i < ent.size(); ++i) {
        daten.block(kEntlastung)[i].spannung = ent[i];
    }
    for (std::size_t i = 0; i < zweit.size(); ++i) {
        daten.block(kZweitbelastung)[i].spannung = zweit[i];
    }
}

void SetzeGeraet(const std::string& datensatz, LastPDaten& daten, PlattendruckKopf& kopf)
{
    const auto item = [&datensatz](int n) { return common::GetToken(datensatz, '|', n); };
    daten.m_faktor = item(2);
    daten.m_durchmesser = item(3);
    kopf.geraetetyp = item(4);
    kopf.geraetenummer = item(5);
    kopf.aufnehmer = item(6);
    kopf.aufnehmernummer = item(7);
}

} // namespace pages::compaction
