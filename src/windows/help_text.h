#pragma once
#include <string>

namespace hq {

// The text of the help window: its lines, each ended by CR LF.
std::string helpText();

} // namespace hq
