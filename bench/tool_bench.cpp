// hexquill-tool as whole processes on the demo map, against starting a program
// that does nothing (/bin/true): what starting costs, and what each command adds
// to it. scripts/compare-peers.sh sets the same commands against ImageMagick and
// Tiled's rasterizer.
#include "analysis/guess_evaluation.h"
#include "demo/demo_files.h"
#include "demo/demo_scenario.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared for posix_spawn, so each child gets this process's environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The demo map, its composite and the folders the commands write into.
class Workspace {
  public:
    // Makes a fresh folder under the system temporary path, named with a random number, then
    // prepares every input the timed commands read; a failed step leaves ok_ false and the steps
    // after it are not run.
    Workspace()
        : root_(fs::temp_directory_path() /
                ("hexquill-tool-bench-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root_ / "tiles");
        if (hq::demo::writeDemoFiles(root_ / "demo", true).error != hq::demo::DemoWriteError::None)
            ok_ = false;
        // compose writes picture.bmp, which the convert benchmark reads; the && skips it once a
        // step has failed.
        ok_ = ok_ && run({HEXQUILL_TOOL, "compose", "--shp-folder", shp(), "--map-number", "1",
                          "--output", picture()}) == 0;
        // 86 examples (5 % of the hexes) chosen as a user would, and a style
        // learned from the whole map.
        std::ofstream list(examples());
        // Each example is written as column,row on its own line.
        for (const hq::HexExample& example : hq::chooseExamples(
                 hq::demo::makeDemoScenario().document, 86, hq::ExampleSpread::Random, 5))
            list << example.hex.column << "," << example.hex.row << "\n";
        // Closing flushes, so a write failure shows in the stream state checked next.
        list.close();
        // learn writes demo.style, which the guess-with-style benchmark reads.
        ok_ = ok_ && list &&
              run({HEXQUILL_TOOL, "learn", "--map", map(), "--shp-folder", shp(), "--output",
                   style()}) == 0;
    }
    // The error_code overload keeps a failed removal from throwing in the destructor.
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    bool ok() const { return ok_; }
    std::string shp() const { return (root_ / "demo" / "shp").string(); }
    std::string map() const { return (root_ / "demo" / "maps" / "MAP01.MAP").string(); }
    std::string picture() const { return (root_ / "picture.bmp").string(); }
    std::string examples() const { return (root_ / "examples.txt").string(); }
    std::string style() const { return (root_ / "demo.style").string(); }
    // A path inside the workspace for a command's output; each iteration writes the same path
    // again.
    std::string out(const char* name) const { return (root_ / name).string(); }

    // Runs a program with its output going nowhere; its exit status, or -1.
    static int run(std::vector<std::string> words) {
        // argv points into words, which this call owns by value, so the pointers stay valid until
        // the child has started.
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        // posix_spawn needs the argument list ended by a null pointer.
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only standard output is discarded; standard error still reaches the terminal.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        // posix_spawn does not search PATH, so the first word must be a full path, as
        // HEXQUILL_TOOL and /bin/true are here.
        const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // -1 when the child could not be started or waited for, or ended by a signal rather than
        // by exiting.
        if (started != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }

  private:
    fs::path root_;
    bool ok_ = true;
};

// Built on first use, which comes before any timing loop, and removed at program exit.
const Workspace& workspace() {
    static const Workspace made;
    return made;
}

void runEach(benchmark::State& state, const std::vector<std::string>& words) {
    // Skipping before the loop means its body never runs.
    if (!workspace().ok()) state.SkipWithError("the demo map could not be written");
    for (auto _ : state)
        if (Workspace::run(words) != 0) state.SkipWithError("the command failed");
}

void BM_StartNothing(benchmark::State& state) {
    // The baseline: a program that only starts and exits.
    runEach(state, {"/bin/true", "-"});
}

void BM_ToolVersion(benchmark::State& state) {
    runEach(state, {HEXQUILL_TOOL, "--version"});
}

void BM_ToolCompose(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "compose", "--shp-folder", w.shp(), "--map-number", "1",
                    "--output", w.out("composite.bmp")});
}

void BM_ToolConvert(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "convert", "--bmp", w.picture(), "--map-number", "77", "--width",
                    "1920", "--height", "1920", "--shp-folder", w.out("tiles"), "--force"});
}

void BM_ToolRender(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "render", "--map", w.map(), "--shp-folder", w.shp(), "--output",
                    w.out("render.png"), "--hex-sides", "--terrain", "--roads"});
}

void BM_ToolGuess(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "guess", "--map", w.map(), "--shp-folder", w.shp(), "--output",
                    w.out("guessed.map"), "--examples", w.examples(), "--roads", "--report",
                    w.out("guessed.csv")});
}

void BM_ToolGuessWithStyle(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "guess", "--map", w.map(), "--shp-folder", w.shp(), "--output",
                    w.out("styled.map"), "--style", w.style(), "--roads"});
}

void BM_ToolLearn(benchmark::State& state) {
    const Workspace& w = workspace();
    runEach(state, {HEXQUILL_TOOL, "learn", "--map", w.map(), "--shp-folder", w.shp(), "--output",
                    w.out("learned.style")});
}

} // namespace

BENCHMARK(BM_StartNothing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolCompose)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolConvert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolRender)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolGuess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolGuessWithStyle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ToolLearn)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Every command against a bare process start, and guess against compose.
    return hq::bench::runWithRatios(argc, argv,
                                    {{"BM_ToolVersion", "BM_StartNothing"},
                                     {"BM_ToolCompose", "BM_StartNothing"},
                                     {"BM_ToolConvert", "BM_StartNothing"},
                                     {"BM_ToolRender", "BM_StartNothing"},
                                     {"BM_ToolGuess", "BM_StartNothing"},
                                     {"BM_ToolGuessWithStyle", "BM_StartNothing"},
                                     {"BM_ToolLearn", "BM_StartNothing"},
                                     {"BM_ToolGuess", "BM_ToolCompose"}});
}
