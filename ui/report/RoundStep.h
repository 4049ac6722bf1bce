#pragma once

#include <cmath>

namespace adatta::report {

// The smallest of 1, 2 and 5 times a power of ten that divides `span` into at most `parts` steps:
// scale bars and axis ticks a reader can count on.
inline double RoundStep(double span, double parts) {
    const double raw = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0}) {
        if (step * decade >= raw) {
            return step * decade;
        }
    }
    return 10.0 * decade;
}

}  // namespace adatta::report
