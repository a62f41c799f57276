#pragma once
#include "editing/terrain_guessing.h"

#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace hq {

// "Guess Terrain": where the guess learns from, "Guess", how good it is
// expected to be, and the review of the proposal over the map: "Next Unsure"
// (N), "Accept" of the hex under review (Enter), "Accept All", "Accept Above"
// a confidence, "Save Style...", "Discard". It holds no rules: it shows what it
// is given and says what the user chose. Made once, then hidden and shown.
class GuessWindow : public QWidget {
    Q_OBJECT
  public:
    explicit GuessWindow(QWidget* owner);

    struct Shown {
        GuessSource source = GuessSource::HexesSetByHand;
        int hexesSetByHand = 0;
        QString styleFile; // empty until a style is loaded
        bool roads = true;
        bool guessShown = false;
        int proposed = 0;    // hexes the proposal would change
        QString accuracy;    // "About 97 % of the guessed hexes are right", or why not
        QString reviewedHex; // "12,7" under review, or empty
        bool operator==(const Shown&) const = default;
    };
    void show(const Shown& shown);
    using QWidget::show;

  signals:
    void sourceChosen(GuessSource source);
    void roadsChosen(bool roads);
    void loadStyleChosen();
    void guessChosen();
    void nextUnsureChosen();
    void acceptChosen();
    void acceptAllChosen();
    void acceptAboveChosen(int percent);
    void saveStyleChosen();
    void discardChosen();
    // "Close", Escape, or the window closed by its frame.
    void closedToMainWindow();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QRadioButton* handSet_ = nullptr;
    QRadioButton* wholeMap_ = nullptr;
    QRadioButton* style_ = nullptr;
    QCheckBox* roads_ = nullptr;
    QLabel* accuracy_ = nullptr;
    QLabel* proposed_ = nullptr;
    QPushButton* nextUnsure_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* acceptAll_ = nullptr;
    QPushButton* acceptAbove_ = nullptr;
    QSpinBox* above_ = nullptr;
    QPushButton* saveStyle_ = nullptr;
    QPushButton* discard_ = nullptr;
};

} // namespace hq
