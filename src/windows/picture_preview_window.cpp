/*
 * Shows a modal preview of a picture remapped to the game palette before it is imported. The
 * remap_ callback produces a RemappedPicture without or with dithering. The two results are kept
 * in remappings_, slot 0 plain and slot 1 dithered, and each is computed only the first time it is
 * asked for. showRemapping turns the slot chosen by the Dither box into the pixmap shown_.
 * showScale then shows that pixmap fitted to the viewport or at full size, and the viewport's
 * event filter runs it again on every resize while Fit is chosen. shownRemapping gives the caller
 * the slot matching the Dither box.
 */
#include "windows/picture_preview_window.h"

#include "graphics/composite_bitmap.h"
#include "platform/busy_pointer.h"
#include "render/map_picture.h"
#include "windows/owned_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hq {

namespace {

// One decimal place: a mean error of 3.14159 reads "Mean colour error (CIE76): 3.1".
QString errorText(double meanError) {
    return QStringLiteral("Mean colour error (CIE76): %1").arg(meanError, 0, 'f', 1);
}

} // namespace

PicturePreviewWindow::PicturePreviewWindow(RemapChoice remap, QWidget* owner)
    : QDialog(owner), remap_(std::move(remap)) {
    setObjectName(QStringLiteral("PicturePreview"));
    setWindowTitle(QStringLiteral("Hexquill, Import Picture"));
    setModal(true);

    // Created without a parent; setWidget hands it to the scroll area.
    pictureLabel_ = new QLabel;
    pictureLabel_->setObjectName(QStringLiteral("PreviewPicture"));
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("PreviewScroll"));
    scrollArea_->setWidget(pictureLabel_);
    scrollArea_->setAlignment(Qt::AlignCenter);

    ditherBox_ = new QCheckBox(QStringLiteral("Dither"), this);
    ditherBox_->setObjectName(QStringLiteral("DitherBox"));
    ditherBox_->setToolTip(
        QStringLiteral("Mix game colours so that areas keep their colour on average"));
    errorLabel_ = new QLabel(this);
    errorLabel_->setObjectName(QStringLiteral("MeanError"));
    errorLabel_->setToolTip(
        QStringLiteral("How far the pixels are from their game colours on average (CIELAB "
                       "distance); dithering raises it while areas keep their colour"));
    // Turning Dither back off shows the cached slot 0 again without calling remap_.
    connect(ditherBox_, &QCheckBox::toggled, this, &PicturePreviewWindow::showRemapping);

    fit_ = new QRadioButton(QStringLiteral("Fit"), this);
    fit_->setObjectName(QStringLiteral("FitButton"));
    fit_->setToolTip(QStringLiteral("The whole picture in the window"));
    fit_->setChecked(true);
    actualSize_ = new QRadioButton(QStringLiteral("100 %"), this);
    actualSize_->setObjectName(QStringLiteral("ActualSizeButton"));
    actualSize_->setToolTip(QStringLiteral("Each pixel of the picture as one of the screen"));
    auto* scales = new QButtonGroup(this);
    scales->addButton(fit_);
    scales->addButton(actualSize_);
    // Only Fit's toggle is connected. Because the two buttons are exclusive, choosing "100 %" also
    // unchecks Fit, so this one connection covers both.
    connect(fit_, &QRadioButton::toggled, this, &PicturePreviewWindow::showScale);
    scrollArea_->viewport()->installEventFilter(this); // the fitted picture follows its size

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* import =
        buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("ImportButton"));
    import->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(fit_);
    choices->addWidget(actualSize_);
    choices->addSpacing(24);
    choices->addWidget(ditherBox_);
    choices->addStretch();
    choices->addWidget(errorLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea_, 1);
    layout->addLayout(choices);
    layout->addWidget(buttons);

    // As large as the owner, over it: the more of the picture shows.
    if (owner) resize(owner->window()->size());
    placeOverOwner(this, owner);
    // The Dither box starts unchecked, so construction computes slot 0 straight away.
    showRemapping();
}

bool PicturePreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Resize && fit_->isChecked())
        showScale();
    return QDialog::eventFilter(watched, event);
}

// Requires the slot for the current Dither state to be filled. The constructor fills slot 0, and
// checking Dither fills slot 1.
const RemappedPicture& PicturePreviewWindow::shownRemapping() const {
    return *remappings_[ditherBox_->isChecked() ? 1 : 0];
}

void PicturePreviewWindow::showRemapping() {
    const bool dither = ditherBox_->isChecked();
    std::optional<RemappedPicture>& remapping = remappings_[dither ? 1 : 0];
    // The busy pointer lasts only for the remap_ call. A slot once filled, even with an error
    // result, is never computed again.
    if (!remapping) {
        const BusyPointer busy;
        remapping = remap_(dither);
    }
    errorLabel_->setText(errorText(remapping->meanError));
    // On a failed remapping the error text still changes, but shown_ and the label keep whatever
    // was shown before.
    if (remapping->error != RemapError::None) return;
    const Canvas& canvas = remapping->canvas;
    shown_ = QPixmap::fromImage(
        pictureFromCanvas(canvas, gamePaletteHeader(canvas.width, canvas.height)));
    showScale();
}

void PicturePreviewWindow::showScale() {
    // Empty until some remapping has succeeded; before that, scale changes and resizes do nothing.
    if (shown_.isNull()) return;
    const bool fitted = fit_->isChecked();
    // With Fit chosen the bars never show, so the viewport's full size is the room the picture is
    // fitted to.
    const Qt::ScrollBarPolicy bars = fitted ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    scrollArea_->setHorizontalScrollBarPolicy(bars);
    scrollArea_->setVerticalScrollBarPolicy(bars);
    const QSize room = scrollArea_->viewport()->size();
    // Fit only ever shrinks. A 2000 × 1000 picture in an 800 × 600 room becomes 800 × 400, while a
    // 400 × 300 picture stays at full size.
    if (fitted && (shown_.width() > room.width() || shown_.height() > room.height()))
        pictureLabel_->setPixmap(
            shown_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        pictureLabel_->setPixmap(shown_);
    // The label takes the pixmap's size, which is what the scroll area scrolls over at 100 %.
    pictureLabel_->adjustSize();
}

} // namespace hq
