#pragma once
// The system's own words for a cause, as a message shows them: Windows words
// them in its own way.
#include "common/file_io.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace hq::test {

// A path whose folder is not there.
inline std::string noSuchFolderReason() {
#ifdef _WIN32
    constexpr int pathNotFound = 3; // ERROR_PATH_NOT_FOUND
    return fileErrorText(std::error_code(pathNotFound, std::system_category()));
#else
    return fileErrorText(std::error_code(ENOENT, std::generic_category()));
#endif
}

// A file that is not there, in a folder that is.
inline std::string noSuchFileReason() {
#ifdef _WIN32
    constexpr int fileNotFound = 2; // ERROR_FILE_NOT_FOUND
    return fileErrorText(std::error_code(fileNotFound, std::system_category()));
#else
    return fileErrorText(std::error_code(ENOENT, std::generic_category()));
#endif
}

} // namespace hq::test
