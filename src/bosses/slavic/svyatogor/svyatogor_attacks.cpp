// Svyatogor's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number), and the dusts, wind and smoke they leave. Steps a clip fires without an entry here
// do nothing.
#include <algorithm>
#include <array>

#include "bosses/slavic/svyatogor/svyatogor.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "combat/utility/scene_change.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void Svyatogor::ATTACK(int numb) {
    // Only these start from the loop, a re-engage or a scene's call. Any other number (the rear
    // strike, the landings' follow-ups, a typo) is ignored whole: stopping the loop for an
    // attack that never runs would leave him standing for good.
    if (numb != kSlamWind && numb != kLungeSlam && numb != kLongLunge && numb != kJump &&
        numb != kDrop)
        return;
    BossController::ATTACK(numb);
}

void Svyatogor::onAttack(int numb) {
    // A leap or drop begins on the ground: its landing is armed only by its own step.
    if (numb == kJump) attack_5_NonGround = false;
    if (numb == kDrop) attack_6_NonGround = false;
}

void Svyatogor::ATTACK_ACTION(int number) {
    if (attacking(kSlamWind)) slamWithWind();
    if (attacking(kLungeSlam)) lungeSlam(number);
    if (attacking(kRearStrike)) rearStrike(number);
    if (attacking(kLongLunge)) longLunge(number);
    if (attacking(kJump)) jump(number);
    if (attacking(kJumpSlam)) slamAfterJump(number);
    if (attacking(kDrop)) drop(number);
}

// --- the attacks ------------------------------------------------------------------------------

void Svyatogor::slamWithWind() {
    // Every event of this clip is the slam: the dust only shows, the wind row does the harm.
    spawnDust(DustBig, pointOr(SpawnPos), false);
    SoundPlay(SlamBigSound);
    SoundPlay(ExpSpawn);
    shake(kBigSlamShake);
    windRow(object().position().x, kSlamWindFirst, kSlamWindCount);
}

void Svyatogor::lungeSlam(int step) {
    switch (step) {
        case 0:
            push(forward(rotateRight, kLungePush));
            break;
        case 1:
            slamDust();
            break;
        case 2:
            if (hp50()) SoundPlay(WindDelay);
            break;
        default:
            break;
    }
}

void Svyatogor::rearStrike(int step) {
    if (!hp30()) return;
    if (step == 0) trapRow();
    if (step == 1) SoundPlay(WindDelay);
}

void Svyatogor::longLunge(int step) {
    switch (step) {
        case 0:
            push(forward(rotateRight, kLongLungeStart));
            break;
        case 1:
            push(forward(rotateRight, kLongLungeRush));
            break;
        case 2:
            smoke(pointOr(SpawnPos));
            smoke(pointOr(SpawnPos_2));
            SoundPlay(SlamSound);
            push(forward(rotateRight, kLongLungeSlide));
            shake(kLungeShake);
            break;
        default:
            break;
    }
}

void Svyatogor::jump(int step) {
    if (step == 0) {
        measure();
        // Aimed at the hero, but never shorter than kJumpMinForward along his facing.
        float vx = kJumpAim * rangeToHero;
        vx = rotateRight ? std::max(vx, kJumpMinForward) : std::min(vx, -kJumpMinForward);
        push({vx, kJumpRise});
        OnGround = false;
        if (Shadow) Shadow->setActive(false);
        SoundPlay(JumpSound);
    } else if (step == 1) {
        attack_5_NonGround = true;  // the next landing ends the leap
    }
}

void Svyatogor::slamAfterJump(int step) {
    if (step == 0) slamDust();
    if (step == 1 && hp50()) SoundPlay(WindDelay);
}

void Svyatogor::drop(int step) {
    switch (step) {
        case 0:
            spawnDust(Dust, pointOr(SpawnPos), !swingParried(kDropHitbox));
            SoundPlay(SlamSound);
            shake(kDustShake);
            break;
        case 1:
            push({0, kDropRise});
            SoundPlay(JumpSound);
            break;
        case 2:
            push({0, -kDropFall});
            SoundPlay(JumpSound);
            attack_6_NonGround = true;  // the next landing ends the drop
            break;
        default:
            break;
    }
}

void Svyatogor::slamDust() {
    // A parried swing leaves a harmless dust.
    spawnDust(DustBig, pointOr(SpawnPos), !swingParried(kSlamHitbox));
    SoundPlay(SlamBigSound);
    shake(kSlamDustShake);
    if (!hp50()) return;
    SoundPlay(ExpSpawn);
    shake(kBigSlamShake);
    windRow(pointOr(SpawnPos_2).x, 0, kSlamDustWindCount);
}

// --- spawns -----------------------------------------------------------------------------------

eng::Vec3 Svyatogor::pointOr(const eng::ObjectRef& p) const {
    return p ? p->position() : object().position();
}

eng::Object* Svyatogor::spawnDust(const eng::ObjectRef& tmpl, const eng::Vec3& at, bool hurts) {
    eng::Object* d = spawn(tmpl, at, object().rotation());
    if (!d || hurts) return d;
    // The damaging part is the first linked object; a harmless dust has its colliders off.
    if (auto* link = d->get<LinkToObjects>()) scenery::switchParts<eng::Collider>(link->Obj_1, false);
    return d;
}

void Svyatogor::windRow(float fromX, float first, int count) {
    float dir = rotateRight ? 1.0f : -1.0f;
    float y = object().position().y;
    for (int i = 0; i < count; ++i) {
        float x = fromX + dir * (first + kWindSpacing * static_cast<float>(i));
        spawn(WindExp, {x, y, object().position().z}, object().rotation());
    }
}

void Svyatogor::trapRow() {
    if (!WindTrap) return;
    eng::Vec3 me = object().position();
    float dir = rotateRight ? 1.0f : -1.0f;
    std::array<float, kTrapCount> xs{};
    for (int i = 0; i < kTrapCount; ++i)
        xs[static_cast<size_t>(i)] =
            me.x + dir * (kTrapFirst + kWindSpacing * static_cast<float>(i));
    // Placed left to right; only the leftmost keeps its sound, so the row plays once.
    std::sort(xs.begin(), xs.end());
    bool first = true;
    for (float x : xs) {
        eng::Object* t = spawn(WindTrap, {x, me.y, me.z}, object().rotation());  // relay too
        if (!t) continue;
        if (auto* relay = t->get<playSoundEvent>(); relay && !first) relay->sound = {};
        first = false;
    }
}

void Svyatogor::smoke(const eng::Vec3& at) {
    if (HC && HC->OnGroundSmoke) world().instantiate(*HC->OnGroundSmoke, at, object().rotation());
}

bool Svyatogor::swingParried(size_t hitbox) const {
    // A scene with fewer hitboxes than the list's order promises: no swing there was parried.
    if (hitbox >= hitboxes.size() || !hitboxes[hitbox]) return false;
    const auto* ed = hitboxes[hitbox]->get<EnemyDamage>();
    return ed && ed->Parried;
}

void Svyatogor::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

void Svyatogor::push(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

}  // namespace game
