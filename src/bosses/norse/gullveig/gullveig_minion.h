#pragma once
// Gullveig's minions: five bodies that stand in her cave as gold idols until she wakes them
// (their controller switched off in the scene: no hit reaches them, none can die unwoken; an
// idol asleep has no colliders and no weight, so it bars no one's way until it wakes). One
// controller serves three kinds, set by `MinionType`:
//   1 the fire thrower: a fireball from its hand, straight along its facing;
//   2 the poison lobber: two blobs lobbed toward the hero, one short of him and one past him;
//   3 the lightning fighter: a swing of its charged rod.
// Each lunges at a hero within reach, backs off, jumps back from a hero at its feet, staggers by
// summed balance damage, is parry-staggered in its lunge, and never stuns. Once she is dead it
// stops for good, and what it threw goes with it.
#include "combat/boss/boss_controller.h"

namespace game {

class GullveigMinoinController : public eng::ComponentOf<GullveigMinoinController, ParryableBoss> {
public:
    static constexpr int kLunge = 1, kAttack2 = 2, kBackJump = 3;
    static constexpr int kFire = 1, kPoison = 2, kFighter = 3;

    static constexpr float kRunBand = 15;        // walks at a hero farther than this
    static constexpr float kAboveHero = 26;      // a hero higher keeps it walking
    static constexpr float kNearReach = 17;      // the lunge (or attack 2) within this
    static constexpr float kShotFrom = 35, kShotTo = 75;  // kinds 1, 2: attack 2 in this band
    static constexpr float kShotFactor = 1.75f;           // ... after the wait x this
    static constexpr float kSwingFrom = 21, kSwingTo = 45;  // kind 3: attack 2 in this band
    static constexpr float kSwingFactor = 2.2f;             // ... after the wait x this
    static constexpr float kBackOffUntil = 155;
    static constexpr float kBackOffEnds = 2;       // waits
    static constexpr float kBackOffFactor = 0.8f;  // x speed
    static constexpr float kAttackBackOffWait = 1.5f, kHurtBackOffWait = 1.6f;
    static constexpr int kBackOffChance = 40;      // out of 100 (<=), after an action
    static constexpr int kHurtBackOffChance = 35;  // out of 100 (<=), after a stagger
    static constexpr int kFollowUpFrom = 65;       // a back jump's follow-up on a draw >= this
    static constexpr float kFollowUpReach = 22;    // ... a lunge within this, else attack 2
    static constexpr float kJumpBackReach = 20;    // a hero this close may make it jump back
    static constexpr int kJumpBackOver = 30;       // ... on a draw above this
    static constexpr int kJumpAfterStaggerOver = 50;
    static constexpr float kWokenGravity = 1;  // an idol asleep has none
    static constexpr float kLungeSpeed = 50;
    static constexpr float kBackJumpX = 100, kBackJumpY = 22;
    // The lob (kind 2): base x speed 1.8 x the distance, at least 40 (else 60) toward its facing;
    // spreads [-40, -5) and (5, 40], rises [25, 95).
    static constexpr float kLobFactor = 1.8f, kLobMinBase = 40, kLobBase = 60;
    static constexpr int kLobSpreadFar = 40, kLobSpreadNear = 5, kLobRiseMin = 25,
                         kLobRiseMax = 95;

    // --- scene data ------------------------------------------------------------------------
    int MinionType = kFire;
    eng::ObjectRef StartEffect;  // its appearance (an Obj_1 with an EnemyDamage)
    eng::ObjectRef fireball;     // missile template of kinds 1 and 2
    eng::ObjectRef SpawnPos;
    eng::SoundRef StartEffectSound;

    GullveigMinoinController();

    void created() override;
    void start() override;
    void ATTACK_OFF() override;
    void STOP_VELOCITY() override;
    void START_EFFECT();
    // The working frame of the running action (the number is unused: other bodies count steps).
    void ATTACK_ACTION(int numb);

    bool backingOff() const { return runTypes.backingOff(); }

    static void bind(eng::TypeRegistry& r);

protected:
    bool parryStaggers() const override { return attacking(kLunge); }
    void afterStagger() override;
    void onMasterDown() override;

private:
    void setBackOff(bool on);
    void solid(bool on);  // the root's colliders, its body and its trigger
    void halt();          // no slide left over from a push or a lunge
    void passThroughKin();
    void shoot();
    void lob();
};

}  // namespace game
