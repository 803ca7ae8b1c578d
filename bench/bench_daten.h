// What the benchmarks of large laboratories share: a folder on a real disk (fsync costs nothing on
// a memory file system), measure files with measurements and deleted records, and the floors that
// any safe way of doing the same work pays (a copy flushed to disk, a save into a new file under a
// lock).
#pragma once

#include "bench/bench_protokolle.h"
#include "platform/core/cp1252_literal.h"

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

// Removes what a benchmark made, unless $LOR_BENCH_BEHALTEN asks to keep it (to look at it, or for a
// profiler that reads the programs started from there afterwards).
inline void Aufraeumen(const fs::path& ordner)
{
    if (std::getenv("LOR_BENCH_BEHALTEN"))
        return;
    std::error_code ec;
    fs::remove_all(ordner, ec);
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

// The floor of a save under a lock, as every safe save of a shared file must make it: the lock
// file created exclusively with its line (not flushed: on a disk of this machine every program
// reads it from the same cache, and after a power cut a lock is stale whatever it holds); a new
// file beside the target created, written and flushed, renamed over the target, the folder
// flushed; the lock file deleted.
inline void SpeichereNeu(const fs::path& ziel, std::string_view bytes, const fs::path& sperre)
{
    const int s = ::open(sperre.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (s < 0)
        return;
    (void)SchreibeAlles(s, "rechner|benutzer|1\r\n");
    ::close(s);
    const fs::path neu = ziel.parent_path() / ("." + ziel.filename().string() + ".neu.tmp");
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        (void)SchreibeAlles(fd, bytes);
        ::fsync(fd);
        ::close(fd);
        if (::rename(neu.c_str(), ziel.c_str()) == 0) {
            const int ordner = ::open(ziel.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (ordner >= 0) {
                ::fsync(ordner);
                ::close(ordner);
            }
        }
    }
    ::unlink(sperre.c_str());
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

// A measure file of that many protocols of a laboratory (bench_protokolle.h), written by the
// format: head, metadata, title list and defaults, then the protocols, every tenth with a deleted
// earlier version in front. The bytes of the live protocol records.
inline double MassnahmeNachFormat(const fs::path& datei, int protokolle)
{
    std::string bytes;
    HaengeSatzAn(bytes, 0, false, "[1]Lor Massnahmendatei\r\n");
    HaengeSatzAn(
        bytes, 2, false,
        cp1252<
            "<metadaten>\r\n<ID>B1</ID>\r\n<bezeichnung>Große Maßnahme</bezeichnung>\r\n"
            "<protNrPraefix>K</protNrPraefix>\r\n<notiz/>\r\n<weitereNotiz/>\r\n<auftraggeber>Stadt</auftraggeber>\r\n"
            "<auftragnr>4711</auftragnr>\r\n<datumAngelegt>20240101</datumAngelegt>\r\n<datumBeendet/>\r\n"
            "<ausfueFirma/>\r\n<fusstext/>\r\n<metameta/>\r\n<unterschrift/>\r\n</metadaten>\r\n">);
    std::string titel = "<titel_liste>\r\n";
    for (int t = 0; t < 20; ++t)
        titel += "<titel>T" + std::to_string(t) + "|Abschnitt " + std::to_string(t) + "|1|</titel>\r\n";
    HaengeSatzAn(bytes, 3, false, titel + "</titel_liste>\r\n");
    HaengeSatzAn(bytes, 6, false, "<vorgabedaten>\r\n<vorgabe ID=\"pruefer\">Meier</vorgabe>\r\n</vorgabedaten>\r\n");
    double satzBytes = 0;
    for (int i = 0; i < protokolle; ++i) {
        if (i % 10 == 0)
            HaengeSatzAn(bytes, 1, true, LaborProtokoll(0, i, 0).WriteXml());
        const std::string text = LaborProtokoll(0, i, 1).WriteXml();
        HaengeSatzAn(bytes, 1, false, text);
        satzBytes += static_cast<double>(text.size());
    }
    SchreibeDatei(datei, bytes);
    return satzBytes;
}

} // namespace bench
