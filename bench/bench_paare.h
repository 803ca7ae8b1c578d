// A measured path and its floor in pairs: on a machine whose disk and processors are shared with
// other work, a floor measured a minute apart from its path says little about it.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// A path and its floor measured in pairs, one right after the other in every iteration, so that a
// machine whose disk or processors are shared with others changes both alike: the medians of both
// and of the pairs' ratios, and the spread of those ratios, become counters (milliseconds).
class Paare {
public:
    void neu(double sekunden, double bodenSekunden)
    {
        m_mess.push_back(sekunden);
        m_boden.push_back(bodenSekunden);
        if (bodenSekunden > 0)
            m_faktor.push_back(sekunden / bodenSekunden);
    }
    // Counters mess_ms, boden_ms, faktor, faktor_min and faktor_max, each name after the prefix.
    void berichte(benchmark::State& state, const std::string& vorsilbe = {}) const
    {
        if (m_faktor.empty())
            return;
        state.counters[vorsilbe + "mess_ms"] = 1000.0 * median(m_mess);
        state.counters[vorsilbe + "boden_ms"] = 1000.0 * median(m_boden);
        state.counters[vorsilbe + "faktor"] = median(m_faktor);
        state.counters[vorsilbe + "faktor_min"] = *std::min_element(m_faktor.begin(), m_faktor.end());
        state.counters[vorsilbe + "faktor_max"] = *std::max_element(m_faktor.begin(), m_faktor.end());
    }
    static double median(std::vector<double> werte)
    {
        if (werte.empty())
            return 0;
        std::sort(werte.begin(), werte.end());
        const std::size_t mitte = werte.size() / 2;
        return werte.size() % 2 ? werte[mitte] : (werte[mitte - 1] + werte[mitte]) / 2;
    }

private:
    std::vector<double> m_mess;
    std::vector<double> m_boden;
    std::vector<double> m_faktor;
};

// The seconds a call takes.
template <typename F> double Sekunden(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
