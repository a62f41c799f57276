#include "platform/recovery_store.h"

#include "common/file_io.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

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

// Opens (creating) the lock file and takes its lock without waiting; -1 when
// another process holds it or it can't be opened.
int takeLock(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

RecoveryStore::RecoveryStore(fs::path folder) : folder_(std::move(folder)) {}

RecoveryStore::~RecoveryStore() {
    if (ownLock_ >= 0) ::close(ownLock_);
    for (const auto& [path, fd] : claimed_)
        ::close(fd);
}

bool RecoveryStore::write(std::span<const std::uint8_t> bytes) {
    if (ownLock_ < 0) {
        std::error_code error;
        fs::create_directories(folder_, error);
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::replace, error);
        // Locked before the copy exists, so no other process ever claims it.
        const fs::path copy =
            folder_ / (std::to_string(QCoreApplication::applicationPid()) + "-" +
                       std::to_string(QRandomGenerator::system()->generate()) + copySuffix);
        ownLock_ = takeLock(lockPathOf(copy));
        if (ownLock_ < 0) return false;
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
        const int fd = takeLock(lockPathOf(copy));
        if (fd < 0) continue; // its process still runs, or another has claimed it
        claimed_.emplace_back(copy, fd);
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
    fs::remove(lockPathOf(copy.path), ignored);
    ::close(claim->second);
    claimed_.erase(claim);
}

} // namespace hq
