#include "windows/map_problems_window.h"

#include "platform/escape_key.h"
#include "platform/path_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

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
    fix_->setToolTip(QStringLiteral("Complete the road: the hex across gets the road back."));
    remove_ = makeButton(this, "cmdRemove", QStringLiteral("Remove"));
    remove_->setToolTip(QStringLiteral("Take the road that has no partner away."));
    fixAll_ = makeButton(this, "cmdFixAll", QStringLiteral("Fix All"));
    fixAll_->setToolTip(QStringLiteral("Complete every road that has no partner."));
    auto* closeButton = makeButton(this, "cmdClose", QStringLiteral("Close"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {fix_, remove_, fixAll_, closeButton})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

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
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    cancelOnEscape(this, [this] { close(); });
    enableButtons();
}

void MapProblemsWindow::showProblems(const std::vector<MapProblem>& problems) {
    if (problems == problems_) return;
    const int chosen = list_->currentRow();
    problems_ = problems;
    list_->clear();
    for (const MapProblem& problem : problems_)
        list_->addItem(toQString(mapProblemLine(problem)));
    if (chosen >= 0 && !problems_.empty())
        list_->setCurrentRow(std::min(chosen, static_cast<int>(problems_.size()) - 1));
    enableButtons();
}

const MapProblem* MapProblemsWindow::chosenProblem() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(problems_.size())) return nullptr;
    return &problems_[static_cast<std::size_t>(row)];
}

void MapProblemsWindow::enableButtons() {
    const MapProblem* problem = chosenProblem();
    const bool road = problem && isRoadRepair(*problem);
    fix_->setEnabled(road);
    remove_->setEnabled(road);
    fixAll_->setEnabled(std::ranges::any_of(problems_, isRoadRepair));
}

void MapProblemsWindow::closeEvent(QCloseEvent* event) {
    // Kept for the next use; the main window takes the focus again.
    QWidget::closeEvent(event);
    emit closedToMainWindow();
}

} // namespace hq
