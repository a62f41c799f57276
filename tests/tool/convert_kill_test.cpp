// hexquill-tool convert --force over an existing picture, killed (SIGKILL) at
// random moments: whatever the moment, once the map is composed again (which
// finishes an interrupted conversion first, itself killed now and then), the
// map has the earlier picture or the new one as a whole.
#include "common/file_io.h"
#include "common/temp_folder.h"
#include "graphics/canvas.h"
#include "graphics/composite_bitmap.h"
#include "graphics/map_graphics.h"
#include "graphics/tile_conversion.h"
#include "tool_process.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Tiles = std::map<std::string, Bytes>; // suffix XY -> tile file
using test::startTool;
using test::waitFor;

// For each new picture: 200 kills in all.
constexpr int kills = 100;

// The tiles of a picture by suffix.
Tiles tilesOf(const TileConversion& conversion) {
    Tiles tiles;
    for (const fs::path& path : conversion.written)
        tiles[path.filename().string().substr(5, 2)] = test::bytesOf(path);
    return tiles;
}

// A picture of flat blocks, each tile unlike every other and unlike those of
// another shade; small tiles keep the many runs quick.
Canvas blockPicture(int width, int height, int shade) {
    Canvas canvas;
    canvas.width = canvas.stride = width;
    canvas.height = height;
    canvas.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            canvas.line(y)[x] = static_cast<std::uint8_t>(shade + x / 64 + 7 * (y / 48));
    return canvas;
}

// An earlier full picture of map 12, unlike the new one in every tile.
Tiles earlierPicture(const fs::path& folder) {
    return tilesOf(convertToTiles(blockPicture(fullPictureSide, fullPictureSide, 100),
                                  fullPictureSide, fullPictureSide, "12", folder, {}));
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The new picture: as wide and high as the earlier one (twelve tiles), or
// 1000 x 700 pixels (four tiles, eight fewer).
struct Case {
    const char* name;
    int width;
    int height;
    std::size_t newTiles;
};

class ConvertKilled : public testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        const int width = GetParam().width;
        const int height = GetParam().height;
        test::writeBytes(
            folder / "picture.bmp",
            compositeBitmapBytes(gamePaletteHeader(width, height), blockPicture(width, height, 0)));
        fs::create_directories(folder / "earlier");
        fs::create_directories(folder / "new");
        earlier = earlierPicture(folder / "earlier");
        ASSERT_EQ(waitFor(startTool(convertArgs(folder / "new"))), 0);
        for (const fs::path& path : fs::directory_iterator(folder / "new"))
            newTiles[path.filename().string().substr(5, 2)] = test::bytesOf(path);
        ASSERT_EQ(earlier.size(), 12u);
        ASSERT_EQ(newTiles.size(), GetParam().newTiles);
    }

    std::vector<std::string> convertArgs(const fs::path& shp) const {
        return {"convert",
                "--bmp",
                (folder / "picture.bmp").string(),
                "--width",
                std::to_string(GetParam().width),
                "--height",
                std::to_string(GetParam().height),
                "--map-number",
                "12",
                "--shp-folder",
                shp.string(),
                "--force"};
    }
    std::vector<std::string> composeArgs() const {
        return {"compose",
                "--shp-folder",
                shp().string(),
                "--map-number",
                "12",
                "--output",
                (folder / "composed.bmp").string()};
    }

    // The earlier picture in the graphics folder, two tiles under lower-case
    // names: one the new picture replaces, one it need not have.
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

    // The tiles the map loader reads, by suffix: under the exact name where
    // there is one, else under another case.
    Tiles loadedTiles() const {
        Tiles named;
        for (const fs::path& path : fs::directory_iterator(shp())) {
            const std::string name = path.filename().string();
            if (name.size() != 11 || upperCaseAscii(name.substr(0, 5)) != "MAP12" ||
                upperCaseAscii(name.substr(7)) != ".SHP")
                continue;
            const std::string suffix = name.substr(5, 2);
            if (!named.contains(suffix) || name == "MAP12" + suffix + ".SHP")
                named[suffix] = test::bytesOf(path);
        }
        return named;
    }

    // Old or new as a whole: the earlier twelve tiles, or the new tiles and no
    // other; and no record of a switch left.
    void expectOnePicture(int kill) const {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const Tiles loaded = loadedTiles();
        EXPECT_TRUE(loaded == earlier || loaded == newTiles)
            << "a mix: " << loaded.size() << " tiles, of which "
            << std::ranges::count_if(loaded,
                                     [&](const auto& tile) {
                                         return newTiles.contains(tile.first) &&
                                                tile.second == newTiles.at(tile.first);
                                     })
            << " new";
        EXPECT_FALSE(fs::exists(shp() / ".MAP12.switch"));
    }

    // In memory where the system offers a folder there: the test is about
    // kills, not power cuts, and waiting for the disk would only slow its many
    // runs down.
    static fs::path memoryFolder() {
        std::error_code error;
        return fs::is_directory("/dev/shm", error) && ::access("/dev/shm", W_OK) == 0
                   ? fs::path("/dev/shm")
                   : fs::temp_directory_path();
    }

    test::TempFolder folder{memoryFolder()};
    Tiles earlier;
    Tiles newTiles;
};

// Kills a run of the tool with the arguments after a moment drawn from the run
// time: half of them over the whole run, half over its last third, where the
// tiles change places. True when it was killed before it ended.
class Killer {
  public:
    Killer(std::chrono::microseconds runTime, unsigned seed)
        : random_(seed), anyTime_(0, runTime.count() * 11 / 10),
          nearTheEnd_(runTime.count() * 2 / 3, runTime.count() * 11 / 10) {}

    bool killed(const std::vector<std::string>& args) {
        const pid_t child = startTool(args);
        if (child <= 0) return false;
        const long long moment = (kills_++ % 2 == 0 ? anyTime_ : nearTheEnd_)(random_);
        std::this_thread::sleep_for(std::chrono::microseconds(moment));
        ::kill(child, SIGKILL);
        return WIFSIGNALED(waitFor(child));
    }

  private:
    std::mt19937 random_;
    std::uniform_int_distribution<long long> anyTime_;
    std::uniform_int_distribution<long long> nearTheEnd_;
    int kills_ = 0;
};

std::chrono::microseconds timeOf(const std::vector<std::string>& args) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(waitFor(startTool(args)), 0);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 started);
}

TEST_P(ConvertKilled, TheMapKeepsTheEarlierPictureOrTheNewAsAWhole) {
    // How long whole runs take here, to spread the kills over them.
    layEarlierPicture();
    const auto convertTime = timeOf(convertArgs(shp()));
    const auto composeTime = timeOf(composeArgs());

    const unsigned seed = std::random_device{}();
    std::printf("kill moments from seed %u over %lld us (convert), %lld us (compose)\n", seed,
                static_cast<long long>(convertTime.count()),
                static_cast<long long>(composeTime.count()));
    Killer convertKiller(convertTime, seed);
    Killer composeKiller(composeTime, seed + 1);
    int killedBeforeTheEnd = 0;
    for (int kill = 0; kill < kills; ++kill) {
        layEarlierPicture();
        killedBeforeTheEnd += convertKiller.killed(convertArgs(shp())) ? 1 : 0;
        // Every fourth time the composing that finishes the switch is killed
        // too, and runs again.
        if (kill % 4 == 3) composeKiller.killed(composeArgs());
        ASSERT_EQ(waitFor(startTool(composeArgs())), 0);
        expectOnePicture(kill);
        if (HasFailure()) break;
    }
    EXPECT_GT(killedBeforeTheEnd, kills / 4);

    // The next conversion finishes the work and leaves the new picture alone,
    // and nothing of its own beside it.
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

INSTANTIATE_TEST_SUITE_P(Pictures, ConvertKilled,
                         testing::Values(Case{"AsManyTiles", 1920, 1920, 12},
                                         Case{"FewerTiles", 1000, 700, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hq
