#include "common/file_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>
#include <random>
#include <system_error>

namespace hq {
namespace fs = std::filesystem;

namespace {

char upperAscii(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

fs::path temporarySibling(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    const auto suffix = std::to_string(generator() & 0xffffffffu);
    return target.parent_path() / ("." + target.filename().string() + "." + suffix + ".tmp");
}

} // namespace

std::optional<std::vector<std::uint8_t>> readFilePrefix(const fs::path& path,
                                                        std::size_t maxBytes) {
    // A folder opens as a stream on some systems and reports a nonsense size, so
    // refuse it up front and never trust a seek to the end for the length.
    std::error_code error;
    if (fs::is_directory(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t chunkSize = 64 * 1024;
    while (bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(chunkSize, maxBytes - bytes.size());
        const std::size_t before = bytes.size();
        bytes.resize(before + wanted);
        in.read(reinterpret_cast<char*>(bytes.data() + before),
                static_cast<std::streamsize>(wanted));
        bytes.resize(before + static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (!in) break; // end of file
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const fs::path& path) {
    return readFilePrefix(path, std::numeric_limits<std::size_t>::max());
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path temporary = temporarySibling(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Close before checking: the last buffered bytes reach the disk only then.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool writeFileAtomically(const fs::path& path, const std::string& text) {
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool folderExists(const std::string& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

bool sameNameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

std::optional<fs::path> findFileIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    const fs::path exact = folder / name;
    if (fs::is_regular_file(exact, error)) return exact;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (sameNameIgnoringCase(it->path().filename().string(), name) &&
            it->is_regular_file(error))
            return it->path();
    }
    return std::nullopt;
}

std::string upperCaseAscii(std::string text) {
    std::ranges::transform(text, text.begin(), upperAscii);
    return text;
}

fs::path withUpperCaseFileName(const fs::path& path) {
    return path.parent_path() / upperCaseAscii(path.filename().string());
}

} // namespace hq
