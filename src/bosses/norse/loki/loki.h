#pragma once
// Loki, the fire trickster of the serpent's cavern: the only boss of his level, on the boss
// skeleton.
//
// Fast and never still: he walks at the hero, backs off while facing him or charges (beyond 200,
// or after three waits). Near (within 30) he blinks through the hero with a slash, leaps along
// a path (clinging to an arena wall it meets, then dropping in a blast and a lava dash), blinks
// under him for a jump that rains a fan of fire, raises a fire ring, or rolls. From 45 to 100,
// after 1.75 waits, he charges, blinks, jumps, raises the ring or rolls. His rolls, back jumps
// and dashes chain into combos. Four stages at 75, 50 and 25 % of his health bring more
// fireballs, a larger ring and shorter waits; once in each band below 75 % he casts his
// ultimate: two dash-and-dive passes with lava, closed by the jump attack. He cannot be
// staggered in the leap, the wall cling, the jump attack or the ultimate, and a stagger or a
// stun ends in a blow at once when the hero is near. The quest fails at any balance break and
// is met at his death.
//
// Files: loki.cpp (shape, intro, loop, landings, the wall cling, quest, binding),
// loki_attacks.cpp (one function per attack step, the bursts, lava and ring),
// loki_chains.cpp (follow-ups, landing choices, attack ends, stagger and stun ends).
#include "combat/boss/boss_controller.h"

namespace game {

class LokiCont : public eng::ComponentOf<LokiCont, ParryableBoss> {
public:
    // Attacks the loop, chains and reactions start.
    static constexpr int kBlink = 1;      // "Attack_1": the blink strike
    static constexpr int kLeap = 2;       // "Attack_2": the leap along a path
    static constexpr int kJump = 3;       // "Attack_3": the jump attack and its fan
    static constexpr int kRing = 4;       // "Attack_4": the fire ring
    static constexpr int kUltimate = 10;  // "Attack_Ult": the ultimate's first blink
    static constexpr int kBackJump = 11;  // "BackJump"
    static constexpr int kRoll = 12;      // "Roll"
    // Phases that follow from those (no ATTACK of their own).
    static constexpr int kLeapDash = 21;  // "Attack_2_1": the backward dash after a leap landing
    static constexpr int kCling = 22;     // "Attack_2_2": clinging to the wall the leap met
    static constexpr int kLavaDash = 23;  // "Attack_2_3": the lava dash after the cling's drop
    static constexpr int kUltPass = 24;   // "Attack_Ult_1": a dash-and-dive pass
    static constexpr int kUltRun = 25;    // "Attack_Ult_2": the lava run after the dive
    static constexpr int kLavaRoll = 26;  // "Roll_1"

    // Distances along x (units).
    static constexpr float kRunBand = 22;
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 45, kFarTo = 100;
    static constexpr float kChargeBeyond = 200;
    static constexpr float kChainReach = 60;     // follow-ups, back-jump chains, walk after an end
    static constexpr float kJumpChainReach = 45;  // the jump attack's landing choice
    static constexpr float kCounterReach = 55;   // a stagger or stun ends in a blow within this
    static constexpr float kUltSide = 9;         // the ultimate's blinks land this far beside him
    static constexpr float kDiveHeight = 75;     // the dive starts this far above the anchor
    // Waits and chances.
    static constexpr float kFarFactor = 1.75f;
    static constexpr float kChargeAfterWaits = 3;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kBlinkChainChance = 60;  // of 100, after the blink or backward dash
    static constexpr int kRingChainChance = 50;   // of 100, after the fire ring
    static constexpr int kChainsEnded = 10;       // the combo number after the ring's follow-up
    static constexpr int kBackJumpCap = 5;        // a back-jump landing chains below this combo
    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.8f, kChargeFactor = 2.6f;
    static constexpr float kBlinkDash = 140;
    static constexpr float kLeapDashSpeed = 425, kLeapDashSlide = 80;
    static constexpr float kWallDrop = 300;
    static constexpr float kLavaDashSpeed = 300;
    static constexpr float kJumpRise = 250, kJumpHang = 60, kFanDrift = 100, kFanLift = 60;
    static constexpr float kBackJumpX = 170, kBackJumpY = 35;
    static constexpr float kRollSpeed = 170;
    static constexpr float kUltSteps[3] = {75, 190, 300};
    static constexpr float kDiveSpeed = 300, kUltRunSpeed = 230;
    static constexpr float kStage2At = 0.75f, kStage3At = 0.5f, kStage4At = 0.25f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // where the jump attack's fan leaves him
    eng::ObjectRef Fireball, Att_2_MoveObj, Fireball_Att_3, Exp, Lava, FireRing;
    eng::SoundRef Attack_2_Charge, JumpSound, SlamSound, ExpSound;

    // --- state read by the tests and the tools ---------------------------------------------
    bool attack_2_NonGround = false;      // the leap has left the floor
    bool attack_3_NonGround = false;      // the jump attack is in its airborne part
    bool BackJump_NonGround = false;      // the back jump is in the air
    bool attack_Ult_1_NONGROUND = false;  // the ultimate's dive is on its way down
    int attack_Ult_Number = 0;            // the ultimate's passes begun
    eng::ObjectRef Att_2_Obj;             // the live copy of the leap path; empty when none

    LokiCont();

    // --- operations and animation events ---------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void ATTACK_ACTION(int number);
    void ATTACK_2_2();
    void ATTACK_AFTER();
    void START_END() override;
    void DEAD_DUST(int numb);  // the argument is unused (one kind of argument per handler name)

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(eng::Collider& other) override;

    bool ultimateCast(int mark) const { return ultimateMarks.used(mark); }  // 0: 75, 1: 50, 2: 25 %
    bool pathAlive() const { return Att_2_Obj && !Att_2_Obj->destroyed(); }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onStage(int newStage) override;
    bool staggerImmune() const override;
    void afterStagger() override;
    void afterStun() override { afterStagger(); }
    void onStun() override;
    void onDeath() override;
    void onStopAction() override;

private:
    // The attacks, step by step (loki_attacks.cpp).
    void blinkStrike(int step);
    void leap(int step);
    void leapDash(int step);
    void lavaRun(int step, float pace);  // the lava dash, the lava roll and the ultimate's run
    void jumpAttack(int step);
    void fireRing();
    void backJump();
    void roll(int step);
    void ultimateBlink();
    void ultimatePass(int step);
    void followPath();
    void cling(bool rightWall);
    // Landings (loki.cpp, each frame before the loop).
    void landings();
    void leapLanding();
    void clingLanding();
    void jumpLanding();
    void backJumpLanding();
    void diveLanding();
    // The ultimate's next pass after its lava run (ATTACK_OFF during the run).
    void nextPass();

    // Shared steps.
    enum class Burst { Blink3, Blink4, Jump, Leap, Wall };
    void burst(Burst kind);
    void explosion();
    void lavaPiece();
    void blinkTo(float x, float y);
    void blinkToHero();
    void blinkBeside();  // to the hero's x plus or minus kUltSide, drawn
    // Back to the loop with a run type drawn over `kinds`, its wait drawn for it.
    void resumeWithDraw(int kinds);
    void destroyPath();
    void velocity(eng::Vec2 v);
    float heroX() const;
    float floorY() const;  // the arena anchor's y

    bool started_ = false;
    bool clingDrop_ = false;  // dropping from the wall: the first floor lands him
};

// His ground sensor: the standard one under his own name.
class LokiGround : public eng::ComponentOf<LokiGround, BossGround> {};

}  // namespace game
