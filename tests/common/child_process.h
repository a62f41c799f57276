#pragma once
#ifndef _WIN32 // fork, file size limits and mount namespaces: POSIX only
// Runs part of a test in a child process, for what must not touch the test
// process itself: being stopped by the system at a chosen moment, or a mount
// namespace of its own. POSIX only (the namespaces: Linux only).
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif

namespace hq::test {

// The wait status of a child that ran the function and exited with its result.
inline int statusOfChild(const std::function<int()>& run) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) ::_exit(run());
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return status;
}

// Runs write in a child that the system stops at the first byte it writes to
// any file (the file size limit 0 with its signal's default action), as a kill
// at that instant would. True when the child was stopped so.
inline bool stoppedAtFirstByte(const std::function<void()>& write) {
    const int status = statusOfChild([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &none);
        write();
        return 0;
    });
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}

#ifdef __linux__
enum class IsolatedResult { Passed, Failed, Unavailable };

namespace detail {

inline bool writeProcFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// A mount namespace of the child's own, entered as root where the process is
// root, else through a user namespace of its own.
inline bool enterMountNamespace() {
    if (::unshare(CLONE_NEWNS) == 0) return true;
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    return writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace detail

// Runs check in a child in whose view `folder` is a new, empty file system on
// which the system follows no symbolic link (mounted nosymfollow), though links
// can be made and read there. Unavailable where the system allows no such mount.
inline IsolatedResult runWhereLinksAreNotFollowed(const std::filesystem::path& folder,
                                                  const std::function<bool()>& check) {
    constexpr int unavailable = 77;
    const int status = statusOfChild([&] {
        if (!detail::enterMountNamespace()) return unavailable;
        // Private, so that the mount below never reaches the system's own view.
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return unavailable;
        if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSYMFOLLOW, "size=1m") != 0)
            return unavailable;
        return check() ? 0 : 1;
    });
    if (!WIFEXITED(status)) return IsolatedResult::Failed;
    if (WEXITSTATUS(status) == unavailable) return IsolatedResult::Unavailable;
    return WEXITSTATUS(status) == 0 ? IsolatedResult::Passed : IsolatedResult::Failed;
}
#endif

} // namespace hq::test
#endif
