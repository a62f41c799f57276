// hexquill-tool's arguments, as any program could pass them.
//
// Input: the argument vector, words separated by zero bytes. The words are used
// as they stand, with two changes that keep the run inside a private folder: a
// leading "/" is dropped and a ".." part of a path becomes "__". The tool runs
// in that folder, which holds a MAP file, a short MAP file, a tile, a small
// bitmap, a FIFO, a folder and links, under names the seeds use.
//
// The demo's files are made before the first input (LLVMFuzzerInitialize): they
// are the same every time and take seconds to make under the fuzzer's
// instrumentation, which the timeout of one input (10 s, the search for real
// hangs) must not count; a fuzzed demo writes them only.
//
// Properties: the tool ends with 0, 1 or 2 and never crashes; every failure
// (1 or 2) says why on the error stream; nothing in the folder changes but the
// files the command names as its output (compose, render and remap: --output,
// convert: the tiles of the number in --shp-folder, demo: its files under
// --output), followed through links, and no temporary file of ours is left
// behind.
#include "common/file_io.h"
#include "demo/demo_files.h"
#include "document/map_file.h"
#include "fuzz_support.h"
#include "graphics/shp_codec.h"
#include "graphics/tile_conversion.h"
#include "scratch_folder.h"
#include "tool/tool_commands.h"

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace hq;
using namespace hq::fuzz;
namespace fs = std::filesystem;

std::vector<std::string> wordsOf(std::span<const std::uint8_t> input) {
    std::vector<std::string> words(1);
    for (const std::uint8_t byte : input) {
        if (byte == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(byte);
    }
    if (input.empty()) words.clear();
    for (std::string& word : words) {
        while (!word.empty() && word.front() == '/')
            word.erase(0, 1);
        std::string kept;
        std::size_t start = 0;
        while (start <= word.size()) {
            std::size_t end = word.find('/', start);
            if (end == std::string::npos) end = word.size();
            const std::string part = word.substr(start, end - start);
            kept += part == ".." ? "__" : part;
            if (end < word.size()) kept += '/';
            start = end + 1;
        }
        word = kept;
    }
    return words;
}

// A small uncompressed 256-colour bitmap, field by field.
Bytes smallBitmap(int width, int height) {
    Bytes bytes = {'B', 'M'};
    const int stride = (width + 3) / 4 * 4;
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(1078 + stride * height, 4);
    put(0, 4);
    put(1078, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(8, 2);
    for (int i = 0; i < 6; ++i)
        put(i == 4 ? 256 : 0, 4);
    for (int k = 0; k < 256; ++k)
        put(static_cast<std::uint32_t>(k * 0x010203), 4);
    for (int i = 0; i < stride * height; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    return bytes;
}

// The private folder as the seeds know it; laid anew whenever a run changed it.
void layFolder(const fs::path& root) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root / "maps");
    fs::create_directories(root / "shp");
    fs::create_directories(root / "dir" / "inside");
    MapDocument map;
    map.prelude.mapNumber = 7;
    static_cast<void>(writeMapFile(root / "maps" / "MAP07.MAP", map));
    writeFile(root / "maps" / "SHORT.MAP", Bytes(100, 1));
    const Bytes pixels(64 * 48, 9);
    writeFile(root / "shp" / "MAP0700.SHP",
              shpFileBytes(64, 48, encodeShpImage(pixels, 64, 48), ShpPalette{}));
    writeFile(root / "picture.bmp", smallBitmap(40, 30));
    ::mkfifo((root / "fifo").c_str(), 0600);
    fs::create_symlink("picture.bmp", root / "link");
    fs::create_symlink("nowhere", root / "broken");
}

struct Entry {
    std::string kind; // "file " + bytes, "folder", "fifo", "link " + target
    friend bool operator==(const Entry&, const Entry&) = default;
};

std::map<fs::path, Entry> snapshot(const fs::path& root) {
    std::map<fs::path, Entry> entries;
    for (fs::recursive_directory_iterator it(root), end; it != end; ++it) {
        const fs::path path = it->path();
        if (it->is_symlink()) {
            entries[path] = {"link " + fs::read_symlink(path).string()};
        } else if (it->is_directory()) {
            entries[path] = {"folder"};
        } else if (it->is_regular_file()) {
            const Bytes bytes = readFile(path).bytes;
            entries[path] = {"file " + std::string(bytes.begin(), bytes.end())};
        } else {
            entries[path] = {"other"};
        }
    }
    return entries;
}

std::string valueAfter(const std::vector<std::string>& words, const std::string& option) {
    std::string value;
    for (std::size_t i = 1; i + 1 < words.size(); ++i)
        if (words[i] == option) value = words[i + 1]; // the last one counts
    return value;
}

// Where a path leads once every link is followed, as a path inside root.
fs::path resolved(const fs::path& root, const std::string& path) {
    std::error_code ignored;
    return fs::weakly_canonical(root / path, ignored);
}

// Whether the command names the changed path as one of its outputs.
bool isNamedOutput(const fs::path& root, const std::vector<std::string>& words,
                   const fs::path& changed) {
    const fs::path at = resolved(root, changed.lexically_relative(root).string());
    const std::string& command = words.front();
    if (command == "compose" || command == "render" || command == "remap")
        return at == resolved(root, valueAfter(words, "--output"));
    if (command == "convert") {
        const auto number = mapNumberText(valueAfter(words, "--map-number"));
        if (!number || at.parent_path() != resolved(root, valueAfter(words, "--shp-folder")))
            return false;
        const std::string name = at.filename().string();
        for (const char* suffix :
             {"00", "01", "02", "03", "10", "11", "12", "13", "20", "21", "22", "23"})
            if (upperCaseAscii(name) == upperCaseAscii(tileFileName(*number, suffix))) return true;
        return false;
    }
    if (command == "demo") {
        // Its files under the output folder, and the folders made on the way there.
        const fs::path output = resolved(root, valueAfter(words, "--output"));
        const auto within = [](fs::path inner, const fs::path& outer) {
            for (; !inner.empty() && inner != inner.parent_path(); inner = inner.parent_path())
                if (inner == outer) return true;
            return false;
        };
        return within(at, output) || within(output, at);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    static_cast<void>(demo::demoFileBytes());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = scratchFolder() / "tool";
    static bool laid = false;
    static std::map<fs::path, Entry> before;
    if (!laid) {
        layFolder(root);
        before = snapshot(root);
        laid = true;
    }
    const std::vector<std::string> words = wordsOf({data, size});

    std::error_code ignored;
    const fs::path previous = fs::current_path(ignored);
    fs::current_path(root);
    std::ostringstream out;
    std::ostringstream err;
    const int code = runTool(words, out, err);
    fs::current_path(previous, ignored);

    check(code == 0 || code == 1 || code == 2, "the tool ends with 0, 1 or 2",
          std::to_string(code));
    check(code == 0 || !err.str().empty(), "a failure says why");
    const std::map<fs::path, Entry> after = snapshot(root);
    std::set<fs::path> changed;
    for (const auto& [path, entry] : before)
        if (!after.contains(path) || !(after.at(path) == entry)) changed.insert(path);
    for (const auto& [path, entry] : after)
        if (!before.contains(path)) changed.insert(path);
    for (const fs::path& path : changed) {
        check(!isTemporaryFileName(path.filename().string()), "no temporary file is left",
              path.string());
        check(!words.empty() && isNamedOutput(root, words, path),
              "nothing but the named output changes", path.string());
    }
    if (!changed.empty()) {
        layFolder(root);
        before = snapshot(root);
    }
    return 0;
}
