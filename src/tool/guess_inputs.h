#pragma once
// What hexquill-tool guess and learn read before they learn: the map, the
// picture that opening it composes, the features of that picture and the
// example hexes listed for it.
#include "analysis/hex_features.h"
#include "analysis/terrain_guess.h"
#include "document/map_document.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace hq::tool {

// Exit codes of guess and learn: nothing to learn from, an input that cannot
// be read (or an output that cannot be written).
inline constexpr int guessNothingToLearn = 1;
inline constexpr int guessUnreadable = 2;

struct ExampleList {
    std::vector<HexPosition> hexes;
    int badLine = 0; // the first line that is no "COLUMN,ROW" of an overlay hex, from 1
};

// A list of example hexes: one "COLUMN,ROW" a line; blank lines and lines
// starting with # are skipped; columns 0..43 and rows 0..38.
ExampleList parseExampleList(std::string_view text);

struct GuessInputs {
    MapDocument document;
    HexPictureFeatures features;
    std::vector<HexExample> examples; // each known whole from the document
};

// What stands for the examples when no list is given.
enum class WithoutList { NoExamples, EveryHex };

// Reads the MAP file, composes its picture from the folder as opening the map
// does, and reads the examples the list file names (without a list: none, or
// every overlay hex); says on err what could not be read.
std::optional<GuessInputs> readGuessInputs(const std::filesystem::path& map,
                                           const std::filesystem::path& shpFolder,
                                           const std::optional<std::filesystem::path>& list,
                                           WithoutList withoutList, std::ostream& err);

} // namespace hq::tool
