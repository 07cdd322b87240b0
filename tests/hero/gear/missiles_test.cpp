// Hero missiles against the ground: what each missile kind does there, the one-time guards,
// the thrown shield's return to the hand, and the great sword's wave landing.
#include "engine/audio/audio_source.h"
#include "gear_fixture.h"
#include "hero/hero_missiles.h"

namespace game::test {
namespace {

// Sends trigger-shaped missiles at a floor or ends them by direct calls, then counts which effect
// copies and returning shields are left in the world. SetUp lays the floor, and makeHero has to
// run before launch, which hands the hero to the missile. ShieldFlight builds on this with a hero
// who owns a shield, a sword and the templates for the thrown and the returning shield. There the
// path runs from the throw to the turning point and on to the catch, with noShield and
// ShieldReturningObj on the controller following it.
struct Flight : GearFixture {
    eng::Object* ground = nullptr;

    void SetUp() override {
        ground = &world->create("Floor");
        ground->setTag("Ground");
        // The Ground tag marks this as floor for the missiles. It is 400 wide around x = 0 and so
        // reaches from -200 to 200.
        ground->setPosition(eng::Vec2(0, -10));
        ground->add<eng::BoxCollider2D>().size = {400, 4};
    }
    // A live missile above the floor falling onto it at `fall` units/s.
    eng::Object& launch(SpellDamage::missileType kind, eng::Vec2 at, float fall = 120) {
        eng::Object& m = world->create("Missile");
        m.setPosition(at);
        auto& rb = m.add<eng::Rigidbody2D>();
        rb.gravityScale = 0;
        rb.setVelocity({0, -fall});
        auto& box = m.add<eng::BoxCollider2D>();
        box.size = {2, 2};
        // A trigger reports the contact without being stopped by it, so a kind that the ground
        // does not end simply passes on.
        box.isTrigger = true;
        auto& sd = m.add<SpellDamage>();
        sd.MissileType = kind;
        // Dereferences the hero, so makeHero must have been called earlier in the test.
        sd.Hero = hero->ref();
        return m;
    }
    eng::Object& effectTemplate(const std::string& name, bool missile = false) {
        eng::Object& t = templ(name);
        // An explosion is a damage object in its own right and needs a SpellDamage to receive its
        // owner; a plain effect does not.
        if (missile) t.add<SpellDamage>();
        return t;
    }
};

TEST_F(Flight, GroundEndsDestroyAndExplosiveMissilesOnly) {
    makeHero();
    eng::Object& puff = effectTemplate("Puff");
    eng::Object& blast = effectTemplate("Blast", true);
    struct Case {
        SpellDamage::missileType kind;
        bool ends;
        const char* effect;
    };
    const Case cases[] = {{SpellDamage::missileType::none, false, nullptr},
                          {SpellDamage::missileType::OnlyEnemy, false, nullptr},
                          {SpellDamage::missileType::Destroy, true, "Puff"},
                          {SpellDamage::missileType::Explosive, true, "Blast"}};
    float x = -150;
    for (const Case& c : cases) {
        eng::Object& m = launch(c.kind, {x, 0});
        // The kinds that ignore the ground get an effect as well, so the single Puff counted at
        // the end proves that they did not go off.
        m.get<SpellDamage>()->DestrEffect =
            c.kind == SpellDamage::missileType::Explosive ? blast.ref() : puff.ref();
        // A reference, not a pointer, since it turns empty when the object is gone and can still
        // be tested then.
        eng::ObjectRef ref = m.ref();
        step(12);
        EXPECT_EQ(!ref, c.ends) << static_cast<int>(c.kind);
        // The missiles fall at -150, -50, 50 and 150, over the floor but too far apart to touch
        // one another.
        x += 100;
    }
    EXPECT_EQ(copiesOf("Puff").size(), 1u);
    auto blasts = copiesOf("Blast");
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0]->get<SpellDamage>()->Hero, hero);  // the blast hurts enemies too
}

TEST_F(Flight, AMissileEndsOnceHoweverManyThingsEndIt) {
    makeHero();
    eng::Object& puff = effectTemplate("Puff");
    eng::Object& blast = effectTemplate("Blast", true);
    // Destroyed by an enemy and the ground in one step, or told twice: one effect each.
    eng::Object& a = launch(SpellDamage::missileType::Destroy, {-50, 20}, 0);
    a.get<SpellDamage>()->DestrEffect = puff.ref();
    // Both calls come before any tick, while the object still exists, so the missile itself has to
    // remember that it has already ended. With a fall speed of 0 at y = 20 the floor plays no
    // part.
    a.get<SpellDamage>()->Destr();
    a.get<SpellDamage>()->Destr();
    eng::Object& b = launch(SpellDamage::missileType::Explosive, {50, 20}, 0);
    b.get<SpellDamage>()->DestrEffect = blast.ref();
    b.get<SpellDamage>()->EXPLOSIVE();
    b.get<SpellDamage>()->EXPLOSIVE();
    EXPECT_EQ(copiesOf("Puff").size(), 1u);
    EXPECT_EQ(copiesOf("Blast").size(), 1u);
    // Without an effect it just goes.
    eng::Object& c = launch(SpellDamage::missileType::Destroy, {0, 20}, 0);
    eng::ObjectRef cref = c.ref();
    c.get<SpellDamage>()->Destr();
    step();
    EXPECT_FALSE(cref);
}

struct ShieldFlight : Flight {
    eng::Object* hand = nullptr;
    eng::Object* shieldWeapon = nullptr;
    eng::Object* swordWeapon = nullptr;
    eng::Object* back = nullptr;  // the returning shield template

    void makeShieldHero(int equipped) {
        // Has to precede makeHero, as the stored id decides which weapon the stats equip when the
        // hero goes live.
        store().setInt("Weapon", equipped);
        makeHero([this](HeroController& c, HeroStats& s) {
            hand = &point("ShieldHand", {3, 10}, hero);
            shieldWeapon = &world->create("Shield", hero);
            auto& ws = shieldWeapon->add<WeaponScript>();
            ws.hero = hero->ref();
            ws.WeaponID = weapon_id::kShield;
            ws.WeaponInHand_R = hand->ref();
            ws.StrongStamina = 30;
            swordWeapon = &world->create("Sword", hero);
            auto& sw = swordWeapon->add<WeaponScript>();
            sw.hero = hero->ref();
            sw.WeaponInHand_R = point("SwordHand", {3, 10}, hero).ref();
            // The sword is set as the starting weapon even when the shield is asked for, so ending
            // up with the shield shows that loading did the switch.
            s.Weapon = swordWeapon->ref();

            back = &templ("ShieldBack");
            back->add<ShieldRET>().speed = 90;
            back->get<ShieldRET>()->DestrEffect = effectTemplate("Catch").ref();
            eng::Object& thrown = templ("ShieldThrown");
            auto& sd = thrown.add<SpellDamage>();
            sd.shieldReturning = back->ref();
            auto& rb = thrown.add<eng::Rigidbody2D>();
            rb.gravityScale = 0;
            auto& box = thrown.add<eng::BoxCollider2D>();
            box.size = {3, 3};
            box.isTrigger = true;
            // Ground and jump throws share one template, so the tests can count thrown shields
            // under a single name.
            c.ShieldGroundThrow = thrown.ref();
            c.ShieldJumpThrow = thrown.ref();
        });
        setWeaponType(equipped);
    }
};

TEST_F(ShieldFlight, ThrownShieldComesBackToTheHand) {
    makeShieldHero(weapon_id::kShield);
    ASSERT_EQ(hs().Weapon, shieldWeapon);
    // Sets the state of a strong attack by hand, as the switched-off controller starts none
    // itself.
    hc().attack = hc().strong = true;
    hc().SHIELD_THROW();
    hc().SHIELD_THROW();  // a second event while it is away throws nothing
    auto thrown = copiesOf("ShieldThrown");
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_TRUE(hc().noShield);
    EXPECT_EQ(hc().ShieldReturningObj, thrown[0]);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(thrown[0]->get<SpellDamage>()->Hero, hero);
    // The throw costs the shield's StrongStamina once: 100 - 30 = 70. The ignored second event
    // would have left 40.
    EXPECT_FLOAT_EQ(hs().stamina, 70);
    EXPECT_EQ(rb().velocity(), eng::Vec2(55, 0));

    // It flies off, meets the ground and turns back.
    thrown[0]->get<eng::Rigidbody2D>()->setVelocity({40, -60});
    setWeaponType(6);  // the fists' poses while the shield is away
    // Shared by both loops: the turn must come within 120 ticks, and the catch within 400 counted
    // from the same start.
    int ticks = 0;
    while (copiesOf("ShieldBack").empty() && ticks < 120) step(), ++ticks;
    ASSERT_EQ(copiesOf("ShieldBack").size(), 1u);
    EXPECT_TRUE(copiesOf("ShieldThrown").empty());
    eng::Object* ret = copiesOf("ShieldBack")[0];
    EXPECT_EQ(hc().ShieldReturningObj, ret);
    EXPECT_EQ(ret->get<ShieldRET>()->hero, hero);

    while (hc().noShield && ticks < 400) step(), ++ticks;
    EXPECT_FALSE(hc().noShield);
    EXPECT_TRUE(hand->activeSelf());
    // The catch puts the shield's own type 3 back in place of the 6 set while it was away.
    EXPECT_FLOAT_EQ(anim().getFloat("WeaponType"), 3);
    // One more tick lets the caught shield leave the world before it is counted.
    step();
    EXPECT_TRUE(copiesOf("ShieldBack").empty());
    EXPECT_EQ(copiesOf("Catch").size(), 1u);
}

TEST_F(ShieldFlight, ReturningShieldFliesOnWhileAnotherWeaponIsEquipped) {
    makeShieldHero(weapon_id::kSword);
    hc().noShield = true;
    // Level with the hand at (3, 10) and 37 units from it, which at speed 90 takes less than half
    // a second. The 300 ticks that follow would be ample for a catch if one were allowed.
    eng::Object& ret = world->instantiate(*back, eng::Vec3(40, 10, 0), eng::Quat(1, 0, 0, 0));
    ret.get<ShieldRET>()->hero = hero->ref();
    eng::ObjectRef r = ret.ref();
    step(300);
    EXPECT_TRUE(r);
    EXPECT_TRUE(hc().noShield);
    // With no hero at all it neither faults nor ends.
    eng::Object& lost = world->instantiate(*back, eng::Vec3(0, 30, 0), eng::Quat(1, 0, 0, 0));
    eng::ObjectRef l = lost.ref();
    step(10);
    EXPECT_TRUE(l);
    // With no owner there is nowhere to fly to, and target() says so with null.
    EXPECT_EQ(l->get<ShieldRET>()->target(), nullptr);
}

TEST_F(ShieldFlight, AnEnemyThatEndsTheShieldFirstStillSendsItBackOnce) {
    makeShieldHero(weapon_id::kShield);
    eng::Object& s = world->instantiate(*hc().ShieldGroundThrow, eng::Vec3(0, 40, 0), eng::Quat(1, 0, 0, 0));
    auto& sd = *s.get<SpellDamage>();
    // The copy is made directly and not by SHIELD_THROW, so the owner is filled in here; the
    // return needs it to reach the controller checked below.
    sd.Hero = hero->ref();
    sd.MissileType = SpellDamage::missileType::Destroy;
    // The enemy hit intake's order: Destr for the missile kind, then ShieldRet.
    sd.Destr();
    // Destr has already ended the missile, yet the first ShieldRet must still send the shield
    // back; the second finds that done and adds nothing.
    sd.ShieldRet();
    sd.ShieldRet();
    EXPECT_EQ(copiesOf("ShieldBack").size(), 1u);
    EXPECT_EQ(hc().ShieldReturningObj, copiesOf("ShieldBack")[0]);
}

TEST_F(ShieldFlight, ShieldReturnZoneTurnsTheShieldBack) {
    makeShieldHero(weapon_id::kShield);
    eng::Object& zone = world->create("Zone");
    zone.setTag("ShieldReturnZone");
    zone.setPosition(eng::Vec2(0, 60));
    zone.add<eng::BoxCollider2D>().size = {50, 4};
    eng::Object& s = world->instantiate(*hc().ShieldGroundThrow, eng::Vec3(0, 40, 0), eng::Quat(1, 0, 0, 0));
    s.get<SpellDamage>()->Hero = hero->ref();
    // It flies upward from y = 40, away from the floor, so only the zone at y = 60 can turn it.
    s.get<eng::Rigidbody2D>()->setVelocity({0, 120});
    step(20);
    EXPECT_TRUE(copiesOf("ShieldThrown").empty());
    EXPECT_EQ(copiesOf("ShieldBack").size(), 1u);
}

TEST_F(Flight, GreatSwordWaveLandsOnce) {
    makeHero();
    eng::Object& impact = world->create("Impact");
    impact.setActive(false);
    eng::Object& wave = world->create("Wave");
    wave.setPosition(eng::Vec2(0, 0));
    auto& rb = wave.add<eng::Rigidbody2D>();
    rb.gravityScale = 0;
    rb.setVelocity({0, -100});
    auto& box = wave.add<eng::BoxCollider2D>();
    box.size = {4, 2};
    box.isTrigger = true;
    auto& we = wave.add<WeaponEffect>();
    we.hero = hero->ref();
    we.effect = impact.ref();
    step(15);
    EXPECT_TRUE(we.landed());
    EXPECT_TRUE(impact.activeSelf());
    // Hidden by hand, so that a second landing would show itself by switching the effect on again.
    impact.setActive(false);
    // Ten ticks up and ten down bring the wave to the floor again, and the landing it has already
    // recorded must keep that contact from counting.
    rb.setVelocity({0, 100});
    step(10);
    rb.setVelocity({0, -100});
    step(10);
    EXPECT_FALSE(impact.activeSelf());  // later contacts do nothing
}

}  // namespace
}  // namespace game::test
