#include "view/hit_test.h"

#include "common/number_text.h"

#include <algorithm>

namespace hq {

namespace {

constexpr int lastColumn = 43;
constexpr int lastBandX = 45 * lastColumn - 1; // right end of column 43's band
constexpr int lastEvenColumnY = 1924;          // bottom of row 38 in an even column
constexpr int lastOddColumnY = 1949;           // bottom of row 38 in an odd column

// The column whose flat-side band holds x, or -1 between and beyond the bands.
// Odd column c covers x + 30 in [45c, 45c + 29], even column c covers
// x + 30 in [45c + 1, 45c + 30], so one division finds the only candidate.
int bandColumn(int x) {
    if (x < 0 || x > lastBandX) return -1;
    if (x <= 5) return 0;
    const int shifted = x + 30;
    const int column = shifted / 45;
    const int offset = shifted % 45;
    if (column < 1 || column > lastColumn) return -1;
    const bool inBand = column % 2 == 1 ? offset <= 29 : offset >= 1 && offset <= 30;
    return inBand ? column : -1;
}

float toPixels(float twips, int twipsPerPixel) {
    // A factor below one never comes from a real screen; treating it as one keeps
    // the division defined.
    return twips / static_cast<float>(std::max(1, twipsPerPixel));
}

} // namespace

void toPicturePixels(HitTestRecord& record, float xTwips, float yTwips, int twipsPerPixelX,
                     int twipsPerPixelY) {
    record.pointerX = roundHalfEven(toPixels(xTwips, twipsPerPixelX));
    record.pointerY = roundHalfEven(toPixels(yTwips, twipsPerPixelY));
}

void hexHitTest(HitTestRecord& record) {
    const int column = bandColumn(record.pointerX);
    if (column < 0) return;
    record.hitColumn = column;
    if (column % 2 == 0)
        evenColumnRow(record);
    else
        oddColumnRow(record);
}

void evenColumnRow(HitTestRecord& record) {
    const int y = record.pointerY;
    if (y < 0 || y > lastEvenColumnY) return;
    // Even columns sit half a hex higher: row 0 is only its lower half, 0..24.
    record.hitRow = (y + 25) / 50;
}

void oddColumnRow(HitTestRecord& record) {
    const int y = record.pointerY;
    if (y < 0 || y > lastOddColumnY) return;
    record.hitRow = y / 50;
}

} // namespace hq
