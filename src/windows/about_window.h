#pragma once
#include <QDialog>

namespace hq {

class PlatformServices;

// frmAbout: the program's icon, name, version, description and notices, "OK"
// and "&System Info...". Filled each time it is made; gone when it closes.
class AboutWindow : public QDialog {
    Q_OBJECT
  public:
    AboutWindow(PlatformServices& platform, QWidget* parent);

  private:
    void startSysInfo();

    PlatformServices& platform_;
};

} // namespace hq
