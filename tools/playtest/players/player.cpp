#include "players/player.h"

#include <array>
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
        h.rollThrough = true;
        h.stunFromBehind = true;  // struck in his stun he reels and slams the ground ahead
    }
    if (scene == "bosses/egyptian/anhur/level") {
        // A thrower: his knives, stars and leaping strike carry on far past his own blade, so
        // it rolls through them and answers his wind-ups from well outside his knife's reach.
        h.foeReach = 130;
        h.rollThrough = true;
    }
    if (scene == "bosses/norse/garm/level") {
        // The gate of the dead: the skulls it spits along the floor can be parried back, and
        // the level's quest asks for it.
        h.parryMissiles = true;
    }
    if (scene == "bosses/egyptian/ammit/level") {
        // A long beast: her body reaches 20 units each side of her middle, so its blows land from
        // farther off; her dash, lunge and balls carry on far past her jaws, so it answers her
        // wind-ups from well outside them.
        h.reach = 27;
        h.bandMin = 30;
        h.bandMax = 40;
        h.foeReach = 130;
    }
    if (scene == "bosses/greek/hephaestus/level") {
        // A smith: his long hammer and the dust and fire of its slams reach about 30 units
        // ahead of him, so it answers his wind-ups from outside that.
        h.foeReach = 34;
    }
    if (scene == "bosses/egyptian/neith/level") {
        // An archer: her arrows, scarabs and poison run on far past her bow, so it rolls
        // through them and answers her wind-ups from well outside her reach.
        h.foeReach = 130;
        h.rollThrough = true;
    }
    if (scene == "bosses/norse/gullveig/level") {
        // Her fireballs and homing missiles show gold: they can be parried back.
        h.parryMissiles = true;
    }
    if (scene == "bosses/slavic/hut/level") {
        // A walking house: its blows land on a body 40 units wide, its charge runs on past
        // where he stood and the stomp's mud wave rolls out far from its landing, so it rolls
        // through it and answers its wind-ups from well outside them.
        h.reach = 22;
        h.bandMin = 30;
        h.bandMax = 42;
        h.foeReach = 130;
        h.rollThrough = true;
        // The witch it brings in goes down faster than its timber: she is the one to strike.
        h.newcomerFirst = true;
        // The quest asks for slimes killed, and a blow kills one.
        h.huntPrey = true;
    }
    if (scene == "bosses/norse/loki/level") {
        // A trickster: his rolls and dashes run on far past his knife and his bursts of fire
        // reach well beyond it, so it rolls through him and answers his wind-ups from outside
        // all that.
        h.foeReach = 70;
        h.rollThrough = true;
    }
    if (scene == "bosses/norse/skadi/level") {
        // An archer: her arrows and her dash carry on far past her bow, so it answers her
        // wind-ups from well outside her reach.
        h.foeReach = 130;
    }
    if (scene == "bosses/greek/minotaur/level") {
        // His charge runs on to the wall: it rolls through him. The upper platforms of the
        // bridge stand 46 above it, above all his axe, charge and spikes reach (he only jumps
        // at a hero up there).
        h.rollThrough = true;
        h.refugeRise = 45;
    }
    if (scene == "bosses/greek/ares/level") {
        // A spearman: his thrust and lunge reach almost 40 units ahead of him, so it answers his
        // wind-ups from outside that. His thrown shield, parried back with a weapon, staggers
        // him when it lands on his arm again.
        h.foeReach = 40;
        h.parryMissiles = true;
    }
    if (scene == "bosses/greek/zeus/level") {
        // The sky father: his lightning, lunges and runs carry on far past his sceptre, so it
        // answers his wind-ups from well outside it and rolls through his runs.
        h.foeReach = 130;
        h.rollThrough = true;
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

eng::Key reversedKey(eng::Key k) {
    using eng::Key;
    switch (k) {
    case Key::A: return Key::D;
    case Key::D: return Key::A;
    case Key::Space: return Key::L;
    case Key::L: return Key::Space;
    case Key::K: return Key::LeftShift;
    case Key::LeftShift: return Key::K;
    case Key::Num1: return Key::Num3;
    case Key::Num3: return Key::Num1;
    default: return k;
    }
}

void pressAs(const eng::InputFrame& meant, bool reversed, eng::InputFrame& out) {
    constexpr size_t n = static_cast<size_t>(eng::Key::Count);
    std::array<bool, n> want{};
    std::array<bool, n> down{};
    for (size_t i = 0; i < n; ++i) {
        const auto k = static_cast<eng::Key>(i);
        const size_t j = static_cast<size_t>(reversed ? reversedKey(k) : k);
        want[j] = want[j] || meant.held[i];
        down[j] = down[j] || meant.downs[i] > 0;
    }
    for (size_t i = 0; i < n; ++i) {
        const auto k = static_cast<eng::Key>(i);
        if (down[i]) {
            // A press within the tick: down, and let go again if the meant key was.
            if (out.held[i]) out.release(k);
            out.press(k);
            if (!want[i]) out.release(k);
        } else if (want[i] != out.held[i]) {
            want[i] ? out.press(k) : out.release(k);
        }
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
