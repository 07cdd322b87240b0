// One-way platforms with real physics: landing from above, passing up from below, dropping
// through, the keep-state band, the ledge grab and the watcher that hears where the hero is.
#include "combat/platform/platform_script.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

// Records what a platform reports.
struct Watcher : eng::ComponentOf<Watcher>, PlatformWatcher {
    eng::ObjectRef current;
    int reports = 0;
    void setCurrentPlatform(eng::ObjectRef g) override {
        current = g;
        ++reports;
    }
};

struct PlatformTest : UtilityFixture {
    PlatformScript* plat = nullptr;
    eng::Object* solid = nullptr;

    // A platform 60 wide whose top is at y 0, with a ledge trigger hanging 30 below it.
    void build(eng::Vec2 heroFeet, bool body = true) {
        makeHero(heroFeet, body);
        eng::Object& p = world->create("Platform");
        p.setPosition(eng::Vec2{0, 0});
        auto& ledge = p.add<eng::BoxCollider2D>();
        ledge.isTrigger = true;
        ledge.size = {70, 30};
        ledge.offset = {0, -15};
        solid = &world->create("Solid", &p);
        solid->setLayer(PlatformScript::kLayer);
        auto& box = solid->add<eng::BoxCollider2D>();
        box.size = {60, 2};
        box.offset = {0, -1};
        plat = &p.add<PlatformScript>();
        plat->hero = hero->ref();
        plat->ColliderObj = solid->ref();
        plat->PlatformParent = p.ref();
    }
    float heroY() const { return hero->position().y; }
};

TEST_F(PlatformTest, FallingFromAboveLandsOnIt) {
    build({0, 30});
    step(120);
    EXPECT_TRUE(solid->activeSelf());
    EXPECT_NEAR(heroY(), 0, 0.5f);
}

TEST_F(PlatformTest, JumpingUpFromBelowPassesAndBecomesSolidOnlyAt1Point5Above) {
    build({0, -30});
    hero->get<eng::Rigidbody2D>()->setVelocity({0, 200});
    bool sawSolidTooLow = false, sawPassBelow = false;
    for (int i = 0; i < 180; ++i) {
        step();
        float r = heroY();
        if (r < 1.5f && r > -0.5f && hero->get<eng::Rigidbody2D>()->velocity().y > 0 &&
            solid->activeSelf())
            sawSolidTooLow = true;
        if (r <= -0.5f && !solid->activeSelf()) sawPassBelow = true;
    }
    EXPECT_TRUE(sawPassBelow);
    EXPECT_FALSE(sawSolidTooLow);
    EXPECT_TRUE(solid->activeSelf());
    EXPECT_NEAR(heroY(), 0, 0.5f);  // came down on top of it
}

TEST_F(PlatformTest, BetweenTheMarksTheSolidKeepsItsState) {
    build({0, 1}, false);  // no body: the hero stays 1 above the top
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        solid->setActive(on);
        step(5);
        EXPECT_EQ(solid->activeSelf(), on);
    }
}

TEST_F(PlatformTest, DroppingThroughSwitchesItOff) {
    build({0, 10});
    step(90);
    ASSERT_NEAR(heroY(), 0, 0.5f);
    hc().OnPlatDown = true;
    step(30);
    EXPECT_FALSE(solid->activeSelf());
    EXPECT_LT(heroY(), -5);
}

TEST_F(PlatformTest, LedgeGrabFromBelowAndTheWatcher) {
    build({0, -25}, false);
    eng::Object& ra = world->create("Watcher");
    auto& w = ra.add<Watcher>();
    plat->Ra = ra.ref();
    // A body-less hero needs a trigger of his own to be heard.
    auto& feet = hero->add<eng::BoxCollider2D>();
    feet.isTrigger = true;
    feet.size = {8, 22};
    feet.offset = {0, 11};
    step(3);
    EXPECT_TRUE(plat->CliffReady);
    EXPECT_EQ(w.current.get(), &plat->object());
    EXPECT_FALSE(solid->activeSelf());

    hc().cliffing = true;
    step();
    EXPECT_FALSE(plat->CliffReady);
    EXPECT_NEAR(heroY(), 0, 1e-4);
    EXPECT_TRUE(solid->activeSelf());

    hero->setPosition(eng::Vec2{200, 0});
    step(3);
    EXPECT_FALSE(w.current);
    EXPECT_FALSE(plat->CliffReady);
}

}  // namespace
}  // namespace game::test
