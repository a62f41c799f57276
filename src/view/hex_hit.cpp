#include "view/hex_hit.h"

#include "view/lattice.h"
#include "view/twips.h"

namespace hq {

void toPicturePixels(HitTestRecord& record, float xTwips, float yTwips, int twipsPerPixelX,
                     int twipsPerPixelY) {
    record.pointerX = twipsToPixels(xTwips, twipsPerPixelX);
    record.pointerY = twipsToPixels(yTwips, twipsPerPixelY);
}

void hexHitTest(HitTestRecord& record) {
    const auto column = bandColumnAt(record.pointerX);
    const auto bandRow = !column            ? std::nullopt
                         : *column % 2 == 0 ? evenColumnRowAt(record.pointerY)
                                            : oddColumnRowAt(record.pointerY);
    // The bands cover only the flat sides' width; in the strips between them,
    // where the slanted sides meet, the hex is the one whose outline holds the
    // pixel, so that nothing inside the map answers with an older hex.
    if (!bandRow) {
        if (const auto hex = hexHoldingPixel(record.pointerX, record.pointerY)) {
            record.hitColumn = hex->column;
            record.hitRow = hex->row;
            return;
        }
    }
    if (!column) return;
    record.hitColumn = *column;
    if (*column % 2 == 0)
        evenColumnRow(record);
    else
        oddColumnRow(record);
}

void evenColumnRow(HitTestRecord& record) {
    if (const auto row = evenColumnRowAt(record.pointerY)) record.hitRow = *row;
}

void oddColumnRow(HitTestRecord& record) {
    if (const auto row = oddColumnRowAt(record.pointerY)) record.hitRow = *row;
}

} // namespace hq
