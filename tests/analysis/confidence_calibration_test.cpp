#include "analysis/confidence_calibration.h"

#include <gtest/gtest.h>

namespace hq {
namespace {

TEST(ConfidenceCalibration, LearnsHowOftenEachShareWasRight) {
    std::vector<HeldOutGuess> guesses;
    for (int i = 0; i < 20; ++i)
        guesses.push_back({0.4f, i < 10}); // half right at 0.4
    for (int i = 0; i < 38; ++i)
        guesses.push_back({0.9f, true}); // all right at 0.9
    const ConfidenceCalibration calibration(guesses);
    EXPECT_NEAR(calibration.confidence(0.4f), 11.0f / 22.0f, 1e-6f);
    EXPECT_NEAR(calibration.confidence(0.95f), 39.0f / 40.0f, 1e-6f); // never quite certain
    EXPECT_NEAR(calibration.confidence(0.1f), 11.0f / 22.0f, 1e-6f);  // below all: the lowest
}

TEST(ConfidenceCalibration, NeverFallsAsTheShareRises) {
    // Right at a low share, wrong at a higher one: pooled into one level.
    const ConfidenceCalibration calibration(
        std::vector<HeldOutGuess>{{0.3f, true}, {0.3f, true}, {0.6f, false}, {0.9f, true}});
    float before = 0;
    for (float share = 0; share <= 1.0f; share += 0.05f) {
        EXPECT_GE(calibration.confidence(share), before);
        before = calibration.confidence(share);
    }
}

TEST(ConfidenceCalibration, WithoutHeldOutGuessesTheShareStands) {
    const ConfidenceCalibration calibration(std::vector<HeldOutGuess>{});
    EXPECT_TRUE(calibration.empty());
    EXPECT_EQ(calibration.confidence(0.7f), 0.7f);
}

} // namespace
} // namespace hq
