#include "editing/recovery_store.h"

#include "common/file_io.h"
#include "common/this_process.h"

#include <algorithm>
#include <string>

namespace hq {

namespace fs = std::filesystem;

namespace {

constexpr const char* copySuffix = ".recovery";
constexpr const char* lockSuffix = ".lock";
// A copy is a few lines and one MAP file.
constexpr std::size_t largestCopy = 64 * 1024;

fs::path lockPathOf(const fs::path& copy) {
    return fs::path(copy.string() + lockSuffix);
}

} // namespace

void RecoveryStore::removeOrphanLocks(const std::vector<fs::path>& locks) {
    for (const fs::path& lockPath : locks) {
        const fs::path copy = lockPath.parent_path() / lockPath.stem();
        std::error_code error;
        if (copy.extension() != copySuffix || fs::exists(copy, error) || error) continue;
        // Not a file at all: no program locks it, nothing in it is ours to keep.
        if (fs::is_directory(fs::symlink_status(lockPath, error))) {
            fs::remove_all(lockPath, error);
            continue;
        }
        // A lock without its copy, left by a program that ended before writing
        // one or after removing it: it goes once no living program holds it.
        FileLock lock = FileLock::take(lockPath);
        if (!lock.held()) continue;
        lock.release();
        fs::remove(lockPath, error);
    }
}

RecoveryStore::RecoveryStore(fs::path folder) : folder_(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    if (!ownLock_.held()) return;
    std::error_code error;
    const bool copyLeft = fs::exists(ownCopy_, error) || error;
    ownLock_.release();
    if (!copyLeft) fs::remove(lockPathOf(ownCopy_), error);
}

FileOutcome RecoveryStore::write(std::span<const std::uint8_t> bytes) {
    if (!ownLock_.held()) {
        std::error_code error;
        fs::create_directories(folder_, error);
        if (error) return {error};
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
        // Locked before the copy exists, so no other process ever claims it.
        const fs::path copy = folder_ / (std::to_string(currentProcessId()) + "-" +
                                         std::to_string(randomNumber() & 0xffffffffu) + copySuffix);
        ownLock_ = FileLock::take(lockPathOf(copy), &error);
        if (!ownLock_.held()) return {error};
        ownCopy_ = copy;
    }
    return writeFileAtomically(ownCopy_, bytes);
}

void RecoveryStore::remove() {
    if (ownCopy_.empty()) return;
    std::error_code ignored;
    fs::remove(ownCopy_, ignored);
}

std::vector<RecoveryStore::LeftCopy> RecoveryStore::claimLeftCopies() {
    std::vector<LeftCopy> left;
    std::error_code error;
    std::vector<fs::path> copies;
    std::vector<fs::path> locks;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == copySuffix && it->path() != ownCopy_)
            copies.push_back(it->path());
        else if (it->path().extension() == lockSuffix && it->path() != lockPathOf(ownCopy_))
            locks.push_back(it->path());
    }
    removeOrphanLocks(locks);
    std::sort(copies.begin(), copies.end());
    for (const fs::path& copy : copies) {
        FileLock lock = FileLock::take(lockPathOf(copy));
        if (!lock.held()) continue; // its process still runs, or another has claimed it
        claimed_.emplace_back(copy, std::move(lock));
        const FileRead read = readFile(copy, largestCopy);
        left.push_back({copy, read ? read.bytes : std::vector<std::uint8_t>{}});
    }
    return left;
}

void RecoveryStore::drop(const LeftCopy& copy) {
    std::error_code ignored;
    fs::remove(copy.path, ignored);
    const auto claim = std::find_if(claimed_.begin(), claimed_.end(),
                                    [&](const auto& entry) { return entry.first == copy.path; });
    if (claim == claimed_.end()) return;
    // Released first: some systems remove no file that is open. With the copy
    // gone, a process that takes the lock meanwhile finds nothing to claim.
    claim->second.release();
    fs::remove(lockPathOf(copy.path), ignored);
    claimed_.erase(claim);
}

} // namespace hq
