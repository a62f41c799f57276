// Opening a MAP file from outside the map file list: the program's argument,
// a file dropped on the window, and "Recent Maps".
#include "editing/changed_map.h"
#include "editing/program_state.h"
#include "editing/recent_maps.h"
#include "platform/path_text.h"
#include "shell/main_window.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>

namespace hq {

namespace {

// The one local MAP file a drag carries, or an empty text.
QString draggedMapFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl& url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).suffix().compare(QStringLiteral("map"), Qt::CaseInsensitive) == 0
               ? path
               : QString();
}

} // namespace

void MainWindow::openMapFile(const std::filesystem::path& path) {
    // Read by its whole path, so a file outside the map folder opens as well;
    // the list keeps showing the map folder.
    std::error_code error;
    std::filesystem::path whole = std::filesystem::absolute(path, error);
    if (error) whole = path;
    const std::string file = whole.string();
    runCommand([this, file](UserQuestions& questions) {
        return hq::openMapFile(state_, questions, file);
    });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // As the map file list: out of reach while the map is locked for editing.
    if (!state_.editor.editLock && !draggedMapFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = draggedMapFile(event->mimeData());
    if (state_.editor.editLock || path.isEmpty()) return;
    event->acceptProposedAction();
    openMapFile(toPath(path));
}

void MainWindow::loadRecentMaps() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!folder.isEmpty()) hq::loadRecentMaps(state_, toPath(folder) / recentMapsFileName);
    showRecentMaps();
}

void MainWindow::showRecentMaps() {
    recentMapsMenu_->clear();
    int number = 0;
    for (const std::filesystem::path& path : state_.editor.recentMaps) {
        ++number;
        // The bytes as the system names them; a name that is no valid text
        // shows with replacement characters but still opens.
        QString caption = QFile::decodeName(path.string().c_str());
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = recentMapsMenu_->addAction(
            number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption) : caption);
        item->setObjectName(QStringLiteral("mnu_recent_%1").arg(number));
        connect(item, &QAction::triggered, this, [this, path] {
            runCommand([this, path](UserQuestions& questions) {
                return openRecentMap(state_, questions, path);
            });
        });
    }
}

} // namespace hq
