// "Import Picture...": the questions it asks, and a picture accepted leaves the
// program exactly as "Read BMP" of the remapped picture's bitmap does.
#include "command_fixture.h"
#include "editing/graphics_commands.h"
#include "editing/picture_import.h"
#include "graphics/composite_bitmap.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>

namespace hq {
namespace {

using test::CommandTest;

// Reads pictures from a script: each read gives the next result, and the user
// accepts the preview with dithering on or off, or cancels it.
class ScriptedPictures final : public PictureQuestions {
  public:
    // Each scripted read must be used up by the end of a test; a leftover read means the import
    // stopped earlier than the script expected.
    ~ScriptedPictures() override {
        EXPECT_TRUE(reads_.empty()) << reads_.size() << " reads never asked for";
    }

    // The picture is moved into a shared holder before the view is taken from it, so the pixels
    // live as long as the PictureRead's holder. Moving the shared pointer afterwards does not move
    // the picture itself.
    ScriptedPictures& read(RgbPicture picture) {
        PictureRead result;
        result.width = picture.width;
        result.height = picture.height;
        auto held = std::make_shared<const RgbPicture>(std::move(picture));
        result.pixels = held->view();
        result.holder = std::move(held);
        reads_.push_back(std::move(result));
        return *this;
    }
    // A failed read still carries a size, which a TooLarge read needs to word the scaling question
    // (3000 x 2000 below).
    ScriptedPictures& fail(PictureReadError error, int width, int height, std::string reason) {
        PictureRead result;
        result.error = error;
        result.width = width;
        result.height = height;
        result.reason = std::move(reason);
        reads_.push_back(std::move(result));
        return *this;
    }

    // true or false accepts the preview with dithering on or off; nullopt is Cancel.
    std::optional<bool> acceptWithDither = false; // nothing: Cancel
    std::vector<std::string> asked;               // "read PATH refuse|scale", "preview WxH"

    // Every import must ask for pictures of at most 1920 pixels a side. Reads are served first in,
    // first out, and each call is logged with whether a larger picture is refused or scaled.
    PictureRead readPicture(const std::string& path, int maxSide, LargePicture large) override {
        EXPECT_EQ(maxSide, 1920);
        asked.push_back("read " + path + (large == LargePicture::Refuse ? " refuse" : " scale"));
        if (reads_.empty()) {
            ADD_FAILURE() << "not expected: " << asked.back();
            return {};
        }
        PictureRead next = std::move(reads_.front());
        reads_.erase(reads_.begin());
        return next;
    }
    std::optional<RemappedPicture> acceptRemapped(const RemapChoice& remap) override {
        // The remap runs and is logged even when the script cancels, so a cancelled preview still
        // appears in asked.
        RemappedPicture shown = remap(acceptWithDither.value_or(false));
        asked.push_back("preview " + std::to_string(shown.canvas.width) + "x" +
                        std::to_string(shown.canvas.height));
        if (!acceptWithDither) return std::nullopt;
        return shown;
    }

  private:
    std::vector<PictureRead> reads_;
};

// Seeded from the size, so a given width and height always gives the same picture; each pixel
// keeps only the low 24 bits.
RgbPicture randomPicture(int width, int height) {
    std::mt19937 generator(static_cast<unsigned>(width * 31 + height));
    RgbPicture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        picture.pixels.push_back(generator() & 0xFFFFFF);
    return picture;
}

// What the program keeps of an import, in a form that compares as a whole.
struct Kept {
    // The defaulted == compares every field, so one EXPECT_EQ covers canvas, palette, document,
    // editor flags and control states.
    int width, height, stride;
    std::vector<std::uint8_t> canvas;
    std::array<std::uint8_t, compositeHeaderSize> header;
    std::array<std::uint8_t, shpPaletteSize> palette;
    MapDocument document;
    std::string currentMapFile;
    bool editLock;
    int pictureWidth, pictureHeight;
    bool fileList, terrainList, pointerSurface, frame, sliders, convert;
    int frameWidth, frameHeight;
    InformationLine informationLine;
    bool operator==(const Kept&) const = default;
};

// The braces fill Kept's members in declaration order, so a new field in Kept needs its value at
// the same place here.
Kept keptOf(const ProgramState& state) {
    const ControlStates& c = state.controls;
    return {state.canvas.width,
            state.canvas.height,
            state.canvas.stride,
            state.canvas.pixels,
            compositeHeaderBytes(state.compositeHeader),
            state.importedPalette.bytes,
            state.document,
            state.editor.currentMapFile,
            state.editor.editLock,
            state.editor.pictureWidth,
            state.editor.pictureHeight,
            c.fileListShown,
            c.terrainListShown,
            c.pointerSurfaceShown,
            c.pictureFrameShown,
            c.slidersShown,
            c.convertEnabled,
            c.pictureFrameWidth,
            c.pictureFrameHeight,
            c.informationLine};
}

class PictureImport : public CommandTest {
  protected:
    // The program reading the BMP in the first test starts with the same current map file, so the
    // two kept states can match.
    PictureImport() { state.editor.currentMapFile = "MAP0100.SHP"; }

    // The answers come from the script: the file dialog's first.
    StateChange runImport() {
        // The lambda hands the scripted pictures to importPicture alongside the fixture's
        // questions.
        return run(
            [this](ProgramState& s, UserQuestions& q) { return importPicture(s, q, pictures); });
    }
    std::filesystem::path composite() const { return programFolder() / "BigBmp.bmp"; }
    std::string picturePath() const { return (folder / "painting.png").string(); }

    ScriptedPictures pictures;
};

TEST_F(PictureImport, AnAcceptedPictureLeavesWhatReadBmpOfItsBitmapLeaves) {
    const RgbPicture picture = randomPicture(7, 5);
    pictures.read(picture);
    pictures.acceptWithDither = true;
    questions.open(picturePath());
    const StateChange change = runImport();

    EXPECT_EQ(questions.fileQuestions,
              (std::vector<FileQuestion>{{folder.path().string(),
                                          "Pictures|*.png *.jpg *.jpeg *.bmp *.gif",
                                          "Select a picture as Graphics for the map", ""}}));
    EXPECT_EQ(pictures.asked,
              (std::vector<std::string>{"read " + picturePath() + " refuse", "preview 7x5"}));
    // Only the two "busy" entries of the five are pinned here.
    ASSERT_EQ(questions.seen.size(), 5u);
    EXPECT_EQ(questions.seen[1], "busy");
    EXPECT_EQ(questions.seen[2], "busy");

    // "BigBmp.bmp" is the dithered picture as an 8-bit bitmap in the game palette.
    const RemappedPicture dithered = remapPicture(picture, {true, {}});
    // The expected bitmap is rebuilt from the same picture with dithering on, as acceptWithDither
    // asks above.
    const std::vector<std::uint8_t> bitmap =
        compositeBitmapBytes(gamePaletteHeader(7, 5), dithered.canvas);
    EXPECT_EQ(test::bytesOf(composite()), bitmap);

    // "Read BMP" of that bitmap, in a program of its own.
    ProgramState other;
    // The second program has its own program folder but the same folders, so its "BigBmp.bmp" is
    // written apart and can be compared with the import's.
    test::ScriptedQuestions otherQuestions;
    test::TempFolder otherFolder;
    other.editor.programFolder = otherFolder.path();
    other.editor.folders = state.editor.folders;
    other.editor.currentMapFile = "MAP0100.SHP";
    test::writeBytes(folder / "remapped.bmp", bitmap);
    otherQuestions.open((folder / "remapped.bmp").string());
    const StateChange read = importBmp(other, otherQuestions);

    EXPECT_EQ(keptOf(state), keptOf(other));
    EXPECT_EQ(test::bytesOf(otherFolder / "BigBmp.bmp"), bitmap);
    EXPECT_EQ(change.messages, read.messages);
    EXPECT_EQ(change.picture, read.picture);
    EXPECT_EQ(change.pictureSize, read.pictureSize);
    EXPECT_EQ(change.fileInformation, read.fileInformation);
    EXPECT_EQ(change.wholeOverlay, read.wholeOverlay);
    EXPECT_EQ(change.selectCurrentMapFile, read.selectCurrentMapFile);
    // Both changes must carry a scroll before their positions are compared field by field.
    ASSERT_TRUE(change.scroll && read.scroll);
    EXPECT_EQ(change.scroll->horizontal, read.scroll->horizontal);
    EXPECT_EQ(change.scroll->vertical, read.scroll->vertical);
    // And that is the road of "Read BMP": convert on offer, the map locked.
    EXPECT_TRUE(state.controls.convertEnabled);
    EXPECT_TRUE(state.editor.editLock);
    EXPECT_EQ(state.editor.pictureWidth, 7);
}

// Three ways out, each run on the same state: an empty path from the file dialog, Cancel at the
// preview, and No to the scaling question.
TEST_F(PictureImport, ACancelOrANoAnywhereChangesNothing) {
    const Kept before = keptOf(state);
    questions.open(""); // the file dialog
    runImport();

    pictures.read(randomPicture(4, 4));
    pictures.acceptWithDither = std::nullopt; // the preview
    questions.open(picturePath());
    runImport();

    pictures.fail(PictureReadError::TooLarge, 2500, 100, ""); // the scaling question
    questions.open(picturePath()).no();
    runImport();

    EXPECT_EQ(keptOf(state), before);
    EXPECT_FALSE(std::filesystem::exists(composite()));
    EXPECT_TRUE(questions.messages().empty());
    // The first run never reached readPicture and the third stopped after the refusing read, so
    // only two reads and one preview are logged.
    EXPECT_EQ(pictures.asked,
              (std::vector<std::string>{"read " + picturePath() + " refuse", "preview 4x4",
                                        "read " + picturePath() + " refuse"}));
}

TEST_F(PictureImport, ALargerPictureIsScaledDownWhenTheUserAgrees) {
    // The first read refuses and reports the full size; after Yes, a second read asks for scaling.
    // Cutting the long side of 3000 x 2000 to 1920 keeps its shape at 1920 x 2000*1920/3000 = 1920
    // x 1280.
    pictures.fail(PictureReadError::TooLarge, 3000, 2000, "");
    pictures.read(randomPicture(1920, 1280));
    questions.open(picturePath()).yes();
    runImport();

    const std::string question = "yes/no: The picture is 3000 x 2000 pixels, larger than a Vornak "
                                 "map can be (at most 1920 x 1920).\r\nScale it down to 1920 x "
                                 "1280 pixels, keeping its shape?";
    EXPECT_EQ(std::vector<std::string>(questions.seen.begin() + 1, questions.seen.begin() + 4),
              (std::vector<std::string>{"busy", question, "busy"}));
    EXPECT_EQ(pictures.asked,
              (std::vector<std::string>{"read " + picturePath() + " refuse",
                                        "read " + picturePath() + " scale", "preview 1920x1280"}));
    EXPECT_EQ(state.editor.pictureWidth, 1920);
    EXPECT_EQ(state.editor.pictureHeight, 1280);
    // As for an 8-bit BMP, 1078 bytes come before the pixels: a 14-byte file header, a 40-byte
    // info header and 256 four-byte palette entries. Then comes one byte a pixel, with no row
    // padding since 1920 is a multiple of four.
    EXPECT_EQ(std::filesystem::file_size(composite()), 1078u + 1920u * 1280u);
}

TEST_F(PictureImport, WhatCannotBeReadOrWrittenIsToldAndChangesNothing) {
    const Kept before = keptOf(state);
    pictures.fail(PictureReadError::CannotRead, 0, 0, "Unsupported image format");
    questions.open(picturePath());
    runImport();
    EXPECT_EQ(questions.messages(),
              (std::vector<std::string>{"The picture " + picturePath() +
                                        " could not be read (Unsupported image format); nothing "
                                        "was imported."}));

    // No program folder to write "BigBmp.bmp" into.
    std::filesystem::remove_all(programFolder());
    // With the program folder removed, the read and preview succeed but writing "BigBmp.bmp"
    // fails.
    pictures.read(randomPicture(3, 3));
    questions.open(picturePath());
    runImport();
    ASSERT_EQ(questions.messages().size(), 2u);
    // Only the start and end of the message are pinned; the reason inside the parentheses is not
    // checked.
    EXPECT_TRUE(questions.messages()[1].starts_with("The picture could not be written to " +
                                                    composite().string() + " ("))
        << questions.messages()[1];
    EXPECT_TRUE(questions.messages()[1].ends_with("); nothing was imported."));
    // Neither failure leaves anything in the kept state.
    EXPECT_EQ(keptOf(state), before);
}

} // namespace
} // namespace hq
