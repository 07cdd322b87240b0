/*
 * Drives missiles that fly without help once spawned, and places runners. GullveigMagicMissile
 * takes its hero at start, then each physics step moves its moving part, turns it and brings the
 * object along. HoverMissile splits its work: fixedUpdate keeps it beside its body, while update
 * measures time and distance and calls launch when both allow it. The launch wakes components on
 * the flying part and then disables the hover itself.
 */
#include "combat/utility/missiles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/enemy_damage.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"

namespace game {

// --- GullveigMagicMissile ----------------------------------------------------------------

void GullveigMagicMissile::start() {
    // The hero is read only here, so a spawner must hand it over before the missile starts;
    // without it the moving part never turns in flight.
    if (auto* ed = object().get<EnemyDamage>()) hero = ed->hero;
    eng::Object* mo = moveObject.get();
    if (mo && !NotRotate) {
        if (startRotateHero && hero) {
            mo->lookAt(heroCentre(hero));
        } else {
            // A random heading in the plane of play: forward (cos r, -sin r).
            const int r = world().random().range(0, 360);
            mo->setEuler({static_cast<float>(r), 90, 0});
        }
    }
    if (RotateToHero) faceHeroSide();
}

void GullveigMagicMissile::update() {
    if (RotateToHero) faceHeroSide();
}

void GullveigMagicMissile::faceHeroSide() {
    if (!hero) return;
    const float hx = hero->position().x, x = object().position().x;
    // At equal x neither test passes and the last facing stays.
    if (hx > x) object().setEuler({0, 0, 0});
    if (hx < x) object().setEuler({0, 180, 0});
}

void GullveigMagicMissile::fixedUpdate() {
    eng::Object* mo = moveObject.get();
    if (!mo) return;
    const float dt = world().time().deltaTime;
    // The move uses the heading of the last step's turn.
    eng::Vec3 p = mo->position() + mo->forward() * (speed * dt);
    if (DownMove) p -= object().up() * (kDownDrift * dt);
    p.z = 0;
    mo->setPosition(p);
    if (hero) {
        const eng::Quat want = eng::lookRotation(heroCentre(hero) - p);
        // With speedRot 5 and a step of 0.02 s the share is 0.1, so 90 degrees left to turn become
        // 81. The clamp keeps a long step from turning past the target.
        const float share = std::clamp(speedRot * dt, 0.0f, 1.0f);
        mo->setRotation(glm::normalize(glm::slerp(mo->rotation(), want, share)));
    }
    // The object follows its moving part; a moving part that is its child stays where it flew.
    const eng::Quat turn = mo->rotation();
    object().setPosition(p);
    mo->setPosition(p);
    mo->setRotation(turn);
}

// --- HoverMissile ------------------------------------------------------------------------

void HoverMissile::start() {
    if (eng::Object* m = missile.get())
        if (auto* ed = m->get<EnemyDamage>()) ed->hero = hero;
}

void HoverMissile::update() {
    timer += world().time().deltaTime;
    const eng::Vec3 d = heroCentre(hero) - object().position();
    Dist = std::hypot(d.x, d.y);
    // The timer runs on while the hero is out of reach, so once TimeToShot has passed the launch
    // comes in the first update that finds the hero near enough. Without a hero, Dist is measured
    // to the origin and the hero test blocks the launch.
    if (hero && timer >= TimeToShot && Dist <= DistToShot) launch();
}

void HoverMissile::fixedUpdate() {
    eng::Object* b = body.get();
    if (!b) return;
    const eng::Vec3 at = b->position();
    object().setPosition({at.x + posX, at.y + posY, object().position().z});
}

void HoverMissile::launch() {
    if (eng::Object* aim = lookAtObj.get()) aim->lookAt(heroCentre(hero));
    if (eng::Object* m = missile.get()) {
        // lookAtObj has turned by now, so a transformRotation that is that object, or a child of
        // it, already gives the new aim.
        if (eng::Object* r = transformRotation.get()) m->setRotation(r->rotation());
        std::vector<eng::Collider*> colliders;
        m->getAll(colliders);
        for (eng::Collider* c : colliders) c->setEnabled(true);
        if (auto* move = m->get<ObjectMove>()) move->setEnabled(true);
    }
    if (auto* life = object().get<ObjDestroy>()) life->setEnabled(true);
    if (HeroController* hc = heroOf(hero)) playThroughHero(hero, hc->MagicWhoosh);
    setEnabled(false);
}

// --- runners ----------------------------------------------------------------------------

EnemyDamageSpawner* spawnRunner(eng::World& w, const eng::Object& tmpl, eng::Vec2 at, bool right,
                                const eng::ObjectRef& hero) {
    const eng::Quat heading = eng::eulerDegrees({0, right ? 0.0f : 180.0f, 0});
    eng::Object& copy = spawnWithHero(w, tmpl, {at.x, at.y, 0}, heading, hero);
    auto* runner = copy.get<EnemyDamageSpawner>();
    // The copy is already in the world here, so null does not mean that nothing was spawned.
    if (!runner) return nullptr;
    runner->rightDestr = right;
    return runner;
}

}  // namespace game
