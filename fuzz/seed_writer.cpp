// Writes the seed corpus of every fuzz target into <folder>/<target>/: a few
// valid files made by the program's own writers and a few broken ones made from
// them. Run by hand when the seeds need to change:
//   cmake --build build --target fuzz_seed_writer && build/fuzz/fuzz_seed_writer fuzz/corpus
#include "document/map_document.h"
#include "document/map_file.h"
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"
#include "settings/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace hq;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

fs::path corpus;

void seed(const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(corpus / target);
    std::ofstream out(corpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void seedText(const std::string& target, const std::string& name, const std::string& text) {
    seed(target, name, Bytes(text.begin(), text.end()));
}

Bytes join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void put16(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put32At(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A picture whose neighbours mostly differ, with a few long stretches of one
// index so that the code has literals and runs of every length.
Bytes picture(int width, int height) {
    Bytes pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>(x % 200 < 130 ? (y * 3 + 1) % 256 : (x * 7 + y) % 251);
    return pixels;
}

Bytes tile(int width, int height) {
    ShpPalette palette;
    for (std::size_t i = 0; i < palette.bytes.size(); ++i)
        palette.bytes[i] = static_cast<std::uint8_t>(i);
    return shpFileBytes(width, height, encodeShpImage(picture(width, height), width, height),
                        palette);
}

void shpDecodeSeeds() {
    // Place in the tile grid, left (16 bits) and top around the padded canvas.
    const auto placed = [](int place, int left, int top, const Bytes& file) {
        Bytes out{static_cast<std::uint8_t>(place)};
        put16(out, left + 150);
        out.push_back(static_cast<std::uint8_t>(top + 20));
        return join(out, file);
    };
    seed("shp_decode", "small-tile", placed(0, 0, 0, tile(8, 4)));
    seed("shp_decode", "full-width-tile-23", placed(11, 990, 30, tile(640, 96)));
    seed("shp_decode", "wider-than-the-canvas", placed(5, -7, -3, tile(1010, 9)));

    Bytes skips = tile(16, 3);
    const Bytes stream = {0x01, 0xFF, 0x05, 7, 8, 0x08, 9, 0x00, 0x01, 0x10, 0xFE, 4, 0x00};
    Bytes handMade(skips.begin(), skips.begin() + 40);
    put32At(handMade, 12, 0); // no palette: the stream runs to the end of the file
    handMade = join(handMade, stream);
    seed("shp_decode", "skips-and-no-palette", placed(3, 995, 35, handMade));

    Bytes wrongVersion = tile(8, 4);
    wrongVersion[3] = '1';
    seed("shp_decode", "wrong-version", placed(1, 0, 0, wrongVersion));
    const Bytes small = tile(8, 4);
    seed("shp_decode", "cut-header", placed(2, 0, 0, Bytes(small.begin(), small.begin() + 30)));
    Bytes farImage = tile(8, 4);
    put32At(farImage, 8, 0x7ffffff0);
    seed("shp_decode", "image-offset-past-the-end", placed(4, 0, 0, farImage));
    Bytes endless = tile(8, 4);
    put32At(endless, 36, 0x7fffffff); // lastRow far beyond the stream
    seed("shp_decode", "last-row-past-the-stream", placed(6, 10, 10, endless));
}

void shpEncodeSeeds() {
    const auto sized = [](int width, int height, const Bytes& pixels) {
        Bytes out;
        put16(out, width - 1);
        put16(out, height - 1);
        out.push_back(0x42);
        return join(out, pixels);
    };
    seed("shp_encode", "one-pixel", sized(1, 1, {9}));
    seed("shp_encode", "full-tile", sized(640, 480, picture(640, 3)));
    seed("shp_encode", "runs-around-127", sized(383, 2, Bytes(383, 5)));
    Bytes mixed(260);
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<std::uint8_t>(i < 127 ? i : (i < 200 ? 3 : i % 2));
    seed("shp_encode", "literals-then-runs", sized(260, 4, mixed));
    seed("shp_encode", "two-pixels", sized(2, 7, {1, 1, 1, 2}));
}

void mapFileSeeds() {
    MapDocument document;
    resetMapToDefaults(document);
    seed("map_file", "new-map", encodeMapFile(document));
    document.prelude.mapNumber = 7;
    for (int row = 0; row < gridRows; ++row)
        for (int column = 0; column < gridColumns; ++column) {
            HexRecord& hex = document.hex(column, row);
            hex.terrain = static_cast<std::int16_t>((column + row) % 17);
            hex.roads = static_cast<std::int16_t>(column % 3 == 0 ? 17 : (row == 5 ? 68 : 0));
            hex.reserved = {static_cast<std::uint8_t>(row), 0xEE,
                            static_cast<std::uint8_t>(column)};
        }
    const Bytes full = encodeMapFile(document);
    seed("map_file", "busy-map", full);
    seed("map_file", "longer-file", join(full, Bytes(40, 0x99)));
    seed("map_file", "one-byte-short", Bytes(full.begin(), full.end() - 1));
}

void settingsSeeds() {
    seedText("settings", "as-written",
             settingsText({"/home/player/maps", "/home/player/maps/shp", "/home/player/bmp"}));
    seedText("settings", "mixed-case-keys", "MapFolder=D:\\Maps\r\nSHPFOLDER = D:\\Shp  \r\n");
    seedText("settings", "odd-lines",
             "mapfolders = X\n mapfolder = ignored\nbmpfolder X\nshpfolder = a = b\n"
             "mapfolder = later wins\r\n");
    seedText("settings", "folders-cut-for-writing",
             std::string("C:\\Maps\x1f  spaced  \x1f") + "with\rreturn");
}

void bmpSeeds() {
    const auto bitmap = [](int width, int height, const char* type = "BM", int bits = 8,
                           std::uint32_t compression = 0, std::uint32_t colours = 256) {
        CompositeHeader header;
        setCompositeHeader(header);
        header.bfType = {type[0], type[1]};
        header.biWidth = width;
        header.biHeight = height;
        header.biBitCount = static_cast<std::uint16_t>(bits);
        header.biCompression = compression;
        header.biClrUsed = colours;
        for (std::size_t k = 0; k < header.palette.size(); ++k)
            header.palette[k] = {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(255 - k),
                                 static_cast<std::uint8_t>(k * 3), 0};
        const auto bytes = compositeHeaderBytes(header);
        const int stride = (width + 3) / 4 * 4;
        const auto lines = static_cast<std::size_t>(height < 0 ? -height : height);
        return join(Bytes(bytes.begin(), bytes.end()), picture(stride, static_cast<int>(lines)));
    };
    seed("bmp_import", "bottom-up-4x3", bitmap(4, 3));
    seed("bmp_import", "top-down-5x2", bitmap(5, -2));
    seed("bmp_import", "lower-case-type", bitmap(3, 3, "bm"));
    seed("bmp_import", "width-1001", bitmap(1001, 2));
    seed("bmp_import", "24-bit", bitmap(4, 3, "BM", 24));
    seed("bmp_import", "run-length-coded", bitmap(4, 3, "BM", 8, 1));
    seed("bmp_import", "too-wide", bitmap(1921, 1));
    seed("bmp_import", "too-many-colours", bitmap(4, 3, "BM", 8, 0, 300));
    seed("bmp_import", "zero-width", bitmap(0, 3));
    const Bytes whole = bitmap(6, 4);
    seed("bmp_import", "pixels-cut-short", Bytes(whole.begin(), whole.end() - 3));
    seed("bmp_import", "header-cut-short", Bytes(whole.begin(), whole.begin() + 100));

    // Layouts of other writers: 16 palette entries with the pixels right after
    // them, and a version 5 info header (124 bytes) before the palette.
    Bytes sixteen = bitmap(6, 4, "BM", 8, 0, 16);
    sixteen.erase(sixteen.begin() + 54 + 16 * 4, sixteen.begin() + 1078);
    put32At(sixteen, 10, 54 + 16 * 4);
    seed("bmp_import", "sixteen-colours", sixteen);
    Bytes version5 = whole;
    version5.insert(version5.begin() + 54, 124 - 40, 0);
    put32At(version5, 10, 1078 + 124 - 40);
    put32At(version5, 14, 124);
    seed("bmp_import", "version-5-header", version5);
}

void composeSeeds() {
    // One piece of content: form byte (odd: made into a tile of the given size),
    // then the length-prefixed piece.
    const auto madeTile = [](int width, int height, const Bytes& pixels) {
        Bytes piece;
        put16(piece, width - 1);
        put16(piece, height - 1);
        piece = join(piece, pixels);
        Bytes out{1};
        put16(out, static_cast<int>(piece.size()));
        return join(out, piece);
    };
    const auto rawFile = [](const Bytes& file) {
        Bytes out{0};
        put16(out, static_cast<int>(file.size()));
        return join(out, file);
    };
    // Entry kinds, in the target's order: 0 none, 1 upper, 2 lower, 3 mixed,
    // 4 upper and lower, 5 link to tile, 6 lower-case link to tile, 7 link to a
    // missing file, 8 link to a folder, 9 folder, 10 broken exact link and a
    // lower-case file, 11 exact folder and a lower-case file.
    Bytes all{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 12; ++i)
        all = join(all, madeTile(640, 480, {static_cast<std::uint8_t>(i * 20 + 1)}));
    seed("compose_tiles", "twelve-tiles", all);

    Bytes kinds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 0xFF};
    for (int i = 0; i < 12; ++i)
        kinds = join(kinds, madeTile(100 + i, 50 + i, picture(9, 5)));
    seed("compose_tiles", "every-kind-and-decoys", kinds);

    Bytes broken{2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x21};
    Bytes huge = tile(8, 4);
    huge[16] = 0xFE; // heightMinus1 32766
    huge[17] = 0x7F;
    huge[18] = 0xFE; // widthMinus1 32766
    huge[19] = 0x7F;
    broken = join(broken, rawFile(huge));
    Bytes badHeader = tile(8, 4);
    badHeader[0] = 'X';
    broken = join(broken, rawFile(badHeader));
    seed("compose_tiles", "broken-and-oversized", broken);
}

// Argument vectors, words joined by zero bytes, over the names of the folder
// that tool_args lays out.
void seedArguments(const std::string& name, const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : std::string(1, '\0')) + words[i];
    seedText("tool_args", name, text);
}

void toolArgumentSeeds() {
    seedArguments("compose",
                  {"compose", "--shp-folder", "shp", "--map-number", "7", "--output", "out.bmp"});
    seedArguments("compose-through-link",
                  {"compose", "--shp-folder", "shp", "--map-number", "7", "--output", "link"});
    seedArguments("compose-onto-folder",
                  {"compose", "--shp-folder", "shp", "--map-number", "7", "--output", "dir"});
    seedArguments("convert", {"convert", "--bmp", "picture.bmp", "--map-number", "12", "--width",
                              "40", "--height", "30", "--shp-folder", "shp"});
    seedArguments("convert-over-tiles",
                  {"convert", "--force", "--bmp", "picture.bmp", "--map-number", "07", "--width",
                   "40", "--height", "30", "--shp-folder", "shp"});
    seedArguments("convert-from-fifo", {"convert", "--bmp", "fifo", "--map-number", "3", "--width",
                                        "1", "--height", "1", "--shp-folder", "shp"});
    seedArguments("info", {"info", "maps/MAP07.MAP"});
    seedArguments("info-short", {"info", "maps/SHORT.MAP"});
    seedArguments("render-short-map", {"render", "--map", "maps/SHORT.MAP", "--shp-folder", "shp",
                                       "--output", "out.png", "--strategic"});
    seedArguments("demo", {"demo", "--output", "out"});
    seedArguments("demo-onto-fifo", {"demo", "--output", "fifo", "--force"});
    seedArguments("remap-dithered",
                  {"remap", "--input", "picture.bmp", "--output", "out.bmp", "--dither"});
    seedArguments("help", {"--help"});
    seedArguments("version", {"--version"});
    seedArguments("unknown", {"draw", "--output", "broken"});
}

// Edit sequences: a start byte, then steps (operation byte and arguments).
void editSeeds() {
    // Select a block with presses, give it terrain, set roads, undo twice, redo once.
    seed("edit_undo", "select-assign-roads-undo",
         {5, 1, 0, 0, 10, 0, 1, 0x40, 0, 0, 1, 12, 2, 3, 4, 0x11, 6, 6, 7});
    // A mass update over the whole map, undone, then a new edit drops the redo.
    seed("edit_undo", "mass-update-then-new-edit", {9, 3, 4, 9, 6, 1, 3, 0, 0, 0, 2, 5, 7, 5});
    // Every kind of press, right presses opening the road window, a cancel.
    seed("edit_undo", "presses", {1, 0, 1, 2, 0x80, 0, 0x90, 1, 0, 1, 1, 3, 0, 1, 2, 0, 2, 5, 6});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer CORPUS-FOLDER\n");
        return 2;
    }
    corpus = argv[1];
    shpDecodeSeeds();
    shpEncodeSeeds();
    mapFileSeeds();
    settingsSeeds();
    bmpSeeds();
    composeSeeds();
    toolArgumentSeeds();
    editSeeds();
    return 0;
}
