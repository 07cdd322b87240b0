#pragma once
#include <cstdint>

namespace eng {

// Seeded, platform-independent random source (xoshiro128** seeded through splitmix64).
// Gameplay and particles each own one, so effects never disturb a fight's course.
class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed);

    uint32_t next();
    // Whole number from lo up to but not including hi. With the bounds swapped, a value from
    // hi up to but not including lo. Equal bounds give lo.
    int range(int lo, int hi);
    // Real number between the bounds, both included, in either order.
    float range(float lo, float hi);
    float value() { return range(0.0f, 1.0f); }

    uint64_t state() const;  // for state hashes

private:
    uint32_t s_[4]{};
};

}  // namespace eng
