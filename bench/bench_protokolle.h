// The protocols of the benchmarks of large laboratories, as a laboratory's editors save them:
// records of about 1.5 to 2 KB, general data with the place, the soil and the people, special
// data filled, 1 to 5 measurements with measured values, texts that differ from measure to
// measure (place names, clients, notes). Every benchmark says which record size it used.
#pragma once

#include "common/protokoll.h"
#include "platform/core/cp1252_literal.h"

#include <cstdio>
#include <string>

namespace bench {

namespace detail {

inline const char* const kOrte[] = {
    "Ortsumgehung Musterstadt", "Gewerbegebiet Nord",  "Kanal Lindenweg",  "B27 Ausbau",
    "Wohngebiet Am Hang",       "Radweg Talaue",       "L1120 Erneuerung", "Klärwerk Süd",
    "Bahnhofsvorplatz",         "Deponie Erweiterung", "Hafenstraße",      "Schulzentrum West"};
inline const char* const kBoeden[] = {"Lehm, schluffig", "Kies, sandig", "Sand, mittelkörnig", "Ton, steif",
                                      "Schotter 0/45",   "Mutterboden",  "Frostschutz 0/32",   "RC-Material"};
inline const char* const kPruefer[] = {"Meier", "Schulze", "Öztürk", "Wagner", "Becker", "Hoffmann", "Krüger"};
// Test types as a laboratory's protocols mix them; Proctor (1001) and plate load (1005) tests,
// whose reference files the overview writes, are about a third of them.
inline const char* const kArten[] = {"1001", "1000", "1005", "1002", "1003", "1011", "1001", "1005", "1010"};

// Windows-1252: the sources are UTF-8, the records are not.
inline std::string cp1252(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            out.push_back(static_cast<char>(static_cast<unsigned char>(text[++i]) + 0x40));
            continue;
        }
        out.push_back(static_cast<char>(c));
    }
    return out;
}

inline std::string zahl(int wert, int nachkomma)
{
    const std::string text = std::to_string(wert);
    if (nachkomma <= 0)
        return text;
    const std::string ganz = text.size() > std::size_t(nachkomma) ? text.substr(0, text.size() - nachkomma) : "0";
    std::string rest = text.size() > std::size_t(nachkomma) ? text.substr(text.size() - nachkomma) : text;
    rest.insert(0, std::size_t(nachkomma) - rest.size(), '0');
    return ganz + "," + rest;
}

} // namespace detail

// Protocol i of measure m; a later version of it (an edit saved again) has a higher fassung.
// Titles "T0" to "T19".
inline common::CProtokoll LaborProtokoll(int m, int i, int fassung = 0)
{
    using detail::zahl;
    const std::string ort = detail::cp1252(detail::kOrte[(m + i / 400) % 12]);
    const std::string boden = detail::cp1252(detail::kBoeden[(m * 3 + i) % 8]);
    const std::string pruefer = detail::cp1252(detail::kPruefer[(m + i) % 7]);
    const std::string sachbearbeiter = detail::cp1252(detail::kPruefer[(m * 5 + i / 50) % 7]);
    const unsigned h = static_cast<unsigned>(m) * 2654435761u ^ static_cast<unsigned>(i) * 40503u;
    const std::string art = detail::kArten[(i + m) % 9];
    const std::string nr = std::to_string(m % 90 + 10) + "-" + std::to_string(1000 + i);
    const std::string datum = "2024" + std::string((i / 31) % 12 < 9 ? "0" : "") + std::to_string((i / 31) % 12 + 1) +
                              (i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1);
    common::CProtokoll p;
    (void)p.Init("P" + std::to_string(m) + "_" + std::to_string(i), "T" + std::to_string(i % 20), art);
    std::string allgemein =
        "{0000" + std::to_string(1000 + h % 9000) + "|" + detail::cp1252("ZTV E-StB 17, TP BF-StB Teil B 8.3") + "}{" +
        ort + " Abschnitt " + std::to_string(1 + i % 9) + "|km " + std::to_string(i % 30) + "+" +
        std::to_string(100 + h % 900) + "|Lage " + std::to_string(1 + i % 4) + "|" + (i % 2 ? "links" : "rechts") +
        "|" + boden + "|" + detail::cp1252(i % 3 ? "Schurf" : "Bohrkern") + "|" + (h % 3 ? "erdfeucht" : "steif") +
        "||" + nr + "|" + datum + "|0" + std::to_string(7 + i % 3) + ":" + std::to_string(10 + i % 50) + "|1" +
        std::to_string(i % 6) + ":" + std::to_string(10 + h % 50) + "|" + pruefer + "|" + sachbearbeiter +
        "||}{Bemerkung " + std::to_string(i) + ", Fassung " + std::to_string(fassung) +
        detail::cp1252(": Planum nach Regen aufgeweicht, Prüfung an ") + std::to_string(1 + h % 4) +
        detail::cp1252(" Stellen wiederholt; Auftraggeber informiert.\r\nWitterung: ") +
        (h % 2 ? cp1252<"bedeckt, 12 °C"> : cp1252<"sonnig, 21 °C">)+detail::cp1252(", Gerät ") +
        std::to_string(100 + h % 37) +
        detail::cp1252(", kalibriert; Probe <0,5 m ins Labor übergeben, Bauleitung & Auftraggeber informiert.|") + ort +
        "}";
    for (int f = 3; f < 20; ++f)
        allgemein += "{" + std::to_string((h >> (f % 16)) % 1000) + "|" + std::to_string(f) + "}";
    std::string speziell;
    for (int f = 0; f < 12; ++f) {
        speziell += '{';
        for (int k = 0; k < 6; ++k)
            speziell += zahl(static_cast<int>((h >> (k + f)) % 5000) + 10, 2) + "|";
        speziell += "}";
    }
    p.SetDaten(allgemein, speziell);
    const int messungen = 1 + static_cast<int>((h >> 7) % 5);
    for (int s = 0; s < messungen; ++s) {
        const int v = static_cast<int>((h >> s) % 97);
        common::MESSUNG messung;
        messung.lfdNr = std::to_string(s + 1);
        messung.lfdNrWert = s + 1;
        messung.station = std::to_string(i % 30) + "+" + std::to_string(100 + (i * 7 + s * 20) % 900);
        messung.schicht = "Schicht " + std::to_string(1 + s % 3);
        messung.lage = s % 2 ? "links" : "Achse";
        messung.text = "[EV1|" + zahl(300 + v * 7, 1) + "][EV2|" + zahl(900 + v * 11, 1) + "][EV2EV1|" +
                       zahl(200 + v % 40, 2) + "][EVD|" + zahl(250 + v * 3, 1) + "][WNAT|" + zahl(80 + v, 1) +
                       "][VERDGRAD|" + zahl(970 + v % 60, 1) + "][DPR|" + zahl(9700 + v * 3, 2) + "]";
        p.AddMessung(messung);
    }
    p.SetEckdatenGruppe();
    return p;
}

// Protocol i of the measure the benchmarks of one measure use (measure 0).
inline common::CProtokoll BenchProtokoll(int i, int fassung = 0)
{
    return LaborProtokoll(0, i, fassung);
}

// Says on standard error which records a benchmark uses; geloeschte: its measure files hold a
// deleted earlier version in front of every tenth protocol.
inline void MeldeSaetze(const char* wofuer, double satzBytes, int saetze, bool geloeschte = true)
{
    std::fprintf(
        stderr,
        "%s: %d Protokollsätze, im Mittel %.0f Bytes (1 bis 5 Messungen mit Messwerten, spezielle Daten gefüllt)%s\n",
        wofuer, saetze, saetze > 0 ? satzBytes / saetze : 0.0,
        geloeschte ? ", vor jedem zehnten eine gelöschte frühere Fassung" : "");
}

} // namespace bench
