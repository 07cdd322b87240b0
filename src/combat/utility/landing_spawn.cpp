/*
 * Turns a missile's landing into a spawned object and then ends the missile. A trigger contact is
 * sorted by tag into a surface, the flags decide whether it counts, and spawnFor picks the
 * template, with OnlyGround and Slime together leading to spawnSlime. The hero reference comes
 * from the missile's own EnemyDamage, so that must hold it before the landing. A slime flask that
 * touches an arena wall is only put back there and can still land later.
 */
#include "combat/utility/landing_spawn.h"

#include <algorithm>

#include "combat/enemy_damage.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/wall_face.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace game {

namespace {
const eng::Quat kUnrotated{1, 0, 0, 0};
}  // namespace

SkadiArrow::Surface SkadiArrow::surfaceOf(const eng::Collider& other) const {
    const eng::Object& o2 = other.object();
    if (o2.compareTag("Ground")) return Surface::Ground;
    if (PlatformMissileDestr && o2.compareTag("PlatformMissileDestr")) return Surface::Ground;
    if (o2.compareTag("EnemyDecor_1")) return Surface::LeftEdge;
    if (o2.compareTag("EnemyDecor_2")) return Surface::RightEdge;
    return Surface::None;
}

void SkadiArrow::onTriggerEnter(eng::Collider& other) {
    if (o) return;
    if (Slime && arenaWallSide(other) != 0) {
        glanceOffWall(other);
        return;
    }
    Surface s = surfaceOf(other);
    if (s == Surface::None) return;
    // The flags decide which surfaces count; an edge that this arrow ignores lets it fly on.
    bool counts = false;
    // Surface::Ground can also mean a tagged platform, so the tag is compared again here: a fire
    // arrow with PlatformMissileDestr set still flies on through such a platform.
    if (NeithFireArrow)
        counts = s == Surface::Ground && other.object().compareTag("Ground");
    else if (OnlyWall || OnlyGround)
        counts = s == Surface::Ground;
    else
        counts = true;
    if (!counts) return;

    o = true;
    spawnFor(s);
    if (auto* dmg = object().get<EnemyDamage>())
        dmg->Destr();
    else
        world().destroy(&object());
}

void SkadiArrow::glanceOffWall(const eng::Collider& wall) {
    // Sideways speed goes and upward speed is cut: a y velocity of 6 becomes 0, while -4 stays -4.
    if (eng::Rigidbody2D* rb = backToWallFace(object(), wall))
        rb->setVelocity({0, std::min(rb->velocity().y, 0.0f)});
}

eng::Object* SkadiArrow::spawnFor(Surface s) {
    auto* own = object().get<EnemyDamage>();
    eng::ObjectRef hero = own ? own->hero : eng::ObjectRef{};
    eng::Vec3 at = SpikeSpawn ? SpikeSpawn->position() : object().position();
    auto copyOf = [&](const eng::ObjectRef& tmpl, const eng::Quat& rot) -> eng::Object* {
        if (!tmpl) return nullptr;
        eng::Object& copy = world().instantiate(*tmpl, at, rot);
        handOverHero(copy, hero);
        return &copy;
    };

    // These flags outrank the surface: a landing on the ground still takes SpikeWall, and the copy
    // keeps the arrow's own rotation.
    if (NeithFireArrow || OnlyWall) return copyOf(SpikeWall, object().rotation());
    if (OnlyGround && Slime) return spawnSlime();
    switch (s) {
        case Surface::Ground:
            return copyOf(Spike, kUnrotated);
        case Surface::LeftEdge:
            return copyOf(SpikeWall, eng::eulerDegrees({0, 180, 0}));
        case Surface::RightEdge:
            return copyOf(SpikeWall, kUnrotated);
        case Surface::None:
            break;
    }
    return nullptr;
}

eng::Object* SkadiArrow::spawnSlime() {
    if (!Spike) return nullptr;
    auto* own = object().get<EnemyDamage>();
    eng::ObjectRef hero = own ? own->hero : eng::ObjectRef{};
    eng::Vec3 at = SpikeSpawn ? SpikeSpawn->position() : object().position();
    eng::Object& slime = world().instantiate(*Spike, at, kUnrotated);

    eng::ObjectRef witch = babaObj;
    // The hut is asked only when babaObj is empty; if it has no SlimeHome, witch stays empty and
    // the slime is spawned all the same.
    if (!witch && izbaObj)
        if (auto* home = izbaObj->get<SlimeHome>()) witch = home->slimeWitch();

    eng::ObjectRef hitbox;
    if (auto* parents = slime.get<SlimeParents>()) {
        parents->adoptSlime(hero, izbaObj, witch);
        hitbox = parents->slimeHitbox();
    }
    if (hitbox)
        if (auto* dmg = hitbox->get<EnemyDamage>()) {
            dmg->hero = hero;
            // Sound and effect are read from the slime's hitbox, not from the arrow, and the
            // effect appears at the arrow even when SpikeSpawn puts the slime elsewhere.
            playThroughHero(hero, dmg->MissileDestrSound);
            if (dmg->MissileDestrEffect)
                world().instantiate(*dmg->MissileDestrEffect, object().position(), kUnrotated);
        }
    return &slime;
}

}  // namespace game
