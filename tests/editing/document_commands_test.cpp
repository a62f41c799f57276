#include "editing/document_commands.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(MapNumberFromGraphicsName, ReadsTheCharactersBeforeTheTileSuffix) {
    struct Case {
        const char* name;
        std::optional<std::int16_t> number;
    };
    const Case cases[] = {
        {"MAP0500.SHP", 5},
        {"MAP12300.SHP", 123},
        {"MAP0700.SHP", 7},
        {"MAP500.SHP", 5},
        {"MAP-500.SHP", -5},
        {"MAP 1 200.SHP", 12},
        {"MAPab00.SHP", 0},
        {"MAP7x00.SHP", 7},
        {"map3276700.shp", 32767},
        {"MAP-3276800.SHP", -32768},
        {"MAP3276800.SHP", std::nullopt}, // beyond a 16-bit map number
        {"MAP00.SHP", 0},                 // no characters between: no digits give 0
        {"MAP0.SHP", std::nullopt},       // the first "." too early
        {"MAP", std::nullopt},            // no "." at all
        {"A.B.MAP0500.SHP", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapNumberFromGraphicsName(c.name), c.number) << c.name;
}

} // namespace
} // namespace hq
