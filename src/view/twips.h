#pragma once
// Twips (1/1440 inch) are the unit controls are placed in and pointer positions
// are reported in; pictures are measured in pixels. The program keeps the
// screen's whole-number factors once (twipsPerPixelX/Y of the editor state) and
// converts only through these functions.
namespace hq {

// The factor of a screen with this many dots per inch, rounded halves to even;
// 15 for the usual 96.
int twipsPerPixelFor(double dotsPerInch);

// Twips to pixels, rounded to the nearest whole pixel, halves to even.
int twipsToPixels(double twips, int twipsPerPixel);

// Pixels to twips, as the window system reports a pointer position.
float pixelsToTwips(double pixels, int twipsPerPixel);

} // namespace hq
