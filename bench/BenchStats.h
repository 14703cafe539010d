#pragma once
// Figures of the benchmark programs. Each run of a benchmark (one repetition)
// adds its mean time to its figure; repetitions are interleaved, so a figure
// and its baseline alternate and share the machine's state. The summary
// prints median and minimum of each figure and the ratio of the medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace benchstats {

using Clock = std::chrono::steady_clock;
inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

inline std::map<std::string, std::vector<double>> &samples()
{
    static std::map<std::string, std::vector<double>> s;
    return s;
}

/// One repetition's mean, in milliseconds.
inline void add(const std::string &figure, double ms) { samples()[figure].push_back(ms); }

/// Adds the mean of this run to the figure and shows it as a counter.
inline void record(benchmark::State &state, const std::string &figure, double totalMs)
{
    const double mean = state.iterations() ? totalMs / double(state.iterations()) : 0;
    add(figure, mean);
    state.counters["ms"] = mean;
}

inline bool has(const std::string &figure) { return samples().count(figure) && !samples()[figure].empty(); }

inline double median(const std::string &figure)
{
    if (!has(figure))
        return -1;
    std::vector<double> v = samples()[figure];
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double minimum(const std::string &figure)
{
    if (!has(figure))
        return -1;
    return *std::min_element(samples()[figure].begin(), samples()[figure].end());
}

inline void printHeader(const char *title)
{
    std::printf("\n%s (medians of interleaved repetitions; min in brackets)\n", title);
    std::printf("%-44s %20s %20s %8s  %s\n", "figure", "ms (min)", "baseline ms (min)", "ratio", "target");
}

/// A figure beside its baseline; limitMs / limitRatio of 0 are not checked.
inline void printPair(const char *label, const std::string &figure, const std::string &baseline, const char *target,
                      double limitMs = 0, double limitRatio = 0)
{
    if (!has(figure))
        return;
    const double f = median(figure), fmin = minimum(figure);
    char base[64] = "", ratio[16] = "";
    double r = 0;
    if (!baseline.empty() && has(baseline)) {
        const double b = median(baseline);
        std::snprintf(base, sizeof base, "%.3f (%.3f)", b, minimum(baseline));
        r = b > 0 ? f / b : 0;
        std::snprintf(ratio, sizeof ratio, "%.2fx", r);
    }
    const bool checked = limitMs > 0 || limitRatio > 0;
    const bool met = (limitMs <= 0 || f < limitMs) && (limitRatio <= 0 || (r > 0 && r <= limitRatio));
    char own[64];
    std::snprintf(own, sizeof own, "%.3f (%.3f)", f, fmin);
    std::printf("%-44s %20s %20s %8s  %s%s\n", label, own, base, ratio, target,
                checked ? (met ? "  met" : "  MISSED") : "");
}

/// A plain value (memory, bytes) with its limit.
inline void printValue(const char *label, double value, const char *unit, const char *target, double limit)
{
    std::printf("%-44s %17.1f %-2s %20s %8s  %s%s\n", label, value, unit, "", "", target,
                limit > 0 ? (value < limit ? "  met" : "  MISSED") : "");
}

/// Repetitions interleaved unless the command line says otherwise.
inline std::vector<char *> withDefaults(int argc, char **argv, int repetitions)
{
    static std::string reps, inter = "--benchmark_enable_random_interleaving=true",
                             aggr = "--benchmark_display_aggregates_only=true";
    reps = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char *> out(argv, argv + argc);
    auto given = [&](const char *flag) {
        for (int i = 1; i < argc; ++i)
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
                return true;
        return false;
    };
    if (!given("--benchmark_repetitions"))
        out.insert(out.begin() + 1, reps.data());
    if (!given("--benchmark_enable_random_interleaving"))
        out.insert(out.begin() + 1, inter.data());
    if (!given("--benchmark_display_aggregates_only") && !given("--benchmark_report_aggregates_only"))
        out.insert(out.begin() + 1, aggr.data());
    out.push_back(nullptr);
    return out;
}

} // namespace benchstats
