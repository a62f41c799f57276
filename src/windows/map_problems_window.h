#pragma once
#include "analysis/map_problems.h"

#include <QWidget>
#include <vector>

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

    // Shows `problems` in place of the list shown; the line chosen stays chosen
    // where it can (the same place in the list), so that "Fix" can be pressed
    // again and again down a list.
    void showProblems(const std::vector<MapProblem>& problems);

  signals:
    void goToChosen(HexPosition hex);
    void fixChosen(MapProblem problem);
    void removeChosen(MapProblem problem);
    void fixAllChosen();
    // "Close", Escape, or the window closed by its frame.
    void closedToMainWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    const MapProblem* chosenProblem() const;
    void enableButtons();

    std::vector<MapProblem> problems_;
    QListWidget* list_ = nullptr;
    QPushButton* fix_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* fixAll_ = nullptr;
};

} // namespace hq
