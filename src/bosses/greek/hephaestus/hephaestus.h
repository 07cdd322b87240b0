#pragma once
// Hephaestus, the smith of the volcano forge: the only boss of his level, on the boss skeleton.
//
// He walks at the hero or backs away from him and fights with seven attacks. Near (within 40)
// he slams (two slams that chain into each other and into a dash), slams the ground to send a
// running explosion along the floor, or, standing at the forge's centre, throws lava; from 60
// to 150, after 1.5 waits, he slams the ground or throws a fireball, and at the centre throws
// lava too. At 2/3 and 1/3 of each health bar he leaps and lands with a blast that sends
// runners both ways, rains lava and makes every hanging weight fall for 2 s.
//
// His bar is used twice: the first time it empties he lights his hammer, starts the cranes and
// refills; in the second stage every slam, dash, ground slam and landing leaves lava. The
// weights travel across the forge from two points on timers of their own (HephaestusWeight).
// The quest: hurt him only with struck weights, never parry or block him, and break his balance
// that way.
//
// Files: hephaestus.cpp (shape, loop hooks, weights' timers, binding), hephaestus_attacks.cpp
// (the moments of each attack, the chains, an attack's end), hephaestus_reactions.cpp (hits,
// parries, the quest, the stage change, follow-ups, death), hephaestus_weight.cpp (the weights).
#include "combat/boss/boss_controller.h"

namespace game {

class EnemyDamageSpawner;

class Hephaestus : public eng::ComponentOf<Hephaestus, ParryableBoss> {
public:
    // Attack numbers: the scene's 1..6, the dash (only a follow-up of slam 2) and the change.
    static constexpr int kSlam1 = 1;       // overhead slam, a step forward
    static constexpr int kSlam2 = 2;       // side slam
    static constexpr int kGroundSlam = 3;  // the ground slam and its explosion runner
    static constexpr int kFireball = 4;
    static constexpr int kJumpSlam = 5;    // the ultimate
    static constexpr int kLavaThrow = 6;
    static constexpr int kDash = 7;        // "Attack_2_1"
    static constexpr int kToStage2 = 10;   // the stage change ("ToStage_2")

    // Distances along x (units).
    static constexpr float kRunBand = 27;        // walks at a hero farther than this
    static constexpr float kRunAbove = 32;       // ... or higher than this above him
    static constexpr float kNearReach = 40;      // the near choice
    static constexpr float kMidFrom = 60, kMidTo = 150;  // the mid choice
    static constexpr float kBackOffEnds = 155;   // a back-off ends beyond this
    static constexpr float kCentreReach = 12;    // "at the centre": within this of the anchor
    static constexpr float kChainReach = 65;     // a chain's and a counter's reach
    static constexpr float kWalkAfterOff = 50;   // an attack ending farther: he walks
    static constexpr float kWalkAfterRefill = 60;  // the same after a stun or the refill
    static constexpr float kLavaSpread = 13;     // the side pools of a ground slam or landing
    static constexpr float kLavaBallRise = 20;   // lava balls start this far above the floor

    // Waits and chances.
    static constexpr float kMidFactor = 1.5f;        // the mid choice waits the wait x this
    static constexpr float kBackOffFor = 2.5f;       // a back-off ends after this many waits
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kChainChance = 60;          // out of 100, a slam's third link
    static constexpr int kStaggerResume = 20;        // out of 100: back to the loop, no counter
    static constexpr float kDropWindow = 2;          // s every weight falls after the landing

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.75f;
    static constexpr float kStaggerPush = 40;
    static constexpr float kFall = 100;         // down when he falls from a jump or a hit
    static constexpr float kDashRush = 280, kDashSlide = 95, kSlamStep = 130;
    static constexpr float kJumpRise = 150;
    static constexpr float kLavaAim = 1.5f;     // a thrown ball's x: kLavaAim x the hero's range
    static constexpr float kGroundBlastScale = 1.6f, kLandingBlastScale = 2;

    // Health fractions of each bar.
    static constexpr float kUlt1At = 2.0f / 3, kUlt2At = 1.0f / 3;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // the hammer's strike point
    eng::ObjectRef hummerDust_1, hummerDust_2;  // slam dust: hurting (Obj_1) and harmless
    eng::ObjectRef ExpSpawner;                  // the ground-explosion runner
    eng::ObjectRef Fireball, lavaball, lavaBulk, lava;  // templates
    eng::ObjectRef HummerFire_1, HummerFire_2, HummerFire_3, HummerLight, HummerFireStart,
        Att_2_Fire_1, Att_2_Fire_2;  // the lit hammer, shown at the stage change
    eng::ObjectRef Cranes;  // the arena's cranes: an Animator switched off until stage 2
    eng::SoundRef HammerSlamSound, JumpSound, spawnSound, lavaballSpawnSound, lavaBulkSound;
    // The weights: two spawn points, each on its own timer drawn between the bounds.
    eng::ObjectRef WeightFront, WeightFrontSpawnPos, WeightBack, WeightBackSpawnPos;
    float WeightSpawnTimeMin = 4, WeightSpawnTimeMax = 7;
    bool WeightDown = false;  // the drop window is open: every weight falls

    // --- state ---------------------------------------------------------------------------
    float rangeToCenter = 0;  // arena anchor x minus his x
    float WeightSpawnFront = 0, WeightSpawnBack = 0;            // the current intervals
    float WeightSpawnFrontTimer = 0, WeightSpawnBackTimer = 0;  // s since each point's last

    Hephaestus();

    // --- animation events ------------------------------------------------------------------
    // Every boss's ATTACK_ACTION takes a step number; his moments are told by the event's name
    // (ATTACK_ACTION, _2, _3), so the number is unused.
    void ATTACK_ACTION(int unused);
    void ATTACK_ACTION_2();
    void ATTACK_ACTION_3();
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void STUNNED_DUST();

    void DMG(float Damage, float Balance, bool weight) override;
    void Parried(float blnce, bool parry, float staminaDmg) override;

    void start() override;

    // --- state for tests --------------------------------------------------------------------
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    bool stageChanging() const { return attacking(kToStage2); }
    // The near and mid tables' draws, as the loop makes them (for the table tests).
    int nearPick(int draw) const;
    int midPick(int draw) const;
    bool atCentre() const;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    int chooseNear() override;
    int chooseFar() override;
    bool staggerImmune() const override { return attacking(kJumpSlam); }
    void afterStagger() override { followUp(false); }
    void afterStun() override { followUp(true); }
    void onStun() override;
    void onDeath() override;
    void onBarEmptied(int nextBar) override;

private:
    // The hero in front of him (at equal x: in front).
    bool heroInFront() const { return rotateRight ? rangeToHero >= 0 : rangeToHero < 0; }
    void measureCentre();
    // The weights' timers and the drop window, the first of his per-frame work.
    void weights(float dt);
    void spawnWeight(const eng::ObjectRef& tmpl, const eng::ObjectRef& at);
    float drawWeightInterval();

    // The moments of each attack (hephaestus_attacks.cpp).
    void slamDust();
    void dash();
    void groundSlam();
    void fireball();
    void jump();
    void landing();
    void lavaThrow();
    void lightHammer();
    void deathSlam(int moment);
    eng::Object* blast(const eng::Vec3& at, float scale);  // an explosion the roll avoids
    EnemyDamageSpawner* runner(float x, bool right, bool spawnAtOnce);
    void lavaRow(const eng::Vec3& at);  // three pools, kLavaSpread apart
    void lavaBall(const eng::Vec3& at, eng::Vec2 v);
    void harmless(const eng::ObjectRef& tmpl, const eng::Vec3& at);  // a copy handed nothing
    // A copy handed the hero, with his rotation, kept until his fall: whatever of his still
    // burns or flies then is put out, so nothing hurts the hero once the fight is won.
    eng::Object* hazard(const eng::ObjectRef& tmpl, const eng::Vec3& at);
    void keep(eng::Object& o);
    void clearHazards();
    void push(eng::Vec2 v);
    void shake(float strength, float seconds);
    eng::Vec3 hammerPoint() const;
    float floorY() const;
    float anchorX() const;
    // A chain's link: `from` off, `next` on; turning to the hero unless `turn` is false.
    void link(int from, int next, bool turn, int combo);
    int groundSlamOrFireball();

    // Reactions (hephaestus_reactions.cpp).
    void followUp(bool afterStun);
    void lowerWaits();

    std::vector<eng::ObjectRef> hazards_;  // his live dusts, runners, fire, lava and blasts
};

// A hanging weight: it travels along its right axis until its life time is out. The hero's
// weapon turns it into a hero missile flagged as a weight; his hammer into an enemy missile;
// the drop window into an enemy missile falling straight down.
class HephaestusWeight : public eng::ComponentOf<HephaestusWeight> {
public:
    static constexpr float kStrikeSpeed = 220, kStrikeSink = -45;  // a struck weight, units/s
    static constexpr int kDropFastest = -110, kDropSlowest = -50;  // a falling weight, units/s

    eng::ObjectRef hero;
    eng::ObjectRef Gefest;  // the smith
    float speed = 0;        // units/s along its right axis
    float LifeTime = 8;     // s
    float LifeTimeTimer = 0;
    bool one = false;       // converted or gone: it converts once
    eng::ObjectRef WeightMissile, WeightMissileEnemy;  // templates
    eng::SoundRef spawnSound;

    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

    static void bind(eng::TypeRegistry& r);

private:
    // The weight becomes a copy of `tmpl` at its place, flying at `v` (turned to face left
    // when v.x < 0), with the block spark and its sound; the weight is gone.
    eng::Object* convert(const eng::ObjectRef& tmpl, eng::Vec2 v, bool sound);
    Hephaestus* smith() const;
};

}  // namespace game
