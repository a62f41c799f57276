/*
 * Learns a rising step function from held-out guesses whose answers are known. Guesses are sorted
 * by share, and neighbouring blocks whose right rate falls are pooled. Each block's rate is pulled
 * toward one half, and the steps are then forced not to fall. confidence looks up the step that
 * covers a share.
 */
#include "analysis/confidence_calibration.h"

#include <algorithm>

namespace hq {

ConfidenceCalibration::ConfidenceCalibration(std::vector<HeldOutGuess> guesses) {
    if (guesses.empty()) return;
    // stable_sort keeps guesses with equal shares in their given order.
    std::stable_sort(
        guesses.begin(), guesses.end(),
        [](const HeldOutGuess& a, const HeldOutGuess& b) { return a.share < b.share; });
    struct Block {
        float fromShare;
        double right;
        double count;
    };
    std::vector<Block> blocks;
    for (const HeldOutGuess& guess : guesses) {
        blocks.push_back({guess.share, guess.right ? 1.0 : 0.0, 1.0});
        while (blocks.size() > 1) {
            Block& last = blocks.back();
            Block& before = blocks[blocks.size() - 2];
            // Blocks are merged while the earlier rate is at least the later one, so equal rates
            // merge too. Each block starts at the share of its first, lowest guess.
            if (before.right / before.count < last.right / last.count) break;
            before.right += last.right;
            before.count += last.count;
            blocks.pop_back();
        }
    }
    for (const Block& block : blocks)
        steps_.push_back(
            {block.fromShare, static_cast<float>((block.right + 1.0) / (block.count + 2.0))});
    // The prior pulls small runs towards one half; keep the steps rising.
    for (std::size_t i = 1; i < steps_.size(); ++i)
        steps_[i].rightShare = std::max(steps_[i].rightShare, steps_[i - 1].rightShare);
}

float ConfidenceCalibration::confidence(float share) const {
    if (steps_.empty()) return share;
    const auto after =
        std::upper_bound(steps_.begin(), steps_.end(), share,
                         [](float s, const CalibrationStep& step) { return s < step.fromShare; });
    // A share below the first step takes the first step's value.
    if (after == steps_.begin()) return steps_.front().rightShare;
    return std::prev(after)->rightShare;
}

} // namespace hq
