#include "shell/view_memory.h"

#include "editing/view_memory.h"
#include "platform/path_text.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace hq {

namespace {

WindowPlace windowPlaceOf(const QWidget& window) {
    // The normal place also while maximized, for when it is restored.
    const QRect rect = window.isMaximized() ? window.normalGeometry() : window.geometry();
    return {rect.x(), rect.y(), rect.width(), rect.height(), window.isMaximized()};
}

void putWindowAt(QWidget& window, const WindowPlace& place) {
    const QRect rect(place.x, place.y, place.width, place.height);
    // A screen unplugged since: the window opens as on a first run.
    if (!QGuiApplication::screenAt(rect.center())) return;
    window.setGeometry(rect);
    if (place.maximized) window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace

ViewMemory::ViewMemory() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!folder.isEmpty()) file_ = toPath(folder) / viewMemoryFileName;
}

StateChange ViewMemory::restore(ProgramState& state, QWidget& window) const {
    if (file_.empty()) return {};
    const std::optional<RememberedView> view = readRememberedView(file_);
    if (!view) return {};
    if (view->window) putWindowAt(window, *view->window);
    return restoreView(state, *view);
}

void ViewMemory::store(ProgramState& state, const QWidget& window) const {
    if (file_.empty()) return;
    // A view that could not be kept is not worth a message at the end.
    (void)writeRememberedView(file_, viewToRemember(state, windowPlaceOf(window)));
}

} // namespace hq
