#pragma once
#include "graphics/palette_remap.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QScrollArea;

namespace hq {

// "Import Picture...": the picture as it will look in the game palette, at
// 100 % with scroll bars, with "Dither" on or off and the mean colour error,
// for the user to accept or cancel. Modal, over the window that owns it.
class PicturePreviewWindow : public QDialog {
    Q_OBJECT
  public:
    // `remap` gives the picture in the game palette, dithered or not; it must
    // stay valid while the window is open.
    using RemapChoice = std::function<RemappedPicture(bool dither)>;
    PicturePreviewWindow(RemapChoice remap, QWidget* owner);

    // The remapping shown now: the one to take after Import.
    const RemappedPicture& shownRemapping() const;

  private:
    void showRemapping();

    RemapChoice remap_;
    // Each remapping is made once, plain and dithered, when first shown.
    std::array<std::optional<RemappedPicture>, 2> remappings_;
    QCheckBox* ditherBox_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
};

} // namespace hq
