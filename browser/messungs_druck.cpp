#include "browser/messungs_druck.h"

#include "common/dib.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/cp1252_literal.h"
#include "platform/draw/device_context.h"
#include "renderer/protokoll_druck.h"
#include "testobjects/druck_raster.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace browser {

namespace {

// Relative widths of the 25 columns (sum 278) over the table's 27500.
constexpr std::array<int, kMessungsSpalten> kSpaltenBreiten{16, 12, 16, 9, 20, 18, 18, 18, 18, 7, 16, 8, 8,
                                                            9,  8,  7,  7, 8,  8,  8,  8,  8,  7, 8,  8};

constexpr std::array<int, kMessungsSpalten + 1> berechneGrenzen()
{
    std::array<int, kMessungsSpalten + 1> grenzen{};
    int summe = 0;
    int gesamt = 0;
    for (int b : kSpaltenBreiten) {
        gesamt += b;
    }
    for (int i = 0; i <= kMessungsSpalten; ++i) {
        grenzen[static_cast<std::size_t>(i)] = CMessungsDruck::kTabellenBreite * summe / gesamt;
        if (i < kMessungsSpalten) {
            summe += kSpaltenBreiten[static_cast<std::size_t>(i)];
        }
    }
    return grenzen;
}
constexpr std::array<int, kMessungsSpalten + 1> kGrenzen = berechneGrenzen();
static_assert(kGrenzen[1] == 1582 && kGrenzen[24] == 26708 && kGrenzen[25] == 27500);

// Boundaries the rows draw with the medium pen.
constexpr bool istMittlereGrenze(int grenze)
{
    switch (grenze) {
    case 0:
    case 2:
    case 6:
    case 9:
    case 10:
    case 13:
    case 17:
    case 19:
    case 21:
    case 23:
    case 25:
        return true;
    default:
        return false;
    }
}

// Word stems before which a long word may be split, in the order they are tried (Windows-1252).
constexpr std::array<std::string_view, 44> kWortstaemme{
    "bau",      "berg",    "boden",          "damm",   "erd",     "fein",  "fels",   "fest",
    "frost",    "gemisch", "gleis",          "graben", "grob",    "hart",  "hinter", "kalk",
    "kies",     "korn",    cp1252<"körnig">, "ober",   "planum",  "rohr",  "sand",   "schicht",
    "schotter", "schutz",  "sohle",          "splitt", "stehend", "stein", "trag",   cp1252<"über">,
    "unter",    "vor",     "wasser",         "werk",   "zeit",    "zone",  "lager",  cp1252<"füll">,
    "spur",     "bahn",    "streifen",       "fahr"};

constexpr unsigned kMessFlags =
    platform::kDtCalcRect | platform::kDtWordBreak | platform::kDtCenter | platform::kDtNoClip | platform::kDtNoPrefix;

// Width and height of a text laid out with the cell's word-break in a column of that width.
platform::Size messe(platform::DeviceContext* dc, int links, int rechts, std::string_view text)
{
    platform::Rect r{links, 0, rechts, -10000};
    const int hoehe = dc->drawText(text, r, kMessFlags);
    return platform::Size{r.right - r.left, hoehe};
}

// The column a cell of a row is printed in: in group 2 the cells from 15 on stand two columns
// further right.
int spalteDerZelle(int gruppe, int zelle)
{
    return gruppe == 2 && zelle >= 15 ? zelle + 2 : zelle;
}

// The boundaries (left, right) of the span a column of a row is printed in. The subject of a
// file note keeps to the columns of its heading "Betreff": the row draws boundary 13, which a
// subject reaching to boundary 14 would strike through.
std::pair<int, int> spalteBereich(int gruppe, int spalte)
{
    if (gruppe == 11 && spalte == 10) {
        return {10, 13};
    }
    if (gruppe == 6 && spalte == 11) {
        return {11, 13};
    }
    if (gruppe == 6 && spalte == 12) {
        return {12, 16};
    }
    if (gruppe == 2 && spalte == 19) {
        return {19, 25};
    }
    return {spalte, spalte + 1};
}

// The cells of a row joined by "|" again, without empty cells at the end.
std::string verbindeZellen(const std::vector<std::string>& zellen)
{
    std::string text = common::JoinTokens(zellen, '|');
    while (!text.empty() && text.back() == '|') {
        text.pop_back();
    }
    return text;
}

// The blank-separated fragments of a text (runs of blanks separate once).
std::vector<std::string> fragmente(std::string_view text)
{
    std::vector<std::string> f;
    for (std::string& t : common::SplitTokens(text, ' ')) {
        if (!t.empty()) {
            f.push_back(std::move(t));
        }
    }
    return f;
}

// Breaks every fragment of text that does not fit by regel and joins the results.
template <class Regel>
std::string brichFragmente(platform::DeviceContext* dc, int breite, std::string_view text, Regel regel)
{
    std::vector<std::string> f = fragmente(text);
    for (std::string& fragment : f) {
        if (!PasstInBreite(dc, breite, fragment)) {
            fragment = regel(dc, breite, fragment);
        }
    }
    return common::JoinTokens(f, ' ');
}

} // namespace

int MessungsSpaltenGrenze(int i)
{
    return kGrenzen[static_cast<std::size_t>(std::clamp(i, 0, kMessungsSpalten))];
}

bool PasstInBreite(platform::DeviceContext* dc, int breite, std::string_view text)
{
    return messe(dc, 0, breite, text).cx <= breite;
}

std::string UmbrechenText(platform::DeviceContext* dc, int breite, std::string_view text)
{
    std::vector<std::string> woerter = fragmente(text);
    for (std::string& wort : woerter) {
        wort = UmbrechenWort(dc, breite, wort);
    }
    return common::JoinTokens(woerter, ' ');
}

std::string UmbrechenWort(platform::DeviceContext* dc, int breite, std::string_view wort)
{
    std::string text(wort);
    if (PasstInBreite(dc, breite, text)) {
        return text;
    }
    // Hyphens that leave at least three characters before and two behind them.
    std::size_t p = text.find('-');
    while (p != std::string::npos && p > 2 && p + 2 < text.size()) {
        text = text.substr(0, p + 1) + " " + text.substr(p + 1);
        if (PasstInBreite(dc, breite, text)) {
            return common::JoinTokens(fragmente(text), ' ');
        }
        p = text.find('-', p + 2);
    }
    text = brichFragmente(dc, breite, text, TrenneWortstamm);
    text = brichFragmente(dc, breite, text, TrenneZeichen);
    return text;
}

std::string TrenneWortstamm(platform::DeviceContext* dc, int breite, std::string_view wort)
{
    std::string text(wort);
    for (std::string_view stamm : kWortstaemme) {
        // Searched in the word as earlier splits left it, so the cut falls where the stem is now.
        const std::size_t p = text.find(stamm);
        if (p == std::string::npos) {
            continue;
        }
        // At least three characters of the same fragment before the stem: a stem that already
        // begins a fragment (or nearly) is not split off again.
        const std::size_t blank = text.rfind(' ', p == 0 ? 0 : p - 1);
        const std::size_t fragmentStart = (blank == std::string::npos || p == 0) ? 0 : blank + 1;
        if (p - fragmentStart <= 2) {
            continue;
        }
        std::string links = text.substr(0, p) + "-";
        std::string rechts = text.substr(p);
        if (!PasstInBreite(dc, breite, links)) {
            links = TrenneWortstamm(dc, breite, links);
        }
        if (!PasstInBreite(dc, breite, rechts)) {
            rechts = TrenneWortstamm(dc, breite, rechts);
        }
        text = links + " " + rechts;
        if (PasstInBreite(dc, breite, text)) {
            break;
        }
    }
    return text;
}

std::string TrenneZeichen(platform::DeviceContext* dc, int breite, std::string_view wort)
{
    std::string text;
    std::string_view rest = wort;
    while (!rest.empty() && !PasstInBreite(dc, breite, rest)) {
        if (!PasstInBreite(dc, breite, rest.substr(0, 1))) {
            break; // not even one character fits: the rest stays as it is
        }
        // The longest fitting beginning, found by halving: a longer beginning is never narrower,
        // and a long text without blanks would otherwise be measured once per character.
        std::size_t passt = 1;
        std::size_t zuBreit = rest.size();
        while (zuBreit - passt > 1) {
            const std::size_t mitte = passt + (zuBreit - passt) / 2;
            if (PasstInBreite(dc, breite, rest.substr(0, mitte))) {
                passt = mitte;
            } else {
                zuBreit = mitte;
            }
        }
        text.append(rest.substr(0, passt)).push_back(' ');
        rest.remove_prefix(passt);
    }
    return text.append(rest);
}

CMessungsDruck::CMessungsDruck()
    : m_fontNormal{"Tahoma", 260, 0, 0, 0, 400}, m_fontFett{"Tahoma", 260, 0, 0, 0, 700}, m_fontTitel{"Tahoma", 360,
                                                                                                      0,        0,
                                                                                                      0,        600},
      m_fontSymbol{"Symbol", 335, 0, 1, 1, 400}, m_penDuenn{platform::PenStyle::Solid, 10, 0},
      m_penMittel{platform::PenStyle::Solid, 20, 0}, m_penDick{platform::PenStyle::Solid, 40, 0}
{
}

void CMessungsDruck::RemoveAll()
{
    m_protokolle.clear();
    m_zeilen.clear();
    m_hoehen.clear();
    m_seiten.clear();
    m_fortsetzung.clear();
}

void CMessungsDruck::AddZeile(std::string zeile, const common::CProtokoll& protokoll)
{
    m_protokolle.push_back(protokoll);
    m_zeilen.push_back(std::move(zeile));
    m_hoehen.push_back(-1);
    m_seiten.push_back(-1);
    m_fortsetzung.push_back(false);
}

int CMessungsDruck::GetZeilenhoehe(platform::DeviceContext* dc, std::string& zeile, int gruppe)
{
    const platform::Font vorher = dc->selectFont(m_fontNormal);
    std::vector<std::string> zellen = common::SplitTokens(zeile, '|');
    int hoehe = 0;
    const int anzahl = std::min(static_cast<int>(zellen.size()), kMessungsSpalten);
    for (int i = 0; i < anzahl; ++i) {
        std::string& zelle = zellen[static_cast<std::size_t>(i)];
        if (zelle.empty()) {
            continue;
        }
        // The binder type of group 2 spans the columns 19 to 24; nothing stands behind it.
        if (gruppe == 2 && i > 17) {
            break;
        }
        // Each cell is measured in the span it is printed in: a text broken for a narrower
        // column would keep its breaks as blanks in the wider span ("Verdichtungskon trollen").
        const auto [l, r] = spalteBereich(gruppe, spalteDerZelle(gruppe, i));
        const int links = MessungsSpaltenGrenze(l);
        const int rechts = MessungsSpaltenGrenze(r);
        platform::Size m = messe(dc, links, rechts, zelle);
        if (m.cx > rechts - links) {
            zelle = UmbrechenText(dc, rechts - links, zelle);
            m = messe(dc, links, rechts, zelle);
        }
        hoehe = std::max(hoehe, m.cy);
    }
    zeile = verbindeZellen(zellen);
    dc->selectFont(vorher);
    return hoehe;
}

std::string CMessungsDruck::TeileZeile(platform::DeviceContext* dc, std::string& zeile, int gruppe, int hoehe)
{
    const platform::Font vorher = dc->selectFont(m_fontNormal);
    std::vector<std::string> zellen = common::SplitTokens(zeile, '|');
    std::vector<std::string> rest(zellen.size());
    bool geteilt = false;
    const int anzahl = std::min(static_cast<int>(zellen.size()), kMessungsSpalten);
    for (int i = 0; i < anzahl && !(gruppe == 2 && i > 17); ++i) {
        std::string& zelle = zellen[static_cast<std::size_t>(i)];
        const auto [l, r] = spalteBereich(gruppe, spalteDerZelle(gruppe, i));
        const int links = MessungsSpaltenGrenze(l);
        const int rechts = MessungsSpaltenGrenze(r);
        if (zelle.empty() || messe(dc, links, rechts, zelle).cy <= hoehe) {
            continue;
        }
        // The most words whose lines still fit; the cell's word-break lays out a beginning of
        // the words in the same lines as the whole text. At least one word, so that every
        // piece takes something.
        const std::vector<std::string> woerter = fragmente(zelle);
        const auto anfang = [&](std::size_t n) { return common::JoinTokens(std::span(woerter).first(n), ' '); };
        std::size_t passt = 1;
        std::size_t zuHoch = woerter.size();
        while (zuHoch - passt > 1) {
            const std::size_t mitte = passt + (zuHoch - passt) / 2;
            if (messe(dc, links, rechts, anfang(mitte)).cy <= hoehe) {
                passt = mitte;
            } else {
                zuHoch = mitte;
            }
        }
        if (passt >= woerter.size()) {
            continue; // one word alone taller than the page: it stays as it is
        }
        rest[static_cast<std::size_t>(i)] = common::JoinTokens(std::span(woerter).subspan(passt), ' ');
        zelle = anfang(passt);
        geteilt = true;
    }
    dc->selectFont(vorher);
    if (!geteilt) {
        return {};
    }
    zeile = verbindeZellen(zellen);
    return verbindeZellen(rest);
}

int CMessungsDruck::BerechneSeiten(platform::DeviceContext* dc)
{
    m_seitenanzahl = 0;
    if (m_zeilen.empty() || dc == nullptr) {
        return 0;
    }
    int seite = 1;
    int belegt = 0;
    int budget = kBudgetErsteSeite;
    int vorherGruppe = m_protokolle.front().GetEckdatenGruppe();
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        const int gruppe = m_protokolle[i].GetEckdatenGruppe();
        int h = GetZeilenhoehe(dc, m_zeilen[i], gruppe) + kZeilenZugabe;
        if (h > kBudgetFolgeseite) {
            // A row taller than a whole page would run off its page's lower edge: it keeps the
            // lines that fit any page, and the rest goes on in a row of its own behind it.
            std::string rest = TeileZeile(dc, m_zeilen[i], gruppe, kBudgetErsteSeite - kZeilenZugabe);
            if (!rest.empty()) {
                const auto hinter = static_cast<std::ptrdiff_t>(i + 1);
                m_protokolle.insert(m_protokolle.begin() + hinter, m_protokolle[i]);
                m_zeilen.insert(m_zeilen.begin() + hinter, std::move(rest));
                m_hoehen.insert(m_hoehen.begin() + hinter, -1);
                m_seiten.insert(m_seiten.begin() + hinter, -1);
                m_fortsetzung.insert(m_fortsetzung.begin() + hinter, true);
                h = GetZeilenhoehe(dc, m_zeilen[i], gruppe) + kZeilenZugabe;
            }
        }
        m_hoehen[i] = h;
        int bedarf = h;
        if (gruppe != vorherGruppe) {
            bedarf += kSpaltenkopfHoehe;
        }
        vorherGruppe = gruppe;
        if (belegt + bedarf > budget) {
            ++seite;
            belegt = 0;
            budget = kBudgetFolgeseite;
        }
        belegt += bedarf;
        m_seiten[i] = seite;
    }
    m_seitenanzahl = seite;
    return seite;
}

const platform::Pen& CMessungsDruck::grenzPen(int grenze) const
{
    return istMittlereGrenze(grenze) ? m_penMittel : m_penDuenn;
}

void CMessungsDruck::vLinie(platform::DeviceContext* dc, int x, int y1, int y2, const platform::Pen& pen)
{
    dc->selectPen(pen);
    dc->moveTo(x, y1);
    dc->lineTo(x, y2);
}

void CMessungsDruck::hLinie(platform::DeviceContext* dc, int y, int x1, int x2, const platform::Pen& pen)
{
    dc->selectPen(pen);
    dc->moveTo(x1, y);
    dc->lineTo(x2, y);
}

void CMessungsDruck::PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect)
{
    if (dc == nullptr) {
        return;
    }
    m_x0 = rect.left;
    const int level = dc->saveDC();
    dc->setBkMode(platform::BkMode::Transparent);

    const int budget = seite == 1 ? kBudgetErsteSeite : kBudgetFolgeseite;
    int y = rect.bottom + budget + kLogoHoehe + kKopfbandHoehe + kSpaltenkopfHoehe;
    if (seite == 1) {
        drawLogoblock(dc, y, y - kLogoHoehe);
    }
    y -= kLogoHoehe;
    drawKopfband(dc, seite, y);
    y -= kKopfbandHoehe;

    int gezeichneteGruppe = -1;
    for (std::size_t i = 0; i < m_zeilen.size(); ++i) {
        if (m_seiten[i] != seite) {
            continue;
        }
        const int gruppe = m_protokolle[i].GetEckdatenGruppe();
        if (gruppe != gezeichneteGruppe) {
            drawSpaltenkopf(dc, gruppe, m_protokolle[i], y);
            y -= kSpaltenkopfHoehe;
            gezeichneteGruppe = gruppe;
        }
        drawZeile(dc, static_cast<int>(i), y);
        y -= m_hoehen[i];
    }
    dc->restoreDC(level);
}

void CMessungsDruck::drawLogoblock(platform::DeviceContext* dc, int oben, int unten)
{
    vLinie(dc, X(0), unten, oben, m_penDick);
    hLinie(dc, oben, X(0), X(25), m_penDick);
    vLinie(dc, X(25), oben, unten, m_penDick);
    vLinie(dc, X(0) + 17500, oben, unten, m_penMittel);

    const common::CDib* logo = renderer::registrierteDruckUmgebung().logo;
    if (logo != nullptr && !logo->IsEmpty()) {
        // An unreadable bitmap leaves the block empty, as on the protocol pages.
        (void)logo->Draw(*dc, platform::Rect{X(0) + 50, oben - 50, X(0) + 17450, unten + 50},
                         platform::Rect{0, 0, logo->GetWidth(), std::abs(logo->GetHeight())});
    }
}

void CMessungsDruck::drawKopfband(platform::DeviceContext* dc, int seite, int oben)
{
    const int unten = oben - kKopfbandHoehe;
    hLinie(dc, oben, X(0), X(25), seite == 1 ? m_penMittel : m_penDick);
    hLinie(dc, oben - 700, X(0), X(25), m_penDick);
    hLinie(dc, unten + 150, X(0), X(25), m_penDick);
    vLinie(dc, X(0), oben, unten + 150, m_penDick);
    vLinie(dc, X(25), oben, unten + 150, m_penDick);

    dc->selectFont(m_fontTitel);
    constexpr unsigned kFlags =
        platform::kDtSingleLine | platform::kDtVCenter | platform::kDtNoClip | platform::kDtNoPrefix;
    platform::Rect r{X(0) + 200, oben, X(25), oben - 700};
    dc->drawText("Baustelle:", r, kFlags);
    r = platform::Rect{X(0) + 2000, oben, X(25), oben - 700};
    dc->drawText(m_baustelle, r, kFlags);
    r = platform::Rect{X(0) + 200, oben - 700, X(25) - 200, unten + 150};
    dc->drawText(cp1252<"Zusammenstellung der Prüfergebnisse">, r, kFlags);
    char seitenText[64];
    std::snprintf(seitenText, sizeof seitenText, "Seite %d von %d", seite, m_seitenanzahl);
    r = platform::Rect{X(0) + 200, oben - 700, X(25) - 200, unten + 150};
    dc->drawText(seitenText, r, kFlags | platform::kDtRight);
}

void CMessungsDruck::drawSpaltenkopf(platform::DeviceContext* dc, int gruppe, const common::CProtokoll& protokoll,
                                     int oben)
{
    const bool mitNr = common::g_pfade.m_protokollnrDrucken;
    const int T = oben;
    const int y1 = T - 400;
    const int y2 = T - 800;
    const int y3 = T - 1200;
    const int B = T - kSpaltenkopfHoehe;

    hLinie(dc, T, X(0), X(25), m_penMittel);
    for (const auto& [y, pen] : {std::pair{y1, &m_penDuenn}, std::pair{y2, &m_penDuenn}, std::pair{y3, &m_penMittel}}) {
        hLinie(dc, y, X(0), X(9), *pen);
        hLinie(dc, y, X(10), X(25), *pen);
    }
    hLinie(dc, B, X(0), X(25), m_penMittel);

    // The vertical lines of the block: which band each boundary starts in and its pen depend on
    // the group's result columns.
    const auto linie = [&](int grenze, int von, const platform::Pen& pen) { vLinie(dc, X(grenze), von, B, pen); };
    for (int g : {0, 2, 6, 9, 10, 25}) {
        linie(g, T, m_penMittel);
    }
    if (mitNr) {
        linie(1, y1, m_penDuenn);
    }
    for (int g : {3, 4, 5, 7, 8}) {
        linie(g, y1, m_penDuenn);
    }
    if (gruppe != 11) {
        linie(11, y2, m_penDuenn);
    }
    if (gruppe != 6 && gruppe != 11) {
        linie(12, y2, m_penDuenn);
        linie(14, y2, m_penDuenn);
    }
    if (gruppe == 6) {
        linie(13, y2, m_penDuenn);
    } else {
        linie(13, y1, gruppe == 11 ? m_penDuenn : m_penMittel);
    }
    if (gruppe == 6) {
        linie(15, y1, m_penMittel);
    } else if (gruppe != 11) {
        linie(15, y2, m_penDuenn);
    }
    if (gruppe == 1) {
        linie(16, y1, m_penMittel);
    } else if (gruppe != 6 && gruppe != 11) {
        linie(16, y2, m_penDuenn);
    }
    if (gruppe == 1) {
        linie(17, y2, m_penDuenn);
    } else if (gruppe != 11) {
        linie(17, y1, m_penMittel);
    }
    if (gruppe != 11) {
        linie(18, y2, m_penDuenn);
    }
    if (gruppe == 1) {
        linie(19, y2, m_penDuenn);
    } else if (gruppe != 11) {
        linie(19, T, m_penMittel);
    }
    if (gruppe == 1) {
        linie(20, T, m_penMittel);
    } else if (gruppe != 2) {
        linie(20, y2, m_penDuenn);
    }
    if (gruppe != 2) {
        for (int g : {21, 23}) {
            const int von = (gruppe == 1 && g == 21) ? y2 : y1;
            vLinie(dc, X(g), von, y3, m_penDuenn);
            vLinie(dc, X(g), y3, B, m_penMittel);
        }
        linie(22, y2, m_penDuenn);
        linie(24, y2, m_penDuenn);
    }

    common::EckdatenSpalten spalten;
    protokoll.GetEckdatenSpalten(spalten);
    const auto caption = [&](int n) -> const std::string& { return spalten.texte[static_cast<std::size_t>(n)]; };
    constexpr unsigned kFlags = platform::kDtCenter | platform::kDtVCenter | platform::kDtSingleLine |
                                platform::kDtNoClip | platform::kDtNoPrefix;
    const auto text = [&](std::string_view t, int links, int o, int rechts, int u) {
        platform::Rect r{links, o, rechts, u};
        dc->drawText(t, r, kFlags);
    };

    dc->selectFont(m_fontFett);
    text("Protokoll", X(0), T, X(2), y1);
    text(cp1252<"Prüfpunkt">, X(2), T, X(6), y1);
    text("Bodenansprache", X(6), T, X(9), y1);
    text(cp1252<"Prüf-">, X(9), T, X(10), y1);
    text(caption(0), X(10), T, X(19), y1);
    text(caption(1), X(19), T, X(25), y1);

    dc->selectFont(m_fontNormal);
    if (mitNr) {
        text("Protokoll-Nr.", X(0), y1, X(1), y2);
    }
    text(cp1252<"Prüfdatum">, mitNr ? X(1) : X(0), y1, X(2), y2);
    text("Bereich", X(2), y1, X(3), y2);
    text("Station", X(3), y1, X(4), y2);
    text(cp1252<"Schicht / Höhe">, X(4), y1, X(5), y2);
    text("Lage zur Achse", X(5), y1, X(6), y2);
    text("Bodenart", X(6), y1, X(7), y2);
    text("Bodenherkunft", X(7), y1, X(8), y2);
    text("Bodenzustand", X(8), y1, X(9), y2);

    dc->selectFont(m_fontFett);
    text("art", X(9), y1, X(10), y2);
    text(caption(2), X(10), y1, gruppe == 6 ? X(15) : X(13), y2);
    text(caption(3), X(14), y1, X(15), y2);
    text(caption(4), X(17), y1, X(19), y2);
    text(caption(5), X(19), y1, gruppe == 1 ? X(24) : (gruppe == 2 ? X(25) : X(21)), y2);
    text(caption(6), gruppe == 0 ? X(21) : X(22), y1, X(23), y2);
    text(caption(7), X(23), y1, X(25), y2);

    const bool ohneErsteSpalte = !mitNr && gruppe <= 2;
    for (int j = 0; j < 15; ++j) {
        if (j == 0 && ohneErsteSpalte) {
            continue;
        }
        int links = X(10 + j);
        int rechts = X(11 + j);
        if (gruppe == 6 && j == 1) {
            rechts = X(13);
        } else if (gruppe == 6 && j == 2) {
            links = X(12);
            rechts = X(16);
        }
        testobjects::DrawRichTextRechteck(m_fontNormal, m_fontSymbol, dc, platform::Rect{links, y2, rechts, y3}, 6,
                                          caption(8 + j));
        testobjects::DrawRichTextRechteck(m_fontNormal, m_fontSymbol, dc, platform::Rect{links, y3, rechts, B}, 6,
                                          caption(23 + j));
    }
}

void CMessungsDruck::drawZeile(platform::DeviceContext* dc, int i, int oben)
{
    const bool mitNr = common::g_pfade.m_protokollnrDrucken;
    const std::size_t z = static_cast<std::size_t>(i);
    const int gruppe = m_protokolle[z].GetEckdatenGruppe();
    const int T = oben;
    const int B = T - m_hoehen[z];

    dc->selectFont(m_fontNormal);
    for (int g = 0; g <= kMessungsSpalten; ++g) {
        const bool ausgelassen = (g == 1 && !mitNr) || (gruppe == 2 && g >= 20 && g <= 24) ||
                                 (gruppe == 6 && (g == 12 || g == 14)) || (gruppe == 11 && (g == 11 || g == 12));
        if (!ausgelassen) {
            vLinie(dc, X(g), T, B, grenzPen(g));
        }
    }
    hLinie(dc, B, X(0), X(25), m_penDuenn);

    std::vector<std::string> zellen = common::SplitTokens(m_zeilen[z], '|');
    zellen.resize(std::max<std::size_t>(zellen.size(), kMessungsSpalten));
    constexpr unsigned kFlags =
        platform::kDtCenter | platform::kDtWordBreak | platform::kDtNoClip | platform::kDtNoPrefix;
    for (int c = 0; c < kMessungsSpalten; ++c) {
        int links = X(c);
        int rechts = X(c + 1);
        std::string text = zellen[static_cast<std::size_t>(c)];
        if (c == 0) {
            // The going-on of a row taller than a page names its protocol only in its first part.
            if (!mitNr || (m_fortsetzung[z] && zellen[0].empty())) {
                continue;
            }
            text = m_protNrPraefix + "-" + zellen[0];
        } else if (c == 1) {
            text = common::FormatDatum(zellen[1]);
            if (!mitNr) {
                links = X(0);
            }
        } else if (c == 9) {
            text = zellen[0].size() >= 2 ? zellen[0].substr(zellen[0].size() - 2) : zellen[0];
        } else if (c == 10 && !mitNr && gruppe <= 2) {
            continue;
        }
        if (gruppe == 2 && (c == 15 || c == 16)) {
            continue;
        } else if (gruppe == 2 && c >= 17) {
            text = zellen[static_cast<std::size_t>(c - 2)];
        }
        if (c >= 10) {
            const auto [l, r] = spalteBereich(gruppe, c);
            links = X(l);
            rechts = X(r);
        }
        platform::Rect r{links, T - 80, rechts, B - 80};
        dc->drawText(text, r, kFlags);
    }
}

} // namespace browser
