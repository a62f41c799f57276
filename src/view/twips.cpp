#include "view/twips.h"

#include "common/number_text.h"

#include <algorithm>

namespace hq {

namespace {

constexpr double twipsPerInch = 1440.0;
constexpr int usualTwipsPerPixel = 15;

// A factor below one never comes from a real screen; treating it as one keeps
// every division defined.
int usableFactor(int twipsPerPixel) {
    return std::max(1, twipsPerPixel);
}

} // namespace

int twipsPerPixelFor(double dotsPerInch) {
    if (!(dotsPerInch > 0)) return usualTwipsPerPixel;
    return std::max(1, roundHalfEven(twipsPerInch / dotsPerInch));
}

int twipsToPixels(double twips, int twipsPerPixel) {
    return roundHalfEven(twips / usableFactor(twipsPerPixel));
}

float pixelsToTwips(double pixels, int twipsPerPixel) {
    return static_cast<float>(pixels * usableFactor(twipsPerPixel));
}

} // namespace hq
