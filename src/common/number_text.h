#pragma once
#include <cstdint>
#include <string>

namespace hq {

// Decimal text of a whole number with its sign position in front: one blank for
// zero and positive numbers, "-" for negative ones (" 12", "-3", " 0").
std::string numberText(std::int64_t value);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
int roundHalfEven(double value);

} // namespace hq
