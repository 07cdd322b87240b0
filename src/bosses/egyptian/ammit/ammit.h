#pragma once
// Ammit, the devourer of the hall of the scales: crocodile jaws, a lion's forequarters, a
// hippopotamus's hindquarters. The only boss of its level, a heavy melee and poison fighter on
// the boss skeleton.
//
// It walks at the hero, backs off while facing him, or charges at three times its walk (beyond
// 175, after three waits, or as a mid choice). Near (within 42) it leaps and slams, spits a
// burst of balls, raises the poison fountain from the scales, dashes, bursts poison around
// itself or jumps back; from 55 to 110, after 1.5 waits, it charges, spits, raises the
// fountain, bursts poison or lunges. The end of most clips chains a second and a third attack.
// At 2/3 and 1/3 of its health (its stages) it casts the ball rain, once each; while the rain
// lives no other rain and no chain starts. The quest: a jump of the hero fails it (the hero's
// jump hook), and a fight won without one meets it at the death.
//
// Files: ammit.cpp (shape, intro camera, the landing, binding), ammit_attacks.cpp (one function
// per attack), ammit_reactions.cpp (chains, the end of an attack, the quest, the ends of a
// stagger and a stun, the dusts).
#include "combat/boss/boss_controller.h"
#include "hero/hero_hooks.h"

namespace game {

class AmmitCont : public eng::ComponentOf<AmmitCont, ParryableBoss>, public JumpQuestHook {
public:
    // Attack numbers. The landing after the leap or the back jump ("Grounding") is an attack of
    // its own that only the landing starts.
    static constexpr int kLeapSlam = 1;     // a run-up, a leap at the hero, balls, the slam
    static constexpr int kBallBurst = 2;    // a burst of balls spat ahead
    static constexpr int kFountain = 3;     // fourteen poison balls out of the scales
    static constexpr int kDash = 4;         // a dash along the floor
    static constexpr int kPoisonBurst = 5;  // a ring of poison about it
    static constexpr int kLunge = 6;        // a lunge at the hero, jaws first
    static constexpr int kUltimate = 10;    // the ball rain
    static constexpr int kBackJump = 11;    // a jump back, away from a wall
    static constexpr int kLanding = 12;     // the landing state after the leap or the back jump

    // Distances along x (units).
    static constexpr float kRunBand = 38;        // walks in while the hero is farther than this
    static constexpr float kNearReach = 42;      // near choice: at most this
    static constexpr float kMidFrom = 55;        // mid choice: more than this ...
    static constexpr float kMidTo = 110;         // ... and at most this
    static constexpr float kChargeBeyond = 175;  // a hero farther than this is charged at
    static constexpr float kWalkAfterOff = 60;   // an attack ending farther: it walks
    static constexpr float kChainNear = 60;      // a chain's near reach ...
    static constexpr float kChainMid = 110;      // ... and its mid reach
    static constexpr float kCounterReach = 55;   // a stagger or stun ends in a blow within this

    // Waits and run types.
    static constexpr float kMidFactor = 1.5f;           // the mid choice waits the wait x this
    static constexpr float kChargeAfterWaits = 3;       // a loop this many waits long charges
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kBackOffFactor = 0.75f;      // x speed, backward
    static constexpr float kChargeFactor = 3;           // x speed, charging

    // Speeds, units/s; "forward" is along its facing.
    static constexpr float kRunUp1 = 260, kRunUp2 = 310;  // attack 1's run-up, two steps
    static constexpr float kLeapAim = 1.5f;     // the leap's x: this x the distance ...
    static constexpr float kLeapMaxX = 175;     // ... within +-this
    static constexpr float kLeapY = 140;
    static constexpr float kHangDivisor = 3, kHangY = 50;  // the balls' moment at the top
    static constexpr float kDashSpeed = 210;    // attack 4
    static constexpr float kLungeAim = 2.45f;   // attack 6: this x the distance ...
    static constexpr float kLungeMin = 90;      // ... and at least this along the facing
    static constexpr float kBackJumpX = 160, kBackJumpY = 52;

    // The fountain: fourteen balls out of the scales' pans, at world positions.
    static constexpr int kFountainBalls = 14;
    static constexpr int kFountainXMin = -45, kFountainXMax = 44;   // whole units, both in
    static constexpr int kFountainYLow = -163, kFountainYHigh = -147;  // see ammit_attacks.cpp
    static constexpr float kFountainAim = 1.6f;  // x speed: this x the hero's world x ...
    static constexpr int kFountainSpread = 30;   // ... plus r in [-30, -1] or [0, 29]
    static constexpr int kFountainUpMin = 100, kFountainUpMax = 259;  // y speed, both in
    // The ball rain's place in the world: over the scales' beam.
    static constexpr float kRainX = 0, kRainY = -130;

    // Health fractions: stages and ultimates at the same marks.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // Camera shakes: strength and seconds.
    static constexpr float kLandShake = 0.15f, kLandShakeTime = 0.4f;  // a landing
    static constexpr float kSlamShake = 0.3f, kSlamShakeTime = 0.6f;   // the slam, its fall

    // --- scene data ------------------------------------------------------------------------
    // Spawn point of the ball attacks and of the slam's dust; the intro camera follows it.
    eng::ObjectRef SpawnPos;
    eng::ObjectRef AmmitBalls;          // template: attack 1's balls (LinkToObjects Obj_1-4)
    eng::ObjectRef AmmitBalls_2;        // template: attack 2's burst (Obj_1-4)
    eng::ObjectRef AmmitBalls_3;        // template: attack 5's poison ring (Obj_1-10)
    eng::ObjectRef AmmitBalls_Gravity;  // template: one falling ball of the fountain
    eng::ObjectRef GroundDust;          // template: landing dust
    eng::ObjectRef AmmitUltBalls;       // template: the ball rain (a playSoundEvent)
    eng::SoundRef JumpSound, SlamSound, BallSpawnSound, BoilerSpawnSound, PoisonSpawnSound;

    AmmitCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void START_CAM_END() override;
    // The slam's dust at the spawn point, its thud and shake.
    void GROUNDING_DUST();
    // Its fall's thud and shake. The argument is unused: handlers of one name take one kind of
    // argument in every fight, and another boss's DEAD_DUST counts its dusts.
    void DEAD_DUST(int numb);

    // --- the hero's jump hook ----------------------------------------------------------------
    void QUEST_FAIL() override;

    void start() override;

    // --- state for tests -------------------------------------------------------------------
    bool airborne() const { return NonGround; }  // a leap has left: the next ground lands it
    int groundingKind() const { return groundingType; }  // 0 after the leap, 1 the back jump
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    eng::Object* rain() const { return AmmitUltBallsCurrent.get(); }
    bool cameraFollowing() const { return introStarted() && !camDone_; }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onAttack(int numb) override;
    void onStage(int newStage) override;
    bool staggerImmune() const override;
    UltimateGate ultimateGate() const override;
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onDeath() override;
    void onStopAction() override;
    eng::Vec2 introCamPoint() const override;

private:
    // One function per attack (ammit_attacks.cpp), each given the clip's step number.
    void leapSlam(int step);
    void ballBurst();
    void fountain();
    void dash();
    void poisonBurst();
    void lunge();
    void backJump(int step);
    void rainDown();
    void land();
    // The ends of a stagger and a stun: facing, a run type of all three and its wait, then the
    // rain when due, else a blow at a hero within kCounterReach, else the loop.
    void comeBack();
    void velocity(eng::Vec2 v);
    float heroX() const;

    bool NonGround = false;  // the leap or the back jump has left: its landing is armed
    int groundingType = 0;   // 0 after the leap of attack 1, 1 after the back jump
    eng::ObjectRef AmmitUltBallsCurrent;  // the live rain; empty once it is gone
    bool camDone_ = false;  // START_CAM_END: the camera no longer follows SpawnPos
};

// Its ground sensor: the standard one, landing smoke and clip included, under its own name.
class AmmitGround : public eng::ComponentOf<AmmitGround, BossGround> {};

}  // namespace game
