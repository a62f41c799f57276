#pragma once
#include "document/map_document.h"

#include <array>
#include <cstdint>

namespace hq {

struct HexSelection {
    std::array<bool, gridColumns * gridRows> selected{}; // by row * 45 + column
    std::int16_t selectionCount = 0;
    int anchorColumn = 0;
    int anchorRow = 0;
    std::int16_t currentColumn = 0;
    std::int16_t currentRow = 0;

    bool isSelected(int column, int row) const { return selected[row * gridColumns + column]; }
};

} // namespace hq
