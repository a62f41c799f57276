#pragma once
#include <string>

namespace hq {

// The text of the help window's first page: its lines, each ended by CR LF.
std::string helpText();

// The how-to of the README (Markdown), whose section "## How to" runs to the
// next heading of that level: the second page. Empty when there is none.
std::string howToSection(const std::string& readme);

// The README's how-to, as the program carries it.
std::string readmeHowTo();

} // namespace hq
