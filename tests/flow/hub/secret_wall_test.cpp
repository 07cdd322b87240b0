// The secret wall: broken by a blade or a missile only, its gold paid once, and a gold left
// behind in a visit that ended too soon offered again in the next.
#include "engine/render/sprite_renderer.h"
#include "flow/portal/secret_gold.h"
#include "hub_fixture.h"

namespace game::test {
namespace {

struct SecretWall : HubFixture {
    SecretGold* wall = nullptr;
    SecretGold* pickup = nullptr;
    eng::Object* effect = nullptr;
    eng::Object* numberTmpl = nullptr;

    // The wall at x = 0 and its gold at x = 60, then the first tick.
    void buildWall(float heroX = kAway) {
        build(heroX);
        eng::Object& g = triggerAt("Gold", 60);
        pickup = &g.add<SecretGold>();
        pickup->hero = hero;
        g.setActive(false);
        eng::Object& w = triggerAt("Wall", 0);
        w.add<eng::SpriteRenderer>().setEnabled(false);
        wall = &w.add<SecretGold>();
        wall->itsWall = true;
        wall->hero = hero;
        wall->gold = &g;
        effect = &world->create("Burst");
        effect->setActive(false);
        wall->Destr = effect;
        numberTmpl = &world->create("PlusGold", &world->templateRoot());
        numberTmpl->add<eng::Text>();
        hs->StrongDamageText = numberTmpl;
        eng::Object& worldCanvas = world->create("WorldCanvas");
        hs->WorldCanvasSpawnParent = &world->create("SpawnParent", &worldCanvas);
        begin();
    }
    // A collider with `tag` placed over the wall for two steps.
    void strike(const std::string& tag, float x = 0) {
        eng::Object& o = world->create("Striker");
        o.setTag(tag);
        o.setPosition(eng::Vec3(x, 20, 0));
        auto& c = o.add<eng::BoxCollider2D>();
        c.size = {6, 6};
        c.isTrigger = true;
        tick(2);
        world->destroy(&o);
        tick();
    }
    bool wallBrokenLook() const {
        return wall->object().get<eng::SpriteRenderer>()->enabled() &&
               !wall->object().get<eng::BoxCollider2D>()->enabled();
    }
    int numbersShown() const {
        int n = 0;
        world->forEachObject([&](eng::Object& o) {
            if (o.name() == "PlusGold" && !o.isTemplate() && !o.destroyed()) {
                ++n;
                EXPECT_EQ(o.get<eng::Text>()->text, "+1000");
            }
        });
        return n;
    }
};

TEST_F(SecretWall, TheHerosBodyDoesNotBreakItABladeDoes) {
    buildWall();
    walkTo(0);
    EXPECT_FALSE(wall->broken());
    EXPECT_FALSE(shown(wall->gold));
    walkTo(kAway);
    strike("Weapon");
    EXPECT_TRUE(wall->broken());
    EXPECT_TRUE(wallBrokenLook());
    EXPECT_TRUE(shown(wall->gold));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(reopened().getInt("SecretGold"), 1);
}

TEST_F(SecretWall, AMissileBreaksItAndTheGoldPaysOnce) {
    store().setInt("Gold", 250);
    buildWall();
    strike("Missile");
    ASSERT_TRUE(wall->broken());
    walkTo(60);
    walkTo(kAway);
    walkTo(60);
    EXPECT_EQ(hs->gold, 1250);
    EXPECT_FALSE(pickup->object().activeSelf());
    EXPECT_EQ(numbersShown(), 1);
    const eng::SettingsStore disk = reopened();
    EXPECT_EQ(disk.getInt("Gold"), 1250);
    EXPECT_EQ(disk.getInt("SecretGoldTaken"), 1);

    // Later visits: the wall stays broken, no gold comes back.
    buildWall();
    EXPECT_TRUE(wallBrokenLook());
    EXPECT_FALSE(shown(wall->gold));
    walkTo(60);
    EXPECT_EQ(hs->gold, 1250);
}

TEST_F(SecretWall, GoldLeftBehindInAVisitIsOfferedInTheNextOnce) {
    buildWall();
    strike("Weapon");
    ASSERT_TRUE(shown(wall->gold));
    // The visit ends before the gold is picked up.
    buildWall();
    EXPECT_TRUE(wallBrokenLook());
    EXPECT_TRUE(shown(wall->gold)) << "the gold must not be lost";
    walkTo(60);
    EXPECT_EQ(hs->gold, 1000);
    buildWall();
    EXPECT_FALSE(shown(wall->gold));
}

TEST_F(SecretWall, APurseNearItsBoundIsClampedNotWrapped) {
    store().setInt("Gold", HeroStats::kMaxGold - 10);
    buildWall();
    strike("Weapon");
    walkTo(60);
    EXPECT_EQ(hs->gold, HeroStats::kMaxGold);
}

}  // namespace
}  // namespace game::test
