#pragma once
#include <QWidget>

class QLineEdit;

namespace hq {

class PlatformServices;

// Form6: asks for the number under which the game will find the new tiles.
// Made on first use and afterwards only hidden and shown, so it keeps the last
// number typed; it does not block the main window.
class MapNumberWindow : public QWidget {
    Q_OBJECT
  public:
    MapNumberWindow(PlatformServices& platform, QWidget* parent);

  signals:
    // "Convert BMP" with a number: the typed text without blanks around it.
    void convertChosen(const QString& mapNumberText);

  private:
    void checkNumber(const QString& text);
    void convert();

    PlatformServices& platform_;
    QLineEdit* text1_ = nullptr;
};

} // namespace hq
