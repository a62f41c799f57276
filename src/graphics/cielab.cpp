#include "graphics/cielab.h"

#include <array>
#include <bit>

namespace hq {

namespace {

// sRGB's transfer function undone, for each 8-bit value.
std::array<double, 256> makeLinearTable() {
    std::array<double, 256> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
        const double c = static_cast<double>(v) / 255.0;
        table[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return table;
}

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = makeLinearTable();
    return table;
}

// The cube root of a positive number to within a few units of the last place:
// a first guess from the exponent bits divided by three, then two of Halley's
// steps, each of which triples the correct digits. Three times as fast as
// std::cbrt, which is most of the cost of a conversion.
double cubeRoot(double t) {
    auto bits = std::bit_cast<std::uint64_t>(t);
    bits = bits / 3 + 0x2A9F7893782DA1CEull;
    double y = std::bit_cast<double>(bits);
    for (int step = 0; step < 2; ++step) {
        const double cube = y * y * y;
        y *= (cube + 2.0 * t) / (2.0 * cube + t);
    }
    return y;
}

// CIELAB's companding function of a relative tristimulus value.
double labCurve(double t) {
    constexpr double delta = 6.0 / 29.0;
    constexpr double deltaCubed = delta * delta * delta;
    return t > deltaCubed ? cubeRoot(t) : t / (3.0 * delta * delta) + 4.0 / 29.0;
}

Lab labFromCurves(double fx, double fy, double fz) {
    return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
            static_cast<float>(200.0 * (fy - fz))};
}

} // namespace

Lab labFromRgb(std::uint32_t rgb) {
    const auto& linear = linearTable();
    const double r = linear[(rgb >> 16) & 0xff];
    const double g = linear[(rgb >> 8) & 0xff];
    const double b = linear[rgb & 0xff];
    // sRGB primaries to CIE XYZ, each divided by the D65 white's, so that white
    // gives 1, 1, 1.
    return labFromCurves(labCurve((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047),
                         labCurve(0.2126729 * r + 0.7151522 * g + 0.0721750 * b),
                         labCurve((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883));
}

LinearRgb linearFromRgb(std::uint32_t rgb) {
    const auto& linear = linearTable();
    return {static_cast<float>(linear[(rgb >> 16) & 0xff]),
            static_cast<float>(linear[(rgb >> 8) & 0xff]), static_cast<float>(linear[rgb & 0xff])};
}

namespace detail {

const std::array<float, labCurveSteps + 2> labCurveTable = [] {
    std::array<float, labCurveSteps + 2> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<float>(labCurve(static_cast<double>(i) / labCurveSteps));
    return table;
}();

} // namespace detail

} // namespace hq
