#pragma once
// A stand-in for a photograph or a painting, made the same every time: smooth
// light and colour at every scale down to a few pixels, with a little grain, so
// that it holds as many distinct colours as a photograph does.
#include "demo/value_noise.h"
#include "graphics/palette_remap.h"

#include <algorithm>

namespace hq::bench {

inline RgbPicture photoLikePicture(int width, int height) {
    RgbPicture picture{width, height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Light varies most; two colour differences less, as in nature.
            const int light = 128 + demo::fractalNoise(x, y, 512, 9, 11) / 11;
            const int warm = demo::fractalNoise(x, y, 384, 8, 23) / 20;
            const int green = demo::fractalNoise(x, y, 256, 8, 37) / 24;
            const int grain = demo::hashBelow(x, y, 41, 9) - 4;
            const int rgb[3] = {light + warm - green / 2 + grain, light + green + grain,
                                light - warm - green / 2 + grain};
            std::uint32_t pixel = 0;
            for (int value : rgb)
                pixel = pixel << 8 | static_cast<std::uint32_t>(std::clamp(value, 0, 255));
            picture.pixels.push_back(pixel);
        }
    return picture;
}

} // namespace hq::bench
