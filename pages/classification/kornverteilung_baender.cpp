/*
 * Turns the grading bands of the master data into the texts that pages, protocols and the
 * grain-size chart work with. KornsummenDatei finds the path that ReadKornsummenBaender expects,
 * and the band lines that function returns are the input of the remaining functions, which hold no
 * state and cut the line anew on each call. GrenzwertEintraege and BuildGrenzkurven share one walk
 * over the limit items, so both see the same limits in the same order.
 */
#include "pages/classification/kornverteilung_baender.h"

#include "common/master_data_file.h"
#include "common/pfade.h"
#include "common/text_helpers.h"
#include "platform/core/files.h"

namespace pages::classification {

namespace {

constexpr char kItemGespeichert = '\xb2';
constexpr char kUnterGespeichert = '\xb3';
constexpr int kErsteAnforderung = 4;

// The "GW" items of a band line, each split into its sieve, minimum and maximum.
template <typename Tue> void fuerGrenzwerte(const std::string& zeile, Tue tue)
{
    const std::vector<std::string> items = common::GetTokens(zeile, '|');
    for (std::size_t i = kErsteAnforderung; i < items.size(); ++i) {
        const std::string& item = items[i];
        // The first part must be exactly "GW"; requirements of another kind are passed over
        // without ending the walk.
        if (common::GetToken(item, '@', 0) == "GW") {
            tue(common::GetToken(item, '@', 1), common::GetToken(item, '@', 2), common::GetToken(item, '@', 3));
        }
    }
}

// Drops a single "@", so "0.063@2@" becomes "0.063@2". An empty last entry keeps its place that
// way, and sizes and values stay in step.
std::string ohneLetztesAt(std::string liste)
{
    if (!liste.empty() && liste.back() == '@') {
        liste.pop_back();
    }
    return liste;
}

} // namespace

std::filesystem::path KornsummenDatei()
{
    return common::findMasterDataFile(common::g_pfade.GetPfad(common::kPfadDb), kKornsummenDatei);
}

platform::Result<std::vector<std::string>> ReadKornsummenBaender(const std::filesystem::path& datei)
{
    auto zeilen = platform::readTextLines(datei);
    // A failed read goes to the caller as it is; a file that has no band line gives an empty list
    // instead.
    if (!zeilen) {
        return zeilen.error();
    }
    std::vector<std::string> baender;
    for (const std::string& zeile : zeilen.value()) {
        // The test for an empty line has to stand first, since front() needs at least one
        // character.
        if (zeile.empty() || zeile.front() != '[') {
            continue;
        }
        std::string band = common::GetFeld(zeile, '[', ']', 0);
        if (!band.empty()) {
            baender.push_back(std::move(band));
        }
    }
    return baender;
}

// Swaps byte for byte, so the length stays the same. The way back through BandAusGespeichert gives
// the same line only if it held neither of the two replacement bytes before.
std::string BandGespeichert(std::string_view zeile)
{
    std::string s(zeile);
    for (char& c : s) {
        if (c == '|') {
            c = kItemGespeichert;
        } else if (c == '@') {
            c = kUnterGespeichert;
        }
    }
    return s;
}

std::string BandAusGespeichert(std::string_view gespeichert)
{
    std::string s(gespeichert);
    for (char& c : s) {
        if (c == kItemGespeichert) {
            c = '|';
        } else if (c == kUnterGespeichert) {
            c = '@';
        }
    }
    return s;
}

std::string BandSiebe(const std::string& zeile)
{
    const std::string unten = common::GetToken(zeile, '|', 2);
    return unten.empty() ? std::string() : unten + "/" + common::GetToken(zeile, '|', 3);
}

std::string BandAnzeige(const std::string& zeile)
{
    return common::GetToken(zeile, '|', 1) + " " + common::GetToken(zeile, '|', 2) + "/" +
           common::GetToken(zeile, '|', 3);
}

Grenzwerte GrenzwertEintraege(const std::string& zeile)
{
    Grenzwerte g;
    // One entry goes into each of the three lists per limit, so the same index means the same
    // sieve in all of them.
    fuerGrenzwerte(zeile, [&g](const std::string& sieb, const std::string& min, const std::string& max) {
        g.siebe.push_back(sieb);
        g.minima.push_back(min);
        g.maxima.push_back(max);
    });
    return g;
}

std::string BuildGrenzkurven(const std::string& zeile)
{
    std::string maxSiebe, maxima, minSiebe, minima;
    // A limit with one empty side goes into one pair of lists only. "GW@2@30@50" followed by
    // "GW@8@@80" gives "2@8|50@80|2|30".
    fuerGrenzwerte(zeile, [&](const std::string& sieb, const std::string& min, const std::string& max) {
        if (!min.empty()) {
            minSiebe += sieb + "@";
            minima += min + "@";
        }
        if (!max.empty()) {
            maxSiebe += sieb + "@";
            maxima += max + "@";
        }
    });
    return ohneLetztesAt(maxSiebe) + "|" + ohneLetztesAt(maxima) + "|" + ohneLetztesAt(minSiebe) + "|" +
           ohneLetztesAt(minima);
}

} // namespace pages::classification
