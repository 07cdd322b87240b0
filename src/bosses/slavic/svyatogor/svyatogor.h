#pragma once
// Svyatogor, the mountain giant: the only boss of his level, on the boss skeleton.
//
// He walks in on his own clock, then fights at three distances. Near (within 60) he slams,
// lunges or drops on the hero; from 75 to 175 he slams, lunges or leaps; beyond 225, or when he
// has waited too long, he charges until the hero is near. Most attacks chain into another from
// their clip's ATTACK_AFTER, and a hero who slips behind him may get the rear strike from
// ATTACK_3_AFTER. Below half health his slams raise wind explosions, below 30 % his rear strike
// leaves a row of wind traps. Ordinary hits never stagger him; only a broken balance stops him,
// and breaking it NeedStuns times meets his level's quest.
//
// Files: svyatogor.cpp (shape, intro, movement, landings, binding), svyatogor_attacks.cpp
// (one function per attack and their spawns), svyatogor_chains.cpp (chains, rear strike, end of
// an attack), svyatogor_reactions.cpp (hits, parries, the quest, stagger and stun events).
#include "combat/boss/boss_controller.h"
#include "combat/boss/quest_counter.h"

namespace game {

class Svyatogor : public eng::ComponentOf<Svyatogor, ParryableBoss> {
public:
    // Attack numbers. The two follow-ups of the jump and the drop are attacks of their own
    // ("Attack_5_1", "Attack_6_1"), started only by the landings.
    static constexpr int kSlamWind = 1;    // overhead slam, always with a row of wind
    static constexpr int kLungeSlam = 2;   // a lunge ending in a slam
    static constexpr int kRearStrike = 3;  // a blow behind him, only from ATTACK_3_AFTER
    static constexpr int kLongLunge = 4;   // a long lunge across the arena
    static constexpr int kJump = 5;        // a leap at the hero ...
    static constexpr int kDrop = 6;        // a slam, a rise and a drop straight down ...
    static constexpr int kJumpSlam = 7;    // ... the slam after the leap lands
    static constexpr int kDropSlam = 8;    // ... the recovery after the drop lands, with blades

    // Distances along x (units).
    static constexpr float kRunBand = 30;       // runs while the hero is farther than this
    static constexpr float kNearReach = 60;     // near choice, and a re-engage that attacks at once
    static constexpr float kFarFrom = 75;       // far choice: more than this ...
    static constexpr float kFarTo = 175;        // ... and at most this
    static constexpr float kChargeFrom = 225;   // farther than this he charges
    static constexpr float kWalkAfterOff = 75;  // an attack ending farther than this: he walks
    static constexpr float kChainNear = 50;     // a chain's near draw: at most this
    static constexpr float kChainFar = 85;      // a chain's far draw: at least this
    static constexpr float kRearReach = 90;     // the rear strike's reach behind him
    static constexpr float kRearFrontSlack = 25;  // event 0 also takes a hero this far in front

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.8f;  // x speed, backward
    static constexpr float kChargeFactor = 1.6f;   // x speed, forward
    static constexpr float kStaggerPush = 15;      // away from the hero
    static constexpr float kLungePush = 180;       // attack 2 step 0
    static constexpr float kLongLungeStart = 100, kLongLungeRush = 425, kLongLungeSlide = 65;
    static constexpr float kJumpRise = 45;  // attack 5: up, with x = kJumpAim x d ...
    static constexpr float kJumpAim = 1.75f;
    static constexpr float kJumpMinForward = 160;  // ... but at least this forward
    static constexpr float kDropRise = 220, kDropFall = 425;

    // Waits (s) and chances.
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kChargeAfter = 2.5f;         // x cooldownDuration in the loop: charge
    static constexpr int kRearStrikeChance = 50;        // out of 100
    static constexpr int kRearStrikeMaxCombo = 3;

    // Intro clock (s since the level began): the pan comes at introDelay (1.75), then these.
    static constexpr float kIntroRunAt = 3.0f, kIntroCamBackAt = 3.5f, kIntroEndAt = 4.25f;
    static constexpr float kIntroCamAhead = 80;  // the pan looks this far right of the anchor

    // Health fractions.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;
    static constexpr float kWind50At = 0.5f, kWind30At = 0.3f;

    // Wind rows: explosions and traps stand this far apart (units).
    static constexpr float kWindSpacing = 20;
    static constexpr float kSlamWindFirst = 40;  // attack 1's row begins this far forward
    static constexpr int kSlamWindCount = 6;
    static constexpr int kSlamDustWindCount = 4;  // from SpawnPos_2 on, below 50 %
    static constexpr float kTrapFirst = -70;      // the trap row begins this far behind him
    static constexpr int kTrapCount = 7;

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kBigSlamShake{1, 1.5f}, kSlamDustShake{1, 1.1f};
    static constexpr Shake kDustShake{0.5f, 0.75f}, kDropLandShake{0.6f, 0.9f};
    static constexpr Shake kLungeShake{0.25f, 0.75f}, kDeathBigShake{0.9f, 1.1f};

    // Which hitboxes a slam's dust asks whether its swing was parried.
    static constexpr size_t kSlamHitbox = 0;  // lunge slam, slam after the jump, stagger slam
    static constexpr size_t kDropHitbox = 2;  // the opening slam of the drop

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef r_wall_Collider, ColliderAngle, Treeback, TreeFront, GroundCheck;  // props
    eng::ObjectRef Hp_50_Effects, Hp_30_Effects;  // shown at 50 % and 30 % health
    eng::ObjectRef SpawnPos, SpawnPos_2;          // points: dusts and smoke; a slam's wind row
    eng::ObjectRef Dust, DustBig;  // templates; their LinkToObjects.Obj_1 is the damaging part
    eng::ObjectRef WindExp, WindBladeRight, WindBladeLeft, WindTrap;  // templates
    int NeedStuns = 5;  // balance breaks that meet the quest
    eng::SoundRef SlamSound, SlamBigSound, ExpSpawn, WindBladeSpawn, WindDelay, JumpSound;

    Svyatogor();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_3_AFTER(int number);
    void ATTACK_OFF() override;
    // The fight starts: the skeleton's START_END, then the arena props. His own clock calls it
    // at kIntroEndAt; called earlier (a clip, a test) it ends the walk-in there and then.
    void START_END() override;
    void DMG_TAKEN_DUST();
    void DMG_TAKEN_WIND_DELYAY();  // the content's spelling
    void STUNNED_DUST();
    void DEAD_DUST(int numb);
    void STEP_SOUND() override;

    void start() override;

    // --- state for tests and the ground sensor ---------------------------------------------
    bool started() const { return start_; }
    int introSteps() const { return startNumb; }
    bool hp50() const { return wind_.used(0); }
    bool hp30() const { return wind_.used(1); }
    int stuns() const { return quest_.count; }
    bool airborneMark(int attack) const {
        return attack == kJump ? attack_5_NonGround : attack == kDrop && attack_6_NonGround;
    }

    static void bind(eng::TypeRegistry& r);

protected:
    eng::Vec2 loopVelocity() const override;
    void perFrame() override;
    void onAttack(int numb) override;
    bool staggerImmune() const override { return true; }  // ordinary hits never stagger him
    // Walk, back off or charge; a hero within kNearReach is struck at once.
    void afterStagger() override { reengage(3, kNearReach); }
    void afterStun() override { reengage(3, kNearReach); }
    void onStopAction() override;
    void onHit() override;
    void onStun() override;
    eng::Vec2 introCamPoint() const override;

private:
    // The hero's offset along his facing (d facing right, -d facing left).
    float along() const { return rotateRight ? rangeToHero : -rangeToHero; }

    // Intro and landings.
    void introStep(float dt);
    void landings();
    void jumpLanding();
    void dropLanding();

    // One function per attack (svyatogor_attacks.cpp), each given the clip's step number.
    void slamWithWind();
    void lungeSlam(int step);
    void rearStrike(int step);
    void longLunge(int step);
    void jump(int step);
    void slamAfterJump(int step);
    void drop(int step);
    // The slam dust of the lunge slam, the slam after the jump and the stagger.
    void slamDust();

    // Spawns (svyatogor_attacks.cpp).
    eng::Vec3 pointOr(const eng::ObjectRef& p) const;  // its position, or his own
    eng::Object* spawnDust(const eng::ObjectRef& tmpl, const eng::Vec3& at, bool hurts);
    void windRow(float fromX, float first, int count);  // explosions at his height, forward
    void trapRow();
    void smoke(const eng::Vec3& at);
    bool swingParried(size_t hitbox) const;
    void shake(Shake s);
    void push(eng::Vec2 v);


    bool start_ = false;   // the intro is over
    float startTimer = 0;  // s, intro clock
    int startNumb = 0;     // intro steps done after the pan (0..3)
    HealthMarks wind_{kWind50At, kWind30At};  // the effect sets are on (hp50, hp30)
    bool attack_5_NonGround = false, attack_6_NonGround = false;
    QuestCounter quest_;
};

// His ground sensor: the standard one, under his own name.
class SvyatogorGround : public eng::ComponentOf<SvyatogorGround, BossGround> {};

}  // namespace game
