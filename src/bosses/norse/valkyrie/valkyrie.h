#pragma once
// The Valkyrie, the spear-maiden of the hall of shields: the only boss of the first level, on
// the boss skeleton.
//
// Near (within 30) she lunges, stabs, leaps or throws a spear of light; from 45 to 100, after
// half as long again, she lunges, leaps or throws. Between attacks she walks in, or backs away
// while still facing the hero. The leap takes her up and away from the hero and ends in a dive
// at him or in a fan of seven spears; its landing may chain like any blow. At 2/3 and 1/3 of
// her health she calls down her ultimate: four of the hall's spears, a set for each mark. Her
// stages only shorten her waits. A true parry of the stab before the point commits
// (`NoParry`) throws her off balance, but not in her last stage. The quest: break her balance
// by parry or block before any blow lands on her; the first hit that lands fails it.
//
// Files: valkyrie.cpp (shape, the leap's landing, binding), valkyrie_attacks.cpp (one function
// per attack), valkyrie_reactions.cpp (chains, the end of an attack, hits, parries, the quest,
// the ends of a stagger and a stun, her other events).
#include "combat/boss/boss_controller.h"

namespace game {

class ValkyrieCont : public eng::ComponentOf<ValkyrieCont, ParryableBoss> {
public:
    // Attack numbers. The leap's landing ("Attack_3_1") is an attack of its own, started only by
    // the landing itself.
    static constexpr int kLunge = 1;
    static constexpr int kStab = 2;
    static constexpr int kLeap = 3;
    static constexpr int kMissile = 4;
    static constexpr int kLanding = 5;
    static constexpr int kUltimate = 10;

    // Distances along x (units).
    static constexpr float kRunBand = 22;          // walks in while the hero is farther than this
    static constexpr float kNearReach = 30;        // near choice: at most this
    static constexpr float kFarFrom = 45;          // far choice: more than this ...
    static constexpr float kFarTo = 100;           // ... and at most this
    static constexpr float kBackOffUntil = 150;    // a back-off farther than this walks in
    static constexpr float kWalkAfterOff = 60;     // an attack or stun ending farther: she walks
    static constexpr float kChainNear = 60;        // a chain's near reach ...
    static constexpr float kChainMid = 110;        // ... and its middle reach
    static constexpr float kCounterReach = 55;     // a stagger or stun ends in a blow within this
    static constexpr float kLeapChooseReach = 80;  // a hero this close: the leap's way is drawn
    static constexpr float kArenaSide = 100;       // beyond +-this the leap goes back to the middle
    static constexpr float kDiveFar = 90;          // a dive at a hero this far is 1.3 x as fast
    static constexpr float kFanFar = 60;           // a hero this far gets the forward fan

    // Waits (s) and chances.
    static constexpr float kFarFactor = 1.5f;           // the far choice waits the wait x this
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kWalkAfterWaits = 2.5f;      // a back-off this many waits long walks in
    static constexpr int kSecondChainChance = 60;       // out of 100, the near chain at combo 2

    // Speeds, units/s; "forward" is along her facing.
    static constexpr float kBackOffFactor = 0.75f;              // x speed, backward
    static constexpr float kLungeRush = 325, kLungeSlide = 80;  // attack 1 steps 0, 1
    static constexpr float kStabStep = 75;                      // attack 2 step 0
    // The leap (attack 3), away from her facing: dive x in [75, 224] up 160; fan x in [50, 174]
    // up 200 (whole-number draws). In the air her speed is scaled by (0.25, 0.5).
    static constexpr int kDiveLeapMin = 75, kDiveLeapMax = 224;
    static constexpr float kDiveLeapRise = 160;
    static constexpr int kFanLeapMin = 50, kFanLeapMax = 174;
    static constexpr float kFanLeapRise = 200;
    static constexpr float kAirScaleX = 0.25f, kAirScaleY = 0.5f;
    static constexpr float kDiveAim = 3, kDiveFarBoost = 1.3f, kDiveFall = 225;
    static constexpr float kFanHover = 75;  // y speed after the fan

    // Health fractions: stages and ultimates at the same marks.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // Camera shake of her fall: strength and seconds.
    static constexpr float kDeathShake = 0.25f, kDeathShakeTime = 0.6f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // spawn point and direction of her missiles
    eng::ObjectRef Missile;   // template: one spear of light (an EnemyDamage missile)
    eng::ObjectRef MissileSpawnEffect, GroundDust;  // templates
    // The hall's spears, inactive until an ultimate switches them on: 1-4 for the first, 5-8 for
    // the second (the 1/3 mark's, or the only one of a fight that passes both marks at once).
    eng::ObjectRef UltMissiles_1, UltMissiles_2, UltMissiles_3, UltMissiles_4;
    eng::ObjectRef UltMissiles_5, UltMissiles_6, UltMissiles_7, UltMissiles_8;
    eng::SoundRef JumpSound, SlamSound;

    ValkyrieCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void START_END() override;
    // Her fall's thud and shake. The argument is unused: handlers of one name take one kind of
    // argument in every fight, and another boss's DEAD_DUST counts its dusts.
    void DEAD_DUST(int numb);

    // --- entry points ------------------------------------------------------------------------
    // A hit that landed: it fails the quest while that is open (even one that kills her), then
    // the standard reaction.
    void DMG(float Damage, float Balance, bool weight) override;
    // A parry or block: the standard reaction; a balance break through it meets the quest.
    void Parried(float blnce, bool parry, float staminaDmg) override;

    void start() override;

    // --- state for tests and her sensor -----------------------------------------------------
    bool noParry() const { return NoParry; }
    bool airborne() const { return NonGround; }  // the leap's air phase: the next ground lands it
    int attackType() const { return attackType_; }                          // 0 dive, 1 missile fan
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onAttack(int numb) override;
    bool staggerImmune() const override;
    bool parryStaggers() const override;
    void afterStagger() override;
    void afterStun() override;
    void onStopAction() override;

private:
    // One function per attack (valkyrie_attacks.cpp), each given the clip's step number.
    void lunge(int step);
    void stab(int step);
    void leap(int step);
    void missile(int step);
    void ultimateStep(int step);
    // The leap's parts.
    void chooseLeapFacing();
    void takeOff();
    void dive();
    void fan();
    void land();
    // A spear of light at SpawnPos, turned by `rot`.
    void spear(const eng::Quat& rot);
    // The ends of a stagger and a stun: her facing, run type and wait, then the ultimate when
    // due, else a blow at a hero within kCounterReach, else the loop.
    void comeBack(bool walkWhenFar);
    void velocity(eng::Vec2 v);

    bool NoParry = false;    // the stab has committed: a parry no longer staggers her
    bool NonGround = false;  // the leap is in its air phase
    int attackType_ = 0;     // the leap's ending, drawn at its start ("AttackType")
    bool started_ = false;   // START_END ran
};

// Her ground sensor: the standard one, landing smoke and sound included, under her own name.
class ValkyrieGround : public eng::ComponentOf<ValkyrieGround, BossGround> {};

}  // namespace game
