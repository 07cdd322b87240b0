#include "combat/enemy_damage.h"

#include "combat/boss/boss_body.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/store/settings_store.h"
#include "flow/save_keys.h"
#include "hero/hero_controller.h"
#include "hero/hero_hooks.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"

namespace game {

namespace {

// The hero's animation float "WeaponType": the weapon id, 6 while the shield is thrown, 7 in
// the block stance. Read from the hero's machine when it has the parameter.
float weaponTypeAnim(const HeroController& hc) {
    const eng::Animator* a = hc.object().get<eng::Animator>();
    if (a && a->hasParameter("WeaponType")) return a->getFloat("WeaponType");
    return static_cast<float>(static_cast<int>(hc.weapType) + 1);
}

bool shieldStance(float weaponKind) {
    return weaponKind == static_cast<float>(weapon_id::kShield) ||
           weaponKind == static_cast<float>(weapon_id::kShieldBlow);
}

// Read from the hero's object, not the controller's cache: valid before the hero has started.
const WeaponScript* weaponOf(const HeroController& hc) {
    const HeroStats* hs = hc.object().get<HeroStats>();
    return hs ? hs->weapon() : nullptr;
}

// The slide a parry starts: his lock of kind 7, "SneakType" on his machine.
constexpr float kParrySlideLock = 7;
bool parrySliding(const HeroController& hc) {
    const eng::Animator* a = hc.object().get<eng::Animator>();
    return hc.sneakLock && a && a->hasParameter("SneakType") &&
           a->getFloat("SneakType") == kParrySlideLock;
}

bool balanceBuffOn(const HeroController& hc) {
    const HeroStats* hs = hc.object().get<HeroStats>();
    return hs && hs->balanceBuff;
}

}  // namespace

// --- hand-over ----------------------------------------------------------------------------

namespace {

// Every damaging part of `o` and of the objects under it, with the relays that voice and aim
// them.
void handTree(eng::Object& o, const eng::ObjectRef& hero) {
    if (auto* ed = o.get<EnemyDamage>()) ed->hero = hero;
    if (auto* sp = o.get<EnemyDamageSpawner>()) sp->hero = hero;
    if (auto* relay = o.get<playSoundEvent>()) relay->hero = hero;
    if (auto* look = o.get<LookAtMissile>()) look->hero = hero;
    if (auto* cycle = o.get<PlaySoundCycle>()) cycle->hero = hero;
    for (eng::Object* c : o.children()) handTree(*c, hero);
}

// The linked objects of every LinkToObjects in `o`'s tree, with what lies under each. Links
// are followed one step only: a linked object's own links are not, so links that point at one
// another end. A link to a template (outside the copy) is left alone: templates stay as made.
void handLinks(eng::Object& o, const eng::ObjectRef& hero) {
    if (auto* link = o.get<LinkToObjects>())
        for (int n = 1; n <= 15; ++n)
            if (eng::ObjectRef l = link->obj(n); l && !l->isTemplate()) handTree(*l, hero);
    for (eng::Object* c : o.children()) handLinks(*c, hero);
}

}  // namespace

void handHero(eng::Object& copy, const eng::ObjectRef& hero) {
    handTree(copy, hero);
    handLinks(copy, hero);
}

eng::Object& spawnWithHero(eng::World& w, const eng::Object& tmpl, const eng::Vec3& pos,
                           const eng::Quat& rot, const eng::ObjectRef& hero) {
    eng::Object& copy = w.instantiate(tmpl, pos, rot);
    handHero(copy, hero);
    return copy;
}

// --- EnemyDamage --------------------------------------------------------------------------

bool EnemyDamage::facing(float heroX, bool heroRight, float refX) {
    float d = heroX - refX;
    return (d <= 0 && heroRight) || (d >= 0 && !heroRight);
}

void EnemyDamage::start() {
    auto* store = world().context<eng::SettingsStore>();
    if (store && store->getInt(keys::kDifficulty) == 0) {
        Damage *= kEasyDamage;
        if (StaminaDamage < kAllStamina) StaminaDamage *= kEasyStamina;
    }
}

void EnemyDamage::onEnable() { Parried = false; }

void EnemyDamage::onTriggerEnter(eng::Collider& other) {
    eng::Object& them = other.object();
    bool ground = them.compareTag("Ground");
    if (ground && !NotDestr)
        if (auto* shield = object().get<ShieldReturnHook>()) shield->ShieldRet(false);
    if (them.compareTag("PlatformMissileDestr") && PlatformMissileDestr) Destr();
    if (ground && (missileType == MissileType::Destroy || missileType == MissileType::OnlyGround)) {
        // The ring comes with the destruction itself: a second ground collider met in the same
        // step must not make a second ring.
        if (destroyNow() && ThorLghtball) lightballRing();
    }
    if (them.compareTag("Missile") &&
        (missileType == MissileType::Destroy || missileType == MissileType::OnlyHero)) {
        auto* sd = them.get<SpellDamage>();
        if (sd && sd->blockEnemyMissile) {
            sd->Destr();
            Destr();
        }
    }
    if (them.compareTag("Parry") && !Parried) parryRoad();
}

void EnemyDamage::lightballRing() {
    eng::Vec3 p = object().position();
    for (int i = 0; i < kLightballRing; ++i) {
        float deg = 30.0f * static_cast<float>(i);
        spawnWithHero(world(), *ThorLghtball, p, eng::eulerDegrees({0, 0, deg}), hero);
    }
}

void EnemyDamage::parryRoad() {
    auto* hc = heroOf(hero);
    // Against missiles the parry holds through the slide it starts: the rest of a volley that
    // meets the blade then (a row of arrows, a triple shot) is parried too, rather than flying on
    // into him. A blow of a boss's own needs the parry itself.
    if (!hc || hc->DamageTaken || !(hc->parry || (!Enemy && parrySliding(*hc)))) return;
    float wk = weaponTypeAnim(*hc);
    // The cases exclude one another: one touch is one parry, paid once.
    if (meleeParry(*hc, wk)) return;
    if (missileParry(*hc, wk)) return;
    if (missileBlock(*hc, wk)) return;
    if (shieldParry(*hc, wk)) return;
    knockAway(*hc, wk);
}

bool EnemyDamage::meleeParry(HeroController& hc, float wk) {
    if (!Enemy || ParriedMissile) return false;
    float refX = HitboxRangePos ? object().position().x : Enemy->position().x;
    if (!facing(hero->position().x, hc.rotateRight, refX)) return false;
    const WeaponScript* ws = weaponOf(hc);
    float weaponBalance = ws ? ws->Balance : 0;
    bool trueParry;
    float bal;
    if (CanParry && !shieldStance(wk)) {
        trueParry = true;
        bal = weaponBalance * kParryBalance;
    } else if (CanBlock && shieldStance(wk)) {
        trueParry = false;
        bal = weaponBalance * kBlockBalance;
    } else {
        return false;
    }
    if (balanceBuffOn(hc)) bal *= kBuffBalance;
    hc.PlusParryVelocity = PlusParryVelocity;
    // Keep the owner alive across the calls: a reaction may not destroy it, but be safe.
    eng::ObjectRef owner = Enemy;
    for (const auto& c : owner->components()) {
        auto* pr = dynamic_cast<ParryReceiver*>(c.get());
        if (!pr) continue;
        pr->Parried(bal, trueParry, StaminaDamage);
        // Marked whether or not the controller took the call: a parried swing never lands.
        // So is this one, if it is a blow he spawned (a burst, a strike) and in no list of his.
        for (const eng::ObjectRef& hb : pr->parryHitboxes())
            if (hb)
                if (auto* ed = hb->get<EnemyDamage>()) ed->Parried = true;
        Parried = true;
        if (!owner) break;
    }
    return true;
}

bool EnemyDamage::missileParry(HeroController& hc, float wk) {
    if (!CanParry || Enemy || !ParriedMissile || shieldStance(wk)) return false;
    if (!facing(hero->position().x, hc.rotateRight, object().position().x)) return false;
    feedback(hc, true);
    if (AresShieldReturning) {
        const WeaponScript* ws = weaponOf(hc);
        if (hc.parryEffect && ws && ws->parryPos)
            world().instantiate(*hc.parryEffect, ws->parryPos->position(), eng::Quat(1, 0, 0, 0));
        Parried = true;
        return true;
    }
    const eng::Object& tmpl = *ParriedMissile;
    eng::Object& copy = world().instantiate(tmpl, object().position(), hero->rotation());
    // The reflected copy answers to its template's exact name (the turret looks for it).
    copy.setName(tmpl.name());
    if (RazaZureMissile) ++hc.parryMissleNumber;
    if (auto* sd = copy.get<SpellDamage>()) sd->Hero = hero;
    if (auto* rb = copy.get<eng::Rigidbody2D>(); rb && rb->bodyType == eng::BodyType::Dynamic)
        rb->setVelocity({hc.rotateRight ? ParriedVelocityX : -ParriedVelocityX, ParriedVelocityY});
    if (auto* cycle = copy.get<PlaySoundCycle>()) cycle->hero = hero;
    Destr();
    return true;
}

bool EnemyDamage::missileBlock(HeroController& hc, float wk) {
    if (Enemy || !CanBlock || !shieldStance(wk)) return false;
    if (!facing(hero->position().x, hc.rotateRight, object().position().x)) return false;
    feedback(hc, false);
    if (AresShieldReturning) Parried = true;
    auto* shield = object().get<ShieldReturnHook>();
    if (!shield)
        Destr();
    else if (!NotDestr)
        shield->ShieldRet(false);
    return true;
}

bool EnemyDamage::shieldParry(HeroController& hc, float wk) {
    auto* shield = object().get<ShieldReturnHook>();
    if (!shield || shieldStance(wk)) return false;
    feedback(hc, true);
    if (AresShieldReturning) Parried = true;
    if (!NotDestr) shield->ShieldRet(true);
    return true;
}

bool EnemyDamage::knockAway(HeroController& hc, float wk) {
    // A missile that can be parried but has no copy to send back: the blade knocks it away.
    // Its gold glint promised a parry, so it must not fly on into him.
    if (!CanParry || Enemy || ParriedMissile || shieldStance(wk)) return false;
    if (!facing(hero->position().x, hc.rotateRight, object().position().x)) return false;
    feedback(hc, true);
    Parried = true;
    Destr();
    return true;
}

void EnemyDamage::feedback(HeroController& hc, bool trueParry) {
    // The rest of a volley, met in the slide its first missile's parry started, is one parry
    // with it: no second price, no second slide.
    if (!hc.parry) return;
    hc.PlusParryVelocity = PlusParryVelocity;
    hc.ENEMY_PARRIED(trueParry, StaminaDamage);
}

void EnemyDamage::Destr() { destroyNow(); }

bool EnemyDamage::destroyNow() {
    if (NotDestr || o) return false;
    o = true;
    eng::Vec3 p = object().position();
    eng::Quat q = object().rotation();
    if (ExplosiveEffect) spawnWithHero(world(), *ExplosiveEffect, p, q, hero);
    if (MissileDestrEffect) spawnWithHero(world(), *MissileDestrEffect, p, q, hero);
    playThroughHero(hero, MissileDestrSound);
    world().destroy(&object());
    return true;
}

// --- EnemyDamageSpawner -------------------------------------------------------------------

void EnemyDamageSpawner::start() {
    if (startSpawn) timer = SpawnCycle;
}

void EnemyDamageSpawner::update() {
    timer += world().time().deltaTime;
    if (timer < SpawnCycle) return;
    timer = 0;
    if (!missile) return;
    eng::Object& copy =
        spawnWithHero(world(), *missile, object().position(), object().rotation(), hero);
    playThroughHero(hero, missileSpawn);
    if (ThorExp) copy.setLocalScale({size, size, 1});
}

void EnemyDamageSpawner::fixedUpdate() {
    object().translate(object().right() * (speed * world().time().deltaTime));
}

void EnemyDamageSpawner::onTriggerEnter(eng::Collider& other) {
    // The edge its flag names ends it, and so does the edge it is heading for: a runner turned
    // round with its flag left as the template set it would otherwise run on out of the arena,
    // spawning for good.
    const eng::Object& o = other.object();
    const char* flagged = rightDestr ? "EnemyDecor_2" : "EnemyDecor_1";
    const char* ahead = object().right().x >= 0 ? "EnemyDecor_2" : "EnemyDecor_1";
    if (o.compareTag(flagged) || o.compareTag(ahead)) world().destroy(&object());
}

// --- MissileDestroyZone -------------------------------------------------------------------

void MissileDestroyZone::onTriggerEnter(eng::Collider& other) {
    eng::Object& m = other.object();
    if (!m.compareTag("EnemyDamage")) return;
    auto* ed = m.get<EnemyDamage>();
    if (!ed) return;
    if (ed->missileDestrZone) ed->Destr();
    if (ed->ZeusSpark) {
        float x = ed->ZeusSparkSpawn ? ed->ZeusSparkSpawn->position().x : m.position().x;
        eng::Vec3 at(x, EnemyDamage::kSparkY, 0);
        spawnWithHero(world(), *ed->ZeusSpark, at, eng::Quat(1, 0, 0, 0), ed->hero);
        spawnWithHero(world(), *ed->ZeusSpark, at, eng::eulerDegrees({0, 180, 0}), ed->hero);
        ed->Destr();
    }
}

// --- binding --------------------------------------------------------------------------------

void bindEnemyDamage(eng::TypeRegistry& r) {
    r.add<EnemyDamage>("EnemyDamage")
        .field("hero", &EnemyDamage::hero)
        .field("Damage", &EnemyDamage::Damage)
        .field("StaminaDamage", &EnemyDamage::StaminaDamage)
        .field("dType", &EnemyDamage::dType)
        .field("DamageOnRoll", &EnemyDamage::DamageOnRoll)
        .field("DamageSound", &EnemyDamage::DamageSound)
        .field("PushX", &EnemyDamage::PushX)
        .field("PushY", &EnemyDamage::PushY)
        .field("CanParry", &EnemyDamage::CanParry)
        .field("Parried", &EnemyDamage::Parried)
        .field("PlusParryVelocity", &EnemyDamage::PlusParryVelocity)
        .field("CanBlock", &EnemyDamage::CanBlock)
        .field("Enemy", &EnemyDamage::Enemy)
        .field("HitboxRangePos", &EnemyDamage::HitboxRangePos)
        .field("ParriedMissile", &EnemyDamage::ParriedMissile)
        .field("ParriedVelocityX", &EnemyDamage::ParriedVelocityX)
        .field("ParriedVelocityY", &EnemyDamage::ParriedVelocityY)
        .field("NotDestr", &EnemyDamage::NotDestr)
        .field("missileType", &EnemyDamage::missileType)
        .field("MissileDestrEffect", &EnemyDamage::MissileDestrEffect)
        .field("MissileDestrSound", &EnemyDamage::MissileDestrSound)
        .field("ExplosiveEffect", &EnemyDamage::ExplosiveEffect)
        .field("ReverseControl", &EnemyDamage::ReverseControl)
        .field("Gefest", &EnemyDamage::Gefest)
        .field("PlatformMissileDestr", &EnemyDamage::PlatformMissileDestr)
        .field("AresShieldReturning", &EnemyDamage::AresShieldReturning)
        .field("RazaZureMissile", &EnemyDamage::RazaZureMissile)
        .field("Scarab", &EnemyDamage::Scarab)
        .field("missileDestrZone", &EnemyDamage::missileDestrZone)
        .field("ZeusSpark", &EnemyDamage::ZeusSpark)
        .field("ZeusSparkSpawn", &EnemyDamage::ZeusSparkSpawn)
        .field("ThorLghtball", &EnemyDamage::ThorLghtball)
        .method("Destr", &EnemyDamage::Destr);
    r.add<EnemyDamageSpawner>("EnemyDamageSpawner")
        .field("hero", &EnemyDamageSpawner::hero)
        .field("missile", &EnemyDamageSpawner::missile)
        .field("speed", &EnemyDamageSpawner::speed)
        .field("SpawnCycle", &EnemyDamageSpawner::SpawnCycle)
        .field("missileSpawn", &EnemyDamageSpawner::missileSpawn)
        .field("startSpawn", &EnemyDamageSpawner::startSpawn)
        .field("rightDestr", &EnemyDamageSpawner::rightDestr)
        .field("size", &EnemyDamageSpawner::size)
        .field("ThorExp", &EnemyDamageSpawner::ThorExp);
    r.add<MissileDestroyZone>("MissileDestroyZone");
}

}  // namespace game
