// The shipped overlay in small scenes: pause and its settings, the teleport menu, the
// transitions that change the scene, the end and lose panels, keys and pad in every panel, and
// a store that holds nonsense.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "flow/app_host.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

using eng::Key;

struct OverlayScene : ::testing::Test {
    eng::test::TempDir dir{"theo-overlay"};
    std::optional<eng::SettingsLoadResult> opened;
    FakeAppHost host;
    std::unique_ptr<app::Session> s;
    eng::InputFrame frame;

    OverlayScene() {
        opened.emplace(eng::SettingsStore::open(dir / "settings.txt"));
        store().setInt("Difficulty", 1);
    }
    ~OverlayScene() override { s.reset(); }

    eng::SettingsStore& store() { return opened->store; }
    // Loads one of the test scenes (overlay_test/level, overlay_test/hub) and runs its start.
    void load(const std::string& scene) {
        s = std::make_unique<app::Session>(app::SessionConfig{
            {THEO_CONTENT_DIR, OVERLAY_TEST_CONTENT}, 1, nullptr, &store(), &host});
        s->loadScene("overlay_test/" + scene);
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            s->tick(frame);
            frame.clearEdges();
        }
    }
    void seconds(float t) { step(static_cast<int>(std::ceil(t * 60))); }
    void press(Key k) {
        frame.press(k);
        step();
        frame.release(k);
        step();
    }
    void pad(int b) {
        frame.padConnected = true;
        frame.padPress(b);
        step();
        frame.padRelease(b);
        step();
    }

    // A finger down and up on the centre of a widget, as laid out for the frame's screen.
    void tap(const std::string& path) {
        step();  // lay out what the last tick opened
        const eng::Object* target = &obj(path);
        for (const auto& n : ui().layout(world(), frame.screenW, frame.screenH))
            if (n.obj == target) {
                const float x = n.box.center().x, y = n.box.center().y;
                frame.pointers.push_back({eng::PointerEvent::Kind::Down, 1, x, y});
                step();
                frame.pointers.push_back({eng::PointerEvent::Kind::Up, 1, x, y});
                step();
                return;
            }
        ADD_FAILURE() << path << " is not shown";
    }

    eng::World& world() { return s->world(); }
    eng::Object& obj(const std::string& path) {
        eng::Object* o = world().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    CanvasScript& cs() { return *obj("HUD").get<CanvasScript>(); }
    HeroController& hc() { return *obj("Hero").get<HeroController>(); }
    HeroStats& hs() { return *obj("Hero").get<HeroStats>(); }
    LevelScript& ls() { return *obj("Level").get<LevelScript>(); }
    eng::Animator& anim() { return *obj("HUD").get<eng::Animator>(); }
    eng::UiSystem& ui() { return world().service<eng::UiSystem>(); }
    float bus(eng::AudioBus b) { return world().service<eng::AudioService>().device().busVolume(b); }
    std::string focused() { return ui().focused() ? ui().focused()->name() : "(none)"; }
    float timeScale() { return world().time().timeScale; }

    // What the boss's victory does at the end of its death: time frozen, the reveal started.
    void winLevel() {
        hc().ControlOn = false;
        hc().Victored = true;
        cs().pause = false;
        world().time().timeScale = 0;
        anim().setBool("EndLevel", true);
        cs().EndLevel->setActive(true);
    }
};

// --- pause ---------------------------------------------------------------------------------

TEST_F(OverlayScene, PauseStopsTimeAndSilencesTheSceneWhileItsPanelTakesTheKeys) {
    load("level");
    cs().Pause();
    EXPECT_TRUE(cs().pause);
    EXPECT_EQ(timeScale(), 0);
    for (const char* src : {"Hero", "Music", "Ambience"}) {
        auto* a = obj(src).get<eng::AudioSource>();
        EXPECT_TRUE(a->mute && a->pitch == 0) << src;
    }
    step();
    // The level layout: Restart and ExitLevel replace ToMenu; the box is the level's size.
    EXPECT_TRUE(obj("HUD/PausePanel/Box/Restart").activeSelf());
    EXPECT_FALSE(obj("HUD/PausePanel/Box/ToMenu").activeSelf());
    EXPECT_TRUE(obj("HUD/PausePanel/Box/ExitLevel").activeSelf());
    EXPECT_EQ(obj("HUD/PausePanel/Box").get<eng::Rect>()->size->y, 642);
    EXPECT_EQ(focused(), "Resume");
    press(Key::Down);
    EXPECT_EQ(focused(), "Restart");
    press(Key::Down);
    EXPECT_EQ(focused(), "Options");

    // Settings open over the pause; Escape goes back one panel, then closes the pause.
    press(Key::Return);
    EXPECT_TRUE(obj("HUD/PausePanel/Options").activeSelf());
    EXPECT_EQ(focused(), "Sound");
    press(Key::Escape);
    EXPECT_FALSE(obj("HUD/PausePanel/Options").activeSelf());
    EXPECT_TRUE(cs().pause);
    press(Key::Escape);
    EXPECT_FALSE(cs().pause);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_TRUE(hc().ControlOn);
    auto* music = obj("Music").get<eng::AudioSource>();
    EXPECT_TRUE(!music->mute && music->pitch == 1);
}

TEST_F(OverlayScene, EachKindOfSceneGetsItsPauseLayoutAndClock) {
    struct Case {
        const char* scene;
        bool levelButtons;  // Restart and ExitLevel instead of ToMenu
        bool clock;         // countdown and quest line
    };
    for (const Case c : {Case{"level", true, true}, Case{"training", true, false},
                         Case{"hub", false, false}}) {
        SCOPED_TRACE(c.scene);
        store().setInt("LoadPosType", 1);
        load(c.scene);
        EXPECT_EQ(obj("HUD/PausePanel/Box/Restart").activeSelf(), c.levelButtons);
        EXPECT_EQ(obj("HUD/PausePanel/Box/ExitLevel").activeSelf(), c.levelButtons);
        EXPECT_EQ(obj("HUD/PausePanel/Box/ToMenu").activeSelf(), !c.levelButtons);
        EXPECT_EQ(cs().Timer->activeSelf(), c.clock);
        EXPECT_EQ(cs().Quest->activeSelf(), c.clock);
    }
}

TEST_F(OverlayScene, TheConfirmThatResumesNeverReachesTheHero) {
    // Pad 0 is also the hero's jump: resuming with it must not make him jump.
    struct Case {
        const char* name;
        bool usePad;
    };
    for (const Case c : {Case{"Return", false}, Case{"pad 0", true}}) {
        load("level");
        seconds(0.5f);  // settled on the ground
        cs().Pause();
        step();
        const float y = obj("Hero").position().y;
        if (c.usePad)
            pad(eng::kPadConfirm);
        else
            press(Key::Return);
        EXPECT_FALSE(cs().pause) << c.name;
        seconds(0.3f);
        EXPECT_NEAR(obj("Hero").position().y, y, 0.5f) << c.name << " made the hero jump";
        EXPECT_TRUE(hc().OnGround) << c.name;
    }
}

TEST_F(OverlayScene, PadButtonOneClosesThePauseAndNothingOpensItWhileLeaving) {
    load("level");
    cs().Pause();
    step();
    pad(eng::kPadCancel);
    EXPECT_FALSE(cs().pause);
    EXPECT_EQ(timeScale(), 1);

    cs().loadingLevel = 1;
    cs().MenuAnim(0);
    cs().Pause();
    EXPECT_FALSE(cs().pause) << "the pause opened over a scene change";
}

TEST_F(OverlayScene, AFingerWorksThePanelsToo) {
    load("level");
    // A tap on the HUD's pause button opens the pause; a tap on Resume closes it.
    tap("HUD/PauseButton");
    EXPECT_TRUE(cs().pause);
    tap("HUD/PausePanel/Box/Options");
    EXPECT_TRUE(obj("HUD/PausePanel/Options").activeSelf());
    tap("HUD/PausePanel/Options/Box/Back");
    EXPECT_FALSE(obj("HUD/PausePanel/Options").activeSelf());
    tap("HUD/PausePanel/Box/Resume");
    EXPECT_FALSE(cs().pause);
    EXPECT_EQ(timeScale(), 1);
}

// --- transitions ---------------------------------------------------------------------------

TEST_F(OverlayScene, LeavingFromThePauseRunsTheCurtainInFrozenTimeAndLoadsTheScene) {
    load("level");
    hs().gold = 321;
    cs().loadingLevel = 1;
    cs().Pause();
    step();
    press(Key::Down);  // Restart
    press(Key::Return);
    EXPECT_TRUE(anim().getBool("LoadLevel"));
    EXPECT_EQ(store().getInt("Gold"), 321) << "the hero is saved before the transition";
    EXPECT_EQ(timeScale(), 0);
    step(10);
    EXPECT_TRUE(obj("HUD/Curtain").activeSelf());
    EXPECT_GT(obj("HUD/Curtain").get<eng::Image>()->fillAmount, 0) << "the curtain stood still";
    seconds(1);
    EXPECT_EQ(s->sceneIndex(), 1);
}

TEST_F(OverlayScene, ASceneNotInTheTableLiftsTheCurtainAndGivesControlBack) {
    load("level");
    cs().loadingLevel = 99;
    cs().MenuAnim(0);
    seconds(1);
    EXPECT_EQ(s->sceneIndex(), -1) << "the scene changed";
    EXPECT_FALSE(anim().getBool("LoadLevel"));
    EXPECT_FALSE(obj("HUD/Curtain").activeSelf());
    EXPECT_TRUE(hc().ControlOn);
    cs().Pause();
    EXPECT_TRUE(cs().pause) << "the overlay still thinks it is leaving";
}

TEST_F(OverlayScene, QuitAndBackToTheMenuGoThroughTheirTransitions) {
    load("level");
    cs().MenuAnim(2);
    EXPECT_EQ(host.quits, 0) << "quit before the curtain fell";
    seconds(1);
    EXPECT_EQ(host.quits, 1);

    load("level");
    cs().MenuAnim(1);
    seconds(1);
    EXPECT_EQ(s->sceneIndex(), CanvasScript::kMenuScene);
}

// --- end and lose panels -------------------------------------------------------------------

TEST_F(OverlayScene, TheEndPanelRevealsEarnedStarsOneByOneAndPaysOnlyNewOnes) {
    struct Case {
        const char* name;
        bool flags[4];
        bool held[4];  // level star keys already stored
        int gold;      // paid by this award
        int newStars;
    };
    const Case cases[] = {
        {"first win, stars 1 and 3", {true, false, true, false}, {}, 75 + 150, 2},
        {"same win again", {true, false, true, false}, {true, false, true, false}, 0, 0},
        {"all four, the time star held", {true, true, true, true}, {false, true, false, false},
         75 + 150 + 125, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        store().setInt("Difficulty", 1);
        store().setInt("Gold", 1000);
        store().setInt("Stars", 5);
        for (int k = 1; k <= 4; ++k)
            if (c.held[k - 1]) store().setInt("overlay_test_levelstar_" + std::to_string(k), 1);
        load("level");
        LevelScript& level = ls();
        level.star_1 = c.flags[0];
        level.star_2 = c.flags[1];
        level.star_3 = c.flags[2];
        level.star_4 = c.flags[3];
        winLevel();
        seconds(1.0f);  // the first step only: star 1
        EXPECT_TRUE(level.Star_1_Button->interactable);
        EXPECT_FALSE(level.Star_3_Button->interactable) << "two stars at one step";
        seconds(4);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(level.starButton(k)->interactable, c.flags[k - 1]) << "star " << k;
            EXPECT_EQ(store().has(level.starKey(k)), c.flags[k - 1] || c.held[k - 1]) << k;
        }
        EXPECT_EQ(hs().gold, 1000 + c.gold);
        EXPECT_EQ(store().getInt("Gold"), 1000 + c.gold);
        EXPECT_EQ(store().getInt("Stars"), 5 + c.newStars);
        EXPECT_EQ(cs().starStep(), 5);
        EXPECT_EQ(timeScale(), 0) << "the award ran in frozen time";
        EXPECT_TRUE(obj("HUD/EndPanel/Buttons/Next").get<eng::Button>()->interactable);
        // A late extra step pays nothing more.
        cs().STARS_CHECK();
        EXPECT_EQ(store().getInt("Stars"), 5 + c.newStars);
    }
}

TEST_F(OverlayScene, EndPanelButtonsWaitForTheRevealThenTakeTheKeys) {
    load("level");
    ls().star_1 = true;
    winLevel();
    step(30);
    press(Key::Return);  // nothing to press yet; the press is used up all the same
    EXPECT_FALSE(anim().getBool("LoadLevel"));
    seconds(4);
    EXPECT_EQ(focused(), "Next");
    press(Key::Return);
    seconds(1);
    EXPECT_EQ(s->sceneIndex(), 1) << "Next leads back to the hub";
}

TEST_F(OverlayScene, TheLosePanelRestartsTheLevelOrGoesBackToThePortals) {
    struct Case {
        const char* name;
        int downs;
        int scene;
    };
    for (const Case c : {Case{"restart", 0, 2}, Case{"to the portals", 1, 1}}) {
        SCOPED_TRACE(c.name);
        load("level");
        cs().loadingLevel = 2;  // what the level's setup writes: this scene
        hc().LOSE_LEVEL();
        step();
        EXPECT_TRUE(cs().LoseLevel->activeSelf());
        EXPECT_EQ(focused(), "Restart");
        for (int i = 0; i < c.downs; ++i) press(Key::Right);
        press(Key::Return);
        cs().Pause();
        EXPECT_FALSE(cs().pause);
        seconds(1);
        EXPECT_EQ(s->sceneIndex(), c.scene);
    }
}

// --- the hub's teleport menu -----------------------------------------------------------------

TEST_F(OverlayScene, TheTeleportMenuMovesTheHeroToTheChosenPlace) {
    // Back in the hub at a saved place: no teleport-in, control at once.
    store().setInt("LoadPosType", 1);
    store().setFloat("LoadPosX", 0);
    load("hub");
    seconds(0.2f);
    cs().TELEPORT();
    EXPECT_TRUE(cs().teleport);
    EXPECT_EQ(timeScale(), 0);
    step();
    EXPECT_EQ(focused(), "WeaponShop");
    const float y = obj("Hero").position().y;
    press(Key::Return);
    EXPECT_FALSE(cs().teleport);
    EXPECT_FALSE(hc().ControlOn);
    seconds(1.2f);
    EXPECT_FLOAT_EQ(obj("Hero").position().x, -120);
    EXPECT_NEAR(obj("Hero").position().y, y, 1.0f) << "the shop keeps the hero's own height";
    EXPECT_TRUE(hc().ControlOn);
    EXPECT_EQ(store().getInt("LoadPosType"), 1);
    EXPECT_FLOAT_EQ(store().getFloat("LoadPosX"), -120);

    // The last portal: nothing until one has been entered, then the last one of that name.
    cs().TELEPORT();
    cs().MenuAnim(5);
    EXPECT_TRUE(cs().teleport) << "the menu closed for a portal never entered";
    pad(eng::kPadCancel);
    EXPECT_FALSE(cs().teleport);
    EXPECT_EQ(timeScale(), 1);
    store().setString("LastPortal", "boss_2_level");
    cs().TELEPORT();
    cs().MenuAnim(5);
    seconds(1.2f);
    EXPECT_FLOAT_EQ(obj("Hero").position().x, -60);
    EXPECT_TRUE(hc().ControlOn);
}

// A stored hub x that the repair accepts (it is inside its wide range) but beyond the hub's
// walls: he stands just inside the wall, on the floor, and the shop teleport keeps that floor
// height rather than a fall into the void.
TEST_F(OverlayScene, AStoredHubPlaceBeyondTheWallsIsBroughtInside) {
    for (const float stored : {5000.0f, -5000.0f}) {
        SCOPED_TRACE(stored);
        store().setInt("LoadPosType", 1);
        store().setFloat("LoadPosX", stored);
        load("hub");
        const float floorY = obj("Arena/Ground").position().y + 10;
        const float face = stored > 0 ? obj("Arena/RightWall").position().x - 20
                                      : obj("Arena/LeftWall").position().x + 20;
        seconds(1);
        const eng::Vec3 p = obj("Hero").position();
        EXPECT_NEAR(p.x, face, 4) << "just inside the wall";
        EXPECT_NEAR(p.y, floorY, 1) << "standing on the floor";
        cs().TELEPORT();
        cs().MenuAnim(3);
        seconds(1.2f);
        EXPECT_FLOAT_EQ(obj("Hero").position().x, -120);
        EXPECT_NEAR(obj("Hero").position().y, floorY, 1);
    }
}

TEST_F(OverlayScene, NoTeleportMenuWithoutControl) {
    store().setInt("LoadPosType", 1);
    load("hub");
    hc().ControlOn = false;
    cs().TELEPORT();
    EXPECT_FALSE(cs().teleport);
    EXPECT_FALSE(obj("HUD/TeleportPanel").activeSelf());
}

// --- damaged settings ------------------------------------------------------------------------

TEST_F(OverlayScene, NonsenseVolumesAndTimerOptionReadAsSaneValues) {
    struct Case {
        const char* name;
        std::function<void(eng::SettingsStore&)> put;
        float volume;
    };
    const Case cases[] = {
        {"absent", [](eng::SettingsStore&) {}, 1},
        {"a string", [](eng::SettingsStore& st) { st.setString("SoundVolume", "loud"); }, 1},
        {"negative", [](eng::SettingsStore& st) { st.setFloat("SoundVolume", -3); }, 0},
        {"huge", [](eng::SettingsStore& st) { st.setFloat("SoundVolume", 7); }, 1},
        {"not a number", [](eng::SettingsStore& st) { st.setFloat("SoundVolume", NAN); }, 1},
        {"a whole zero", [](eng::SettingsStore& st) { st.setInt("SoundVolume", 0); }, 0},
        {"half", [](eng::SettingsStore& st) { st.setFloat("SoundVolume", 0.5f); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().deleteAll();
        store().setInt("Difficulty", 1);
        c.put(store());
        store().setInt("ShowTimer", 9);
        load("level");
        EXPECT_FLOAT_EQ(hs().SoundSlider->value, c.volume);
        // The setting drives the sound bus; the sources keep their own volume.
        EXPECT_FLOAT_EQ(bus(eng::AudioBus::Sound), c.volume);
        EXPECT_FLOAT_EQ(obj("Hero").get<eng::AudioSource>()->volume, 1);
        EXPECT_FLOAT_EQ(store().getFloat("SoundVolume"), c.volume);
        EXPECT_FLOAT_EQ(store().getFloat("MusicVolume"), 1);
        // The timer option was put back to "always", and the toggle works from there.
        EXPECT_EQ(store().getInt("ShowTimer"), 0);
        EXPECT_TRUE(obj("HUD/PausePanel/Options/Box/ShowTimer/Always").activeSelf());
        cs().SwitchShowTimer();
        EXPECT_EQ(store().getInt("ShowTimer"), 1);
        EXPECT_TRUE(obj("HUD/PausePanel/Options/Box/ShowTimer/AfterFirstWin").activeSelf());
    }
}

TEST_F(OverlayScene, AfterFirstWinHidesTheTimerUntilTheLevelHoldsItsFirstStar) {
    store().setInt("ShowTimer", 1);
    load("level");
    EXPECT_FALSE(cs().Timer->activeSelf());
    EXPECT_FALSE(cs().Quest->activeSelf());
    store().setInt("overlay_test_levelstar_1", 1);
    step();
    EXPECT_TRUE(cs().Timer->activeSelf()) << "the level shows them once its first star is held";
}

TEST_F(OverlayScene, SlidersStoreWhatTheyShow) {
    load("level");
    cs().Pause();
    obj("HUD/PausePanel/Options").setActive(true);
    step();
    EXPECT_EQ(focused(), "Sound");
    press(Key::Left);
    press(Key::Left);
    EXPECT_NEAR(store().getFloat("SoundVolume"), 0.8f, 1e-4);
    EXPECT_NEAR(bus(eng::AudioBus::Sound), 0.8f, 1e-4);
    press(Key::Down);
    press(Key::Left);
    EXPECT_NEAR(store().getFloat("MusicVolume"), 0.9f, 1e-4);
    EXPECT_NEAR(bus(eng::AudioBus::Music), 0.9f, 1e-4);
    EXPECT_FALSE(store().dirty()) << "a volume change is saved at once";
}

}  // namespace
}  // namespace game::test
