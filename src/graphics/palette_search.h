#pragma once
// The nearest colour of a palette to a given colour, by CIE76 distance (the
// distance in CIELAB), among the palette entries that are allowed.
#include "graphics/cielab.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

namespace hq {

// Palette indices, one bit each: the entries a picture must not use.
using PaletteIndexSet = std::bitset<256>;

class PaletteSearch {
  public:
    PaletteSearch(const std::array<std::uint32_t, 256>& palette, const PaletteIndexSet& excluded);

    // Whether any entry is allowed; nearest() needs one.
    bool hasColours() const { return !allowed_.empty(); }
    std::uint32_t rgbOf(std::uint8_t index) const { return rgb_[index]; }
    const Lab& labOf(std::uint8_t index) const { return lab_[index]; }
    // The smallest box that holds every allowed colour.
    const Lab& least() const { return least_; }
    const Lab& most() const { return most_; }

    // The allowed index whose colour is nearest; of equally near ones the
    // lowest index.
    std::uint8_t nearest(const Lab& colour);

  private:
    struct Candidate {
        Lab lab;
        std::uint8_t index = 0;
    };
    // Space is divided into cubes of cellSide units; a colour in a cube can only
    // be nearest to a few candidates, which are found when a colour in that
    // cube is first asked for, nearest to the cube first. The cubes cover
    // lightness 0..100 and a and b -128..128, beyond every sRGB colour.
    static constexpr float cellSide = 6.0f;
    static constexpr float gridLow[3] = {0.0f, -128.0f, -128.0f};
    static constexpr int gridCells[3] = {17, 43, 43};
    struct CellCandidate {
        float leastDistance = 0; // squared, to any colour of the cell
        Candidate candidate;
    };
    struct CellList {
        std::uint32_t first = 0;
        std::uint16_t count = 0;
        bool known = false;
    };
    const CellList& cellAt(int l, int a, int b);

    std::array<std::uint32_t, 256> rgb_{};
    std::array<Lab, 256> lab_{};
    // One candidate per distinct allowed colour (the lowest index that has it),
    // in index order. The game palette's unused entries are all black.
    std::vector<Candidate> allowed_;
    Lab least_;
    Lab most_;
    std::vector<CellList> cells_;
    std::vector<CellCandidate> cellCandidates_;
};

} // namespace hq
