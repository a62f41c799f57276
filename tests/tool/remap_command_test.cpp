// hexquill-tool remap, and convert --remap: any picture into the game palette,
// written as "Read BMP" takes it. Pictures are written here with Qt's image
// writers (no application object needed), a GIF by hand.
#include "common/file_io.h"
#include "common/temp_folder.h"
#include "graphics/bmp_import.h"
#include "graphics/composite_bitmap.h"
#include "graphics/shp_codec.h"
#include "tool/tool_run.h"

#include <QImage>
#include <QString>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace hq {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::ToolRun;

// Colours of the game palette's table, with their indices: 16 F4F49C, 232
// FCFCFC, 103 ECE4A8, 9 808080, 80 9C4C44.
constexpr QRgb gameColours[5] = {0xFFF4F49C, 0xFFFCFCFC, 0xFFECE4A8, 0xFF808080, 0xFF9C4C44};
// Position k here is the palette index of gameColours[k], so the tests can predict each written
// byte from the colour they put at a pixel.
constexpr std::uint8_t gameIndices[5] = {16, 232, 103, 9, 80};

// 5 x 3 pixels of those colours, each line shifted by one.
QImage gameColourPicture() {
    // Each pixel is opaque and takes gameColours[(x + y) % 5]. For example, (4, 1) gives 5 % 5 =
    // 0, which is F4F49C, so the remapped byte there must be 16.
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, gameColours[(x + y) % 5]);
    return image;
}

// QImage::save takes a QString. Every name passed through here is plain ASCII. Tests that need a
// name that is no valid text save under an ASCII name first and rename the file afterwards.
QString qPath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Appends the low `size` bytes of value, least significant first. For example, 1078 with size 4
// gives 36 04 00 00.
void putLe(Bytes& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Each test gets its own temporary folder. Every remap call writes the same remapped.bmp, so each
// run overwrites the last one, and writtenIndex always reads the most recent result.
class RemapCommand : public testing::Test {
  protected:
    // The required --input and --output come first and any extra flags are appended after them.
    // The ToolRun returned carries the exit code and the text written to standard output and
    // standard error.
    ToolRun remap(const fs::path& input, std::vector<std::string> flags = {}) const {
        std::vector<std::string> args = {"remap", "--input", input.string(), "--output",
                                         output().string()};
        args.insert(args.end(), flags.begin(), flags.end());
        return test::runToolWith(args);
    }
    // This is a fixed name, so a refused run can be checked by seeing whether an earlier file here
    // is left untouched.
    fs::path output() const { return files / "remapped.bmp"; }
    // A null format lets Qt choose the writer from the file's suffix. The check is EXPECT, not
    // ASSERT, so a failed save is recorded but the path is still returned.
    fs::path saved(const QImage& image, const std::string& name, const char* format = nullptr) {
        const fs::path path = files / name;
        EXPECT_TRUE(image.save(qPath(path), format)) << name;
        return path;
    }
    // The index at (x, y), y from the top, of the bitmap written last.
    std::uint8_t writtenIndex(int x, int y) const { return WrittenBitmap(output()).index(x, y); }

    // Reads the whole file once and decodes it as an 8-bit bottom-up BMP with a 256-entry palette.
    // index() rereads the header fields on every call.
    struct WrittenBitmap {
        explicit WrittenBitmap(const fs::path& path) : file(test::bytesOf(path)) {}
        std::uint8_t index(int x, int y) const {
            // Only the low 16 bits of biWidth and biHeight are read. That covers every size these
            // tests write, which is at most 1920.
            const int width = file.at(18) | file.at(19) << 8;
            const int height = file.at(22) | file.at(23) << 8;
            // Each BMP line is padded to a multiple of 4 bytes. A width of 5 gives 8, and 700
            // stays 700.
            const int stride = (width + 3) / 4 * 4;
            // Pixels start at byte 1078, which is 14 bytes of file header, 40 of info header and
            // 256 x 4 palette bytes. Lines are stored bottom first, so line y from the top lies at
            // height-1-y. For 5 x 3, pixel (0, 0) is at 1078 + 2 * 8 = 1094, and at() throws if
            // the file is shorter than that.
            return file.at(1078 + static_cast<std::size_t>(height - 1 - y) * stride + x);
        }
        Bytes file;
    };

    // Holds every input picture and the output of each test; it is removed when the test's fixture
    // ends.
    test::TempFolder files;
};

// All five colours are exact palette entries, so the mean error is 0.00 and every byte of the file
// can be predicted.
TEST_F(RemapCommand, WritesAnUncompressedBitmapInTheGamePaletteByteForByte) {
    const ToolRun run = remap(saved(gameColourPicture(), "picture.png"));
    // Streaming run.err shows the tool's complaint if the exit code is not 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "5 3\nmean colour error (CIE76): 0.00\n");

    Bytes expected = {'B', 'M'};
    putLe(expected, 1078 + 8 * 3, 4); // bfSize: lines of 5 pixels padded to 8 bytes
    putLe(expected, 0, 4);            // bfReserved1, bfReserved2
    putLe(expected, 1078, 4);         // bfOffBits
    putLe(expected, 40, 4);           // biSize
    putLe(expected, 5, 4);            // biWidth
    putLe(expected, 3, 4);            // biHeight, positive: bottom line first
    putLe(expected, 1, 2);            // biPlanes
    putLe(expected, 8, 2);            // biBitCount
    putLe(expected, 0, 4);            // biCompression
    putLe(expected, 24, 4);           // biSizeImage
    putLe(expected, 0, 4);            // biXPelsPerMeter
    putLe(expected, 0, 4);            // biYPelsPerMeter
    putLe(expected, 256, 4);          // biClrUsed
    putLe(expected, 0, 4);            // biClrImportant
    // The palette as the composite bitmap has it (checked against the game's
    // table by the graphics tests).
    CompositeHeader composite;
    setCompositeHeader(composite);
    const auto compositeBytes = compositeHeaderBytes(composite);
    // Skipping the first 54 bytes, the file and info headers, keeps only the palette entries that
    // follow them.
    expected.insert(expected.end(), compositeBytes.begin() + 54, compositeBytes.end());
    // Lines go bottom first, so y = 2 comes first and writes indices 103, 9, 80, 16, 232, followed
    // by three zero bytes to reach the stride of 8.
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 5; ++x)
            expected.push_back(gameIndices[(x + y) % 5]);
        expected.insert(expected.end(), 3, 0);
    }
    const Bytes file = test::bytesOf(output());
    EXPECT_EQ(file, expected);
    // Two entries spelled out: blue, green, red, 0.
    ASSERT_EQ(file.size(), 1102u);
    // Palette entry k sits at 54 + 4k. Index 16 is F4F49C, so its entry reads 9C F4 F4 00.
    EXPECT_EQ(Bytes(file.begin() + 54 + 4 * 16, file.begin() + 58 + 4 * 16),
              (Bytes{0x9C, 0xF4, 0xF4, 0x00}));
    EXPECT_EQ(Bytes(file.begin() + 54 + 4 * 232, file.begin() + 58 + 4 * 232),
              (Bytes{0xFC, 0xFC, 0xFC, 0x00}));

    // "Read BMP" takes it.
    const BmpImport imported = importBmpFile(output());
    // Reading the file back through the program's own BMP reader shows the output is accepted
    // where a map picture is loaded.
    EXPECT_EQ(imported.error, BmpImportError::None);
    EXPECT_EQ(imported.pictureWidth, 5);
    EXPECT_EQ(imported.pictureHeight, 3);
}

// The PNG result serves as the reference. Every other container for the same colours must yield
// exactly these bytes.
TEST_F(RemapCommand, EveryPictureFormatGivesTheSameIndices) {
    const QImage picture = gameColourPicture();
    ASSERT_EQ(remap(saved(picture, "reference.png")).exitCode, 0);
    const Bytes reference = test::bytesOf(output());

    // One pixel of index 80's colour in a GIF of two colours, by hand.
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0};
    // Entry 0 is 9C4C44, the colour of index 80, and entry 1 is black. The pixel uses entry 0.
    gif.insert(gif.end(), {0x9C, 0x4C, 0x44, 0x00, 0x00, 0x00}); // colour table
    // Image descriptor: separator, left and top 0, width and height 1, and no local table.
    gif.insert(gif.end(), {',', 0, 0, 0, 0, 1, 0, 1, 0, 0});     // the image: 1 x 1 at 0, 0
    // Minimum code size 2, one sub-block of 2 data bytes, a zero-length block that ends the data,
    // and the ';' trailer.
    gif.insert(gif.end(), {2, 2, 0x44, 0x01, 0, ';'});           // codes clear, 0, end
    test::writeBytes(files / "one.gif", gif);
    const ToolRun gifRun = remap(files / "one.gif");
    ASSERT_EQ(gifRun.exitCode, 0) << gifRun.err;
    EXPECT_EQ(gifRun.out, "1 1\nmean colour error (CIE76): 0.00\n");
    // A 1 x 1 output has only one pixel, so index (0, 0) is the whole result.
    EXPECT_EQ(writtenIndex(0, 0), 80);

    struct Format {
        const char* name;
        QImage image;
        const char* format;
    };
    // Each variant holds the same five colours, saved by Qt as 24-bit BMP, 32-bit BMP, palette
    // PNG, palette BMP and PPM. Each therefore goes through a different decoder on the way in.
    const Format formats[] = {
        {"24-bit.bmp", picture.convertToFormat(QImage::Format_RGB888), "BMP"},
        {"32-bit.bmp", picture.convertToFormat(QImage::Format_ARGB32), "BMP"},
        {"indexed.png", picture.convertToFormat(QImage::Format_Indexed8), "PNG"},
        {"indexed.bmp", picture.convertToFormat(QImage::Format_Indexed8), "BMP"},
        {"picture.ppm", picture, "PPM"},
    };
    for (const Format& format : formats) {
        const ToolRun run = remap(saved(format.image, format.name, format.format));
        ASSERT_EQ(run.exitCode, 0) << format.name << ": " << run.err;
        EXPECT_EQ(test::bytesOf(output()), reference) << format.name;
    }

    // A JPEG changes colours a little; it is read all the same.
    const ToolRun jpeg = remap(saved(picture.scaled(50, 30), "photo.jpg", "JPEG"));
    ASSERT_EQ(jpeg.exitCode, 0) << jpeg.err;
    // The first 6 characters are exactly "50 30\n".
    EXPECT_EQ(jpeg.out.substr(0, 6), "50 30\n");
}

// Alpha is applied over black: 0x80 white becomes 808080 (index 9), a fully clear pixel becomes
// black, and an opaque pixel keeps its own colour.
TEST_F(RemapCommand, TransparentPartsAreLaidOverBlack) {
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x00FFFFFF); // clear white
    image.setPixel(1, 0, 0x80FFFFFF); // half white: 808080 over black
    image.setPixel(2, 0, 0xFFF4F49C); // opaque
    ASSERT_EQ(remap(saved(image, "clear.png")).exitCode, 0);
    EXPECT_EQ(writtenIndex(0, 0), 0);
    EXPECT_EQ(writtenIndex(1, 0), 9);
    EXPECT_EQ(writtenIndex(2, 0), 16);
}

TEST_F(RemapCommand, ALargerPictureIsRefusedOrWithFitScaledDownKeepingItsAspect) {
    // Writing the output first lets the test show that a refused run leaves an existing file as it
    // was.
    test::writeText(output(), "old picture");
    QImage wide(3000, 20, QImage::Format_RGB32);
    wide.fill(gameColours[0]);
    const fs::path input = saved(wide, "wide.png");

    // Without --fit, a picture wider than 1920 is refused before anything is written, and nothing
    // goes to standard output.
    const ToolRun refused = remap(input);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "hexquill-tool: the picture " + input.string() +
                               " is 3000 x 20 pixels, larger than a map picture (at most 1920 x "
                               "1920); give --fit to scale it down\n");
    EXPECT_EQ(test::textOf(output()), "old picture");

    const ToolRun fitted = remap(input, {"--fit"});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
    // Scaled by 1920 / 3000: the height becomes 20 * 0.64 = 12.8, which is rounded to 13. So the
    // last pixel is (1919, 12).
    EXPECT_EQ(fitted.out, "1920 13\nmean colour error (CIE76): 0.00\n");
    EXPECT_EQ(writtenIndex(1919, 12), 16);

    // 1920 x 1920 itself is no larger.
    QImage full(1920, 1920, QImage::Format_RGB32);
    full.fill(gameColours[1]);
    const ToolRun fullRun = remap(saved(full, "full.png"));
    EXPECT_EQ(fullRun.exitCode, 0) << fullRun.err;
    EXPECT_EQ(fullRun.out.substr(0, 10), "1920 1920\n");
}

// Decoded whole, 6000 x 6000 pixels of 32 bits are 144 MB, beyond the 128 MB
// Qt's readers allocate for one picture: the reader tells the size first, and
// the picture is decoded at the size it is scaled down to.
TEST_F(RemapCommand, WithFitAPictureTooLargeToDecodeWholeIsDecodedSmaller) {
    // The huge picture lives only inside the inner block, so its memory is freed before the tool
    // runs. The path is kept outside.
    fs::path input;
    {
        QImage huge(6000, 6000, QImage::Format_RGB32);
        huge.fill(gameColours[2]);
        input = saved(huge, "huge.png");
    }
    const ToolRun refused = remap(input);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("is 6000 x 6000 pixels"), std::string::npos) << refused.err;

    const ToolRun fitted = remap(input, {"--fit"});
    ASSERT_EQ(fitted.exitCode, 0) << fitted.err;
    // A square picture of 6000 x 6000 scales to exactly 1920 x 1920.
    EXPECT_EQ(fitted.out, "1920 1920\nmean colour error (CIE76): 0.00\n");
    // The picture is one flat colour, so any pixel proves the whole picture was decoded.
    EXPECT_EQ(writtenIndex(1000, 1000), gameIndices[2]);
}

// Three inputs that cannot be read as pictures: a missing file, a text file with a picture suffix
// and a folder. Each must fail with exit code 1 and the reason given.
TEST_F(RemapCommand, WhatIsNoPictureExitsWithOneAndWritesNothing) {
    test::writeText(output(), "old picture");
    test::writeText(files / "notes.png", "not a picture at all");
    fs::create_directory(files / "folder.png");
    // Said in the system's words: a folder is no missing file.
#ifdef _WIN32
    // Windows words the reason itself, as the file layer gives it on.
    const std::string missing = fileErrorText(readFile(files / "missing.png").error);
#else
    // On POSIX, the expected reason is the C library's text for the error number.
    const std::string missing = std::strerror(ENOENT);
#endif
    for (const auto& [input, reason] :
         {std::pair<fs::path, std::string>{files / "missing.png", missing},
          {files / "notes.png", "Unsupported image format"},
          {files / "folder.png", std::strerror(EISDIR)}}) {
        const ToolRun run = remap(input);
        EXPECT_EQ(run.exitCode, 1) << input;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "hexquill-tool: cannot read the picture " + input.string() + ": " +
                               reason + "\n");
    }
    // Checked after the loop: none of the failed runs replaced the earlier output.
    EXPECT_EQ(test::textOf(output()), "old picture");

    // The picture is fine but its output folder does not exist, so the failure comes at writing
    // time.
    const ToolRun unwritable =
        test::runToolWith({"remap", "--input", saved(gameColourPicture(), "p.png").string(),
                           "--output", (files / "no-such-folder" / "out.bmp").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

#ifndef _WIN32
// Names as the system gives them, whatever its encoding: here a Latin-1 name
// (\xe4 is a-umlaut there) in a UTF-8 session, bytes that are no valid text.
TEST_F(RemapCommand, ANameThatIsNoValidTextIsTakenAsTheSystemGivesIt) {
    // The picture is written under an ASCII name and then renamed, so the odd bytes reach the tool
    // only through its arguments.
    const fs::path input = files / "bild-\xe4.png";
    fs::rename(saved(gameColourPicture(), "picture.png"), input);
    const fs::path latin1Output = files / "karte-\xe4.bmp";
    const ToolRun run =
        test::runToolWith({"remap", "--input", input.string(), "--output", latin1Output.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(WrittenBitmap(latin1Output).index(0, 0), gameIndices[0]);

    // The reason for a missing file quotes the name with its bytes as given.
    const ToolRun missing = remap(files / "fehlt-\xe4.png");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "hexquill-tool: cannot read the picture " +
                               (files / "fehlt-\xe4.png").string() + ": " + std::strerror(ENOENT) +
                               "\n");
}
#endif

// A flat grey between two palette greys shows what dithering changes. Without it every pixel gets
// one index; with it the pixels spread over exactly the two nearest, 12 and 13.
TEST_F(RemapCommand, DitherAndExcludeReachTheRemapping) {
    QImage grey(16, 16, QImage::Format_RGB32);
    grey.fill(0xFF505050); // halfway between the greys 484848 and 585858
    const fs::path input = saved(grey, "grey.png");
    // Collects the distinct indices among all 16 x 16 pixels of the last written bitmap.
    auto indicesUsed = [this] {
        const WrittenBitmap written(output());
        std::set<int> indices;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                indices.insert(written.index(x, y));
        return indices;
    };
    ASSERT_EQ(remap(input).exitCode, 0);
    const std::set<int> plain = indicesUsed();
    ASSERT_EQ(remap(input, {"--dither"}).exitCode, 0);
    const std::set<int> dithered = indicesUsed();
    EXPECT_EQ(plain.size(), 1u);
    EXPECT_EQ(dithered, (std::set<int>{12, 13}));

    QImage black(4, 4, QImage::Format_RGB32);
    black.fill(0xFF000000);
    // --exclude takes single indices and ranges separated by commas, so 0,14-15,25 removes four
    // entries from the choice.
    ASSERT_EQ(remap(saved(black, "black.png"), {"--exclude", "0,14-15,25"}).exitCode, 0);
    EXPECT_EQ(writtenIndex(0, 0), 26); // the next black entry

    // Excluding 0-255 removes all entries, which is its own error with exit code 1.
    const ToolRun none = remap(input, {"--exclude", "0-255"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.err, "hexquill-tool: --exclude leaves no colour of the game palette to use\n");
    // Malformed lists: empty, not a number, a descending range, 256, an empty item, a leading
    // minus and an open range.
    for (const char* list : {"", "x", "3-1", "256", "1,,2", "-1", "1-"}) {
        const ToolRun bad = remap(input, {"--exclude", list});
        EXPECT_EQ(bad.exitCode, 1) << list;
        EXPECT_NE(bad.err.find("is not a list of palette indices"), std::string::npos) << list;
    }
}

// Usage errors end with exit code 2 rather than 1. The cases are a missing --input, a missing
// --output, the unknown option --sharpen, and --dither given to convert without --remap.
TEST(RemapUsage, MissingOptionsShowTheUsageAndExitWithTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"remap"},
          {"remap", "--input", "a.png"},
          {"remap", "--input", "a.png", "--output", "b.bmp", "--sharpen"},
          {"convert", "--bmp", "a.png", "--map-number", "1", "--width", "5", "--height", "5",
           "--shp-folder", "x", "--dither"}}) {
        const ToolRun run = test::runToolWith(args);
        // The argument count tells the four cases apart in a failure message.
        EXPECT_EQ(run.exitCode, 2) << args.size();
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

// Adds a second temporary folder for the tiles. The remap helper and WrittenBitmap from the base
// class stay available for comparison.
class ConvertRemapped : public RemapCommand {
  protected:
    // Any flags in `more`, such as --remap or --dither, follow the fixed options.
    ToolRun convert(const fs::path& input, std::vector<std::string> more) const {
        // Map 7's tiles are named MAP07XY.SHP.
        std::vector<std::string> args = {
            "convert",  "--bmp", input.string(), "--map-number",     "07", "--width", "700",
            "--height", "500",   "--shp-folder", shp.path().string()};
        args.insert(args.end(), more.begin(), more.end());
        return test::runToolWith(args);
    }
    test::TempFolder shp;
};

// The tiles of a remapped picture compose into exactly the picture remap writes.
TEST_F(ConvertRemapped, TilesComposeIntoTheRemappedPicture) {
    // Red grows across, green grows down and blue is (x + y) % 256. For example, (699, 499) gives
    // 255, 255, 174, so the picture has far more colours than the palette and the remapping has
    // real choices to make.
    QImage picture(700, 500, QImage::Format_RGB32);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 699, y * 255 / 499, (x + y) % 256));
    const fs::path input = saved(picture, "painting.png");

    const ToolRun converted = convert(input, {"--remap", "--dither"});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    // A 700 x 500 picture is cut into four tiles, printed one per line in this order.
    EXPECT_EQ(converted.out,
              (shp / "MAP0700.SHP").string() + "\n" + (shp / "MAP0701.SHP").string() + "\n" +
                  (shp / "MAP0710.SHP").string() + "\n" + (shp / "MAP0711.SHP").string() + "\n");
    // The same picture is remapped directly with the same --dither, so the two paths can be
    // compared pixel by pixel.
    ASSERT_EQ(remap(input, {"--dither"}).exitCode, 0);

    const fs::path composed = files / "composed.bmp";
    // Composing the tiles back gives one bitmap of the whole map.
    const ToolRun composeRun =
        test::runToolWith({"compose", "--shp-folder", shp.path().string(), "--map-number", "7",
                           "--output", composed.string()});
    ASSERT_EQ(composeRun.exitCode, 0) << composeRun.err;
    const WrittenBitmap composite(composed);
    const WrittenBitmap remapped(output());
    // Counts the pixels where the composed tiles and the direct remap differ, over all 700 x 500.
    int wrong = 0;
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 700; ++x)
            wrong += composite.index(x, y) != remapped.index(x, y);
    EXPECT_EQ(wrong, 0);

    // Each tile ends with the game palette: 32-bit 255, then index, red,
    // green, blue of each entry.
    Bytes gamePalette = {0xFF, 0, 0, 0};
    for (int k = 0; k < 256; ++k) {
        const std::uint32_t rgb = compositePalette[static_cast<std::size_t>(k)];
        gamePalette.insert(gamePalette.end(),
                           {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(rgb >> 16),
                            static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)});
    }
    for (const char* name : {"MAP0700.SHP", "MAP0711.SHP"}) {
        const Bytes tile = test::bytesOf(shp / name);
        // The size check comes before taking the tail, so a short tile fails here instead of
        // reading outside the vector.
        ASSERT_GT(tile.size(), shpPaletteSize);
        EXPECT_EQ(Bytes(tile.end() - shpPaletteSize, tile.end()), gamePalette) << name;
    }
}

#ifndef _WIN32
TEST_F(ConvertRemapped, APictureWhoseNameIsNoValidTextIsConverted) {
    const fs::path input = files / "gem\xe4lde.png";
    fs::rename(saved(gameColourPicture().scaled(700, 500), "p.png"), input);
    const ToolRun run = convert(input, {"--remap"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(shp / "MAP0711.SHP"));
}
#endif

// Without --remap only an 8-bit BMP is accepted. rfind with position 0 checks that the error
// starts with the message, and no tile may be written.
TEST_F(ConvertRemapped, WithoutRemapAPictureIsRefusedAsBefore) {
    const ToolRun run = convert(saved(gameColourPicture().scaled(700, 500), "p.png"), {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.rfind("hexquill-tool: The Bitmap is NOT a 256 color uncompressed bitmap.", 0),
              0u)
        << run.err;
    EXPECT_TRUE(shp.entries().empty());
}

} // namespace
} // namespace hq
