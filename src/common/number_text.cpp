#include "common/number_text.h"

#include <cmath>
#include <limits>

namespace hq {

std::string numberText(std::int64_t value) {
    // Appended rather than "" + text: GCC 12 at -O3 warns falsely (-Wrestrict)
    // about the operator+ that takes a C string first.
    std::string text = value < 0 ? "" : " ";
    text += std::to_string(value);
    return text;
}

int roundHalfEven(double value) {
    // std::nearbyint would follow whatever rounding mode is current; rounding by
    // hand keeps halves going to the even neighbour regardless.
    const double floor = std::floor(value);
    const double diff = value - floor;
    double rounded = floor;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) rounded = floor + 1.0;
    // Converting a double outside int's range is undefined; pin it to the ends.
    if (std::isnan(rounded)) return 0;
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

} // namespace hq
