#pragma once
#include "document/map_document.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <vector>

namespace hq {

// Every MAP file the game reads is exactly this long; longer files are read up
// to here and the rest is dropped.
inline constexpr std::size_t mapFileSize = 14371;

enum class MapReadError { None, CannotOpen, TooShort };

// Decodes the first mapFileSize bytes into the document. A buffer shorter than
// that is refused and the document is left as it was.
MapReadError decodeMapFile(std::span<const std::uint8_t> bytes, MapDocument& document);

// The exact 14371 bytes of the document.
std::vector<std::uint8_t> encodeMapFile(const MapDocument& document);

// Reads a MAP file into the document; on any error the document is unchanged.
// A file that cannot be read gives CannotOpen, and cause says why.
MapReadError readMapFile(const std::filesystem::path& path, MapDocument& document,
                         std::error_code& cause);
MapReadError readMapFile(const std::filesystem::path& path, MapDocument& document);

// Writes the document to the path with its file name upper-cased (folders keep
// their case), through a temporary file so a failed write leaves any old file.
// Returns the path written, or an empty path on failure with cause saying why.
// A new file takes the permission bits of permissionsFrom when given (the file
// of another case that the save replaces).
std::filesystem::path writeMapFile(const std::filesystem::path& path, const MapDocument& document,
                                   std::error_code& cause,
                                   const std::filesystem::path& permissionsFrom = {});
std::filesystem::path writeMapFile(const std::filesystem::path& path, const MapDocument& document);

} // namespace hq
