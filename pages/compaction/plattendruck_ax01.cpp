/*
 * Decodes a binary measurement file into text values per plate load test and puts a chosen one
 * into the page's rows. ReadAX01Datei loads the bytes and ReadAX01Daten follows the chain of
 * records, while leseDatensatz decodes one record through a Leser, whose position moves on with
 * each read, so the reads must stay in the order of the record's fields. A record is appended only
 * once it has been decoded to its end. UebernimmAnixMessung later looks the texts up under the
 * same keys and splits them into rows; it computes no settlements.
 */
#include "pages/compaction/plattendruck_ax01.h"

#include "common/text_helpers.h"
#include "pages/compaction/plattendruck_auswertung.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace pages::compaction {

namespace {

constexpr std::size_t kKopf = 8;
constexpr std::uint8_t kOhneNummer = 0x21;
constexpr std::uint8_t kMitNummer = 0x22;
// Length of one branch marker: the two-byte end index and 20 bytes that are skipped.
constexpr std::size_t kMarkerLaenge = 22;
// Offsets are two-byte numbers, so no record starts beyond 64 KiB; the largest record (65535
// points, 255 markers) ends well within this bound.
constexpr std::size_t kHoechstensLesen = 1u << 20;

// Reads forward through the bytes; every read past the end fails and leaves the position.
class Leser {
public:
    // pos must not exceed the size, because ueberspringe subtracts it from the size without a
    // sign. ReadAX01Daten ensures this by calling only with a tag inside the data, so tag position
    // + 1 is at most the size.
    explicit Leser(std::span<const std::uint8_t> daten, std::size_t pos) : m_daten(daten), m_pos(pos) {}

    std::optional<std::uint8_t> byte()
    {
        if (m_pos >= m_daten.size()) {
            return std::nullopt;
        }
        return m_daten[m_pos++];
    }
    std::optional<std::uint16_t> wort()
    {
        // The size is tested first because size() - 2 would wrap round to a huge number for fewer
        // than two bytes.
        if (m_daten.size() < 2 || m_pos > m_daten.size() - 2) {
            return std::nullopt;
        }
        const auto w = static_cast<std::uint16_t>((m_daten[m_pos] << 8) | m_daten[m_pos + 1]);
        m_pos += 2;
        return w;
    }
    std::optional<std::int16_t> wortMitVorzeichen()
    {
        const auto w = wort();
        return w ? std::optional<std::int16_t>(static_cast<std::int16_t>(*w)) : std::nullopt;
    }
    bool ueberspringe(std::size_t n)
    {
        // Compares with the bytes left instead of adding to the position, so a large n cannot
        // overflow.
        if (n > m_daten.size() - m_pos) {
            return false;
        }
        m_pos += n;
        return true;
    }

private:
    std::span<const std::uint8_t> m_daten;
    std::size_t m_pos;
};

struct Punkt {
    std::string spannung;
    std::string ablesung;
};

// One record from the tag at pos; none when the file ends inside it or an end index lies
// beyond its points.
std::optional<std::unique_ptr<CAnixPlattendruckMessung>>
leseDatensatz(std::span<const std::uint8_t> daten, std::size_t pos, std::uint8_t art, std::uint16_t& naechster)
{
    Leser l(daten, pos + 1);
    auto m = std::make_unique<CAnixPlattendruckMessung>();
    const auto next = l.wort();
    const auto datum = l.wort();
    const auto zeit = l.wort();
    if (!next || !datum || !zeit || !l.ueberspringe(2)) {
        return std::nullopt;
    }
    // Handed out before the rest is decoded; the caller uses it only when the whole record
    // succeeds.
    naechster = *next;
    m->SetAt("datum", FormatAnixDatum(*datum));
    m->SetAt("uhrzeit", FormatAnixUhrzeit(*zeit));
    m->SetAt("datensatz_nr", "");
    if (art == kMitNummer) {
        const auto nummer = l.wort();
        if (!nummer || !l.ueberspringe(2)) {
            return std::nullopt;
        }
        m->SetAt("datensatz_nr", common::FormatDouble(*nummer, 0));
    }
    const auto durchmesser = l.wortMitVorzeichen();
    const auto hebel = l.wortMitVorzeichen();
    const auto anzahl = l.wort();
    if (!durchmesser || !hebel || !anzahl) {
        return std::nullopt;
    }
    m->SetAt("plattendurchmesser", common::FormatDouble(*durchmesser / 10.0, 1));
    // Stored in hundredths: 150 gives a ratio of 1.5.
    const double r = *hebel / 100.0;
    m->SetAt("hebelverhaeltnis", common::FormatDouble(r, 2));

    // The points have to be collected first, since the end indices that divide them into branches
    // follow after the last point.
    std::vector<Punkt> punkte;
    punkte.reserve(*anzahl);
    for (int i = 0; i < *anzahl; ++i) {
        // A raw load of 800 becomes 0.08 MN/m2. The settlement is divided by the lever ratio to
        // get back the dial reading: 300 at a ratio of 1.5 gives 200.
        const auto last = l.wortMitVorzeichen();
        const auto setzung = l.wortMitVorzeichen();
        if (!last || !setzung) {
            return std::nullopt;
        }
        // A lever ratio of 0 gives no reading at all rather than a division by zero.
        punkte.push_back({common::FormatDouble(*last / 10000.0, 3),
                          r != 0.0 ? common::FormatDouble(*setzung / r, 0) : std::string()});
    }

    if (!l.ueberspringe(2)) {
        return std::nullopt;
    }
    const auto endzeit = l.wort();
    const auto aeste = l.byte();
    if (!endzeit || !aeste) {
        return std::nullopt;
    }
    m->SetAt("uhrzeit_messende", FormatAnixUhrzeit(*endzeit));

    for (int b = 0; b < 3; ++b) {
        m->SetAt("spann_" + std::to_string(b), "");
        m->SetAt("setz_" + std::to_string(b), "");
    }
    // End indices are inclusive and each branch starts behind the previous end: ends 5, 8 and 14
    // give points 0 to 5, 6 to 8 and 9 to 14. Markers after the third are not read.
    std::size_t start = 0;
    for (int b = 0; b < std::min<int>(*aeste, 3); ++b) {
        const auto ende = l.wort();
        if (!ende || !l.ueberspringe(kMarkerLaenge - 2) || *ende >= punkte.size()) {
            return std::nullopt;
        }
        std::string lasten, ablesungen;
        for (std::size_t i = start; i <= *ende; ++i) {
            const Punkt& p = punkte[i];
            // The starting reading of the first loading (at zero settlement) is no load step.
            if (b == 0 && p.ablesung == "0") {
                continue;
            }
            // Load and reading are appended together, so the n-th entries of both texts belong to
            // the same point.
            lasten += p.spannung + "|";
            ablesungen += p.ablesung + "|";
        }
        while (!lasten.empty() && lasten.back() == '|') {
            lasten.pop_back();
        }
        // With a lever ratio of 0 all readings are empty, so this text shrinks to nothing while
        // the loads remain.
        while (!ablesungen.empty() && ablesungen.back() == '|') {
            ablesungen.pop_back();
        }
        m->SetAt("spann_" + std::to_string(b), lasten);
        m->SetAt("setz_" + std::to_string(b), ablesungen);
        start = static_cast<std::size_t>(*ende) + 1;
    }
    // The byte behind the markers must exist, but its value is not used.
    if (!l.byte()) {
        return std::nullopt;
    }
    return m;
}

} // namespace

std::string CAnixPlattendruckMessung::Lookup(std::string_view key) const
{
    const auto it = m_werte.find(key);
    return it == m_werte.end() ? std::string() : it->second;
}

void CAnixPlattendruckMessung::SetAt(std::string_view key, std::string value)
{
    // Overwriting matters here: leseDatensatz first sets some keys to empty texts and replaces
    // them later.
    m_werte.insert_or_assign(std::string(key), std::move(value));
}

std::string FormatAnixDatum(std::uint16_t wort)
{
    // Example: 0x2A6F holds year 21, month 3 and day 15, giving "2021-03-15".
    const int jahr = (wort >> 9) & 0x7F;
    const int monat = (wort >> 5) & 0x0F;
    const int tag = wort & 0x1F;
    char text[32];
    std::snprintf(text, sizeof text, "20%02d-%02d-%02d", jahr, monat, tag);
    return text;
}

std::string FormatAnixUhrzeit(std::uint16_t wort)
{
    // Seconds are kept in steps of two to fit five bits: 0x6BCA holds 13, 30 and 10, giving
    // "13:30:20".
    const int stunde = (wort >> 11) & 0x1F;
    const int minute = (wort >> 5) & 0x3F;
    const int sekunde = 2 * (wort & 0x1F);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", stunde, minute, sekunde);
    return text;
}

void ReadAX01Daten(std::span<const std::uint8_t> daten, AnixMessungen& messungen)
{
    std::size_t pos = kKopf;
    while (pos < daten.size()) {
        const std::uint8_t tag = daten[pos];
        // The upper two bits of the tag do not affect the kind: 0x61 is treated like 0x21.
        const std::uint8_t art = tag & 0x3F;
        if (tag == 0xFF || (art != kOhneNummer && art != kMitNummer)) {
            return;
        }
        std::uint16_t naechster = 0;
        auto messung = leseDatensatz(daten, pos, art, naechster);
        if (!messung) {
            return;
        }
        messungen.push_back(std::move(*messung));
        // Only a record further on continues the file; anything else would read records again.
        if (naechster <= pos) {
            return;
        }
        // The position grows with each round, so the loop ends; an offset at or past the end of
        // the data stops it with all records kept.
        pos = naechster;
    }
}

void ReadAX01Datei(const std::filesystem::path& pfad, AnixMessungen& messungen)
{
    // Only a file: opening a FIFO chosen in the file dialog would wait for a writer for ever.
    std::error_code fehler;
    // The overload with an error code reports a missing or inaccessible path as false instead of
    // throwing.
    if (!std::filesystem::is_regular_file(pfad, fehler)) {
        return;
    }
    std::ifstream datei(pfad, std::ios::binary);
    if (!datei) {
        return;
    }
    std::vector<std::uint8_t> daten(kHoechstensLesen);
    datei.read(reinterpret_cast<char*>(daten.data()), static_cast<std::streamsize>(daten.size()));
    // A file shorter than the buffer ends the read early, so gcount gives the true length; without
    // the cut the zero bytes behind it would count as data.
    daten.resize(static_cast<std::size_t>(datei.gcount()));
    ReadAX01Daten(daten, messungen);
}

void UebernimmAnixMessung(const CAnixPlattendruckMessung& messung, LastPDaten& daten)
{
    daten.m_faktor = messung.Lookup("hebelverhaeltnis");
    daten.m_durchmesser = messung.Lookup("plattendurchmesser");
    for (int ast = 0; ast < kLastPAeste; ++ast) {
        const std::string lasten = messung.Lookup("spann_" + std::to_string(ast));
        const std::string ablesungen = messung.Lookup("setz_" + std::to_string(ast));
        LastPBlock& b = daten.block(ast);
        for (int i = 0; i < kLastPZeilen; ++i) {
            LastPZeile& z = b[static_cast<std::size_t>(i)];
            z.spannung = common::GetToken(lasten, '|', i);
            z.ablesung = common::GetToken(ablesungen, '|', i);
            // The old settlement belonged to the replaced reading. The fits, moduli and chart text
            // in daten also remain from before until CalcEv runs.
            z.setzung.clear();
        }
    }
}

} // namespace pages::compaction
