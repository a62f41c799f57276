#pragma once
#include <string>
#include <string_view>

namespace hq {

// Removes leading and trailing blanks (spaces only, as the settings rules say).
inline std::string trimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace hq
