#pragma once
// The hero's actions as a level's quest reads them. A quest that some action of his fails
// names the acts it forbids; HeroController::doing() says whether he is doing any of them now.
// Each act is a state that lasts at least a tick, so a watch that looks once a frame, before
// or after the hero's own step, sees every one.

namespace game {

enum class HeroAct : unsigned {
    Jump = 1u << 0,          // in the air from a jump of his own (a drop through a platform is none)
    Item = 1u << 1,          // an item in use
    Roll = 1u << 2,          // a roll
    // A parry, or a blow taken on the raised shield. The rod's and the fists' skills are no
    // parry, and neither is a shield merely raised.
    ParryOrBlock = 1u << 3,
    LightAttack = 1u << 4,   // a ground or jump swing whose cut ended before it turned strong
    GroundAttack = 1u << 5,  // a ground swing, light or strong
    RollAttack = 1u << 6,    // the attack out of a roll
};

// A set of acts: `HeroAct::LightAttack | HeroAct::RollAttack`.
struct HeroActs {
    unsigned bits = 0;
    constexpr HeroActs() = default;
    constexpr HeroActs(HeroAct a) : bits(static_cast<unsigned>(a)) {}  // NOLINT: a set of one
    constexpr HeroActs operator|(HeroActs o) const {
        HeroActs s;
        s.bits = bits | o.bits;
        return s;
    }
    constexpr bool any(HeroActs o) const { return (bits & o.bits) != 0; }
    constexpr bool empty() const { return bits == 0; }
};

constexpr HeroActs operator|(HeroAct a, HeroAct b) { return HeroActs(a) | HeroActs(b); }

}  // namespace game
