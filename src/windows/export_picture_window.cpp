/*
 * Builds the modal Export Picture dialog from a MapPictureLayers value and the two offered sizes,
 * and reads the ticks back through chosenLayers. Each layer flag has its own check box. The
 * strategic flag picks which radio button starts checked. showLayersOfSize disables every layer
 * box but hex sides while the strategic square is chosen; it runs once during construction and
 * again on each toggle of that button.
 */
#include "windows/export_picture_window.h"

#include "windows/owned_window.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hq {

namespace {

QCheckBox* addLayer(QVBoxLayout* layout, const char* name, const QString& caption, bool ticked) {
    // The box is made without a parent; adding it to the group box's layout gives it that box as
    // parent.
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(ticked);
    layout->addWidget(box);
    return box;
}

QString sizeText(int width, int height) {
    return QStringLiteral("%1 x %2").arg(width).arg(height);
}

} // namespace

ExportPictureWindow::ExportPictureWindow(const MapPictureLayers& layers, const ExportSizes& sizes,
                                         QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmExportPicture"));
    setWindowTitle(QStringLiteral("Hexquill, Export Picture"));
    setModal(true);

    auto* layerBox = new QGroupBox(QStringLiteral("Layers"), this);
    auto* layerList = new QVBoxLayout(layerBox);
    hexSides_ = addLayer(layerList, "ExportHexSides", QStringLiteral("Hex sides"), layers.hexSides);
    terrainOverview_ = addLayer(layerList, "ExportTerrainOverview",
                                QStringLiteral("Terrain overview"), layers.terrainOverview);
    terrainFill_ = addLayer(layerList, "ExportTerrainFill", QStringLiteral("Terrain fill"),
                            layers.terrainFill);
    roads_ = addLayer(layerList, "ExportRoads", QStringLiteral("Roads"), layers.roads);
    selection_ =
        addLayer(layerList, "ExportSelection", QStringLiteral("Selection"), layers.selection);

    auto* sizeBox = new QGroupBox(QStringLiteral("Size"), this);
    auto* sizeList = new QVBoxLayout(sizeBox);
    // Both radio buttons end up children of the same group box, so checking one unchecks the
    // other.
    fullSize_ = new QRadioButton(QStringLiteral("The whole picture, ") +
                                 sizeText(sizes.width, sizes.height));
    fullSize_->setObjectName(QStringLiteral("ExportFullSize"));
    strategicSquare_ = new QRadioButton(QStringLiteral("The strategic view, ") +
                                        sizeText(sizes.strategicSide, sizes.strategicSide));
    strategicSquare_->setObjectName(QStringLiteral("ExportStrategicView"));
    (layers.strategicSquare ? strategicSquare_ : fullSize_)->setChecked(true);
    sizeList->addWidget(fullSize_);
    sizeList->addWidget(strategicSquare_);
    // toggled fires on both check and uncheck, so the layer boxes follow the switch either way.
    connect(strategicSquare_, &QRadioButton::toggled, this, &ExportPictureWindow::showLayersOfSize);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton =
        buttons->addButton(QStringLiteral("Export..."), QDialogButtonBox::AcceptRole);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(layerBox);
    layout->addWidget(sizeBox);
    layout->addWidget(buttons);
    // The starting radio button was checked before the connection existed, so this call sets the
    // layer boxes for that first state.
    showLayersOfSize();
    placeOverOwner(this, owner);
    // However it closes, the owner takes the keyboard again.
    focusOwnerWhenHidden(this, owner);
}

MapPictureLayers ExportPictureWindow::chosenLayers() const {
    MapPictureLayers layers;
    layers.hexSides = hexSides_->isChecked();
    layers.terrainOverview = terrainOverview_->isChecked();
    layers.terrainFill = terrainFill_->isChecked();
    layers.roads = roads_->isChecked();
    layers.selection = selection_->isChecked();
    // Disabled boxes are still read, so their ticks come back exactly as they were set.
    layers.strategicSquare = strategicSquare_->isChecked();
    return layers;
}

void ExportPictureWindow::showLayersOfSize() {
    // Hex sides is left out of the loop, so it stays enabled at both sizes.
    const bool overlayShown = !strategicSquare_->isChecked();
    for (QCheckBox* box : {terrainOverview_, terrainFill_, roads_, selection_})
        box->setEnabled(overlayShown);
}

} // namespace hq
