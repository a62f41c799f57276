#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hq {

// What one edit did to the document: every hex it changed, with the value it
// had before, and the value they all received. Hexes whose value did not change
// are not listed, so a full-map edit costs four bytes per changed hex.
enum class HexField : std::uint8_t { Terrain, Roads };

struct HexEdit {
    struct Before {
        std::uint16_t gridIndex; // row * 45 + column
        std::int16_t value;
    };
    HexField field = HexField::Terrain;
    std::int16_t after = 0;
    std::vector<Before> hexes;
    // What each hex received, in the order of `hexes`, when they received
    // different values (a road stroke gives each hex its own mask); empty when
    // all received `after`.
    std::vector<std::int16_t> afterEach;
    std::string description; // what the edit did, for the user: "Set Roads (2 hexes)"

    bool empty() const { return hexes.empty(); }
    std::int16_t afterOf(std::size_t hex) const {
        return afterEach.empty() ? after : afterEach[hex];
    }
};

} // namespace hq
