/*
 * Builds the road-direction window from a fixed design in 15-twips pixels and scales every place
 * with the screen's twips factors. If the caption needs more room, it then widens the window
 * evenly. The eight boxes follow the order of RoadChecks, which checks() reads back. Use, Cancel,
 * Escape and closing by the frame all go through answer(), which emits one of used or cancelled
 * and then closes; the window deletes itself on close.
 */
#include "windows/road_window.h"

#include "platform/path_text.h"
#include "view/lattice.h"
#include "view/twips.h"
#include "windows/escape_key.h"
#include "windows/owned_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>

namespace hq {

namespace {

// The window's design, in pixels at 15 twips per pixel.
constexpr int designTwipsPerPixel = 15;
constexpr QSize clientSize(160, 202);

struct BoxPlace {
    const char* caption;
    QPoint at;
    bool changeable;
};
// Check1..Check8, placed as a compass around the hex.
constexpr std::array<BoxPlace, 8> boxPlaces{{
    {"N", {64, 0}, true},
    {"NE", {112, 24}, true},
    {"E", {128, 56}, false},
    {"SE", {112, 88}, true},
    {"S", {64, 112}, true},
    {"SW", {24, 88}, true},
    {"W", {8, 56}, false},
    {"NW", {24, 24}, true},
}};
// Built from two corners, both inside it: 134 by 113 design pixels.
constexpr QRect hexPlace(QPoint(8, 8), QPoint(141, 120));
constexpr QRect labelPlace(0, 136, 153, 33);
constexpr QRect usePlace(8, 176, 65, 25);
constexpr QRect cancelPlace(88, 176, 65, 25);

// Image1: the hexagon, drawn stretched over its place behind the boxes.
class HexPicture : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        // Scales the box's corner points so that the last one lands on the widget's last pixel;
        // the added 0.5 puts the one-pixel pen on pixel centres.
        const double sx = (width() - 1) / double(hexBoxWidth - 1);
        const double sy = (height() - 1) / double(hexBoxHeight - 1);
        QPolygonF hexagon;
        for (const PixelPoint& corner : hexCornersInBox)
            hexagon << QPointF(corner.x * sx + 0.5, corner.y * sy + 0.5);
        painter.drawPolygon(hexagon);
    }
};

} // namespace

RoadWindow::RoadWindow(const std::string& caption, const RoadChecks& checks, int twipsPerPixelX,
                       int twipsPerPixelY)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Set/Clear Road Directions"));
    setAttribute(Qt::WA_DeleteOnClose);

    // Places are kept in the design's pixels and converted for this screen.
    auto scaled = [&](const QRect& rect) {
        // A design pixel becomes twips at 15 per pixel, then screen pixels with this screen's
        // factor for that axis.
        auto x = [&](int pixels) {
            return twipsToPixels(pixels * designTwipsPerPixel, twipsPerPixelX);
        };
        auto y = [&](int pixels) {
            return twipsToPixels(pixels * designTwipsPerPixel, twipsPerPixelY);
        };
        return QRect(x(rect.left()), y(rect.top()), x(rect.width()), y(rect.height()));
    };
    setFixedSize(scaled(QRect(QPoint(), clientSize)).size());

    auto* hex = new HexPicture(this);
    hex->setObjectName(QStringLiteral("Image1"));
    hex->setGeometry(scaled(hexPlace));

    // Box i stands for RoadChecks element i, so the compass order must match the order
    // roadMaskFromChecks reads.
    for (std::size_t i = 0; i < boxPlaces.size(); ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(boxPlaces[i].caption), this);
        box->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        box->setChecked(checks[i]);
        box->setEnabled(boxPlaces[i].changeable);
        // Each box keeps its natural size; only its top-left corner is scaled, by way of a 1 by 1
        // rectangle.
        box->adjustSize();
        box->move(scaled(QRect(boxPlaces[i].at, QSize(1, 1))).topLeft());
        boxes_[i] = box;
    }

    auto* label = new QLabel(toQString(caption), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(scaled(labelPlace));

    auto* use = new QPushButton(QStringLiteral("Use"), this);
    use->setObjectName(QStringLiteral("Command1"));
    use->setGeometry(scaled(usePlace));
    // Enter presses Use.
    use->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    cancel->setGeometry(scaled(cancelPlace));
    connect(use, &QPushButton::clicked, this, [this] { answer(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { answer(false); });
    cancelOnEscape(this, [this] { answer(false); });

    // Wider than the design where the caption needs it, the compass in the middle.
    const int extra = captionWidth(this) - width();
    if (extra > 0) {
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->x() + extra / 2, child->y());
        setFixedSize(width() + extra, height());
    }
}

RoadChecks RoadWindow::checks() const {
    RoadChecks checks{};
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        checks[i] = boxes_[i]->isChecked();
    return checks;
}

void RoadWindow::answer(bool use) {
    // The close() below brings on closeEvent, which calls answer(false) again; this guard keeps
    // cancelled from following used.
    if (answered_) return;
    answered_ = true;
    if (use)
        emit used(roadMaskFromChecks(checks()));
    else
        emit cancelled();
    close();
}

void RoadWindow::closeEvent(QCloseEvent* event) {
    // Closed by its frame: the same as "Cancel", so the main window comes back.
    answer(false);
    // By then answer has run, so the close goes ahead and WA_DeleteOnClose deletes the window.
    QWidget::closeEvent(event);
}

} // namespace hq
