#pragma once
// A scenario painted in one of several ways, as different map makers would:
// the demo's own painting, a flat print, soft painted colours and muted
// hatching. Every style puts each hex's terrain and roads where the scenario
// says; they differ in how a terrain looks.
#include "demo/demo_scenario.h"
#include "graphics/canvas.h"

#include <array>
#include <string_view>

namespace hq::demo {

enum class PictureStyle {
    Demo,          // the demo map's textures and colour families
    FlatPrint,     // flat crisp colours, symbols for the kinds of land, red roads
    SoftPaint,     // noisy painted textures, blurred edges, dithered into the palette
    MutedHatching, // paper and ink: greys told apart by their hatching
};

inline constexpr std::array<PictureStyle, 4> pictureStyles{
    PictureStyle::Demo, PictureStyle::FlatPrint, PictureStyle::SoftPaint,
    PictureStyle::MutedHatching};

std::string_view pictureStyleName(PictureStyle style);

// The scenario's 1920 x 1920 picture in the game palette; the same every time.
Canvas drawStyledPicture(const DemoScenario& scenario, PictureStyle style);

} // namespace hq::demo
