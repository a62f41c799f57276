// Every file hexquill-tool reads or writes, met by each way a file can fail:
// the message names the file and gives the system's reason, and what was in the
// file's place is left as it was.
#include "common/file_io.h"
#include "common/file_size_limit.h"
#include "common/permission_bits.h"
#include "common/temp_folder.h"
#include "document/map_file.h"
#include "graphics/bmp_test_files.h"
#include "graphics/shp_test_files.h"
#include "tool/tool_run.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;

// The five ways a file can fail. Each case pairs one of them with a file, and reasonOf gives the
// text the tool's message must contain.
enum class Fault { Fifo, Folder, Missing, FullDisk, NoPermission };

// Fifo expects fixed words rather than a system message. The other four expect the C library's
// text for an errno value, so the expectation follows the platform's own wording.
std::string reasonOf(Fault fault) {
    switch (fault) {
    case Fault::Fifo:
        return "not a regular file";
    case Fault::Folder:
        return std::strerror(EISDIR);
    case Fault::Missing:
        return std::strerror(ENOENT);
    case Fault::FullDisk:
        // FullDisk expects EFBIG's text, the reason that goes with the size limit run sets, rather
        // than ENOSPC.
        return std::strerror(EFBIG);
    case Fault::NoPermission:
        return std::strerror(EACCES);
    }
    // Reached only for a value outside the five enumerators, which no case uses.
    return {};
}

// One parameter of the suite: a command line, the single file it reads or writes, and the fault
// laid in that file's place.
struct FailureCase {
    std::string name;
    std::vector<std::string> args; // "@" stands for the folder of the case's files
    std::string file;              // the file that fails, under that folder
    Fault fault;
    bool written;     // the command writes the file (else it reads it)
    int exitCode = 1; // a tile that can't be read is a warning: the command goes on
};

// Only the first '@' of a word is replaced, and each word in the lists below holds at most one.
// For example, "@/shp" with folder F becomes "F/shp".
std::string replaceFolder(std::string word, const fs::path& folder) {
    if (const auto at = word.find('@'); at != std::string::npos)
        word.replace(at, 1, folder.string());
    return word;
}

// What lies in the file's place, to compare before and after.
std::string stateOf(const fs::path& path) {
    // The error_code overload keeps a missing path from throwing. Its status is then neither fifo,
    // folder nor file, so the result is "nothing".
    std::error_code error;
    // symlink_status looks at the entry itself, not at any target it points to.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_fifo(status)) return "fifo";
    // A folder is summed up by its entry count, so the Folder fault reads "folder of 1" for its
    // one subfolder. A tool that added or removed an entry there would change the count.
    if (fs::is_directory(status))
        return "folder of " + std::to_string(std::distance(fs::directory_iterator(path),
                                                           fs::directory_iterator()));
    // The file's whole text is compared, so a writer that truncated or replaced "old bytes" fails
    // the test.
    if (fs::is_regular_file(status)) return "file " + test::textOf(path);
    return "nothing";
}

// Each instance gets its own TempFolder, so every case starts from fresh inputs and empty output
// folders.
class ToolFileFailure : public testing::TestWithParam<FailureCase> {
  protected:
    // Lays out the inputs the commands read: map 7, its SHP tile, and a 40 x 30 bitmap whose size
    // matches convert's --width and --height.
    void SetUp() override {
        for (const char* sub : {"maps", "shp", "out/maps", "out/shp"})
            fs::create_directories(files / sub);
        MapDocument map;
        map.prelude.mapNumber = 7;
        ASSERT_FALSE(writeMapFile(files / "maps" / "MAP07.MAP", map).empty());
        test::writeBytes(files / "shp" / "MAP0700.SHP", test::solidTile(640, 480, 5, 6));
        test::HandMadeBmp bmp;
        bmp.width = 40;
        bmp.height = 30;
        test::writeBytes(files / "picture.bmp", test::bmpBytes(bmp));
        // Another user (the one a test without permission runs as) reads every
        // input and writes every output.
        for (const fs::path& folder : {files.path(), files / "maps", files / "shp"})
            test::PermissionBitsApply::openToEveryone(folder);
        // The output folders get every bit for every class, so a writer run as another user can
        // create its file in them.
        for (const fs::path& folder :
             {files / "out", files / "out" / "maps", files / "out" / "shp"})
            fs::permissions(folder, fs::perms::all);
    }

    // Puts the fault in the file's place; an existing file of a writer keeps old bytes.
    void layFault(const FailureCase& c) const {
        const fs::path path = files / c.file;
        // A writer's file first exists with known text, so the check after the run can tell
        // whether the tool touched it. For Missing, this file goes away with its folder.
        if (c.written) test::writeText(path, "old bytes");
        switch (c.fault) {
        case Fault::Fifo:
            // mkfifo fails when the name already exists, so the file written above is removed
            // first.
            fs::remove(path);
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Fault::Folder:
            // The path becomes a folder holding one entry.
            fs::remove(path);
            fs::create_directories(path / "inside");
            break;
        case Fault::Missing:
            // A file read is not there; a file written has no folder to go in.
            fs::remove_all(c.written ? path.parent_path() : path);
            break;
        // Nothing to lay here: a written file keeps its old bytes, and the limit is applied only
        // inside run.
        case Fault::FullDisk:
            break;
        case Fault::NoPermission:
            // Nothing to read in the file; nothing to create beside a file written.
            fs::permissions(c.written ? path.parent_path() : path,
                            c.written ? fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::others_read | fs::perms::others_exec
                                      : fs::perms::none);
            break;
        }
    }

    // Builds the command line with '@' replaced, then runs the tool.
    test::ToolRun run(const FailureCase& c) const {
        std::vector<std::string> args;
        for (const std::string& word : c.args)
            args.push_back(replaceFolder(word, files.path()));
        // The optional keeps a limit to FullDisk cases. It lives until the return completes, so
        // the limit covers the whole tool run.
        std::optional<test::FileSizeLimit> limit;
        if (c.fault == Fault::FullDisk) limit.emplace(100); // every file written is larger
        return test::runToolWith(args);
    }

    test::TempFolder files;
};

// The place's state is recorded after the fault is laid and before the run. The tool must then
// exit with the case's code, name the file by its full path, give the reason, and leave that state
// and no temporary file behind.
TEST_P(ToolFileFailure, SaysWhichFileAndWhyAndLeavesItsPlaceAsItWas) {
    const FailureCase& c = GetParam();
    layFault(c);
    const std::string before = stateOf(files / c.file);

    // Only NoPermission cases drop root's privileges, because root passes permission bits. Where
    // privileges can't be dropped, the case is skipped rather than failed.
    std::optional<test::PermissionBitsApply> asUser;
    if (c.fault == Fault::NoPermission) {
        asUser.emplace();
        if (!asUser->active()) GTEST_SKIP() << "cannot leave root's privileges here";
    }
    const test::ToolRun result = run(c);
    // Privileges are taken back before the clean-up below, which changes bits the other user may
    // not change.
    asUser.reset();
    std::error_code ignored;
    // Bits are only added, and errors are ignored, because the path or its folder may be missing.
    // This undoes the NoPermission bits, so the comparison and the TempFolder's removal can reach
    // the place.
    fs::permissions(files / c.file, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions((files / c.file).parent_path(), fs::perms::owner_all, fs::perm_options::add,
                    ignored);

    EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
    EXPECT_NE(result.err.find((files / c.file).string()), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(reasonOf(c.fault)), std::string::npos) << result.err;
    EXPECT_EQ(stateOf(files / c.file), before);
    // These are the folders the commands write into. A folder a Missing case removed gives an
    // ignored error and so no entries.
    for (const fs::path& folder : {files / "out", files / "out" / "maps", files / "shp"})
        for (const auto& entry : fs::directory_iterator(folder, ignored))
            EXPECT_FALSE(isTemporaryFileName(entry.path().filename().string())) << entry.path();
}

// Command lines with '@' for the case folder. Each one names files SetUp made, or places under the
// folder where outputs go.
const std::vector<std::string> info = {"info", "@/maps/MAP07.MAP"};
const std::vector<std::string> compose = {
    "compose", "--shp-folder", "@/shp", "--map-number", "7", "--output", "@/out/picture.bmp"};
const std::vector<std::string> convert = {
    "convert",  "--bmp", "@/picture.bmp", "--map-number", "12",     "--width", "40",
    "--height", "30",    "--shp-folder",  "@/shp",        "--force"};
const std::vector<std::string> demo = {"demo", "--output", "@/out", "--force"};
const std::vector<std::string> remap = {"remap", "--input", "@/picture.bmp", "--output",
                                        "@/out/remapped.bmp"};
const std::vector<std::string> render = {"render", "--map",    "@/maps/MAP07.MAP", "--shp-folder",
                                         "@/shp",  "--output", "@/out/map.png",    "--strategic"};

// Expands each command and file into one case per listed fault. FullDisk appears only with written
// files, and compose's tile read expects exit 0.
std::vector<FailureCase> failureCases() {
    std::vector<FailureCase> cases;
    const auto add = [&](const std::string& what, const std::vector<std::string>& args,
                         const std::string& file, bool written, std::vector<Fault> faults,
                         int exitCode = 1) {
        // The array is indexed by the enum's value, so it must stay in Fault's order. For example,
        // Folder has value 1, giving the name "ComposeWritesToFolder".
        static const char* faultNames[] = {"Fifo", "Folder", "Missing", "FullDisk", "NoPermission"};
        for (const Fault fault : faults)
            cases.push_back(
                {what + faultNames[static_cast<int>(fault)], args, file, fault, written, exitCode});
    };
    using enum Fault;
    add("InfoReadsMapFrom", info, "maps/MAP07.MAP", false, {Fifo, Folder, Missing, NoPermission});
    add("ComposeReadsTileFrom", compose, "shp/MAP0700.SHP", false, {Fifo, Folder, NoPermission}, 0);
    add("ComposeWritesTo", compose, "out/picture.bmp", true,
        {Fifo, Folder, Missing, FullDisk, NoPermission});
    add("ConvertReadsBitmapFrom", convert, "picture.bmp", false,
        {Fifo, Folder, Missing, NoPermission});
    add("ConvertWritesTileTo", convert, "shp/MAP1200.SHP", true,
        {Fifo, Folder, FullDisk, NoPermission});
    add("DemoWritesTo", demo, "out/maps/MAP01.MAP", true, {Fifo, Folder, FullDisk, NoPermission});
    add("RemapReadsPictureFrom", remap, "picture.bmp", false,
        {Fifo, Folder, Missing, NoPermission});
    add("RemapWritesTo", remap, "out/remapped.bmp", true,
        {Fifo, Folder, Missing, FullDisk, NoPermission});
    add("RenderReadsMapFrom", render, "maps/MAP07.MAP", false,
        {Fifo, Folder, Missing, NoPermission});
    add("RenderWritesTo", render, "out/map.png", true,
        {Fifo, Folder, Missing, FullDisk, NoPermission});
    return cases;
}

// The lambda names each instance after its case, so a failure reads, for example,
// RemapWritesToFifo.
INSTANTIATE_TEST_SUITE_P(Files, ToolFileFailure, testing::ValuesIn(failureCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace hq
