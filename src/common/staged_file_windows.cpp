// Staging and committing files on Windows: wide names throughout, a temporary
// file that no one else can open or remove while it is staged, flushed with
// FlushFileBuffers and put in place by MoveFileExW with write-through. Windows
// has no permission bits to keep; a read-only target or one that another
// program holds open refuses the replacement, with the system's reason.
#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <utility>

namespace hq {
namespace fs = std::filesystem;

namespace {

std::atomic<std::uint64_t> fileSizeLimit{std::numeric_limits<std::uint64_t>::max()};

// What a write to a path replaces or creates.
struct WriteTarget {
    fs::path path;
    bool exists = false;
};

// The file at the end of a link (a reparse point), as the system resolves it;
// any other path is kept as given, so that a save under a name that differs
// only in case gives the file that name.
fs::path finalName(HANDLE file, const fs::path& path, std::error_code& error) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return path;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
        if (length == 0) {
            error = windows::lastError();
            return {};
        }
        if (length < name.size()) {
            name.resize(length);
            return name;
        }
        name.resize(length);
    }
}

WriteTarget findWriteTarget(const fs::path& path, std::error_code& error) {
    WriteTarget target;
    if (path.empty()) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return target;
    }
    // Opened only to learn what it is: no access asked, nothing shut out.
    const windows::Handle file(
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND) {
            error = windows::lastError();
            return target;
        }
        target.path = path;
        return target;
    }
    target.exists = true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info))
        error = windows::lastError();
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        error = std::make_error_code(std::errc::is_a_directory);
    else if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        error = FileError::NotRegularFile;
    else if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        // Windows refuses to replace a read-only file, though not every file
        // system that stands in for it does: refused here alike.
        error = std::error_code(ERROR_ACCESS_DENIED, std::system_category());
    else
        target.path = finalName(file.get(), path, error);
    return target;
}

// Removes the temporary files of ours that a killed write left in the folder.
// One that another Hexquill is writing is open without sharing, so the system
// refuses to remove it. Failures are ignored; this is tidying only.
void removeStaleTemporaryFiles(const fs::path& folder) {
    for (const fs::path& path : detail::temporaryFilesIn(folder))
        ::DeleteFileW(path.c_str());
}

windows::Handle createTemporaryFile(const fs::path& folder, fs::path& path,
                                    std::error_code& error) {
    for (int attempt = 0; attempt < detail::temporaryNameAttempts; ++attempt) {
        path = folder / detail::temporaryName();
        // No sharing: no one opens or removes the file while it is staged.
        windows::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return file;
        if (::GetLastError() == ERROR_FILE_EXISTS) continue;
        error = windows::lastError();
        return {};
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

// Writes the bytes after the `written` bytes already in the file.
std::error_code writeAll(HANDLE file, std::span<const std::uint8_t> bytes, std::uint64_t& written) {
    const std::uint64_t limit = fileSizeLimit.load();
    while (!bytes.empty()) {
        constexpr std::size_t largestWrite = 1u << 30;
        std::size_t count = std::min(bytes.size(), largestWrite);
        if (written + count > limit) count = static_cast<std::size_t>(limit - written);
        if (count == 0) return std::make_error_code(std::errc::file_too_large);
        DWORD done = 0;
        if (!::WriteFile(file, bytes.data(), static_cast<DWORD>(count), &done, nullptr))
            return windows::lastError();
        written += done;
        bytes = bytes.subspan(done);
    }
    return {};
}

// The file's name as the folder spells it, or an empty path if there is none.
fs::path storedName(const fs::path& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return {};
    ::FindClose(search);
    return path.parent_path() / found.cFileName;
}

// A file replaced under a name that differs only in case keeps its old
// spelling; it takes the name it was written under, as on file systems that
// tell cases apart. Some systems rename a file to another spelling of its own
// name, others refuse since that name "exists": there it goes by way of a name
// of its own, which no tidying removes. A failure leaves the file, whole,
// under the old name.
void keepTheNameAsked(const fs::path& target) {
    const fs::path stored = storedName(target);
    if (stored.empty() || stored.filename() == target.filename()) return;
    if (::MoveFileExW(stored.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) &&
        storedName(target).filename() == target.filename())
        return;
    const fs::path between = fs::path(target).concat(L".hexquill-rename");
    if (!::MoveFileExW(stored.c_str(), between.c_str(), MOVEFILE_WRITE_THROUGH)) return;
    if (!::MoveFileExW(between.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
        ::MoveFileExW(between.c_str(), stored.c_str(), MOVEFILE_WRITE_THROUGH);
}

} // namespace

void setFileSizeLimitForTests(std::uint64_t maxBytes) {
    fileSizeLimit.store(maxBytes);
}

StagedFile stageFile(const fs::path& path, FilePieces pieces, FlushToDisk flush,
                     const fs::path& /*permissionsFrom: no permission bits here*/) {
    std::error_code error;
    const WriteTarget target = findWriteTarget(path, error);
    if (error) return StagedFile(error);

    const fs::path folder = detail::folderOf(target.path);
    removeStaleTemporaryFiles(folder);
    StagedFile staged;
    windows::Handle file = createTemporaryFile(folder, staged.temporary_, error);
    if (error) return StagedFile(error);
    std::uint64_t written = 0;
    for (const auto piece : pieces)
        if (!error) error = writeAll(file.get(), piece, written);
    if (!error && flush == FlushToDisk::Yes && !::FlushFileBuffers(file.get()))
        error = windows::lastError();
    if (error) {
        file.close();
        ::DeleteFileW(staged.temporary_.c_str());
        return StagedFile(error);
    }
    staged.target_ = target.path;
    staged.handle_ = reinterpret_cast<std::intptr_t>(file.release());
    staged.flush_ = flush;
    return staged;
}

// Each move writes through to the disk, folder included.
void flushFolder(const fs::path& /*folder*/) {}

std::error_code StagedFile::flush() {
    if (error_ || flush_ != FlushToDisk::Later) return error_;
    if (handle_ == -1) return std::make_error_code(std::errc::bad_file_descriptor);
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(handle_))) {
        error_ = windows::lastError();
        discard();
        return error_;
    }
    flush_ = FlushToDisk::Yes;
    return {};
}

FileOutcome StagedFile::commit(FolderFlush /*each move writes through*/) {
    if (const std::error_code error = flush()) return {error};
    if (handle_ == -1) return {std::make_error_code(std::errc::bad_file_descriptor)};
    windows::Handle written(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
    // The file must be closed to be moved; the move writes through to the disk.
    std::error_code error = written.close();
    const DWORD throughToDisk = flush_ == FlushToDisk::Yes ? MOVEFILE_WRITE_THROUGH : 0;
    if (!error && !::MoveFileExW(temporary_.c_str(), target_.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | throughToDisk))
        error = windows::lastError();
    if (error) {
        ::DeleteFileW(temporary_.c_str());
        error_ = error;
    } else {
        keepTheNameAsked(target_);
    }
    temporary_.clear();
    return {error};
}

FileOutcome moveFile(const fs::path& from, const fs::path& to) {
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {windows::lastError()};
    keepTheNameAsked(to);
    return {};
}

void StagedFile::discard() {
    if (handle_ == -1) return;
    ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
    ::DeleteFileW(temporary_.c_str());
    temporary_.clear();
}

} // namespace hq
