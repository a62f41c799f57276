// Staging and committing files on POSIX systems: the target found by the
// system's own path lookup, a temporary file locked while it is written, its
// final permission bits before its first byte, fsync, rename.
#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <utility>

namespace hq {
namespace fs = std::filesystem;

namespace {

constexpr int largestLinkChain = 40; // as the system's own limit for path lookups

#ifdef O_PATH
// Finds the file without opening it for reading: no permission is needed and
// nothing happens to a device.
constexpr int lookupFlags = O_PATH | O_CLOEXEC;
#else
constexpr int lookupFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
#endif

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The end of a path's chain of symbolic links, by reading the links one by one.
// A relative link target counts from the link's own folder.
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

// What a write to a path replaces or creates.
struct WriteTarget {
    fs::path path;
    bool exists = false;
    struct stat info {}; // of the existing file
};

// The name of a file the system opened: its own answer where it gives one,
// else the chain of links followed by hand; either only when it names the very
// file that was opened.
fs::path nameOfOpenedFile(int fd, const fs::path& path, const struct stat& opened,
                          std::error_code& error) {
    std::error_code unknown;
    const fs::path byDescriptor = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown);
    struct stat named {};
    if (!unknown && byDescriptor.is_absolute() && ::lstat(byDescriptor.c_str(), &named) == 0 &&
        sameFile(named, opened))
        return byDescriptor;
    const fs::path followed = followLinks(path, error);
    if (error) return {};
    if (::lstat(followed.c_str(), &named) == 0 && sameFile(named, opened)) return followed;
    error = std::make_error_code(std::errc::resource_unavailable_try_again); // changed meanwhile
    return {};
}

// Opens the path as the system follows it, so that its rules apply (links in
// shared, sticky folders are followed only where the system allows it), and
// finds the file at its end; a missing file at the end is the one to create.
WriteTarget findWriteTarget(const fs::path& path, std::error_code& error) {
    WriteTarget target;
    if (path.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return target;
    }
    const posix::Descriptor fd(::open(path.c_str(), lookupFlags));
    if (!fd) {
        if (errno != ENOENT) {
            error = posix::lastError();
            return target;
        }
        // The system followed every link there is and found nothing at the end.
        target.path = followLinks(path, error);
        return target;
    }
    target.exists = true;
    if (::fstat(fd.get(), &target.info) != 0) {
        error = posix::lastError();
    } else if (S_ISDIR(target.info.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(target.info.st_mode)) {
        error = FileError::NotRegularFile;
    } else {
        target.path = nameOfOpenedFile(fd.get(), path, target.info, error);
    }
    return target;
}

// Removes the temporary files of ours in the folder that nobody holds locked:
// left by a write that was killed. Failures are ignored; this is tidying only.
void removeStaleTemporaryFiles(const fs::path& folder) {
    for (const fs::path& path : detail::temporaryFilesIn(folder)) {
        posix::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!fd || ::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue; // being written right now
        // Remove the very file that was locked, not one that took its name since.
        struct stat named {};
        if (::lstat(path.c_str(), &named) == 0 && sameFile(named, opened)) ::unlink(path.c_str());
    }
}

// A new temporary file of ours in the folder, open for writing and locked with
// flock for as long as it is staged, so that the clean-up of another Hexquill
// leaves it be. mode is the new file's mode before the umask.
posix::Descriptor createTemporaryFile(const fs::path& folder, mode_t mode, fs::path& path,
                                      std::error_code& error) {
    for (int attempt = 0; attempt < detail::temporaryNameAttempts; ++attempt) {
        path = folder / detail::temporaryName();
        // O_EXCL: a new file of our own, never an existing file or a link.
        posix::Descriptor fd(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd) {
            if (errno == EEXIST) continue;
            error = posix::lastError();
            return {};
        }
        // Another Hexquill's clean-up took it in the instant before the lock and
        // removes it: take another name. A file system without flock is used
        // without the lock.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) continue;
        struct stat info {};
        if (::fstat(fd.get(), &info) == 0 && info.st_nlink == 0) continue; // removed so
        return fd;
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
std::error_code takePermissions(int fd, const struct stat& model) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return posix::lastError();
    if (now.st_uid != model.st_uid || now.st_gid != model.st_gid)
        static_cast<void>(::fchown(fd, model.st_uid, model.st_gid)); // root or the group's member
    if (::fchmod(fd, model.st_mode & 07777) != 0) return posix::lastError();
    return {};
}

} // namespace

// The rename is on disk only once the folder is; a failure here comes too late
// to keep the old file, so it is not reported.
void flushFolder(const fs::path& folder) {
    const fs::path name = folder.empty() ? fs::path(".") : folder;
    const posix::Descriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.get());
}

StagedFile stageFile(const fs::path& path, FilePieces pieces, FlushToDisk flush,
                     const fs::path& permissionsFrom) {
    std::error_code error;
    const WriteTarget target = findWriteTarget(path, error);
    if (error) return StagedFile(error);

    const struct stat* model = target.exists ? &target.info : nullptr;
    struct stat other {};
    if (!model && !permissionsFrom.empty() && ::stat(permissionsFrom.c_str(), &other) == 0 &&
        S_ISREG(other.st_mode))
        model = &other;

    const fs::path folder = detail::folderOf(target.path);
    removeStaleTemporaryFiles(folder);
    StagedFile staged;
    // A file that takes the bits of another starts private and takes them before
    // any byte is written, so no one can open it while it is more open than those.
    posix::Descriptor fd =
        createTemporaryFile(folder, model ? 0600 : 0666, staged.temporary_, error);
    if (error) return StagedFile(error);
    if (model) error = takePermissions(fd.get(), *model);
    for (const auto piece : pieces)
        if (!error) error = writeAll(fd.get(), piece);
    if (!error && flush == FlushToDisk::Yes && ::fsync(fd.get()) != 0) error = posix::lastError();
#ifdef SYNC_FILE_RANGE_WRITE
    // The disk starts on the bytes now; flush() then mostly finds them written.
    if (!error && flush == FlushToDisk::Later)
        ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    if (error) {
        ::unlink(staged.temporary_.c_str());
        return StagedFile(error);
    }
    staged.target_ = target.path;
    staged.handle_ = fd.release();
    staged.flush_ = flush;
    return staged;
}

std::error_code StagedFile::flush() {
    if (error_ || flush_ != FlushToDisk::Later) return error_;
    if (handle_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
    if (::fsync(static_cast<int>(handle_)) != 0) {
        error_ = posix::lastError();
        discard();
        return error_;
    }
    flush_ = FlushToDisk::Yes;
    return {};
}

FileOutcome StagedFile::commit(FolderFlush folderFlush) {
    if (const std::error_code error = flush()) return {error};
    if (handle_ < 0) return {std::make_error_code(std::errc::bad_file_descriptor)};
    posix::Descriptor written(static_cast<int>(std::exchange(handle_, -1)));
    // The lock must last through the rename, yet a late error from closing the
    // written descriptor must still stop it: close one copy, keep the other.
    posix::Descriptor lock(::dup(written.get()));
    std::error_code error;
    if (!lock) error = posix::lastError();
    if (!error) error = written.close();
    if (!error && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = posix::lastError();
    if (error) ::unlink(temporary_.c_str());
    temporary_.clear();
    lock.close();
    if (error) {
        error_ = error;
        return {error};
    }
    if (flush_ == FlushToDisk::Yes && folderFlush == FolderFlush::Now)
        flushFolder(detail::folderOf(target_));
    return {};
}

FileOutcome moveFile(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return {posix::lastError()};
    return {};
}

void StagedFile::discard() {
    if (handle_ < 0) return;
    // Removed while still locked, so no clean-up takes a file of the same name.
    ::unlink(temporary_.c_str());
    ::close(static_cast<int>(std::exchange(handle_, -1)));
    temporary_.clear();
}

} // namespace hq
