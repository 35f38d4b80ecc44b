#include "engine/core/Random.h"

#include <utility>

namespace engine {

namespace {
constexpr std::uint64_t Multiplier = 6364136223846793005ull;
constexpr std::uint32_t GameStream = 1, LookStream = 2;
}  // namespace

void Random::Seed(std::uint32_t seed, std::uint32_t stream) {
    // PCG's own seeding: the stream picks the (odd) increment, the seed the start.
    _state = 0;
    _inc = (static_cast<std::uint64_t>(stream) << 1u) | 1u;
    Next();
    _state += seed;
    Next();
}

std::uint32_t Random::Next() {
    const std::uint64_t old = _state;
    _state = old * Multiplier + _inc;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // 24 bits fit a float's mantissa; the division is exact at both ends and correctly
    // rounded between, so every IEEE platform gives the same float.
    return static_cast<float>(Next() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    const float offset = (max - min) * Value();
    return min + offset;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-and-reject: the high half of a 64-bit product is uniform once the
    // few low halves that would favour some results are drawn again.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32u));
}

Random& Random::Game() {
    static Random r(DefaultSeed, GameStream);
    return r;
}

Random& Random::Look() {
    static Random r(DefaultSeed, LookStream);
    return r;
}

void Random::SeedAll(std::uint32_t seed) {
    Game().Seed(seed, GameStream);
    Look().Seed(seed, LookStream);
}

}  // namespace engine
