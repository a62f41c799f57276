#pragma once
// The style file: a guess style as readable text, so a map maker can keep,
// share and look into what was learned.
//
//   hexquill-style 1
//   source MAP07.MAP
//   features 83 82 24
//   accuracy 0.9712                      (when it was estimated)
//   calibration 0.41 0.52 0.66 0.9 ...   (pairs: from share, right share)
//   hexes 1716
//   3 0.31623 0 0.5 ...                  (terrain, then the hex's features)
//   sides 420
//   1 0.1 0 ...                          (1 road, 0 none, then the side's features)
//   end
//
// The first line names the format and its version; "features" the numbers of
// hex features, side features and colour groups this build measures, so a
// style of another build is refused rather than misread.
#include "analysis/guess_style.h"

#include <cstdint>
#include <span>
#include <string>

namespace hq {

inline constexpr int styleFileVersion = 1;

std::string styleFileText(const GuessStyle& style);

enum class StyleReadError {
    None,
    NotAStyle,          // the first line is not "hexquill-style N"
    UnsupportedVersion, // a version this build does not read
    OtherFeatures,      // measured by another build: other feature counts
    Malformed,          // a line that does not say what it should (line tells which)
    Empty,              // a style with no hexes to learn from
};

struct StyleReadResult {
    StyleReadError error = StyleReadError::None;
    int line = 0;     // the line the error was found on, from 1
    GuessStyle style; // complete when there is no error
};

// Reads a style file; never trusts a count or number in it beyond what the
// bytes hold.
StyleReadResult readStyleFile(std::span<const std::uint8_t> bytes);

// "is not a Hexquill style file", "is a style file of version 3, this
// Hexquill reads version 1", "line 12 is not what a style file holds", ...
std::string styleReadProblemText(const StyleReadResult& result);

} // namespace hq
