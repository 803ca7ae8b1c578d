// Whole programs as the user waits for them: a program started as a child process (exec, its
// libraries, Qt, everything it does at its start) and timed up to its first painted main window,
// which bench_beobachter.cpp, preloaded into every child alike, reports through a pipe together
// with the processor time and the peak memory up to then. The real programs run unchanged; the
// floors are small programs of their own (bench_leeres_qt.cpp, bench_qt_fenster.cpp).
#pragma once

#include "bench/bench_paare.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// A child that was started: the time from the start to its report (its window shown and painted),
// the processor time of all its threads and its peak memory up to then.
struct KindLauf {
    pid_t pid = -1;
    bool gemeldet = false;
    double sekunden = 0;
    double cpuSekunden = 0;
    double rssBytes = 0;
};

// The environment of this process with the entries given put in (NAME=value replaces NAME).
inline std::vector<std::string> UmgebungMit(std::vector<std::string> basis, const std::vector<std::string>& dazu)
{
    for (const std::string& e : dazu) {
        const std::string name = e.substr(0, e.find('=') + 1);
        bool ersetzt = false;
        for (std::string& b : basis)
            if (b.rfind(name, 0) == 0) {
                b = e;
                ersetzt = true;
            }
        if (!ersetzt)
            basis.push_back(e);
    }
    return basis;
}

inline std::vector<std::string> DieseUmgebung()
{
    std::vector<std::string> u;
    for (char** e = environ; e && *e; ++e)
        u.emplace_back(*e);
    return u;
}

// Starts the program with the arguments in the environment (the observer and its pipe added) and
// waits for its report; without one (the program ended or failed first) gemeldet stays false.
inline KindLauf StarteKind(const fs::path& programm, const std::vector<std::string>& argumente,
                           const std::vector<std::string>& umgebung)
{
    KindLauf lauf;
    int rohr[2];
    if (::pipe(rohr) != 0)
        return lauf;
    ::fcntl(rohr[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> u = UmgebungMit(
        umgebung, {"LD_PRELOAD=" + std::string(LOR_BENCH_BEOBACHTER), "LOR_BENCH_MELDUNG=" + std::to_string(rohr[1])});
    std::vector<char*> envp;
    for (auto& e : u)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string pfad = programm.string();
    std::vector<std::string> args = argumente;
    std::vector<char*> argv{pfad.data()};
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    // The child's own messages (Qt's notes about the offscreen platform) only with $LOR_BENCH_AUSGABE.
    const bool ausgabe = std::getenv("LOR_BENCH_AUSGABE") != nullptr;
    lauf.pid = ::fork();
    if (lauf.pid == 0) {
        if (!ausgabe) {
            const int leer = ::open("/dev/null", O_WRONLY);
            ::dup2(leer, 1);
            ::dup2(leer, 2);
        }
        ::execve(pfad.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(rohr[1]);
    double werte[2] = {0, 0};
    ssize_t gelesen = 0;
    while ((gelesen = ::read(rohr[0], werte, sizeof werte)) < 0 && errno == EINTR) {
    }
    lauf.sekunden = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::close(rohr[0]);
    if (lauf.pid > 0 && gelesen == static_cast<ssize_t>(sizeof werte)) {
        lauf.gemeldet = true;
        lauf.cpuSekunden = werte[0];
        lauf.rssBytes = werte[1];
    }
    return lauf;
}

// Ends the child as the session does (SIGTERM: the programs end in order, releasing their locks)
// and waits for it; killed after 60 s. Whether it ended by itself or by that signal.
inline bool BeendeKind(KindLauf& lauf)
{
    if (lauf.pid <= 0)
        return false;
    ::kill(lauf.pid, SIGTERM);
    int status = 0;
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        const pid_t r = ::waitpid(lauf.pid, &status, WNOHANG);
        if (r == lauf.pid)
            break;
        if (r < 0 || std::chrono::steady_clock::now() > ende) {
            ::kill(lauf.pid, SIGKILL);
            ::waitpid(lauf.pid, &status, 0);
            lauf.pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    lauf.pid = -1;
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

constexpr double kMB = 1024.0 * 1024.0;

// One start of the child, ended again: its time up to its report, or a negative time when it did
// not show its window or did not end.
inline KindLauf StarteUndBeende(const fs::path& programm, const std::vector<std::string>& argumente,
                                const std::vector<std::string>& umgebung)
{
    KindLauf lauf = StarteKind(programm, argumente, umgebung);
    const bool ende = BeendeKind(lauf);
    if (!lauf.gemeldet || !ende)
        lauf.sekunden = -1;
    return lauf;
}

// Times one start of the child per iteration (each ended before the next); its processor time
// and peak memory become counters. vorher runs before each start, untimed.
template <typename Vorher>
void KinderMessen(benchmark::State& state, const fs::path& programm, const std::vector<std::string>& argumente,
                  const std::vector<std::string>& umgebung, Vorher vorher)
{
    double rss = 0;
    double cpu = 0;
    for (auto _ : state) {
        vorher();
        KindLauf lauf = StarteKind(programm, argumente, umgebung);
        state.SetIterationTime(lauf.sekunden);
        const bool ende = BeendeKind(lauf);
        if (!lauf.gemeldet || !ende) {
            state.SkipWithError((programm.filename().string() + " did not show its window or did not end").c_str());
            break;
        }
        rss = std::max(rss, lauf.rssBytes);
        cpu += lauf.cpuSekunden;
    }
    state.counters["max_rss_MB"] = rss / kMB;
    state.counters["cpu_ms"] = state.iterations() > 0 ? 1000.0 * cpu / static_cast<double>(state.iterations()) : 0.0;
}

inline void KinderMessen(benchmark::State& state, const fs::path& programm, const std::vector<std::string>& argumente,
                         const std::vector<std::string>& umgebung)
{
    KinderMessen(state, programm, argumente, umgebung, [] {});
}

// The program put into a program folder of its own, as it is installed (a program finds its
// folder by its own path): a hard link where the folders share a file system, else a copy.
inline void InstalliereProgramm(const fs::path& programm, const fs::path& ordner)
{
    const fs::path ziel = ordner / programm.filename();
    std::error_code ec;
    fs::remove(ziel, ec);
    fs::create_hard_link(programm, ziel, ec);
    if (ec)
        fs::copy_file(programm, ziel, fs::copy_options::overwrite_existing);
}

} // namespace bench
