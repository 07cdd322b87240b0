#pragma once
// Skadi, the huntress of the snow forest, and her wolf: two bodies of one level on the boss
// skeleton.
//
// Skadi is an archer fought over three bars: on the ground; on the ice platform that rises when
// her first bar is empty; on the ground again once it breaks, with her wolf woken beside her.
// Each change plays its own clip, during which she takes no hit or parry, and ends with a full
// bar. Her moves: a single arrow, three arrows at once, a jump-back shot, a volley of five ice
// missiles that hover beside her and launch once the hero comes within reach, a dash, a short
// step, and an arrow rain at 2/3 and 1/3 of each bar. While the wolf stands the two take turns:
// each starts an attack only while the other waits in its loop. Whoever falls second awards the
// stars; the quest is met when she falls while the wolf still stands.
//
// Files: skadi.cpp (shape, loop, choices, movement, binding), skadi_attacks.cpp (one function
// per attack, the rain, the chains), skadi_reactions.cpp (attack ends, stage changes, stagger
// and stun ends, death), skadi_wolf.h / skadi_wolf.cpp (her wolf).
#include "combat/boss/boss_controller.h"
#include "combat/utility/missiles.h"

namespace game {

class SkadiCont : public eng::ComponentOf<SkadiCont, ParryableBoss> {
public:
    static constexpr int kArrow = 1;
    static constexpr int kTriple = 2;
    static constexpr int kJumpShot = 3;
    static constexpr int kVolley = 4;
    static constexpr int kDash = 5;
    static constexpr int kStep = 6;
    static constexpr int kUltimate = 10;
    static constexpr int kToStage2 = 11;
    static constexpr int kToStage3 = 12;
    static constexpr int kMissiles = 5;

    // Distances (units): along x unless named a height.
    static constexpr float kRunFrom = 27;       // walks at the hero while farther than this
    static constexpr float kBackOffEnds = 170;  // a back-off this far away turns into a walk
    static constexpr float kNearReach = 40;     // the near choice (bound included)
    static constexpr float kFarFrom = 50, kFarTo = 200;  // the far choice
    static constexpr float kChainReach = 55;    // "in reach" for chains and counters
    static constexpr float kHighHero = 70;      // in stage 2, a hero above this is out of bow line
    static constexpr float kWalkBeyond = 60;    // after an attack, farther than this: a walk
    static constexpr float kRainHeight = 103;   // rain arrows appear this far above the hero
    static constexpr float kPlatformRoom = 140;  // the platform rises at most this far off centre
    // Waits (x the drawn wait).
    static constexpr float kFarFactor = 1.5f;
    static constexpr float kBackOffTimeout = 2.5f;
    static constexpr float kNearWithWolf = 2, kFarWithWolf = 3;  // while the wolf stands
    static constexpr float kRainWithWolf = 1.25f;  // the rain is this much shorter then
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kUltimateWaitDivisor = 1.4f;
    static constexpr float kWolfDownDivisor = 1.3f;  // her waits once the wolf has fallen
    static constexpr float kRainDelay = 1;           // s from the upward shot to the first arrow
    static constexpr float kBackOffFactor = 0.75f;
    // Speeds, units/s.
    static constexpr float kJumpBackX = 140, kJumpBackY = 125;
    static constexpr float kDashSpeed = 475, kDashSlide = 80;
    static constexpr float kStepSpeed = 45;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;       // her dust and step effects
    eng::ObjectRef Arrow_1_Spawn;  // every shot leaves from here
    eng::ObjectRef Arrow_1, Arrow_Triple, Arrow_Ult, Arrow_2, Arrow_3;
    eng::ObjectRef IceMissile;
    eng::ObjectRef StunDust, StepDust, StepEffect;
    eng::ObjectRef IcePlatform;  // the stage-2 platform; its machine's bool "Destr" breaks it
    eng::ObjectRef Wolf;         // her wolf's body, inactive until her third bar
    float ultArrowCycle = 0.3f, ultArrowDuration = 4;
    eng::SoundRef SlamSound, ArrowShot, JumpSound, DeadSlamSound, BloodSound;

    // --- state read by the sensors, the wolf, the tests and the tools ----------------------
    bool grounding = false;  // the jump-back shot's landing plays
    bool ultOn = false;      // the arrow rain falls
    float ultOnTimer = 0, ultOnTimerCycle = 0;
    bool ToStage_2 = false, ToStage_3 = false;
    eng::ObjectRef IM[kMissiles];  // the flying parts of the last volley; empty once gone

    SkadiCont();

    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void ATTACK_ACTION(int number);
    void ATTACK_ACTION_2();
    void ATTACK_ACTION_3();
    void ATTACK_AFTER();
    void STEP_SOUND() override;
    void START_DUST();
    void STUNNED_DUST();
    void DEAD_DUST(int numb);  // the argument is unused (one kind per handler name)

    void start() override;

    bool attack3() const { return attacking(kJumpShot); }
    // Every missile of the last volley is gone: a new volley may be cast.
    bool missilesGone() const;
    // The wolf stands beside her in her third bar: the rules of taking turns hold.
    bool wolfStands() const;
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    // The wolf has fallen before her: her waits shorten, the quest is lost.
    void wolfFell();

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void onAttack(int numb) override;
    bool turnsForAttack(int numb) const override { return numb != kJumpShot; }
    bool staggerImmune() const override { return attacking(kUltimate); }
    void afterStagger() override;
    void afterStun() override;
    UltimateGate ultimateGate() const override;
    void onBarEmptied(int nextBar) override;
    void onDeath() override;
    void onStopAction() override;
    void onTouchDown() override;

private:
    int chooseNearShot();
    int chooseFarShot();
    int volleyOr(int other) const { return missilesGone() ? kVolley : other; }
    // A mark due now is met: the ultimate starts, or (the rain still falling) the mark passes.
    // True when a mark was due.
    bool markDue() const;
    // Back to the loop after an attack (facing, run type, its wait).
    void drawAfterAttack();
    // The run type and wait after a reaction, then the mark, a counter in stage 2, or the loop.
    void reengageAfter(int counterChance, int counterOf);
    void chainNext(int from, int next, int combo);
    void rain(float dt);
    void stopRain();
    void castMissile(int k);
    void raisePlatform();
    void completeStage();
    eng::Vec3 at(const eng::ObjectRef& point) const;
    void shake(float strength, float seconds);
    void velocity(eng::Vec2 v);

    bool wolfFell_ = false;
};

// Her ground sensor: the shared one under her name. A landing ends the jump-back shot's flight.
class SkadiGround : public eng::ComponentOf<SkadiGround, BossGround> {};

// One missile of her volley: the shared hovering missile under its own name, beside `Skadi`.
class SkadiIceMissile : public eng::ComponentOf<SkadiIceMissile, HoverMissile> {};

}  // namespace game
