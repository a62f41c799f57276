/*
 * Checks chooseProgramFolder, which picks where the program keeps its files given the folder its
 * executable is in. The fixture points XDG_DATA_HOME into a scratch folder, so Qt's per-user
 * application data location falls inside it, and restores the variable afterwards. There are three
 * cases: a writable folder of its own is kept, an installed layout with a desktop entry goes to
 * the user folder, and a missing folder falls back to it.
 */
#include "common/temp_folder.h"
#include "platform/path_text.h"
#include "shell/program_folder.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace hq::test {
namespace {

// The per-user data folder is pointed into a scratch folder for each case.
class ProgramFolder : public ::testing::Test {
  protected:
    // folder is declared before savedDataHome, so it already exists in the constructor body.
    // Setting the variable here, before SetUp, lets userFolder() see the scratch location there.
    ProgramFolder() : savedDataHome(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", (folder / "data").string().c_str());
    }
    ~ProgramFolder() override {
        // qgetenv gives a null QByteArray when the variable was unset. In that case it is unset
        // again rather than left set to an empty value.
        if (savedDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedDataHome);
    }

    void SetUp() override {
        // Guards every case: if Qt's location did not follow XDG_DATA_HOME, the tests would touch
        // the real user folder.
        ASSERT_TRUE(userFolder().string().starts_with((folder / "data").string()));
    }

    std::filesystem::path userFolder() const {
        return toPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }
    std::filesystem::path choose(const std::filesystem::path& executableFolder) const {
        return chooseProgramFolder(toQString(executableFolder));
    }

    TempFolder folder;
    QByteArray savedDataHome;
};

TEST_F(ProgramFolder, AWritableFolderOfItsOwnKeepsTheFiles) {
    std::filesystem::create_directories(folder / "hexquill");
    EXPECT_EQ(choose(folder / "hexquill"), folder / "hexquill");
    // Keeping the executable's own folder must not create the user folder as a side effect.
    EXPECT_FALSE(std::filesystem::exists(userFolder()));
}

TEST_F(ProgramFolder, AnInstalledCopyUsesTheUserFolderEvenWhenItCanWrite) {
    std::filesystem::create_directories(folder / "usr" / "bin");
    std::filesystem::create_directories(folder / "usr" / "share" / "applications");
    writeText(folder / "usr" / "share" / "applications" / "hexquill.desktop", "[Desktop Entry]\n");

    const std::filesystem::path chosen = choose(folder / "usr" / "bin");
    EXPECT_EQ(chosen, userFolder());
    // The chosen user folder must also have been created.
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
}

TEST_F(ProgramFolder, AMissingFolderFallsBackToTheUserFolder) {
    EXPECT_EQ(choose(folder / "gone"), userFolder());
    EXPECT_TRUE(std::filesystem::is_directory(userFolder()));
}

} // namespace
} // namespace hq::test
