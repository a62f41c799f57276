/*
 * Runs the terrain guess: it learns from example hexes or a loaded style, shows the result as a
 * proposal on the overlay, and turns accepted parts into one undoable edit. The examples are
 * either the hexes set by hand or every hex of the map. The picture features are computed once and
 * cached in state.guessing until forgetGuessPicture drops them. makeGuess stores the guess with
 * the current history position and refreshes both the overlay and the problem check. Every accept
 * function goes through acceptGuesses. reviewNextUnsure steps through the proposed hexes from
 * least to most sure, with state.guessing.reviewed holding the last one and -1 meaning none.
 */
#include "editing/terrain_guessing.h"

#include "analysis/guess_evaluation.h"
#include "analysis/guessed_map.h"
#include "analysis/style_file.h"
#include "common/blank_trim.h"
#include "common/file_io.h"
#include "editing/edit_history.h"
#include "editing/problem_commands.h"
#include "editing/program_state.h"

#include <algorithm>
#include <cmath>

namespace hq {

namespace {

// A style file is some hundreds of kilobytes; nothing larger is read.
constexpr std::size_t largestStyleFile = 64u << 20;

// WholeMap learns from every hex; any other source, Style included, takes the hexes set by hand.
std::vector<HexExample> examplesOf(const ProgramState& state) {
    if (state.guessing.source == GuessSource::WholeMap) return everyHexExample(state.document);
    return hexesSetByHand(state);
}

// The style is passed only when Style is the source, and it is still null if none is held.
const GuessStyle* styleOf(const ProgramState& state) {
    return state.guessing.source == GuessSource::Style ? state.guessing.style.get() : nullptr;
}

// Measured from the canvas and picture size on first use and then shared, which is why the state
// is not const here. forgetGuessPicture resets the cache so that a new picture is measured again.
const HexPictureFeatures& featuresOf(ProgramState& state) {
    TerrainGuessing& guessing = state.guessing;
    if (!guessing.features)
        guessing.features = std::make_shared<const HexPictureFeatures>(hexPictureFeatures(
            state.canvas, state.editor.pictureWidth, state.editor.pictureHeight));
    return *guessing.features;
}

// The proposal drawn over the map: every hex accepting would change, with its
// guessed terrain where that changes and the roads it would add.
void showProposal(ProgramState& state, StateChange& change) {
    // Both arrays are cleared first so that hexes no longer proposed vanish. The whole overlay is
    // redrawn because any hex may have changed, and without a guess the proposal stays empty.
    Overlay& overlay = state.overlay;
    overlay.proposalShown.fill(false);
    overlay.proposalRoadSides.fill(0);
    change.wholeOverlay = true;
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    if (!guess) return;
    for (const GuessedHexChange& hexChange :
         acceptedGuessChanges(state.document, *guess, [](int) { return true; })) {
        // gridIndex runs row by row: if gridColumns were 10, index 23 would be column 3, row 2.
        const int column = hexChange.gridIndex % gridColumns;
        const int row = hexChange.gridIndex / gridColumns;
        const auto index = static_cast<std::size_t>(overlayIndex(column, row));
        const HexGuess& hex = guess->hexes[index];
        // A hex whose only change is its roads is not marked shown, but the road sides it would
        // gain are still set below.
        overlay.proposalShown[index] = hexChange.after.terrain != hexChange.before.terrain;
        overlay.proposalColour[index] = terrainColourOf(state.terrain, hex.terrain);
        // Confidence from 0 to 1 becomes a rounded, clamped percent: 0.876 gives 88, and 1.2 gives
        // 100.
        overlay.proposalConfidence[index] =
            static_cast<std::uint8_t>(std::clamp(std::lround(hex.confidence * 100), 0L, 100L));
        for (const HexSide side : hexSides)
            if ((hexChange.after.roads & roadBit(side)) &&
                !(hexChange.before.roads & roadBit(side)))
                overlay.proposalRoadSides[index] |= sideFlag(side);
    }
}

// The overlay hexes the proposal would change, least sure first.
std::vector<int> proposedHexes(const ProgramState& state) {
    std::vector<int> hexes;
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    if (!guess) return hexes;
    for (const GuessedHexChange& change :
         acceptedGuessChanges(state.document, *guess, [](int) { return true; }))
        hexes.push_back(
            overlayIndex(change.gridIndex % gridColumns, change.gridIndex / gridColumns));
    // The order is by confidence, rising, with ties broken by index. This gives the total order
    // that reviewNextUnsure steps through.
    std::ranges::sort(hexes, [&](int a, int b) {
        const float ca = guess->hexes[static_cast<std::size_t>(a)].confidence;
        const float cb = guess->hexes[static_cast<std::size_t>(b)].confidence;
        return ca != cb ? ca < cb : a < b;
    });
    return hexes;
}

StateChange makeGuess(ProgramState& state) {
    TerrainGuessing& guessing = state.guessing;
    const std::vector<HexExample> examples = examplesOf(state);
    guessing.guess = guessTerrain(featuresOf(state), examples, styleOf(state), {guessing.roads});
    guessing.guessedAt = state.history.position();
    StateChange change;
    showProposal(state, change);
    checkMapAgain(state, change); // the problems may compare the map with the guess
    return change;
}

std::string withThousands(int number) {
    // Built forward, a digit at a time: GCC 12 takes an insert into the
    // string for an overlapping copy (-Wrestrict).
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        // For "1234567", a comma goes before '2' (6 digits left) and before '5' (3 left), giving
        // "1,234,567". The '-' check keeps "-123" from becoming "-,123".
        if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string mapName(const ProgramState& state) {
    if (!state.editor.mapFilePath.empty()) return state.editor.mapFilePath.filename().string();
    return state.editor.currentMapFile.empty() ? std::string("a new map")
                                               : state.editor.currentMapFile;
}

} // namespace

// Hexes outside the overlay are ignored.
void markSetByHand(ProgramState& state, int gridIndex) {
    const int column = gridIndex % gridColumns;
    const int row = gridIndex / gridColumns;
    if (isOverlayHex({column, row}))
        state.guessing.setByHand.set(static_cast<std::size_t>(overlayIndex(column, row)));
}

std::vector<HexExample> hexesSetByHand(const ProgramState& state) {
    std::vector<HexExample> examples;
    for (int index = 0; index < overlayCount; ++index) {
        if (!state.guessing.setByHand.test(static_cast<std::size_t>(index))) continue;
        const HexPosition hex{overlayColumn(index), overlayRow(index)};
        const HexRecord& record = state.document.hex(hex.column, hex.row);
        examples.push_back({hex, record.terrain, record.roads});
    }
    return examples;
}

StateChange guessTerrainNow(ProgramState& state, UserQuestions& questions) {
    // There is nothing to learn from only when there are no example hexes and no style is in use.
    if (examplesOf(state).empty() && !styleOf(state)) {
        questions.tell("There is nothing to learn from yet: give a few hexes of each kind their "
                       "terrain by hand (paint, fill or assign it), or learn from every hex of "
                       "this map or from a style.");
        return {};
    }
    StateChange change;
    questions.whileBusy([&] { change = makeGuess(state); });
    // The review starts again from the least sure hex of the new guess.
    state.guessing.reviewed = -1;
    return change;
}

// This acts only while a guess exists. If the examples and the style are both gone, the guess is
// discarded rather than left standing.
StateChange guessAgain(ProgramState& state) {
    if (!state.guessing.guess) return {};
    if (examplesOf(state).empty() && !styleOf(state)) return discardGuess(state);
    return makeGuess(state);
}

StateChange discardGuess(ProgramState& state) {
    state.guessing.guess.reset();
    state.guessing.reviewed = -1;
    StateChange change;
    showProposal(state, change);
    checkMapAgain(state, change);
    return change;
}

// `accept` receives overlay indices. A field that a hex keeps unchanged goes into neither edit;
// each edit pairs the before values in `hexes` with the after values in afterEach, in the same
// order.
StateChange acceptGuesses(ProgramState& state, const std::function<bool(int)>& accept) {
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    if (!guess) return {};
    const std::vector<GuessedHexChange> changes =
        acceptedGuessChanges(state.document, *guess, accept);
    if (changes.empty()) return {};
    HexEdit terrain{.field = HexField::Terrain};
    HexEdit roads{.field = HexField::Roads};
    for (const GuessedHexChange& change : changes) {
        const auto grid = static_cast<std::uint16_t>(change.gridIndex);
        if (change.after.terrain != change.before.terrain) {
            terrain.hexes.push_back({grid, change.before.terrain});
            terrain.afterEach.push_back(change.after.terrain);
        }
        if (change.after.roads != change.before.roads) {
            roads.hexes.push_back({grid, change.before.roads});
            roads.afterEach.push_back(change.after.roads);
        }
    }
    // Terrain and roads form one history step, named by the number of hexes changed, so one undo
    // takes both back.
    StateChange change = makeEditStep(state, {{std::move(terrain), std::move(roads)},
                                              guessStepName(static_cast<int>(changes.size()))});
    showProposal(state, change); // what is accepted is no proposal any more
    return change;
}

StateChange acceptAllGuesses(ProgramState& state) {
    return acceptGuesses(state, [](int) { return true; });
}

// Confidence is compared as a percent: with 80, a hex at 0.85 is accepted and one at 0.75 is not.
StateChange acceptGuessesAbove(ProgramState& state, int percent) {
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    if (!guess) return {};
    return acceptGuesses(state, [&](int index) {
        return guess->hexes[static_cast<std::size_t>(index)].confidence * 100 >= percent;
    });
}

StateChange acceptReviewedGuess(ProgramState& state) {
    const int reviewed = state.guessing.reviewed;
    if (reviewed < 0) return {};
    return acceptGuesses(state, [reviewed](int index) { return index == reviewed; });
}

// The next hex comes after the last reviewed one in the (confidence, index) order. With A at 0.4,
// then B and C at 0.6 with C's index higher, B leads to C, and C wraps round to A. A reviewed hex
// that is no longer proposed still places the walk by its confidence.
StateChange reviewNextUnsure(ProgramState& state, ViewSpan view) {
    const std::vector<int> hexes = proposedHexes(state);
    if (hexes.empty()) return {};
    const auto& guess = *state.guessing.guess;
    const int last = state.guessing.reviewed;
    auto after = [&](int index) {
        if (last < 0) return true;
        const float c = guess.hexes[static_cast<std::size_t>(index)].confidence;
        const float cl = guess.hexes[static_cast<std::size_t>(last)].confidence;
        return c != cl ? c > cl : index > last;
    };
    const auto next = std::ranges::find_if(hexes, after);
    const int chosen = next != hexes.end() ? *next : hexes.front(); // round again
    state.guessing.reviewed = chosen;
    return goToProblemHex(state, {overlayColumn(chosen), overlayRow(chosen)}, view);
}

int proposedHexCount(const ProgramState& state) {
    return static_cast<int>(proposedHexes(state).size());
}

StateChange saveGuessStyle(ProgramState& state, UserQuestions& questions) {
    const std::vector<HexExample> examples = state.guessing.source == GuessSource::WholeMap
                                                 ? everyHexExample(state.document)
                                                 : hexesSetByHand(state);
    if (examples.empty()) {
        questions.tell("There is nothing to learn a style from yet: set a few hexes by hand, or "
                       "learn from every hex of this map.");
        return {};
    }
    const std::string stem = std::filesystem::path(mapName(state)).stem().string();
    const std::string chosen =
        questions.chooseFileToSave({state.editor.folders.mapfolder, "Hexquill styles|*.style",
                                    "Save Terrain Style As", stem + ".style"});
    // A blank answer cancels. An extension is added only when the name has none, so "forest"
    // becomes "forest.style" and "forest.txt" stays as it is.
    if (trimBlanks(chosen).empty()) return {};
    std::filesystem::path path(chosen);
    if (!path.has_extension()) path += ".style";
    FileOutcome written;
    // Learning and writing both run while the program shows it is busy. Only a failure is
    // reported; success returns no change.
    questions.whileBusy([&] {
        const GuessStyle style = learnStyle(featuresOf(state), examples, mapName(state));
        const std::string text = styleFileText(style);
        written = writeFileAtomically(
            path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
    if (!written)
        questions.tell("The style could not be saved as " + path.string() + " (" +
                       fileErrorText(written.error) + ").");
    return {};
}

StateChange loadGuessStyle(ProgramState& state, UserQuestions& questions) {
    const std::string chosen = questions.chooseFileToOpen(
        {state.editor.folders.mapfolder, "Hexquill styles|*.style", "Load Terrain Style", {}});
    if (trimBlanks(chosen).empty()) return {};
    const std::filesystem::path path(chosen);
    // The read is capped at largestStyleFile.
    const FileRead file = readFile(path, largestStyleFile);
    if (!file) {
        questions.tell("The style " + path.string() + " can't be read (" +
                       fileErrorText(file.error) + ").");
        return {};
    }
    StyleReadResult read = readStyleFile(file.bytes);
    if (read.error != StyleReadError::None) {
        questions.tell("The style " + path.string() +
                       " can't be used: " + styleReadProblemText(read) + ".");
        return {};
    }
    // The style becomes the source at once, but no new guess is made here.
    TerrainGuessing& guessing = state.guessing;
    guessing.style = std::make_shared<const GuessStyle>(std::move(read.style));
    guessing.styleFile = path.filename().string();
    guessing.source = GuessSource::Style;
    return {};
}

// Everything tied to the picture goes: the hand-set marks, the cached features, the guess, the
// review position and the drawn proposal. The loaded style is kept.
void forgetGuessPicture(ProgramState& state) {
    state.guessing.setByHand.reset();
    state.guessing.features.reset();
    state.guessing.guess.reset();
    state.guessing.reviewed = -1;
    state.overlay.proposalShown.fill(false);
    state.overlay.proposalRoadSides.fill(0);
}

std::string guessHoverText(const ProgramState& state, int column, int row) {
    const std::optional<TerrainGuess>& guess = state.guessing.guess;
    // Hexes outside the overlay and hexes that served as examples get no text.
    if (!guess || !isOverlayHex({column, row})) return {};
    const auto index = static_cast<std::size_t>(overlayIndex(column, row));
    const HexGuess& hex = guess->hexes[index];
    if (hex.example) return {};
    // The percent is truncated here, not rounded as on the overlay, so 0.876 reads "87 %". The
    // second choice is named only when it differs.
    std::string text = " - Guess: " + terrainNameOf(state.terrain, hex.terrain) + " " +
                       std::to_string(static_cast<int>(hex.confidence * 100)) + " %";
    if (hex.second != hex.terrain) text += " (or " + terrainNameOf(state.terrain, hex.second) + ")";
    return text;
}

// For example "Guess Terrain (1 hex)" or "Guess Terrain (1,234 hexes)".
std::string guessStepName(int hexes) {
    return "Guess Terrain (" + withThousands(hexes) + (hexes == 1 ? " hex)" : " hexes)");
}

} // namespace hq
