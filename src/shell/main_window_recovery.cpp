// The recovery copy of a changed map: the editing layer decides when it is
// written, removed and offered; the main window runs the timer.
#include "editing/program_state.h"
#include "editing/recovery_keeping.h"
#include "platform/path_text.h"
#include "shell/main_window.h"

#include <QStandardPaths>
#include <QTimer>

namespace hq {

void MainWindow::prepareRecovery() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    recovery_ = std::make_unique<RecoveryKeeping>(
        data.isEmpty() ? nullptr : std::make_unique<RecoveryStore>(toPath(data) / "recovery"));
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setTimerType(Qt::PreciseTimer);
    connect(recoveryTimer_, &QTimer::timeout, this, &MainWindow::writeRecoveryCopy);
}

void MainWindow::keepRecoveryCopy() {
    if (ending_) return;
    const auto due = recovery_->afterChange(state_, RecoveryKeeping::Clock::now());
    if (due)
        recoveryTimer_->start(*due);
    else
        recoveryTimer_->stop();
}

void MainWindow::writeRecoveryCopy() {
    if (recovery_->writeCopy(state_).fileInformation) showFileInformation();
}

void MainWindow::offerRecovery() {
    runCommand([this](UserQuestions& questions) {
        return offerRecoveryCopies(state_, questions, *recovery_);
    });
}

} // namespace hq
