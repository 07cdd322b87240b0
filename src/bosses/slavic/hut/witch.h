#pragma once
// The witch of the birch swamp: the hut's second body, on the boss skeleton.
//
// She waits inactive until the hut has fallen to a third of its health; it then places her
// beside itself. While the hut stands she supports it: her pauses are doubled, her dash throws
// no flasks, her broom blast is small, she chains nothing, and a true parry of the blast
// staggers her. Once the hut is dead she first teleports its body away, then fights at full
// pace: flasks from her dash, a broom blast ten times as large, five flasks a throw, and
// follow-ups. Whichever of the two falls last awards the stars.
#include "combat/boss/boss_controller.h"

namespace game {

class IzbaCont;

class BabaCont : public eng::ComponentOf<BabaCont, ParryableBoss> {
public:
    static constexpr int kDash = 1, kBroom = 2, kThrow = 3, kTeleport = 10;
    static constexpr int kBackOffChoice = -2;  // a far choice that backs off rather than attacks

    // Distances along x (units).
    static constexpr float kRunBand = 15;
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 40, kFarTo = 90;
    static constexpr float kWalkBeyond = 150;  // a back-off becomes a walk beyond this
    static constexpr float kWalkAfterOff = 60;
    static constexpr float kChainNear = 35, kChainFarFrom = 40, kChainFarTo = 75;
    static constexpr float kStaggerReach = 55, kStunReach = 45;

    // Speeds (units/s), waits (s), chances and sizes.
    static constexpr float kBackOffFactor = 0.7f;
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kReturnAfter = 3;  // x cooldownDuration: a back-off walks in again
    static constexpr float kFarFactor = 1.5f;
    static constexpr float kWaitWhileHut = 2;
    static constexpr float kTeleportAfter = 0.25f;  // s of pause before she hides the hut
    static constexpr float kHideAfter = 0.75f;      // s from the teleport to the hut gone
    static constexpr float kDashRush = 280, kDashSlide = 60;
    static constexpr float kBigBroom = 10;
    static constexpr int kChainChance = 75, kMaxCombo = 2;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Izba;
    eng::ObjectRef R_Bedro, L_Bedro;  // parts of her figure hidden when she starts
    eng::ObjectRef SpawnPos, colbSpawn;
    eng::ObjectRef BroomExp, FireColb, PurpleColb, SlimeColb;
    eng::ObjectRef IzbaTeleportEffect;
    eng::SoundRef BroomExpSound, IzbaTeleportSound;

    // --- run-time state --------------------------------------------------------------------
    bool IzbaTeleported = false, IzbaTelep = false;
    float IzbaTelepTimer = 0;

    BabaCont();

    void start() override;

    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void SMOKE();

    IzbaCont* hut() const;
    bool hutDead() const;  // the hut is dead (or there is none)

    static void bind(eng::TypeRegistry& r);

    // Her pause, doubled while the hut stands.
    float effectiveWait() const override;

protected:
    void perFrame() override;
    int chooseFar() override;
    bool parryStaggers() const override { return attacking(kBroom) && !hutDead(); }
    void afterStagger() override;
    void afterStun() override;
    void onDeath() override;

private:
    void dash(int step);
    void broom();
    void threeFlasks();
    void teleport();
    // A re-engage after a stagger (reach kStaggerReach) or a stun (kStunReach).
    void answer(float reach, bool eitherWhileHut);
    void flask(const eng::ObjectRef& tmpl, const eng::Vec3& at, int xLo, int xHi, int yLo, int yHi,
               bool mirror);
    void throwSounds();
    eng::Vec3 pointOr(const eng::ObjectRef& p) const;
};

}  // namespace game
