// The map problems window: going to a problem's hex and mending one-sided roads
// from its list. The list itself follows the map in apply.
#include "editing/problem_commands.h"
#include "editing/program_state.h"
#include "platform/owned_window.h"
#include "shell/main_window.h"
#include "windows/map_problems_window.h"
#include "windows/map_viewport.h"

#include <QAction>

namespace hq {

void MainWindow::connectProblems() {
    connect(problemsItem_, &QAction::triggered, this, &MainWindow::openProblems);
}

void MainWindow::openProblems() {
    if (!problemsWindow_) {
        problemsWindow_ = new MapProblemsWindow(this);
        connect(problemsWindow_, &MapProblemsWindow::goToChosen, this, [this](HexPosition hex) {
            apply(goToProblemHex(state_, hex, mapViewport_->shownSpan()));
        });
        connect(problemsWindow_, &MapProblemsWindow::fixChosen, this,
                [this](const MapProblem& problem) {
                    apply(completeRoad(state_, problem.hex, problem.side));
                });
        connect(problemsWindow_, &MapProblemsWindow::removeChosen, this,
                [this](const MapProblem& problem) {
                    apply(removeRoad(state_, problem.hex, problem.side));
                });
        connect(problemsWindow_, &MapProblemsWindow::fixAllChosen, this,
                [this] { apply(completeAllRoads(state_)); });
        connect(problemsWindow_, &MapProblemsWindow::closedToMainWindow, this,
                [this] { activateWindow(); });
    }
    problemsWindow_->showProblems(state_.problems);
    showInFront(problemsWindow_, this);
}

} // namespace hq
