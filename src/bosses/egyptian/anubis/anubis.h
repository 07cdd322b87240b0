#pragma once
// Anubis, the jackal-headed keeper of the necropolis. The only boss of his level: a ground
// fighter of three stages on the boss skeleton who fights from a distance with skulls and
// scythes.
//
// He walks at the hero while the hero is more than 22 away, or backs off while facing him
// (after half of his attacks and after every ultimate, until the hero is 200 away or 2.5 waits
// have passed). While he waits, a small scythe appears above or below the hero every
// `scytheMiniTime` (0.1 s less at each stage, never below kScytheMiniFloor) and cuts at him.
// Near (within 30), once his wait is over, he jumps and casts a medium skull that bursts on the
// arena's "Respawn" colliders, raises a skull eruption, a double scythe at the hero's x, or a fan
// of small skulls; from 45 to 100, after 1.75 waits, the eruption or the double scythe. At 2/3
// and 1/3 of his health a great skull falls above the hero and bursts into three homing
// splitting skulls and four plain ones. The quest: parry enough of his marked missiles.
//
// Files: anubis.cpp (shape, the waiting loop and its scythes, the landing, binding),
// anubis_attacks.cpp (one function per attack), anubis_reactions.cpp (the end of an attack, the
// ends of a stagger and a stun, the quest, the death), anubis_skull.cpp (the splitting skull).
#include "combat/boss/boss_controller.h"

namespace game {

class AnubisCont : public eng::ComponentOf<AnubisCont, ParryableBoss> {
public:
    // Attack numbers. The landing of the jump ("Grounding") is an attack of its own that only
    // the landing starts.
    static constexpr int kJumpSkull = 1;   // a jump and a medium skull
    static constexpr int kEruption = 2;    // thirteen skulls out of the floor under the hero
    static constexpr int kScythes = 3;     // a double scythe at the hero's x
    static constexpr int kSkullFan = 4;    // four small skulls, six in stage 3
    static constexpr int kUltimate = 10;   // the great skull
    static constexpr int kLanding = 12;    // the landing state after the jump

    // Distances along x (units).
    static constexpr float kRunBand = 22;       // walks in while the hero is farther than this
    static constexpr float kNearReach = 30;     // near choice: at most this
    static constexpr float kMidFrom = 45;       // middle choice: more than this ...
    static constexpr float kMidTo = 100;        // ... and at most this
    static constexpr float kBackOffUntil = 200; // a back-off ends with the hero farther than this
    static constexpr float kCounterReach = 55;  // a stagger or stun ends in a blow within this

    // Waits and run types.
    static constexpr float kMidFactor = 1.75f;          // the middle choice waits the wait x this
    static constexpr float kBackOffAfterWaits = 2.5f;   // a back-off ends after this many waits
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kBackOffFactor = 0.9f;       // x speed, backward
    static constexpr float kUltWaitFactor = 1.25f;      // after the ultimate: x the longest wait

    // The small scythes of the wait. The interval never falls below kScytheMiniFloor, however
    // many stages a scene's reduction is taken off: at 0 or less one would come every frame.
    static constexpr float kScytheMiniFloor = 0.25f;
    static constexpr int kScytheLeftMin = -60, kScytheLeftMax = -10;  // a: both in
    static constexpr int kScytheRightMin = 9, kScytheRightMax = 59;   // b: both in
    static constexpr int kScytheAboveMin = 75, kScytheAboveMax = 89;  // y over the hero, both in
    static constexpr int kScytheBelowMin = -47, kScytheBelowMax = -40;  // see anubis.cpp
    static constexpr float kScytheNudge = 0.1f;  // never straight above or below the hero

    static constexpr float kJumpY = 160;  // attack 1's jump, units/s up
    static constexpr float kBigSkullY = 0;  // the great skull's world height

    // Health fractions: stages and ultimates at the same marks.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // Camera shake of his fall: strength and seconds.
    static constexpr float kFallShake = 0.25f, kFallShakeTime = 0.6f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;       // where the skulls of attacks 1 and 4 appear
    eng::ObjectRef SkullSmall;     // attack 4's skull (Obj_1 hitbox, Obj_2 its heading)
    eng::ObjectRef SkullMedium;    // attack 1's skull (Obj_1: hitbox and AnubisSkullScript)
    eng::ObjectRef SkullBig;       // the ultimate's great skull (its own AnubisSkullScript)
    eng::ObjectRef SkullAttack_2;  // the eruption (Obj_1-13 hitboxes)
    eng::ObjectRef DoubleScythe;   // attack 3 (Obj_1, Obj_2 hitboxes)
    eng::ObjectRef ScytheMini;     // the wait's scythe (Obj_1 hitbox, Obj_2 pivot, Obj_3 aim)
    eng::ObjectRef GroundDust;     // the landing's dust
    float scytheMiniTime = 0.5f;       // s between two small scythes
    float scytheMiniTimeMinus = 0.1f;  // taken off at each stage change
    int NeedParryProjectiles = 0;      // marked missiles to parry for the quest
    eng::SoundRef attack_1_spawnSound, JumpSound, SlamSound;

    AnubisCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    // His fall's thud and shake. The argument is unused: handlers of one name take one kind of
    // argument in every fight, and another boss's DEAD_DUST counts its dusts.
    void DEAD_DUST(int numb);

    void start() override;

    // --- state for tests -------------------------------------------------------------------
    bool airborne() const { return NonGround; }
    float scytheInterval() const { return scytheMiniTime; }
    float scytheTimer() const { return scytheMiniTimer; }
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    int runKind() const { return runType(); }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    void onAttack(int numb) override;
    void onStage(int newStage) override;
    bool staggerImmune() const override;
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onDeath() override;
    void onStopAction() override;

private:
    // One function per attack (anubis_attacks.cpp).
    void jumpSkull(int step);
    void eruption();
    void scythes();
    void skullFan();
    void greatSkull(int step);
    void land();
    // A small scythe by the hero, aimed at his centre (the waiting loop's).
    void scytheMini();
    // The ends of a stagger and a stun: facing, walk or back off and its wait, then the ultimate
    // when due, else a blow at a hero within kCounterReach, else the loop.
    void comeBack();
    void quest();
    eng::Vec3 heroPos() const;
    float anchorY() const;

    bool NonGround = false;  // the jump has left: its landing is armed
    float scytheMiniTimer = 0;
};

// The splitting skull: on the hitbox of a medium skull, and on a great skull itself. When a
// collider tagged "Respawn" enters its trigger it bursts once into an explosion and a fan of
// further skulls, then goes.
class AnubisSkullScript : public eng::ComponentOf<AnubisSkullScript> {
public:
    eng::ObjectRef SkullMissile;    // the plain skull a burst throws out
    eng::ObjectRef SkullMissile_2;  // the homing splitting skull a great skull throws out
    eng::ObjectRef ExpMissile;      // the burst's explosion
    bool Medium = false;
    bool Big = false;
    int stage = 1;   // a medium skull's fan: 3, 4 or 5 skulls for stages 1, 2, 3; none else
    bool o = false;  // burst already

    void onTriggerEnter(eng::Collider& other) override;
    // The burst itself, for the trigger and for tests.
    void burst();

    static void bind(eng::TypeRegistry& r);

private:
    eng::Object* throwOut(const eng::ObjectRef& tmpl, float angle);
};

// His ground sensor: the standard one, landing smoke and clip included, under its own name.
class AnubisGround : public eng::ComponentOf<AnubisGround, BossGround> {};

}  // namespace game
