#pragma once
// Ares's spear warriors: eight hoplites who wait out of the fight (their objects inactive) until
// his war cry brings a group of four in. Each enters from the front of the scene with a leap,
// then chases the hero, now and then back-pedals, stabs with its spear close by and jumps in
// with a downward spear strike from middle distance. Summed balance damage staggers it and a
// true parry always does; it never stuns. It awards nothing when it dies; the death that leaves
// its whole group down ends Ares's passive mode. At his death every warrior stops.
#include "combat/boss/boss_controller.h"

namespace game {

class AresWarrior : public eng::ComponentOf<AresWarrior, ParryableBoss> {
public:
    static constexpr int kStab = 1;        // "Attack_1"
    static constexpr int kJumpStrike = 3;  // "Attack_3"
    static constexpr int kBackPedalChoice = -2;  // a near draw that backs off instead

    static constexpr float kRunBand = 17;     // runs at a hero farther than this
    static constexpr float kAboveHero = 26;   // a hero this much higher keeps it running
    static constexpr float kNearReach = 20;   // the stab
    static constexpr float kJumpFrom = 30, kJumpTo = 70;  // the jump strike
    static constexpr float kJumpWait = 2.25f;  // ... after the wait x this
    static constexpr float kBackPedalUntil = 110;  // a back-pedal ends beyond this ...
    static constexpr float kBackPedalEnds = 2;     // ... or after this many waits
    static constexpr float kBackPedalFactor = 0.8f;
    static constexpr float kAttackBackOffWait = 1.5f, kHurtBackOffWait = 1.25f;
    static constexpr int kStartBackPedal = 40;     // out of 100 (<=), as it enters
    static constexpr int kAttackBackPedal = 40;    // out of 100 (<=), after an attack
    static constexpr int kHurtBackPedal = 35;      // out of 100 (<=), after a stagger
    static constexpr float kSpeedSpread = 2.5f;    // each runs up to this faster or slower
    static constexpr float kStabStep = 65;
    static constexpr float kJumpAim = 1.85f, kJumpMin = 110;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Ares;       // its master
    eng::ObjectRef SpawnPos;   // where the jump strike's spear meets the floor
    std::vector<eng::ObjectRef> OtherWarriors;  // the three others of its group
    eng::SoundRef JumpSound, SpearGroundHitSound;

    AresWarrior();

    void start() override;
    void START_END() override;
    void ATTACK_OFF() override;
    void ATTACK_ACTION(int number);
    void START_SPRITES_LAYERS();
    void START_EFFECT();

    bool backPedalling() const { return runTypes.backingOff(); }
    float startSpeed() const { return startSpeed_; }

    static void bind(eng::TypeRegistry& r);

protected:
    int chooseNear() override;
    bool parryStaggers() const override { return true; }
    void afterStagger() override;
    void onDeath() override;

private:
    void setBackPedal(bool on) { setRunType(on ? kBackOff : kWalk); }
    void layer(bool front);
    float startSpeed_ = 0;
};

}  // namespace game
