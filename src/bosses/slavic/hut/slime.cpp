// The slime: its hops, its landings, its death by the hero's hand, and its binding.
#include "bosses/slavic/hut/slime.h"

#include "bosses/slavic/hut/hut.h"
#include "combat/enemy_damage.h"
#include "combat/utility/pass_through.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"

namespace game {

// Comes before the first hop: with no hero set, JUMP heads left and play stays silent. The hitbox
// gets the same hero, and a null hut or witch is skipped.
void SlimeCont::adoptSlime(eng::ObjectRef h, eng::ObjectRef hut, eng::ObjectRef witch) {
    hero = h;
    izba = hut;
    baba = witch;
    if (Hitbox)
        if (auto* d = Hitbox->get<EnemyDamage>()) d->hero = h;
    // It hops under and past the hut and the witch: a body landing on it would stand on it.
    for (const eng::ObjectRef& body : {hut, witch})
        if (body) passThrough(object(), *body);
}

void SlimeCont::play(const eng::SoundRef& clip) {
    if (!hero || !clip) return;
    if (auto* hc = hero->get<HeroController>()) hc->SoundPlay(clip);
}

void SlimeCont::JUMP() {
    if (gone_) return;
    // A hero at exactly the slime's x, or none, counts as left. With the hero at 120, the slime at
    // 100 and VelX 90, it leaps at +90.
    float dir = hero && hero->position().x - object().position().x > 0 ? 1.0f : -1.0f;
    if (auto* rb = object().get<eng::Rigidbody2D>()) rb->setVelocity({dir * VelX, VelY});
    if (Shadow) Shadow->setActive(false);
    // Counted at the leap, so with MaxJumps 5 the landing of the fifth hop is the last.
    ++NumberOfJumps;
    play(JumpSound);
    NONGROUND = true;
}

void SlimeCont::vanish() {
    if (gone_) return;
    // Set before anything is destroyed, so a further trigger or update in the same step returns
    // early.
    gone_ = true;
    if (Hitbox)
        if (auto* d = Hitbox->get<EnemyDamage>()) d->Destr();
    world().destroy(&object());
}

void SlimeCont::onTriggerEnter(eng::Collider& other) {
    if (gone_) return;
    const eng::Object& o = other.object();
    if (o.compareTag("Weapon") || o.compareTag("Missile")) {
        if (izba)
            if (auto* hut = izba->get<IzbaCont>()) hut->SLIME_KILL();
        vanish();
        return;
    }
    // Ground touched before the first hop is ignored, and so is a second ground collider in one
    // landing, since NONGROUND is cleared below until the next JUMP.
    if (!o.compareTag("Ground") || NumberOfJumps < 1 || !NONGROUND) return;
    if (NumberOfJumps >= MaxJumps) {
        vanish();
        return;
    }
    if (auto* a = object().get<eng::Animator>()) a->setTrigger("Jump");
    if (Shadow) Shadow->setActive(true);
    // Stops the slide, so the slime rests where it landed until JUMP sets a new velocity.
    if (auto* rb = object().get<eng::Rigidbody2D>()) rb->setVelocity({0, 0});
    play(GroundSound);
    if (GroundEffect) world().instantiate(*GroundEffect, object().position(), object().rotation());
    NONGROUND = false;
}

void SlimeCont::update() {
    if (gone_) return;
    // Its hitbox spent on the hero (or destroyed): the slime goes with it.
    if (!Hitbox) {
        gone_ = true;
        world().destroy(&object());
        return;
    }
    // This end adds nothing to the quest; SLIME_KILL is called only on a weapon or missile touch.
    if (bodyDown(izba) && bodyDown(baba)) vanish();
}

void SlimeCont::bind(eng::TypeRegistry& r) {
    using S = SlimeCont;
    // JUMP is bound by name as a handler; the landing code only sets the animator's trigger.
    r.add<S>("SlimeCont")
        .field("hero", &S::hero)
        .field("izba", &S::izba)
        .field("baba", &S::baba)
        .field("Shadow", &S::Shadow)
        .field("Hitbox", &S::Hitbox)
        .field("NumberOfJumps", &S::NumberOfJumps)
        .field("MaxJumps", &S::MaxJumps)
        .field("VelX", &S::VelX)
        .field("VelY", &S::VelY)
        .field("JumpSound", &S::JumpSound)
        .field("GroundSound", &S::GroundSound)
        .field("GroundEffect", &S::GroundEffect)
        .handler("JUMP", &S::JUMP);
}

}  // namespace game
