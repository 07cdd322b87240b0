#pragma once
// The Minotaur, the axe-bearing bull of the labyrinth bridge: the only boss of his level, on the
// boss skeleton, with two health bars in an arena that breaks.
//
// Stage 1 is fought on the bridge, under two upper platforms. He walks at the hero or backs off
// while facing him; within his axe reach he swings one of two combos, whose later strikes
// follow only while the hero stays inside their reach windows; a hero above him within his jump
// reach gets the jump, one from 70 to 155 away the leap, and touching an arena wall makes him
// push off it. At 2/3 and 1/3 of each bar he goes on a rampage: a slam that raises the floor
// spikes, then in stage 1 a charge into the wall ahead (a quarter of his balance lost; a bounce,
// or a stun once that empties it), in stage 2 a run to a lower platform that he breaks. When
// his first bar is empty the bridge and the upper platforms collapse, he falls to the level
// below and fights on there with a full bar, 1.2 times as fast and with a wider reach. The
// quest: his balance broken during a rampage, before he hits the wall.
//
// Files: minotaur.cpp (shape, intro, the waiting loop, movement, landings, the stage change,
// binding), minotaur_attacks.cpp (the events of his moves: pushes, jumps, combos, rampage, axe
// slam, wall hit), minotaur_reactions.cpp (the end of a move, hits, parries, the quest, the
// spikes, the ends of a stagger and a stun, his other events).
#include "combat/boss/boss_controller.h"

namespace game {

class MinotaurController : public eng::ComponentOf<MinotaurController, ParryableBoss> {
public:
    // Attack numbers as the loop and the clips start them ...
    static constexpr int kAxe1 = 1;      // combo 1, first strike
    static constexpr int kAxe2 = 2;      // combo 2, first strike
    static constexpr int kJump = 3;      // a jump at a hero above him
    static constexpr int kWallPush = 4;  // pushes off the wall he touches
    static constexpr int kLeap = 5;      // a leap at a far hero ...
    static constexpr int kRampage = 6;   // the rampage's slam, at 2/3 and 1/3 of each bar
    // ... the commands of ATTACK that are no move of their own ...
    static constexpr int kRecoverCmd = 10, kLeapStrikeCmd = 11, kStageCmd = 12,
                         kStage2Cmd = 13;
    // ... and the flags of the later steps, started only by the combo checks, the rampage's
    // turn, the landings and the stage change.
    static constexpr int kAxe1_1 = 21;       // combo 1, second strike
    static constexpr int kAxe2_1 = 22;       // combo 2, second strike
    static constexpr int kAxe2_2 = 23;       // combo 2, the leaping third strike
    static constexpr int kLeapStrike = 24;   // the strike as the leap lands ("Attack_5_1")
    static constexpr int kCharge = 25;       // the rampage's charge or run ("Attack_6_1")
    static constexpr int kPlatformJump = 26; // the jump that breaks a platform ("Attack_6_2")
    static constexpr int kRecovery = 27;     // after a jump ("OnGround")
    static constexpr int kToStage2 = 28;     // the bridge breaks, he falls ("ToStage_2")
    static constexpr int kToStage2_2 = 29;   // he rises below ("ToStage_2_2")

    // Distances (units): along x unless named a height.
    static constexpr float kWalkUntil = 20;     // at floor height he walks while farther
    static constexpr float kAboveHim = 35;      // a hero higher than this keeps him walking
    static constexpr float kFloorHeight = 45;   // axe, leap and wall push: hero at most this high
    static constexpr float kReach1 = 35, kReach2 = 55;          // axe reach, stage 1 / 2
    static constexpr float kJumpReach1 = 85, kJumpReach2 = 110;  // jump reach, stage 1 / 2
    static constexpr float kLeapFrom = 70, kLeapTo = 155;        // leap: more than, at most
    static constexpr float kBackOffUntil = 155;  // a back-off ends beyond this
    static constexpr float kBackOffWithin = 60;  // a back-off is drawn only within this
    static constexpr float kLeapAfterCombo = 75; // a combo ending beyond this: the leap at once
    // Combo windows: combo 1's second strike takes a hero up to kCombo1Front in front or up to
    // its reach behind him; combo 2's strikes a hero within their reach either side.
    static constexpr float kCombo1Front = 25;
    static constexpr float kCombo1Reach1 = 55, kCombo1Reach2 = 75;
    static constexpr float kCombo1Height = 35;
    static constexpr float kCombo2_1Reach1 = 65, kCombo2_1Reach2 = 75;
    static constexpr float kCombo2_2Reach1 = 60, kCombo2_2Reach2 = 70;
    static constexpr float kCombo2Height = 40;
    // The run to a lower platform ends once he is within this of its x, or has passed it.
    static constexpr float kAtPlatform = 9;

    // Speeds, units/s; "forward" is along his facing.
    static constexpr float kStage2Speed = 1.2f;   // x speed when stage 2 begins
    static constexpr float kBackOffFactor = 0.7f; // x speed, backward
    static constexpr float kChargeFactor = 4.25f; // x speed: the stage-1 charge
    static constexpr float kRunFactor = 1.2f;     // x speed: the stage-2 run to a platform
    static constexpr float kAxePush = 60, kAxe2_1Push = 90;
    static constexpr float kAxe2_2Back = 160, kAxe2_2Rise = 60;
    static constexpr float kJumpAim = 1.4f, kJumpRise = 120;
    static constexpr float kWallPushSpeed = 400, kWallPushSlide = 70;
    static constexpr float kLeapAim = 2.5f, kLeapRise = 35;
    static constexpr float kLeapStrikePush = 110;
    static constexpr float kPlatformJumpRise = 110;
    static constexpr float kStaggerPush = 40;  // away from the hero
    static constexpr float kBouncePush = 55;   // back off the wall the charge hit

    // Waits (s) and chances.
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kBackOffWaits = 2;  // a back-off ends after this many waits
    static constexpr int kBackOffChance = 35;  // out of 100
    static constexpr float kIntroMachineAt = 1, kIntroPanAt = 2;
    static constexpr float kIntroCamRise = 10;

    // Health fractions: the rampages of each bar.
    static constexpr float kRampage1At = 2.0f / 3, kRampage2At = 1.0f / 3;
    // The wall hit takes this share of his maximum balance.
    static constexpr float kWallBalance = 0.25f;
    // The wall dust: this far ahead of him and this high, twice its size.
    static constexpr float kWallDustAhead = 10, kWallDustHigh = 26, kWallDustScale = 2;

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kRampageShake{0.75f, 1.75f}, kPlatformShake{0.3f, 1};
    static constexpr Shake kBridgeShake{0.9f, 1.25f}, kStartShake{0.4f, 0.5f};
    static constexpr Shake kStunShake{0, 0.25f}, kSlamShake{0.15f, 0.4f};

    // The hitboxes whose parry turns the axe slam's shock wave harmless.
    static constexpr size_t kSlamHitboxes[] = {0, 1, 3, 4};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef stepSmoke;                 // template: hoof dust of a step
    eng::ObjectRef rightHoof, leftHoof;       // where it is placed
    eng::ObjectRef OnGroundSmoke;             // template: landing dust
    eng::ObjectRef TopPlatform_Left, TopPlatform_Right, MainPlatform;  // stage 1's, collapsing
    eng::ObjectRef BotPlatform_Left, BotPlatform_Right;  // stage 2's: on is collapsed
    eng::ObjectRef Spikes;                    // the floor spikes: bool "On" raises them
    eng::ObjectRef centerOfArea;              // splits the floor into halves
    eng::ObjectRef StunSmokeTransform;        // axe slam, stun and death dust
    eng::ObjectRef AttackDust;    // template: the slam's shock wave (LinkToObjects.Obj_1 hurts)
    eng::ObjectRef AttackDust_2;  // template: the harmless dust of a parried slam
    eng::SoundRef StartSlam, AxeSlam, Grounding, BridgeDestroy;

    MinotaurController();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void ATTACK_1_1();
    void ATTACK_2_1();
    void ATTACK_2_2();
    void ATTACK_6_1();
    void ATTACK_1_PUSH();
    void ATTACK_2_1_PUSH();
    void ATTACK_2_2_PUSH();
    void ATTACK_3_JUMP();
    void ATTACK_4_PUSH();
    void ATTACK_4_SMOKE();
    void ATTACK_5_JUMP();
    void ATTACK_5_PUSH();
    void ATTACK_6_CAM_SHAKE();
    void ATTACK_6_2_JUMP();
    void ATTACK_6_2_PLAT_DESTROY();
    void ATTACK_SMOKE_INST();
    void DESTR_PLATFORMS();
    void START_SLAM();
    void START_END() override;
    void STUN_SMOKE_INST();
    void DEAD_SMOKE();
    void HOOF_RIGHT_STEP();
    void HOOF_LEFT_STEP();

    // --- entry points ------------------------------------------------------------------------
    void DMG(float Damage, float Balance, bool weight) override;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    // --- state for tests ---------------------------------------------------------------------
    bool started() const { return started_; }
    bool backingOff() const { return runBack(); }
    bool stage2() const { return Stage_2; }
    bool wallHit() const { return wallAtt_6_2; }
    bool platformsDown() const { return platformsDown_; }
    bool airborne() const { return airborne_; }
    bool rampageUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    eng::Object* currentBotPlat() const { return currentBotPlat_.get(); }
    bool spikesUp() const;
    float reach() const { return Stage_2 ? kReach2 : kReach1; }
    float jumpReach() const { return Stage_2 ? kJumpReach2 : kJumpReach1; }

    static void bind(eng::TypeRegistry& r);

protected:
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void perFrame() override;
    void onAttack(int numb) override;
    bool turnsForAttack(int numb) const override;
    bool staggerImmune() const override;
    bool parryStaggers() const override;
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onStun() override;
    void onStopAction() override;
    void onTouchDown() override;
    void onBarEmptied(int nextBar) override;

private:
    bool runBack() const { return runTypes.backingOff(); }
    void setRunBack(bool on) { setRunType(on ? kBackOff : kWalk); }
    // The hero's offset along his facing (d facing right, -d facing left).
    float along() const { return rotateRight ? rangeToHero : -rangeToHero; }
    bool rampaging() const;
    bool moving(int attack) const { return attacking(attack) && !busy(); }

    // Intro, landings, the run to a platform and the stage change (minotaur.cpp).
    void introStep(float dt);
    void land();
    void runToPlatform();
    void stageLanding();
    void beginStage2();
    void takeOff(eng::Vec2 v);

    // The rampage (minotaur_attacks.cpp).
    void chooseBotPlat();
    void wallHit(bool rightWall);

    // Reactions (minotaur_reactions.cpp).
    void questCheck();
    void raiseSpikes(bool on);
    // Back to the waiting loop after a move, a stagger or a stun: the hero faced, a back-off
    // drawn for a near hero, a new wait.
    void drawBackOff();
    void comeBack();
    bool slamParried() const;
    void dust(const eng::ObjectRef& tmpl, const eng::ObjectRef& at);
    void shake(Shake s);
    void velocity(eng::Vec2 v);
    void hoofStep(const eng::ObjectRef& hoof);

    float startTimer_ = 0;   // s since the level began, until the pan
    int startNumb_ = 0;      // 1 once his machine is on
    bool started_ = false;   // START_END ran
    bool Stage_2 = false;
    bool wallAtt_6_2 = false;   // this rampage has hit the wall
    bool platformsDown_ = false;  // DESTR_PLATFORMS has broken the bridge
    float collapseY_ = 0;    // his height when the bridge broke
    bool airborne_ = false;  // a jump has left the floor: the next ground lands it
    eng::ObjectRef currentBotPlat_;
};

// His ground sensor: the standard one (its dust is his own landing's), under its own name.
class MinotaurGround : public eng::ComponentOf<MinotaurGround, BossGround> {};

}  // namespace game
