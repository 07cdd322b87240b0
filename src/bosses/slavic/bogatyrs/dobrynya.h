#pragma once
// Dobrynya, the bogatyr with the shield: the dragon's entry brings him into the fight. He
// lunges (a step, a hop back, a long thrust), throws two fireballs that fly out either way, and
// leaps to slam the ground, setting off a line of fire explosions where he lands. He guards:
// a hero swinging at him within 40 while he backs away, or at a combo point of his attack,
// makes him raise his shield; a hit on it costs him half balance and no health and puts him in
// his counter stance, from which a hero still within 50 gets a counter attack. His health at
// 2/3 and 1/3 sends the dragon into its two attacks.
//
// All his attacks share the animation bool "Attack", told apart by "AttackNumber": 1 lunge,
// 2 fireballs, 3 the jump slam in the air, 4 its landing.
#include "bosses/slavic/bogatyrs/bogatyr.h"

namespace game {

class DobrynyaCont : public eng::ComponentOf<DobrynyaCont, Bogatyr> {
public:
    static constexpr int kLunge = 1, kFireballs = 2, kJumpSlam = 3, kSlamLanding = 4;

    // Distances along x (units).
    static constexpr float kRunBand = 27;
    static constexpr float kWalkBackBeyond = 150;  // a back-off or block variant walks again
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 35, kFarTo = 90;
    static constexpr float kGuardReach = 40;   // a swinging hero this near raises the shield
    static constexpr float kCounterReach = 50;
    static constexpr float kLinkNear = 45, kLinkFar = 90;
    static constexpr float kFireSpacing = 13;
    static constexpr int kFireExplosions = 4;

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.9f;
    static constexpr float kLungeStep = 60, kHopBack = 100, kHopRise = 35, kThrust = 200;
    static constexpr float kJumpAim = 1.75f, kJumpMaxX = 120, kJumpRise = 140;
    static constexpr float kDropAim = 0.75f, kDropMaxX = 100, kDropFall = 225;
    static constexpr float kShieldPush = 15;  // a hit on the shield slides him back
    // The fireballs: x from each range (left, then right), y from the shared one.
    static constexpr int kBallLeftMin = -120, kBallLeftMax = -61, kBallRightMin = 60,
                         kBallRightMax = 119, kBallUpMin = -5, kBallUpMax = 79;

    // Waits.
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kGuardFrom = 0.2f;  // s into a back-off before he guards
    static constexpr float kFarFactor = 1.5f;
    static constexpr float kWalkAgainAfter = 2.5f;  // x the plain wait
    static constexpr WaitStretch kStretch{2.25f, 3, 4};  // Alyosha standing, Ilya, both

    static constexpr Shake kSlamShake{0.4f, 0.5f},
                           kDeadShake{0.15f, 0.25f};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Alyosha;
    eng::ObjectRef Fireball, FireballSpawn, FireExp;  // FireExp's Obj_1 is its damaging part
    eng::SoundRef FireExpSound;

    DobrynyaCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    // 0: a guard from the loop or a combo point; 1 out of a stagger; 2 out of a stun.
    void BLOCK_AFTER(int numb);
    // The shield's active frames: 0 it holds hits, 1 it no longer does.
    void BLOCK_ACTIVE(int on);
    void DEAD_DUST(int numb) override;

    void DMG(float Damage, float Balance, bool weight) override;

    void start() override;

    AlyoshaCont* trio() const override;
    bool called() const override;

    // --- state for tests ---------------------------------------------------------------------
    bool blocking() const { return Block; }
    bool counterStance() const { return Block_1; }
    bool dragonSent(int i) const { return dragon_.used(i); }
    int attackNumber() const;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override;
    float effectiveWait() const override { return stretched(kStretch); }
    bool staggerImmune() const override;
    bool parryStaggers() const override { return attacking(kLunge) && attack_1_CANPARRY; }
    void afterStagger() override { reengageTrio(2, 3); }
    void afterStun() override { reengageTrio(2, 3); }
    void onStopAction() override;
    void callPartners() override;
    void onFall() override;

private:
    bool raiseShield(int numb);
    void shieldHit();
    void landing();
    void lunge(int step);
    void fireballs();
    void jumpSlam(int step);
    void link(int to);
    bool anyAttack4() const;

    bool attack_1_CANPARRY = false;
    bool attack_3_ONGROUNDTEST = false;
    bool Block = false, Block_1 = false;
    HealthMarks dragon_{2.0f / 3, 1.0f / 3};  // the dragon sent at 2/3 and at 1/3
};

class DobrynyaGround : public eng::ComponentOf<DobrynyaGround, BossGround> {};

}  // namespace game
