// hexquill-tool remap and convert --remap, the real programs, given a FIFO
// for a picture: nothing would ever be written to it, so reading it would wait
// for ever. They refuse it at once.
#include "common/temp_folder.h"
#include "tool_process.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace hq {
namespace {

namespace fs = std::filesystem;

class PictureFromAFifo : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo(fifo().c_str(), 0600), 0);
        fs::create_directories(files / "shp");
    }
    fs::path fifo() const { return files / "picture.png"; }

    // The exit code within the time, and what the program said.
    std::pair<int, std::string> run(const std::vector<std::string>& args) const {
        const fs::path said = files / "said.txt";
        const int code = test::exitCodeWithin(test::startTool(args, {}, said.string()),
                                              std::chrono::seconds(20));
        return {code, test::textOf(said)};
    }

    test::TempFolder files;
};

TEST_F(PictureFromAFifo, RemapRefusesItAtOnce) {
    const auto [code, said] =
        run({"remap", "--input", fifo().string(), "--output", (files / "out.bmp").string()});
    EXPECT_EQ(code, 1) << "-1: killed after waiting 20 seconds";
    EXPECT_EQ(said, "hexquill-tool: cannot read the picture " + fifo().string() +
                        ": not a regular file\n");
    EXPECT_FALSE(fs::exists(files / "out.bmp"));
}

TEST_F(PictureFromAFifo, ConvertWithRemapRefusesItAtOnce) {
    const auto [code, said] =
        run({"convert", "--bmp", fifo().string(), "--map-number", "5", "--width", "10", "--height",
             "10", "--shp-folder", (files / "shp").string(), "--remap"});
    EXPECT_EQ(code, 1) << "-1: killed after waiting 20 seconds";
    EXPECT_EQ(said, "hexquill-tool: cannot read the picture " + fifo().string() +
                        ": not a regular file\n");
    EXPECT_TRUE(fs::is_empty(files / "shp"));
}

} // namespace
} // namespace hq
