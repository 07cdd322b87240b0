#pragma once
// Zeus, the sky father on the summit: the last boss, on the boss skeleton. Three bars, one for
// each weather of his summit. Emptying the first or the second does not kill him: he sinks to
// one knee while the summit changes around him (sky, scenery, particles, ambience, music, and
// at the last one the ground's steps and two colliders), takes no hit, and rises with a full
// bar. Only the third bar's end kills him, and his first fall opens the way to the ending.
//
// He walks at the hero, backs off or charges, and fights with ten numbered attacks (1 to 9 and
// 11), a back dash and, once a bar, at half health, the ultimate: the storm cloud (CloudCont),
// a body of its own that glides over the hero and showers lightning while he waits. Many
// attacks end in a follow-up chosen at once, so his blows come in chains of up to three.
// Attacks 6 and 9 dash after the hero; attack 3 sets down the lightning turret
// (ZeusLightningGun). The quest: win without using an item.
//
// Files: zeus.cpp (shape, intro camera, loop, movement, the running attacks, binding),
// zeus_attacks.cpp (ATTACK_ACTION, one function per attack), zeus_reactions.cpp (the ends of
// attacks and their follow-ups, the ends of a stagger and a stun, the weathers, death and the
// way to the ending), zeus_cloud.cpp (the storm cloud and the turret).
#include "combat/boss/boss_controller.h"

namespace game {

class ZeusCont : public eng::ComponentOf<ZeusCont, ParryableBoss> {
public:
    // Attack numbers: the ten of his table, the ultimate, and the phases the attacks pass
    // through (each its own animation bool).
    static constexpr int kRod = 1;         // a rod strike ahead
    static constexpr int kRain = 2;        // thirty balls and spears from the sky behind him
    static constexpr int kTurret = 3;      // the lightning turret set down between them
    static constexpr int kLunge = 4;       // a long lunge
    static constexpr int kJump = 5;        // a jump: a ball stream (1), a drop (2), a dive (3)
    static constexpr int kDash = 6;        // a dash after the hero, or (stage 3) a dive
    static constexpr int kSweep = 7;       // stage 2: a rod sweep, its blow in the clip only
    static constexpr int kBolts = 8;       // stage 2: lightning both ways along the floor
    static constexpr int kRush = 9;        // stage 3: a rush after the hero into a rod strike
    static constexpr int kUltimate = 10;   // the storm cloud
    static constexpr int kLeap = 11;       // stage 3: a leap and a drop that blasts
    static constexpr int kJumpLand = 12;   // "Attack_5_1": the landing of attack 5
    static constexpr int kDashRise = 13;   // "Attack_6_2": the rise at the end of the dash
    static constexpr int kRushStrike = 14;  // "Attack_9_2": the strike at the end of the rush
    static constexpr int kBackDash = 15;   // "BackDash"
    static constexpr int kGrounding = 16;  // "Grounding": the recovery after a landing
    static constexpr int kDive = 17;       // "Attack_6_2_st3": a stage-3 dive in the air

    // Distances along x (units).
    static constexpr float kRunBand = 27;      // runs at a hero farther than this
    static constexpr float kNearReach = 35;    // the near choice: at most this
    static constexpr float kMidFrom = 40;      // the mid choice: more than this ...
    static constexpr float kMidTo = 120;       // ... and at most this
    static constexpr float kChargeBeyond = 240, kChargeBeyondCloud = 350;
    static constexpr float kChainNear = 60;    // follow-ups and the ends of a stagger: near row
    static constexpr float kChainMid = 120;    // ... mid row up to this
    static constexpr float kDashReach = 30;    // attack 6's dash has reached the hero
    static constexpr float kRushReach = 35;    // attack 9's rush has reached him

    // Waits, multiples of the drawn pause.
    static constexpr float kMidFactor = 1.5f;
    static constexpr float kLateCharge = 3.5f, kLateChargeCloud = 5;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kBackDashFrom = 60;  // the reactive back dash: a draw 1..100 at least this

    // Speeds: multiples of `speed` and fixed ones, units/s.
    static constexpr float kBackOffFactor = 0.7f, kChargeFactor = 3.25f, kDashFactor = 7.25f;
    static constexpr float kRushStrikeSpeed = 225;

    // The intro camera holds on SpawnPos from introDelay (1.75 s) to this.
    static constexpr float kIntroHoldEnds = 3.5f;
    static constexpr float kUltimateAt = 0.5f;  // of his health, once a bar

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef EndLevelContinueButton, EndLevelAgainButton, EndLevelExitButton;
    eng::ObjectRef Lightning_2_stage, Lightning_3_stage_R, Lightning_3_stage_L;
    eng::ObjectRef Sky_3_stage, FrontColor, Background_1_stage, FrontColor_2_stage,
        Background_2_stage, LevelParticles_1, LevelParticles_2, GRAPHIC_START, GRAPHIC_3_STAGE;
    eng::ObjectRef LightFlash;
    eng::ObjectRef TerrainCollider;  // the ground whose HeroSteps the last weather changes
    eng::ObjectRef Collider_1, Collider_2;
    eng::ObjectRef LightningDestr_R, LightningDestr_L_2, LightningDestr_L_3;
    eng::ObjectRef SpawnPos, SpawnPos_2, SpawnPos_3;
    float attack_5_MissilesCycle = 0.15f;  // s between two balls of the stream
    eng::ObjectRef currentCloud;  // the living storm cloud, empty while none lives
    eng::ObjectRef RodSkill, Att_2_Lightningball, LightningGun, LightningSpear, GroundDust, Cloud,
        LightningAtt_8, LightningExp, DashExp;
    eng::SoundRef JumpSound, SlamSound, LightningExpSound, RodSkillExpSound;
    eng::SoundRef Ambient_2_stage, music_2_stage, music_3_stage;
    eng::SoundRef step_4, step_5, step_6;

    ZeusCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void STAGE_TRANS(int number);
    void STAGE_TRANS_END();
    void DEAD_DUST(int numb);  // its argument unused (one kind of argument per handler name)
    void STEP_SOUND() override;
    void DEAD_END() override;

    void start() override;

    // --- state for the cloud and the tests -------------------------------------------------
    bool ultimateCast() const { return ult_5_1; }
    bool streaming() const { return attack_5_Missiles; }
    bool dashing() const { return attack_6_Move || attack_9_Move; }
    bool diveArmed() const { return attack_6_1_st3; }
    bool landingArmed(int attack) const {
        return attack == kJump     ? attack_5_NonGround
               : attack == kDashRise ? attack_6_NonGround
               : attack == kLeap     ? attack_11_NonGround
                                     : false;
    }
    bool cloudLives() const { return currentCloud.get() != nullptr; }
    // Test hooks: a dash under way, a landing armed, as the clips' events set them.
    void setDash(int attack, bool on) { (attack == kRush ? attack_9_Move : attack_6_Move) = on; }
    void armDive() { attack_6_1_st3 = true; }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void onAttack(int numb) override;
    bool staggerImmune() const override;
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onStopAction() override;
    void onBarEmptied(int nextBar) override;
    void onDeath() override;
    eng::Vec2 introCamPoint() const override;

private:
    // The loop's pieces (zeus.cpp).
    void introCamera(float dt);
    void runningAttacks(float dt);
    void ballStream(float dt);
    void landingSlam();
    void landingExplosion();
    bool castUltimate();
    int drawNear();
    int drawMid();  // kChargeChoice for the charge
    bool facingEdge() const { return rotateRight ? r_wall : l_wall; }

    // One function per attack (zeus_attacks.cpp), each given the clip's step number.
    void rodStrike();
    void dashBurst(bool silent);
    void rain();
    void turret();
    struct DashShape {
        float launch, slide;  // units/s along his facing
        bool turnsToEdge;     // faces a touched edge first (the back dash)
        int slideBurstFrom;   // the weather from which the slide leaves a burst
    };
    void dashSteps(int number, const DashShape& d);
    void lunge(int number);
    void backDash(int number);
    void jump(int number);
    void jumpLand(int number);
    void dash(int number);
    void dashRise(int number);
    void bolts(int number);
    void rush();
    void rushStrike(int number);
    void leap(int number);
    void summonCloud();
    void spear(const eng::ObjectRef& at);
    void ball(const eng::Vec3& at, float angle);
    void turnToEdge();
    void turnFromEdge();
    void velocity(eng::Vec2 v);
    eng::Vec2 vel() const;
    float s() const { return rotateRight ? 1.0f : -1.0f; }
    eng::Vec3 pointOr(const eng::ObjectRef& p) const;
    float heroX() const;
    void whoosh();

    // The ends of moves (zeus_reactions.cpp).
    void comeBack();
    void restartWait();
    void followUp(int next);

    bool start_ = false;
    float startTimer = 0;
    bool ult_5_1 = false;
    bool attack_5_Missiles = false, attack_5_MissileSpawn = false;
    float attack_5_MissilesTimer = 0;
    bool attack_5_NonGround = false, attack_6_NonGround = false, attack_11_NonGround = false;
    bool attack_6_1_st3 = false;
    bool attack_6_Move = false, attack_9_Move = false;
};

// His ground sensor: the standard one (shadow, landing smoke and the hero's landing clip).
class ZeusGround : public eng::ComponentOf<ZeusGround, BossGround> {};

// The storm cloud: a flying body with its own bars that glides over the hero and, while Zeus
// waits or reels, showers the floor below with a fan of lightning or three spears. It dies at
// its own zero health, or with Zeus's (each bar's end), and then empties his currentCloud.
class CloudCont : public eng::ComponentOf<CloudCont, BossController> {
public:
    static constexpr float kRangeClamp = 50;  // its glide reads the hero's x within +-this
    static constexpr float kStandBand = 2;    // within this it hovers
    static constexpr float kStrikeReach = 10;  // it attacks a hero within this of its x
    static constexpr float kStage2Quicker = 1.5f;

    eng::ObjectRef zeus;
    float sceneWait = 3;  // s between its attacks (the scene's "cooldownDuration")
    eng::ObjectRef missile, Spear;
    eng::SoundRef RodSkillExpSound;
    bool Attack_1 = false, Attack_2 = false;
    float RangeToHero = 0;

    CloudCont();

    void START_END() override;
    void SPAWN_MISSILE(int number);
    void ATTACK_OFF() override;
    void DEAD_SOUND();
    void DMG(float Damage, float Balance, bool weight) override;

    void start() override;
    void fixedUpdate() override;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    void onStopAction() override;

private:
    ZeusCont* master_() const;
    void dieNow();
    void fan(bool arched);
    void spears();

    float wait_ = 0;  // this cloud's wait: the scene's, shorter in the second weather
};

// The lightning turret of attack 3: its barrel follows the hero's centre; its clip fires.
class ZeusLightningGun : public eng::ComponentOf<ZeusLightningGun> {
public:
    eng::ObjectRef hero;
    eng::ObjectRef lookatObj, missile, missileSpawn;
    eng::SoundRef missileSound, DelaySound, StartGun;

    void start() override;
    void update() override;
    void InstMissile();
    void SoundDelay();
    void SoundStart();

private:
    void aim();
    void play(eng::SoundRef clip);
};

}  // namespace game
