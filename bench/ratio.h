// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ratios between benchmarks of one run: a yardstick records its mean time
// per iteration, and the benchmarks measured against it print their mean
// divided by it as a counter, so that one run gives the figure. Yardsticks
// are registered before the benchmarks that use them (Google Benchmark runs
// them in that order).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

namespace halvo::bench {

// Wall time of the timed part of each iteration, summed.
class Stopwatch {
public:
    void Start() { m_start = std::chrono::steady_clock::now(); }
    void Stop() { m_total += std::chrono::steady_clock::now() - m_start; }
    double MeanNs(const benchmark::State& state) const
    {
        return state.iterations() ? std::chrono::duration<double, std::nano>(m_total).count() / double(state.iterations())
                                  : 0.0;
    }

private:
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::duration m_total{};
};

inline std::map<std::string, double>& Yardsticks()
{
    static std::map<std::string, double> times;
    return times;
}

// The last call of a benchmark function is the one reported; it overwrites
// the earlier, shorter ones.
inline void RecordYardstick(const std::string& name, double meanNs) { Yardsticks()[name] = meanNs; }

// counter = meanNs / the yardstick's mean, when the yardstick has run.
inline void ReportRatio(benchmark::State& state, const std::string& counter, const std::string& yardstick,
                        double meanNs)
{
    const auto it = Yardsticks().find(yardstick);
    if (it != Yardsticks().end() && it->second > 0)
        state.counters[counter] = meanNs / it->second;
}

} // namespace halvo::bench
