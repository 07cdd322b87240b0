#pragma once
// Ares, the war god at the burning city gate: a spear fighter with a round shield, the only
// boss of his level, on the boss skeleton.
//
// He walks at the hero, back-pedals behind his shield or charges at 2.9 times his walk. Within
// 35 he jump-slams, throws his shield, thrusts or swings his spear; from 45 to 115 he jump-slams,
// throws, lunges or breaks into a charge. Most blows chain into another at their clip's
// ATTACK_AFTER. While he holds his shield he raises his guard when the hero winds up a swing
// close to him (while he back-pedals, at a chain point, out of a stagger or a stun); a hit on the
// guard puts him in the guard-hit stance, from which he counters. The thrown shield flies until
// it meets the floor, the hero, the hero's parry or block or the arena's edge; a copy then homes
// back onto his arm, and one the hero parried with anything but the shield staggers him on
// arrival. At 2/3 and 1/3 of his health his ultimate wakes a group of four spear warriors and
// puts him in the passive mode (longer waits, no chains of his own), which ends after 500 damage
// or when a whole group is dead. The quest fails on a roll, or on a parry with a weapon other
// than the shield, the rod or the fists (a blow taken on the shield is the shield's).
//
// Files: ares.cpp (shape, loop, movement, landing, quest, binding), ares_attacks.cpp (one
// function per attack), ares_chains.cpp (chains, the guard, the ends of actions),
// ares_reactions.cpp (hits, parries, the shield's return, the passive mode), ares_shield.cpp
// (the thrown and the returning shield), ares_warrior.cpp (his spear warriors).
#include "combat/boss/boss_controller.h"

namespace game {

class AresCont : public eng::ComponentOf<AresCont, ParryableBoss> {
public:
    // Attack numbers, each mirrored in its own animation bool.
    static constexpr int kThrust = 1;     // "Attack_1": a spear thrust with two steps in
    static constexpr int kSwing = 2;      // "Attack_2": a sweeping cut of the spear
    static constexpr int kJumpSlam = 3;   // "Attack_3": a leap and a dive, shield first
    static constexpr int kLunge = 4;      // "Attack_4": a long lunge with the spear levelled
    static constexpr int kThrow = 5;      // "Attack_5": the shield thrown along the floor
    static constexpr int kBackJump = 6;   // "BackJump"
    static constexpr int kSwingDash = 7;  // "Attack_2_1": the dash after the swing (chain only)
    static constexpr int kSlamLand = 8;   // "Attack_3_1": the slam's landing (the landing only)
    static constexpr int kUltimate = 10;  // "Attack_Ult": the war cry that wakes the warriors
    static constexpr int kGuard = 11;     // "Block": the guard raised
    static constexpr int kGuardHit = 12;  // "Block_1": the guard-hit stance, before a counter

    // Distances along x (units).
    static constexpr float kRunBand = 24;       // walks while the hero is farther than this
    static constexpr float kNearReach = 35;     // the near choice
    static constexpr float kMidFrom = 45, kMidTo = 115;  // the mid choice
    static constexpr float kChargeBeyond = 200;  // farther than this he charges (walks, passive)
    static constexpr float kGuardReach = 40;    // a swing wound up this close raises his guard
    static constexpr float kChainNear = 50;     // a chain's near reach ...
    static constexpr float kChainFar = 62;      // ... and its far reach
    static constexpr float kSwingChainNear = 40;  // after the swing: a thrust within this
    static constexpr float kDashReach = 110;    // the swing's dash: a hero in front within this
    static constexpr float kBackJumpReach = 55;  // a stagger's end may jump back within this

    // Speeds, units/s.
    static constexpr float kBackPedalFactor = 0.9f, kChargeFactor = 2.9f;
    static constexpr float kThrustStep1 = 123, kThrustStep2 = 138;
    static constexpr float kSwingStep = 140;
    static constexpr float kDashRush = 325, kDashSlide = 90;
    static constexpr float kLeapAim = 1.75f, kLeapMaxX = 160, kLeapRise = 125;
    static constexpr float kDiveAim = 6.5625f, kDiveMaxX = 250, kDiveFall = 200;
    static constexpr float kLungeAim = 3.65f, kLungeMin = 150, kLungeSlide = 60,
                           kLungeFollow = 200;
    static constexpr float kThrowStep = 50;
    static constexpr float kBackJumpPush = 225, kBackJumpSlide = 60;
    static constexpr float kGuardPush = 15;   // the guard-hit stance's slide away from the hero

    // Waits (s), factors and chances.
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-pedal waits this much less
    static constexpr float kMidFactor = 1.65f;   // the mid choice waits the wait x this
    static constexpr float kChargeAfter = 3.4f;  // x the wait: a charge (a walk, passive)
    static constexpr float kPassiveWait = 3;     // the passive mode's waits are this much longer
    static constexpr float kGuardFrom = 0.2f;    // a back-pedal raises its guard from this on
    static constexpr float kPassiveDamage = 500;  // damage that ends the passive mode
    static constexpr int kThrowBackJumpChance = 60;   // out of 100, after a throw near him
    static constexpr int kCounterChance = 80;         // out of 100, from the guard-hit stance
    static constexpr int kStaggerBackJumpChance = 75;  // out of 100, at a stagger's end
    static constexpr int kCounterCombo = 5;       // the combo number a counter sets
    static constexpr int kGroups = 2, kGroupSize = 4;  // his warriors

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kSlamShake{0.7f, 0.75f}, kStartShake{0.8f, 1};
    static constexpr Shake kStunShake{0.1f, 0.2f}, kDeathShake{0.25f, 0.6f};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;       // the slam's landing and the stun dust
    eng::ObjectRef Shield;         // the shield on his arm: the throw point, the return target
    eng::ObjectRef ShieldSpine;    // shown and hidden with it
    eng::ObjectRef ShieldMissile;  // template: the thrown shield (an AresShield)
    eng::ObjectRef StunDust;       // template
    eng::ObjectRef Attack_3_Dust;  // template; its LinkToObjects.Obj_1 hurts
    std::vector<eng::ObjectRef> Warriors;  // 0-3 the first group, 4-7 the second
    eng::SoundRef JumpSound, SlamSound, Attack_3_PushSound, ShieldThrowSound;

    // --- state read by the warriors, the shield and the tests ----------------------------
    bool NotAgr = false;          // the passive mode
    float agrDamageNumber = 0;    // damage summed in the passive mode
    bool attack_1_NOTPARRY = false;      // the thrust has passed its parryable part
    bool attack_3_ONGROUNDTEST = false;  // the jump slam dives: its landing is armed

    AresCont();

    // --- actions and animation events -------------------------------------------------------
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    // Raises the guard when the hero winds up a swing close by (see ares_chains.cpp); 0 from
    // the loop and the chain points, 1 from the stagger clip, 2 from the stun clip. True when
    // it did.
    bool raiseGuard(int numb);
    void BLOCK_AFTER(int numb) { raiseGuard(numb); }
    void BLOCK_ACTIVE(int on);
    void SHIELD_RETURN(bool stnd);
    void START_DUST();
    void STUNNED_DUST();
    void DEAD_DUST(int numb);  // the argument is unused (one kind of argument per handler name)

    void DMG(float Damage, float Balance, bool weight) override;
    void start() override;

    // --- state for tests, the warriors and the shield ------------------------------------
    bool holdsShield() const;
    bool guardUp() const { return attacking(kGuard); }
    bool inGuardHit() const { return attacking(kGuardHit); }
    int groupsWoken() const { return groupsWoken_; }
    // Every warrior of group `g` (0 or 1) is down.
    bool groupDown(int group) const;
    // The shield copy in flight (thrown or returning), or null.
    eng::Object* shieldInFlight() const { return shieldCopy_.get(); }
    void shieldCopyIs(eng::Object* copy);

    static void bind(eng::TypeRegistry& r);

protected:
    void loop(float dt) override;
    void onAttack(int numb) override;
    bool staggerImmune() const override;
    bool parryStaggers() const override;
    void afterStagger() override { backToFight(); }
    void afterStun() override { backToFight(); }
    void onStopAction() override;
    void onHit() override;
    void onDeath() override;
    void perFrame() override;

private:
    float along() const { return rotateRight ? rangeToHero : -rangeToHero; }
    float wait() const { return NotAgr ? kPassiveWait * cooldownDuration : cooldownDuration; }
    // A run type drawn after a guard or a stagger: walk or back-pedal, or a charge too in the
    // passive mode.
    void drawReturnRunType();
    void backToFight();
    void watchQuest();
    void landing();
    void ultimateCry();
    void shake(Shake s);
    void push(float x, float y = 0);

    // One function per attack (ares_attacks.cpp), each given its clip's step.
    void thrust(int step);
    void swing();
    void swingDash(int step);
    void jumpSlam(int step);
    void lunge(int step);
    void throwShield();
    void backJump(int step);

    // The chain rules (ares_chains.cpp).
    int chainNext();
    int counter();

    float lastDamage_ = 0;   // the hit DMG is taking, for the passive sum
    bool guardHitNow_ = false;  // this hit landed on the guard: no stagger
    bool criedOut_ = false;  // this ultimate has woken its group
    int groupsWoken_ = 0;
    eng::ObjectRef shieldCopy_;
};

// His ground sensor: the standard one, under his own name.
class AresGround : public eng::ComponentOf<AresGround, BossGround> {};

}  // namespace game
