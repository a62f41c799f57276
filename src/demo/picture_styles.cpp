/*
 * Maps each PictureStyle to its display name and to the function that paints it.
 */
#include "demo/picture_styles.h"

#include "demo/demo_picture.h"
#include "demo/styled_painting.h"

namespace hq::demo {

std::string_view pictureStyleName(PictureStyle style) {
    switch (style) {
    case PictureStyle::Demo:
        return "demo";
    case PictureStyle::FlatPrint:
        return "flat print";
    case PictureStyle::SoftPaint:
        return "soft paint";
    case PictureStyle::MutedHatching:
        return "muted hatching";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

Canvas drawStyledPicture(const DemoScenario& scenario, PictureStyle style) {
    switch (style) {
    case PictureStyle::FlatPrint:
        return paintFlatPrint(scenario);
    case PictureStyle::SoftPaint:
        return paintSoftColours(scenario);
    case PictureStyle::MutedHatching:
        return paintMutedHatching(scenario);
    case PictureStyle::Demo:
        break;
    }
    // Demo, and any value the switch does not list, use the demo's own painting.
    return drawDemoPicture(scenario);
}

} // namespace hq::demo
