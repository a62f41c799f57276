#pragma once
#include "document/catalogues.h"
#include "view/window_layout.h"

#include <QGroupBox>
#include <array>

class QLabel;

namespace hq {

class LegendSwatch;

// The legend of the terrain outlines (Frame3, "Terraintypes"): per terrain
// type a ring of its colour (Shape2_n) and its name (Label1_n). It lies over
// the map's frame, so a pointer move over any part of it means the pointer has
// left the map: pointerMoved says so.
class LegendPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit LegendPanel(QWidget* parent = nullptr);

    // Places the panel and its rows for the panel's place in twips.
    void place(const TwipsRect& frame, int twipsPerPixelX, int twipsPerPixelY);

    // Names and colours of the terrain types, the names in a font just small
    // enough that each shows whole in its row (found when the panel shows:
    // most starts never show it, and trying font sizes takes a while).
    void showTerrainTypes(const TerrainCatalogue& terrain);

  signals:
    void pointerMoved();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void fitNames();

    bool namesFitted_ = true;
    std::array<LegendSwatch*, namedTerrainCount> rings_{};
    std::array<QLabel*, namedTerrainCount> names_{};
};

} // namespace hq
