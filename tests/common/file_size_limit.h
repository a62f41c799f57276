#pragma once
// Makes writes beyond a few bytes fail for as long as the object lives, so tests
// can provoke a failed write even when run with permissions that ignore
// read-only folders: the system's file size limit on POSIX systems, the file
// layer's own on Windows, which has none.
#if defined(__unix__) || defined(__APPLE__)
#define HEXQUILL_HAS_FILE_SIZE_LIMIT 1
#include <csignal>
#include <sys/resource.h>

namespace hq::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t maxBytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN); // fail with EFBIG instead
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limited = previous_;
        limited.rlim_cur = maxBytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace hq::test
#elif defined(_WIN32)
#define HEXQUILL_HAS_FILE_SIZE_LIMIT 1
#include "common/file_io.h"

#include <cstdint>
#include <limits>

namespace hq::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::uint64_t maxBytes) { setFileSizeLimitForTests(maxBytes); }
    ~FileSizeLimit() { setFileSizeLimitForTests(std::numeric_limits<std::uint64_t>::max()); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

} // namespace hq::test
#endif
