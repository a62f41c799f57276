#include "common/file_lock.h"

#include "common/file_io_parts.h"

#include <cerrno>
#include <utility>

#ifdef HEXQUILL_POSIX_FILES
#include <fcntl.h>
#include <sys/file.h>
#endif

namespace hq {

#ifdef HEXQUILL_POSIX_FILES

FileLock FileLock::take(const std::filesystem::path& path, std::error_code* error) {
    posix::Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    FileLock lock;
    // flock belongs to the open file, so a second open in this process is
    // shut out as another process's would be.
    if (fd && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
        lock.handle_ = fd.release();
    else if (error)
        *error = std::error_code(errno, std::system_category());
    return lock;
}

void FileLock::release() {
    if (handle_ != -1) ::close(static_cast<int>(std::exchange(handle_, -1)));
}

#else

FileLock FileLock::take(const std::filesystem::path& path, std::error_code* error) {
    // Opened without sharing: while it is open, every other open fails.
    windows::Handle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    FileLock lock;
    if (file)
        lock.handle_ = reinterpret_cast<std::intptr_t>(file.release());
    else if (error)
        *error = std::error_code(static_cast<int>(::GetLastError()), std::system_category());
    return lock;
}

void FileLock::release() {
    if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(std::exchange(handle_, -1)));
}

#endif

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

} // namespace hq
