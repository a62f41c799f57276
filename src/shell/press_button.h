#pragma once
// The mouse button of a press on the map, as the editing rules name it.
#include "editing/hex_selection.h"

#include <Qt>
#include <optional>

namespace hq {

inline std::optional<PressButton> pressButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return PressButton::Left;
    case Qt::RightButton:
        return PressButton::Right;
    case Qt::MiddleButton:
        return PressButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace hq
