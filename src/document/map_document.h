#pragma once
#include <array>
#include <cstdint>

namespace hq {

inline constexpr int gridColumns = 45;
inline constexpr int gridRows = 40;

// Only columns 0..43 and rows 0..38 are shown and edited; each has one overlay
// element of every kind, numbered row * 44 + column.
inline constexpr int overlayColumns = 44;
inline constexpr int overlayRows = 39;
inline constexpr int overlayCount = overlayColumns * overlayRows; // 1716
inline constexpr int lastOverlayIndex = overlayCount - 1;         // 1715

constexpr int overlayIndex(int column, int row) {
    return row * overlayColumns + column;
}
constexpr int overlayColumn(int index) {
    return index % overlayColumns;
}
constexpr int overlayRow(int index) {
    return index / overlayColumns;
}

struct HexRecord {
    std::int16_t terrain = 0;
    std::int16_t roads = 0;
    std::array<std::uint8_t, 3> reserved{};
    friend bool operator==(const HexRecord&, const HexRecord&) = default;
};

struct MapPrelude {
    std::int16_t mapNumber = 0;
    std::int16_t preludeWord1 = 0;
    std::int16_t preludeWord2 = 0;
    std::array<std::uint8_t, 4> preludeBytes{};
    friend bool operator==(const MapPrelude&, const MapPrelude&) = default;
};

struct MapTail {
    std::array<std::uint8_t, 8> tailBytes{};
    std::array<std::uint8_t, 1753> tailBlock{};
    friend bool operator==(const MapTail&, const MapTail&) = default;
};

struct MapDocument {
    MapPrelude prelude;
    std::array<HexRecord, gridColumns * gridRows> grid{}; // row by row, as in the file
    MapTail tail;

    HexRecord& hex(int column, int row) { return grid[row * gridColumns + column]; }
    const HexRecord& hex(int column, int row) const { return grid[row * gridColumns + column]; }
    friend bool operator==(const MapDocument&, const MapDocument&) = default;
};

// The document part of starting a new, empty map: zero map number and words,
// preludeBytes kept, zero grid, tail 1, 85, 1, 12, 4, 1, 0, 14 and a zero block.
// The caller repaints the overlay.
void resetMapToDefaults(MapDocument& document);

} // namespace hq
