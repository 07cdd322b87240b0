#pragma once
// Neith, the huntress of the trapped tomb: an archer who keeps her distance and fills the hall
// with arrows and scarabs, on the boss skeleton. The hero cannot parry her (her blows are all
// missiles), so she derives from BossController itself.
//
// She walks at the hero while he is more than 27 away, or backs off from him at 0.9 of her
// walk until a wall stops her; a back-off ends after three waits or once he is more than 200
// away. Within 35 she draws uniformly from the fire-arrow row, the hanging arrows, the scarabs
// and the poison arrow; from 40 to 150, after 1.25 waits, from all five with the bouncing arrow
// the likeliest (1/10, 2/10, 2/10, 3/10, 2/10). Stages at 75, 50 and 25 % each shorten her
// waits, add projectiles and bring one ultimate: she rises, glides at the hero and rains arrows
// on him, then drops. Her hall's traps come on as she loses health: the floor spikes at 85 %,
// the ceiling guns at 65 %. The quest is met at her death unless a ceiling gun has fired.
//
// Files: neith.cpp (shape, loop movement, binding), neith_attacks.cpp (one function per
// attack), neith_reactions.cpp (the end of an attack, hits, traps, death and quest, the ends of
// a stagger and a stun), neith_arena.h/.cpp (the spikes, guns, button, bouncing arrow, scarab).
#include <vector>

#include "combat/boss/boss_controller.h"

namespace game {

class NeithCont : public eng::ComponentOf<NeithCont, BossController> {
public:
    // Attack numbers, as her clips and the animation bools name them.
    static constexpr int kFireArrows = 1;     // a row of fire arrows from her bow
    static constexpr int kHangingArrows = 2;  // arrows that hang around the hero, then fly
    static constexpr int kScarabs = 3;        // scarabs thrown to land and run
    static constexpr int kBounceArrow = 4;    // arrows that bounce between floor and ceiling
    static constexpr int kPoisonArrow = 5;    // a poison arrow that spreads along the floor
    static constexpr int kUltimate = 10;      // the rising, gliding volley

    // Distances along x (units).
    static constexpr float kRunBand = 27;       // walks in while the hero is farther than this
    static constexpr float kNearReach = 35;     // near choice: at most this
    static constexpr float kFarFrom = 40;       // middle choice: more than this ...
    static constexpr float kFarTo = 150;        // ... and at most this
    static constexpr float kWalkBeyond = 200;   // a back-off ends for a hero farther than this
    static constexpr float kCounterReach = 55;  // a stagger or stun may end in a shot within this
    static constexpr int kCounterChance = 75;   // ... on a draw 1..100 of at most this

    // Waits and movement.
    static constexpr float kFarFactor = 1.25f;          // the middle choice waits the wait x this
    static constexpr float kBackOffAfterWaits = 3;      // a back-off this many waits long ends
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kBackOffFactor = 0.9f;       // x speed, backward
    static constexpr float kGlideFactor = 1.85f;        // x speed, the ultimate's glide

    // Health fractions: stages and ultimates at the same marks; the traps.
    static constexpr float kStage2At = 0.75f, kStage3At = 0.5f, kStage4At = 0.25f;
    static constexpr float kSpikesAt = 0.85f, kGunsAt = 0.65f;

    // Attack 2: the hanging arrows hold still this long, then fly at this speed (units/s).
    static constexpr float kHangTime = 1, kHangSpeed = 160;
    // Attack 4 from stage 3: the two arrows' bounce angles (degrees).
    static constexpr float kBounceRot2 = 59, kBounceRot3 = 75;
    // Attack 5: the real draw of "Attack_5_Type" (its clip: above kKneelingShot, the kneeling
    // shot; otherwise standing).
    static constexpr float kPoisonTypeMax = 1.02f, kKneelingShot = 0.5f;
    // The ultimate's arrows leave this far above her, turned down by a roll in this range.
    static constexpr float kUltArrowRise = 7, kUltRollLo = -158, kUltRollHi = -22;

    // Camera shake of her fall: strength and seconds.
    static constexpr float kDeathShake = 0.2f, kDeathShakeTime = 0.4f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef spikesGround_1, spikesGround_2, spikesGround_3;  // NeithSpikes
    eng::ObjectRef ceilGun_1, ceilGun_2;                            // NeithCeilGun
    float UltSpeed = 0;  // units/s up in the ultimate's rise
    // Attack 1: the arrow template (its hitbox's MissileDestrEffect is also the flash shown
    // where an arrow is placed) and its five spawn points (the fifth from stage 3).
    eng::ObjectRef FireArrow;
    eng::ObjectRef FireArrowSpawn_1, FireArrowSpawn_2, FireArrowSpawn_3, FireArrowSpawn_4,
        FireArrowSpawn_5;
    // Attack 2's aim: a copy turned to look at the hero's centre; its Obj_1 holds the flat
    // rotation the arrow takes.
    eng::ObjectRef lookAt;
    eng::ObjectRef scarab, scarabSpawn;  // attack 3
    eng::ObjectRef BounceArrow, BounceArrowSpawn_1, BounceArrowSpawn_2, BounceArrowSpawn_3;
    // Attack 5: stages 1-2 and stages 3-4 (hitboxes in Obj_1..Obj_9, Obj_10..Obj_13 more).
    eng::ObjectRef PoisonArrow, PoisonArrow_2, PoisonArrowSpawn;
    eng::ObjectRef UltArrow;
    eng::SoundRef ArrowShotSound, ArrowSpawnSound, Attack_2_Spawn, SlamSound, JumpSound;

    NeithCont();

    // --- actions and animation events ------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_OFF() override;
    // Her fall's thud and shake. The argument is unused: handlers of one name take one kind of
    // argument in every fight, and another boss's DEAD_DUST counts its dusts.
    void DEAD_DUST(int numb);
    // A ceiling gun fired at the hero: the quest is lost (unless already met or lost).
    void QUEST_FAIL();

    void start() override;

    // --- state for tests and her arena -----------------------------------------------------
    bool spikesOn() const { return spikesOn_; }
    bool ceilGunOn() const { return ceilGunOn_; }
    bool rising() const { return ultFly; }
    bool gliding() const { return attack_Ultimate_1; }
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 75 %, 1, 2
    // What each attack puts out in the current stage.
    int scarabCount() const { return stage + 2; }
    int fireArrowCount() const { return stage >= 3 ? 5 : 4; }
    int hangingArrowCount() const { return stage >= 3 ? 4 : 3; }
    int bounceArrowCount() const { return stage >= 3 ? 2 : 1; }
    // The objects her attacks have put into the hall and that are still there.
    int liveShots() const;

    static void bind(eng::TypeRegistry& r);

protected:
    void onAttack(int numb) override;
    void onStage(int newStage) override;
    void onHit() override;
    bool staggerImmune() const override { return attacking(kUltimate) || attack_Ultimate_1; }
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onDeath() override;
    void onStopAction() override;
    eng::Vec2 loopVelocity() const override;

private:
    // One function per attack (neith_attacks.cpp); the ultimate gets its clip's step.
    void fireArrows(int step);
    void hangingArrows(int step);
    void throwScarabs();
    void bounceArrows();
    void poisonArrow();
    void ultimateStep(int step);
    // One scarab thrown forward at a real speed in [x_1, x_2] (backward when negative).
    void SpawnScarabs(float x_1, float x_2);
    // One arrow hung beside the hero at (dx, dy) from his feet, aimed at his centre.
    void hangArrow(float dx, float dy);
    // A copy handed the hero and kept in her list of shots (her death clears them).
    eng::Object* shoot(const eng::ObjectRef& tmpl, const eng::Vec3& pos, const eng::Quat& rot);
    // The ends of a stagger and a stun: facing, a walk or back-off and its wait, then the
    // ultimate when due, else now and then a shot at a hero within kCounterReach, else the loop.
    void comeBack();
    // The traps come on at their marks, once each.
    void switchTraps();
    // Her death: the spikes stop for good, the guns disarm, her shots in the hall end.
    void stopArena();
    float facingYaw() const { return rotateRight ? 0.0f : 180.0f; }

    bool spikesOn_ = false, ceilGunOn_ = false;
    bool ultFly = false;             // the ultimate's rise
    bool attack_Ultimate_1 = false;  // the ultimate's glide
    std::vector<eng::ObjectRef> shots_;
};

}  // namespace game
