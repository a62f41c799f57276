#pragma once
// A fresh program state, scripted platform and main window over a private
// program folder, map folder and graphics folder.
#include "common/temp_folder.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "platform/scripted_platform.h"
#include "settings/settings_file.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace hq::test {

// The per-user folders (settings such as the recent maps, data such as
// recovery copies) inside a test's own folder while it runs, so tests side by
// side never see each other's files.
class PrivateUserFolders {
  public:
    explicit PrivateUserFolders(const std::filesystem::path& under)
        : config_(qgetenv("XDG_CONFIG_HOME")), data_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((under / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((under / "data").string()));
    }
    ~PrivateUserFolders() {
        restore("XDG_CONFIG_HOME", config_);
        restore("XDG_DATA_HOME", data_);
    }
    PrivateUserFolders(const PrivateUserFolders&) = delete;
    PrivateUserFolders& operator=(const PrivateUserFolders&) = delete;

  private:
    static void restore(const char* name, const QByteArray& earlier) {
        if (earlier.isNull())
            qunsetenv(name);
        else
            qputenv(name, earlier);
    }
    QByteArray config_;
    QByteArray data_;
};

// Where the window keeps its recovery copies (under the private data folder).
inline std::filesystem::path recoveryFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) /
           "recovery";
}

class MainWindowTest : public ::testing::Test {
  protected:
    MainWindowTest() {
        std::filesystem::create_directories(programFolder());
        std::filesystem::create_directories(mapFolder());
        std::filesystem::create_directories(shpFolder());
    }

    std::filesystem::path programFolder() const { return folder / "program"; }
    std::filesystem::path mapFolder() const { return folder / "maps"; }
    std::filesystem::path shpFolder() const { return folder / "graphics"; }

    void writeSettingsFile() {
        writeText(programFolder() / "hexquill.ini", "mapfolder = " + mapFolder().string() +
                                                        "\r\nshpfolder = " + shpFolder().string() +
                                                        "\r\nbmpfolder = \r\n");
    }

    // Builds the window and runs start-up; true when the main window shows.
    bool start() {
        window = std::make_unique<MainWindow>(*state, platform);
        const bool showMain = window->startUp(programFolder());
        if (showMain) window->show();
        return showMain;
    }

    template <typename T> T* control(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const { return control<QAction>(name); }
    // A passing notice on the information line (after a save) ends at once,
    // and the line shows its own text again.
    void endNotice() const {
        auto* timer = window->findChild<QTimer*>(QStringLiteral("NoticeTimer"));
        if (!timer || !timer->isActive()) return;
        timer->start(0);
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));
    }
    QString text(const char* name) const { return control<QLineEdit>(name)->text(); }

    TempFolder folder;
    PrivateUserFolders userFolders{folder / "user"};
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    ScriptedPlatform platform;
    std::unique_ptr<MainWindow> window;
};

} // namespace hq::test
