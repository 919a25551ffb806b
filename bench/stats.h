// Medians and spreads of repeated measurements.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace tavolin::bench {

// The median and the quartiles of a sample.
struct Summary {
    double median = 0, q1 = 0, q3 = 0, min = 0, max = 0;
    int count = 0;
};

inline double quantile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double pos = q * double(v.size() - 1);
    const size_t i = size_t(pos);
    const double f = pos - double(i);
    return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

inline Summary summarize(const std::vector<double> &v)
{
    Summary s;
    s.count = int(v.size());
    if (v.empty())
        return s;
    s.median = quantile(v, 0.5);
    s.q1 = quantile(v, 0.25);
    s.q3 = quantile(v, 0.75);
    s.min = *std::min_element(v.begin(), v.end());
    s.max = *std::max_element(v.begin(), v.end());
    return s;
}

// One line of the report: a ratio's median with its quartiles and range,
// and whether it meets its target.
inline bool report(const char *name, const std::string &what, const std::vector<double> &ratios, double target)
{
    const Summary s = summarize(ratios);
    const bool ok = s.median <= target;
    std::printf("%-9s %-62s %8.4f  (q1 %.4f, q3 %.4f, min %.4f, max %.4f, n %d)  target <= %g  %s\n", name,
                what.c_str(), s.median, s.q1, s.q3, s.min, s.max, s.count, target, ok ? "met" : "MISSED");
    std::fflush(stdout);
    return ok;
}

} // namespace tavolin::bench
