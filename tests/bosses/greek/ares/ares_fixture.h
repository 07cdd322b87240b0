/*
 * Builds the whole fight in the constructor, so a test only calls begin and then drives Ares
 * through the pointers kept here. Time passes through the base fixture's stepping, while clip
 * events are fired by hand through event, so a test decides when a throw, a landing or a chain
 * point happens. The helpers at the end put the hero, Ares or a warrior into one exact state, and
 * copies and copyOf then look in the world for what that state spawned.
 */
#pragma once
// A small arena for the war god, built in code: a floor, two edge triggers, the level object,
// the overlay and quest star, Ares with his sensor, hitboxes, shield on his arm, the thrown and
// returning shield templates and his dusts, and eight warriors waiting out of the fight (their
// objects inactive), each with its own intake. Machines carry every parameter the code writes.
#include <string>
#include <vector>

#include "../../boss_level_fixture.h"
#include "bosses/greek/ares/ares.h"
#include "bosses/greek/ares/ares_shield.h"
#include "bosses/greek/ares/ares_warrior.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct AresFixture : BossLevelFixture {
    static constexpr float kFloorY = 0;
    // Each edge trigger is centred here and 20 wide, so its inner face stands at 290 and a shield
    // 6 wide meets it with its centre near 287, still short of kEdge.
    static constexpr float kEdge = 300;

    eng::Object* bossObj = nullptr;
    AresCont* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* shield = nullptr;       // on his arm
    eng::Object* shieldSpine = nullptr;
    eng::Object* thrownTmpl = nullptr;   // the thrown shield
    eng::Object* returnTmpl = nullptr;   // the returning copy
    std::vector<eng::Object*> warriors;  // 0-3 the first group, 4-7 the second
    // Runs parallel to warriors: wc[i] is the component on warriors[i], so both must be filled in
    // the same order.
    std::vector<AresWarrior*> wc;

    // The order matters: buildWarriors stores bossObj in each warrior and fills boss->Warriors, so
    // Ares must exist by then, and he is switched on last, with that list complete.
    AresFixture() {
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-kEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kEdge, 30}, {20, 80});
        buildBoss();
        buildWarriors();
        bossObj->setActive(true);
    }

    // The returning shield is made first because the thrown one points to it through
    // ShieldReturnMissile. Both run AresShield; the Return flag tells the two apart.
    void buildShieldTemplates() {
        eng::Object& effect = templ("ShieldSpark");
        returnTmpl = &templ("ShieldBack");
        auto& back = returnTmpl->add<AresShield>();
        back.Return = true;
        back.speed = 150;
        back.DestrEffect = &effect;
        back.DestrSound = sound("ShieldClang");
        // The returning shield carries its damage on a child, reached through ShieldEnemyDamage,
        // whereas the thrown one carries it on its root beside the collider.
        eng::Object& hurt = world->create("ShieldBackHurt", returnTmpl);
        auto& box = hurt.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {6, 6};
        auto& ed = hurt.add<EnemyDamage>();
        ed.AresShieldReturning = true;
        ed.NotDestr = true;
        back.ShieldEnemyDamage = &hurt;

        thrownTmpl = &templ("ShieldThrown");
        thrownTmpl->setTag("EnemyDamage");
        auto& s = thrownTmpl->add<AresShield>();
        s.speed = 120;
        s.DestrEffect = &effect;
        s.DestrSound = sound("ShieldClang");
        s.ShieldReturnMissile = returnTmpl;
        auto& tb = thrownTmpl->add<eng::BoxCollider2D>();
        tb.isTrigger = true;
        tb.size = {6, 6};
        auto& td = thrownTmpl->add<EnemyDamage>();
        td.CanParry = true;
        td.CanBlock = true;
    }

    void buildBoss() {
        buildShieldTemplates();
        bossObj = &world->create("Ares");
        // Kept off while components and fields are filled in, so nothing runs on a half-built
        // Ares.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{0, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {12, 40};
        // Half the height as offset puts the box's bottom at his origin, so his position is where
        // his feet are. The trigger below shares this and reaches 2 further on each side.
        body.offset = {0, 20};
        auto& trig = bossObj->add<eng::BoxCollider2D>();
        trig.isTrigger = true;
        trig.size = {16, 40};
        trig.offset = {0, 20};
        anim = &bossObj->add<eng::Animator>();
        animParams(*anim,
               {"Idle", "Run", "Attack_1", "Attack_2", "Attack_2_1", "Attack_3", "Attack_3_1",
                "Attack_4", "Attack_5", "Attack_Ult", "BackJump", "Block", "Block_1", "DmgTaken",
                "Stunned", "Dead"},
               {"RunType", "dType"});
        bossIntake(*bossObj, 3000, 300, {0, 60});
        boss = &bossObj->add<AresCont>();
        boss->speed = 40;
        boss->cooldownDurationMin = 1;
        boss->cooldownDurationMax = 2;
        boss->cooldownDurationMinus = 0.25f;
        boss->BalanceDamageToStagger = 100;
        boss->rotateRight = true;
        tieToLevel(*boss);
        boss->Shadow = &world->create("Shadow", bossObj);
        boss->SpawnPos = &point("SpawnPos", {20, kFloorY}, bossObj);
        shield = &point("Shield", {6, kFloorY + 22}, bossObj);
        shieldSpine = &world->create("ShieldSpine", bossObj);
        boss->Shield = shield;
        boss->ShieldSpine = shieldSpine;
        boss->ShieldMissile = thrownTmpl;
        boss->StunDust = &templ("StunDust");
        eng::Object& dust = templ("SlamDust");
        eng::Object& dustHurt = world->create("SlamDustHurt", &dust);
        dustHurt.add<EnemyDamage>();
        dust.add<LinkToObjects>().Obj_1 = &dustHurt;
        boss->Attack_3_Dust = &dust;
        // Each sound is registered under the name that tests later pass to played, so renaming one
        // here breaks those counts.
        for (auto [field, name] : {std::pair{&boss->JumpSound, "JumpSound"},
                                   {&boss->SlamSound, "SlamSound"},
                                   {&boss->Attack_3_PushSound, "PushSound"},
                                   {&boss->ShieldThrowSound, "ShieldThrowSound"}})
            *field = sound(name);
        bossSounds(*boss);
        hc->parrySound = sound("parrySound");
        for (int i = 0; i < 2; ++i) {
            eng::Object& h = world->create("Spear_" + std::to_string(i), bossObj);
            h.add<EnemyDamage>().Enemy = bossObj;
            boss->hitboxes.push_back(&h);
        }
        groundSensor<AresGround>(*bossObj, 8);
        // The same Ares through the base fixture's pointer; tests set cooldownDuration through it
        // and read the result through boss.
        fightBoss = boss;
    }

    void buildWarriors() {
        for (int i = 0; i < 8; ++i) {
            eng::Object& o = world->create("Warrior" + std::to_string(i + 1));
            o.setActive(false);
            // They stand from -200 to -60, 20 apart and 6 wide, so none overlaps its neighbour,
            // the left edge or Ares at 0.
            o.setPosition(eng::Vec2{-200.0f + 20 * static_cast<float>(i), kFloorY + 0.5f});
            o.add<eng::Rigidbody2D>().freezeRotation = true;
            auto& solid = o.add<eng::BoxCollider2D>();
            solid.size = {6, 20};
            solid.offset = {0, 10};
            animParams(o.add<eng::Animator>(), {"Idle", "Run", "Attack_1", "Attack_3", "DmgTaken", "Dead"},
                   {"RunType", "dType", "StartSpeed"});
            auto& e = o.add<EnemyStats>();
            e.hero = hero;
            e.health = e.maxHealth = 300;
            e.balance = e.maxBalance = 100;
            AresWarrior& w = o.add<AresWarrior>();
            w.Ares = bossObj;
            w.speed = 30;
            w.cooldownDurationMin = 1;
            w.cooldownDurationMax = 2;
            w.BalanceDamageToStagger = 60;
            w.SpawnPos = &point("WarriorSpawnPos", {12, kFloorY}, &o);
            w.DmgTakenSound = sound("WarriorHit");
            w.JumpSound = sound("WarriorJump");
            w.SpearGroundHitSound = sound("SpearGround");
            warriors.push_back(&o);
            wc.push_back(&w);
            // The place in this list decides the group, 0 to 3 or 4 to 7, so the creation order
            // must hold.
            boss->Warriors.push_back(&o);
        }
        // A second pass, since a warrior can only be given its companions once all eight exist.
        for (int i = 0; i < 8; ++i) {
            // Integer division gives the first index of the group: for i = 5 it is 4, so that
            // warrior gets 4, 6 and 7 and not itself.
            const int g = i / 4 * 4;
            for (int j = g; j < g + 4; ++j)
                if (j != i) wc[static_cast<size_t>(i)]->OtherWarriors.push_back(warriors[static_cast<size_t>(j)]);
        }
    }

    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    bool running(int n) const { return boss->attacking(n); }
    // Copies of a template in the scene.
    int copies(const std::string& name) const {
        // A template bears the same name as its copies, so without the isTemplate test every count
        // would be one too high. Destroyed objects and children are left out too.
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && !o.parent() && o.name() == name) ++n;
        });
        return n;
    }
    // Null when there is no copy, and the last one visited when there are several, so check copies
    // first where it matters.
    eng::Object* copyOf(const std::string& name) const {
        eng::Object* found = nullptr;
        world->forEachObject([&](eng::Object& o) {
            if (!o.destroyed() && !o.isTemplate() && !o.parent() && o.name() == name) found = &o;
        });
        return found;
    }
    // The hero winding up a ground swing: it runs and holds him, its cut not yet live.
    void windUp(bool on = true) {
        // With on false all three flags are cleared, which chain tests use so that no swing is
        // there for his guard to answer.
        hc->attack = on;
        hc->attackSwipe = false;
        hc->LockAnim = on;
    }
    // A sword hit on the raised guard, as the intake takes it: no damage, half its balance.
    void guardedHit() {
        // The attack flag stays set afterwards; call windUp(false) before a step that must see no
        // swing.
        hc->attack = true;
        es->dmgCd = false;
        es->damage(0, kWeaponBalance * EnemyStats::kBlockBalance, 1);
    }
    // The last hit of the fight.
    void kill() {
        // A sword hit takes 100, so 50 is sure to be emptied, and death still comes through the
        // ordinary hit path.
        es->health = 50;
        swordHit(0);
    }
    void weaponType(float wt) { hero->get<eng::Animator>()->setFloat("WeaponType", wt); }
    void killWarrior(int i) {
        // Skips the warrior's own intake: health is zeroed directly and DMG is called for the
        // warrior to notice it.
        EnemyStats& e = *warriors[static_cast<size_t>(i)]->get<EnemyStats>();
        e.health = 0;
        wc[static_cast<size_t>(i)]->DMG(100, 0, false);
    }
    // The boss thrown his shield: the throw's step with the hero `d` in front.
    eng::Object* throwShield(float d = 80) {
        // Leaves Ares still in the throw, so callers end it with ATTACK_OFF or StopAction. The
        // result is whatever shieldInFlight reports, which tests check for null before use.
        readyToChoose(d);
        boss->ATTACK(AresCont::kThrow);
        event("ATTACK_ACTION", 0);
        return boss->shieldInFlight();
    }
};

}  // namespace game::test
