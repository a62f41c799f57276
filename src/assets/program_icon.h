#pragma once
#include <QIcon>

namespace hq {

// Hexquill's own icon: a quill over a hex, drawn at a few sizes.
QIcon programIcon();

} // namespace hq
