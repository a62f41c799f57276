#pragma once
// "Guess Terrain...": the terrain and roads of the map guessed from its
// picture, learned from the hexes set by hand, from every hex of the map, or
// from a saved style. A guess is a proposal beside the map, drawn over it and
// never in it, until the user accepts it, all or part, as one undo step.
#include "analysis/guess_style.h"
#include "analysis/hex_features.h"
#include "analysis/terrain_guess.h"
#include "editing/state_change.h"
#include "editing/user_questions.h"
#include "editing/zoom_commands.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hq {

struct ProgramState;
struct ViewSpan;

enum class GuessSource {
    HexesSetByHand, // the hexes set by hand in this map since it was opened or made
    WholeMap,       // every hex of this map, as it is: a finished map
    Style,          // a style saved from another map, and the hexes set by hand
};

struct TerrainGuessing {
    GuessSource source = GuessSource::HexesSetByHand;
    std::shared_ptr<const GuessStyle> style; // the loaded style, if any
    std::string styleFile;                   // its file's name, for the window
    bool roads = true;                       // guess the roads too
    // What the picture shows hex by hex: worked out at the first guess on a
    // picture, forgotten when another picture is shown.
    std::shared_ptr<const HexPictureFeatures> features;
    std::optional<TerrainGuess> guess; // the proposal, while there is one
    std::size_t guessedAt = 0;         // the history's position it was made at
    int reviewed = -1;                 // the overlay hex "Next Unsure" went to last
    // The overlay hexes set by hand since the map was opened or made: painted,
    // filled, assigned, given roads or mended, whether or not that changed them.
    std::bitset<overlayCount> setByHand;
    // Map Problems lists hexes whose terrain a sure guess contradicts.
    bool comparedInProblems = false;
};

// A hex of the grid (row * 45 + column) the user has just set by hand; and
// those hexes of this map since it was opened or made, each known whole
// (terrain and road bits as the map has them now), in overlay order.
void markSetByHand(ProgramState& state, int gridIndex);
std::vector<HexExample> hexesSetByHand(const ProgramState& state);

// "Guess": works out the guess from what the source learns from, and shows
// it as a proposal. Tells the user and shows nothing when there is nothing to
// learn from. Changes nothing in the map.
StateChange guessTerrainNow(ProgramState& state, UserQuestions& questions);

// The guess again after the map changed (a correction makes an example); does
// nothing without a guess.
StateChange guessAgain(ProgramState& state);

// "Discard": the proposal goes.
StateChange discardGuess(ProgramState& state);

// "Accept", "Accept All", "Accept Above": the proposal of the overlay hexes
// `accept` picks goes into the map as one undo step, "Guess Terrain (1,630
// hexes)"; the rest stays proposed.
StateChange acceptGuesses(ProgramState& state, const std::function<bool(int overlayIndex)>& accept);
StateChange acceptAllGuesses(ProgramState& state);
StateChange acceptGuessesAbove(ProgramState& state, int percent);
StateChange acceptReviewedGuess(ProgramState& state);

// "Next Unsure": the proposed hex after the last reviewed one, from the least
// sure to the surest, alone selected and scrolled into view.
StateChange reviewNextUnsure(ProgramState& state, ViewSpan view);

// How many hexes are proposed, and the guess's estimated share of them right.
int proposedHexCount(const ProgramState& state);

// "Save Style...": what the source teaches, saved as a style file the user
// names. "Load Style...": a style file, which becomes the source.
StateChange saveGuessStyle(ProgramState& state, UserQuestions& questions);
StateChange loadGuessStyle(ProgramState& state, UserQuestions& questions);

// Another map or picture is shown: what was worked out from the old one, and
// which hexes were set by hand, goes.
void forgetGuessPicture(ProgramState& state);

// The hover line's addition over a proposed hex: " - Guess: Forest 93 % (or Hill)".
std::string guessHoverText(const ProgramState& state, int column, int row);

// "Guess Terrain (1,630 hexes)".
std::string guessStepName(int hexes);

} // namespace hq
