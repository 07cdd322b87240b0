// The six weapon kinds: equipping by the stored id, their pushes, and the weapon effects and
// skill missiles their clips spawn.
#include <cmath>
#include <set>

#include "combat/enemy_damage.h"
#include "combat/utility/event_relays.h"
#include "gear_fixture.h"

namespace game::test {
namespace {

// The fixture behind the tests of equipping, pushes, stamina prices and sounds, and the base of
// Spells. Everything it owns is built by arm(), which has to run inside makeHero's setup callback
// because the weapons need the hero as their parent. The array is indexed by the stored id, so
// slot 0 stays null.
struct Arsenal : GearFixture {
    // One weapon object per kind under the hero, each with a right-hand model (and a left one
    // for the fists), the sword equipped by the scene.
    eng::Object* weapons[7] = {};
    // Both images are shared by all six weapons. They start with sprites 900 and 901, while the
    // weapons carry 201 to 206 and 301 to 306, so the sprite id alone tells who wrote to the image
    // last, or that nobody did.
    eng::Object* weaponIcon = nullptr;
    eng::Object* skillIcon = nullptr;

    // Needs `hero` to be set already. Each call builds a new set of weapons and icons and
    // overwrites the pointers, so a test that makes a second hero must read the members again
    // afterwards.
    void arm(HeroController&, HeroStats& s) {
        weaponIcon = &world->create("WeaponIcon");
        weaponIcon->add<eng::Image>().sprite = {900};
        skillIcon = &world->create("SkillIcon");
        skillIcon->add<eng::Image>().sprite = {901};
        for (int id = 1; id <= 6; ++id) {
            eng::Object& w = world->create("Weapon" + std::to_string(id), hero);
            auto& ws = w.add<WeaponScript>();
            ws.hero = hero->ref();
            ws.WeaponID = id;
            // The prices differ by id so that a charge can be traced to its weapon: id 4 costs 14
            // light and 24 strong, id 5 costs 15 and 25.
            ws.LightStamina = 10.0f + static_cast<float>(id);
            ws.StrongStamina = 20.0f + static_cast<float>(id);
            eng::Object& r = point("HandR" + std::to_string(id), {3, 10}, hero);
            // Only the sword's hand starts active, in agreement with s.Weapon below. Equipping any
            // other id therefore has to switch one model off and another on.
            r.setActive(id == 1);
            ws.WeaponInHand_R = r.ref();
            if (id == weapon_id::kFists) {
                eng::Object& l = point("HandL6", {-3, 10}, hero);
                l.setActive(false);
                ws.WeaponInHand_L = l.ref();
            }
            ws.weaponIconInCanvas = eng::CRef<eng::Image>(weaponIcon->get<eng::Image>());
            ws.skillIconInCanvas = eng::CRef<eng::Image>(skillIcon->get<eng::Image>());
            ws.weaponIcon = {static_cast<uint32_t>(200 + id)};
            ws.skillIcon = {static_cast<uint32_t>(300 + id)};
            weapons[id] = &w;
        }
        // The fallback for a store with no usable id. Tests that want another weapon write
        // "Weapon" to the store before they make the hero.
        s.Weapon = weapons[1]->ref();
    }
    void makeArmedHero() {
        makeHero([this](HeroController& c, HeroStats& s) { arm(c, s); });
    }
    // Valid for ids 1 to 6 and only once arm() has run; there is no check, and id 0 would
    // dereference the null slot.
    WeaponScript& ws(int id) { return *weapons[id]->get<WeaponScript>(); }
};

TEST_F(Arsenal, StoredIdEquipsItsWeaponEverywhere) {
    for (int id = 1; id <= 6; ++id) {
        // The id has to be stored before the hero is made, since the expectations below follow
        // makeArmedHero without a tick in between.
        store().setInt("Weapon", id);
        // Each id gets a fresh hero. The old one is destroyed and a tick runs before the next is
        // built, so no hand model or icon carries over from the id before.
        if (hero) world->destroy(hero);
        step();
        makeArmedHero();
        SCOPED_TRACE("weapon " + std::to_string(id));
        EXPECT_EQ(hs().Weapon, weapons[id]);
        // Two numberings meet here: weapType counts from zero (sword 0, fists 5), while the
        // animator's "WeaponType" carries the stored id itself as a float.
        EXPECT_EQ(static_cast<int>(hc().weapType), id - 1);
        EXPECT_FLOAT_EQ(anim().getFloat("WeaponType"), static_cast<float>(id));
        // Checks all six hands and not just the equipped one, so a model left showing from the
        // scene's sword would fail too.
        for (int other = 1; other <= 6; ++other)
            EXPECT_EQ(ws(other).WeaponInHand_R->activeSelf(), other == id) << "hand of " << other;
        EXPECT_EQ(ws(6).WeaponInHand_L->activeSelf(), id == weapon_id::kFists);
        EXPECT_EQ(weaponIcon->get<eng::Image>()->sprite.id, static_cast<uint32_t>(200 + id));
        EXPECT_EQ(skillIcon->get<eng::Image>()->sprite.id, static_cast<uint32_t>(300 + id));
    }
}

TEST_F(Arsenal, WithoutAKnownStoredIdTheScenesWeaponStays) {
    // First pass: an empty store. Second pass: 42, which matches none of the ids 1 to 6. Both have
    // to end with the scene's sword.
    for (bool stored : {false, true}) {
        store().deleteAll();
        if (stored) store().setInt("Weapon", 42);
        if (hero) world->destroy(hero);
        step();
        makeArmedHero();
        EXPECT_EQ(hs().Weapon, weapons[1]);
        EXPECT_EQ(hc().weapType, HeroController::WeaponType::Sword);
        EXPECT_TRUE(ws(1).WeaponInHand_R->activeSelf());
        // Keeping the scene's weapon must not touch the icons; had the sword written its own,
        // these would read 201 and 301.
        EXPECT_EQ(weaponIcon->get<eng::Image>()->sprite.id, 900u);  // the scene's icons
        EXPECT_EQ(skillIcon->get<eng::Image>()->sprite.id, 901u);
    }
}

// --- pushes ------------------------------------------------------------------------------

enum class PushEvent { Light, Strong, Roll };
// One row of the push table. Only x is mirrored for a hero facing left, y is used as it stands,
// and v is ignored when `none` is set.
struct PushCase {
    PushEvent ev;
    int weapon;
    eng::Vec2 v;  // facing right; none: the velocity stays
    bool none = false;
};

TEST_F(Arsenal, PushesByWeaponAndFacing) {
    const PushCase cases[] = {
        {PushEvent::Light, 1, {22, 0}},     {PushEvent::Light, 2, {35, 0}},
        {PushEvent::Light, 3, {22, 0}},     {PushEvent::Light, 4, {45, 0}},
        {PushEvent::Light, 5, {22, 0}},     {PushEvent::Light, 6, {22, 0}},
        {PushEvent::Strong, 1, {55, 0}},    {PushEvent::Strong, 2, {90, 0}},
        {PushEvent::Strong, 3, {55, 0}},    {PushEvent::Strong, 4, {75, 0}},
        {PushEvent::Strong, 5, {55, 0}},    {PushEvent::Strong, 6, {45, 0}},
        {PushEvent::Roll, 1, {100, 0}},     {PushEvent::Roll, 2, {40, 0}},
        {PushEvent::Roll, 3, {-110, 55}},   {PushEvent::Roll, 4, {45, 110}},
        {PushEvent::Roll, 5, {25, 0}},      {PushEvent::Roll, 6, {0, 0}, true},
    };
    makeArmedHero();
    // Neither zero nor equal to any push in the table, so "nothing happened" can't be mistaken for
    // a push. It also shows that a push replaces the velocity: a light sword swing gives 22, not 7
    // + 22.
    const eng::Vec2 before{7, -3};
    for (bool right : {true, false}) {
        hc().rotateRight = right;
        for (const PushCase& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.ev)) + " weapon " +
                         std::to_string(c.weapon) + (right ? " right" : " left"));
            setWeaponType(c.weapon);
            auto fire = [&] {
                switch (c.ev) {
                case PushEvent::Light: hc().WEAPON_1_PUSH(); break;
                case PushEvent::Strong: hc().WEAPON_1_STRONGPUSH(); break;
                case PushEvent::Roll: hc().WEAPON_1_ROLLPUSH(); break;
                }
            };
            // Without its action flag the event does nothing.
            rb().setVelocity(before);
            // The velocity isn't reset between this call and the next one, because this one must
            // leave it at `before`.
            fire();
            EXPECT_EQ(rb().velocity(), before);
            (c.ev == PushEvent::Roll ? hc().attRoll : hc().attack) = true;
            fire();
            // Both flags are cleared before the next row; one left set would make that row's
            // first, flagless call push.
            hc().attack = hc().attRoll = false;
            // The shield's roll shows the mirroring: {-110, 55} throws him backwards when he faces
            // right and becomes {110, 55}, still backwards, when he faces left.
            const eng::Vec2 want = c.none ? before : eng::Vec2(right ? c.v.x : -c.v.x, c.v.y);
            EXPECT_EQ(rb().velocity(), want);
        }
    }
}

TEST_F(Arsenal, JumpPushHopsAFallingHeroAndLiftsStrongPlunges) {
    struct Case {
        const char* name;
        int weapon;
        bool strong;
        eng::Vec2 before, after;
    };
    // A light hop adds 70 to a vertical speed of 10 or less: -40 becomes 30, 10 becomes 80, and 11
    // stays. The strong shield and rod add 130 even while he rises, so 40 becomes 170. All of
    // these keep the horizontal speed; only the strong fists change it.
    const Case cases[] = {
        {"light, falling", 1, false, {20, -40}, {20, 30}},
        {"light, at 10", 4, false, {20, 10}, {20, 80}},
        {"light, rising fast", 1, false, {20, 11}, {20, 11}},
        {"strong sword hops like a light one", 1, true, {5, 0}, {5, 70}},
        {"strong shield rises", 3, true, {12, 40}, {12, 170}},
        {"strong rod rises", 5, true, {12, -20}, {12, 110}},
        {"strong fists kick back", 6, true, {30, 5}, {-75, 105}},
    };
    makeArmedHero();
    for (const Case& c : cases) {
        setWeaponType(c.weapon);
        hc().strong = c.strong;
        rb().setVelocity(c.before);
        hc().WEAPON_1_JUMPPUSH();  // not in a jump attack: nothing
        EXPECT_EQ(rb().velocity(), c.before) << c.name;
        // The flagless call above left the velocity alone, so this one still starts from c.before.
        hc().attackJump = true;
        hc().WEAPON_1_JUMPPUSH();
        hc().attackJump = false;
        EXPECT_EQ(rb().velocity(), c.after) << c.name;
    }
    // The roll's push keeps the vertical speed.
    hc().rotateRight = false;
    // Facing left, the 80 becomes -80 and replaces the 3, while the -9 is left as it was.
    rb().setVelocity({3, -9});
    hc().roll = true;
    hc().ROLL_PUSH(80);
    EXPECT_EQ(rb().velocity(), eng::Vec2(-80, -9));
}

TEST_F(Arsenal, AttackStaminaIsChargedOnlyInAnAttackAndStrongWaitsLonger) {
    store().setInt("Weapon", weapon_id::kHalberd);
    makeArmedHero();
    hc().ATTACK_STAMINA_CHANGE();
    EXPECT_FLOAT_EQ(hs().stamina, 100);
    hc().attRoll = true;
    hc().ATTACK_STAMINA_CHANGE();
    EXPECT_FLOAT_EQ(hs().stamina, 86);  // the halberd's light price, 14
    hc().attRoll = false;
    // attRoll is already cleared here and the strong price is still taken: 86 - 24 = 62. This
    // later spend also sets the wait that is measured below.
    hc().STRONG_ATTACK_STAMINA_CHANGE();
    EXPECT_FLOAT_EQ(hs().stamina, 62);  // its strong price, 24
    // At 60 ticks a second 0.7 s is 42 ticks, so 41 is just short and 43 just past. The light wait
    // of 0.2 s would have ended after about 12.
    step(41);
    EXPECT_FALSE(hs().restoring());  // 0.7 s, not 0.2 s
    step(2);
    EXPECT_TRUE(hs().restoring());
}

TEST_F(Arsenal, SwingSoundsByWeaponAndAttack) {
    makeArmedHero();
    HeroController& c = hc();
    c.SwordWhoosh = sound("whoosh");
    c.SwordWhooshRoll = sound("whoosh-roll");
    c.SwordWhooshStrong = sound("whoosh-strong");
    c.GreatSwordWhoosh = sound("great");
    c.GreatSwordWhooshStrong = sound("great-strong");
    c.PunchWhoosh = sound("punch");
    // The values double as indexes into the two sound arrays of a case, so the order here must
    // match the order of the columns.
    enum Mode { Ground, Roll, Jump };
    // Light swing sound per mode, then the strong one per mode ("" is silence).
    struct Case {
        int weapon;
        const char* light[3];
        const char* strongSound[3];
    };
    // The roll column of the strong sounds is silent for every weapon, and weapons 3 and 6 have no
    // strong sound at all. Weapon 4 has no clips of its own: on the ground its light swing uses
    // the sword's roll whoosh, otherwise the great sword's sound.
    const Case cases[] = {
        {1, {"whoosh", "whoosh-roll", "whoosh"}, {"whoosh-strong", "", "whoosh-strong"}},
        {2, {"great", "great", "great"}, {"great-strong", "", "great-strong"}},
        {3, {"whoosh", "whoosh", "whoosh"}, {"", "", ""}},
        {4, {"whoosh-roll", "great", "great"}, {"great-strong", "", "great-strong"}},
        {5, {"whoosh", "whoosh", "whoosh"}, {"whoosh-strong", "", "whoosh-strong"}},
        {6, {"punch", "punch", "punch"}, {"", "", ""}},
    };
    for (const Case& k : cases) {
        setWeaponType(k.weapon);
        c.WeaponSound();
        c.WeaponStrongSound();
        // take() hands over what was played since the last call, names joined by spaces, and
        // starts afresh. That is why each event below can be checked alone.
        EXPECT_EQ(sounds.take(), "") << "no attack, weapon " << k.weapon;
        for (Mode m : {Ground, Roll, Jump}) {
            // Exactly one flag is set per mode, so the sound can only come from that mode.
            c.attack = m == Ground;
            c.attRoll = m == Roll;
            c.attackJump = m == Jump;
            c.WeaponSound();
            EXPECT_EQ(sounds.take(), k.light[m]) << "weapon " << k.weapon << " mode " << m;
            c.WeaponStrongSound();
            EXPECT_EQ(sounds.take(), k.strongSound[m]) << "weapon " << k.weapon << " mode " << m;
        }
        // The next weapon begins with the check for silence, which needs all three flags down.
        c.attack = c.attRoll = c.attackJump = false;
    }
    // Roll steps sound (and raise dust) only on the ground.
    c.rollSound_1 = sound("roll-1");
    c.rollSound_2 = sound("roll-2");
    c.OnGroundSmoke = templ("Dust").ref();
    c.roll = true;
    c.ROLL_SOUND_1();
    c.ROLL_SOUND_2();
    // The third call comes off the ground and must add nothing, which leaves two sounds and two
    // puffs of dust from the first two calls.
    c.OnGround = false;
    c.ROLL_SOUND_1();
    EXPECT_EQ(sounds.take(), "roll-1 roll-2");
    EXPECT_EQ(copiesOf("Dust").size(), 2u);
}

// --- effects and skill missiles ----------------------------------------------------------

struct Spells : Arsenal {
    // A hero missile template; `links` numbered children with their own SpellDamage and body.
    eng::Object& missile(const std::string& name, int links = 0) {
        // With `links` at 0 no LinkToObjects is added, which leaves a test free to add its own, as
        // the rod's skill does to link its blast. The root gets a SpellDamage either way, even
        // when it only carries the children.
        eng::Object& t = templ(name);
        t.add<SpellDamage>();
        if (links > 0) {
            auto& l = t.add<LinkToObjects>();
            for (int i = 1; i <= links; ++i) {
                eng::Object& c = world->create(name + "_" + std::to_string(i), &t);
                c.add<SpellDamage>();
                c.add<eng::Rigidbody2D>().gravityScale = 0;
                linkSlot(l, i) = c.ref();
            }
        }
        return t;
    }
    // Returns the slot itself so that the caller can assign to it. Slots count from 1, and i must
    // lie in 1 to 10.
    static eng::ObjectRef& linkSlot(LinkToObjects& l, int i) {
        eng::ObjectRef* all[] = {&l.Obj_1, &l.Obj_2, &l.Obj_3, &l.Obj_4, &l.Obj_5,
                                 &l.Obj_6, &l.Obj_7, &l.Obj_8, &l.Obj_9, &l.Obj_10};
        return *all[i - 1];
    }
    // A wrong count fails the test but doesn't stop it: with several copies the first is returned,
    // with none null. Callers therefore ASSERT the result before they use it.
    eng::Object* only(const std::string& name) {
        auto all = copiesOf(name);
        EXPECT_EQ(all.size(), 1u) << name;
        return all.empty() ? nullptr : all[0];
    }
};

TEST_F(Spells, RodSkillIsArmedAndHandsTheHeroToItsBlast) {
    store().setInt("Weapon", weapon_id::kRod);
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        eng::Object& t = missile("RodSkill");
        t.add<playSoundEvent>();
        eng::Object& blast = world->create("RodSkillBlast", &t);
        // The blast is a child of the template and is linked through Obj_1. The test later follows
        // the same link on the spawned copy to see that the hero reached the blast's EnemyDamage
        // as well.
        blast.add<EnemyDamage>();
        t.add<LinkToObjects>().Obj_1 = blast.ref();
        c.RodSkill = t.ref();
    });
    faceLeft();
    // The point is set 6 to the right in the hero's own space; as he faces left, the missile has
    // to appear at x = -6.
    spawnPoint->setLocalPosition({6, 11, 0});
    hc().parry = true;
    hc().WEAPON_EFFECT_SPAWN();
    eng::Object* skill = only("RodSkill");
    ASSERT_TRUE(skill);
    EXPECT_NEAR(skill->position().x, -6, 1e-4);
    EXPECT_NEAR(skill->position().y, 11, 1e-4);
    EXPECT_EQ(skill->get<SpellDamage>()->Hero, hero);
    EXPECT_EQ(skill->get<playSoundEvent>()->hero, hero);
    EXPECT_EQ(skill->get<LinkToObjects>()->Obj_1->get<EnemyDamage>()->hero, hero);
    EXPECT_FLOAT_EQ(hs().stamina, 100 - hs().ParryStamina);
    EXPECT_TRUE(hs().waitingToRestore());
    EXPECT_EQ(rb().velocity(), eng::Vec2(-12, 0));
}

TEST_F(Spells, RodSwingsSpawnTheirMissilesAndOnlyTheFirstPushes) {
    store().setInt("Weapon", weapon_id::kRod);
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        c.RodAttack = missile("RodAttack").ref();
        c.RodStrongJump = missile("RodStrongJump").ref();
    });
    hc().attack = true;
    hc().WEAPON_EFFECT_SPAWN();
    EXPECT_EQ(rb().velocity(), eng::Vec2(22, 0));
    // 100 less the rod's light price of 15. The spawn event charges this itself, as no stamina
    // event is fired in this test.
    EXPECT_FLOAT_EQ(hs().stamina, 85);
    // Zeroed so that a push from the second swing would show.
    rb().setVelocity({0, 0});
    HeroControllerAccess::att_2(hc()) = true;
    hc().WEAPON_EFFECT_SPAWN();
    EXPECT_EQ(rb().velocity(), eng::Vec2(0, 0));  // the second swing stands
    EXPECT_EQ(copiesOf("RodAttack").size(), 2u);
    for (eng::Object* m : copiesOf("RodAttack")) EXPECT_EQ(m->get<SpellDamage>()->Hero, hero);
    // The swing flags come down before the jump flags go up, so the next spawn can only be the
    // strong plunge's missile.
    hc().attack = false;
    HeroControllerAccess::att_2(hc()) = false;
    hc().attackJump = hc().strong = true;
    hc().WEAPON_EFFECT_SPAWN();
    eng::Object* plunge = only("RodStrongJump");
    ASSERT_TRUE(plunge);
    // remainder() folds the angle into -180 to 180, so 270 and -90 both pass.
    EXPECT_NEAR(std::remainder(plunge->euler().z, 360.0f), -90, 1e-3);  // fired straight down
}

TEST_F(Spells, FistsSkillRidesTheParticlePointWithEightArmedSpells) {
    store().setInt("Weapon", weapon_id::kFists);
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        c.FistsSkill = missile("FistsSkill", 8).ref();
    });
    faceLeft();
    hc().parry = true;
    hc().WEAPON_EFFECT_SPAWN();
    eng::Object* skill = only("FistsSkill");
    ASSERT_TRUE(skill);
    EXPECT_EQ(HeroControllerAccess::FistsSkillObj(hc()), skill);
    EXPECT_NEAR(skill->position().y, particlePos2->position().y, 1e-4);
    EXPECT_NEAR(skill->euler().y, 0, 1e-3);  // unrotated whatever the facing
    auto* links = skill->get<LinkToObjects>();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(links->obj(i)->get<SpellDamage>()->Hero, hero) << i;
    // The carrier has a SpellDamage too, but it must stay without a hero; only the eight linked
    // spells are armed.
    EXPECT_EQ(skill->get<SpellDamage>()->Hero, eng::ObjectRef());  // the carrier is no missile
    // The skill costs 25, which is neither of the fists' attack prices from arm(), 16 and 26.
    EXPECT_FLOAT_EQ(hs().stamina, 75);
}

TEST_F(Spells, FistsRollScattersFiveSpellsEachWithItsOwnDraws) {
    store().setInt("Weapon", weapon_id::kFists);
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        c.FistsRollFireballs = missile("FistsRollFireballs", 5).ref();
    });
    std::set<std::pair<int, int>> seen;
    for (bool right : {true, false, true, false}) {
        hc().rotateRight = right;
        hc().attRoll = true;
        hc().WEAPON_EFFECT_SPAWN();
        hc().attRoll = false;
    }
    auto volleys = copiesOf("FistsRollFireballs");
    ASSERT_EQ(volleys.size(), 4u);
    for (size_t v = 0; v < volleys.size(); ++v) {
        auto* links = volleys[v]->get<LinkToObjects>();
        // Volleys alternate right and left, starting with right, so an even index flies right.
        // This relies on copiesOf returning them in the order they were spawned.
        const float sign = v % 2 == 0 ? 1.0f : -1.0f;
        for (int i = 1; i <= 5; ++i) {
            eng::Object* spell = links->obj(i).get();
            EXPECT_EQ(spell->get<SpellDamage>()->Hero, hero);
            const eng::Vec2 vel = spell->get<eng::Rigidbody2D>()->velocity();
            // Turns both facings into one forward speed, so that a single range, 75 to 159, covers
            // them.
            const float fwd = vel.x * sign;
            EXPECT_GE(fwd, 75);
            EXPECT_LE(fwd, 159);
            EXPECT_GE(vel.y, 45);
            EXPECT_LE(vel.y, 99);
            EXPECT_EQ(fwd, std::floor(fwd));
            seen.insert({static_cast<int>(fwd), static_cast<int>(vel.y)});
        }
    }
    // If the five spells of a volley shared one draw, four volleys could give at most 4 different
    // pairs. Asking for more than 15 of 20 still leaves room for a few chance repeats.
    EXPECT_GT(seen.size(), 15u);  // 20 spells, scattered
}

TEST_F(Spells, GreatSwordWaveAndTheSwordsThatSpawnNothing) {
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        eng::Object& wave = templ("Wave");
        wave.add<WeaponEffect>();
        c.GreatSwordJumpStrongEffect = wave.ref();
        c.RodAttack = missile("RodAttack").ref();
        c.FistStrong = missile("FistStrong").ref();
    });
    // The flag stays up for the whole test, so the weapon type alone decides whether the wave
    // appears.
    hc().attack = true;
    for (int w : {1, 3, 4}) {
        setWeaponType(w);
        hc().WEAPON_EFFECT_SPAWN();
    }
    EXPECT_TRUE(copiesOf("Wave").empty());
    EXPECT_TRUE(copiesOf("RodAttack").empty());
    setWeaponType(weapon_id::kGreatSword);
    hc().WEAPON_EFFECT_SPAWN();
    eng::Object* wave = only("Wave");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->get<WeaponEffect>()->hero, hero);
}

TEST_F(Spells, GreatSwordStrongAttackHitsTheGroundOrEndsInTheAir) {
    store().setInt("Weapon", weapon_id::kGreatSword);
    makeHero([this](HeroController& c, HeroStats& s) {
        arm(c, s);
        c.GreatSwordStrongEffect = templ("Quake").ref();
    });
    hc().attack = hc().strong = true;
    hc().LockAnim = true;
    // A speed he must lose: the strong effect brings him to a stop as it spawns the quake.
    rb().setVelocity({90, 0});
    hc().GREAT_SWORD_GROUND_CHECK();  // on the ground: goes on
    EXPECT_TRUE(hc().attack);
    hc().GREAT_SWORD_STRONG_EFFECT();
    EXPECT_EQ(rb().velocity(), eng::Vec2(0, 0));
    EXPECT_EQ(copiesOf("Quake").size(), 1u);

    // In the air the same event ends the attack, clearing both flags, and spawns nothing. It runs
    // with att_2 down and then up because either swing has to end this way.
    for (bool secondSwing : {false, true}) {
        hc().attack = hc().strong = true;
        HeroControllerAccess::att_2(hc()) = secondSwing;
        hc().OnGround = false;
        hc().GREAT_SWORD_STRONG_EFFECT();
        EXPECT_FALSE(hc().attack) << secondSwing;
        EXPECT_FALSE(hc().strong) << secondSwing;
        // Back on the ground before the next round sets the attack up again.
        hc().OnGround = true;
    }
    EXPECT_EQ(copiesOf("Quake").size(), 1u);  // none in the air
}

}  // namespace
}  // namespace game::test
