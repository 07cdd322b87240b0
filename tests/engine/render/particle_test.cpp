// Particles: the same seed gives the same sparks, a paused world freezes them, and the count
// follows rate, burst and lifetime.
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace eng::test {
namespace {

struct Particles : RenderFixture {
    ParticleSystem& spawn(Vec3 at = {5, 5, 0}) {
        Object& o = world->create("sparks");
        o.setLocalPosition(at);
        auto& ps = o.add<ParticleSystem>();
        ps.rate = 60;
        ps.burst = 4;
        ps.speed = {2, 8};
        ps.angle = {0, 180};
        ps.lifetime = {0.4f, 0.6f};
        ps.gravity = 10;
        return ps;
    }
    std::vector<Vec2> run(uint64_t seed, int ticks) {
        makeWorld(seed);
        spawn();
        for (int i = 0; i < ticks; ++i) world->tick();
        build();
        std::vector<Vec2> corners;
        for (auto& q : list.world) corners.push_back(q.corners[0]);
        return corners;
    }
};

TEST_F(Particles, SameSeedSameParticlesAndOtherSeedsDiffer) {
    auto a = run(7, 20), b = run(7, 20), c = run(8, 20);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(Particles, EffectsDrawOnlyFromTheEffectsRandom) {
    makeWorld(3);
    uint64_t before = world->random().state();
    spawn();
    for (int i = 0; i < 10; ++i) world->tick();
    EXPECT_EQ(world->random().state(), before);
}

TEST_F(Particles, FrozenAtTimeScaleZeroUnlessUnscaled) {
    auto& scaled = spawn();
    auto& menu = spawn();
    menu.unscaled = true;
    for (int i = 0; i < 5; ++i) world->tick();
    auto snapshot = scaled.particles();
    Vec2 menuFirst = menu.particles().at(0).pos;

    world->time().timeScale = 0;
    for (int i = 0; i < 30; ++i) world->tick();
    ASSERT_EQ(scaled.particles().size(), snapshot.size());
    for (size_t i = 0; i < snapshot.size(); ++i) {
        EXPECT_EQ(scaled.particles()[i].pos, snapshot[i].pos);
        EXPECT_EQ(scaled.particles()[i].age, snapshot[i].age);
    }
    // Half a second of real time: the first ones have aged out and new ones came.
    ASSERT_FALSE(menu.particles().empty());
    EXPECT_NE(menu.particles().at(0).pos, menuFirst);
}

TEST_F(Particles, BurstRateLifetimeAndStop) {
    auto& ps = spawn();
    ps.playOnAwake = false;
    ps.lifetime = {1, 1};
    world->tick();
    EXPECT_EQ(ps.liveCount(), 0u);
    ps.play();
    EXPECT_EQ(ps.liveCount(), 4u);  // the burst
    for (int i = 0; i < 30; ++i) world->tick();  // half a second at 60 a second
    EXPECT_EQ(ps.liveCount(), 34u);
    ps.stop();
    for (int i = 0; i < 70; ++i) world->tick();  // everyone outlives its second
    EXPECT_EQ(ps.liveCount(), 0u);
    ps.emit(3);
    EXPECT_EQ(ps.liveCount(), 3u);
}

TEST_F(Particles, WorldSpaceStaysBehindAMovingEmitterLocalSpaceRidesAlong) {
    auto& inWorld = spawn({0, 0, 0});
    auto& onHand = spawn({0, 0, 0});
    for (auto* ps : {&inWorld, &onHand}) {
        ps->playOnAwake = false;
        ps->speed = {0, 0};
        ps->gravity = 0;
        ps->lifetime = {5, 5};
        ps->size = {1, 1};
    }
    onHand.space = ParticleSpace::Local;
    inWorld.emit(1);
    onHand.emit(1);
    inWorld.object().setLocalPosition({10, 0, 0});
    onHand.object().setLocalPosition({10, 0, 0});
    build();
    ASSERT_EQ(list.world.size(), 2u);
    // Both in the Effects layer at depth 0: submission order (world-space one first).
    EXPECT_NEAR((list.world[0].corners[0].x + list.world[0].corners[1].x) / 2, 0, 1e-4f);
    EXPECT_NEAR((list.world[1].corners[0].x + list.world[1].corners[1].x) / 2, 10, 1e-4f);
}

}  // namespace
}  // namespace eng::test
