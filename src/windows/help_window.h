#pragma once
#include <QWidget>

class QPlainTextEdit;

namespace hq {

// Form4: how to use Hexquill, in a text box the user may write in, and "close";
// a second page tells every command as the README does. Made once and
// afterwards only hidden and shown, so what was typed stays.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent);

  signals:
    void closedToMainWindow();

  private:
    void closeToMainWindow();
};

} // namespace hq
