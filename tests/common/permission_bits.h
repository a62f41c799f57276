#pragma once
#ifndef _WIN32 // permission bits and users: POSIX only
// Makes permission bits apply while the object lives, so that tests can make a
// file unreadable or a folder unlistable with chmod. Root ignores the bits, so
// when running as root the effective user becomes "nobody" (65534) meanwhile;
// the real user stays root and switches back. POSIX only.
#include <filesystem>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace hq::test {

class PermissionBitsApply {
  public:
    PermissionBitsApply() {
        if (::geteuid() == 0) switched_ = ::seteuid(nobody) == 0;
    }
    ~PermissionBitsApply() {
        if (switched_) static_cast<void>(::seteuid(0));
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

    // False when running as root and the switch was refused (a user namespace
    // without that user): the test must then be skipped.
    bool active() const { return ::geteuid() != 0; }

    // The switched user must be able to reach the test's folders.
    static void openToEveryone(const std::filesystem::path& folder) {
        std::filesystem::permissions(
            folder, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                        std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                        std::filesystem::perms::others_exec);
    }

  private:
    static constexpr uid_t nobody = 65534;
    bool switched_ = false;
};

// Takes every permission bit off a file or folder while the object lives.
class NoAccess {
  public:
    explicit NoAccess(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::permissions(path_, std::filesystem::perms::none);
    }
    ~NoAccess() { std::filesystem::permissions(path_, std::filesystem::perms::owner_all); }
    NoAccess(const NoAccess&) = delete;
    NoAccess& operator=(const NoAccess&) = delete;

  private:
    std::filesystem::path path_;
};

} // namespace hq::test
#endif
