// Feeds every seed of corpus/<target>/ and every kept failing input of
// regressions/<target>/ through the fuzz target's own code, so the normal test
// run checks the same properties on them, with or without libFuzzer.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Each name listed in fuzz_targets.inc becomes a declaration here and a table row below, so the
// two always match.
#define HEXQUILL_FUZZ_TARGET(name)                                                                 \
    extern "C" int hexquillFuzz_##name(const std::uint8_t* data, std::size_t size);
#include "fuzz_targets.inc"
#undef HEXQUILL_FUZZ_TARGET

namespace {

namespace fs = std::filesystem;
using Entry = int (*)(const std::uint8_t*, std::size_t);

struct Target {
    const char* name;
    Entry run;
};

const Target targets[] = {
#define HEXQUILL_FUZZ_TARGET(name) {#name, hexquillFuzz_##name},
#include "fuzz_targets.inc"
#undef HEXQUILL_FUZZ_TARGET
};

struct FuzzInput {
    std::string testName;
    Entry run = nullptr;
    fs::path file; // empty: the empty input, which libFuzzer always tries first
};

// Test names may hold only letters, digits and underscores, so every other byte becomes '_'. A
// name already in used gets _2, _3 and so on: "a-b" then "a_b" give "a_b" and "a_b_2".
std::string testNameFor(const std::string& text, std::set<std::string>& used) {
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const std::string stem = name;
    for (int n = 2; !used.insert(name).second; ++n)
        name = stem + "_" + std::to_string(n);
    return name;
}

// Gives each target the empty input first, then its corpus files, then its regression files. A
// missing or unreadable folder sets error, which ends that folder's listing without failing. Names
// starting with a dot are skipped.
std::vector<FuzzInput> allInputs() {
    std::vector<FuzzInput> inputs;
    std::set<std::string> used;
    for (const Target& target : targets) {
        inputs.push_back({testNameFor(std::string(target.name) + "_empty", used), target.run, {}});
        for (const char* kind : {"corpus", "regressions"}) {
            const fs::path folder = fs::path(HEXQUILL_FUZZ_FOLDER) / kind / target.name;
            std::error_code error;
            std::vector<fs::path> files;
            for (fs::directory_iterator it(folder, error), end; !error && it != end;
                 it.increment(error))
                if (it->is_regular_file() && it->path().filename().string().front() != '.')
                    files.push_back(it->path());
            // Sorting fixes the order of the tests and which duplicate name gets which suffix,
            // whatever order the directory listing returns.
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files)
                inputs.push_back({testNameFor(std::string(target.name) + "_" + kind + "_" +
                                                  file.filename().string(),
                                              used),
                                  target.run, file});
        }
    }
    return inputs;
}

class ReplayFuzzInput : public testing::TestWithParam<FuzzInput> {};

// Reads the whole file in binary; a file that cannot be opened fails this input alone, and the
// empty input skips the read.
TEST_P(ReplayFuzzInput, KeepsTheTargetsProperties) {
    const FuzzInput& input = GetParam();
    std::vector<char> bytes;
    if (!input.file.empty()) {
        std::ifstream in(input.file, std::ios::binary);
        ASSERT_TRUE(in) << input.file;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A buffer of exactly the input's size, as libFuzzer passes it, so that a
    // sanitized build sees any read past its end.
    const auto buffer = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    std::fprintf(stderr, "replaying %s\n",
                 input.file.empty() ? "the empty input" : input.file.string().c_str());
    // Each target reports its property failures itself, so this only expects the usual zero
    // return.
    EXPECT_EQ(input.run(buffer.get(), bytes.size()), 0);
}

// Uses the names made unique in allInputs, so every input gets its own test name.
INSTANTIATE_TEST_SUITE_P(Fuzz, ReplayFuzzInput, testing::ValuesIn(allInputs()),
                         [](const testing::TestParamInfo<FuzzInput>& info) {
                             return info.param.testName;
                         });

} // namespace
