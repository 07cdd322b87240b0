#pragma once
// A real world (physics, every game type bound, a settings store in a scratch folder) with a
// hero whose controller is switched off (its flags are set by hand, as its state machine
// would), a weapon, the number and effect templates, and builders for enemy bodies, hitboxes
// and missiles. Contacts come from real trigger overlaps in real ticks.
#include <string>
#include <vector>

#include "combat/boss/boss_controller.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/spell_damage.h"
#include "hero/weapon_script.h"
#include "support/world_fixture.h"

namespace game {
// The hero's sound player takes its source when the hero starts; the tests' hero never starts.
struct HeroControllerAccess {
    static void giveSource(HeroController& h) { h.AS = h.object().get<eng::AudioSource>(); }
    // His stats and machine as his start takes them: his own reactions (a parry that pays its
    // stamina and starts his slide) then play out on them.
    static void giveParts(HeroController& h) {
        h.HS = h.object().get<HeroStats>();
        h.Anim = h.object().get<eng::Animator>();
    }
};
}  // namespace game

namespace game::test {

// Records what the body's controller is handed: the hits and the parries.
class HitLog : public eng::ComponentOf<HitLog>, public HitReceiver, public ParryReceiver {
public:
    struct Hit {
        float damage, balance;
        bool weight;
    };
    struct Parry {
        float balance;
        bool parry;
        float stamina;
    };
    std::vector<Hit> hits;
    std::vector<Parry> parries;
    std::vector<eng::ObjectRef> hitboxes;
    void DMG(float d, float b, bool w) override { hits.push_back({d, b, w}); }
    void Parried(float b, bool p, float s) override { parries.push_back({b, p, s}); }
    const std::vector<eng::ObjectRef>& parryHitboxes() const override { return hitboxes; }
};

struct CombatFixture : WorldFixture {
    static constexpr float kWeaponDamage = 100;
    static constexpr float kWeaponBalance = 20;

    eng::Object* hero = nullptr;
    HeroController* hc = nullptr;
    HeroStats* hs = nullptr;
    eng::Object* weapon = nullptr;
    eng::Object* dmgPos = nullptr;
    eng::Object* canvasObj = nullptr;
    eng::Object* damageText = nullptr;
    eng::Object* strongText = nullptr;

    CombatFixture() {
        // Normal difficulty unless a test says otherwise (an absent key reads as easy).
        store().setInt("Difficulty", 1);
        newWorld();
    }

    // A fresh world with physics, sound and the store (table rows each take one).
    void newWorld() { WorldFixture::newWorld(7, Sound::logged); }
    void step(int n = 1) { tick(n); }

    eng::Object& textTemplate(const std::string& name) {
        eng::Object& t = templ(name);
        t.add<eng::Text>();
        return t;
    }
    // Live copies whose name starts with `name` (copies of a template keep its name).
    int countLive(const std::string& name) const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && o.activeInHierarchy() && o.name() == name) ++n;
        });
        return n;
    }
    eng::Object* findLive(const std::string& name) const {
        eng::Object* found = nullptr;
        world->forEachObject([&](eng::Object& o) {
            if (!found && !o.destroyed() && o.activeInHierarchy() && o.name() == name) found = &o;
        });
        return found;
    }

    // The hero at `pos` facing right, holding a sword of kWeaponDamage / kWeaponBalance.
    eng::Object& makeHero(eng::Vec2 pos = {0, 0}) {
        hero = &world->create("Hero");
        hero->setActive(false);
        hero->setTag("Hero");
        hero->setPosition(pos);
        auto& rb = hero->add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        auto& anim = hero->add<eng::Animator>();
        anim.editDefinition().params.push_back({"WeaponType", eng::ParamKind::Float, 1});
        hero->add<eng::AudioSource>();
        hc = &hero->add<HeroController>();
        hc->setEnabled(false);
        HeroControllerAccess::giveSource(*hc);
        hc->SwordDamage = sound("SwordDamage");
        hc->BloodDmg = sound("BloodDmg");
        hc->StrikeDmg = sound("StrikeDmg");
        hc->FireDmg = sound("FireDmg");
        hc->blockSound = sound("blockSound");
        hc->BalanceBreakSound = sound("BalanceBreakSound");
        hs = &hero->add<HeroStats>();
        hs->setEnabled(false);

        weapon = &world->create("Sword", hero);
        auto& ws = weapon->add<WeaponScript>();
        ws.setEnabled(false);
        ws.WeaponID = weapon_id::kSword;
        ws.Damage = kWeaponDamage;
        ws.Balance = kWeaponBalance;
        dmgPos = &point("DmgPos", {pos.x + 10, pos.y + 11}, weapon);
        ws.DmgPos = dmgPos;
        ws.parryPos = &point("ParryPos", {pos.x + 8, pos.y + 11}, weapon);
        hs->Weapon = weapon;

        damageText = &textTemplate("DamageText");
        strongText = &textTemplate("StrongDamageText");
        hs->DamageText = damageText;
        hs->StrongDamageText = strongText;
        eng::Object& worldCanvas = world->create("WorldCanvas");
        hs->WorldCanvasSpawnParent = &world->create("SpawnParent", &worldCanvas);
        hs->HitBuff_R = &world->create("HitBuff_R");
        hs->HitBuff_L = &world->create("HitBuff_L");

        hc->EnemyHitEffect = &templ("EnemyHitEffect");
        hc->EnemyHitEffectBalanceBuff = &templ("EnemyHitEffectBalanceBuff");
        hc->EnemyHitEffectHitBuff = &templ("EnemyHitEffectHitBuff");
        hc->EnemyFireHitEffect = &templ("EnemyFireHitEffect");
        hc->blockEffect = &templ("blockEffect");
        hc->parryEffect = &templ("parryEffect");

        canvasObj = &world->create("Canvas");
        auto& cs = canvasObj->add<CanvasScript>();
        cs.setEnabled(false);
        cs.balanceBreakObj = &templ("BalanceBreak");
        hc->canvas = canvasObj;

        hero->setActive(true);
        return *hero;
    }

    // An enemy body: a trigger box with EnemyStats (overlay bars, so no floating bar) and a
    // HitLog standing in for its controller.
    eng::Object& makeEnemy(eng::Vec2 pos, float health = 1000, float balance = 100,
                           bool withBalanceBar = true) {
        eng::Object& e = world->create("Enemy");
        e.setActive(false);
        e.setPosition(pos);
        auto& rb = e.add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        auto& box = e.add<eng::BoxCollider2D>();
        box.size = {12, 24};
        box.isTrigger = true;
        auto& es = e.add<EnemyStats>();
        es.hero = hero;
        es.health = es.maxHealth = health;
        es.balance = es.maxBalance = balance;
        es.baseBalanceRegen = 10;
        es.HealthBar = widget<eng::Slider>("EnemyHealthBar");
        es.HealthBarBack = widget<eng::Slider>("EnemyHealthBack");
        es.healthText = widget<eng::Text>("EnemyHealthText");
        if (withBalanceBar) {
            es.BalanceBar = widget<eng::Slider>("EnemyBalanceBar");
            es.BalanceBarBack = widget<eng::Slider>("EnemyBalanceBack");
            es.balanceText = widget<eng::Text>("EnemyBalanceText");
        }
        es.BalanceBreakParent = &point("BreakAnchor", {pos.x, pos.y + 20});
        e.add<HitLog>();
        e.setActive(true);
        return e;
    }

    // A trigger box tagged `tag` at `pos` (the hero's weapon, parry collider, a hero missile).
    eng::Object& triggerBox(const std::string& name, const std::string& tag, eng::Vec2 pos,
                            eng::Vec2 size = {6, 6}, eng::Object* parent = nullptr) {
        eng::Object& o = world->create(name, parent);
        o.setTag(tag);
        o.setPosition(pos);
        auto& b = o.add<eng::BoxCollider2D>();
        b.size = size;
        b.isTrigger = true;
        return o;
    }
};

}  // namespace game::test
