#pragma once
// When the recovery copy of a changed map is written, removed and offered: the
// policy of the never-lose rule, over a RecoveryStore. The shell only runs a
// timer for it.
//
// A copy is written one second after the map last changed, and never later
// than two seconds after the first change the copy does not hold yet, so
// steady editing is protected too. An unchanged map has no copy.
#include "editing/recovery_store.h"
#include "editing/state_change.h"
#include "editing/user_questions.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace hq {

struct ProgramState;

class RecoveryKeeping {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds quietPeriod{1000};
    static constexpr std::chrono::milliseconds deadline{2000};

    // Without a store (no folder for the user's data) nothing is kept.
    explicit RecoveryKeeping(std::unique_ptr<RecoveryStore> store);

    // After every operation: an unchanged map's copy goes; for a changed map,
    // the time from `now` until the copy is due.
    std::optional<std::chrono::milliseconds> afterChange(const ProgramState& state,
                                                         Clock::time_point now);
    // The copy is due (or the session ends): a changed map is written. When a
    // copy can't be written, the user is told once, with the system's reason,
    // until one is written again (ProgramState::recoveryTrouble).
    StateChange writeCopy(ProgramState& state);
    // A normal end: the user has answered for the map.
    void removeCopy();

    RecoveryStore* store() const { return store_.get(); }

  private:
    std::unique_ptr<RecoveryStore> store_;
    std::optional<Clock::time_point> firstUnwritten_; // the first change the copy lacks
};

// At start-up: each copy left by a program that is gone is offered ("Hexquill
// found unsaved changes to ... Restore them?"). Yes restores it, once a changed
// map may be dropped, and this program's copy takes its place at once; No drops
// it; a damaged one is told about and dropped. A copy whose restoring the user
// cancelled stays for the next start.
StateChange offerRecoveryCopies(ProgramState& state, UserQuestions& questions,
                                RecoveryKeeping& keeping);

// What the information line says while no copy can be written.
std::string recoveryTroubleText(const std::string& reason);

} // namespace hq
