// Writing a whole file so that a failure (a full disk, a power cut, a kill)
// never leaves a half-written target.
#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

#ifdef HEXQUILL_POSIX_FILES
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#else
#include <fstream>
#endif

namespace hq {
namespace fs = std::filesystem;

namespace {

constexpr int largestLinkChain = 40; // as the system's own limit for path lookups
constexpr std::size_t temporaryDigits = 16;
constexpr int temporaryNameAttempts = 16;

bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::string temporaryName() {
    static constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::random_device seed;
    std::uint64_t value = (static_cast<std::uint64_t>(seed()) << 32) ^ seed();
    std::string name(temporaryFilePrefix);
    for (std::size_t i = 0; i < temporaryDigits; ++i, value >>= 4)
        name += digits[value & 0xf];
    name += temporaryFileSuffix;
    return name;
}

// The file a write to path really changes: path itself, or the end of its chain
// of symbolic links (which need not exist yet). A relative link target counts
// from the link's own folder.
fs::path followLinks(fs::path path, std::error_code& error) {
    for (int hop = 0; hop <= largestLinkChain; ++hop) {
        const fs::file_status status = fs::symlink_status(path, error);
        if (status.type() == fs::file_type::not_found) {
            error.clear();
            return path;
        }
        if (error) return {};
        if (!fs::is_symlink(status)) return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return {};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

std::vector<fs::path> temporaryFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isTemporaryFileName(it->path().filename().string())) found.push_back(it->path());
    return found;
}

#ifdef HEXQUILL_POSIX_FILES

// A temporary file of ours, open for writing and locked with flock for as long
// as it is being written, so that the clean-up of another Hexquill leaves it be.
struct TemporaryFile {
    fs::path path;
    posix::Descriptor fd;
};

// Removes the temporary files of ours in the folder that nobody holds locked:
// left by a write that was killed. Failures are ignored; this is tidying only.
void removeStaleTemporaryFiles(const fs::path& folder) {
    for (const fs::path& path : temporaryFilesIn(folder)) {
        posix::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!fd || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // being written right now
        // Remove the very file that was locked, not one that took its name since.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlink(path.c_str());
    }
}

// mode is the new file's mode before the umask.
TemporaryFile createTemporaryFile(const fs::path& folder, mode_t mode, std::error_code& error) {
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        TemporaryFile file{folder / temporaryName(), posix::Descriptor()};
        // O_EXCL: a new file of our own, never an existing file or a link.
        file.fd = posix::Descriptor(
            ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.fd) {
            if (errno == EEXIST) continue;
            error = posix::lastError();
            return {};
        }
        if (::flock(file.fd.get(), LOCK_EX | LOCK_NB) != 0) {
            // Another Hexquill's clean-up took it in the instant before the lock and
            // removes it; take another name. A file system without flock is used
            // without the lock.
            if (errno == EWOULDBLOCK) continue;
        }
        struct stat info {};
        if (::fstat(file.fd.get(), &info) == 0 && info.st_nlink == 0) continue; // removed so
        return file;
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

std::error_code writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return posix::lastError();
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return {};
}

// Gives the new file the owner (where allowed) and permission bits of the file
// it replaces, so a private map stays private.
std::error_code keepPermissions(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return posix::lastError();
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid)
        static_cast<void>(::fchown(fd, old.st_uid, old.st_gid)); // only root or the group's member
    if (::fchmod(fd, old.st_mode & 07777) != 0) return posix::lastError();
    return {};
}

// The rename is on disk only once the folder is; a failure here comes too late
// to keep the old file, so it is not reported.
void flushFolder(const fs::path& folder) {
    posix::Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

std::error_code writeThroughTemporary(TemporaryFile& file, const fs::path& target,
                                      const struct stat* old, std::span<const std::uint8_t> bytes) {
    if (old)
        if (const auto error = keepPermissions(file.fd.get(), *old)) return error;
    if (const auto error = writeAll(file.fd.get(), bytes)) return error;
    if (::fsync(file.fd.get()) != 0) return posix::lastError();
    // The lock must last through the rename, yet a late error from closing the
    // written descriptor must still stop it: close one copy, keep the other.
    posix::Descriptor lock(::dup(file.fd.get()));
    if (!lock) return posix::lastError();
    if (const auto error = file.fd.close()) return error;
    file.fd = std::move(lock);
    if (::rename(file.path.c_str(), target.c_str()) != 0) return posix::lastError();
    return {};
}

#endif

} // namespace

bool isTemporaryFileName(std::string_view name) {
    if (name.size() != temporaryFilePrefix.size() + temporaryDigits + temporaryFileSuffix.size() ||
        !name.starts_with(temporaryFilePrefix) || !name.ends_with(temporaryFileSuffix))
        return false;
    return std::ranges::all_of(name.substr(temporaryFilePrefix.size(), temporaryDigits),
                               isLowerHexDigit);
}

#ifdef HEXQUILL_POSIX_FILES

FileOutcome writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const fs::path target = followLinks(path, error);
    if (error) return {error};

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (!replacing && errno != ENOENT) return {posix::lastError()};
    if (replacing && S_ISDIR(old.st_mode)) return {std::make_error_code(std::errc::is_a_directory)};
    if (replacing && !S_ISREG(old.st_mode)) return {FileError::NotRegularFile};

    const fs::path folder = folderOf(target);
    removeStaleTemporaryFiles(folder);
    // A file that replaces another starts private and takes the old bits before
    // any byte is written, so no one can open it while it is more open than those.
    TemporaryFile file = createTemporaryFile(folder, replacing ? 0600 : 0666, error);
    if (error) return {error};
    error = writeThroughTemporary(file, target, replacing ? &old : nullptr, bytes);
    if (error) {
        ::unlink(file.path.c_str());
        return {error};
    }
    file.fd.close();
    flushFolder(folder);
    return {};
}

#else

// Without flock the clean-up cannot tell a stale file from one being written;
// on Windows the system refuses to remove a file that is open, which protects it.
FileOutcome writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const fs::path target = followLinks(path, error);
    if (error) return {error};
    const fs::file_status old = fs::status(target, error);
    const bool replacing = fs::exists(old);
    if (error && replacing) return {error};
    error.clear();
    if (fs::is_directory(old)) return {std::make_error_code(std::errc::is_a_directory)};
    if (replacing && !fs::is_regular_file(old)) return {FileError::NotRegularFile};

    const fs::path folder = folderOf(target);
    std::error_code ignored;
    for (const fs::path& stale : temporaryFilesIn(folder))
        fs::remove(stale, ignored);
    fs::path temporary;
    for (int attempt = 0; attempt < temporaryNameAttempts && temporary.empty(); ++attempt)
        if (const fs::path candidate = folder / temporaryName(); !fs::exists(candidate, ignored))
            temporary = candidate;
    if (temporary.empty()) return {std::make_error_code(std::errc::file_exists)};

    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return {streamError()};
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close(); // the last buffered bytes are written only now
        if (!out) error = streamError();
    }
    if (!error && replacing) fs::permissions(temporary, old.permissions(), error);
    if (!error) fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
        return {error};
    }
    return {};
}

#endif

FileOutcome writeFileAtomically(const fs::path& path, std::string_view text) {
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace hq
