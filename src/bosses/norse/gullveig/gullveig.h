#pragma once
// Gullveig, the witch of the cave of gold: the only boss of her level, on the boss skeleton.
//
// She has no blow of her own and nothing to parry: every hurt comes from what she conjures.
// Three casting points stand in the cave, a cauldron each: fire on the left, poison in the
// middle, lightning on the right. Her spell of the hero's place is the one of the cauldron on
// his side of the arena's centre (fireballs, the poison blob, the lightning strike); besides it
// she casts the sign that turns the hero's controls about, a homing missile and ground traps,
// and dashes back or forth between casts, dropping traps in her later stages.
//
// At 75, 50 and 25 % of her health she dashes, teleports to the cauldron of the new stage and
// wakes its minions from the gold (the fire thrower; then two poison lobbers; then two lightning
// fighters), and casts from there until they are dead; then she leaves through her clip and
// fights on. Her stages shorten her waits and add homing missiles to her spells. The quest:
// break her balance while the hero's controls are reversed.
//
// Files: gullveig.cpp (shape, loops, movement, binding), gullveig_spells.cpp (attack starts,
// the casts, traps, dash, teleport), gullveig_reactions.cpp (attack end, hits, stages, stagger
// and stun ends, the quest, her death), gullveig_minion.* (her minions), gullveig_parts.*
// (the fireball group and the lightning strike).
#include <array>

#include "combat/boss/boss_controller.h"

namespace game {

class GullveigController : public eng::ComponentOf<GullveigController, BossController> {
public:
    // Attack numbers: the six spells share "Attack_1" told apart by "AttackType"; the summoning
    // cast too, with a clip of its own ("AttackType" 9, so its wind-up is no spell's).
    static constexpr int kFireballs = 1, kPoison = 2, kLightning = 3, kReverse = 4, kMissile = 5,
                         kTraps = 6, kDash = 7, kTeleport = 8, kSummon = 9, kLeave = 10;

    // Distances (units).
    static constexpr float kNearReach = 40;     // near choice: -40 <= d <= 40
    static constexpr float kFarTo = 110;        // far choice: 40 < |d| <= 110
    static constexpr float kWalkBand = 20;      // walks at a hero farther than this
    static constexpr float kAboveHero = 26;     // a hero higher than this keeps her walking
    static constexpr float kBackOffUntil = 155; // a back-off ends beyond this
    static constexpr float kSideOfCentre = 30;  // the hero's place: left, middle, right
    static constexpr float kDashReach = 60;     // a spell's end may dash at a hero this close
    static constexpr float kStayFar = 60;       // an attack or stun ending farther: no back-off

    // Waits and chances.
    static constexpr float kIntroDelay = 2.0f;        // s before her pan
    static constexpr float kFarFactor = 1.6f;         // the far choice waits the wait x this
    static constexpr float kBackOffEnds = 2;          // a back-off ends after this many waits
    static constexpr float kBackOffFactor = 0.75f;    // x speed, backward
    static constexpr float kAttackBackOffWait = 1.5f; // after an attack a back-off waits /this
    static constexpr float kHurtBackOffWait = 1.6f;   // after a stagger or stun, /this
    static constexpr int kBackOffChance = 40;         // out of 100, after an attack (<=)
    static constexpr int kHurtBackOffChance = 36;     // out of 100, after a stagger or stun (<)
    static constexpr int kStayAfterStagger = 40;      // out of 100: the loop, else a dash (<=)
    static constexpr int kStayAfterStun = 20;         // out of 100: the loop, else a dash (<=)
    static constexpr int kDashAfterSpell = 60;        // a draw of at least this dashes
    static constexpr float kLeaveAfter = 0.3f;        // s at the spot before she may leave
    static constexpr float kSecondMinionAfter = 0.5f; // s: the cast that wakes a second minion
    static constexpr float kSpotWaitFactor = 1.75f, kSpotWaitPlus = 1.5f;  // else wait x max + s
    static constexpr float kSpotFirstCast = 3;        // the spot's timer starts at max x this

    // Health fractions of her stages.
    static constexpr float kStage2At = 0.75f, kStage3At = 0.5f, kStage4At = 0.25f;

    // Spell speeds (units/s).
    static constexpr float kPoisonRise = 140;   // the blob's throw straight up
    static constexpr float kLobFactor = 1.75f;  // a lob's x speed: the distance x this ...
    // ... plus a whole-number draw: the first in [-40, -5), the second in (5, 40] (written
    // with the larger bound first; the excluded end is the small one, so neither lob flies
    // straight at the hero's feet), both rising [100, 155).
    static constexpr int kLobSpreadFar = 40, kLobSpreadNear = 5, kLobRiseMin = 100,
                         kLobRiseMax = 155;
    // The traps' scatter about the hero's x, by the clip's number (whole-number draws).
    static constexpr int kTrapLeftMin = -40, kTrapMidMin = -25, kTrapMidMax = 25,
                         kTrapRightMax = 40;

    // --- scene data ------------------------------------------------------------------------
    float speedDash = 0;
    eng::ObjectRef centerOfArea;
    eng::ObjectRef fireballs, fireballs_2, fireballs_3, fireballs_4;  // one group per stage
    eng::ObjectRef poisonBig, poisonSmall_1, lightning, Reverse, MagicMissile, MagicMissile_2;
    eng::ObjectRef Trap, DashBackTrail, DashFrontTrail;
    eng::ObjectRef fireballsSpawn, poisonBigSpawn, lightningSpawn, SpawnPos, SpawnPos_2;
    eng::ObjectRef fireMinion, PoisonMinion, PoisonMinion_2, LightningMinion, LightningMinion_2;
    eng::SoundRef BoilerSpawnSound, PoisonSpawnSound, ReverseSpawn, dashSound, dashTrailSound;

    GullveigController();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void FIREBALLS_SPAWN();
    void TRAP_SPAWM(int numb);
    void DASH_START();
    void DASH_END();
    void DASH_TRAIL_SPAWN(int numb);
    void DASH_AFTER_ATTACK();
    void ATTACK_8_TELEPORT();

    void start() override;

    // --- state for tests -------------------------------------------------------------------
    bool runningBack() const { return runBack; }
    bool teleportDue() const { return tpNow; }
    bool atSpot() const { return cooldownFront; }
    bool dashing() const { return dashMove; }
    bool dashGoesBack() const { return dashBack; }
    bool dashGoesFront() const { return dashFront; }
    float toCentre() const { return rangeToCenter; }
    // The spell of the hero's place for this offset from the arena's centre.
    static int placeSpell(float toCentre);
    // Minion checks: dead (health gone, or no body), woken (its controller on).
    static bool minionDead(const eng::ObjectRef& m);
    static bool minionWoken(const eng::ObjectRef& m);

    static void bind(eng::TypeRegistry& r);

protected:
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    void perFrame() override;
    void onStage(int newStage) override;
    bool staggerImmune() const override { return attacking(kTeleport); }
    void afterStagger() override;
    void afterStun() override;
    void onStun() override;
    void onStopAction() override;
    void onDeath() override;

private:
    void normalLoop(float dt);
    void spotLoop(float dt);
    void measureAll();
    void setRunBack(bool on);
    // After a stagger or stun: back at the spot's loop, or the loop for a draw of at most
    // `stayChance` of 100, else a dash; `measured`: a hero beyond kStayFar is not backed from.
    void comeBack(int stayChance, bool measured);
    bool stageMinionsDead() const;
    bool secondMinionDue() const;
    // The spells.
    void castPlaceSpell() { ATTACK(placeSpell(rangeToCenter)); }
    void chooseDash();
    void summonCast();
    void wakeMinion(const eng::ObjectRef& m);
    void homing(const eng::ObjectRef& tmpl, const eng::ObjectRef& at);
    void fireballGroup(const eng::ObjectRef& tmpl);
    void strike();
    void extraMissiles(const eng::ObjectRef& at);
    eng::Vec3 pointOf(const eng::ObjectRef& p) const;
    const eng::ObjectRef& stageFireballs() const;
    const eng::ObjectRef& stageSpot() const;

    bool runBack = false;
    bool tpNow = false;
    bool dashBack = false, dashFront = false, dashMove = false;
    bool cooldownFront = false;
    float rangeToCenter = 0;
    bool animatorOn_ = false;  // her machine, switched off in the scene, is on since the pan
};

}  // namespace game
