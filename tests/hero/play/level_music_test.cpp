// The training ground's music: the level track plays on the camera's source (where the fight
// code reads it as the level's music), and the mirror image's fight swaps in a track of its own
// and gives the level's back when it falls.
#include <gtest/gtest.h>

#include "combat/enemy_stats.h"
#include "combat/mirror/doppelganger_cont.h"
#include "engine/audio/audio_source.h"
#include "field.h"

namespace {

TEST(LevelMusic, TheTrainingGroundsMusicIsOnTheCameraAndTheMirrorFightSwapsIt) {
    app::SessionConfig c;
    c.contentRoots = {THEO_CONTENT_DIR};
    app::Session s(c);
    s.loadScene("training/scene");
    s.tick(eng::InputFrame{});
    const eng::SoundRef level = s.library().assets().sound("training/music/training");
    ASSERT_TRUE(level);

    eng::Object* cam = s.world().find("CameraRig/Shaker/cam");
    ASSERT_NE(cam, nullptr);
    auto* music = cam->get<eng::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, level);
    EXPECT_TRUE(music->playOnAwake && music->loop && music->isActiveAndEnabled());

    eng::Object* mirror = s.world().find("Mirror");
    ASSERT_NE(mirror, nullptr);
    auto* dc = mirror->get<game::DoppelgangerCont>();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->levelMusic(), level) << "the fight took no level music from the camera";
    ASSERT_TRUE(dc->BossMusic);
    EXPECT_NE(dc->BossMusic, level) << "the fight's track must be its own";

    dc->START_END();  // the intro's end: its own track
    EXPECT_EQ(music->clip, dc->BossMusic);
    EXPECT_TRUE(music->isActiveAndEnabled());
    mirror->get<game::EnemyStats>()->health = 0;
    dc->DMG(60, 0, false);  // the blow that fells it: the level's track comes back
    EXPECT_EQ(music->clip, level);
}

}  // namespace
