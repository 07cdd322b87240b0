#pragma once
// Thor, the hammer god of the stormy fjord: the only boss of his level, on the boss skeleton.
//
// Near (within 30) he lunges, throws his hammer, calls lightning down under the hero, slams
// emitters along the ground both ways or slams a fan of five lightning balls; from 45 to 100,
// after 1.6 waits, he charges, throws or calls the strike. A hero beyond 200, or a loop that has
// waited 2.5 waits, draws a charge. His melee blows chain into combos. At 2/3 and 1/3 of his
// health a travelling lightning sweeps the arena for its lifetime; while it lives he starts no
// follow-up and no further ultimate, and balance damage does not stagger him while he calls it.
// The quest: win without a light attack or a roll attack; it is met at his death.
//
// Files: thor.cpp (shape, intro, binding), thor_attacks.cpp (one function per attack and the
// chains), thor_lightning.cpp (the sweeping lightning of his ultimate).
#include "combat/boss/boss_controller.h"

namespace game {

class ThorCont : public eng::ComponentOf<ThorCont, ParryableBoss> {
public:
    static constexpr int kLunge = 1;
    static constexpr int kThrow = 2;
    static constexpr int kStrike = 3;
    static constexpr int kEmitters = 4;
    static constexpr int kFan = 5;
    static constexpr int kUltimate = 10;

    // Distances along x (units).
    static constexpr float kRunBand = 22;
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 45, kFarTo = 100;
    static constexpr float kChargeBeyond = 200;
    static constexpr float kChainNear = 60, kChainMid = 110;
    static constexpr float kWalkAfterOff = 70;  // an attack ending farther: he walks
    static constexpr float kCounterReach = 55;  // a stagger or stun ends in a blow within this
    // Waits and chances.
    static constexpr float kFarFactor = 1.6f;
    static constexpr float kChargeAfterWaits = 2.5f;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr int kSecondChainChance = 50;
    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.75f, kChargeFactor = 2.4f;
    static constexpr float kLungeRush = 250, kSlamStep = 150;
    static constexpr float kFanRise = 8;  // the fan's balls start this far above the floor line
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // the hammer's point: where it is thrown from and slams
    eng::ObjectRef HammerDust, HammerDustNoHitbox;  // the slam's dust, with and without harm
    eng::ObjectRef Stone;   // the intro's stone; its machine wakes at START_STONE_DESTR
    eng::ObjectRef Hammer;  // the thrown hammer; its EnemyDamage.ThorLghtball is the ball
    eng::ObjectRef ThorGroundLightningball;  // the strike under the hero
    eng::ObjectRef ExpSpawner;               // an emitter running along its right axis
    eng::ObjectRef LightningUlt;             // the ultimate's sweeping lightning (ThorLightningUlt)
    eng::SoundRef SlamSound, HammerSlamSound, ExpSound;

    // The ultimate lightning now in the scene (empty once it is gone).
    eng::ObjectRef LightningUltCurrent;

    ThorCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void START_END() override;
    void START_STONE_DESTR();
    void HAMMER_DUST();
    void DEAD_DUST(int numb);  // the argument is unused (one kind of argument per handler name)

    void start() override;

    bool lightningLives() const;  // an ultimate lightning is in the scene
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    int chooseFar() override;
    bool staggerImmune() const override { return attacking(kUltimate); }
    UltimateGate ultimateGate() const override;
    void afterStagger() override { reengage(3, kCounterReach); }
    void afterStun() override { reengage(3, kCounterReach); }
    void onDeath() override;

private:
    void lunge();
    void hammerThrow();
    void strike();
    void emitters(int step);
    void fan(int step);
    void ultimateStep();
    void slamDust();
    void shake(float strength, float seconds);
    float floorY() const;  // the arena anchor's y
    eng::Vec3 hammerPoint() const;

    bool started_ = false;
};

// His ground sensor: the standard one under his own name.
class ThorGround : public eng::ComponentOf<ThorGround, BossGround> {};

// The ultimate's lightning: first its mark glows on the ground where it will fall (`MarkTime`,
// its hitboxes' colliders off and its bolts hidden); then the bolt comes down there, its
// colliders on, and runs along its right axis, turning at either end of its sweep, `sweep`
// either side of the arena anchor it is handed, until its lifetime (counted from the fall) is
// out; its two hitboxes go dark 0.33 s after that and it is gone 2.5 s after.
class ThorLightningUlt : public eng::ComponentOf<ThorLightningUlt> {
public:
    static constexpr float kHitboxesOffAfter = 0.33f, kGoneAfter = 2.5f;

    float speed = 0;        // units/s
    bool Right = true;      // moving right
    float LifeTime = 6;     // s
    float sweep = 95;       // its turning points, this far either side of the anchor
    float MarkTime = 0;     // s its mark shows before the bolt falls
    eng::ObjectRef anchor;  // the arena anchor (Thor hands it his level object)
    eng::ObjectRef hitbox_1, hitbox_2;
    eng::ObjectRef mark;    // the glow on the ground where it falls, hidden as it falls
    std::vector<eng::ObjectRef> Lightnings;

    void fixedUpdate() override;
    void update() override;
    // Thor fell: every lightning stops and the hitboxes go dark.
    void stop();
    float timer() const { return Timer; }
    bool fallen() const { return Fallen; }

    static void bind(eng::TypeRegistry& r);

private:
    void turn(bool right);
    void hitboxesOff();
    void fall();
    float Timer = 0;       // s since the fall
    float MarkTimer = 0;   // s the mark has shown
    bool Fallen = false;
    bool Stopped = false;
};

}  // namespace game
