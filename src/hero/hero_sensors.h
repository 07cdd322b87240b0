#pragma once
// The hero's sensors: the feet (HeroGround), the hurtbox (DamageTaken), the wall-slam collider
// (SpineDmgTaken) and the level ground's footstep sensor (HeroSteps). Each caches the hero's
// components when it starts and acts on trigger contacts.
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/reflect/field_traits.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;

// The floating damage number over the hero: a copy of HS.DamageText under the parent of
// HS.WorldCanvasSpawnParent at `at`, reading "-" and `amount` rounded half to even.
void heroDamageText(HeroStats& hs, float amount, const eng::Vec3& at);

// Ground sensor: a child trigger at the hero's feet. Lands the hero on "Ground", keeps
// OnPlatform on layer-12 platforms, starts the landing locks and slides the hero off enemy
// heads ("EnemyHead").
class HeroGround : public eng::ComponentOf<HeroGround> {
public:
    static constexpr int kPlatformLayer = 12;

    eng::ObjectRef hero;

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    float fallSpeed() const { return magn; }

private:
    eng::CRef<HeroController> HC;
    float magn = 0;  // vertical speed sampled while airborne (negative: falling), units/s
    int grounds = 0;      // "Ground" colliders the feet overlap now
    int steps = 0;        // fixed steps seen (the first has had no contact pass yet)
    int liftOff = 0;      // steps in which a stay does not put him back on the ground
    bool said = true;     // OnGround as this sensor last left it
};

// Footsteps: on the level's ground; every contact with a collider tagged "step" plays one of
// the three clips, drawn anew each time.
class HeroSteps : public eng::ComponentOf<HeroSteps> {
public:
    eng::ObjectRef hero;
    eng::SoundRef step_1, step_2, step_3;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::CRef<HeroController> HC;
};

// The hero's hurtbox: applies enemy hitboxes (tag "EnemyDamage") and notices pits ("DeadZone").
class DamageTaken : public eng::ComponentOf<DamageTaken> {
public:
    eng::ObjectRef hero;
    bool IFrames = false;  // the roll's invulnerable frames, keyed by the roll clip

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

private:
    void hit(eng::Collider& other);
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
};

// Wall slam: while the hero flies back hurt (kinds 2, 3) fast enough into "RightWall" or
// "LeftWall", he bounces off it and loses a third of the last hit again.
class SpineDmgTaken : public eng::ComponentOf<SpineDmgTaken> {
public:
    static constexpr float kSlamSpeed = 70;  // units/s toward the wall, exclusive

    eng::ObjectRef hero;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
};

}  // namespace game
