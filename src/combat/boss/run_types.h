#pragma once
// How a boss moves while it waits in its loop, its "run type": walk toward the hero, back off
// while still facing him, or charge at him. The type is mirrored in the animation float
// "RunType" (0, 1, 2). Bosses differ only in the factors and the two switches below, which the
// skeleton's loop applies by itself (see BossController::loop):
//   - beyond: a hero farther than `at` switches to `to` (Svyatogor charges beyond 225; the witch
//     walks back in beyond 150);
//   - after:  a loop that has waited `at` times its wait switches to `to` (his charge after 2.5
//     waits; a back-off that ends in a walk after 3).
// A charge ends in a near attack as soon as the hero is in the near band, whatever the timer, and
// makes no far choice. A back-off waits `backOffWaitDivisor` times less than the drawn wait.
#include <limits>

#include "combat/boss/boss_parts.h"

namespace game {

struct RunTypes {
    static constexpr int kWalk = 0, kBackOff = 1, kCharge = 2;
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    // A change of run type the loop makes by itself once a measure passes `at`.
    struct Switch {
        float at = kNever;
        int to = kCharge;
    };

    float backOffFactor = 0.8f;       // x speed, away from the facing
    float chargeFactor = 1.6f;        // x speed, along the facing
    float backOffWaitDivisor = 1.6f;  // a back-off's wait is the drawn one divided by this
    Switch beyond;                    // by the distance to the hero (more than `at`)
    Switch after;                     // by the loop's timer (at least `at` x the wait)
    int type = kWalk;

    bool backingOff() const { return type == kBackOff; }
    bool charging() const { return type == kCharge; }

    // The type a hero `dist` away along x calls for: beyond's, or the current one.
    int byDistance(float dist) const {
        return type != beyond.to && dist > beyond.at ? beyond.to : type;
    }
    // The type a loop that has run `timer` of its `wait` calls for: after's, or the current one.
    int byWait(float timer, float wait) const {
        return type != after.to && timer >= after.at * wait ? after.to : type;
    }
    // A wait drawn for this type.
    float wait(float drawn) const { return backingOff() ? drawn / backOffWaitDivisor : drawn; }
    // Whether the loop shows its run ("Run" on, "Idle" off): a back-off runs backwards until an
    // arena wall stops it, the other types while the hero is outside the run band (`run`).
    bool running(bool run, bool atWall) const { return backingOff() ? !atWall : run; }
    // The loop's velocity: walk and charge close in along the facing while `closing`; a back-off
    // backs away while `backing` (the loop runs, near or far) until a wall stops it.
    eng::Vec2 velocity(bool right, float speed, bool closing, bool backing, bool atWall) const {
        switch (type) {
            case kWalk:
                return closing ? forward(right, speed) : eng::Vec2{0, 0};
            case kBackOff:
                return backing && !atWall ? forward(right, -backOffFactor * speed)
                                          : eng::Vec2{0, 0};
            case kCharge:
                return closing ? forward(right, chargeFactor * speed) : eng::Vec2{0, 0};
            default:
                return {0, 0};
        }
    }
};

}  // namespace game
