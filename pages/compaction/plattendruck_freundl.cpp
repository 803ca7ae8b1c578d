#include "pages/compaction/plattendruck_freundl.h"

#include "common/text_helpers.h"
#include "pages/compaction/plattendruck_auswertung.h"
#include "platform/core/cp1252_literal.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale.h>
#include <optional>
#include <vector>

namespace pages::compaction {

namespace {

// A device file is a few kilobytes; what lies beyond this is no part of one.
constexpr std::size_t kHoechstensLesen = 1u << 20;
constexpr const char* kLeerzeichen = " \t\r\n\v\f";

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// One number as "%lf" reads it (blanks skipped, then the longest number); none when there is
// no number or it is not finite.
std::optional<double> leseZahl(const char*& p)
{
    char* ende = nullptr;
    const double wert = strtod_l(p, &ende, cLocale());
    if (ende == p || !std::isfinite(wert)) {
        return std::nullopt;
    }
    p = ende;
    return wert;
}

std::string trimRechts(std::string text, std::string_view zeichen)
{
    const std::size_t ende = text.find_last_not_of(zeichen);
    text.erase(ende == std::string::npos ? 0 : ende + 1);
    return text;
}

std::string vmwKey(int n)
{
    char key[32];
    std::snprintf(key, sizeof key, "VMW%02d", n);
    return key;
}

} // namespace

void ReadFreundlDaten(std::string_view text, FreundlWerte& werte)
{
    int vmw = 0;
    std::size_t anfang = 0;
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos) {
            ende = text.size();
        }
        std::string zeile(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
        zeile = trimRechts(std::move(zeile), cp1252<"®\r\n">);
        zeile = trimRechts(std::move(zeile), kLeerzeichen);
        const std::size_t gleich = zeile.find('=');
        if (gleich == std::string::npos) {
            continue;
        }
        std::string key = zeile.substr(0, gleich);
        std::string wert = zeile.substr(gleich + 1);
        const std::size_t erstes = wert.find_first_not_of(kLeerzeichen);
        wert = erstes == std::string::npos ? std::string() : trimRechts(wert.substr(erstes), kLeerzeichen);
        if (key == "VMW") {
            key = vmwKey(vmw++);
        }
        werte.insert_or_assign(std::move(key), std::move(wert));
    }
}

void ReadFreundlDatei(const std::filesystem::path& pfad, FreundlWerte& werte)
{
    // Only a file: opening a FIFO chosen in the file dialog would wait for a writer for ever.
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler)) {
        return;
    }
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        return;
    }
    std::string text(kHoechstensLesen, '\0');
    datei.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(datei.gcount()));
    ReadFreundlDaten(text, werte);
}

std::string LookupWert(const FreundlWerte& werte, std::string_view key)
{
    const auto it = werte.find(key);
    return it == werte.end() ? std::string() : it->second;
}

namespace {

struct FreundlAblesung {
    int ast = 0;
    int zeile = 0;
    double last = 0.0;
    double ablesung = 0.0;
};

// The readings of the file in their branches: a falling load ends the first loading, a rising
// one the unloading; zero loads among the first three entries are the starting readings.
std::vector<FreundlAblesung> freundlAblesungen(const FreundlWerte& werte)
{
    std::vector<FreundlAblesung> ablesungen;
    int ast = kErstbelastung;
    double vorher = 0.0;
    int zeile = 0;
    for (int n = 0;; ++n) {
        const std::string wert = LookupWert(werte, vmwKey(n));
        if (wert.empty()) {
            break;
        }
        const char* p = wert.c_str();
        const auto last = leseZahl(p);
        const auto ablesung = last ? leseZahl(p) : std::nullopt;
        if (!last || !ablesung) {
            continue;
        }
        if (*last < 0.001 && n <= 2) {
            continue;
        }
        if (ast == kErstbelastung && *last < vorher) {
            ast = kEntlastung;
            zeile = 0;
        } else if (ast == kEntlastung && *last > vorher) {
            ast = kZweitbelastung;
            zeile = 0;
        }
        ablesungen.push_back({ast, zeile, *last, *ablesung});
        ++zeile;
        vorher = *last;
    }
    return ablesungen;
}

} // namespace

bool UebernimmFreundlDaten(const FreundlWerte& werte, LastPDaten& daten, PlattendruckKopf& kopf,
                           FreundlAllgemein& allgemein)
{
    // A file none of whose readings can be read (a decimal comma in every one, or only the
    // starting readings at zero load) brings no load data: the page keeps its rows.
    const std::vector<FreundlAblesung> ablesungen = freundlAblesungen(werte);
    if (ablesungen.empty()) {
        return false;
    }
    // Rows of an earlier import or typed rows must not mix with the file's readings.
    daten.LeereBloecke();

    const auto setzeWennGegeben = [&werte](std::string_view key, std::string& ziel) {
        std::string wert = LookupWert(werte, key);
        if (!wert.empty()) {
            ziel = std::move(wert);
        }
    };
    setzeWennGegeben("MVF", daten.m_faktor);
    setzeWennGegeben("LPD", daten.m_durchmesser);
    setzeWennGegeben("PTU", kopf.unterlage);
    const auto setzeWennLeer = [&werte](std::string_view key, std::string* ziel) {
        const std::string wert = LookupWert(werte, key);
        if (ziel && ziel->empty() && !wert.empty()) {
            *ziel = wert;
            return true;
        }
        return false;
    };
    allgemein.schichtGesetzt = setzeWennLeer("BOA", allgemein.schicht);
    allgemein.bemerkungGesetzt = setzeWennLeer("BEM", allgemein.bemerkung);

    for (const FreundlAblesung& a : ablesungen) {
        if (a.zeile < kLastPZeilen) {
            LastPZeile& z = daten.block(a.ast)[static_cast<std::size_t>(a.zeile)];
            z.spannung = common::FormatDouble(a.last, 3);
            z.ablesung = common::FormatDouble(a.ablesung, 0);
        }
    }
    return true;
}

} // namespace pages::compaction
