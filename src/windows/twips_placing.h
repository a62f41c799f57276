#pragma once
#include "view/twips.h"
#include "view/window_layout.h"

#include <QRect>
#include <algorithm>

namespace hq {

// A control's place in twips as pixels of the screen's twips factors; a control
// is never less than a pixel wide or high.
inline QRect pixelRect(const TwipsRect& rect, int twipsPerPixelX, int twipsPerPixelY) {
    return {twipsToPixels(rect.left, twipsPerPixelX), twipsToPixels(rect.top, twipsPerPixelY),
            std::max(1, twipsToPixels(rect.width, twipsPerPixelX)),
            std::max(1, twipsToPixels(rect.height, twipsPerPixelY))};
}

} // namespace hq
