// The landing-spawn arrow: what it leaves on each surface by its flags, once, and the slime
// that finds its witch through the hut.
#include "combat/utility/landing_spawn.h"
#include "combat/utility/event_relays.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

// Only the Spike template carries a playSoundEvent, so the relay hand-over can be checked on
// spikes but not on walls. Each test lays its surfaces first, puts an arrow on them, and then
// steps the world so that the arrow can react.
struct LandingTest : UtilityFixture {
    eng::Object* spike = nullptr;
    eng::Object* wall = nullptr;

    void SetUp() override {
        makeHero({200, 0});
        spike = &makeTemplate("Spike");
        spike->add<playSoundEvent>();
        wall = &makeTemplate("Wall");
    }
    // The box is centred on `at`, so a surface at y 0 fills y -2 to 2 and reaches 20 to either
    // side.
    eng::Object& surface(const char* tag, eng::Vec2 at) {
        eng::Object& s = world->create(std::string("Surface-") + tag);
        s.setTag(tag);
        s.setPosition(at);
        s.add<eng::BoxCollider2D>().size = {40, 4};
        return s;
    }
    // An arrow already overlapping whatever lies at `at`.
    SkadiArrow& arrow(eng::Vec2 at, float tilt = 0) {
        eng::Object& a = world->create("Arrow");
        a.setPosition(at);
        a.setEuler({0, 0, tilt});
        // An untilted arrow at y 1 covers y 0 to 2, inside a surface at y 0, so the contact needs
        // no flight.
        auto& box = a.add<eng::BoxCollider2D>();
        box.size = {2, 2};
        box.isTrigger = true;
        a.add<EnemyDamage>().hero = hero->ref();
        auto& sa = a.add<SkadiArrow>();
        sa.Spike = spike->ref();
        sa.SpikeWall = wall->ref();
        return sa;
    }
};

TEST_F(LandingTest, WhatEachFlagLeavesOnEachSurface) {
    // One bit each, so a row can combine them: OnlyWall | Platforms is 9 and sets two of the
    // arrow's switches at once.
    enum Flag { None = 0, OnlyWall = 1, OnlyGround = 2, Fire = 4, Platforms = 8 };
    struct Case {
        int flags;
        const char* tag;
        const char* spawn;  // nullptr: nothing, and the arrow flies on
        float facing;       // about the vertical axis
        bool arrowTilt;     // takes the arrow's own rotation
    };
    // Rows that differ in one flag pin down its effect. A PlatformMissileDestr surface gets
    // nothing with 0 and a Spike with 8; adding OnlyWall (9) turns that into a Wall, while adding
    // Fire (12) leaves nothing again.
    const Case cases[] = {
        {None, "Ground", "Spike", 0, false},
        {None, "EnemyDecor_1", "Wall", 180, false},
        {None, "EnemyDecor_2", "Wall", 0, false},
        {None, "PlatformMissileDestr", nullptr, 0, false},
        {Platforms, "PlatformMissileDestr", "Spike", 0, false},
        {None, "Untagged", nullptr, 0, false},
        {OnlyWall, "Ground", "Wall", 0, true},
        {OnlyWall | Platforms, "PlatformMissileDestr", "Wall", 0, true},
        {OnlyWall, "EnemyDecor_1", nullptr, 0, false},
        {OnlyGround, "Ground", "Spike", 0, false},
        {OnlyGround, "EnemyDecor_2", nullptr, 0, false},
        {Fire, "Ground", "Wall", 0, true},
        {Fire | Platforms, "PlatformMissileDestr", nullptr, 0, false},
        {Fire, "EnemyDecor_2", nullptr, 0, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " flags " + std::to_string(c.flags));
        // Surfaces of earlier rows stay in the world. At 100 apart and 40 wide they leave gaps of
        // 60, so an arrow touches just its own row's surface.
        x += 100;
        surface(c.tag, {x, 0});
        SkadiArrow& a = arrow({x, 1}, 30);
        a.OnlyWall = c.flags & OnlyWall;
        a.OnlyGround = c.flags & OnlyGround;
        a.NeithFireArrow = c.flags & Fire;
        a.PlatformMissileDestr = c.flags & Platforms;
        // Taken before the steps because a landing destroys the arrow. From then on `a` may
        // dangle, while the reference simply tests false.
        eng::ObjectRef arrowRef = a.object().ref();
        // Copies left by earlier rows are not removed, so each row compares against the count just
        // before its own steps.
        size_t spikes = copiesOf("Spike").size(), walls = copiesOf("Wall").size();
        step(2);

        auto nowSpikes = copiesOf("Spike"), nowWalls = copiesOf("Wall");
        if (!c.spawn) {
            EXPECT_EQ(nowSpikes.size(), spikes);
            EXPECT_EQ(nowWalls.size(), walls);
            EXPECT_TRUE(arrowRef);
            if (arrowRef) world->destroy(arrowRef.get());
            continue;
        }
        EXPECT_FALSE(arrowRef);
        auto& grown = std::string(c.spawn) == "Spike" ? nowSpikes : nowWalls;
        ASSERT_EQ(grown.size(), (std::string(c.spawn) == "Spike" ? spikes : walls) + 1);
        // Taking the last entry as the new copy relies on copiesOf listing objects in creation
        // order.
        eng::Object* made = grown.back();
        EXPECT_EQ(made->get<EnemyDamage>()->hero.get(), hero);
        eng::Vec3 e = made->euler();
        // The arrow was tilted by 30 about z. A copy either takes over that angle or stays at z 0
        // and is turned about y, by 180 for EnemyDecor_1.
        if (c.arrowTilt) {
            EXPECT_NEAR(e.z, 30, 1e-3);
        } else {
            EXPECT_NEAR(e.y, c.facing, 1e-3);
            EXPECT_NEAR(e.z, 0, 1e-3);
        }
    }
}

// The arrow covers y 0 to 2 and so overlaps both the ground (-2 to 2) and the edge (-1 to 3).
// Without flags either one alone would leave a copy. The sum of both kinds must be 1, whichever
// surface is met first.
TEST_F(LandingTest, GroundAndEdgeInOneStepSpawnOnlyOnce) {
    surface("Ground", {0, 0});
    surface("EnemyDecor_2", {0, 1});
    arrow({0, 1});
    step(3);
    EXPECT_EQ(copiesOf("Spike").size() + copiesOf("Wall").size(), 1u);
}

TEST_F(LandingTest, GroundSpikeHandsTheHeroToItsRelay) {
    surface("Ground", {0, 0});
    SkadiArrow& a = arrow({0, 1});
    a.OnlyGround = true;
    // Set well away from the arrow at (0, 1), so the position checks show that the spike appears
    // at SpikeSpawn and not where the arrow landed.
    eng::Object& at = point("SpikeSpawn", {3, -2});
    a.SpikeSpawn = at.ref();
    step(2);
    auto spikes = copiesOf("Spike");
    ASSERT_EQ(spikes.size(), 1u);
    EXPECT_EQ(spikes[0]->get<playSoundEvent>()->hero.get(), hero);
    EXPECT_NEAR(spikes[0]->position().x, 3, 1e-4);
    EXPECT_NEAR(spikes[0]->position().y, -2, 1e-4);
}

// Stand-ins for the hut's fight: a slime that records its parents, a hut that names its witch.
struct TestSlime : eng::ComponentOf<TestSlime>, SlimeParents {
    eng::ObjectRef hero, hut, witch, Hitbox;
    // The arguments come as hero, hut, witch. Each is kept apart so that a swapped pair shows up
    // in the checks.
    void adoptSlime(eng::ObjectRef h, eng::ObjectRef i, eng::ObjectRef b) override {
        hero = h;
        hut = i;
        witch = b;
    }
    eng::ObjectRef slimeHitbox() const override { return Hitbox; }
};
struct TestHut : eng::ComponentOf<TestHut>, SlimeHome {
    eng::ObjectRef Baba;
    eng::ObjectRef slimeWitch() const override { return Baba; }
};

TEST_F(LandingTest, SlimeWithoutAWitchTakesHerFromTheHut) {
    // Bound so that a copy re-points its hitbox link into itself.
    types.add<TestSlime>("TestSlime").field("Hitbox", &TestSlime::Hitbox);
    eng::Object& slime = makeTemplate("Slime", false);
    auto& ts = slime.add<TestSlime>();
    eng::Object& hitbox = world->create("SlimeHitbox", &slime);
    auto& hitDmg = hitbox.add<EnemyDamage>();
    eng::Object& splash = makeTemplate("Splash", false);
    hitDmg.MissileDestrEffect = splash.ref();
    ts.Hitbox = hitbox.ref();

    eng::Object& witch = world->create("Witch");
    eng::Object& hut = world->create("Hut");
    hut.add<TestHut>().Baba = witch.ref();

    surface("Ground", {0, 0});
    SkadiArrow& a = arrow({0, 1});
    a.OnlyGround = true;
    a.Slime = true;
    a.Spike = slime.ref();
    // The arrow is given the hut but no witch, so the slime's witch has to be asked for through
    // slimeWitch().
    a.izbaObj = hut.ref();
    step(2);

    auto slimes = copiesOf("Slime");
    ASSERT_EQ(slimes.size(), 1u);
    auto* made = slimes[0]->get<TestSlime>();
    EXPECT_EQ(made->hero.get(), hero);
    EXPECT_EQ(made->hut.get(), &hut);
    EXPECT_EQ(made->witch.get(), &witch);
    // The copy's own hitbox (re-pointed into the copy) is armed with the hero.
    ASSERT_TRUE(made->Hitbox);
    EXPECT_NE(made->Hitbox.get(), &hitbox);
    EXPECT_EQ(made->Hitbox->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_EQ(copiesOf("Splash").size(), 1u);
}

}  // namespace
}  // namespace game::test
