// Cost of safe whole-file writes and checked reads of a BigBmp.bmp-sized file,
// against a plain stream write and read of the same bytes: the flush to disk,
// the rename and the clean-up scan of the folder (also in a folder of 2000
// other files, as a full map folder may be).
#include "common/file_io.h"
#include "graphics/composite_bitmap.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A function-local static, so the buffer of hq::compositeFileSize bytes is built on the first call
// and then shared by every benchmark below; every byte holds the same value.
const Bytes& compositeBytes() {
    static const Bytes bytes(hq::compositeFileSize, 0x5a);
    return bytes;
}

// A fresh folder under the temporary folder, with `others` small files in it.
class BenchFolder {
  public:
    // Files are named MAP0.MAP up to MAP<others-1>.MAP, and each holds its own index as text; with
    // others = 2000 that is MAP0.MAP through MAP1999.MAP.
    BenchFolder(const std::string& name, int others)
        : path_(fs::temp_directory_path() / ("hexquill-file-io-bench-" + name)) {
        // Leftovers from a run that ended before the destructor ran are removed first, so the
        // folder holds exactly `others` files plus whatever the benchmark writes.
        fs::remove_all(path_);
        fs::create_directories(path_);
        for (int i = 0; i < others; ++i)
            std::ofstream(path_ / ("MAP" + std::to_string(i) + ".MAP")) << i;
    }
    ~BenchFolder() { fs::remove_all(path_); }
    // Joins a file name onto the folder path, so callers can write folder / "BigBmp.bmp".
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

// Each iteration truncates, writes every byte and closes the stream; the check comes after close()
// so that a failure while the buffer is flushed at close is also seen.
void plainStreamWrite(benchmark::State& state) {
    const BenchFolder folder("plain", 0);
    for (auto _ : state) {
        std::ofstream out(folder / "BigBmp.bmp", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(compositeBytes().data()),
                  static_cast<std::streamsize>(compositeBytes().size()));
        out.close();
        // The run is then reported as skipped with this message instead of being timed.
        if (!out) state.SkipWithError("plain write failed");
    }
}

// Shared body of the two atomic variants; the folder name carries the count, so the runs with 0
// and 2000 other files never share a folder.
void atomicWrite(benchmark::State& state, int others) {
    const BenchFolder folder("atomic" + std::to_string(others), others);
    // Each iteration writes over the BigBmp.bmp of the previous one, so from the second iteration
    // on an existing file is replaced.
    for (auto _ : state)
        if (!hq::writeFileAtomically(folder / "BigBmp.bmp", compositeBytes()))
            state.SkipWithError("atomic write failed");
}

void atomicWriteAlone(benchmark::State& state) {
    atomicWrite(state, 0);
}

void atomicWriteAmong2000(benchmark::State& state) {
    atomicWrite(state, 2000);
}

// The file is written once before the loop, so only the open and the read are timed, together with
// allocating the vector of compositeFileSize bytes in each iteration.
void plainStreamRead(benchmark::State& state) {
    const BenchFolder folder("plain-read", 0);
    std::ofstream(folder / "BigBmp.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(compositeBytes().data()),
               static_cast<std::streamsize>(compositeBytes().size()));
    for (auto _ : state) {
        std::ifstream in(folder / "BigBmp.bmp", std::ios::binary);
        Bytes bytes(compositeBytes().size());
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
}

void checkedRead(benchmark::State& state) {
    const BenchFolder folder("checked-read", 0);
    // The setup goes through the same atomic writer, so the file read is one that
    // writeFileAtomically produced.
    if (!hq::writeFileAtomically(folder / "BigBmp.bmp", compositeBytes()))
        state.SkipWithError("setup write failed");
    for (auto _ : state) {
        const hq::FileRead read = hq::readFile(folder / "BigBmp.bmp");
        benchmark::DoNotOptimize(read.bytes.data());
    }
}

} // namespace

// The write benchmarks are measured in wall-clock time because waiting on the disk does not show
// up as CPU time; the read benchmarks keep the default CPU time.
BENCHMARK(plainStreamWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(atomicWriteAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(atomicWriteAmong2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plainStreamRead)->Unit(benchmark::kMillisecond);
BENCHMARK(checkedRead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Each pair names a measured benchmark first and its plain baseline second.
    return hq::bench::runWithRatios(argc, argv,
                                    {{"atomicWriteAlone", "plainStreamWrite"},
                                     {"atomicWriteAmong2000", "plainStreamWrite"},
                                     {"checkedRead", "plainStreamRead"}});
}
