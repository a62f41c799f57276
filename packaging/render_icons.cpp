// Build-time program: renders the icon theme files from the drawing the window uses.
//   hexquill-render-icons THEME-FOLDER SIDE...
//   hexquill-render-icons FILE.ico SIDE...
#include "icon_theme.h"

#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc < 3) {
        std::fputs("usage: hexquill-render-icons THEME-FOLDER SIDE...\n", stderr);
        return 2;
    }
    std::vector<int> sides;
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int side = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
        if (error != std::errc() || end != text.data() + text.size() || side < 1 || side > 1024) {
            std::fprintf(stderr, "hexquill-render-icons: not an icon size: %s\n", argv[i]);
            return 2;
        }
        sides.push_back(side);
    }
    // A target ending in .ico is a Windows icon file, anything else a theme folder.
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QString problem = target.endsWith(QStringLiteral(".ico"))
                                ? hq::writeWindowsIcon(target, sides)
                                : hq::writeIconTheme(target, sides);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "hexquill-render-icons: %s\n", qPrintable(problem));
        return 1;
    }
    return 0;
}
