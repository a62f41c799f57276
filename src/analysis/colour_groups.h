#pragma once
// The game palette's 256 colours gathered into a few groups of similar colours
// (k-means in CIELAB), so that a hex's colours can be counted per group: two
// shades a painter uses for the same ground fall into the same group, or share
// two neighbouring ones.
#include "graphics/cielab.h"

#include <array>
#include <cstdint>

namespace hq {

inline constexpr int colourGroupCount = 24;

struct ColourGroups {
    std::array<Lab, 256> lab{};                  // each palette entry's colour
    std::array<Lab, colourGroupCount> centres{}; // each group's mean colour
    // How much of one pixel of each palette entry each group counts: the two
    // nearest groups share it by closeness, the weights summing to 1.
    std::array<std::array<float, colourGroupCount>, 256> share{};
};

// The groups of the game palette, worked out once (the same every run).
const ColourGroups& paletteColourGroups();

} // namespace hq
