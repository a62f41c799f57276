#include "platform/recovery_store.h"

#include "common/file_io.h"

#include <QCoreApplication>
#include <QRandomGenerator>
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

RecoveryStore::RecoveryStore(fs::path folder) : folder_(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    if (!ownLock_.held()) return;
    std::error_code error;
    const bool copyLeft = fs::exists(ownCopy_, error) || error;
    ownLock_.release();
    if (!copyLeft) fs::remove(lockPathOf(ownCopy_), error);
}

bool RecoveryStore::write(std::span<const std::uint8_t> bytes) {
    if (!ownLock_.held()) {
        std::error_code error;
        fs::create_directories(folder_, error);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
        // Locked before the copy exists, so no other process ever claims it.
        const fs::path copy =
            folder_ / (std::to_string(QCoreApplication::applicationPid()) + "-" +
                       std::to_string(QRandomGenerator::system()->generate()) + copySuffix);
        ownLock_ = FileLock::take(lockPathOf(copy));
        if (!ownLock_.held()) return false;
        ownCopy_ = copy;
    }
    return static_cast<bool>(writeFileAtomically(ownCopy_, bytes));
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
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == copySuffix && it->path() != ownCopy_)
            copies.push_back(it->path());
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
