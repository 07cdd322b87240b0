#pragma once
// Small named parts the boss skeleton and every boss are built from: a timer, a distance band,
// a weighted choice table, a flag that mirrors an animation bool, a velocity "forward", and
// binding a field declared on a base under a derived type.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace eng {
class Animator;
}

namespace game {

// Seconds that grow by the frame (or step) time until a limit.
struct Timer {
    float t = 0;
    // Adds dt; true once the total has reached `limit`.
    bool run(float dt, float limit) {
        t += dt;
        return t >= limit;
    }
    void reset() { t = 0; }
};

// Distances on either side of the boss: lo < |range| <= hi. A negative lo takes in zero, so
// {-1, 17} is "-17..17" and {30, 75} is "more than 30 and at most 75 away".
//
// A band may also bound the hero's height above the boss (hero y minus boss y; below him it is
// negative): hLo < height <= hHi, any height by default. {-1, 35, kAnyHeight, 45} is "within 35
// and at most 45 above him"; {-1, 85, 45} "within 85 and more than 45 above him" (a jump at a
// hero on a ledge); a flying boss's {-1, 80, -30, 30} "within 80, at about his height".
struct Band {
    static constexpr float kAnyHeight = -std::numeric_limits<float>::infinity();
    float lo = -1;
    float hi = -1;  // an empty band by default
    float hLo = kAnyHeight;
    float hHi = std::numeric_limits<float>::infinity();
    bool contains(float range) const {
        float a = std::fabs(range);
        return a > lo && a <= hi;
    }
    bool contains(float range, float height) const {
        return contains(range) && height > hLo && height <= hHi;
    }
    // "At most `d` away" and "at least `d` away" (the near and far reach of a chain).
    static Band upTo(float d) { return {-1, d}; }
    static Band atLeast(float d) {
        return {std::nextafter(d, 0.0f), std::numeric_limits<float>::infinity()};
    }
};

// A weighted choice table: one whole-number draw from 1 to the sum of the weights picks the
// entry whose share of that range it falls in (weights 4 and 1 are "1..4 this, 5 that").
class ChoiceTable {
public:
    struct Entry {
        int attack;
        int weight;
    };
    ChoiceTable() = default;
    ChoiceTable(std::initializer_list<Entry> e) : entries_(e) {}
    void add(int attack, int weight) { entries_.push_back({attack, weight}); }
    bool empty() const { return total() <= 0; }
    int total() const {
        int t = 0;
        for (const Entry& e : entries_) t += e.weight > 0 ? e.weight : 0;
        return t;
    }
    // The chosen attack number, or 0 from an empty table (no draw is made then).
    int pick(eng::Random& r) const {
        int t = total();
        if (t <= 0) return 0;
        return at(r.range(1, t + 1));
    }
    // The entry a given draw (1..total) lands on.
    int at(int draw) const {
        for (const Entry& e : entries_) {
            if (e.weight <= 0) continue;
            if (draw <= e.weight) return e.attack;
            draw -= e.weight;
        }
        return 0;
    }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

// A bool that mirrors an animation bool of the same meaning: the field and the machine's
// parameter change together. A machine without the parameter keeps only the field.
struct AnimFlag {
    std::string param;
    bool on = false;
    // Several attacks may share `param`: then `selector` (a float) tells them apart by `value`,
    // and `restart` (a trigger, optional) starts the shared state over.
    std::string selector;
    float value = 0;
    std::string restart;
    void set(eng::Animator* a, bool v);
};

// The velocity "forward": `speed` along the facing (right when `right`), with `y` kept.
inline eng::Vec2 forward(bool right, float speed, float y = 0) {
    return {right ? speed : -speed, y};
}

// Binds a field declared on a base class under a derived component type:
//   r.add<ThorGround>("ThorGround").field("Thor", baseField<ThorGround>(&BossGround::Boss));
template <class T, class B, class M>
constexpr M T::*baseField(M B::*m) {
    return static_cast<M T::*>(m);
}

}  // namespace game
