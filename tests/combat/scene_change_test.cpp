// The changes a fight's stage makes to the scene around it, on a real world: scenery shown and
// hidden, a floor whose colliders go (a body on it falls through), a collapse's state machine
// switched on, and the ambience, music and footsteps swapped.
#include "combat/utility/scene_change.h"
#include "combat_fixture.h"
#include "hero/hero_sensors.h"

namespace game::test {
namespace {

struct SceneChange : CombatFixture {
    void SetUp() override { makeHero({0, 40}); }
};

TEST_F(SceneChange, AStageSwitchesScenerySoundsAndTheFloorItself) {
    eng::Object& sky = point("StormSky", {0, 0});
    sky.setActive(false);
    eng::Object& backdrop = point("ClearSky", {0, 0});
    eng::Object& platform = point("Bridge", {0, 0});
    auto& collapse = platform.add<eng::Animator>();
    collapse.setEnabled(false);

    eng::Object& floor = triggerBox("Floor", "Ground", {0, -5}, {200, 10});
    floor.get<eng::BoxCollider2D>()->isTrigger = false;
    auto& steps = floor.add<HeroSteps>();
    steps.step_1 = sound("dry_1");
    eng::Object& crate = point("Crate", {0, 5});
    crate.add<eng::Rigidbody2D>().gravityScale = 1;
    crate.add<eng::BoxCollider2D>().size = {4, 4};

    eng::Object& ambience = point("Ambience", {0, 0});
    auto& wind = ambience.add<eng::AudioSource>();
    wind.loop = wind.playOnAwake = true;
    wind.clip = sound("calm");
    hc->AmbientSound_1 = &ambience;
    eng::Object& cam = point("Camera", {0, 0});
    auto& music = cam.add<eng::AudioSource>();
    music.clip = sound("stage_1");
    music.setEnabled(false);  // the fight's music is off while the stage changes
    hc->cam = &cam;
    step(30);
    ASSERT_NEAR(crate.position().y, 2, 0.5f) << "it rests on the floor";

    const eng::SoundRef storm = sound("storm"), stage2 = sound("stage_2"), wet1 = sound("wet_1"),
                        wet3 = sound("wet_3");
    scenery::show(&sky, true);
    scenery::show(&backdrop, false);
    scenery::runAnimator(&platform);
    scenery::switchParts<eng::Collider>(&floor, false);
    scenery::swapAmbience(*hc, storm);
    scenery::swapMusic(*hc, stage2);
    scenery::swapSteps(&floor, wet1, sound("wet_2"), wet3);

    EXPECT_TRUE(sky.activeSelf());
    EXPECT_FALSE(backdrop.activeSelf());
    EXPECT_TRUE(collapse.enabled());
    EXPECT_TRUE(floor.activeSelf()) << "the floor is still drawn";
    EXPECT_EQ(wind.clip, storm);
    EXPECT_TRUE(wind.enabled());
    EXPECT_EQ(music.clip, stage2);
    EXPECT_TRUE(music.enabled()) << "the new stage's music is on";
    EXPECT_EQ(steps.step_1, wet1);
    EXPECT_EQ(steps.step_3, wet3);
    step(30);
    EXPECT_LT(crate.position().y, -10) << "nothing holds it up now";
}

TEST_F(SceneChange, EmptyReferencesAreHarmless) {
    const eng::ObjectRef none;
    scenery::show(none, true);
    scenery::runAnimator(none);
    scenery::switchParts<eng::Collider>(none, false);
    scenery::swapAmbience(*hc, sound("storm"));  // the scene has no ambience
    scenery::swapMusic(*hc, sound("stage_2"));
    scenery::swapSteps(none, {}, {}, {});
    step();
}

}  // namespace
}  // namespace game::test
