/*
 * Turns parameterless calls into sounds, camera shakes, missiles and turns, mostly by passing the
 * hero reference to shared helpers. The missile methods share spawnMissile, which hands each copy
 * the hero; its callers then adjust speed or lifetime on the returned copy.
 */
#include "combat/utility/event_relays.h"

#include <cmath>

#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/scene/world.h"

namespace game {

void playSoundEvent::playEvent() {
    playThroughHero(hero, sound);
}
void playSoundEvent::playEvent_2() {
    playThroughHero(hero, sound_2);
}
void playSoundEvent::playEvent_3() {
    playThroughHero(hero, sound_3);
}
void playSoundEvent::playEvent_4() {
    playThroughHero(hero, sound_4);
}
void playSoundEvent::playEvent_5() {
    playThroughHero(hero, sound_5);
}
void playSoundEvent::ShakeEvent() {
    shakeThroughHero(hero, strongShake, timeShake);
}

eng::Object* playSoundEvent::spawnMissile(const eng::Quat& rot) {
    if (!Missile || !MissileSpawn) return nullptr;
    eng::Object& copy = world().instantiate(*Missile, MissileSpawn->position(), rot);
    handOverHero(copy, hero);
    return &copy;
}

void playSoundEvent::InstMissile() {
    if (MissileSpawnParent && hero) {
        eng::Vec3 p = MissileSpawnParent->position();
        // With the hero at x 10 and the aim point at 9.95, the point moves to 10.1. It is not
        // moved back afterwards.
        float heroX = hero->position().x;
        // Straight above the hero the look-at would have no side to lean to.
        if (std::fabs(heroX - p.x) <= kAimNudge)
            MissileSpawnParent->setPosition(eng::Vec3(heroX + kAimNudge, p.y, 0));
        MissileSpawnParent->lookAt(heroCentre(hero));
    }
    if (!MissileSpawn) return;
    // The rotation is read after the aiming above, so a spawn point parented under
    // MissileSpawnParent fires along the new aim.
    eng::Object* copy = spawnMissile(MissileSpawn->rotation());
    if (copy && MissileSpeed > kOwnSpeedUpTo)
        if (auto* mover = copy->get<ObjectMove>()) mover->speedX = MissileSpeed;
    playThroughHero(hero, MissileSpawnSound);
}

void playSoundEvent::InstMissileNoSound() {
    if (MissileSpawn) spawnMissile(MissileSpawn->rotation());
}

void playSoundEvent::AmmitUltBall() {
    if (!MissileSpawn) return;
    eng::Quat second = MissileSpawn_3 ? MissileSpawn_3->rotation() : MissileSpawn->rotation();
    // Both balls leave from MissileSpawn's position and differ only in rotation; without
    // MissileSpawn_3 they share that too.
    for (const eng::Quat& rot : {MissileSpawn->rotation(), second}) {
        eng::Object* copy = spawnMissile(rot);
        if (!copy) continue;
        if (auto* timer = copy->get<ObjDestroy>()) timer->timeToDestroy = kUltBallLife;
    }
    playThroughHero(hero, MissileSpawnSound);
}

void playSoundEvent::ObjRot() {
    if (!hero || !RotObject) return;
    float dx = hero->position().x - RotObject->position().x;
    // The side is measured from RotObject, but this component's own object turns. At equal x it
    // keeps its present facing.
    if (dx == 0) return;
    eng::Vec3 e = object().euler();
    e.y = dx > 0 ? 0.0f : 180.0f;
    object().setEuler(e);
}

void LookAtMissile::LOOK_AT() {
    object().lookAt(heroCentre(hero));
    playThroughHero(hero, SpawnSound);
}

}  // namespace game
