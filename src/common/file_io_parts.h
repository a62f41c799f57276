#pragma once
// What file_io's sources share: on POSIX systems an owned file descriptor, on
// Windows an owned handle, and the last system error as an error code. Not for
// use outside src/common.
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace hq::detail {

// A new name of temporaryFilePrefix + 16 random hex digits + temporaryFileSuffix.
std::string temporaryName();
inline constexpr int temporaryNameAttempts = 16;

// The temporary files of ours in a folder (by name only).
std::vector<std::filesystem::path> temporaryFilesIn(const std::filesystem::path& folder);

inline std::filesystem::path folderOf(const std::filesystem::path& target) {
    return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

} // namespace hq::detail

#if defined(__unix__) || defined(__APPLE__)
#define HEXQUILL_POSIX_FILES 1
#include <unistd.h>

namespace hq::posix {

inline std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes the descriptor when it goes out of scope; close() reports errors where
// they matter.
class Descriptor {
  public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    explicit operator bool() const { return fd_ >= 0; }
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now and reports the error a late write-back may give.
    std::error_code close() {
        const int fd = release();
        if (fd >= 0 && ::close(fd) != 0) return lastError();
        return {};
    }

  private:
    int fd_ = -1;
};

} // namespace hq::posix
#endif

#if defined(_WIN32)
#define HEXQUILL_WINDOWS_FILES 1
#ifndef NOMINMAX // the C++ library may have asked for it already
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace hq::windows {

// The system's error code; std::system_category() gives its text and knows
// the portable conditions (std::errc) it stands for.
inline std::error_code lastError() {
    return {static_cast<int>(::GetLastError()), std::system_category()};
}

// Closes the handle when it goes out of scope.
class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (*this) ::CloseHandle(handle_);
    }
    Handle(Handle&& other) noexcept : handle_(other.release()) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            if (*this) ::CloseHandle(handle_);
            handle_ = other.release();
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }
    HANDLE release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    std::error_code close() {
        const bool open = static_cast<bool>(*this);
        const HANDLE handle = release();
        if (open && !::CloseHandle(handle)) return lastError();
        return {};
    }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace hq::windows
#endif
