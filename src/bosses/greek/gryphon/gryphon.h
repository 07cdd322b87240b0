#pragma once
// The Gryphon of the pine crag: a winged beast of three stages on the boss skeleton, that
// fights with lunges, hops and lightning.
//
// Near (within 45) it lunges, throws a lightning ball, jumps back, flies an aerial volley or
// bursts in a lightning explosion; from 55 to 110 it throws a ball or flies the volley, a little
// later than it would strike near. Attacks chain from their clips' ATTACK_AFTER, at most three to
// a chain, the third always the back jump. A lunge parried before its second push, or a parried
// explosion, outside the last stage, rocks it back and brings a counter (ball, back jump or
// volley). Facing an arena edge it stands rather than walk into it. At 2/3 and 1/3 of its health
// it leaps up and away, hangs while four strike markers light up (two where the hero stands) and
// crashes down at the arena's centre. The quest fails when the hero uses an item.
//
// Files: gryphon.cpp (shape, loop, walking, landings, binding), gryphon_attacks.cpp (one
// function per attack), gryphon_chains.cpp (chains and the end of an attack),
// gryphon_reactions.cpp (hits, parries, counters, the quest and the ends of a stagger or stun).
#include "combat/boss/boss_controller.h"

namespace game {

class Gryphon : public eng::ComponentOf<Gryphon, ParryableBoss> {
public:
    // Attack numbers. The landings are attacks of their own on the one bool "Grounding", so the
    // chain table can name what landed.
    static constexpr int kLunge = 1;      // two pushes forward along the ground
    static constexpr int kBall = 2;       // lightning balls thrown toward the facing
    static constexpr int kBackJump = 3;   // a hop away
    static constexpr int kVolley = 4;     // a dash jump, a hop back and two balls from the air
    static constexpr int kExplosion = 5;  // a lightning burst with a spray of falling balls
    static constexpr int kUltimate = 10;  // the leap, the hang over the markers and the crash
    static constexpr int kLandJump = 11, kLandVolley = 12, kLandUltimate = 13;

    // Distances along x (units).
    static constexpr float kRunBand = 38;      // walks at a hero farther than this
    static constexpr float kNearReach = 45;    // near choice: at most this
    static constexpr float kMiddleFrom = 55;   // middle choice: more than this ...
    static constexpr float kMiddleTo = 110;    // ... and at most this
    static constexpr float kBackOffEnd = 150;  // a back-off ends with the hero farther than this
    static constexpr float kChainNear = 60;    // a chain's near reach; middle up to kMiddleTo
    static constexpr float kWalkAfterOff = 60;  // an attack ending farther than this: it walks
    static constexpr float kReengageReach = 55;  // after a stagger or stun: attack at once

    // Speeds (units/s) and shakes.
    static constexpr float kBackOffFactor = 0.75f;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kMiddleWaitFactor = 1.5f;  // the middle choice waits this much longer
    // A back-off ends by time too: without it, stopped at an edge with the hero between the
    // bands (45-55 or 110-150 away) the Gryphon would stand there for good. After this many
    // waits it walks in again, and the edge no longer holds it back until its next attack.
    static constexpr float kBackOffLimit = 3;
    static constexpr float kLungeStart = 150, kLungeRush = 240;
    static constexpr float kBackJumpX = 130, kBackJumpY = 70;
    static constexpr float kVolleyDashX = 375, kVolleyDashY = 45, kVolleyRiseY = 175;
    static constexpr float kVolleyDashSlow = 1.5f, kVolleyBrakeX = 0.25f, kVolleyBrakeY = 0.5f;
    static constexpr float kVolleyHopX = 50, kVolleyHopY = 75;
    static constexpr float kUltRise = 150, kUltLeapX = 350, kUltLeapY = 425, kUltCrash = 400;
    // The crash starts this far above the arena anchor (the floor's height), at its x.
    static constexpr float kCrashHeight = 140;
    static constexpr float kExplosionBallRise = 5;  // the falling balls start above SpawnPos
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kSlamShake{0.25f, 0.6f};

    // Health fractions.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;  // where balls and the explosion appear
    float attack_4_SpawnRotation = 0;  // degrees: the volley's balls tilt this much
    eng::ObjectRef Lightningball, LightningExp, LightningballGravity, GroundDust;  // templates
    eng::ObjectRef attackUlt_1_1, attackUlt_1_2, attackUlt_1_3, attackUlt_1_4;  // markers
    eng::ObjectRef attackUlt_2_1, attackUlt_2_2, attackUlt_2_3, attackUlt_2_4;
    eng::SoundRef JumpSound, SlamSound;

    Gryphon();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void Parried(float blnce, bool parry, float staminaDmg) override;
    // The body hits the ground. Events of this name carry the fall's number in every fight; the
    // Gryphon has one fall and ignores it.
    void DEAD_DUST(int fall);

    void start() override;

    // --- state for tests -------------------------------------------------------------------
    bool started() const { return introStarted(); }
    bool nonGround() const { return NonGround; }
    bool lungePastParry() const { return attack_1_NoParry; }
    int parried() const { return parriedType; }
    bool landing() const { return groundingType() >= 0; }
    // What is landing: 0 the back jump, 1 the volley, 2 the ultimate; -1 none.
    int groundingType() const;
    bool firstUltimateUsed() const { return ultimateMarks.used(0); }
    bool secondUltimateUsed() const { return ultimateMarks.used(1); }
    // The marker set the ultimate now shows: 1 before the second ultimate, 2 during it.
    int markerSet() const { return secondUltimateUsed() ? 2 : 1; }
    bool wallStandWaived() const { return wallWaived_; }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    void onAttack(int numb) override;
    void onStage(int newStage) override;
    bool staggerImmune() const override;
    bool parryStaggers() const override { return parriedType == 1; }
    void afterStagger() override;
    void afterStun() override;
    void onStopAction() override;
    void onDeath() override;

private:
    void landings();
    void landOn(int landing);
    // The wall rule: facing an arena edge it touches, it backs off, which the edge stops.
    bool facingTouchedWall() const { return (l_wall && !rotateRight) || (r_wall && rotateRight); }
    void endBackOff() { setRunType(kWalk); }
    // After a stagger or stun: the run type and wait drawn anew, the ultimate when due, else
    // an attack at once (a counter when `counter`) or the loop.
    void reengage(bool counter, bool fromStun);

    // One function per attack (gryphon_attacks.cpp), each given the clip's step number.
    void lunge(int step);
    void ball(int step);
    void backJump(int step);
    void volley(int step);
    void explosion();
    void ultimateStep(int step);
    void throwBall(float tilt);
    void fallingBalls(int count, int vxLo, int vxHi, int vyLo, int vyHi);
    void ownBurst(eng::Object* burst);
    void showMarker(const eng::ObjectRef& m, bool atHero);
    const eng::ObjectRef& marker(int i) const;  // 1..4 of the current set
    void shake(Shake s);
    void push(eng::Vec2 v);

    bool attack_1_NoParry = false;  // the lunge has passed its step 1: no counter after it
    bool NonGround = false;         // the jump, the volley or the ultimate has left the floor
    int parriedType = 0;            // 1: the last parry fell on a counterable blow
    bool wallWaived_ = false;       // a back-off ended by time: the edge holds it back no more
    eng::ObjectRef burst_;          // the last explosion's copy, while it lasts
};

// Its ground sensor: the standard one, under its own name.
class GryphonGround : public eng::ComponentOf<GryphonGround, BossGround> {};

}  // namespace game
