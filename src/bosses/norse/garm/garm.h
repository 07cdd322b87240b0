#pragma once
// Garm, the hound at the gate of the dead: the only boss of his level, on the boss skeleton,
// fought in front of the gate that spits the dead's missiles.
//
// He walks at the hero, backs off while facing him or charges, under an arena-wall rule: with
// his back to a wall he stands, facing into one he backs away from it. Near (within 45) he
// lunges, dashes laying traps behind him or casts a missile; from 80 to 140, after 1.5 waits,
// he dashes, leaps with two bursts of missiles or casts. After a lunge, a cast or the gate he
// may back-jump away from a near hero, and a stagger or a stun may end in one too; a back
// jump's landing in his later stages is followed by an attack. At 2/3 and 1/3 of his health he
// opens the gate: it spits missiles for `attack_5_Duration` (never less than 0.5 s) while he
// only backs off and lunges. It closes at his death. A true parry of his lunge staggers him
// outside his last stage. The quest: parry `NeedParryGateMissiles` of the gate's missiles back.
//
// Files: garm.cpp (shape, intro, quest, loop, movement, landings, binding), garm_attacks.cpp
// (one function per attack, the dash and the gate), garm_reactions.cpp (attack ends, the back
// jump, hits, parries, stagger and stun ends, death).
#include "combat/boss/boss_controller.h"

namespace game {

class GarmController : public eng::ComponentOf<GarmController, ParryableBoss> {
public:
    static constexpr int kLunge = 1;
    static constexpr int kDash = 2;
    static constexpr int kCast = 3;
    static constexpr int kLeap = 4;
    static constexpr int kGate = 5;

    // Distances (units): d along x, h the hero's height above him.
    static constexpr float kRunFrom = 36;         // walks or charges while farther than this
    static constexpr float kWalkHeight = 35;      // a hero higher than this freezes the walk
    static constexpr float kNearReach = 45;       // the near choices
    static constexpr float kFarFrom = 80, kFarTo = 140;  // the far choice
    static constexpr float kBackOffEnds = 155;    // a back-off this far away turns round
    static constexpr float kBackJumpReach = 60;   // a back jump only from a hero this near
    static constexpr float kWalkBeyond = 60;      // re-engaging farther than this: a walk
    static constexpr float kLungeReach = 175;     // the lunge's second push reaches this far
    // Waits (x the drawn wait) and seconds.
    static constexpr float kFarFactor = 1.5f;
    static constexpr float kChargeNearFactor = 1.0f / 3;  // a charge strikes after a third
    static constexpr float kBackOffTimeout = 2;   // a back-off gives way after two waits
    static constexpr float kChargeAfter = 3;      // a walk turns into a charge after three
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kGateWaitFactor = 2;   // waits while the gate is open
    static constexpr float kDashLasts = 0.45f;
    static constexpr float kGateFirstMissile = 0.5f;  // the gate is open this long at least
    static constexpr int kGateSpread = 13;        // gate missiles rise 0..13 over its point
    static constexpr float kIntroGateAt = 2.5f, kIntroEndAt = 4.25f;
    // Chances, out of the draws named.
    static constexpr int kBackJumpChance = 45;       // of 100, after a lunge, cast or gate
    static constexpr int kLandingLoopFrom = 55;      // of 99: a landing goes back to the loop
    static constexpr int kStaggerJumpFrom = 56;      // of 99: a stagger ends in a back jump
    static constexpr int kStunJumpFrom = 71;         // of 99: a stun ends in a back jump
    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.7f, kChargeFactor = 3.25f;
    static constexpr float kLungeStep = 70, kLungeBase = 50;
    static constexpr float kDashSpeed = 460, kDashSlide = 40;
    static constexpr float kLeapReach = 140, kLeapRise = 125;
    static constexpr float kBackJumpX = 130, kBackJumpY = 45;
    static constexpr float kSpawnCycleCut = 0.015f;  // off the trap interval at each stage
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Gate;  // its machine's bool "Open" opens and closes it
    eng::ObjectRef SpawnPos, SpawnPos_2, SpawnPos_3, SpawnPos_4;
    eng::ObjectRef GateSpawnPos;
    eng::ObjectRef Attack_2_RdyEffect;
    float attack_2_SpawnCycle = 0.1f;
    eng::ObjectRef attack_2_trap;
    eng::ObjectRef Attack_3_MissileRight, Attack_3_MissileLeft;
    eng::ObjectRef Attack_4_MissileUp, Attack_4_MissileAround;
    float attack_5_SpawnCycle = 0.5f, attack_5_Duration = 5;
    eng::ObjectRef Attack_5_Missile;
    eng::ObjectRef Attack_5_SealFront, Attack_5_SealBack;
    eng::ObjectRef OnGroundSmoke;
    eng::ObjectRef StunnedDust;
    int NeedParryGateMissiles = 5;
    eng::SoundRef Attack_2_Rdy, Attack_2_Cycle, Attack_3_Cast, GateSpawnSound, SlamSound,
        BackJumpSound, DeadSlamSound;

    // --- state read by the sensor, the tests and the tools -----------------------------------
    bool attack_4 = false;  // the leap runs (mirrors "Attack_4")
    bool backJump = false;  // the back jump runs (mirrors "BackJump")
    bool runBack = true;    // backing off is allowed (the wall rule)
    bool attack_1_LeftParry = false;  // set by the lunge's clip: the parry stagger's variant
    bool attack_2_Move = false, attack_2_After = false;
    float attack_2_Timer = 0, attack_2_SpawnTimer = 0;
    bool attack_5_Open = false;
    float attack_5_Timer = 0, attack_5_SpawnTimer = 0;
    bool grounding = false;
    bool start_ = false;  // the intro is over ("st" fired)

    GarmController();

    // --- operations and animation events ---------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void ATTACK_ACTION(int number);  // the argument is unused (one kind per handler name)
    void ATTACK_ACTION_2();
    void ATTACK_1_2_DUST();
    void ATTACK_1_LEFTPARRY(int numb);
    void ATTACK_2_RDY_EFFECT();
    void ATTACK_4_MISSILE(int numb);
    void BACK_JUMP_AFTER();
    void BACK_JUMP();
    void BACK_JUMP_OFF();
    void GATE_OPEN();
    void GATE_CLOSE();
    void STUNNED_DUST();
    void DEAD_DUST(int numb);  // the argument is unused
    void Parried(float blnce, bool parry, float staminaDmg) override;

    void start() override;

    bool gateOpen() const { return attack_5_Open; }
    bool gateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void onStage(int newStage) override;
    bool staggerImmune() const override { return attacking(kLeap) || attacking(kGate); }
    bool parryStaggers() const override { return attacking(kLunge) && stage < 3; }
    void afterStagger() override;
    void afterStun() override;
    void onDeath() override;
    void onStopAction() override;
    void onTouchDown() override;

private:
    void intro(float dt);
    void dashStep(float dt);
    void gateStep(float dt);
    void gateStop();
    // Back to the loop after an attack: facing, a run type (a walk beyond 60, a back-off while
    // the gate is open), the wait for it (doubled while the gate is open).
    void backToLoop();
    // The run type after a stagger or stun: any of the three, a walk beyond `walkBeyond`, a
    // back-off while the gate is open; and its wait, not doubled.
    void drawAfterReaction(float walkBeyond);
    // A walk or a charge (a walk while the gate is open).
    int walkOrCharge();
    void lunge();
    void dash();
    void cast();
    void leap();
    void openGate();
    void jumpAway();
    eng::Vec3 at(const eng::ObjectRef& point) const;
    void shake(float strength, float seconds);
    void velocity(eng::Vec2 v);

    float introTimer_ = 0;
    bool introGate_ = false;
};

// His ground sensor: the shared one under his own name, with its boss in `Minotaur`. Its
// landing spawns nothing of its own; it ends a back jump or a leap (BACK_JUMP_OFF).
class GarmGround : public eng::ComponentOf<GarmGround, BossGround> {};

}  // namespace game
