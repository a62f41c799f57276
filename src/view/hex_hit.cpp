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
