// The recovery copy of a changed map: kept in the user's data folder while the
// map has unsaved changes, offered again at the next start should the program
// not have ended normally.
#include "editing/changed_map.h"
#include "editing/program_state.h"
#include "editing/recovery_copy.h"
#include "platform/path_text.h"
#include "platform/platform_services.h"
#include "platform/recovery_store.h"
#include "shell/main_window.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QTimer>

namespace hq {

namespace {

// Soon after the last edit, and well within two seconds of it.
constexpr int recoveryDelayMs = 1000;

} // namespace

void MainWindow::prepareRecovery() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (!data.isEmpty()) recovery_ = std::make_unique<RecoveryStore>(toPath(data) / "recovery");
    recoveryTimer_ = new QTimer(this);
    recoveryTimer_->setSingleShot(true);
    recoveryTimer_->setInterval(recoveryDelayMs);
    connect(recoveryTimer_, &QTimer::timeout, this, &MainWindow::writeRecoveryCopy);
}

void MainWindow::keepRecoveryCopy() {
    if (!recovery_ || ending_) return;
    if (state_.editor.mapChanged) {
        recoveryTimer_->start(); // restarted by every edit
    } else {
        recoveryTimer_->stop();
        recovery_->remove(); // saved, or dropped by the user's choice
    }
}

void MainWindow::writeRecoveryCopy() {
    if (!recovery_ || !state_.editor.mapChanged) return;
    // A copy that can't be written costs nothing but the copy: the map in
    // memory is as it was, and saving it tells of any trouble with the disk.
    (void)recovery_->write(
        encodeRecoveryCopy(recoveryCopyOf(state_, QDateTime::currentSecsSinceEpoch())));
}

void MainWindow::removeRecoveryCopy() {
    if (recovery_) recovery_->remove();
}

void MainWindow::offerRecovery() {
    if (!recovery_) return;
    for (const RecoveryStore::LeftCopy& left : recovery_->claimLeftCopies()) {
        RecoveryCopy copy;
        if (const RecoveryReadError error = decodeRecoveryCopy(left.bytes, copy);
            error != RecoveryReadError::None) {
            platform_.showMessage(this, toQString(damagedRecoveryText(error)));
            recovery_->drop(left);
            continue;
        }
        const QString time = QDateTime::fromSecsSinceEpoch(copy.savedAt)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (platform_.askYesNo(this, toQString(recoveryQuestion(copy, time.toStdString())))) {
            bool restored = false;
            // A copy restored before is a changed map like any other.
            runCommand([&](UserQuestions& questions) {
                if (!mayDropMap(state_, questions)) return StateChange{};
                restored = true;
                return restoreRecoveryCopy(state_, copy);
            });
            if (!restored) continue; // kept for the next start
            writeRecoveryCopy();     // this process's copy takes its place at once
        }
        recovery_->drop(left);
    }
}

} // namespace hq
