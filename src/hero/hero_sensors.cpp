// The hero's ground sensor, the footstep sensor and the wall-slam sensor.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"
#include "hero/hero_sensors.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
constexpr float kHeadSlide = 50;  // units/s sideways off an enemy's head

// Lock kinds started here (see HeroController::SNEAK_LOCK).
constexpr int kHardLanding = 1, kPlungeLanding = 2, kKnockedDown = 3, kJumpAttackLanding = 6;

bool thrown(int kind) { return kind == 2 || kind == 3; }
bool tossedOrKnocked(int kind) { return kind >= 4 && kind <= 7; }

float heroVerticalSpeed(const HeroController& hc) {
    if (auto* rb = hc.body()) return rb->velocity().y;
    return 0;
}
}  // namespace

void heroDamageText(HeroStats& hs, float amount, const eng::Vec3& at) {
    if (!hs.DamageText) return;
    eng::Object* parent = hs.WorldCanvasSpawnParent ? hs.WorldCanvasSpawnParent->parent() : nullptr;
    eng::Object& copy = hs.world().instantiate(*hs.DamageText, at, eng::Quat(1, 0, 0, 0), parent);
    copy.setPosition(at);
    // Shown numbers round to the nearest whole number, a half to the even neighbour.
    const long whole = std::lround(std::nearbyint(amount));
    if (auto* t = copy.getInChildren<eng::Text>(true)) t->setText("-" + std::to_string(whole));
}

// --- HeroGround --------------------------------------------------------------------------

void HeroGround::start() { HC = hero ? hero->get<HeroController>() : nullptr; }

// Keeps OnGround true to the feet between contact events. A jump clears it in the controller
// and sends him up, but the next contact pass still meets the floor he has just left (the
// trigger test spans the step's move) and would report a stay: for two steps a stay does not
// ground him again, or the jump would show a tick of the idle clip. And a hero with no ground
// under him after the first contact pass (placed in the air, or the ground under him gone) is
// in the air, so the fall clip plays.
void HeroGround::fixedUpdate() {
    if (!HC) return;
    HeroController& hc = *HC;
    if (said && !hc.OnGround && heroVerticalSpeed(hc) > 1) liftOff = 2;
    else if (liftOff > 0) --liftOff;
    if (steps > 0 && grounds == 0 && hc.OnGround) {
        hc.OnGround = false;
        if (hc.HeroShadow) hc.HeroShadow->setActive(false);
    }
    if (steps < 2) ++steps;
    said = hc.OnGround;
}

void HeroGround::update() {
    if (HC && !HC->OnGround) magn = heroVerticalSpeed(*HC);
}

void HeroGround::onTriggerEnter(eng::Collider& other) {
    if (!HC) return;
    HeroController& hc = *HC;
    eng::Object& o = other.object();
    if (o.compareTag("Ground")) ++grounds;
    if (o.compareTag("Ground") && !hc.OnGround) {
        liftOff = 0;
        hc.OnGround = true;
        if (hc.HeroShadow) hc.HeroShadow->setActive(true);
        if (auto* a = hc.animator()) a->setFloat("JumpType", 0);
        hc.JUMPCD();
        if (hc.OnGroundSmoke)
            world().instantiate(*hc.OnGroundSmoke, hc.object().position(), hc.object().rotation());
        hc.SoundPlay(hc.Grounding);
        if (!hc.DamageTaken && !hc.attackJump && magn <= -hc.SneakLockMagnitude)
            hc.SNEAK_LOCK(kHardLanding);
        if (!hc.DamageTaken && hc.attackJump)
            hc.SNEAK_LOCK(hc.attackJumpVelocity ? kPlungeLanding : kJumpAttackLanding);
        if (hc.DamageTaken) {
            if (thrown(hc.dType))
                hc.SNEAK_LOCK(kHardLanding);
            else if (tossedOrKnocked(hc.dType))
                hc.SNEAK_LOCK(kKnockedDown);
        }
    }
    if (o.layer() == kPlatformLayer) hc.OnPlatform = true;
    said = hc.OnGround;
}

void HeroGround::onTriggerStay(eng::Collider& other) {
    if (!HC) return;
    HeroController& hc = *HC;
    eng::Object& o = other.object();
    if (o.compareTag("Ground")) {
        if (liftOff == 0) hc.OnGround = true;
        if (hc.DamageTaken && !hc.sneakLock && tossedOrKnocked(hc.dType))
            hc.SNEAK_LOCK(kKnockedDown);
        if (hc.DamageTaken && !hc.sneakLock && thrown(hc.dType) && hc.dmgTime)
            hc.SNEAK_LOCK(kHardLanding);
    }
    if (o.layer() == kPlatformLayer) hc.OnPlatform = true;
    if (o.compareTag("EnemyHead") && !hc.Dead && !hc.DamageTaken && !hc.OnGround) {
        hc.RunJumpLock = true;
        if (auto* rb = hc.body()) {
            const float side = hc.object().position().x >= o.position().x ? kHeadSlide : -kHeadSlide;
            rb->setVelocity({side, rb->velocity().y});
        }
    }
    said = hc.OnGround;
}

void HeroGround::onTriggerExit(eng::Collider& other) {
    if (!HC) return;
    HeroController& hc = *HC;
    eng::Object& o = other.object();
    // Off one piece of ground onto the next (two slabs side by side) he stays grounded.
    if (o.compareTag("Ground") && grounds > 0 && --grounds == 0) {
        hc.OnGround = false;
        if (hc.HeroShadow) hc.HeroShadow->setActive(false);
    }
    if (o.layer() == kPlatformLayer) hc.OnPlatform = false;
    if (o.compareTag("EnemyHead")) hc.RunJumpLock = false;
    said = hc.OnGround;
}

// --- HeroSteps ---------------------------------------------------------------------------

void HeroSteps::start() { HC = hero ? hero->get<HeroController>() : nullptr; }

void HeroSteps::onTriggerEnter(eng::Collider& other) {
    if (!HC || !other.object().compareTag("step")) return;
    switch (world().random().range(1, 4)) {
        case 1: HC->SoundPlay(step_1); break;
        case 2: HC->SoundPlay(step_2); break;
        default: HC->SoundPlay(step_3); break;
    }
}

// --- SpineDmgTaken -----------------------------------------------------------------------

void SpineDmgTaken::start() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
}

void SpineDmgTaken::onTriggerEnter(eng::Collider& other) {
    if (!HC || !HC->DamageTaken || !thrown(HC->dType)) return;
    HeroController& hc = *HC;
    eng::Object& wall = other.object();
    const float vx = hc.body() ? hc.body()->velocity().x : 0;
    const bool right = wall.compareTag("RightWall") && vx > kSlamSpeed;
    const bool left = wall.compareTag("LeftWall") && vx < -kSlamSpeed;
    if (!right && !left) return;

    const int kind = hc.dType == 2 ? 3 : 2;  // he now flies back the other way
    const eng::Vec3 c = hc.CenterHero ? hc.CenterHero->position() : hc.object().position();
    if (HS && HS->health > 0) {
        const float third = hc.LastDamage / 3;
        HS->healthChange(-third);
        heroDamageText(*HS, third, c);
    }
    hc.SoundPlay(hc.SpineDmg);
    if (hc.hitEffect) world().instantiate(*hc.hitEffect, c, hc.object().rotation());
    const float vy = hc.body() ? hc.body()->velocity().y : 0;
    hc.DMG_TAKEN(kind, right ? -50.0f : 50.0f, vy);
    if (auto* a = hc.animator()) a->setTrigger("SecondDmg");
    hc.CAMSHAKE(0.6f, 0.6f);
    if (hc.WallDmgSmoke) {
        const eng::Vec3 at(wall.position().x, c.y, hc.WallDmgSmoke->position().z);
        const eng::Quat rot = right ? eng::eulerDegrees({0, 180, -90}) : hc.WallDmgSmoke->rotation();
        world().instantiate(*hc.WallDmgSmoke, at, rot);
    }
}

}  // namespace game
