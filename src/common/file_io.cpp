// Causes of file errors and reading files.
#include "common/file_io.h"

#include "common/file_io_parts.h"

#include <algorithm>

#ifdef HEXQUILL_POSIX_FILES
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace hq {
namespace fs = std::filesystem;

namespace {

class FileErrorCategory : public std::error_category {
  public:
    const char* name() const noexcept override { return "hexquill file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
        case FileError::NotRegularFile:
            return "not a regular file";
        }
        return "unknown file error";
    }
};

// A file's reported size is only a hint for the first allocation, so a file that
// grows or lies about its size stays bounded by the caller's maximum.
constexpr std::size_t chunkSize = 64 * 1024;
constexpr std::size_t largestSizeHint = 64u << 20;

std::size_t firstAllocation(std::uintmax_t reportedSize, std::size_t maxBytes) {
    return static_cast<std::size_t>(
        std::min<std::uintmax_t>({reportedSize, maxBytes, largestSizeHint}));
}

#ifdef HEXQUILL_POSIX_FILES

std::error_code notRegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return std::make_error_code(std::errc::is_a_directory);
    return FileError::NotRegularFile;
}

FileRead readOpenFile(int fd, std::size_t maxBytes) {
    FileRead result;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = posix::lastError();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = notRegularFile(info.st_mode);
        return result;
    }
    // A regular file never blocks; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    // One buffer of the reported size (plus room to see the end of the file),
    // grown by doubling should the file be longer than it said.
    std::vector<std::uint8_t>& bytes = result.bytes;
    const auto reportedSize = static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0));
    bytes.resize(firstAllocation(reportedSize + 1, maxBytes));
    std::size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == bytes.size())
            bytes.resize(filled + std::min(maxBytes - filled, std::max(chunkSize, filled)));
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            result.error = posix::lastError();
            bytes.clear();
            return result;
        }
        if (count == 0) break; // end of file
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return result;
}

#endif

} // namespace

const std::error_category& fileErrorCategory() {
    static const FileErrorCategory category;
    return category;
}

std::error_code make_error_code(FileError error) {
    return {static_cast<int>(error), fileErrorCategory()};
}

std::string fileErrorText(const std::error_code& error) {
    return error ? error.message() : std::string();
}

#ifdef HEXQUILL_POSIX_FILES

FileRead readFile(const fs::path& path, std::size_t maxBytes) {
    // The check is made on the open descriptor, not the name, so nothing can be
    // swapped in between; O_NONBLOCK keeps the open of a FIFO from waiting for
    // a writer.
    posix::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd) return {{}, posix::lastError()};
    return readOpenFile(fd.get(), maxBytes);
}

#elif defined(HEXQUILL_WINDOWS_FILES)

FileRead readFile(const fs::path& path, std::size_t maxBytes) {
    FileRead result;
    // Others may read, write or remove the file meanwhile, as they may on other
    // systems; FILE_FLAG_BACKUP_SEMANTICS opens a folder too, to say what it is.
    const windows::Handle file(::CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        result.error = windows::lastError();
        return result;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        result.error = windows::lastError();
        return result;
    }
    // Checked on the open handle, before a byte is read: a pipe or device never
    // blocks the caller.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        result.error = std::make_error_code(std::errc::is_a_directory);
        return result;
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.error = FileError::NotRegularFile;
        return result;
    }

    std::vector<std::uint8_t>& bytes = result.bytes;
    const std::uint64_t reportedSize =
        (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    bytes.reserve(firstAllocation(reportedSize, maxBytes));
    while (bytes.size() < maxBytes) {
        const std::size_t before = bytes.size();
        bytes.resize(before + std::min(chunkSize, maxBytes - before));
        DWORD count = 0;
        if (!::ReadFile(file.get(), bytes.data() + before,
                        static_cast<DWORD>(bytes.size() - before), &count, nullptr)) {
            result.error = windows::lastError();
            bytes.clear();
            return result;
        }
        bytes.resize(before + count);
        if (count == 0) break; // end of file
    }
    return result;
}

#endif

} // namespace hq
