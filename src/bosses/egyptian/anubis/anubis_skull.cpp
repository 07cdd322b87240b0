// The splitting skull: a medium skull bursts into a fan sized by its stage, a great skull into
// three homing splitting skulls and four plain ones.
#include "bosses/egyptian/anubis/anubis.h"

#include "combat/enemy_damage.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"

namespace game {

namespace {

// Headings of the thrown-out skulls, in degrees: (a, 90, 0) heads along (cos a, -sin a), so -90
// is straight up. The great skull's fans stand as they are, not symmetric about the vertical.
constexpr float kMedium1[] = {-90, -45, -135};
constexpr float kMedium2[] = {-75, -45, -105, -135};
constexpr float kMedium3[] = {-90, -65, -40, -115, -140};
constexpr float kBigSplitting[] = {-90, -40, -130};
constexpr float kBigPlain[] = {-80, -60, -100, -140};

}  // namespace

void AnubisSkullScript::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag("Respawn")) burst();
}

eng::Object* AnubisSkullScript::throwOut(const eng::ObjectRef& tmpl, float angle) {
    eng::Object* t = tmpl.get();
    if (!t) return nullptr;
    auto* ed = object().get<EnemyDamage>();
    eng::Object& copy = spawnWithHero(world(), *t, object().position(), object().rotation(),
                                      ed ? ed->hero : eng::ObjectRef{});
    if (eng::Object* dir = linkedPart(&copy, 2)) dir->setEuler({angle, 90, 0});
    return &copy;
}

void AnubisSkullScript::burst() {
    if (o) return;  // two "Respawn" colliders in one step burst it once
    o = true;
    auto* ed = object().get<EnemyDamage>();
    const eng::ObjectRef hero = ed ? ed->hero : eng::ObjectRef{};
    if (eng::Object* exp = ExpMissile.get())
        spawnWithHero(world(), *exp, object().position(), object().rotation(), hero);
    if (Medium) {
        auto fan = [&](const float* a, int n) {
            for (int i = 0; i < n; ++i) throwOut(SkullMissile, a[i]);
        };
        if (stage == 1) fan(kMedium1, 3);
        if (stage == 2) fan(kMedium2, 4);
        if (stage == 3) fan(kMedium3, 5);  // another stage: the explosion alone
    } else if (Big) {
        for (float a : kBigSplitting) {
            eng::Object* copy = throwOut(SkullMissile_2, a);
            eng::Object* hb = linkedPart(copy, 1);
            if (!hb) continue;
            // Each starts along its heading before it homes, and bursts in its turn as a medium
            // skull of the first stage.
            if (auto* m = hb->get<GullveigMagicMissile>()) m->NotRotate = true;
            if (auto* s = hb->get<AnubisSkullScript>()) s->stage = 1;
        }
        for (float a : kBigPlain) throwOut(SkullMissile, a);
    }
    if (ed) playThroughHero(hero, ed->MissileDestrSound);
    // The whole copy goes, not only its hitbox: a moving part left behind would fly on unseen.
    world().destroy(object().root());
}

void AnubisSkullScript::bind(eng::TypeRegistry& r) {
    using S = AnubisSkullScript;
    r.add<S>("AnubisSkullScript")
        .field("SkullMissile", &S::SkullMissile)
        .field("SkullMissile_2", &S::SkullMissile_2)
        .field("ExpMissile", &S::ExpMissile)
        .field("Medium", &S::Medium)
        .field("Big", &S::Big)
        .field("stage", &S::stage);
}

}  // namespace game
