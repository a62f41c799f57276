#pragma once
#include "analysis/map_problems.h"
#include "editing/problem_commands.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace hq {

// "Map Problems": the problems of the open map, one line each ("12,7: road NE
// has no partner in 13,6"), with "Fix", "Remove", "Fix All" and "Close". It
// holds no rules: it shows the list it is given and says what the user chose.
// Made once and afterwards only hidden and shown.
class MapProblemsWindow : public QWidget {
    Q_OBJECT
  public:
    explicit MapProblemsWindow(QWidget* owner);

    // What is shown: the problems, what each line's buttons offer, and whether
    // "Fix All" has anything to mend.
    struct Shown {
        std::vector<MapProblem> problems;
        std::vector<ProblemRepair> repairs; // one for each problem
        bool canFixAll = false;
        bool compared = false; // with the picture
        bool operator==(const Shown&) const = default;
    };
    // Shows `shown` in place of the list shown; the line chosen stays chosen
    // where it can (the same place in the list), so that "Fix" can be pressed
    // again and again down a list.
    void showProblems(Shown shown);

  signals:
    void goToChosen(HexPosition hex);
    void fixChosen(MapProblem problem);
    void removeChosen(MapProblem problem);
    void fixAllChosen();
    // "Compare terrain with the picture" switched on or off.
    void compareChosen(bool compared);
    // "Close", Escape, or the window closed by its frame.
    void closedToMainWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const MapProblem* chosenProblem() const;
    void enableButtons();

    Shown shown_;
    QListWidget* list_ = nullptr;
    QPushButton* fix_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* fixAll_ = nullptr;
    QCheckBox* compare_ = nullptr;
};

} // namespace hq
