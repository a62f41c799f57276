#include "common/number_text.h"

#include <cmath>

namespace hq {

std::string numberText(std::int64_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

int roundHalfEven(double value) {
    // std::nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; std::remainder-based rounding does not depend on it.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double rounded = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    return static_cast<int>(rounded);
}

} // namespace hq
