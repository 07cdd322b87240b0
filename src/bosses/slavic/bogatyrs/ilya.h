#pragma once
// Ilya, the eldest and heaviest of the bogatyrs: he comes when the trio has taken 3300, or when
// Alyosha or Dobrynya falls. He drives his mace into the ground to raise spikes, leaps to slam
// down with a small dust and two shock waves, and charges to end in a shock wave. A shock wave
// whose slam (or charge) was parried carries no damage. Near (within 35) he raises spikes or
// leaps; from 45 to 75 he charges or runs fast at the hero; beyond 250, or after three waits,
// he runs fast.
#include "bosses/slavic/bogatyrs/bogatyr.h"

namespace game {

class IlyaCont : public eng::ComponentOf<IlyaCont, Bogatyr> {
public:
    static constexpr int kSpikes = 1, kLeapSlam = 2, kRunningCharge = 3;

    // Distances along x (units).
    static constexpr float kRunBand = 27;
    static constexpr float kNearReach = 35;
    static constexpr float kFarFrom = 45, kFarTo = 75;
    static constexpr float kChargeFrom = 250;
    static constexpr float kLinkNear = 50, kLinkFar = 90;

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.9f, kFastRunFactor = 2.5f, kChargeRunFactor = 2;
    static constexpr float kLeapStep = 60, kLeapAim = 1.6f, kLeapMaxX = 125, kLeapRise = 42;
    static constexpr float kChargeStop = 75;
    static constexpr float kBigWaveScale = 1.3f, kStunDustScale = 1.75f;

    // Waits.
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kChargeAfter = 3;
    static constexpr float kFarFactor = 1.5f;
    static constexpr WaitStretch kStretch{2.75f, 3.5f, 4.5f};  // Alyosha standing, Dobrynya, both

    // Which hitbox's parry takes the harm out of a shock wave.
    static constexpr size_t kLeapHitbox = 2, kChargeHitbox = 3;

    static constexpr Shake kSpikesShake{0.4f, 0.75f},
                           kDustShake{0.2f, 0.25f}, kWaveShake{0.3f, 0.5f},
                           kBigWaveShake{0.5f, 0.8f}, kStunShake{0.2f, 0.25f},
                           kDeadShake{0.2f, 0.3f};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Alyosha;
    eng::ObjectRef Spikes, Attack_2_Dust, Attack_2_DustBig, StunDust;  // templates
    eng::SoundRef AttackSlamSound;

    IlyaCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void STUNNED_DUST();
    void DEAD_DUST(int numb) override;

    void start() override;

    AlyoshaCont* trio() const override;
    bool called() const override;
    bool charging() const { return attack_3_run; }

    static void bind(eng::TypeRegistry& r);

protected:
    void loop(float dt) override { trioLoop(dt, kChargeAfter); }
    eng::Vec2 loopVelocity() const override;
    float effectiveWait() const override { return stretched(kStretch); }
    bool staggerImmune() const override { return attacking(kLeapSlam); }
    void afterStagger() override { reengageTrio(3, 3); }
    void afterStun() override { reengageTrio(3, 3); }
    void onStopAction() override { attack_3_run = false; }

private:
    void spikes();
    void leapSlam(int step);
    void chargeRun(int step);
    // A shock wave, harmless when the swing of hitbox `judge` was parried.
    void shockWave(size_t judge, float scale);

    bool attack_3_run = false;
};

class IlyaGround : public eng::ComponentOf<IlyaGround, BossGround> {};

}  // namespace game
