/*
 * Keeps four 32-bit words that reseed fills and next scrambles. Both range overloads draw through
 * next, so a call shifts the values that later callers get. Equal whole-number bounds are the
 * exception: they return before drawing. state folds the words into one number without advancing
 * them.
 */
#include "engine/core/random.h"

namespace eng {

static uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::reseed(uint64_t seed) {
    uint64_t x = seed;
    // splitmix advances x through its reference, so the two calls give different words.
    uint64_t a = splitmix(x), b = splitmix(x);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

static inline uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo > hi) return hi + range(0, lo - hi);  // swapped: from hi, excluding lo
    // Widened before subtracting, since hi - lo can exceed an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Rejection keeps the draw unbiased.
    uint64_t limit = (0x100000000ull / span) * span;
    // For a span of 3, limit is 4294967295, so just the draw 4294967295 itself is repeated.
    uint64_t v;
    do v = next();
    while (v >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

float Random::range(float lo, float hi) {
    double u = static_cast<double>(next()) / 4294967295.0;  // both ends reachable
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

uint64_t Random::state() const {
    return (static_cast<uint64_t>(s_[0]) << 32 | s_[1]) ^
           (static_cast<uint64_t>(s_[2]) << 32 | s_[3]) * 0x9E3779B97F4A7C15ull;
}

}  // namespace eng
