#include "windows/picture_preview_window.h"

#include "graphics/composite_bitmap.h"
#include "platform/busy_pointer.h"
#include "render/map_picture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace hq {

namespace {

QString errorText(double meanError) {
    return QStringLiteral("Mean colour error (CIE76): %1").arg(meanError, 0, 'f', 1);
}

} // namespace

PicturePreviewWindow::PicturePreviewWindow(RemapChoice remap, QWidget* owner)
    : QDialog(owner), remap_(std::move(remap)) {
    setObjectName(QStringLiteral("PicturePreview"));
    setWindowTitle(QStringLiteral("Hexquill, Import Picture"));
    setModal(true);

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
    connect(ditherBox_, &QCheckBox::toggled, this, &PicturePreviewWindow::showRemapping);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* import =
        buttons->addButton(QStringLiteral("Import"), QDialogButtonBox::AcceptRole);
    import->setObjectName(QStringLiteral("ImportButton"));
    import->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(ditherBox_);
    choices->addStretch();
    choices->addWidget(errorLabel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scrollArea_, 1);
    layout->addLayout(choices);
    layout->addWidget(buttons);

    // The scroll area asks for the whole picture when it is small, and for a
    // part with scroll bars when it is large.
    showRemapping();
}

const RemappedPicture& PicturePreviewWindow::shownRemapping() const {
    return *remappings_[ditherBox_->isChecked() ? 1 : 0];
}

void PicturePreviewWindow::showRemapping() {
    const bool dither = ditherBox_->isChecked();
    std::optional<RemappedPicture>& remapping = remappings_[dither ? 1 : 0];
    if (!remapping) {
        const BusyPointer busy;
        remapping = remap_(dither);
    }
    errorLabel_->setText(errorText(remapping->meanError));
    if (remapping->error != RemapError::None) return;
    const Canvas& canvas = remapping->canvas;
    pictureLabel_->setPixmap(QPixmap::fromImage(
        pictureFromCanvas(canvas, gamePaletteHeader(canvas.width, canvas.height))));
    pictureLabel_->adjustSize();
}

} // namespace hq
