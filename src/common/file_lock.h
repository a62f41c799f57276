#pragma once
// An exclusive lock on a file of its own, taken without waiting and released by
// the system however the process ends: how a running program's files are told
// from those a program that is gone left behind. Two locks on one file exclude
// each other, in one process as in two.
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace hq {

class FileLock {
  public:
    FileLock() = default;
    // Opens the file, creating it if need be, and takes its lock; the result
    // holds nothing when another lock holds the file or it can't be opened,
    // and `error` (if given) then says why.
    static FileLock take(const std::filesystem::path& path, std::error_code* error = nullptr);

    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return handle_ != -1; }
    void release();

  private:
    std::intptr_t handle_ = -1; // a descriptor, or a Windows handle
};

} // namespace hq
