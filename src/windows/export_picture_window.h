#pragma once
#include "editing/picture_export.h"
#include "view/map_picture_layers.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace hq {

// "Export Picture...": which layers the picture shows and its size, before
// the file is chosen. Modal, over the window that owns it; Escape cancels.
class ExportPictureWindow : public QDialog {
    Q_OBJECT
  public:
    // Ticked as `layers` says, with the two sizes offered.
    ExportPictureWindow(const MapPictureLayers& layers, const ExportSizes& sizes, QWidget* owner);

    MapPictureLayers chosenLayers() const;

  private:
    // The strategic square shows the picture and the hex sides alone.
    void showLayersOfSize();

    QCheckBox* hexSides_ = nullptr;
    QCheckBox* terrainOverview_ = nullptr;
    QCheckBox* terrainFill_ = nullptr;
    QCheckBox* roads_ = nullptr;
    QCheckBox* selection_ = nullptr;
    QRadioButton* fullSize_ = nullptr;
    QRadioButton* strategicSquare_ = nullptr;
};

} // namespace hq
