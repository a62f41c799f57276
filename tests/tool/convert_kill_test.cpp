// hexquill-tool convert --force over an existing picture, killed (SIGKILL) at
// random moments: whatever the moment, the map keeps a whole picture.
#include "common/file_io.h"
#include "common/temp_folder.h"
#include "graphics/bmp_test_files.h"
#include "graphics/canvas.h"
#include "graphics/map_graphics.h"
#include "graphics/tile_conversion.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Tiles = std::map<std::string, Bytes>; // suffix XY -> tile file

constexpr int kills = 50;

// The tiles of a picture by suffix.
Tiles tilesOf(const TileConversion& conversion) {
    Tiles tiles;
    for (const fs::path& path : conversion.written)
        tiles[path.filename().string().substr(5, 2)] = test::bytesOf(path);
    return tiles;
}

// An earlier full picture of map 12, unlike the bitmap's in every tile.
Tiles earlierPicture(const fs::path& folder) {
    Canvas canvas;
    canvas.width = canvas.height = canvas.stride = fullPictureSide;
    canvas.pixels.resize(static_cast<std::size_t>(fullPictureSide) * fullPictureSide);
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i)
        canvas.pixels[i] = static_cast<std::uint8_t>(252 + i % 3);
    return tilesOf(convertToTiles(canvas, fullPictureSide, fullPictureSide, "12", folder, {}));
}

// Runs hexquill-tool with the arguments; its output goes nowhere.
pid_t startTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = HEXQUILL_TOOL_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> words = args;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int failed =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : child;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return status;
}

class ConvertKilled : public testing::Test {
  protected:
    void SetUp() override {
        test::HandMadeBmp bmp;
        bmp.width = 1000;
        bmp.height = 700;
        test::writeBytes(folder / "picture.bmp", test::bmpBytes(bmp));
        fs::create_directories(folder / "earlier");
        fs::create_directories(folder / "new");
        earlier = earlierPicture(folder / "earlier");
        const auto args = convertArgs(folder / "new");
        ASSERT_EQ(waitFor(startTool(args)), 0);
        for (const fs::path& path : fs::directory_iterator(folder / "new"))
            newTiles[path.filename().string().substr(5, 2)] = test::bytesOf(path);
        ASSERT_EQ(earlier.size(), 12u);
        ASSERT_EQ(newTiles.size(), 4u);
    }

    std::vector<std::string> convertArgs(const fs::path& shp) const {
        return {"convert",      "--bmp",        (folder / "picture.bmp").string(),
                "--width",      "1000",         "--height",
                "700",          "--map-number", "12",
                "--shp-folder", shp.string(),   "--force"};
    }

    // The earlier picture in the graphics folder, two tiles under lower-case
    // names: one the new picture replaces, one it does not have.
    void layEarlierPicture() const {
        fs::remove_all(shp());
        fs::create_directories(shp());
        for (const auto& [suffix, bytes] : earlier) {
            const std::string name = "MAP12" + suffix + ".SHP";
            test::writeBytes(shp() / (suffix == "01" || suffix == "23" ? lowerCase(name) : name),
                             bytes);
        }
    }

    fs::path shp() const { return folder / "shp"; }

    // After a kill: every tile is whole, of the earlier picture or the new one,
    // and the earlier picture is complete unless every new tile was written.
    void expectWholePictures(int kill) const {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::map<std::string, Bytes> named; // suffix -> the tile the map loader reads
        std::vector<Bytes> temporary;
        for (const fs::path& path : fs::directory_iterator(shp())) {
            const std::string name = path.filename().string();
            const Bytes bytes = test::bytesOf(path);
            if (isTemporaryFileName(name)) {
                temporary.push_back(bytes);
                continue;
            }
            ASSERT_EQ(name.size(), 11u) << name;
            ASSERT_EQ(upperCaseAscii(name.substr(0, 5)), "MAP12") << name;
            const std::string suffix = name.substr(5, 2);
            const bool isNew = newTiles.contains(suffix) && bytes == newTiles.at(suffix);
            EXPECT_TRUE(isNew || bytes == earlier.at(suffix)) << name << " is torn";
            // A new tile under the exact name wins over an earlier one of another case.
            if (!named.contains(suffix) || name == "MAP12" + suffix + ".SHP") named[suffix] = bytes;
        }
        bool anyNew = false;
        for (const auto& [suffix, bytes] : named) {
            anyNew = anyNew || (newTiles.contains(suffix) && bytes == newTiles.at(suffix));
        }
        if (!anyNew) {
            EXPECT_EQ(named.size(), 12u) << "the earlier picture lost tiles";
            return;
        }
        for (const auto& [suffix, bytes] : newTiles) {
            const bool written = (named.contains(suffix) && named.at(suffix) == bytes) ||
                                 std::ranges::find(temporary, bytes) != temporary.end();
            EXPECT_TRUE(written) << "new tile " << suffix << " was not written before a rename";
        }
    }

    test::TempFolder folder;
    Tiles earlier;
    Tiles newTiles;
};

TEST_F(ConvertKilled, EveryTileStaysWholeAndTheEarlierPictureCompleteUntilTheNewIsWritten) {
    // How long a whole run takes here, to spread the kills over it.
    layEarlierPicture();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(startTool(convertArgs(shp()))), 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);

    const unsigned seed = std::random_device{}();
    std::printf("kill moments from seed %u over %lld us\n", seed,
                static_cast<long long>(runTime.count()));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> moment(0, runTime.count() * 11 / 10);
    int killedBeforeTheEnd = 0;
    for (int kill = 0; kill < kills; ++kill) {
        layEarlierPicture();
        const pid_t child = startTool(convertArgs(shp()));
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        const int status = waitFor(child);
        killedBeforeTheEnd += WIFSIGNALED(status) ? 1 : 0;
        expectWholePictures(kill);
        if (HasFailure()) break;
    }
    EXPECT_GT(killedBeforeTheEnd, 0);

    // The next run finishes the work and leaves the new picture alone.
    ASSERT_EQ(waitFor(startTool(convertArgs(shp()))), 0);
    std::set<std::string> expected;
    for (const auto& [suffix, bytes] : newTiles) {
        expected.insert("MAP12" + suffix + ".SHP");
        EXPECT_EQ(test::bytesOf(shp() / ("MAP12" + suffix + ".SHP")), bytes);
    }
    std::set<std::string> names;
    for (const fs::path& path : fs::directory_iterator(shp()))
        names.insert(path.filename().string());
    EXPECT_EQ(names, expected);
}

} // namespace
} // namespace hq
