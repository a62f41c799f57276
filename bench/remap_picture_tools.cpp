// The helper of scripts/compare-remap.sh, so that both remappers are judged on
// the same picture by the same measure:
//   remap_picture_tools photo FILE.png [SIDE]   writes the photograph-like picture
//   remap_picture_tools palette FILE.png        writes the game palette, 256 x 1
//   remap_picture_tools error ORIGINAL REMAPPED prints the mean CIE76 difference
#include "graphics/cielab.h"
#include "graphics/composite_bitmap.h"
#include "photo_like_picture.h"

#include <QImage>
#include <cstdio>
#include <string>

namespace {

// Saves the photograph-like picture at side by side pixels in the format Qt takes from the path;
// exit status 0 on success, 1 if saving fails.
int writePhoto(const char* path, int side) {
    const hq::RgbPicture picture = hq::bench::photoLikePicture(side, side);
    QImage image(side, side, QImage::Format_RGB32);
    // Pixels are read row by row at index y * side + x and given full alpha, as RGB32 holds
    // 0xFFRRGGBB.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y,
                           0xFF000000u | picture.pixels[static_cast<std::size_t>(y) * side + x]);
    return image.save(path) ? 0 : 1;
}

int writePalette(const char* path) {
    QImage image(256, 1, QImage::Format_RGB32);
    // One pixel per palette entry, entry k at x = k, all opaque.
    for (int k = 0; k < 256; ++k)
        image.setPixel(k, 0, 0xFF000000u | hq::compositePalette[static_cast<std::size_t>(k)]);
    return image.save(path) ? 0 : 1;
}

int printMeanError(const char* originalPath, const char* remappedPath) {
    // Both files are converted to 32-bit RGB so each scan line reads as QRgb values.
    const QImage original = QImage(originalPath).convertToFormat(QImage::Format_RGB32);
    const QImage remapped = QImage(remappedPath).convertToFormat(QImage::Format_RGB32);
    // A file that fails to load gives a null image; that or differing sizes stop the comparison
    // with exit status 1.
    if (original.isNull() || original.size() != remapped.size()) {
        std::fprintf(stderr, "remap_picture_tools: cannot compare %s and %s\n", originalPath,
                     remappedPath);
        return 1;
    }
    double sum = 0;
    for (int y = 0; y < original.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(original.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(remapped.constScanLine(y));
        // Alpha is masked off before conversion; each pixel adds its CIE76 difference.
        for (int x = 0; x < original.width(); ++x)
            sum += hq::deltaE76(hq::labFromRgb(a[x] & 0xFFFFFF), hq::labFromRgb(b[x] & 0xFFFFFF));
    }
    // The mean over all pixels: a sum of 900 over 100 x 100 pixels prints 0.090.
    std::printf("%.3f\n", sum / (static_cast<double>(original.width()) * original.height()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A missing command reads as empty and falls through to the usage text with exit status 2;
    // photo takes an optional side, else fullPictureSide.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "photo" && (argc == 3 || argc == 4))
        return writePhoto(argv[2], argc == 4 ? std::stoi(argv[3]) : hq::fullPictureSide);
    if (command == "palette" && argc == 3) return writePalette(argv[2]);
    if (command == "error" && argc == 4) return printMeanError(argv[2], argv[3]);
    std::fprintf(stderr, "usage: remap_picture_tools photo FILE.png [SIDE] | palette FILE.png | "
                         "error ORIGINAL REMAPPED\n");
    return 2;
}
