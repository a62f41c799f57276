#include "common/file_io.h"

#include <algorithm>
#include <cctype>
#include <fstream>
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

std::optional<std::vector<std::uint8_t>> readFileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const fs::path temporary = temporarySibling(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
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

fs::path withUpperCaseFileName(const fs::path& path) {
    std::string name = path.filename().string();
    std::ranges::transform(name, name.begin(), upperAscii);
    return path.parent_path() / name;
}

} // namespace hq
