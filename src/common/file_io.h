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

// A file written from pieces, one after the other, so that a large file need
// not be copied into one buffer first.
using FilePieces = std::span<const std::span<const std::uint8_t>>;

// Whether a safe write waits until the bytes and the new name are on disk.
// Without the flush the replacement is just as whole for every reader, but a
// power cut soon after may take it back or damage it: only for scratch files
// the program makes again from other files. Later is Yes with the wait for the
// file's bytes left to StagedFile::flush (or the commit), so that many files
// staged one after the other are written to disk together.
enum class FlushToDisk { Yes, No, Later };

// A file written in full beside its target under a temporary name and flushed
// to disk, not yet in its place: commit() renames it over the target. Until then
// the target keeps its old bytes, and a staged file dropped without a commit
// removes its temporary file. Files staged first and committed afterwards change
// together: a failure before the first commit leaves every target as it was.
class StagedFile {
  public:
    StagedFile() = default;
    explicit StagedFile(std::error_code error) : error_(error) {}
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // The file it replaces or creates, links followed.
    const std::filesystem::path& target() const { return target_; }
    // Why staging or the commit failed.
    const std::error_code& error() const { return error_; }
    explicit operator bool() const { return !error_; }

    // Whether a commit puts the new name on disk at once, or leaves that to one
    // flushFolder after a run of commits into the same folder.
    enum class FolderFlush { Now, Later };
    // Waits until the bytes of a file staged with FlushToDisk::Later are on disk
    // (at once for the others). A failure stays the staged file's error: it is
    // never committed then.
    [[nodiscard]] std::error_code flush();
    // Puts the file in its place; its temporary name is gone afterwards,
    // whether the rename succeeded or not.
    [[nodiscard]] FileOutcome commit(FolderFlush folderFlush = FolderFlush::Now);

  private:
    friend StagedFile stageFile(const std::filesystem::path&, FilePieces, FlushToDisk,
                                const std::filesystem::path&);
    void discard();

    std::filesystem::path temporary_;
    std::filesystem::path target_; // the file really replaced, links followed
    std::intptr_t handle_ = -1;    // the temporary file, open (and locked) while staged
    std::error_code error_;
    FlushToDisk flush_ = FlushToDisk::Yes;
};

// Stages the bytes for the path. Only a regular file or a new name is replaced:
// a folder, FIFO, device or socket is refused at once. A path that is a symbolic
// link is opened and followed by the system, with its own rules for links in
// shared folders, and the file at its end is the one replaced (the link stays).
// The temporary file has its final permission bits before its first byte: those
// of the file it replaces, else those of permissionsFrom when given (the file a
// save under a name differing only in case replaces), else 0666 less the umask.
// Temporary files of ours that a killed write left in that folder are removed
// first, unless another Hexquill is writing them.
[[nodiscard]] StagedFile stageFile(const std::filesystem::path& path,
                                   std::span<const std::uint8_t> bytes,
                                   const std::filesystem::path& permissionsFrom = {});
// The same from pieces; FlushToDisk::No leaves out both flushes (the file's and
// its folder's after the rename).
[[nodiscard]] StagedFile stageFile(const std::filesystem::path& path, FilePieces pieces,
                                   FlushToDisk flush,
                                   const std::filesystem::path& permissionsFrom = {});

// Puts the names that commits with FolderFlush::Later gave files in this folder
// on disk. A failure is not reported: the files are in place.
void flushFolder(const std::filesystem::path& folder);

// Gives a file another name in the same folder in one step, replacing a file of
// that name, as a commit does: whoever opens the name finds the old file or
// this one, never neither. The new name is on disk once flushFolder has run
// (on Windows at once). A file that replaces one whose name differs only in
// case takes the name asked for, where the system ignores case.
[[nodiscard]] FileOutcome moveFile(const std::filesystem::path& from,
                                   const std::filesystem::path& to);

// stageFile and commit in one: on any failure the target keeps its old bytes,
// no temporary file stays behind and the cause is returned.
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path,
                                              std::span<const std::uint8_t> bytes,
                                              const std::filesystem::path& permissionsFrom = {});
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path,
                                              std::string_view text);
[[nodiscard]] FileOutcome writeFileAtomically(const std::filesystem::path& path, FilePieces pieces,
                                              FlushToDisk flush = FlushToDisk::Yes);

#ifdef _WIN32
// Windows sets no limit on the size of a process's files as POSIX systems do
// (RLIMIT_FSIZE); tests set one here to make a write fail part-way: a write
// beyond maxBytes fails with std::errc::file_too_large, as it does there.
void setFileSizeLimitForTests(std::uint64_t maxBytes);
#endif

// Result of looking for several names in one folder at once.
struct FolderLookup {
    std::vector<std::optional<std::filesystem::path>> found; // per name asked, in that order
    // Per name asked that found no file: why what the folder holds under that
    // name (a folder, a FIFO, a link to nothing or in a loop) can't be read as a
    // file; no error where it holds nothing of the name.
    std::vector<std::error_code> unreadable;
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

// A path from a name given as text (a command's argument): its bytes as they
// stand on POSIX systems; UTF-8 on Windows, where names are wide, the way
// path.string() gives them there. Bytes that are no UTF-8 are taken one by one.
std::filesystem::path pathFromText(std::string_view text);

// True when the text names an existing folder; an empty text names none.
bool folderExists(const std::string& folder);

// The text with a..z made A..Z; every other byte stays, whatever the locale.
std::string upperCaseAscii(std::string text);

// Upper-cases (ASCII) only the file name of a path, never its folders.
std::filesystem::path withUpperCaseFileName(const std::filesystem::path& path);

} // namespace hq

template <> struct std::is_error_code_enum<hq::FileError> : std::true_type {};
