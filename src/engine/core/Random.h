#pragma once
// Seeded random numbers that come out the same on every platform and compiler: the
// generator (PCG32) and the ways of drawing from it are our own, because the standard
// library's distributions differ between implementations (emscripten's and GCC's give other
// integers for the same seed).
//
// The process has two streams. Game() feeds every choice that can change the game (where
// enemies spawn, where a dropped item lands); Look() feeds what only looks (particles,
// shakes, hit sparks, visual variation). A change to an effect then never changes the game.
//
//   engine::Random::SeedAll(seed);                       // both streams, from the run's seed
//   int spot = engine::Random::Game().Range(0, count);   // 0 .. count-1
//   float a = engine::Random::Look().Range(0.0f, 6.28f);
//
// A Random of its own (a benchmark's scattered obstacles) is a plain value: Random rng(7).
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr std::uint32_t DefaultSeed = 12345u;

    explicit Random(std::uint32_t seed = DefaultSeed, std::uint32_t stream = 0) { Seed(seed, stream); }
    // Restarts the sequence; other streams of one seed are independent sequences.
    void Seed(std::uint32_t seed, std::uint32_t stream = 0);

    // 32 uniform bits.
    std::uint32_t Next();
    // Uniform in [0, 1], on a grid of 2^24 steps (every value a float holds exactly).
    float Value();
    // Uniform in [min, max] for floats.
    float Range(float min, float max);
    // Uniform in [min, max) for integers, without modulo bias; min when the range is empty.
    int Range(int min, int max);

    static Random& Game();
    static Random& Look();
    // Both streams from one seed (the run's --seed).
    static void SeedAll(std::uint32_t seed);

private:
    std::uint64_t _state = 0, _inc = 1;
};

}  // namespace engine
