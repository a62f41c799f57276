#pragma once
// Reading and writing whole files, and finding files by name as the game's file
// system does. Every routine returns the cause of a failure as a std::error_code:
// the system's own error, or one of FileError below.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hq {

// Causes of our own, beside the system's.
enum class FileError {
    NotRegularFile = 1, // a FIFO, device or socket (or a link to one) where a file should be
};

const std::error_category& fileErrorCategory();
std::error_code make_error_code(FileError error);

// The cause as a short text for the user: the system's reason ("Permission
// denied", "No space left on device") or "not a regular file".
std::string fileErrorText(const std::error_code& error);

// The outcome of a file operation: true when it succeeded, else the cause.
struct FileOutcome {
    std::error_code error;
    explicit operator bool() const { return !error; }
};

struct FileRead {
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    explicit operator bool() const { return !error; }
};

// Reads at most maxBytes from the start of a file (fewer when it is shorter).
// Only a regular file, after following links, is read: anything else is refused
// at once without waiting (a FIFO never blocks the caller), a folder with
// std::errc::is_a_directory, the rest with FileError::NotRegularFile.
[[nodiscard]] FileRead readFile(const std::filesystem::path& path,
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Temporary files are named temporaryFilePrefix + 16 lower-case hex digits +
// temporaryFileSuffix: short and of fixed length, so that any legal target name
// can be saved, and recognisable, so that ones left by a killed write are removed.
inline constexpr std::string_view temporaryFilePrefix = ".hexquill-";
inline constexpr std::string_view temporaryFileSuffix = ".tmp";
bool isTemporaryFileName(std::string_view name);

// Writes the bytes to a new temporary file in the target's folder, flushes them
// to disk and renames the file over the target, so that on any failure the
// target keeps its old bytes, no temporary file stays behind and the cause is
// returned. A target that is a symbolic link is written through to the file it
// points at (the link stays); an existing target keeps its permission bits, a
// new one gets 0666 less the umask. Temporary files of ours that a killed write
// left in that folder are removed first, unless another Hexquill is writing them.
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path,
                                              std::span<const std::uint8_t> bytes);
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path,
                                              std::string_view text);

// Result of looking for several names in one folder at once.
struct FolderLookup {
    std::vector<std::optional<std::filesystem::path>> found; // per name asked, in that order
    std::error_code error; // the folder exists but could not be listed; nothing is found then
};

// Finds files in a folder by name, ignoring ASCII case, as the game's file
// system does: "map0700.shp" is found for "MAP0700.SHP". One scan of the folder
// serves all names; an exact match wins; only regular files (after following
// links) count. A folder that does not exist finds nothing and is no error.
FolderLookup findFilesIgnoringCase(const std::filesystem::path& folder,
                                   std::span<const std::string> names);
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name);

// Every regular file of the folder whose name equals name ignoring ASCII case,
// the exact name included, sorted (saving MAP05.MAP where map05.map exists).
std::vector<std::filesystem::path> filesNamedIgnoringCase(const std::filesystem::path& folder,
                                                          const std::string& name);

// The names of the regular files of a folder (after following links) that match
// a pattern of "*" (any run of characters) and "?" (one character), ignoring
// ASCII case as the game's file system does, sorted the same way. Hidden files
// (names starting with ".") are left out. Names are the bytes the folder holds.
std::vector<std::string> filesMatching(const std::filesystem::path& folder,
                                       std::string_view pattern);

// True when the text names an existing folder; an empty text names none.
bool folderExists(const std::string& folder);

// The text with a..z made A..Z; every other byte stays, whatever the locale.
std::string upperCaseAscii(std::string text);

// True when two file names are equal ignoring ASCII case.
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// Upper-cases (ASCII) only the file name of a path, never its folders.
std::filesystem::path withUpperCaseFileName(const std::filesystem::path& path);

} // namespace hq

template <> struct std::is_error_code_enum<hq::FileError> : std::true_type {};
