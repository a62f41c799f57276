#pragma once
// Turning the share of votes a guess won into how often such guesses are right:
// learned from guesses of held-out examples, whose answers are known.
#include <utility>
#include <vector>

namespace hq {

struct HeldOutGuess {
    float share = 0; // the share of votes the guess won
    bool right = false;
};

// From this share of votes on, this share of guesses was right.
struct CalibrationStep {
    float fromShare = 0;
    float rightShare = 0;
    friend bool operator==(const CalibrationStep&, const CalibrationStep&) = default;
};

// Right guesses per share, rising with the share (pool adjacent violators),
// each run of guesses counted with one right and one wrong guess more, so
// that a handful of right guesses never claims certainty.
class ConfidenceCalibration {
  public:
    ConfidenceCalibration() = default;
    explicit ConfidenceCalibration(std::vector<HeldOutGuess> guesses);
    // Steps learned before (a style keeps them), sorted by rising share.
    explicit ConfidenceCalibration(std::vector<CalibrationStep> steps) : steps_(std::move(steps)) {}

    bool empty() const { return steps_.empty(); }
    const std::vector<CalibrationStep>& steps() const { return steps_; }

    // The confidence of a guess that won this share; the share itself while
    // nothing was learned.
    float confidence(float share) const;

  private:
    std::vector<CalibrationStep> steps_; // by rising fromShare
};

} // namespace hq
