#pragma once
// Map and tile files for window tests, written through the core codecs (which
// have byte-exact tests of their own).
#include "common/temp_folder.h"
#include "document/map_file.h"
#include "graphics/shp_codec.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace hq::test {

// A tile of one palette index everywhere, or of index + row when `striped`.
inline void writeTile(const std::filesystem::path& path, int width, int height,
                      std::uint8_t index) {
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, index);
    const auto stream = encodeShpImage(pixels, width, height);
    writeBytes(path, shpFileBytes(width, height, stream, ShpPalette{}));
}

inline void writeMap(const std::filesystem::path& path, const MapDocument& document) {
    writeBytes(path, encodeMapFile(document));
}

} // namespace hq::test
