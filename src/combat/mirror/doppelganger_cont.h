#pragma once
// The mirror image of the hero: the boss skeleton in its plainest form, guarding a stone
// barrier. Its intro ends in a help message about balance that stops time until the player
// closes it; its death breaks the barrier and gives the scene its own music back. No stars, no
// timer, no victory banner, no end panel.
//
// Attacks: 1 the slash ("Attack_1", follow-up trigger "Attack_1_1"), 3 the roll ("Roll", ending
// in "AttackRoll"), 4 the jump attack ("Jump", with "OnGround" on landing).
#include "combat/boss/boss_controller.h"

namespace game {

class DoppelgangerGround;

class DoppelgangerCont : public eng::ComponentOf<DoppelgangerCont, ParryableBoss> {
public:
    static constexpr int kSlash = 1, kRoll = 3, kJump = 4;
    static constexpr float kStaggerPush = 40;  // units/s, pushed away from the hero
    static constexpr float kStunFall = 75;     // units/s down when stunned in the air
    static constexpr float kSlashPush = 25, kSlashStrongPush = 60, kRollStrongPush = 100;
    static constexpr float kRollAttackRange = 26;  // a roll ending nearer turns into its attack
    static constexpr float kRollJumpRange = 70;    // ... nearer than this, into a jump attack
    static constexpr float kJumpUp = 110, kJumpDown = 150;  // units/s

    eng::ObjectRef stones;       // the barrier; its machine wakes at AGR, bool "Destr" breaks it
    eng::ObjectRef balanceHelp;  // the help message panel about balance
    eng::SoundRef BossMusic;

    DoppelgangerCont();

    // The zone's call: the intro starts and the barrier's machine wakes.
    void AGR();
    // The help message's close button.
    void BALANCE_HELP_CANCEL();

    void START_END() override;
    void ATTACK_OFF() override;
    void ATTACK_1_1();
    void ATTACK_1_PUSH();
    void ATTACK_1_STRONG_PUSH();
    void ROLL_PUSH(float str);
    void ROLL_OFF();
    void JUMP();
    void JUMP_DOWN();

    void start() override;

    bool slashing() const { return attacking(kSlash); }
    bool rolling() const { return attacking(kRoll); }
    bool jumping() const { return attacking(kJump); }
    eng::SoundRef levelMusic() const { return LevelMusic; }

    static void bind(eng::TypeRegistry& r);

protected:
    bool turnsForAttack(int numb) const override { return numb == kSlash; }
    bool staggerImmune() const override { return jumping(); }
    bool parryStaggers() const override { return (slashing() || rolling()) && !jumping(); }
    void afterStagger() override;
    void afterStun() override;
    void onDeath() override;
    void onStopAction() override;
    void onTouchDown() override;

private:
    friend class DoppelgangerGround;
    bool busy() const { return Dead || DmgTaken || Stunned; }
    // Rolls away in a direction drawn with even odds (2 left, 1 right).
    void randomRoll();
    // Turns to the hero, draws a new wait and lets the loop choose again.
    void backToLoop();
    // Swaps the clip of the camera's music source (off, new clip, on: the new one starts).
    void playMusic(eng::SoundRef clip);
    void setHeroPitch(float p);

    eng::SoundRef LevelMusic;  // the camera source's clip when the controller started
    bool helpOpen_ = false;    // the help message is up and time stands still
    eng::CRef<DoppelgangerGround> sensor_;
};

// The mirror image's ground sensor: the standard one, and a jump attack that lands stamps
// the ground (its own effect, the hero's smoke, the hero's strong-jump clip and a shake).
class DoppelgangerGround : public eng::ComponentOf<DoppelgangerGround, BossGround> {
public:
    static constexpr float kShake = 0.3f, kShakeTime = 0.75f;

    eng::ObjectRef JumpEffect;       // template
    eng::ObjectRef JumpEffectSpawn;  // point

    void start() override;
    // The landing of a jump attack (called by the controller while it lands).
    void jumpLanding();

private:
    eng::CRef<DoppelgangerCont> DC;
};

}  // namespace game
