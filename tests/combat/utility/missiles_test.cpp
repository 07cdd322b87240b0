// Missiles that move by themselves: the homing missile, the one that hovers beside a body until
// it launches, and the runners that travel along the floor until an arena edge ends them.
#include <cmath>

#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "utility_fixture.h"

namespace game::test {
namespace {

constexpr float kStep = 1.0f / 60;
// A heading straight up in the plane of play, its up axis in the plane too (as the random
// start heading (r, 90, 0) has it).
const eng::Vec3 kUp{270, 90, 0};

float angleBetween(const eng::Vec3& a, const eng::Vec3& b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// The template's layout: a root holding the hitbox (the missile object, with its EnemyDamage
// and the homing part) and, beside it, the moving part.
struct Homing : UtilityFixture {
    eng::Object* missile = nullptr;
    eng::Object* mover = nullptr;
    GullveigMagicMissile* homing = nullptr;

    void SetUp() override { makeHero({100, 0}); }
    // A live missile at `at` whose moving part heads along `euler`, handed the hero.
    void spawn(eng::Vec2 at, eng::Vec3 euler, float speed, float speedRot, bool childPart = false) {
        eng::Object& root = world->create("Missile");
        missile = &world->create("Hitbox", &root);
        missile->setPosition(at);
        missile->add<EnemyDamage>().hero = hero->ref();
        mover = &world->create("Heading", childPart ? missile : &root);
        mover->setPosition(at);
        mover->setEuler(euler);
        homing = &missile->add<GullveigMagicMissile>();
        homing->moveObject = mover->ref();
        homing->speed = speed;
        homing->speedRot = speedRot;
        homing->NotRotate = true;
    }
    eng::Vec3 toHero() const { return centre->position() - mover->position(); }
};

TEST_F(Homing, ItTurnsAtItsRateAndReachesTheHero) {
    // Heading straight up, the hero 100 to the right: a rate of 3 turns it round to him.
    spawn({0, 0}, kUp, 60, 3);
    step();
    EXPECT_EQ(homing->target().get(), hero) << "the hero comes from its own hitbox";
    EXPECT_NEAR(mover->forward().y, 1, 0.02f);
    // One step moves it on, then turns it by 3/60 of what is left toward the hero.
    const eng::Vec3 next = mover->position() + mover->forward() * (60 * kStep);
    const float left = angleBetween(mover->forward(), centre->position() - next);
    step();
    EXPECT_NEAR(angleBetween(mover->forward(), toHero()), left * (1 - 3 * kStep), 1e-3f);
    float nearest = 1e9f;
    for (int i = 0; i < 300; ++i) {
        step();
        nearest = std::min(nearest, glm::length(toHero()));
        // The missile object rides on its moving part, which lies in the plane of play.
        EXPECT_NEAR(glm::length(missile->position() - mover->position()), 0, 1e-4f);
        EXPECT_EQ(mover->position().z, 0);
    }
    EXPECT_LT(nearest, 3) << "it homes onto his centre";
}

TEST_F(Homing, RateZeroFliesStraightAndAFullRatePointsAtHimEveryStep) {
    spawn({0, 0}, kUp, 60, 0);
    step(60);
    EXPECT_NEAR(mover->position().x, 0, 1e-3f);
    EXPECT_NEAR(mover->position().y, 60, 0.1f);
    spawn({0, 0}, kUp, 30, 60);  // 60 x 1/60: all of the turn in a step
    step(2);
    EXPECT_NEAR(angleBetween(mover->forward(), toHero()), 0, 1e-3f);
}

TEST_F(Homing, AChildMovingPartIsNotCarriedTwice) {
    spawn({0, 0}, kUp, 60, 0, true);
    step(60);
    EXPECT_NEAR(mover->position().y, 60, 0.1f);
    EXPECT_NEAR(missile->position().y, 60, 0.1f);
}

TEST_F(Homing, ItsStartHeading) {
    // Aimed at the hero's centre; kept over that when the spawner set NotRotate; random in
    // the plane of play otherwise.
    for (auto [notRotate, aim] : {std::pair{false, true}, {true, true}, {false, false}}) {
        SCOPED_TRACE(std::string(notRotate ? "kept" : "") + (aim ? " aimed" : " random"));
        spawn({0, 0}, kUp, 0, 0);
        homing->NotRotate = notRotate;
        homing->startRotateHero = aim;
        step();
        const eng::Vec3 f = mover->forward();
        if (notRotate) {
            EXPECT_NEAR(f.y, 1, 1e-4f);
        } else if (aim) {
            EXPECT_NEAR(angleBetween(f, toHero()), 0, 1e-3f);
        }
        EXPECT_NEAR(f.z, 0, 1e-4f);
    }
}

// --- the missile that hovers beside a body --------------------------------------------------

struct Hover : UtilityFixture {
    eng::Object* body = nullptr;
    eng::Object* copy = nullptr;
    eng::Object* shot = nullptr;
    HoverMissile* hover = nullptr;

    void SetUp() override {
        makeHero({200, 0});
        body = &point("Body", {0, 0});
        copy = &world->create("IceMissile");
        copy->add<ObjDestroy>().setEnabled(false);
        copy->get<ObjDestroy>()->TimerOn = true;
        copy->get<ObjDestroy>()->timeToDestroy = 5;
        eng::Object& aim = world->create("Aim", copy);
        eng::Object& turn = world->create("Turn", &aim);
        turn.setLocalEuler({0, -90, 0});  // the flying part's right axis along the aim
        shot = &world->create("Shard", copy);
        shot->add<EnemyDamage>();
        auto& c = shot->add<eng::CircleCollider2D>();
        c.isTrigger = true;
        c.setEnabled(false);
        auto& move = shot->add<ObjectMove>();
        move.speedX = 120;
        move.setEnabled(false);
        hover = &copy->add<HoverMissile>();
        hover->hero = hero->ref();
        hover->body = body->ref();
        hover->missile = shot->ref();
        hover->lookAtObj = aim.ref();
        hover->transformRotation = turn.ref();
        hover->posX = -10;
        hover->posY = 20;
    }
};

TEST_F(Hover, ItFollowsTheBodyUntilTheHeroIsNearThenLaunchesOnceAtHim) {
    step();
    EXPECT_EQ(shot->get<EnemyDamage>()->hero.get(), hero);
    for (int i = 0; i < 120; ++i) {  // two seconds, the hero out of reach
        body->setPosition(eng::Vec2{i * 0.5f, i * 0.25f});
        step();
    }
    EXPECT_TRUE(hover->enabled()) << "still waiting: the hero is 200 away";
    EXPECT_NEAR(copy->position().x, body->position().x - 10, 0.6f);
    EXPECT_NEAR(copy->position().y, body->position().y + 20, 0.3f);
    EXPECT_FALSE(shot->get<eng::CircleCollider2D>()->enabled());

    hero->setPosition(eng::Vec2{copy->position().x + 60, copy->position().y - 11});
    step();
    EXPECT_FALSE(hover->enabled());
    EXPECT_TRUE(shot->get<eng::CircleCollider2D>()->enabled());
    EXPECT_TRUE(shot->get<ObjectMove>()->enabled());
    EXPECT_TRUE(copy->get<ObjDestroy>()->enabled());
    // Its right axis points at the hero's centre as it was at the launch.
    EXPECT_NEAR(angleBetween(shot->right(), centre->position() - shot->position()), 0, 0.02f);
    const eng::Vec3 left = copy->position();
    body->setPosition(eng::Vec2{-100, 0});
    step(10);
    EXPECT_NEAR(copy->position().x, left.x, 1e-4f) << "it follows the body no more";
}

// --- runners along the floor ----------------------------------------------------------------

struct Runners : UtilityFixture {
    eng::Object* runner = nullptr;
    void SetUp() override {
        makeHero({0, 0});
        eng::Object& blast = makeTemplate("Blast");
        runner = &makeTemplate("Runner", false);
        runner->add<eng::BoxCollider2D>().isTrigger = true;
        auto& sp = runner->add<EnemyDamageSpawner>();
        sp.missile = blast.ref();
        sp.speed = 120;
        sp.SpawnCycle = 0.2f;
        sp.startSpawn = true;
        sp.rightDestr = true;  // as the template is drawn: heading right
        for (auto [name, tag, x] : {std::tuple{"EdgeLeft", "EnemyDecor_1", -226.0f},
                                    {"EdgeRight", "EnemyDecor_2", 226.0f}}) {
            eng::Object& e = point(name, {x, -100});
            e.setTag(tag);
            auto& box = e.add<eng::BoxCollider2D>();
            box.isTrigger = true;
            box.size = {80, 260};
        }
    }
};

TEST_F(Runners, BothWaysFromOnePointEachEndsAtTheEdgeItHeadsFor) {
    EnemyDamageSpawner* right = spawnRunner(*world, *runner, {20, -200}, true, hero->ref());
    EnemyDamageSpawner* left = spawnRunner(*world, *runner, {20, -200}, false, hero->ref());
    ASSERT_TRUE(right && left);
    EXPECT_FALSE(left->rightDestr);
    eng::ObjectRef r = right->object().ref(), l = left->object().ref();
    step();
    EXPECT_EQ(copiesOf("Blast").size(), 2u);
    EXPECT_EQ(copiesOf("Blast")[0]->get<EnemyDamage>()->hero.get(), hero);
    step(60);  // 120 units out each way: neither edge yet
    ASSERT_TRUE(r && l);
    EXPECT_NEAR(r->position().x, 142, 2.5f);
    EXPECT_NEAR(l->position().x, -102, 2.5f);
    EXPECT_NEAR(l->position().y, -200, 1e-3f) << "along the floor";
    step(60);
    EXPECT_FALSE(r);
    EXPECT_FALSE(l);
}

TEST_F(Runners, ARunnerTurnedRoundWithItsFlagUnchangedStillEndsAtTheEdgeAhead) {
    // A copy turned to head left whose rightDestr the spawner forgot to clear.
    eng::Object& copy = spawnWithHero(*world, *runner, {0, -200, 0},
                                      eng::eulerDegrees({0, 180, 0}), hero->ref());
    eng::ObjectRef ref = copy.ref();
    step(150);
    EXPECT_FALSE(ref) << "it would have run on out of the arena";
}

}  // namespace
}  // namespace game::test
