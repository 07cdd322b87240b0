#include "players/player.h"

#include <cmath>

namespace playtest {

Hints hintsFor(std::string_view scene) {
    Hints h;
    if (scene == "training/scene" || scene == "training") {
        // The ruined stair: the way on is to the right, past the turret's fireballs, which the
        // turret only falls to when they come back at it.
        h.walkRight = true;
        h.parryMissiles = true;
    }
    if (scene == "bosses/slavic/svyatogor/level") {
        // A giant: his mace reaches 35-50 units and the drop's landing throws wind out ahead of
        // him, so it waits outside that and answers his wind-ups from there.
        h.foeReach = 130;  // the wind row of his overhead slam runs on far past the mace
        h.bandMin = 40;
        h.bandMax = 58;
        h.blowAfter = 0.4f;  // his glints show 0.04-0.08 s into a wind-up, the blow at 0.45-0.50
        h.rollThrough = true;
        h.stunSettle = 1.1f;  // his knee comes down with a dust that hurts (0.9 s)
        h.stunFromBehind = true;  // struck in his stun he reels and slams the ground ahead
    }
    return h;
}

const EnemyView* nearestEnemy(const Observation& obs, bool bodiesOnly) {
    const EnemyView* best = nullptr;
    float bestD = 0;
    for (const EnemyView& e : obs.enemies) {
        if (!e.alive || (bodiesOnly && e.turret)) continue;
        float d = std::fabs(e.pos.x - obs.hero.pos.x);
        if (!best || d < bestD) {
            best = &e;
            bestD = d;
        }
    }
    return best;
}

void holdRun(eng::InputFrame& in, int dir) {
    if (dir > 0) {
        in.release(eng::Key::A);
        if (!in.held[static_cast<size_t>(eng::Key::D)]) in.press(eng::Key::D);
    } else if (dir < 0) {
        in.release(eng::Key::D);
        if (!in.held[static_cast<size_t>(eng::Key::A)]) in.press(eng::Key::A);
    } else {
        in.release(eng::Key::A);
        in.release(eng::Key::D);
    }
}

void Taps::tap(eng::InputFrame& in, eng::Key k) {
    in.press(k);
    if (count_ < kMax) keys_[count_++] = k;
}

void Taps::releaseTaps(eng::InputFrame& in) {
    for (int i = 0; i < count_; ++i) in.release(keys_[i]);
    count_ = 0;
}

std::unique_ptr<Player> makeCareful(uint64_t seed, const Hints& hints);
std::unique_ptr<Player> makeMasher(uint64_t seed, const Hints& hints);
std::unique_ptr<Player> makeIdle();
std::unique_ptr<Player> makeRandom(uint64_t seed);

std::unique_ptr<Player> makePlayer(std::string_view name, uint64_t seed, const Hints& hints) {
    if (name == "careful") return makeCareful(seed, hints);
    if (name == "masher") return makeMasher(seed, hints);
    if (name == "idle") return makeIdle();
    if (name == "random") return makeRandom(seed);
    return nullptr;
}

}  // namespace playtest
