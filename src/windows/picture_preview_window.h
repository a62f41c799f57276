#pragma once
#include "graphics/palette_remap.h"

#include <QDialog>
#include <QPixmap>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QScrollArea;

namespace hq {

// "Import Picture...": the picture as it will look in the game palette, with
// "Dither" on or off and the mean colour error, for the user to accept or
// cancel. It opens at the size of the window that owns it, over it, showing the
// whole picture fitted into it ("Fit"); "100 %" shows it pixel for pixel with
// scroll bars. Modal.
class PicturePreviewWindow : public QDialog {
    Q_OBJECT
  public:
    // `remap` gives the picture in the game palette, dithered or not; it must
    // stay valid while the window is open.
    using RemapChoice = std::function<RemappedPicture(bool dither)>;
    PicturePreviewWindow(RemapChoice remap, QWidget* owner);

    // The remapping shown now: the one to take after Import.
    const RemappedPicture& shownRemapping() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showRemapping();
    // The picture shown at the chosen scale: fitted into the view (never
    // enlarged), or at 100 %.
    void showScale();

    RemapChoice remap_;
    // Each remapping is made once, plain and dithered, when first shown.
    std::array<std::optional<RemappedPicture>, 2> remappings_;
    QCheckBox* ditherBox_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QRadioButton* fit_ = nullptr;
    QRadioButton* actualSize_ = nullptr;
    QPixmap shown_; // the remapped picture at 100 %
};

} // namespace hq
