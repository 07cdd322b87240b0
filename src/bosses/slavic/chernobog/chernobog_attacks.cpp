// Chernobog's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number) and what they spawn.
#include <algorithm>
#include <cmath>

#include "bosses/slavic/chernobog/chernobog.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using C = ChernobogCont;

constexpr int kAll[] = {C::kRays, C::kFan,  C::kTeleport, C::kWave,
                        C::kLeap, C::kRing, C::kSlam,     C::kUltimate};

eng::Quat facingRot(bool right) { return eng::eulerDegrees({0, right ? 0.0f : 180.0f, 0}); }

}  // namespace

void ChernobogCont::ATTACK(int numb) {
    // Only his own attacks start; any other number (a typo in a scene) is ignored whole, so the
    // loop is not stopped for an attack that never runs. The slam starts only from a landing.
    bool known = false;
    for (int a : kAll) known = known || (a == numb && a != kSlam);
    if (known) BossController::ATTACK(numb);
}

void ChernobogCont::onAttack(int numb) {
    // Started by the loop, a re-engage or a chain alike.
    if (numb == kTeleport) {
        spawn(DarkTeleportEffect, object().position(), eng::Quat(1, 0, 0, 0));
        // Until the teleport has drawn its kind, his clip shows him going into the smoke.
        animFloat("Att_3_Type", kTeleportUndrawn);
    }
    if (numb == kLeap) attack_5_NonGround = false;
}

void ChernobogCont::ATTACK_ACTION(int number) {
    if (attacking(kRays)) rays(number);
    if (attacking(kFan)) fanAndDash(number);
    if (attacking(kTeleport)) teleportStep(number);
    if (attacking(kWave)) wave(number);
    if (attacking(kLeap)) leap(number);
    if (attacking(kRing)) ring();
    if (attacking(kUltimate)) ultimateStep(number);
}

// --- the attacks ------------------------------------------------------------------------------

void ChernobogCont::rays(int step) {
    // Each burst rises in pairs outward from him; one ray of each burst keeps its voice.
    switch (step) {
        case 0:
            ray(-30, true), ray(30, false);
            break;
        case 1:
            ray(-80, true), ray(80, false);
            break;
        case 2:
            ray(-130, true), ray(130, false), ray(-180, false), ray(180, false);
            break;
        case 3:
            if (stage >= 3) ray(-30, true), ray(30, false);
            break;
        default:
            break;
    }
}

void ChernobogCont::ray(float offset, bool voiced) {
    eng::Vec3 at = object().position();
    at.x += offset;
    eng::Object* r = spawn(DarkRay, at, object().rotation());
    if (!r || voiced) return;
    if (auto* s = r->get<playSoundEvent>()) s->sound = s->sound_2 = s->sound_3 = eng::SoundRef{};
}

void ChernobogCont::fanAndDash(int step) {
    if (step == 0 && RB) RB->setVelocity(forward(rotateRight, kStep));
    if (step == 1) dash();
    if (step == 2) fan();
}

void ChernobogCont::teleportStep(int step) {
    switch (step) {
        case 0:
            teleport();
            break;
        case 1:
            shake(kTeleportShake);
            break;
        case 2:
            leapVelocity();
            break;
        case 3:
            attack_5_NonGround = true;
            break;
        case 4:
            if (RB) RB->setVelocity(forward(rotateRight, kStep));
            break;
        case 5:
            dash();
            break;
        case 6:
            fan();
            break;
        default:
            break;
    }
}

void ChernobogCont::wave(int step) {
    // The wave rises under the hero, on the floor: first along his facing, then against it.
    if (step != 0 && step != 1) return;
    bool right = step == 0 ? rotateRight : !rotateRight;
    if (eng::Object* w = spawn(DarkballWave, {heroX(), floorY(), 0}, facingRot(right)))
        w->setActive(true);
}

void ChernobogCont::leap(int step) {
    if (step == 0) leapVelocity();
    if (step == 1) attack_5_NonGround = true;
}

void ChernobogCont::ring() {
    // Every step of the ring's clip rings him once, whatever its number.
    spawnRing();
    SoundPlay(ExpSound);
    if (HC) SoundPlay(HC->GreatSwordWhooshStrong);
    shake(kRingShake);
}

void ChernobogCont::ultimateStep(int step) {
    if (step == 0) {
        // Two emitters run along the floor, one each way; each ends at the arena's edge it runs
        // into, the right-going one by its own setting too, whatever its template says.
        eng::Vec3 at{spawnPoint().x, floorY(), 0};
        if (eng::Object* r = spawn(DarkExpSpawner, at, facingRot(true)))
            if (auto* s = r->get<EnemyDamageSpawner>()) s->rightDestr = true;
        if (eng::Object* l = spawn(DarkExpSpawner, at, facingRot(false)))
            if (auto* s = l->get<EnemyDamageSpawner>()) s->rightDestr = false;
        SoundPlay(UltSwordHit);
        shake(kRingShake);
    } else if (step == 1) {
        spawnRing();
        SoundPlay(UltSwordHit);
        SoundPlay(ExpSound);
        if (HC) SoundPlay(HC->GreatSwordWhooshStrong);
        shake(kRingShake);
    } else if (step == 2) {
        shake(kUltEndShake);
    }
}

// --- the pieces -------------------------------------------------------------------------------

void ChernobogCont::spawnRing() { spawn(DarkRing, spawnPoint(), eng::Quat(1, 0, 0, 0)); }

void ChernobogCont::dash() {
    // Aimed at the hero, but always along his facing, never slower than kDashMin.
    float v = kDashAim * rangeToHero;
    v = rotateRight ? std::clamp(v, kDashMin, kDashMax) : std::clamp(v, -kDashMax, -kDashMin);
    if (RB) RB->setVelocity({v, 0});
}

void ChernobogCont::leapVelocity() {
    measure();
    float v = rotateRight ? std::min(kLeapAim * rangeToHero + kLeapExtra, kLeapMax)
                          : std::max(kLeapAim * rangeToHero - kLeapExtra, -kLeapMax);
    if (RB) RB->setVelocity({v, kLeapRise});
}

void ChernobogCont::fan() {
    // Six darkballs along his facing, each tilted a little (the fifth never upward); the first
    // a little slower than the template, the second and third slower again, the last three
    // faster than the first.
    eng::Random& rnd = world().random();
    float first = 0;
    for (int i = 0; i < kFanBalls; ++i) {
        int tilt = i == 4 ? rnd.range(kTiltLo, kFifthTiltHi) : rnd.range(kTiltLo, kTiltHi);
        eng::Quat rot =
            eng::eulerDegrees({0, rotateRight ? 0.0f : 180.0f, static_cast<float>(tilt)});
        eng::Object* b = spawn(Darkball, spawnPoint(), rot);
        auto* m = b ? b->get<ObjectMove>() : nullptr;
        if (!m) continue;
        if (i == 0) {
            first = m->speedX + static_cast<float>(rnd.range(kSlowLo, kSlowHi));
            m->speedX = first;
        } else if (i < 3) {
            m->speedX = first + static_cast<float>(rnd.range(kSlowLo, kSlowHi));
        } else {
            m->speedX = first + static_cast<float>(rnd.range(kFastLo, kFastHi));
        }
    }
    if (HC) {
        SoundPlay(HC->MagicWhoosh);
        SoundPlay(HC->MagicWhoosh);
    }
}

float ChernobogCont::teleportX(float hx, float d, bool far, float by) const {
    float x = object().position().x;
    if (d > 0) x = hx + (far ? by : kTeleportNear);
    if (d < 0) x = hx - (far ? by : kTeleportNear);
    // Kept within the arena, measured from its anchor wherever the anchor stands.
    float ax = anchorX();
    return std::clamp(x, ax - kTeleportLimit, ax + kTeleportLimit);
}

void ChernobogCont::teleport() {
    measure();
    eng::Random& rnd = world().random();
    bool far = rnd.range(0, 100) < kTeleportFarChance;
    // Past the hero by 90..119 on either side (the left draw mirrors the right one).
    float by = far ? static_cast<float>(rnd.range(static_cast<int>(kTeleportFarMin),
                                                  static_cast<int>(kTeleportFarMax)))
                   : kTeleportNear;
    eng::Vec3 p = object().position();
    p.x = teleportX(heroX(), rangeToHero, far, by);
    if (RB)
        RB->teleport({p.x, p.y});  // placed there, not swept through the hero
    else
        object().setPosition(p);
    att3Type_ = far ? rnd.range(0, 2) : rnd.range(1, 3);
    animFloat("Att_3_Type", static_cast<float>(att3Type_));
    rot();
    spawn(DarkTeleportEffect, p, eng::Quat(1, 0, 0, 0));
}

}  // namespace game
