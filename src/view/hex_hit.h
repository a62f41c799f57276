#pragma once

namespace hq {

// The pointer in picture pixels and the last hex the hit test found. The hex
// always names an overlay hex; positions outside the map area that no column
// band takes keep it.
struct HitTestRecord {
    int pointerX = 0;
    int pointerY = 0;
    int hitColumn = 0;
    int hitRow = 0;
};

// Converts a pointer position in twips to picture pixels (halves to even).
void toPicturePixels(HitTestRecord& record, float xTwips, float yTwips, int twipsPerPixelX,
                     int twipsPerPixelY);

// Finds the hex under (pointerX, pointerY) by the flat-side column bands, and
// between them, inside the map area, as the hex whose outline holds the pixel.
void hexHitTest(HitTestRecord& record);
void evenColumnRow(HitTestRecord& record);
void oddColumnRow(HitTestRecord& record);

} // namespace hq
