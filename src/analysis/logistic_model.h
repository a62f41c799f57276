#pragma once
// A two-class logistic regression with an L2 penalty, fitted by full-batch
// gradient descent from zero weights: the same fit for the same items on every
// machine. Small and quick enough to refit on every guess.
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace hq {

template <std::size_t N> class LogisticModel {
  public:
    // items: features; classes: 1 for the class the model tells the
    // likelihood of, 0 for the other. Each class counts as much as the other
    // in the fit, however many items it has.
    LogisticModel(std::span<const std::array<float, N>* const> items, std::span<const int> classes,
                  float penalty, int rounds, float step) {
        double yesCount = 0;
        for (int c : classes)
            yesCount += c == 1 ? 1 : 0;
        const double noCount = static_cast<double>(classes.size()) - yesCount;
        if (yesCount == 0 || noCount == 0) return;
        const double yesWeight = 0.5 / yesCount;
        const double noWeight = 0.5 / noCount;
        std::array<double, N> gradient{};
        for (int round = 0; round < rounds; ++round) {
            gradient.fill(0.0);
            double biasGradient = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                const bool yes = classes[i] == 1;
                const double error = probability(*items[i]) - (yes ? 1.0 : 0.0);
                const double weight = yes ? yesWeight : noWeight;
                for (std::size_t j = 0; j < N; ++j)
                    gradient[j] += weight * error * (*items[i])[j];
                biasGradient += weight * error;
            }
            for (std::size_t j = 0; j < N; ++j)
                weights_[j] -= step * (gradient[j] + penalty * weights_[j]);
            bias_ -= step * biasGradient;
        }
    }

    double probability(const std::array<float, N>& features) const {
        double sum = bias_;
        for (std::size_t j = 0; j < N; ++j)
            sum += weights_[j] * features[j];
        return 1.0 / (1.0 + std::exp(-sum));
    }

  private:
    std::array<double, N> weights_{};
    double bias_ = 0;
};

} // namespace hq
