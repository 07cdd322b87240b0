/*
 * Ends a hero missile on the ground, in a shield return zone or when another class calls one of
 * its endings, and leaves an effect, a blast or a returning shield in its place. Destr and
 * EXPLOSIVE share the flag `o`, so the first to run wins and the other does nothing. ShieldRet
 * keeps its own flag and finishes through Destr.
 */
#include "hero/spell_damage.h"

#include "engine/physics/collider.h"
#include "hero/hero_controller.h"
#include "hero/hero_missiles.h"

namespace game {

namespace {

void soundThroughHero(const eng::ObjectRef& hero, eng::SoundRef clip) {
    if (eng::Object* h = hero.get())
        if (auto* hc = h->get<HeroController>()) hc->SoundPlay(clip);
}

}  // namespace

void SpellDamage::onTriggerEnter(eng::Collider& other) {
    if (o) return;
    const eng::Object& hit = other.object();
    if (hit.compareTag("Ground")) {
        // ShieldRet ends in Destr, which sets `o`, so the two type checks below then have no
        // further effect.
        if (shieldReturning) ShieldRet();
        if (MissileType == missileType::Destroy) Destr();
        if (MissileType == missileType::Explosive) EXPLOSIVE();
    } else if (hit.compareTag("ShieldReturnZone") && shieldReturning) {
        ShieldRet();
    }
}

void SpellDamage::Destr() {
    if (o) return;
    o = true;
    if (eng::Object* fx = DestrEffect.get()) {
        world().instantiate(*fx, object().position(), object().rotation());
        soundThroughHero(Hero, DestrSound);
    }
    world().destroy(&object());
}

void SpellDamage::EXPLOSIVE() {
    if (o) return;
    o = true;
    if (eng::Object* fx = DestrEffect.get()) {
        eng::Object& blast = world().instantiate(*fx, object().position(), object().rotation());
        // The blast hurts as a missile of its own, so it needs the hero too.
        if (auto* sd = blast.get<SpellDamage>()) sd->Hero = Hero;
    }
    soundThroughHero(Hero, DestrSound);
    world().destroy(&object());
}

void SpellDamage::ShieldRet() {
    if (returned) return;
    returned = true;
    if (eng::Object* tmpl = shieldReturning.get()) {
        eng::Object& back = world().instantiate(*tmpl, object().position(), eng::Quat(1, 0, 0, 0));
        if (auto* ret = back.get<ShieldRET>()) ret->hero = Hero;
        if (eng::Object* h = Hero.get())
            if (auto* hc = h->get<HeroController>()) hc->ShieldReturningObj = back.ref();
    }
    Destr();
}

}  // namespace game
