#pragma once
// What file_io's sources share: on POSIX systems an owned file descriptor and
// the last system error as an error code; elsewhere the cause of a failed
// stream. Not for use outside src/common.
#include <cerrno>
#include <system_error>

namespace hq {

// The C library sets errno when a file stream fails to open, read or write, in
// practice though not by promise; without it the cause is a plain I/O error.
// Clear errno before the stream operation.
inline std::error_code streamError() {
    if (errno != 0) return {errno, std::generic_category()};
    return std::make_error_code(std::errc::io_error);
}

} // namespace hq

#include <filesystem>
#include <string>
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
