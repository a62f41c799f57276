/*
 * Builds and lays out the terrain legend: one coloured ring and one name label per named terrain
 * type, placed in twips converted to pixels. showTerrainTypes fills in names and colours. Fitting
 * the label fonts is put off through namesFitted_ until the panel is visible, either at once or at
 * its next showEvent. The panel and every child route their events through this object's filter,
 * and mouse tracking is on for all of them, so a plain move over any part of the frame emits
 * pointerMoved.
 */
#include "windows/legend_panel.h"

#include "platform/path_text.h"
#include "windows/font_fitting.h"
#include "windows/legend_swatch.h"
#include "windows/twips_placing.h"

#include <QEvent>
#include <QLabel>

namespace hq {

LegendPanel::LegendPanel(QWidget* parent) : QGroupBox(QStringLiteral("Terraintypes"), parent) {
    setObjectName(QStringLiteral("Frame3"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    installEventFilter(this);
    for (int i = 0; i < namedTerrainCount; ++i) {
        auto* ring = new LegendSwatch(this);
        ring->setObjectName(QStringLiteral("Shape2_%1").arg(i));
        ring->setMouseTracking(true);
        ring->installEventFilter(this);
        rings_[i] = ring;

        auto* name = new QLabel(this);
        name->setObjectName(QStringLiteral("Label1_%1").arg(i));
        name->setMouseTracking(true);
        name->installEventFilter(this);
        names_[i] = name;
    }
}

void LegendPanel::place(const TwipsRect& frame, int twipsPerPixelX, int twipsPerPixelY) {
    setGeometry(pixelRect(frame, twipsPerPixelX, twipsPerPixelY));
    // Ring and name per terrain type, the last row a little lower.
    for (int i = 0; i < namedTerrainCount; ++i) {
        // Rows 0 to 15 step down 292 twips from 240, so row 15 lies at 240 + 292 × 15 = 4620; any
        // later row sits at 4920, 300 below it.
        const int ringTop = i < 16 ? 240 + 292 * i : 4920;
        rings_[i]->setGeometry(pixelRect({120, ringTop, 255, 255}, twipsPerPixelX, twipsPerPixelY));
        // The name runs to the frame's inner edge.
        names_[i]->setGeometry(
            pixelRect({480, ringTop, frame.width - 480 - 60, 255}, twipsPerPixelX, twipsPerPixelY));
    }
}

void LegendPanel::showTerrainTypes(const TerrainCatalogue& terrain) {
    for (int i = 0; i < namedTerrainCount; ++i) {
        const QString name = toQString(terrain.terrainNames[i]);
        const ColourValue colour = terrain.terrainColours[i];
        names_[i]->setText(name);
        rings_[i]->setColour(QColor(redOf(colour), greenOf(colour), blueOf(colour)));
        rings_[i]->setAccessibleName(name);
    }
    // The fit is marked stale first, so a hidden panel fits its names only when showEvent next
    // runs.
    namesFitted_ = false;
    if (isVisible()) fitNames();
}

void LegendPanel::showEvent(QShowEvent* event) {
    QGroupBox::showEvent(event);
    if (!namesFitted_) fitNames();
}

void LegendPanel::fitNames() {
    // The labels are passed together, so fitLabelFonts gets every row at once.
    fitLabelFonts(QList<QLabel*>(names_.begin(), names_.end()));
    namesFitted_ = true;
}

bool LegendPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) emit pointerMoved();
    // The event is never consumed, so the panel and its children still handle their own moves.
    return QGroupBox::eventFilter(watched, event);
}

} // namespace hq
