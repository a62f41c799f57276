// hexquill-tool render draws the demo map's layers exactly where and how the map
// area does. This program makes no application object: rendering needs none.
#include "common/permission_bits.h"
#include "demo/written_demo.h"
#include "document/catalogues.h"
#include "document/map_file.h"
#include "graphics/composite_bitmap.h"
#include "render/road_end_mark.h"
#include "tool/tool_run.h"
#include "view/lattice.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using test::ToolRun;

constexpr QRgb black = 0xff000000;
constexpr QRgb roadColour = 0xffff7fff;

QRgb paletteColour(std::uint8_t index) {
    return 0xff000000 | compositePalette[index];
}

// The first odd column hex, wholly inside the picture, with a road to the north.
HexPosition hexWithNorthRoad(const MapDocument& document) {
    for (int row = 1; row < overlayRows - 1; ++row)
        for (int column = 1; column < overlayColumns - 1; column += 2)
            if (document.hex(column, row).roads & 1) return {column, row};
    return {};
}

// Places inside a hex box that belong to one layer each: on the terrain ring,
// on the north road, on the top hex side away from the ring, and inside the
// ring on none of them.
struct Probes {
    QPoint ring, road, side, inside;
};

Probes probesOf(HexPosition hex) {
    const HexBox box = hexBox(hex.column, hex.row);
    return {{box.left + 7, box.top + 24},
            {box.left + 30, box.top + 12},
            {box.left + 20, box.top},
            {box.left + 40, box.top + 40}};
}

class RenderCommand : public testing::Test {
  protected:
    static const test::WrittenDemo& demo() { return test::writtenDemo(); }

    ToolRun render(const std::vector<std::string>& flags) const {
        std::vector<std::string> args = {"render",    "--map",    mapFile(),   "--shp-folder",
                                         shpFolder(), "--output", outputFile()};
        args.insert(args.end(), flags.begin(), flags.end());
        return test::runToolWith(args);
    }
    static std::string mapFile() { return (demo().folder / "maps" / "MAP01.MAP").string(); }
    static std::string shpFolder() { return (demo().folder / "shp").string(); }
    std::string outputFile() const { return (output / "map.png").string(); }
    QImage written() const { return QImage(QString::fromStdString(outputFile())); }

    static QRgb composedAt(QPoint at) {
        return paletteColour(demo().composed.line(at.y())[at.x()]);
    }

    test::TempFolder output;
};

struct LayerCase {
    std::string name;
    std::vector<std::string> flags;
    bool ring; // the ring shows the terrain colour
    bool road; // the road shows the road colour
    bool side; // the hex side is black: the grid, or the outline of a road picture
};

class RenderLayers : public RenderCommand, public testing::WithParamInterface<LayerCase> {};

TEST_P(RenderLayers, DrawsExactlyTheChosenLayersOverTheComposedPicture) {
    const LayerCase& layers = GetParam();
    const ToolRun result = render(layers.flags);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "1920 1920\n");
    EXPECT_EQ(result.err, "");
    const QImage image = written();
    ASSERT_EQ(image.size(), QSize(1920, 1920));

    const HexPosition hex = hexWithNorthRoad(demo().scenario.document);
    ASSERT_NE(hex.column, 0) << "the demo has a road to the north";
    const Probes at = probesOf(hex);
    const ColourValue terrain = terrainColourOf(
        fillTerrainCatalogue(), demo().scenario.document.hex(hex.column, hex.row).terrain);
    EXPECT_EQ(image.pixel(at.ring), layers.ring
                                        ? qRgb(redOf(terrain), greenOf(terrain), blueOf(terrain))
                                        : composedAt(at.ring));
    EXPECT_EQ(image.pixel(at.road), layers.road ? roadColour : composedAt(at.road));
    EXPECT_EQ(image.pixel(at.side), layers.side ? black : composedAt(at.side));
    EXPECT_EQ(image.pixel(at.inside), composedAt(at.inside));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, RenderLayers,
    testing::Values(LayerCase{"PictureAlone", {}, false, false, false},
                    LayerCase{"HexSides", {"--hex-sides"}, false, false, true},
                    LayerCase{"Terrain", {"--terrain"}, true, false, false},
                    LayerCase{"Roads", {"--roads"}, false, true, true},
                    LayerCase{
                        "Everything", {"--roads", "--hex-sides", "--terrain"}, true, true, true}),
    [](const auto& info) { return info.param.name; });

// The terrain fill tints the middle of each hex towards its terrain's colour,
// which no other layer touches.
TEST_F(RenderCommand, TerrainFillTintsEachHexTowardsItsTerrainColour) {
    const ToolRun result = render({"--terrain-fill"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image = written();
    const HexPosition hex = hexWithNorthRoad(demo().scenario.document);
    const Probes at = probesOf(hex);
    const ColourValue terrain = terrainColourOf(
        fillTerrainCatalogue(), demo().scenario.document.hex(hex.column, hex.row).terrain);
    const auto distance = [&](QRgb colour) {
        return std::abs(qRed(colour) - redOf(terrain)) +
               std::abs(qGreen(colour) - greenOf(terrain)) +
               std::abs(qBlue(colour) - blueOf(terrain));
    };
    const QRgb composed = composedAt(at.inside);
    EXPECT_LT(distance(image.pixel(at.inside)), distance(composed));
    EXPECT_GT(distance(image.pixel(at.inside)), 0) << "half transparent: the picture shows through";
}

TEST_F(RenderCommand, MarksARoadEndWithNoRoadBackWithTheRoads) {
    // The demo map with the road back taken out of the hex north of a road.
    MapDocument document = demo().scenario.document;
    const HexPosition hex = hexWithNorthRoad(document);
    document.hex(hex.column, hex.row - 1).roads &= ~16;
    const std::filesystem::path map = output / "MAP01.MAP";
    ASSERT_FALSE(writeMapFile(map, document).empty());
    const HexBox box = hexBox(hex.column, hex.row);
    const QPoint northMiddle(box.left + 30, box.top + 1);
    auto renderBroken = [&](std::vector<std::string> flags) {
        std::vector<std::string> args = {"render",    "--map",    map.string(), "--shp-folder",
                                         shpFolder(), "--output", outputFile()};
        args.insert(args.end(), flags.begin(), flags.end());
        EXPECT_EQ(test::runToolWith(args).exitCode, 0);
        return written();
    };
    EXPECT_EQ(renderBroken({"--roads"}).pixel(northMiddle), roadEndMarkColour);
    EXPECT_NE(renderBroken({"--terrain", "--hex-sides"}).pixel(northMiddle), roadEndMarkColour);
    EXPECT_EQ(renderBroken({}).pixel(northMiddle), composedAt(northMiddle));
}

TEST_F(RenderCommand, StrategicSquaresThePictureAsTheDesignedWindowShowsIt) {
    const ToolRun plain = render({"--strategic"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // 7065 twips high, less the bars (285 + 315) and 700: 5765 twips, 384 pixels.
    EXPECT_EQ(plain.out, "384 384\n");
    const QImage picture = written();
    ASSERT_EQ(picture.size(), QSize(384, 384));

    const ToolRun withSides = render({"--strategic", "--hex-sides", "--roads"});
    EXPECT_EQ(withSides.exitCode, 0);
    EXPECT_EQ(withSides.err, "warning: the strategic view shows no terrain outlines or roads\n");
    const QImage sides = written();
    // The stretched grid darkens the picture along the hex sides, nowhere else.
    int darker = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 384; ++x)
            darker += qGray(sides.pixel(x, y)) < qGray(picture.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(darker, 384 * 384 / 20);
    EXPECT_LT(darker, 384 * 384 / 2);
}

TEST_F(RenderCommand, BadInputExitsWithOneAndWritesNothing) {
    test::TempFolder empty;
    const ToolRun noMap =
        test::runToolWith({"render", "--map", (empty / "MAP01.MAP").string(), "--shp-folder",
                           shpFolder(), "--output", outputFile()});
    EXPECT_EQ(noMap.exitCode, 1);
    EXPECT_NE(noMap.err.find("MAP01.MAP cannot be read"), std::string::npos) << noMap.err;

    const ToolRun noTiles = test::runToolWith({"render", "--map", mapFile(), "--shp-folder",
                                               empty.path().string(), "--output", outputFile()});
    EXPECT_EQ(noTiles.exitCode, 1);
    EXPECT_NE(noTiles.err.find("no picture to draw"), std::string::npos) << noTiles.err;

    const ToolRun noFolder =
        test::runToolWith({"render", "--map", mapFile(), "--shp-folder", (empty / "none").string(),
                           "--output", outputFile()});
    EXPECT_EQ(noFolder.exitCode, 1);
    EXPECT_NE(noFolder.err.find("no such folder"), std::string::npos) << noFolder.err;
    EXPECT_TRUE(output.entries().empty());

    const ToolRun unwritable =
        test::runToolWith({"render", "--map", mapFile(), "--shp-folder", shpFolder(), "--output",
                           (empty / "none" / "map.png").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    EXPECT_EQ(unwritable.out, "");
}

#ifndef _WIN32
// The picture goes through the file layer like every other file (POSIX files
// here; Windows' own are tested in the core).
TEST_F(RenderCommand, WritesLikeEveryOtherFileOfTheProgram) {
    const auto renderTo = [&](const fs::path& target) {
        return test::runToolWith({"render", "--map", mapFile(), "--shp-folder", shpFolder(),
                                  "--output", target.string(), "--strategic"});
    };
    // Refused at once: opening a FIFO to write would wait for a reader.
    ASSERT_EQ(::mkfifo((output / "fifo.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", output / "device.png");
    for (const char* name : {"fifo.png", "device.png"}) {
        const ToolRun refused = renderTo(output / name);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "hexquill-tool: cannot write " + (output / name).string() +
                                   ": not a regular file\n");
    }
    EXPECT_TRUE(fs::is_fifo(output / "fifo.png"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // A private picture stays private.
    test::writeText(output / "private.png", "old");
    ASSERT_EQ(::chmod((output / "private.png").c_str(), 0600), 0);
    ASSERT_EQ(renderTo(output / "private.png").exitCode, 0);
    struct stat info {};
    ASSERT_EQ(::stat((output / "private.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(QImage(QString::fromStdString((output / "private.png").string())).size(),
              QSize(384, 384));

    // A name whose bytes are no UTF-8 is a name like any other.
    const fs::path odd = output / "map\xff\xfe.png";
    const ToolRun written = renderTo(odd);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(test::bytesOf(odd).size(), fs::file_size(output / "private.png"));
    EXPECT_EQ(output.entries(),
              (std::set<std::string>{"device.png", "fifo.png", "map\xff\xfe.png", "private.png"}));
}
#endif

} // namespace
} // namespace hq
