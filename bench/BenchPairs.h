#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// Figures of paired runs on a shared machine: each pair ran back to back, so the ratio within a
// pair is what compares; the spread over the pairs shows how steady it was.
namespace w58::bench {

struct Spread
{
    double min = 0, median = 0, max = 0;
};

inline Spread SpreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// The ratios measured[i] / reference[i] of each pair.
inline Spread Ratios(const std::vector<double>& measured, const std::vector<double>& reference)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < measured.size() && i < reference.size(); ++i) {
        if (reference[i] > 0)
            ratios.push_back(measured[i] / reference[i]);
    }
    return SpreadOf(std::move(ratios));
}

} // namespace w58::bench
