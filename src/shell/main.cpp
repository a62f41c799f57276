#include "common/app_info.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"
#include "shell/program_folder.h"
#include "windows/program_style.h"

#include <QApplication>
#include <filesystem>
#include <memory>

int main(int argc, char* argv[]) {
    // No window here draws with OpenGL: on X11, Qt's OpenGL set-up only
    // lengthens the start. Whoever sets the variable still decides.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication application(argc, argv);
    QApplication::setStyle(new hq::ProgramStyle);
    QApplication::setApplicationName(QString::fromLatin1(hq::app::productName));
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                            .arg(hq::app::versionMajor)
                                            .arg(hq::app::versionMinor)
                                            .arg(hq::app::versionRevision));
    QApplication::setOrganizationName(QString::fromLatin1(hq::app::productName));

    auto state = std::make_unique<hq::ProgramState>();
    hq::QtPlatform platform;
    hq::MainWindow mainWindow(*state, platform);
    // `hexquill PATH`, as a file manager starts it for a MAP file.
    const std::filesystem::path mapFile = hq::argumentPath(argc, argv, 1);
    if (mainWindow.startUp(hq::chooseProgramFolder(QApplication::applicationDirPath()))) {
        mainWindow.show();
        mainWindow.offerRecovery();
        if (!mapFile.empty()) mainWindow.openMapFile(mapFile);
    } else if (!mapFile.empty()) {
        mainWindow.openMapFileOnceShown(mapFile);
    }
    return QApplication::exec();
}
