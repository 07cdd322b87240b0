#pragma once
// Skadi's wolf: the second body of her level, woken by her change to her third bar. It walks,
// sprints at four times its walk and back-pedals; it lunges, breathes frost and slams, and it
// back-jumps away from the hero. Its `stage` is its bond to her: 3 beside her, when it starts an
// attack only while she waits in her loop; 2 once she has fallen (enraged: quicker, no
// back-pedal in its near draw, no parry stagger, back jumps after its lunge and breath and a
// follow-up after their landing); 1 alone, without those rules.
#include "combat/boss/boss_controller.h"

namespace game {

class SkadiWolf : public eng::ComponentOf<SkadiWolf, ParryableBoss> {
public:
    static constexpr int kLunge = 1;
    static constexpr int kBreath = 2;
    static constexpr int kSlam = 3;
    static constexpr int kSprint = 2;  // its run type 2

    // Distances (units).
    static constexpr float kRunFrom = 36;
    static constexpr float kWalkHeight = 35;  // a hero higher than this freezes the walk
    static constexpr float kNearReach = 45;
    static constexpr float kMidFrom = 50, kMidTo = 100;
    static constexpr float kBackOffEnds = 155;
    static constexpr float kBackJumpReach = 55;
    static constexpr float kFollowUpReach = 50;
    // Waits (x the drawn wait).
    static constexpr float kSprintNearFactor = 0.25f;
    static constexpr float kMidFactor = 1.3f, kMidBesideHer = 2.5f;
    static constexpr float kBackOffTimeout = 2, kSprintAfter = 5;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    // Chances.
    static constexpr int kBackJumpChance = 55;   // of 100, after a lunge or breath in stage 2
    static constexpr int kFollowUpChance = 80;   // of 100, after a back jump's landing in stage 2
    static constexpr int kStaggerJumpFrom = 55;  // a draw 1..99 above this: a back jump
    static constexpr int kStunJumpFrom = 70;
    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.9f, kSprintFactor = 4;
    static constexpr float kLungeSpeed = 300, kLungeSlide = 60, kSlamStep = 75;
    static constexpr float kBackJumpX = 125, kBackJumpY = 42;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Skadi;
    float rangeToRun = 90;  // outside stage 1, a hero farther than this may be sprinted at
    eng::ObjectRef SpawnPos, SpawnPos_2;
    eng::ObjectRef WolfBreath, StartDust, StunnedDust;
    eng::SoundRef BreathSound, BackJumpSound, SlamSound, DeadSlamSound, BloodSound;

    // --- state ---------------------------------------------------------------------------
    bool backJump = false;  // mirrors "BackJump"; its sensor lands it
    bool grounding = false;
    bool runBack = true;    // no arena wall behind it

    SkadiWolf();

    void ATTACK(int numb) override;
    void ATTACK_OFF() override;
    void ATTACK_ACTION(int number);  // the argument is unused (one kind per handler name)
    void ATTACK_ACTION_2();
    void BACK_JUMP_AFTER();
    void BACK_JUMP();
    void BACK_JUMP_OFF();
    void START_DUST();
    void STUNNED_DUST();
    void DEAD_DUST(int numb);  // the argument is unused
    void Parried(float blnce, bool parry, float staminaDmg) override;

    void start() override;

    // Beside a living Skadi: the turn-taking rules hold.
    bool besideHer() const;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    eng::Vec2 loopVelocity() const override;
    bool parryStaggers() const override {
        return (attacking(kLunge) || attacking(kSlam)) && stage != 2;
    }
    void afterStagger() override;
    void afterStun() override;
    void onDeath() override;
    void onStopAction() override;
    void onTouchDown() override;

private:
    void resumeStep();
    eng::Vec3 at(const eng::ObjectRef& point) const;
    void velocity(eng::Vec2 v);
};

// The wolf's ground sensor: the shared one; a landing ends a back jump.
class SkadiWolfGround : public eng::ComponentOf<SkadiWolfGround, BossGround> {};

}  // namespace game
