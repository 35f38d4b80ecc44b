#pragma once
// The one seeded generator every random choice goes through, so a run can be repeated.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed) { Gen().seed(seed); }
    // Uniform in [0, 1].
    static float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Gen()); }
    // Uniform in [min, max] for floats.
    static float Range(float min, float max) {
        if (max < min) std::swap(min, max);
        return min + (max - min) * Value();
    }
    // Uniform in [min, max) for integers; min when the range is empty.
    static int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(Gen());
    }

private:
    static std::mt19937& Gen() {
        static std::mt19937 g(12345u);
        return g;
    }
};

}  // namespace engine
