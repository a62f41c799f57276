#include "document/map_document.h"

namespace hq {

void resetMapToDefaults(MapDocument& document) {
    // The four prelude bytes of the map read last survive into a new map; the
    // game expects them and the program has no better values of its own.
    const auto keptPreludeBytes = document.prelude.preludeBytes;
    document.prelude = MapPrelude{};
    document.prelude.preludeBytes = keptPreludeBytes;
    document.grid.fill(HexRecord{});
    document.tail = MapTail{};
    document.tail.tailBytes = {1, 85, 1, 12, 4, 1, 0, 14};
}

} // namespace hq
