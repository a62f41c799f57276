#pragma once
// Where recovery copies live: one file per running Hexquill in a folder of the
// user's data, each claimed by a lock on a file beside it, which the system
// releases however the process ends. A copy whose lock can be taken was
// left by a process that is gone; two processes never take each other's copy.
#include "common/file_io.h"
#include "common/file_lock.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace hq {

class RecoveryStore {
  public:
    explicit RecoveryStore(std::filesystem::path folder);
    // Ends the claim on this process's copy; its lock file goes unless the copy
    // is still there to be offered at the next start.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Writes this process's copy through the safe write, saying why it failed.
    FileOutcome write(std::span<const std::uint8_t> bytes);
    // Removes this process's copy, if it wrote one.
    void remove();

    // The copies left by processes that are gone, each now claimed by this one
    // until it is dropped. Lock files that no living process holds and whose
    // copy is gone are removed on the way.
    struct LeftCopy {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<LeftCopy> claimLeftCopies();
    // Removes a claimed copy with its lock file.
    void drop(const LeftCopy& copy);

    const std::filesystem::path& folder() const { return folder_; }

  private:
    static void removeOrphanLocks(const std::vector<std::filesystem::path>& locks);

    std::filesystem::path folder_;
    std::filesystem::path ownCopy_;
    FileLock ownLock_;
    std::vector<std::pair<std::filesystem::path, FileLock>> claimed_;
};

} // namespace hq
