// Around the fight: the per-scene setup, the training ground's exit, the end cut-scene's walker.
#include <algorithm>

#include "engine/physics/collider.h"
#include "flow/level_flow.h"
#include "flow/levels.h"
#include "level_fixture.h"

namespace game {
namespace {

using test::LevelFixture;

TEST_F(LevelFixture, SceneSetupByKindAndNumber) {
    struct Row {
        const char* what;
        bool hub, tutorial;
        int scene;
        eng::ReverbPreset reverb;
        bool barsShown;
    };
    using R = eng::ReverbPreset;
    const Row rows[] = {
        {"hub", true, false, 1, R::Hall, true},
        {"training ground", false, true, 2, R::Hall, false},
        {"valkyrie: stone corridor", false, false, 3, R::StoneCorridor, false},
        {"gryphon: forest", false, false, 4, R::Forest, false},
        {"hut: forest", false, false, 7, R::Forest, false},
        {"gullveig: stone corridor", false, false, 9, R::StoneCorridor, false},
        {"ammit: concert hall", false, false, 10, R::ConcertHall, false},
        {"neith: stone corridor", false, false, 13, R::StoneCorridor, false},
        {"skadi: forest", false, false, 16, R::Forest, false},
        {"bogatyrs: forest", false, false, 17, R::Forest, false},
        {"zeus keeps the scene's reverb", false, false, 22, R::Hall, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        sounds.setReverb(R::Hall);  // as the scene's own settings placed it
        hc->inHub = hc->inTutorial = false;
        canvas->loadingLevel = -1;
        eng::Object& o = world().create("Setup");
        o.setActive(false);
        auto& setup = o.add<HubOrLevel>();
        setup.hero = hero;
        setup.itsHub = r.hub;
        setup.itsTutorial = r.tutorial;
        setup.sceneNumber = r.scene;
        eng::Object* bars[3];
        for (int i = 0; i < 3; ++i) bars[i] = &world().create("Bar");
        setup.GoldBar = bars[0];
        setup.StarsBar = bars[1];
        setup.teleportBar = bars[2];
        o.setActive(true);
        // Before anything starts the hero knows where it stands, and a restart target is set.
        EXPECT_EQ(hc->inHub, r.hub);
        EXPECT_EQ(hc->inTutorial, r.tutorial);
        EXPECT_EQ(canvas->loadingLevel, r.hub ? -1 : r.scene);
        tick();
        EXPECT_EQ(sounds.reverb(), r.reverb);
        for (eng::Object* b : bars) EXPECT_EQ(b->activeSelf(), r.barsShown);
        world().destroy(&o);
        tick();
    }
}

// Each built level of the levels table, loaded as the game loads it, points the overlay's load
// at itself: the lose panel's "Try again" plays the same fight again, never the main menu.
TEST_F(LevelFixture, EveryBuiltLevelRestartsItself) {
    const LevelTable* table = LevelTable::of(world());
    ASSERT_NE(table, nullptr);
    int built = 0;
    for (const LevelInfo& L : table->all()) {
        if (!session->library().sceneBuilt(L.scene)) continue;
        SCOPED_TRACE(L.levelName);
        ++built;
        session->loadScene(L.scene);
        CanvasScript* found = nullptr;
        world().forEachObject([&](eng::Object& o) {
            if (CanvasScript* c = o.get<CanvasScript>(); c && !o.isTemplate()) found = c;
        });
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->loadingLevel, L.scene);
    }
    EXPECT_GE(built, 1);
}

// The game lets the parsed content go once each scene is built. Every built level loaded that
// way plays on (its machines link and run with no parsed node of it left), the library is left
// holding no parsed file, and the levels table handed out before is still the one each scene
// reads, never read again to stand elsewhere.
TEST_F(LevelFixture, LevelsPlayOnWithTheirParsedContentLetGo) {
    session->onSceneBuilt([this] { session->releaseParsedContent(); });
    session->loadScene(1);
    const LevelTable* table = LevelTable::of(world());
    ASSERT_NE(table, nullptr);
    for (const LevelInfo& L : table->all()) {
        if (!session->library().sceneBuilt(L.scene)) continue;
        SCOPED_TRACE(L.levelName);
        session->loadScene(L.scene);
        EXPECT_EQ(session->library().parsedFileCount(), 0u);
        tick(90);
        EXPECT_EQ(LevelTable::of(world()), table);
        EXPECT_EQ(session->sceneIndex(), L.scene);
    }
}

// The training ground's exit: the first touch by the hero saves and leads to the hub; a second
// touch starts nothing.
TEST_F(LevelFixture, TrainingExitLeadsToTheHubOnce) {
    session->loadScene(2);  // the training ground, so the hub is a real scene change away
    buildHero();
    hs->gold = 42;
    eng::Object& sensor = world().create("Feet", hero);
    sensor.setTag("Hero");
    auto& feet = sensor.add<eng::BoxCollider2D>();
    eng::Object& exitObj = world().create("TrainingExit");
    auto& exit = exitObj.add<TutorialEnd>();
    eng::Object& other = world().create("Slime");
    other.setTag("Enemy");
    exit.onTriggerEnter(other.add<eng::BoxCollider2D>());
    EXPECT_FALSE(exit.used());

    exit.onTriggerEnter(feet);
    EXPECT_TRUE(exit.used());
    EXPECT_EQ(canvas->loadingLevel, 1);
    EXPECT_EQ(store->getInt("Gold"), 42);  // the hero was saved
    EXPECT_FALSE(store->dirty());
    canvas->loadingLevel = 7;
    exit.onTriggerEnter(feet);
    EXPECT_EQ(canvas->loadingLevel, 7);  // no second transition
    tick();
    EXPECT_EQ(session->sceneIndex(), 1);
}

TEST_F(LevelFixture, EndCutSceneWalksAtItsSpeedWithTheStoredVolumes) {
    store->setFloat("SoundVolume", 0.4f);
    store->setFloat("MusicVolume", 0.7f);
    world().time().timeScale = 0;  // as the final victory left it
    eng::Object& ambient = world().create("Ambient");
    auto& ambientSrc = ambient.add<eng::AudioSource>();
    ambientSrc.volume = 0.8f;
    eng::Object& musicObj = world().create("Music");
    auto& musicSrc = musicObj.add<eng::AudioSource>();
    musicSrc.volume = 0.6f;
    eng::Object& walker = world().create("Walker");
    walker.setActive(false);
    walker.setEuler({0, 180, 0});  // facing left: walks toward -x
    auto& w = walker.add<EndCutSceneScript>();
    w.ambientSound_1 = &ambient;
    w.music = &musicObj;
    w.speed = 30;
    walker.setActive(true);
    tick(60);
    EXPECT_EQ(world().time().timeScale, 1);
    // The stored volumes drive the buses once; each source keeps its placed volume.
    EXPECT_FLOAT_EQ(sounds.busVolume(eng::AudioBus::Sound), 0.4f);
    EXPECT_FLOAT_EQ(sounds.busVolume(eng::AudioBus::Music), 0.7f);
    EXPECT_FLOAT_EQ(ambientSrc.volume, 0.8f);
    EXPECT_FLOAT_EQ(musicSrc.volume, 0.6f);
    EXPECT_NEAR(walker.position().x, -30, 0.6f);  // one second at 30 units/s
    EXPECT_NEAR(walker.position().y, 0, 1e-3f);

    w.WALK_OFF();
    const float stopped = walker.position().x;
    tick(30);
    EXPECT_EQ(walker.position().x, stopped);
    w.SoundPlay(sound("Door"));
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "Door"), 1);
}

// The shipped ending, reached by its build index as the last win's Continue loads it: its own
// theme on the music bus while the hero walks home, then back to the main menu by itself.
TEST_F(LevelFixture, TheShippedEndingPlaysItsOwnMusicThenLeadsBackToTheMenu) {
    session->loadScene(23);
    tick();
    auto* walker = world().find("Walker");
    ASSERT_NE(walker, nullptr);
    auto* w = walker->get<EndCutSceneScript>();
    ASSERT_TRUE(w && w->music && w->ambientSound_1);
    const eng::AudioSource* music = w->music->get<eng::AudioSource>();
    EXPECT_EQ(music->bus, eng::AudioBus::Music);
    EXPECT_EQ(w->ambientSound_1->get<eng::AudioSource>()->bus, eng::AudioBus::Sound);
    ASSERT_TRUE(music->clip);
    EXPECT_EQ(session->library().assets().info(music->clip).name, "flow/music/ending");
    EXPECT_TRUE(music->playOnAwake && music->loop && music->enabled());
    tick(60 * 11);
    EXPECT_EQ(session->sceneIndex(), 23) << "the road is cut short";
    EXPECT_FALSE(w->walking());
    tick(60 * 2);
    EXPECT_EQ(session->sceneIndex(), 0);
}

}  // namespace
}  // namespace game
