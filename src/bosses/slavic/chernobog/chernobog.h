#pragma once
// Chernobog, the black god of the bald mountain: the only boss of his level, on the boss
// skeleton.
//
// Near (within 30) he raises dark rays about him, throws a fan of darkballs behind a dash,
// teleports past the hero, calls a wave of darkballs up under the hero or rings himself in
// darkness; from 45 to 110, after 1.75 waits, he charges, teleports, calls the wave or leaps at
// the hero and slams where he lands. A hero beyond 200, or a loop of three waits, draws a
// charge. Most attacks chain into others by fixed tables. At 2/3 and 1/3 of his health his
// ultimate sends two explosion emitters along the floor, one each way, and rings him in
// darkness. Balance damage never staggers him during the ultimate or the leap (the sum stays).
// The quest: win without a ground attack or a roll attack; it is met at his death.
//
// Files: chernobog.cpp (shape, landing slam, quest, binding), chernobog_attacks.cpp (one
// function per attack and their spawns), chernobog_chains.cpp (the chains and the attack end).
#include "combat/boss/boss_controller.h"

namespace game {

class ChernobogCont : public eng::ComponentOf<ChernobogCont, ParryableBoss> {
public:
    static constexpr int kRays = 1;      // dark rays rising about him, in pairs outward
    static constexpr int kFan = 2;       // a step, a dash and a fan of six darkballs
    static constexpr int kTeleport = 3;  // past the hero; then a strike, a dash-fan or a leap
    static constexpr int kWave = 4;      // a darkball wave under the hero, twice
    static constexpr int kLeap = 5;      // a leap at the hero ...
    static constexpr int kRing = 6;      // a dark ring about him
    static constexpr int kSlam = 7;      // ... the slam where a leap lands ("Attack_5_1")
    static constexpr int kUltimate = 10;

    // Distances along x (units).
    static constexpr float kRunBand = 22;
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 45, kFarTo = 110;
    static constexpr float kChargeBeyond = 200;
    static constexpr float kWalkAfterOff = 60;  // an attack ending farther: he walks
    static constexpr float kCounterReach = 55;  // a stagger or stun ends in a blow within this
    static constexpr float kChainNear = 60, kChainMid = 120;
    static constexpr float kTeleportChainReach = 120;  // rays or wave into the teleport
    static constexpr float kTeleportLimit = 160;       // from the arena anchor, either way
    static constexpr float kTeleportFarMin = 90, kTeleportFarMax = 120;  // past the hero
    static constexpr float kTeleportNear = 20;
    static constexpr float kTeleportUndrawn = -1;  // "Att_3_Type" before the teleport's draw
    // Waits and chances.
    static constexpr float kFarFactor = 1.75f;
    static constexpr float kChargeAfterWaits = 3;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kTeleportChainChance = 31;  // a draw 0..99 of at most 30
    static constexpr int kSecondChainChance = 61;    // a draw 0..99 below 61
    static constexpr int kTeleportFarChance = 51;    // a draw 0..99 below 51: past the hero
    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.8f, kChargeFactor = 1.6f;
    static constexpr float kStep = 140;  // the step before a dash
    static constexpr float kDashAim = 2.75f, kDashMin = 150, kDashMax = 350;
    static constexpr float kLeapAim = 1.65f, kLeapExtra = 60, kLeapMax = 550, kLeapRise = 90;
    // Fan: tilts (degrees, a draw lo..hi-1) and speed changes (units/s).
    static constexpr int kFanBalls = 6;
    static constexpr int kTiltLo = -13, kTiltHi = 13, kFifthTiltHi = 1;
    static constexpr int kSlowLo = -23, kSlowHi = -2, kFastLo = 2, kFastHi = 23;
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kTeleportShake{0.4f, 0.75f}, kRingShake{0.2f, 0.6f};
    static constexpr Shake kUltEndShake{0.1f, 0.75f}, kDeathShake{0.25f, 0.6f};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // darkballs, rings and the ultimate's emitters start here
    eng::ObjectRef DarkRay, Darkball, DarkballWave, DarkRing, DarkExpSpawner;  // templates
    eng::ObjectRef DarkTeleportEffect, GroundDust;                               // templates
    eng::SoundRef SlamSound, ExpSound, UltSwordHit;

    ChernobogCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void START_END() override;
    void DEAD_DUST(int numb);  // the argument is unused (one kind of argument per handler name)

    void start() override;

    // --- state for tests ---------------------------------------------------------------------
    int teleportType() const { return att3Type_; }  // "Att_3_Type": 0 leap, 1 strike, 2 dash-fan
    bool leapAirborne() const { return attack_5_NonGround; }
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    // Where the teleport puts him for a hero at `heroX` and a draw: `far` past the hero by
    // `by` (90..119), else just past him; within kTeleportLimit of the arena anchor.
    float teleportX(float heroX, float d, bool far, float by) const;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onAttack(int numb) override;
    void onStopAction() override { attack_5_NonGround = false; }
    void onStage(int newStage) override { animFloat("Stage", static_cast<float>(newStage)); }
    bool staggerImmune() const override { return attacking(kUltimate) || attacking(kLeap); }
    void afterStagger() override { reengage(3, kCounterReach); }
    void afterStun() override { reengage(3, kCounterReach); }
    void onDeath() override;

private:
    // One function per attack (chernobog_attacks.cpp), each given the clip's step number.
    void rays(int step);
    void fanAndDash(int step);
    void teleportStep(int step);
    void wave(int step);
    void leap(int step);
    void ring();
    void ultimateStep(int step);

    void landingSlam();
    void teleport();
    void dash();
    void leapVelocity();
    void fan();
    void spawnRing();
    void ray(float offset, bool voiced);
    void shake(Shake s);
    eng::Vec3 spawnPoint() const;  // SpawnPos, or his own position
    float anchorX() const;
    float floorY() const;          // the arena anchor's y
    float heroX() const;

    bool started_ = false;
    bool attack_5_NonGround = false;  // the leap has left the floor: its landing slams
    int att3Type_ = 1;
};

// His ground sensor: the standard one under his own name.
class ChernobogGround : public eng::ComponentOf<ChernobogGround, BossGround> {};

}  // namespace game
