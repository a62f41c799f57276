#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace hq {

// Reads a whole file; nullopt when it can't be opened or read.
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path);

// Reads at most maxBytes from the start of a file (fewer when the file is shorter);
// nullopt when it can't be opened or read, or names a folder.
std::optional<std::vector<std::uint8_t>> readFilePrefix(const std::filesystem::path& path,
                                                        std::size_t maxBytes);

// Writes the bytes to a temporary file in the target's folder and renames it over
// the target, so a failed write never destroys the file that was there before.
// Returns false (and leaves the target untouched) on any failure.
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
bool writeFileAtomically(const std::filesystem::path& path, const std::string& text);

// True when the text names an existing folder; an empty text names none.
bool folderExists(const std::string& folder);

// Finds a file in a folder by name, ignoring ASCII case, as the game's file system
// does: "map0700.shp" is found for "MAP0700.SHP". An exact match wins.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name);

// The text with a..z made A..Z; other bytes stay (file names compare this way).
std::string upperCaseAscii(std::string text);

// True when two file names are equal ignoring ASCII case.
bool sameNameIgnoringCase(const std::string& a, const std::string& b);

// Upper-cases (ASCII) only the file name of a path, never its folders.
std::filesystem::path withUpperCaseFileName(const std::filesystem::path& path);

} // namespace hq
