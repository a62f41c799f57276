// "Guess Terrain...": the guess window, the proposal's review, and the guess
// following the map a moment after each edit while it is shown.
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "editing/terrain_guessing.h"
#include "shell/main_window.h"
#include "windows/guess_window.h"
#include "windows/map_area.h"
#include "windows/map_problems_window.h"
#include "windows/map_viewport.h"
#include "windows/owned_window.h"

#include <QTimer>
#include <cmath>

namespace hq {

namespace {

// Soon enough to feel immediate, late enough that a stroke's edits come first.
constexpr int guessAgainDelayMs = 120;

// Picks one of three texts: no guess, a guess without an accuracy estimate, or a percentage. For
// example, an estimate of 0.874 from 40 hexes rounds through std::lround(87.4) to "About 87 % of
// the guessed hexes are right (estimated from 40 hexes)."
QString accuracyText(const ProgramState& state) {
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    if (!guess) return QStringLiteral("No guess yet: choose what to learn from, then Guess.");
    // With no estimate, the text reports how many examples there were beside the count
    // leastExamplesForEstimate names.
    if (!guess->estimatedAccuracy)
        return QStringLiteral("Too few hexes to tell how good the guess is (%1 set by hand; "
                              "%2 or more tell).")
            .arg(guess->exampleCount)
            .arg(leastExamplesForEstimate);
    return QStringLiteral("About %1 % of the guessed hexes are right (estimated from %2 hexes).")
        .arg(static_cast<int>(std::lround(*guess->estimatedAccuracy * 100)))
        .arg(guess->exampleCount);
}

} // namespace

// The window, its timer and its connections are made once, on the first call. Later calls only
// refresh and raise the window. guessAgainTimer_ stays null until then, which
// followEditsWithTheGuess checks for.
void MainWindow::openGuessWindow() {
    if (!windows_.guess) {
        auto* window = new GuessWindow(this);
        windows_.guess = window;
        shareShortcutsWith(window);
        // Single-shot, so each start gives one guessAgain after the delay; followEditsWithTheGuess
        // starts it again after later edits.
        guessAgainTimer_ = new QTimer(this);
        guessAgainTimer_->setSingleShot(true);
        guessAgainTimer_->setInterval(guessAgainDelayMs);
        connect(guessAgainTimer_, &QTimer::timeout, this, [this] { apply(guessAgain(state_)); });
        // Choosing a source or roads only changes the settings and refreshes the window; no new
        // guess is made until Guess is chosen.
        connect(window, &GuessWindow::sourceChosen, this, [this](GuessSource source) {
            state_.guessing.source = source;
            showGuessWindow();
        });
        connect(window, &GuessWindow::roadsChosen, this, [this](bool roads) {
            state_.guessing.roads = roads;
            showGuessWindow();
        });
        connect(window, &GuessWindow::loadStyleChosen, this, [this] {
            // These run as commands because they can ask questions, such as a file choice; the
            // guess window is passed to runCommand along with them.
            runCommand([this](UserQuestions& q) { return loadGuessStyle(state_, q); },
                       windows_.guess);
        });
        connect(window, &GuessWindow::guessChosen, this, [this] {
            runCommand([this](UserQuestions& q) { return guessTerrainNow(state_, q); },
                       windows_.guess);
        });
        // A negative reviewed index means no hex is under review. In the strategic view no hex
        // rectangle is looked up, and the window stays where it is.
        connect(window, &GuessWindow::nextUnsureChosen, this, [this] {
            apply(reviewNextUnsure(state_, mapViewport_->shownSpan()));
            const int hex = state_.guessing.reviewed;
            if (hex >= 0 && !state_.view.strategicView)
                moveAsideFrom(windows_.guess,
                              mapArea_->hexRectOnScreen({overlayColumn(hex), overlayRow(hex)}));
        });
        connect(window, &GuessWindow::acceptChosen, this,
                [this] { apply(acceptReviewedGuess(state_)); });
        connect(window, &GuessWindow::acceptAllChosen, this,
                [this] { apply(acceptAllGuesses(state_)); });
        connect(window, &GuessWindow::acceptAboveChosen, this,
                [this](int percent) { apply(acceptGuessesAbove(state_, percent)); });
        connect(window, &GuessWindow::saveStyleChosen, this, [this] {
            runCommand([this](UserQuestions& q) { return saveGuessStyle(state_, q); },
                       windows_.guess);
        });
        connect(window, &GuessWindow::discardChosen, this, [this] { apply(discardGuess(state_)); });
        // Closing the guess window hands the focus back to the main window.
        connect(window, &GuessWindow::closedToMainWindow, this, [this] { activateWindow(); });
    }
    showGuessWindow();
    showInFront(windows_.guess, this);
}

// Does nothing while the window is absent or hidden, so the refresh is cheap to call after any
// change.
void MainWindow::showGuessWindow() {
    if (!windows_.guess || !windows_.guess->isVisible()) return;
    const TerrainGuessing& guessing = state_.guessing;
    GuessWindow::Shown shown;
    shown.source = guessing.source;
    shown.hexesSetByHand = static_cast<int>(hexesSetByHand(state_).size());
    shown.styleFile = QString::fromStdString(guessing.styleFile);
    shown.roads = guessing.roads;
    shown.guessShown = guessing.guess.has_value();
    shown.proposed = proposedHexCount(state_);
    shown.accuracy = accuracyText(state_);
    // reviewedHex keeps its default when nothing is reviewed; otherwise it reads as column and
    // row, such as "4,7".
    if (guessing.reviewed >= 0)
        shown.reviewedHex = QStringLiteral("%1,%2")
                                .arg(overlayColumn(guessing.reviewed))
                                .arg(overlayRow(guessing.reviewed));
    windows_.guess->show(shown);
}

// Starts the timer only if the window was opened once, a guess exists, and the history has moved
// from where the guess was made. A running timer is not restarted, so a burst of edits gets one
// guess 120 ms after its first edit. For example, a guess made at position 5 and an edit to
// position 6 start the timer; further edits in that time add nothing.
void MainWindow::followEditsWithTheGuess() {
    // A correction is an example: the proposal follows once the edits pause.
    if (guessAgainTimer_ && state_.guessing.guess &&
        state_.history.position() != state_.guessing.guessedAt && !guessAgainTimer_->isActive())
        guessAgainTimer_->start();
}

// Turning the comparison on without a guess runs the guess as a command over the problems window
// and skips the check. Otherwise the map is checked again into a fresh change, which is then
// applied.
void MainWindow::compareTerrainInProblems(bool compared) {
    state_.guessing.comparedInProblems = compared;
    if (compared && !state_.guessing.guess) {
        runCommand([this](UserQuestions& q) { return guessTerrainNow(state_, q); },
                   windows_.problems);
        return;
    }
    StateChange change;
    checkMapAgain(state_, change);
    apply(change);
}

} // namespace hq
