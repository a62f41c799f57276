/*
 * Tests two number helpers. numberText puts a blank before zero and positive values and a minus
 * sign before negative ones, across the full int64 range. roundHalfEven rounds a double to an int,
 * sends ties to the even neighbour, and pins values outside the int range to its limits.
 */
#include "common/number_text.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace hq {
namespace {

TEST(NumberText, PutsABlankBeforeZeroAndPositiveNumbersAndTheSignBeforeNegativeOnes) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    const Case cases[] = {
        {0, " 0"},
        {12, " 12"},
        {-3, "-3"},
        {1920, " 1920"},
        {std::numeric_limits<std::int64_t>::max(), " 9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

TEST(RoundHalfEven, RoundsToNearestAndHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int rounded;
    };
    // Ties: 2.5 and 12.5 go down to 2 and 12, 3.5 goes up to 4, -0.5 goes to 0, and -13.5 goes to
    // -14.
    const Case cases[] = {
        {0.0, 0},   {0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},  {12.5, 12},
        {-0.5, 0},  {-1.5, -2}, {-2.5, -2}, {0.49, 0},    {0.51, 1}, {-2.6, -3},
        {-2.4, -2}, {7.0, 7},   {14.9, 15}, {-13.5, -14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, PinsValuesOutsideTheIntRangeInsteadOfOverflowing) {
    EXPECT_EQ(roundHalfEven(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(roundHalfEven(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(roundHalfEven(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int>::max());
    // NaN has no nearest integer and gives 0.
    EXPECT_EQ(roundHalfEven(std::nan("")), 0);
}

} // namespace
} // namespace hq
