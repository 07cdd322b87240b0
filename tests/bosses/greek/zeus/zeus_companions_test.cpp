// Zeus's two companions on the small summit: the storm cloud (its glide over the hero, its
// volleys only while he waits or reels, its death by its own health or with his bar, its
// shorter wait in the storm) and the lightning turret (its barrel on the hero, its shots).
#include <cmath>

#include "zeus_fixture.h"

namespace game::test {
namespace {

struct ZeusCompanions : ZeusFixture {
    eng::Object* cloudObj = nullptr;
    CloudCont* cloud = nullptr;

    // His ultimate in `stage`: the cloud made over him, gathered and gliding.
    void summon(int stage) {
        boss->stage = stage;
        boss->StopAction();
        boss->setAttack(Z::kUltimate, true);
        event("ATTACK_ACTION", 0);
        ASSERT_TRUE(boss->cloudLives());
        cloudObj = boss->currentCloud.get();
        cloud = cloudObj->get<CloudCont>();
        step();
        cloud->START_END();
        boss->ATTACK_OFF();
    }
    void fire(int number) { call(*cloud, "SPAWN_MISSILE", number); }
};

TEST_F(ZeusCompanions, TheCloudGlidesOverTheHeroAtACappedSpeed) {
    begin();
    summon(1);
    EXPECT_NEAR(cloudObj->position().y, level->position().y + 60, 0.01f);
    // The hero far to the right: it closes at speed + 50 / 1.5 per second, no faster.
    hero->setPosition(eng::Vec2{cloudObj->position().x + 300, kFloorY});
    cloud->cooldownTimer = -100;  // no volley in the way
    float x0 = cloudObj->position().x;
    float t = seconds(1);
    EXPECT_NEAR((cloudObj->position().x - x0) / t, cloud->speed + 50 / 1.5f, 1.5f);
    // Within 2 of his x it hovers.
    hero->setPosition(eng::Vec2{cloudObj->position().x + 1, kFloorY});
    step();
    x0 = cloudObj->position().x;
    step(10);
    EXPECT_FLOAT_EQ(cloudObj->position().x, x0);
}

TEST_F(ZeusCompanions, TheCloudStrikesOnlyWhileZeusWaitsOrReels) {
    begin();
    summon(1);
    hero->setPosition(eng::Vec2{cloudObj->position().x, kFloorY});
    boss->cooldown = false;  // he is in a move of his own
    boss->DmgTaken = boss->Stunned = false;
    cloud->cooldownTimer = 100;
    step(5);
    EXPECT_FALSE(cloud->Attack_1 || cloud->Attack_2);
    boss->DmgTaken = true;  // reeling
    step();
    EXPECT_TRUE(cloud->Attack_1 || cloud->Attack_2);
    // Its volleys: the arched fan of five, the spears of three, nothing for a number it has no
    // volley for.
    struct Row {
        int stage, number, balls, spears;
    };
    const Row rows[] = {{1, 1, 5, 0}, {1, 7, 5, 0}, {3, 7, 0, 3}, {1, 8, 5, 0},
                        {2, 8, 0, 3}, {1, 9, 0, 3}, {1, 4, 0, 0}, {1, 10, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "stage " << r.stage << " number " << r.number);
        cloud->stage = r.stage;
        int b = countLive("CloudBall"), s = countLive("CloudSpear");
        fire(r.number);
        EXPECT_EQ(countLive("CloudBall") - b, r.balls);
        EXPECT_EQ(countLive("CloudSpear") - s, r.spears);
    }
}

TEST_F(ZeusCompanions, InTheStormTheCloudWaitsLessBetweenVolleys) {
    begin();
    for (int stage : {1, 2, 3}) {
        SCOPED_TRACE(stage);
        summon(stage);
        float wait = cloud->cooldownDuration;
        EXPECT_FLOAT_EQ(wait, cloud->sceneWait - (stage == 2 ? 1.5f : 0.0f));
        EXPECT_FLOAT_EQ(cloud->cooldownTimer, wait);  // the first volley needs no wait
        cloudObj->get<EnemyStats>()->health = 0;
        cloud->DMG(1, 0, false);
    }
}

TEST_F(ZeusCompanions, TheCloudDiesByItsOwnHealthOrWithHisBar) {
    begin();
    summon(1);
    // Its own health: struck to zero, it dies and empties his cloud.
    auto* cs = cloudObj->get<EnemyStats>();
    cs->health = 0;
    cloud->DMG(10, 0, false);
    EXPECT_TRUE(cloud->Dead);
    EXPECT_FALSE(boss->cloudLives());
    EXPECT_TRUE(cloudObj->get<eng::Animator>()->getBool("Dead"));
    // His bar: a new cloud dies with it at once and keeps its health at zero.
    boss->StopAction();
    hitTo(0.5f);
    summon(1);
    emptyBar();
    step();
    EXPECT_TRUE(cloud->Dead);
    EXPECT_FLOAT_EQ(cloudObj->get<EnemyStats>()->health, 0);
    EXPECT_FALSE(boss->cloudLives());
    // A dead cloud shoots nothing.
    int before = countLive("CloudBall");
    fire(1);
    EXPECT_EQ(countLive("CloudBall"), before);
}

TEST_F(ZeusCompanions, TheTurretAimsAtTheHeroAndShootsWithHim) {
    begin();
    boss->setAttack(Z::kTurret, true);
    event("ATTACK_ACTION", 0);
    eng::Object* gun = findLive("Turret");
    ASSERT_NE(gun, nullptr);
    step();
    auto* g = gun->get<ZeusLightningGun>();
    eng::Object* barrel = g->lookatObj.get();
    eng::Vec3 aim = hc->CenterHero->position() - barrel->position();
    eng::Vec3 fwd = barrel->forward();
    float cosA = (aim.x * fwd.x + aim.y * fwd.y) /
                 std::sqrt((aim.x * aim.x + aim.y * aim.y) * (fwd.x * fwd.x + fwd.y * fwd.y));
    EXPECT_GT(cosA, 0.999f);
    call(*g, "InstMissile");
    eng::Object* shot = findLive("TurretShot");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->get<EnemyDamage>()->hero.get(), hero);
    EXPECT_EQ(played("TurretShotSound"), 1);
}

}  // namespace
}  // namespace game::test
