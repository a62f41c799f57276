#pragma once
// Weighing each feature by how well it separates the classes of the labelled
// items (Fisher's ratio: spread between class means over spread within the
// classes), so that a feature that tells this map's classes apart counts more
// than one that only varies.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace hq {

inline constexpr float leastFeatureWeight = 0.1f;
inline constexpr float mostFeatureWeight = 10.0f;

// Factors to multiply scaled features by (square roots of the weights, which
// average 1), from labelled items given as (features, class) pairs. Weights
// learned from few items of the rarest class are pulled towards 1 (as if
// `priorItems` more items had found every feature alike), and all are 1 when
// fewer than two classes have two items each.
template <std::size_t N>
std::array<float, N> separatingFactors(std::span<const std::array<float, N>* const> features,
                                       std::span<const int> classes, int classCount,
                                       float priorItems) {
    std::array<float, N> factors;
    factors.fill(1.0f);
    std::vector<int> count(static_cast<std::size_t>(classCount), 0);
    for (int c : classes)
        ++count[static_cast<std::size_t>(c)];
    const auto wellKnown = std::count_if(count.begin(), count.end(), [](int n) { return n >= 2; });
    if (wellKnown < 2) return factors;
    std::array<float, N> ratio{};
    for (std::size_t j = 0; j < N; ++j) {
        std::vector<double> sum(static_cast<std::size_t>(classCount), 0.0);
        for (std::size_t i = 0; i < features.size(); ++i)
            sum[static_cast<std::size_t>(classes[i])] += (*features[i])[j];
        double overall = 0;
        for (double s : sum)
            overall += s;
        overall /= static_cast<double>(features.size());
        double within = 0;
        double between = 0;
        for (std::size_t i = 0; i < features.size(); ++i) {
            const auto c = static_cast<std::size_t>(classes[i]);
            const double mean = sum[c] / count[c];
            within += ((*features[i])[j] - mean) * ((*features[i])[j] - mean);
            between += (mean - overall) * (mean - overall);
        }
        ratio[j] = static_cast<float>(between / (within + 1e-3 * (between + 1e-9)));
    }
    float mean = 0;
    for (float r : ratio)
        mean += r;
    mean /= static_cast<float>(N);
    if (mean <= 0) return factors;
    int rarest = 0;
    for (int n : count)
        if (n > 0 && (rarest == 0 || n < rarest)) rarest = n;
    const float trust = static_cast<float>(rarest) / (static_cast<float>(rarest) + priorItems);
    for (std::size_t j = 0; j < N; ++j) {
        const float learned = std::clamp(ratio[j] / mean, leastFeatureWeight, mostFeatureWeight);
        factors[j] = std::sqrt(trust * learned + (1.0f - trust));
    }
    return factors;
}

// Features multiplied by their factors and laid out heaviest first, so that a
// distance summed in that order passes a limit as early as it can.
template <std::size_t N> class WeightedLayout {
  public:
    explicit WeightedLayout(const std::array<float, N>& factors) : factors_(factors) {
        for (std::size_t j = 0; j < N; ++j)
            order_[j] = j;
        std::stable_sort(order_.begin(), order_.end(),
                         [&](std::size_t a, std::size_t b) { return factors[a] > factors[b]; });
    }
    std::array<float, N> operator()(const std::array<float, N>& features) const {
        std::array<float, N> result;
        for (std::size_t j = 0; j < N; ++j)
            result[j] = features[order_[j]] * factors_[order_[j]];
        return result;
    }

  private:
    std::array<float, N> factors_;
    std::array<std::size_t, N> order_{};
};

} // namespace hq
