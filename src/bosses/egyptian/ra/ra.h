#pragma once
// Ra, the falcon-headed sun god on the pyramid's top: the only boss of his level, on the boss
// skeleton. He fights in two body modes that take turns by an attack budget: on foot he walks at
// the hero or backs off, casts light rays, typhoons, the great ray and a fan of aimed balls; in
// flight (gravity 0, lifted by a hover carrier) he patrols and strafes the hero with volleys of
// balls. A ground budget spent, the next choice takes off; a flying budget spent, the next one
// descends, and the descent ends in a slam with a row of light blasts across the arena. At 2/3
// and 1/3 of his health he casts a homing sun that bursts when it reaches the hero.
//
// His first death is not the end: he rises, revives at full health and fights on in the air over
// the hero's platforms, which appear as a great light climbs into the sky; a collapse of the
// platform under the hero joins his choice. Only his second death wins the level. The quest:
// last two minutes once the great light has stopped (the clock stops at his death).
//
// Files: ra.cpp (shape, loop, movement, the sensor and the homing sun, binding), ra_attacks.cpp
// (one function per attack), ra_reactions.cpp (the end of an action, hits and parries, the
// revival, the second stage, the quest).
#include "combat/boss/boss_controller.h"
#include "combat/platform/platform_script.h"

namespace game {

class RaController : public eng::ComponentOf<RaController, ParryableBoss>,
                     public PlatformWatcher {
public:
    // Action numbers.
    static constexpr int kRays = 1;        // three light rays about the hero
    static constexpr int kStrafe = 2;      // flying: a run across the arena firing pairs of balls
    static constexpr int kTyphoons = 3;    // two typhoons of balls
    static constexpr int kBigRay = 4;      // the great ray across the hero's height
    static constexpr int kFan = 5;         // on foot: seven aimed balls, the middle one unparryable
    static constexpr int kCollapse = 6;    // stage 2: the platform under the hero collapses
    static constexpr int kUltimate = 10;   // the homing sun
    static constexpr int kTakeOff = 11;
    static constexpr int kDescend = 12;
    static constexpr int kBackDash = 13;
    static constexpr int kSlam = 14;       // the landing slam ("Grounding"), started by touchdown
    static constexpr int kStrafeEnd = 15;  // the strafe's end at the wall ("Attack_2_1")

    // Distances along x (units).
    static constexpr float kRunBand = 22;        // on foot he walks at a hero farther than this
    static constexpr float kNearReach = 30;      // ground choice, near
    static constexpr float kMidFrom = 40;        // ground choice, middle: more than this ...
    static constexpr float kMidTo = 100;         // ... and at most this
    static constexpr float kFlyReach = 80;       // flying choice; the patrol turns beyond it
    static constexpr float kWalkBack = 150;      // a back-off becomes a walk beyond this
    static constexpr float kCounterReach = 55;   // a back dash or counter within this
    static constexpr float kStrafeCentre = 60;   // the strafe faces the hero inside +-this of
                                                 // the anchor, else the far side of the arena
    static constexpr float kStrafeEdge = 185;    // the strafe ends this far from the anchor

    // Waits (multiples of the drawn cooldown) and chances.
    static constexpr float kMidFactor = 1.75f;      // the middle choice; the stage-2 flying one
    static constexpr float kWalkAfterWaits = 2.5f;  // on foot, a loop this long walks again
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kBackDashChance = 35;      // percent, after an attack within 55

    // Speeds, multiples of `speed`, and fixed ones in units/s.
    static constexpr float kBackOffFactor = 0.8f, kPatrolFactor = 0.75f;
    static constexpr float kStrafeFactor = 2.25f, kDashFactor = 6;
    static constexpr float kChargeFactor = 1.6f;  // the charge variant (runType 2) on foot
    static constexpr float kDescentSpeed = 200;
    static constexpr float kStaggerVelocity = 30;
    static constexpr float kVolleyEvery = 0.1f;  // s between the strafe's pairs of balls
    static constexpr float kAboveMarker = 5;     // stage 2: he closes on this height above it

    // Draws, whole numbers with both bounds included.
    static constexpr int kRaySideMin = 60, kRaySideMax = 84;    // the side rays' x off the anchor
    static constexpr int kRayUpMin = 49, kRayUpMax = 55;        // their height over the hero
    static constexpr int kRayMidMin = -10, kRayMidMax = 9;      // the third ray's x off the anchor
    static constexpr int kRayDownMin = 33, kRayDownMax = 41;    // its depth under the hero
    static constexpr int kVolleyAngleMin = -125, kVolleyAngleMax = -16;
    static constexpr float kTyphoonTilt = -50;
    static constexpr float kFanAngles[7] = {-165, -140, -115, -90, -65, -40, -15};
    static constexpr int kFanUnparryable = 3;  // the ball at -90
    static constexpr float kQuestSeconds = 120;
    static constexpr float kLightStops = -1000;  // anchor y minus the light's y at its height

    // Health fractions of the two ultimates in each stage.
    static constexpr float kUlt1At = 2.0f / 3, kUlt2At = 1.0f / 3;

    // Camera shakes: strength and seconds.
    static constexpr float kSlamShake = 0.3f, kSlamShakeTime = 0.8f;
    static constexpr float kDustShake = 0.1f, kDustShakeTime = 0.3f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // balls, typhoons and the sun come from here; the intro looks here
    int minGroundAttacks = 2, maxGroundAttacks = 4;
    int minFlyAttacks = 2, maxFlyAttacks = 4;
    eng::ObjectRef FlyObjPrefab;   // the hover carrier: its Obj_1 gives the height he hovers at
    eng::ObjectRef RaLightball;    // the strafe's ball
    eng::ObjectRef RaGroundingExp;  // the blast under him at the slam
    eng::ObjectRef RaLightExps;    // the slam's row of blasts at the anchor (Obj_1 .. Obj_14)
    eng::ObjectRef LightRays;      // attack 1's ray (Obj_1; a playSoundEvent)
    eng::ObjectRef BallsTyphoon;   // attack 3 (Obj_1 .. Obj_8)
    eng::ObjectRef LightRays_2, LightRays_2_1, LightRays_2_2;  // attack 4 (Obj_1 .. Obj_9)
    eng::ObjectRef RaLightball_2;  // attack 5's aimed ball (Obj_1; a LookAtMissile)
    eng::ObjectRef RaLightball_Ult;  // the homing sun (Obj_1 carries RaLightballUlt)
    eng::ObjectRef BackDashEffect;
    eng::SoundRef Attack_4_CastSound, SlamSound, LightExpSound, BackDashSound;
    // The second stage.
    eng::ObjectRef BigLight;  // its machine off until the revival; bool "Stop"
    eng::ObjectRef Platform;  // the platforms' group; its machine off until the revival
    eng::ObjectRef Platform_1, Platform_2, Platform_3, Platform_4;  // colliders off until stage 2
    eng::ObjectRef heroPosSt_2;  // the marker under the hero, inactive until stage 2

    // --- state read by the platforms and the tests ---------------------------------------
    eng::ObjectRef CurrentPlatform;  // the platform group the hero stands in
    bool Fly = false;

    RaController();

    void setCurrentPlatform(eng::ObjectRef platformGroup) override {
        CurrentPlatform = platformGroup;
    }

    // --- actions and animation events ------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_OFF() override;
    void START_CAM();
    void START_DUST();
    void START_CAM_END() override;
    void DEAD_DUST(int numb);  // its argument unused (one kind of argument per handler name)
    void DEAD_ST_1();

    void start() override;
    void fixedUpdate() override;

    // --- state for tests -------------------------------------------------------------------
    int flyAttacks() const { return FlyAttacksNumber; }
    int flyBudget() const { return FlyAttacksMax; }
    eng::Object* carrier() const { return FlyObj.get(); }
    bool descending() const { return attacking(kDescend); }
    bool secondRise() const { return ToStage_2; }
    bool questClockOn() const { return QuestTimeOn; }
    float questClock() const { return QuestTimer; }
    eng::Object* pendingCollapse() const { return DestroyedPlatform.get(); }
    bool strafing() const { return attack_2_Move; }
    bool dashing() const { return BackDashMove; }
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }
    void setBudget(int used, int max) { FlyAttacksNumber = used, FlyAttacksMax = max; }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void onAttack(int numb) override;
    bool staggerImmune() const override;
    bool keepsAirVelocity() const override { return Fly; }
    void afterStagger() override;
    void afterStun() override;
    void onStopAction() override;
    void onBarEmptied(int nextBar) override;
    void onDeath() override;
    eng::Vec2 introCamPoint() const override;

private:
    // One function per attack (ra_attacks.cpp).
    void rays();
    void strafe(int step);
    void typhoons();
    void bigRay();
    void fan();
    void collapse();
    void sun();
    void backDash(int step);
    void takeOff();
    void descend();
    void slam();
    void volley(float dt);

    // The loop's choices.
    void chooseFlying();
    void chooseGround();
    void drawAttack(int from, int to, const int* table);
    // The wait drawn again, shorter for a back-off on foot; the loop on.
    void restartCooldown(bool divided = true);
    void drawType();  // walk or back off, evenly, mirrored in "RunType" (no facing)
    void comeBack(bool afterStagger);  // the ends of a stagger and a stun
    void counter();  // 1..6: back dash, rays, typhoons, great ray, strafe or fan
    void endRevival();
    void marker();
    void questClock(float dt);
    bool budgetSpent() const { return FlyAttacksNumber >= FlyAttacksMax; }
    bool heroWithin(float d) const { return rangeToHero >= -d && rangeToHero <= d; }
    float anchorX() const;
    float anchorY() const;
    eng::Vec3 heroPos() const;
    eng::Object* spawnAt(const eng::ObjectRef& tmpl, const eng::Vec3& pos, float rx, float ry,
                         float rz);
    void whoosh();
    void velocity(eng::Vec2 v);

    bool start_ = false;       // the intro's camera part is over
    bool camPinned_ = false;   // START_CAM: the camera looks at SpawnPos until START_CAM_END
    int FlyAttacksNumber = 0, FlyAttacksMax = 0;
    bool attack_2_Move = false, attack_2_CANSTOP = false;
    float attack_2_Timer = 0;
    eng::ObjectRef DestroyedPlatform;
    bool BackDashMove = false;
    bool ToStage_2 = false;
    eng::ObjectRef FlyObj;
    float RangeToHeroPosSt_2 = 0;
    bool QuestTimeOn = false;
    float QuestTimer = 0;
};

// Ra's ground sensor: the standard one (shadow, landing smoke and the hero's landing clip).
class RaGround : public eng::ComponentOf<RaGround, BossGround> {};

// The homing sun's moving hitbox: it flies at the hero's centre until it is within RangeToExp of
// it, then bursts where it is ("Exp" on MainObj's machine) and stops.
class RaLightballUlt : public eng::ComponentOf<RaLightballUlt> {
public:
    eng::ObjectRef MainObj;
    eng::ObjectRef moveObject;
    float speed = 0;       // units/s
    float RangeToExp = 0;  // units
    eng::SoundRef expSound_1, expSound_2;

    void start() override;
    void update() override;
    void fixedUpdate() override;
    bool exploded() const { return EXP; }

private:
    eng::Vec2 target() const;
    eng::ObjectRef hero;
    bool EXP = false;
};

}  // namespace game
