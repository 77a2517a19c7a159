#pragma once
// Timing by hand for the benchmarks that time two things in turn and report both medians.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

inline double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    auto meta = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), meta, v.end());
    return *meta;
}

// Microseconds that f takes.
template <class F>
double Microsecondi(F&& f) {
    const auto inizio = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - inizio)
        .count();
}
