#include "editing/recovery_keeping.h"

#include "common/file_io.h"
#include "common/this_process.h"
#include "editing/changed_map.h"
#include "editing/program_state.h"
#include "editing/recovery_copy.h"

#include <algorithm>

namespace hq {

namespace {

std::int64_t secondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

RecoveryKeeping::RecoveryKeeping(std::unique_ptr<RecoveryStore> store) : store_(std::move(store)) {}

std::optional<std::chrono::milliseconds> RecoveryKeeping::afterChange(const ProgramState& state,
                                                                      Clock::time_point now) {
    if (!store_) return std::nullopt;
    if (!mapChanged(state)) {
        firstUnwritten_.reset();
        store_->remove(); // saved, or dropped by the user's choice
        return std::nullopt;
    }
    if (!firstUnwritten_) firstUnwritten_ = now;
    const auto due = std::min(now + quietPeriod, *firstUnwritten_ + deadline);
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::ceil<std::chrono::milliseconds>(due - now));
}

StateChange RecoveryKeeping::writeCopy(ProgramState& state) {
    StateChange change;
    if (!store_ || !mapChanged(state)) return change;
    firstUnwritten_.reset();
    const FileOutcome written =
        store_->write(encodeRecoveryCopy(recoveryCopyOf(state, secondsNow())));
    // The map in memory is as it was whatever happens here; the user learns
    // that a crash now would lose it, once, and again once it is safe.
    std::string trouble =
        written ? std::string() : recoveryTroubleText(fileErrorText(written.error));
    if (trouble != state.recoveryTrouble) {
        state.recoveryTrouble = std::move(trouble);
        change.fileInformation = true;
    }
    return change;
}

void RecoveryKeeping::removeCopy() {
    firstUnwritten_.reset();
    if (store_) store_->remove();
}

std::string recoveryTroubleText(const std::string& reason) {
    return "No recovery copy can be written (" + reason + "): save to keep your changes";
}

StateChange offerRecoveryCopies(ProgramState& state, UserQuestions& questions,
                                RecoveryKeeping& keeping) {
    RecoveryStore* store = keeping.store();
    if (!store) return {};
    for (const RecoveryStore::LeftCopy& left : store->claimLeftCopies()) {
        RecoveryCopy copy;
        if (const RecoveryReadError error = decodeRecoveryCopy(left.bytes, copy);
            error != RecoveryReadError::None) {
            questions.tell(damagedRecoveryText(error));
            store->drop(left);
            continue;
        }
        if (questions.askYesNo(recoveryQuestion(copy, localTimeText(copy.savedAt)))) {
            // A copy restored before is a changed map like any other.
            if (!mayDropMap(state, questions)) continue; // kept for the next start
            StateChange restored = restoreRecoveryCopy(state, copy);
            restored += keeping.writeCopy(state); // this program's copy takes its place at once
            questions.showSoFar(std::move(restored));
        }
        store->drop(left);
    }
    return {};
}

} // namespace hq
