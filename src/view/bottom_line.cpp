#include "view/bottom_line.h"

#include <algorithm>

namespace hq {

BottomLinePlaces placeBottomLine(const BottomLineRoom& room) {
    BottomLinePlaces places;
    // What lies on the line from the size box rightwards stays there.
    int leftmost = room.sizeBox.shown() ? room.sizeBox.left : room.lineRight;
    int rightEnd = room.sizeBox.shown() ? room.sizeBox.right() : room.lineLeft;
    // After the size box, while the sliders leave that room free.
    auto fitsAfter = [&](int width) {
        return !room.slidersShown && rightEnd + room.gap + width <= room.lineRight;
    };
    // Before what lies on the line already, while the text keeps its room.
    auto fitsBefore = [&](int width) {
        return leftmost - room.gap - width - room.gap >= room.lineLeft + room.textNeeds;
    };
    for (const auto& [width, span] :
         {std::pair{room.zoomWidth, &places.zoomBox}, std::pair{room.toolWidth, &places.toolBox}}) {
        if (width <= 0) continue;
        if (fitsAfter(width)) {
            *span = {rightEnd + room.gap, width};
            rightEnd = span->right();
        } else if (fitsBefore(width)) {
            *span = {leftmost - room.gap - width, width};
            leftmost = span->left;
        }
    }
    places.textEnd = std::max(room.lineLeft, leftmost - room.gap);
    return places;
}

} // namespace hq
