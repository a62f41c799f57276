// The map problems window: going to a problem's hex and mending problems from
// its list. The list itself follows the map in apply.
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "shell/main_window.h"
#include "windows/map_area.h"
#include "windows/map_problems_window.h"
#include "windows/map_viewport.h"
#include "windows/owned_window.h"

namespace hq {

// Made and connected once; each call refreshes the list and raises it in front of the main window.
void MainWindow::openProblems() {
    if (!windows_.problems) {
        auto* problems = new MapProblemsWindow(this);
        windows_.problems = problems;
        shareShortcutsWith(problems);
        // The hex is shown within the viewport's current span before the window is moved. In the
        // strategic view no hex rectangle is looked up.
        connect(problems, &MapProblemsWindow::goToChosen, this, [this](HexPosition hex) {
            apply(goToProblemHex(state_, hex, mapViewport_->shownSpan()));
            // The list never covers the hex it went to.
            if (!state_.view.strategicView)
                moveAsideFrom(windows_.problems, mapArea_->hexRectOnScreen(hex));
        });
        connect(problems, &MapProblemsWindow::fixChosen, this,
                [this](const MapProblem& problem) { apply(fixProblem(state_, problem)); });
        connect(problems, &MapProblemsWindow::removeChosen, this,
                [this](const MapProblem& problem) { apply(removeProblem(state_, problem)); });
        connect(problems, &MapProblemsWindow::fixAllChosen, this,
                [this] { apply(fixAllProblems(state_)); });
        // The compare toggle goes straight to the guess code, which may first run a guess.
        connect(problems, &MapProblemsWindow::compareChosen, this,
                &MainWindow::compareTerrainInProblems);
        connect(problems, &MapProblemsWindow::closedToMainWindow, this,
                [this] { activateWindow(); });
    }
    showProblemList();
    showInFront(windows_.problems, this);
}

// Does nothing until the window has been opened once. repairs is filled in the same order as
// problems, one for each, so entry i of repairs belongs to problem i.
void MainWindow::showProblemList() {
    if (!windows_.problems) return;
    MapProblemsWindow::Shown shown{
        state_.problems, {}, canFixAll(state_), state_.guessing.comparedInProblems};
    for (const MapProblem& problem : state_.problems)
        shown.repairs.push_back(problemRepair(state_, problem));
    windows_.problems->showProblems(std::move(shown));
}

} // namespace hq
