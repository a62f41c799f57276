#include "common/app_info.h"
#include "editing/program_state.h"
#include "platform/path_text.h"
#include "platform/qt_platform.h"
#include "shell/main_window.h"
#include "shell/program_arguments.h"
#include "shell/program_folder.h"
#include "windows/program_style.h"

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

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
    // `hexquill [--reset-view] [PATH]`, as a file manager starts it for a MAP
    // file: the names as the system gives them, whatever their bytes (Windows
    // hands Qt wide names). Qt has taken its own options out already.
    std::vector<std::filesystem::path> argumentList;
    for (int i = 1; i < argc; ++i)
        argumentList.push_back(hq::argumentPath(argc, argv, i));
    const hq::ProgramArguments arguments = hq::parseProgramArguments(argumentList);
    for (const std::filesystem::path& unknown : arguments.unknownOptions)
        std::fprintf(stderr,
                     "hexquill: unknown option %s ignored; usage: hexquill "
                     "[--reset-view] [MAP-FILE]\n",
                     qPrintable(hq::toQString(unknown)));
    const std::filesystem::path& mapFile = arguments.mapFile;
    if (mainWindow.startUp(hq::chooseProgramFolder(QApplication::applicationDirPath()),
                           arguments.resetView ? hq::StartView::Reset
                                               : hq::StartView::Remembered)) {
        mainWindow.show();
        mainWindow.offerRecovery();
        if (!mapFile.empty()) mainWindow.openMapFile(mapFile);
    } else if (!mapFile.empty()) {
        mainWindow.openMapFileOnceShown(mapFile);
    }
    return QApplication::exec();
}
