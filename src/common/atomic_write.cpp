// Writing a whole file so that a failure (a full disk, a power cut, a kill)
// never leaves a half-written target: what every system shares. Staging and
// committing are the system's own (staged_file_posix.cpp).
#include "common/file_io.h"
#include "common/file_io_parts.h"
#include "common/this_process.h"

#include <algorithm>
#include <array>
#include <utility>

namespace hq {
namespace fs = std::filesystem;

namespace {

// Sixteen hex digits of four bits each use all 64 bits of the random number.
constexpr std::size_t temporaryDigits = 16;

bool isLowerHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

} // namespace

namespace detail {

std::string temporaryName() {
    static constexpr std::array<char, 16> digits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                    '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // A name only has to differ from the others: the file is created exclusively.
    std::uint64_t value = randomNumber();
    std::string name(temporaryFilePrefix);
    // The digits come out lowest nibble first, with the value shifted right by four after each
    // one.
    for (std::size_t i = 0; i < temporaryDigits; ++i, value >>= 4)
        name += digits[value & 0xf];
    name += temporaryFileSuffix;
    return name;
}

std::vector<fs::path> temporaryFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code error;
    // An error while opening or stepping through the folder ends the scan quietly and returns what
    // was found so far, so an unreadable folder gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (isTemporaryFileName(it->path().filename().string())) found.push_back(it->path());
    return found;
}

} // namespace detail

bool isTemporaryFileName(std::string_view name) {
    // A name matches only with this exact length, the prefix, sixteen lower-case hex digits and
    // the suffix, which is the shape temporaryName produces.
    if (name.size() != temporaryFilePrefix.size() + temporaryDigits + temporaryFileSuffix.size() ||
        !name.starts_with(temporaryFilePrefix) || !name.ends_with(temporaryFileSuffix))
        return false;
    return std::ranges::all_of(name.substr(temporaryFilePrefix.size(), temporaryDigits),
                               isLowerHexDigit);
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : temporary_(std::move(other.temporary_)), target_(std::move(other.target_)),
      handle_(std::exchange(other.handle_, -1)), error_(other.error_), flush_(other.flush_) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        // This object's own staged file is discarded before it takes the other's; a self-move is
        // skipped so that it never discards the staging it keeps.
        discard();
        temporary_ = std::move(other.temporary_);
        target_ = std::move(other.target_);
        handle_ = std::exchange(other.handle_, -1);
        error_ = other.error_;
        flush_ = other.flush_;
    }
    return *this;
}

StagedFile::~StagedFile() {
    discard();
}

StagedFile stageFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                     const fs::path& permissionsFrom) {
    // The single span goes in as one piece and is always flushed to disk.
    return stageFile(path, FilePieces(&bytes, 1), FlushToDisk::Yes, permissionsFrom);
}

FileOutcome writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                                const fs::path& permissionsFrom) {
    StagedFile staged = stageFile(path, bytes, permissionsFrom);
    // A staging that failed returns its error, and nothing is committed.
    if (!staged) return {staged.error()};
    return staged.commit();
}

FileOutcome writeFileAtomically(const fs::path& path, FilePieces pieces, FlushToDisk flush) {
    StagedFile staged = stageFile(path, pieces, flush);
    if (!staged) return {staged.error()};
    return staged.commit();
}

FileOutcome writeFileAtomically(const fs::path& path, std::string_view text) {
    // The text's bytes are written unchanged, with no conversion of line ends or encoding.
    return writeFileAtomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace hq
