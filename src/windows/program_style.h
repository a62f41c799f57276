#pragma once
// The platform's style with the menu bar's extension arrows drawn here. The
// style's own arrows are pictures read through the image format plugins, and
// the menu bar asks for them as it is made, so every start paid for loading
// the plugins of every image format before the first window showed.
#include <QProxyStyle>

namespace hq {

class ProgramStyle : public QProxyStyle {
  public:
    ProgramStyle() = default;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace hq
