// hexquill-tool guess: the terrain (and roads) of every hex that is no example,
// guessed from the map's picture, written as a new MAP file; and hexquill-tool
// learn: a style file of what a map's picture says about its terrain and roads.
#include "analysis/guessed_map.h"
#include "analysis/style_file.h"
#include "common/file_io.h"
#include "document/map_file.h"
#include "tool/guess_inputs.h"
#include "tool/tool_command_parts.h"
#include "tool/tool_commands.h"

#include <cmath>

namespace hq::tool {

namespace {

// Writes through writeFileAtomically. On failure it puts the path and the reason on err and
// returns false, which the callers turn into guessUnreadable.
bool writeOrSay(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                std::ostream& err) {
    if (const FileOutcome written = writeFileAtomically(path, bytes); !written) {
        err << "hexquill-tool: cannot write " << path.string() << ": "
            << fileErrorText(written.error) << "\n";
        return false;
    }
    return true;
}

// Views the string's characters as bytes without copying, so the span is valid only while text
// lives. The callers pass it straight into writeOrSay while the temporary string still exists.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reading and parsing can each fail, each with its own message; either gives nothing, and runGuess
// then exits with guessUnreadable.
std::optional<GuessStyle> readStyle(const std::filesystem::path& path, std::ostream& err) {
    const FileRead read = readFile(path);
    if (!read) {
        err << "hexquill-tool: cannot read " << path.string() << ": " << fileErrorText(read.error)
            << "\n";
        return std::nullopt;
    }
    StyleReadResult style = readStyleFile(read.bytes);
    if (style.error != StyleReadError::None) {
        err << "hexquill-tool: " << path.string() << " " << styleReadProblemText(style) << "\n";
        return std::nullopt;
    }
    return std::move(style.style);
}

// "0.934": confidences to three places, whatever the locale.
std::string threePlaces(float value) {
    // Rounds to thousandths, then splits off the whole part and left-pads the fraction to three
    // digits: 0.9336 gives 934, printed "0.934"; 0.05 gives 50, whose digits "50" are padded to
    // "050".
    const long thousandths = std::lround(static_cast<double>(value) * 1000.0);
    std::string digits = std::to_string(thousandths % 1000);
    return std::to_string(thousandths / 1000) + "." + std::string(3 - digits.size(), '0') + digits;
}

std::string reportText(const TerrainGuess& guess) {
    std::string text = "column,row,terrain,confidence,second\n";
    // One CSV line for each overlay hex that is not an example, in overlay index order;
    // overlayColumn and overlayRow turn the index back into a position.
    for (int i = 0; i < overlayCount; ++i) {
        const HexGuess& hex = guess.hexes[static_cast<std::size_t>(i)];
        if (hex.example) continue;
        text += std::to_string(overlayColumn(i)) + "," + std::to_string(overlayRow(i)) + "," +
                std::to_string(hex.terrain) + "," + threePlaces(hex.confidence) + "," +
                std::to_string(hex.second) + "\n";
    }
    return text;
}

std::string accuracyText(std::optional<float> accuracy) {
    if (!accuracy) return "estimated accuracy unknown (too few examples)";
    // The fraction times 1000 counts tenths of a percent: 0.9234 gives 923, printed as "92.3 %".
    const long tenths = std::lround(static_cast<double>(*accuracy) * 1000.0);
    return "estimated accuracy " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) +
           " %";
}

} // namespace

int runGuess(const GuessCommandOptions& options, std::ostream& out, std::ostream& err) {
    // Without a list, guess has no examples (NoExamples), so it can learn from a style alone.
    std::optional<GuessInputs> inputs = readGuessInputs(
        options.map, options.shpFolder, options.examples, WithoutList::NoExamples, err);
    if (!inputs) return guessUnreadable;
    const std::vector<HexExample>& examples = inputs->examples;
    std::optional<GuessStyle> style;
    if (options.style) {
        style = readStyle(*options.style, err);
        if (!style) return guessUnreadable;
    }
    // Guessing needs at least one example or a style; with neither it exits with
    // guessNothingToLearn, which is 1.
    if (examples.empty() && !style) {
        err << "hexquill-tool: nothing to learn from: no example hexes and no style\n";
        return guessNothingToLearn;
    }
    // The style is passed as a pointer, null when none was given; options.roads goes in as the
    // guessing option.
    const TerrainGuess guess =
        guessTerrain(inputs->features, examples, style ? &*style : nullptr, {options.roads});
    // The MAP file is written before the report, so a report that cannot be written still leaves
    // the new MAP file in place.
    if (!writeOrSay(options.output, encodeMapFile(guessedDocument(inputs->document, guess)), err))
        return guessUnreadable;
    if (options.report && !writeOrSay(*options.report, bytesOf(reportText(guess)), err))
        return guessUnreadable;
    // Every overlay hex that is not an example was guessed, so the count is overlayCount minus
    // exampleCount.
    out << "guessed " << overlayCount - guess.exampleCount << " hexes from " << guess.exampleCount
        << " examples" << (style ? " and a style" : "") << ", "
        << accuracyText(guess.estimatedAccuracy) << "\n";
    return toolSucceeded;
}

int runLearn(const LearnCommandOptions& options, std::ostream& out, std::ostream& err) {
    std::optional<GuessInputs> inputs = readGuessInputs(
        options.map, options.shpFolder, options.examples, WithoutList::EveryHex, err);
    if (!inputs) return guessUnreadable;
    const GuessStyle style =
        learnStyle(inputs->features, inputs->examples, options.map.filename().string());
    // An empty style.hexes means there was nothing to learn from, and the style file is not
    // written.
    if (style.hexes.empty()) {
        err << "hexquill-tool: nothing to learn from: no example hexes with a picture\n";
        return guessNothingToLearn;
    }
    if (!writeOrSay(options.output, bytesOf(styleFileText(style)), err)) return guessUnreadable;
    out << "learned from " << style.hexes.size() << " hexes and " << style.sides.size()
        << " hex sides, " << accuracyText(style.estimatedAccuracy) << "\n";
    return toolSucceeded;
}

} // namespace hq::tool
