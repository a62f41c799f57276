/*
 * Builds the map problems window: a problem list, a checkbox for comparing terrain with the
 * picture, and Fix, Remove, Fix All and Close buttons. showProblems takes a Shown record holding
 * the problems, their repairs and two flags. It rebuilds the list only when the problems
 * themselves change, and keeps the chosen row where it can. enableButtons reads the repair at the
 * current row to set the state, caption and tips of Fix and Remove. Clicks and list activation
 * become signals carrying the chosen problem, and closing emits closedToMainWindow.
 */
#include "windows/map_problems_window.h"

#include "platform/path_text.h"
#include "windows/escape_key.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace hq {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

MapProblemsWindow::MapProblemsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmProblems"));
    setWindowTitle(QStringLiteral("Map Problems"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstProblems"));
    list_->setToolTip(QStringLiteral("Doubleclick a problem to see its hex on the map."));
    list_->setMinimumSize(360, 240);

    fix_ = makeButton(this, "cmdFix", QStringLiteral("Fix"));
    remove_ = makeButton(this, "cmdRemove", QStringLiteral("Remove"));
    fixAll_ = makeButton(this, "cmdFixAll", QStringLiteral("Fix All"));
    fixAll_->setToolTip(QStringLiteral("Mend every problem that Fix mends, in one step."));
    auto* closeButton = makeButton(this, "cmdClose", QStringLiteral("Close"));
    compare_ = new QCheckBox(QStringLiteral("Compare terrain with the picture"), this);
    compare_->setObjectName(QStringLiteral("chkCompare"));
    compare_->setToolTip(
        QStringLiteral("List the hexes whose terrain a sure guess from the picture disagrees with "
                       "(Map Settings > Guess Terrain... chooses what it learns from)"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {fix_, remove_, fixAll_, closeButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(compare_);
    layout->addLayout(buttons);

    // Each change of row sets the buttons for the newly chosen problem.
    connect(list_, &QListWidget::currentRowChanged, this, &MapProblemsWindow::enableButtons);
    connect(list_, &QListWidget::itemActivated, this, [this] {
        if (const MapProblem* problem = chosenProblem()) emit goToChosen(problem->hex);
    });
    // The signals carry copies: the list is shown anew while the fix is applied.
    connect(fix_, &QPushButton::clicked, this, [this] {
        if (const MapProblem* problem = chosenProblem()) emit fixChosen(*problem);
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (const MapProblem* problem = chosenProblem()) emit removeChosen(*problem);
    });
    connect(fixAll_, &QPushButton::clicked, this, &MapProblemsWindow::fixAllChosen);
    // clicked, not toggled: setChecked in enableButtons does not emit clicked, so only the user's
    // click reaches compareChosen.
    connect(compare_, &QCheckBox::clicked, this, &MapProblemsWindow::compareChosen);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    cancelOnEscape(this, [this] { close(); });
    // With no row chosen yet, the buttons take the default ProblemRepair.
    enableButtons();
}

void MapProblemsWindow::showProblems(Shown shown) {
    // An identical record changes nothing on screen.
    if (shown == shown_) return;
    // The row is read before clear() resets it.
    const int chosen = list_->currentRow();
    const bool sameLines = shown.problems == shown_.problems;
    shown_ = std::move(shown);
    if (!sameLines) {
        list_->clear();
        for (const MapProblem& problem : shown_.problems)
            list_->addItem(toQString(mapProblemLine(problem)));
        // The old row is clamped to the new list; row 5 with 3 problems left becomes row 2.
        if (chosen >= 0 && !shown_.problems.empty())
            list_->setCurrentRow(std::min(chosen, static_cast<int>(shown_.problems.size()) - 1));
    }
    // Even when the lines are the same, the repairs or flags may have changed, so the buttons are
    // set again.
    enableButtons();
}

const MapProblem* MapProblemsWindow::chosenProblem() const {
    const int row = list_->currentRow();
    // A row outside the shown problems, or none (-1), gives null.
    if (row < 0 || row >= static_cast<int>(shown_.problems.size())) return nullptr;
    return &shown_.problems[static_cast<std::size_t>(row)];
}

void MapProblemsWindow::enableButtons() {
    const int row = list_->currentRow();
    // The repairs may be fewer than the problems; a row past their end gets the default repair.
    const ProblemRepair repair = chosenProblem() && row < static_cast<int>(shown_.repairs.size())
                                     ? shown_.repairs[static_cast<std::size_t>(row)]
                                     : ProblemRepair{};
    fix_->setEnabled(repair.canFix);
    fix_->setText(toQString(repair.fixCaption));
    fix_->setToolTip(toQString(repair.fixTip));
    remove_->setEnabled(repair.canRemove);
    remove_->setToolTip(toQString(repair.removeTip));
    fixAll_->setEnabled(shown_.canFixAll);
    // The checkbox always follows the shown record, not the user's last click.
    compare_->setChecked(shown_.compared);
}

void MapProblemsWindow::closeEvent(QCloseEvent* event) {
    // Kept for the next use; the main window takes the focus again.
    QWidget::closeEvent(event);
    // Emitted after the base class has handled the close.
    emit closedToMainWindow();
}

} // namespace hq
