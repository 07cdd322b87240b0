// The enemy's hit against the hero: the parry and block road of a melee hitbox and of a
// missile, and what the hurtbox then makes of the hitbox. Each row swings a hitbox first into
// the hero's parry collider (in front of him) and then into his hurtbox.
#include "combat_fixture.h"
#include "hero/hero_sensors.h"

namespace game::test {
namespace {

struct Exchange : CombatFixture {
    static constexpr float kHitDamage = 50;
    static constexpr float kStamina = 20;

    eng::Object* parryBox = nullptr;
    eng::Object* hurtbox = nullptr;

    // Hero at the origin with a parry collider at x 12 (clear of the hurtbox) and a hurtbox.
    void setUpHero() {
        makeHero();
        hs->health = hs->maxHealth = 1000;
        parryBox = &triggerBox("ParryCollider", "Parry", {12, 0}, {6, 22});
        hurtbox = &triggerBox("Hurtbox", "Hero", {0, 0}, {8, 22});
        hurtbox->add<DamageTaken>().hero = hero;
    }
    EnemyDamage& hitbox(const std::string& name, eng::Vec2 pos, eng::Object* owner) {
        eng::Object& o = triggerBox(name, "EnemyDamage", pos, {4, 4});
        auto& ed = o.add<EnemyDamage>();
        ed.hero = hero;
        ed.Enemy = owner;
        ed.Damage = kHitDamage;
        ed.StaminaDamage = kStamina;
        ed.CanParry = true;
        return ed;
    }
    void setWeaponStance(float v) { hero->get<eng::Animator>()->setFloat("WeaponType", v); }
};

struct MeleeRow {
    const char* name;
    bool parrying;       // the hero's parry flag
    bool faceRight;
    float weaponType;    // the hero's animation float: 1 sword, 3 shield, 7 block stance
    float bossX;
    bool rangePos;       // the hitbox's own position decides the facing test
    bool canParry, canBlock;
    bool alreadyHurt;
    bool balanceBuff;
    bool iFrames, damageOnRoll;
    // expected
    int parries;         // calls of the owner's Parried
    float parryBalance;
    bool parryTrue;
    bool hurt;           // the hurtbox then applies the hit
};

// Sword balance 20: a true parry takes 30 (x1.5), a block 10 (x0.5), both x1.5 under the buff.
const MeleeRow kMelee[] = {
    {"parry facing", true, true, 1, 20, false, true, true, false, false, false, false, 1, 30, true, false},
    {"parry facing away", true, false, 1, 20, false, true, true, false, false, false, false, 0, 0, false, true},
    {"parry of an unparriable blow", true, true, 1, 20, false, false, true, false, false, false, false, 0, 0, false, true},
    {"shield block facing", true, true, 3, 20, false, true, true, false, false, false, false, 1, 10, false, false},
    {"block stance facing", true, true, 7, 20, false, true, true, false, false, false, false, 1, 10, false, false},
    {"shield of an unblockable blow", true, true, 3, 20, false, true, false, false, false, false, false, 0, 0, false, true},
    {"balance buff parry", true, true, 1, 20, false, true, true, false, true, false, false, 1, 45, true, false},
    {"same x, facing left", true, false, 1, 0, false, true, true, false, false, false, false, 1, 30, true, false},
    {"same x, facing right", true, true, 1, 0, false, true, true, false, false, false, false, 1, 30, true, false},
    {"boss behind, far hitbox faced", true, true, 1, -20, true, true, true, false, false, false, false, 1, 30, true, false},
    {"boss behind, owner decides", true, true, 1, -20, false, true, true, false, false, false, false, 0, 0, false, true},
    {"already hurt", true, true, 1, 20, false, true, true, true, false, false, false, 0, 0, false, false},
    {"roll frames", false, true, 1, 20, false, true, true, false, false, true, false, 0, 0, false, false},
    {"roll frames, hits rolling", false, true, 1, 20, false, true, true, false, false, true, true, 0, 0, false, true},
    {"no parry, no roll", false, true, 1, 20, false, true, true, false, false, false, false, 0, 0, false, true},
};

TEST_F(Exchange, MeleeParryBlockAndHurtByTable) {
    for (const MeleeRow& row : kMelee) {
        SCOPED_TRACE(row.name);
        newWorld();
        setUpHero();
        eng::Object& boss = world->create("Boss");
        boss.setPosition(eng::Vec2{row.bossX, 0});
        auto& owner = boss.add<HitLog>();
        EnemyDamage& swing = hitbox("Swing", {12, 30}, &boss);  // above everything at first
        EnemyDamage& other = hitbox("OtherSwing", {200, 0}, &boss);
        owner.hitboxes = {swing.object().ref(), other.object().ref()};
        swing.HitboxRangePos = row.rangePos;
        swing.CanParry = row.canParry;
        swing.CanBlock = row.canBlock;
        swing.DamageOnRoll = row.damageOnRoll;
        swing.PlusParryVelocity = 7;
        hc->parry = row.parrying;
        hc->rotateRight = row.faceRight;
        hc->DamageTaken = row.alreadyHurt;
        hs->balanceBuff = row.balanceBuff;
        hurtbox->get<DamageTaken>()->IFrames = row.iFrames;
        setWeaponStance(row.weaponType);
        step();

        swing.object().setPosition(eng::Vec2{12, 0});  // into the parry collider
        step();
        ASSERT_EQ(static_cast<int>(owner.parries.size()), row.parries);
        if (row.parries) {
            EXPECT_FLOAT_EQ(owner.parries[0].balance, row.parryBalance);
            EXPECT_EQ(owner.parries[0].parry, row.parryTrue);
            EXPECT_FLOAT_EQ(owner.parries[0].stamina, kStamina);
            EXPECT_FLOAT_EQ(hc->PlusParryVelocity, 7);
            // Every hitbox of the owner is marked, not just the one that met the parry.
            EXPECT_TRUE(swing.Parried);
            EXPECT_TRUE(other.Parried);
        } else {
            EXPECT_FALSE(swing.Parried);
        }

        swing.object().setPosition(eng::Vec2{2, 0});  // on into the hurtbox
        step(2);
        EXPECT_FLOAT_EQ(hs->health, row.hurt ? 1000 - kHitDamage : 1000);
        if (row.hurt) { EXPECT_TRUE(hc->DamageTaken); }
    }
}

TEST_F(Exchange, AParriedSwingIsParriedOnceUntilItsHitboxIsSwitchedOnAgain) {
    setUpHero();
    eng::Object& boss = world->create("Boss");
    boss.setPosition(eng::Vec2{20, 0});
    auto& owner = boss.add<HitLog>();
    EnemyDamage& swing = hitbox("Swing", {12, 30}, &boss);
    owner.hitboxes = {swing.object().ref()};
    hc->parry = true;
    step();
    swing.object().setPosition(eng::Vec2{12, 0});
    step();
    swing.object().setPosition(eng::Vec2{12, 30});
    step();
    swing.object().setPosition(eng::Vec2{12, 0});
    step();
    EXPECT_EQ(owner.parries.size(), 1u);
    // The next swing switches the hitbox on again, which clears the mark.
    swing.object().setActive(false);
    step();
    swing.object().setActive(true);
    EXPECT_FALSE(swing.Parried);
    step();
    EXPECT_EQ(owner.parries.size(), 2u);
}

struct MissileRow {
    const char* name;
    bool copy;  // the missile has a copy to send back
    bool faceRight;
    float missileX;
    float weaponType;
    bool aresReturning;
    // expected
    bool reflected;
    float velocityX;
    bool destroyed;
    bool marked;
};

TEST_F(Exchange, MissilesReflectOrBreakByTable) {
    const MissileRow rows[] = {
        {"parried facing right", true, true, 12, 1, false, true, 150, true, false},
        {"parried facing left", true, false, -12, 1, false, true, -150, true, false},
        {"blocked with the shield", true, true, 12, 3, false, false, 0, true, false},
        {"faced away", true, false, 12, 1, false, false, 0, false, false},
        {"returning shield parried", true, true, 12, 1, true, false, 0, false, true},
        // A parry promised and no copy to send back: the blade knocks it away.
        {"no copy, parried", false, true, 12, 1, false, false, 0, true, false},
        {"no copy, faced away", false, false, 12, 1, false, false, 0, false, false},
    };
    for (const MissileRow& row : rows) {
        SCOPED_TRACE(row.name);
        newWorld();
        setUpHero();
        parryBox->setPosition(eng::Vec2{row.missileX, 0});
        eng::Object& back = templ("DragonHeadFireballParry");
        back.setTag("Missile");
        auto& brb = back.add<eng::Rigidbody2D>();
        brb.gravityScale = 0;
        back.add<SpellDamage>();

        EnemyDamage& ball = hitbox("Fireball", {row.missileX, 40}, nullptr);
        if (row.copy) ball.ParriedMissile = &back;
        ball.ParriedVelocityX = 150;
        ball.ParriedVelocityY = 10;
        ball.RazaZureMissile = true;
        ball.PlusParryVelocity = 7;
        ball.AresShieldReturning = row.aresReturning;
        ball.missileType = EnemyDamage::MissileType::Destroy;
        hc->parry = true;
        hc->rotateRight = row.faceRight;
        setWeaponStance(row.weaponType);
        eng::ObjectRef ballRef = &ball.object();
        step();
        ball.object().setPosition(eng::Vec2{row.missileX, 0});
        step();

        eng::Object* copy = findLive("DragonHeadFireballParry");
        EXPECT_EQ(copy != nullptr, row.reflected);
        EXPECT_EQ(hc->parryMissleNumber, row.reflected ? 1 : 0);
        if (copy) {
            EXPECT_EQ(copy->name(), "DragonHeadFireballParry");
            EXPECT_FLOAT_EQ(copy->get<eng::Rigidbody2D>()->velocity().x, row.velocityX);
            EXPECT_FLOAT_EQ(copy->get<eng::Rigidbody2D>()->velocity().y, 10);
            EXPECT_TRUE(copy->get<SpellDamage>()->Hero == hero);
            EXPECT_FLOAT_EQ(copy->position().x, row.missileX);
        }
        EXPECT_EQ(!ballRef, row.destroyed);
        if (ballRef) { EXPECT_EQ(ball.Parried, row.marked); }
        // The shield's own spark at the weapon's parry point (the hero's feedback adds its own).
        if (row.aresReturning) { EXPECT_GE(countLive("parryEffect"), 1); }
        // Knocked away, it is a parry all the same: his spark and his parry slide.
        if (!row.copy && row.destroyed) {
            EXPECT_EQ(countLive("parryEffect"), 1);
            EXPECT_FLOAT_EQ(hc->PlusParryVelocity, 7);
        }
    }
}

// A volley (a row of arrows) reaching the blade together: the first arrow's parry starts his
// slide, and the rest, met in it, are knocked away with it for the one price.
TEST_F(Exchange, OneParryMeetsAVolleyThatReachesTheBladeTogether) {
    setUpHero();
    heroParameters(*hero->get<eng::Animator>());
    HeroControllerAccess::giveParts(*hc);
    std::vector<eng::ObjectRef> volley;
    for (float y : {-6.0f, 0.0f, 6.0f}) {
        EnemyDamage& arrow = hitbox("Arrow", {12, 40 + y}, nullptr);
        arrow.missileType = EnemyDamage::MissileType::Destroy;
        volley.push_back(&arrow.object());
    }
    hc->parry = true;
    hc->rotateRight = true;
    step();
    for (size_t i = 0; i < volley.size(); ++i)
        volley[i]->setPosition(eng::Vec2{12, -6.0f + 6.0f * static_cast<float>(i)});
    step();
    for (const eng::ObjectRef& a : volley) { EXPECT_FALSE(a) << "an arrow flew on past the blade"; }
    EXPECT_TRUE(hc->sneakLock);
    EXPECT_FLOAT_EQ(hs->stamina, hs->maxStamina - kStamina);
    EXPECT_EQ(countLive("parryEffect"), 1);
    step(2);
    EXPECT_FLOAT_EQ(hs->health, 1000);
}

// A blow its owner spawned (a burst, a strike) is in no hitbox list of his: the parry answers
// the owner, and the blow it met hurts no more for that.
TEST_F(Exchange, AParriedBlowItsOwnerSpawnedHurtsNoMore) {
    setUpHero();
    eng::Object& boss = world->create("Boss");
    boss.setPosition(eng::Vec2{20, 0});
    auto& owner = boss.add<HitLog>();
    EnemyDamage& burst = hitbox("Burst", {12, 30}, &boss);
    burst.HitboxRangePos = true;
    hc->parry = true;
    step();
    burst.object().setPosition(eng::Vec2{12, 0});
    step();
    EXPECT_EQ(owner.parries.size(), 1u);
    EXPECT_TRUE(burst.Parried);
    burst.object().setPosition(eng::Vec2{2, 0});
    step(2);
    EXPECT_FLOAT_EQ(hs->health, 1000);
}

// A fast missile can reach the blade and his body in the same step (loosed close in front of
// him): the parry sends it back, and what it has become no longer hurts him.
TEST_F(Exchange, AMissileParriedInTheStepItReachesHisBodyDoesNotHurtHim) {
    setUpHero();
    parryBox->setPosition(eng::Vec2{6, 0});
    eng::Object& back = templ("ArrowParried");
    back.setTag("Missile");
    back.add<eng::Rigidbody2D>().gravityScale = 0;
    back.add<SpellDamage>();
    EnemyDamage& arrow = hitbox("Arrow", {5, 40}, nullptr);
    arrow.ParriedMissile = &back;
    arrow.ParriedVelocityX = 150;
    arrow.missileType = EnemyDamage::MissileType::Destroy;
    hc->parry = true;
    hc->rotateRight = true;
    setWeaponStance(1);
    step();
    arrow.object().setPosition(eng::Vec2{5, 0});  // over the blade and the body at once
    step(3);
    EXPECT_NE(findLive("ArrowParried"), nullptr);
    EXPECT_FLOAT_EQ(hs->health, 1000);
    EXPECT_FALSE(hc->DamageTaken);
}

TEST_F(Exchange, MissileDestructionByGroundAndOnce) {
    setUpHero();
    eng::Object& ground = triggerBox("Floor", "Ground", {0, -100}, {400, 10});
    (void)ground;
    eng::Object& fx = templ("Splash");
    struct Case {
        EnemyDamage::MissileType kind;
        bool survives;
    };
    std::vector<std::pair<Case, eng::ObjectRef>> balls;
    float x = -150;
    for (Case c : {Case{EnemyDamage::MissileType::none, true},
                   Case{EnemyDamage::MissileType::Destroy, false},
                   Case{EnemyDamage::MissileType::OnlyHero, true},
                   Case{EnemyDamage::MissileType::OnlyGround, false}}) {
        EnemyDamage& b = hitbox("Ball", {x, -60}, nullptr);
        b.missileType = c.kind;
        b.MissileDestrEffect = &fx;
        balls.push_back({c, b.object().ref()});
        x += 60;
    }
    step();
    for (auto& [c, ref] : balls) ref->setPosition(eng::Vec2{ref->position().x, -96});
    step();
    for (auto& [c, ref] : balls) EXPECT_EQ(static_cast<bool>(ref), c.survives);
    EXPECT_EQ(countLive("Splash"), 2);

    // Destr twice makes one effect; NotDestr makes none.
    EnemyDamage& twice = hitbox("Twice", {0, 200}, nullptr);
    twice.MissileDestrEffect = &fx;
    EnemyDamage& kept = hitbox("Kept", {50, 200}, nullptr);
    kept.NotDestr = true;
    kept.MissileDestrEffect = &fx;
    twice.Destr();
    twice.Destr();
    kept.Destr();
    EXPECT_EQ(countLive("Splash"), 3);
    step();
    EXPECT_EQ(findLive("Twice"), nullptr);
    EXPECT_NE(findLive("Kept"), nullptr);
}

TEST_F(Exchange, GroundRingComesOnceEvenOnTwoGroundColliders) {
    setUpHero();
    triggerBox("FloorA", "Ground", {0, -100}, {400, 10});
    triggerBox("FloorB", "Ground", {0, -104}, {400, 10});
    eng::Object& ring = templ("Lightball");
    ring.add<EnemyDamage>();
    EnemyDamage& bolt = hitbox("Bolt", {0, -60}, nullptr);
    bolt.missileType = EnemyDamage::MissileType::OnlyGround;
    bolt.ThorLghtball = &ring;
    step();
    bolt.object().setPosition(eng::Vec2{0, -100});
    step();
    EXPECT_EQ(countLive("Lightball"), EnemyDamage::kLightballRing);
    eng::Object* one = findLive("Lightball");
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(one->get<EnemyDamage>()->hero == hero);
}

TEST_F(Exchange, EmitterSpawnsAtOnceAndHandsOverTheHero) {
    setUpHero();
    eng::Object& shot = templ("Shot");
    shot.add<EnemyDamage>();
    eng::Object& em = triggerBox("Emitter", "Untagged", {0, 100}, {2, 2});
    auto& sp = em.add<EnemyDamageSpawner>();
    sp.hero = hero;
    sp.missile = &shot;
    sp.SpawnCycle = 0.5f;
    sp.startSpawn = true;
    sp.speed = 60;
    sp.rightDestr = true;
    step();
    EXPECT_EQ(countLive("Shot"), 1);
    EXPECT_TRUE(findLive("Shot")->get<EnemyDamage>()->hero == hero);
    step(31);
    EXPECT_EQ(countLive("Shot"), 2);
    EXPECT_NEAR(em.position().x, 32, 0.01);  // 60 units/s: one unit a step, 32 steps
    triggerBox("RightEdge", "EnemyDecor_2", {40, 100}, {10, 10});
    eng::ObjectRef emRef = &em;
    step(10);
    EXPECT_FALSE(emRef);
}

}  // namespace
}  // namespace game::test
