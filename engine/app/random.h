#pragma once
// The shared random generator. Results depend only on the seed, on every platform (no
// implementation-defined standard distributions), so a seeded run replays exactly.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    /// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1].
    float value();

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
