// What the benchmarks of large laboratories share: a folder on a real disk (fsync costs nothing on
// a memory file system), measure files with measurements and deleted records, and the floors that
// any safe way of doing the same work pays (a copy flushed to disk, a lock file created and
// deleted).
#pragma once

#include <benchmark/benchmark.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <sys/vfs.h>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

// The name of the file system type of a folder, as far as it is known here.
inline std::string Dateisystem(const fs::path& ordner)
{
    struct statfs st {};
    if (::statfs(ordner.c_str(), &st) != 0)
        return "unbekannt";
    switch (static_cast<unsigned long>(st.f_type)) {
    case 0xEF53:
        return "ext2/3/4";
    case 0x58465342:
        return "xfs";
    case 0x9123683E:
        return "btrfs";
    case 0x01021994:
        return "tmpfs (fsync kostet nichts: Zahlen ohne Aussage)";
    case 0x6969:
        return "nfs";
    case 0xFF534D42:
    case 0xFE534D42:
        return "cifs/smb";
    case 0x794C7630:
        return "overlayfs";
    case 0x2FC12FC1:
        return "zfs";
    default: {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(st.f_type));
        return text;
    }
    }
}

// A fresh folder for one benchmark program: under $LOR_BENCH_ORDNER when set, else under the
// build folder (never /tmp, which is often a memory file system). The file system is reported
// with the results.
inline fs::path BenchOrdner(const std::string& name)
{
    const char* env = std::getenv("LOR_BENCH_ORDNER");
    const fs::path basis = env && *env ? fs::path(env) : fs::path(LOR_BENCH_STANDARD_ORDNER);
    std::random_device rd;
    const fs::path ordner = basis / (name + "_" + std::to_string(rd()));
    fs::create_directories(ordner);
    // The data are made when the first benchmark needs them, after the context was printed.
    std::fprintf(stderr, "Daten in %s, Dateisystem %s\n", ordner.c_str(), Dateisystem(ordner).c_str());
    return ordner;
}

inline bool SchreibeAlles(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

inline std::string LiesAlles(const fs::path& datei)
{
    std::string bytes;
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return bytes;
}

// Reads a file whose size is known into a buffer of that size; false when it is not read whole.
inline bool LiesInPuffer(const fs::path& datei, std::string& puffer)
{
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < puffer.size()) {
        const ssize_t n = ::read(fd, puffer.data() + done, puffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    ::close(fd);
    return done == puffer.size();
}

// The floor of a copy: the file read whole, written into the target and flushed (one fsync).
inline void KopieMitFsync(const fs::path& von, const fs::path& nach)
{
    const std::string bytes = LiesAlles(von);
    const int fd = ::open(nach.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    (void)SchreibeAlles(fd, bytes);
    ::fsync(fd);
    ::close(fd);
}

// The same copy as a copying program makes it: through a buffer of 1 MiB (one for the whole run),
// never the whole file in memory; then one fsync.
inline void KopieGepuffertMitFsync(const fs::path& von, const fs::path& nach)
{
    static std::string puffer(std::size_t(1) << 20, '\0');
    const int ein = ::open(von.c_str(), O_RDONLY | O_CLOEXEC);
    if (ein < 0)
        return;
    const int aus = ::open(nach.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (aus >= 0) {
        for (;;) {
            const ssize_t n = ::read(ein, puffer.data(), puffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0 || !SchreibeAlles(aus, std::string_view(puffer).substr(0, std::size_t(n))))
                break;
        }
        ::fsync(aus);
        ::close(aus);
    }
    ::close(ein);
}

// The floor of a lock: a file created exclusively, its line written and flushed, then deleted.
inline void SperreNehmenUndFreigeben(const fs::path& datei)
{
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    (void)SchreibeAlles(fd, "rechner|benutzer|1\r\n");
    ::fsync(fd);
    ::close(fd);
    ::unlink(datei.c_str());
}

// Appends one record by the format: [length:4 LE][type:1][deleted:1][text].
inline void HaengeSatzAn(std::string& out, int typ, bool geloescht, const std::string& text)
{
    const auto n = static_cast<std::uint32_t>(text.size());
    out.push_back(char(n & 0xFF));
    out.push_back(char((n >> 8) & 0xFF));
    out.push_back(char((n >> 16) & 0xFF));
    out.push_back(char((n >> 24) & 0xFF));
    out.push_back(char(typ));
    out.push_back(char(geloescht ? 1 : 0));
    out += text;
}

inline void SchreibeDatei(const fs::path& datei, const std::string& bytes)
{
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0) {
        (void)SchreibeAlles(fd, bytes);
        ::close(fd);
    }
}

// Rewrites a measure file, by its format ([length:4 LE][type:1][deleted:1][text] one after
// another), with a deleted earlier version in front of every n-th protocol record, as a file
// that has seen changes holds them.
inline void MitGeloeschtenSaetzen(const fs::path& datei, int jederNte)
{
    const std::string alt = LiesAlles(datei);
    std::string neu;
    neu.reserve(alt.size() + alt.size() / std::size_t(jederNte) + 64);
    std::size_t pos = 0;
    int protokolle = 0;
    while (pos + 6 <= alt.size()) {
        const auto b = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(alt[pos + i])); };
        const std::uint32_t laenge = b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
        const std::size_t ende = pos + 6 + laenge;
        if (ende > alt.size())
            break;
        if (alt[pos + 4] == 1 && alt[pos + 5] == 0 && ++protokolle % jederNte == 0) {
            std::string geloescht = alt.substr(pos, ende - pos);
            geloescht[5] = 1;
            neu += geloescht;
        }
        neu.append(alt, pos, ende - pos);
        pos = ende;
    }
    neu.append(alt, pos, std::string::npos);
    const int fd = ::open(datei.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) {
        (void)SchreibeAlles(fd, neu);
        ::close(fd);
    }
}

// A protocol record's text written by the format, not by the project's writer: root "protokoll"
// with its six attributes, "daten" with both data texts and six "messung" rows with measured
// values; Windows-1252 letters, entities and CR LF in the texts, as the editor's records hold
// them. Every hundredth record is of the old version "0.0.1".
inline std::string ProtokollNachFormat(int nr)
{
    const std::string n = std::to_string(nr);
    const std::string id = "P" + n;
    std::string allgemein = "{Stra\xdf"
                            "enbau Nord|M\xfcller &amp; S\xf6hne}{Abschnitt " +
                            std::to_string(nr % 7) +
                            "|Damm|Planum|Lehm, schluffig|Entnahme &lt;0,5 m|steif|erdfeucht|" +
                            (nr % 100 == 0 ? "K-" : "") + std::to_string(10000 + nr) + "|20240" +
                            std::to_string(1 + nr % 9) + "1" + std::to_string(nr % 10) +
                            "|Pr\xfc"
                            "fer|08:00|12:30|Meier|Schulze}{Bemerkung zu Protokoll " +
                            n +
                            ":\r\nBoden aufgeweicht, Pr\xfc"
                            "fung wiederholt.}";
    for (int f = 3; f < 20; ++f)
        allgemein += "{" + std::to_string(f) + "|" + std::to_string(nr * 3 % 97) + "}";
    std::string speziell;
    for (int f = 0; f < 12; ++f) {
        speziell += '{';
        for (int i = 0; i < 8; ++i)
            speziell += std::to_string((nr + f * 8 + i) % 1000) + "," + std::to_string(i) + "|";
        speziell += "}";
    }
    std::string xml = "<protokoll version=\"" + std::string(nr % 100 == 0 ? "0.0.1" : "0.0.2") + "\" ID=\"" + id +
                      "\" titel_ID=\"T" + std::to_string(1 + nr % 2) + "\" pruefart_ID=\"" +
                      (nr % 3 ? "1001" : "1010") + "\" pruefart_VER=\"1\" pruefunterartKuerzel=\"PV\">\r\n<daten>\r\n";
    xml += "<daten_allgemein>" + allgemein + "</daten_allgemein>\r\n";
    xml += "<daten_speziell>" + speziell + "</daten_speziell>\r\n<daten_messungen>\r\n";
    for (int s = 0; s < 6; ++s) {
        const std::string v = std::to_string((nr * 7 + s * 13) % 100);
        xml += "<messung lfdNr=\"" + std::to_string(s + 1) + "\" station=\"km " + std::to_string(nr % 30) + "+" +
               std::to_string(s * 20) + "\" schicht=\"Schicht " + std::to_string(s) + "\" lage=\"" +
               (s % 2 ? "links" : "rechts") + "\">[PRNR|" + n + "][EV1|4" + v + ".5][EV2|1" + v + ".2][EV2EV1|2." + v +
               "][WNAT|1" + v + ",4][VERDGRAD|9" + v + ".1][EV2_SOLL|120]</messung>\r\n";
    }
    xml += "</daten_messungen>\r\n</daten>\r\n</protokoll>\r\n";
    return xml;
}

// A measure file of that many protocols by the format: head, metadata, title list and defaults,
// then the protocols, every tenth with a deleted earlier version in front.
inline void MassnahmeNachFormat(const fs::path& datei, int protokolle)
{
    std::string bytes;
    HaengeSatzAn(bytes, 0, false, "[1]Lor Massnahmendatei\r\n");
    HaengeSatzAn(
        bytes, 2, false,
        "<metadaten>\r\n<ID>B1</ID>\r\n<bezeichnung>Gro\xdf"
        "e Ma\xdfnahme</bezeichnung>\r\n"
        "<protNrPraefix>K</protNrPraefix>\r\n<notiz/>\r\n<weitereNotiz/>\r\n<auftraggeber>Stadt</auftraggeber>\r\n"
        "<auftragnr>4711</auftragnr>\r\n<datumAngelegt>20240101</datumAngelegt>\r\n<datumBeendet/>\r\n"
        "<ausfueFirma/>\r\n<fusstext/>\r\n<metameta/>\r\n<unterschrift/>\r\n</metadaten>\r\n");
    HaengeSatzAn(bytes, 3, false,
                 "<titel_liste>\r\n<titel>T1|Abschnitt|1|</titel>\r\n<titel>T2|Damm|2|</titel>\r\n</titel_liste>\r\n");
    HaengeSatzAn(bytes, 6, false, "<vorgabedaten>\r\n<vorgabe ID=\"pruefer\">Meier</vorgabe>\r\n</vorgabedaten>\r\n");
    for (int i = 0; i < protokolle; ++i) {
        const std::string text = ProtokollNachFormat(i);
        if (i % 10 == 0)
            HaengeSatzAn(bytes, 1, true, text);
        HaengeSatzAn(bytes, 1, false, text);
    }
    SchreibeDatei(datei, bytes);
}

} // namespace bench
