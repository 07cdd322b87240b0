// The shipped main menu (scene 0) in a real session: the first run's language and defaults,
// the stored settings applied (volumes on the audio buses), the difficulty choice that a first
// run cannot leave, the reset that keeps the settings, the language change that reloads the
// menu, outside pages refused unless http or https, a damaged store, and keys and pad in its
// panels. Also the key-name labels' names.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "app/session.h"
#include "engine/audio/null_audio_device.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "flow/app_host.h"
#include "flow/menu/labels.h"
#include "flow/menu/main_menu.h"
#include "flow/save_keys.h"
#include "support/temp_dir.h"

namespace game::test {
namespace {

using eng::Key;

struct MenuScene : ::testing::Test {
    eng::test::TempDir dir{"theo-menu"};
    std::optional<eng::SettingsLoadResult> opened;
    FakeAppHost host;
    eng::NullAudioDevice audio;
    std::unique_ptr<app::Session> s;
    eng::InputFrame frame;

    MenuScene() { opened.emplace(eng::SettingsStore::open(dir / "settings.txt")); }
    ~MenuScene() override { s.reset(); }

    eng::SettingsStore& store() { return opened->store; }
    // What a later start of the game would read.
    eng::SettingsLoadResult onDisk() { return eng::SettingsStore::open(dir / "settings.txt"); }

    void start(const std::string& systemLanguage = "en") {
        host.language = systemLanguage;
        s = std::make_unique<app::Session>(
            app::SessionConfig{{THEO_CONTENT_DIR}, 1, &audio, &store(), &host});
        s->loadScene(0);
        step(2);  // the menu starts, then the interface sees its panels
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            s->tick(frame);
            frame.clearEdges();
        }
    }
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
    // Ticks until the session has built a new world (a transition reloaded a scene); false
    // when none came within two seconds.
    bool untilReload() {
        for (int i = 0; i < 120; ++i) {
            const uint64_t ticks = world().time().tickCount;
            step();
            if (world().time().tickCount <= ticks) {  // a fresh world counts from nothing
                step(2);
                return true;
            }
        }
        return false;
    }

    eng::World& world() { return s->world(); }
    eng::Object& obj(const std::string& path) {
        eng::Object* o = world().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool shown(const std::string& path) { return obj(path).activeInHierarchy(); }
    MainMenu& menu() { return *obj("Menu").get<MainMenu>(); }
    eng::UiSystem& ui() { return world().service<eng::UiSystem>(); }
    std::string focused() { return ui().focused() ? ui().focused()->name() : "(none)"; }
    std::string title() { return obj("Menu/Title").get<eng::Text>()->text; }
    // A label whose words differ in all three languages.
    std::string play() { return obj("Menu/Main/Play/Label").get<eng::Text>()->text; }
    static const char* playIn(int lang) { return lang == 0 ? "Играть" : lang == 1 ? "Play" : "Oyna"; }
};

TEST_F(MenuScene, FirstRunPicksTheLanguageFromTheSystemAndAsksForTheDifficulty) {
    struct Case {
        const char* system;
        int lang;
        const char* title;
    };
    const Case cases[] = {{"be", 0, "Теомахия"}, {"uk-UA", 0, "Теомахия"}, {"ru_RU", 0, "Теомахия"},
                          {"de-DE", 1, "Theomachy"}, {"en", 1, "Theomachy"}, {"tr-TR", 2, "Theomachy"},
                          {"", 1, "Theomachy"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        s.reset();
        store().deleteAll();
        start(c.system);
        EXPECT_EQ(store().getInt("Lang"), c.lang);
        EXPECT_EQ(play(), playIn(c.lang));
        EXPECT_EQ(title(), c.title);
        EXPECT_FLOAT_EQ(store().getFloat("SoundVolume"), 1.0f);
        EXPECT_FLOAT_EQ(store().getFloat("MusicVolume"), 1.0f);
        EXPECT_TRUE(store().has("GamepadIcons") && store().getInt("GamepadIcons") == 0);
        EXPECT_TRUE(store().has("ShowTimer") && store().getInt("ShowTimer") == 0);
        EXPECT_FALSE(store().has("Difficulty"));
        EXPECT_TRUE(shown("Menu/Difficulty"));
        EXPECT_FALSE(shown("Menu/Difficulty/Box/Back"));
        EXPECT_TRUE(store().dirty()) << "first-run defaults wait for the next save";
        EXPECT_EQ(menu().repairs(), 0);
    }
}

TEST_F(MenuScene, ASecondStartKeepsTheStoredSettingsAndShowsThem) {
    store().setInt("Lang", 2);
    store().setFloat("SoundVolume", 0.3f);
    store().setFloat("MusicVolume", 0.6f);
    store().setInt("ShowTimer", 1);
    store().setInt("GamepadIcons", 1);
    store().setInt("Difficulty", 0);
    store().save();
    start("ru");

    EXPECT_EQ(store().getInt("Lang"), 2);
    EXPECT_EQ(play(), playIn(2));
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Sound), 0.3f);
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Music), 0.6f);
    EXPECT_NEAR(obj("Menu/Settings/Box/Sound").get<eng::Slider>()->value, 0.3f, 1e-6);
    EXPECT_NEAR(obj("Menu/Settings/Box/Music").get<eng::Slider>()->value, 0.6f, 1e-6);
    obj("Menu/Settings").setActive(true);
    step();
    EXPECT_TRUE(shown("Menu/Settings/Box/ShowTimer/AfterFirstWin"));
    EXPECT_FALSE(shown("Menu/Settings/Box/ShowTimer/Always"));
    EXPECT_TRUE(shown("Menu/Settings/Box/Hints/Second"));
    EXPECT_FALSE(shown("Menu/Settings/Box/Hints/First"));
    EXPECT_TRUE(shown("Menu/Settings/Box/Difficulty/Easy"));
    EXPECT_FALSE(shown("Menu/Settings/Box/Difficulty/Standard"));
    EXPECT_FALSE(shown("Menu/Difficulty"));
    EXPECT_FALSE(store().dirty()) << "nothing to write on a second start";
}

TEST_F(MenuScene, KeysAndPadWorkThePanelsAndTheFirstChoiceCannotBeSkipped) {
    start();
    ASSERT_TRUE(shown("Menu/Difficulty"));
    EXPECT_EQ(focused(), "Easy");
    // No way out of the first run's choice without choosing.
    press(Key::Escape);
    pad(eng::kPadCancel);
    EXPECT_TRUE(shown("Menu/Difficulty"));
    // Down to the standard difficulty, confirmed with the pad.
    pad(eng::kPadDpadDown);
    EXPECT_EQ(focused(), "Standard");
    pad(eng::kPadConfirm);
    EXPECT_FALSE(shown("Menu/Difficulty"));
    EXPECT_EQ(store().getInt("Difficulty"), 1);
    EXPECT_TRUE(store().dirty()) << "the choice waits for the next save";
    EXPECT_FALSE(menu().leaving()) << "the confirming press started nothing else";

    // The main panel: Play is first; down to the settings, Return opens them.
    EXPECT_EQ(focused(), "Play");
    press(Key::Down);
    EXPECT_EQ(focused(), "Settings");
    press(Key::Return);
    ASSERT_TRUE(shown("Menu/Settings"));
    EXPECT_EQ(focused(), "Sound");
    // Left on the effects slider: one step down, stored, saved and on the bus.
    press(Key::Left);
    EXPECT_NEAR(store().getFloat("SoundVolume"), 0.9f, 1e-5);
    EXPECT_NEAR(audio.busVolume(eng::AudioBus::Sound), 0.9f, 1e-5);
    EXPECT_NEAR(onDisk().store.getFloat("SoundVolume"), 0.9f, 1e-5);
    EXPECT_EQ(onDisk().store.getInt("Difficulty"), 1) << "the volume's save committed the choice";
    // Pad 1 goes back.
    pad(eng::kPadCancel);
    EXPECT_FALSE(shown("Menu/Settings"));

    // Chosen once, the difficulty panel now has its way back, and Escape closes it.
    obj("Menu/Difficulty").setActive(true);
    step();
    EXPECT_TRUE(shown("Menu/Difficulty/Box/Back"));
    press(Key::Escape);
    EXPECT_FALSE(shown("Menu/Difficulty"));
}

TEST_F(MenuScene, ResetKeepsTheSettingsAndReloadsTheMenu) {
    store().setInt("Lang", 2);
    store().setFloat("SoundVolume", 0.4f);
    store().setInt("InputType", 3);
    store().setInt("jumpButton", static_cast<int>(Key::Space));
    store().setInt("Gold", 900);
    store().setInt("Stars", 1);
    store().setInt("boss_1_levelstar_1", 1);
    store().setInt("Difficulty", 1);
    store().setString("LastPortal", "boss_1_level");
    store().save();
    start();

    obj("Menu/ResetConfirm").setActive(true);
    step();
    EXPECT_EQ(focused(), "No") << "the safe answer comes first";
    press(Key::Left);  // the reset stands left of the cancel
    EXPECT_EQ(focused(), "Yes");
    press(Key::Return);
    ASSERT_TRUE(untilReload()) << "the reset's transition reloads the menu";
    EXPECT_EQ(s->sceneIndex(), 0);

    const auto disk = onDisk();
    const eng::SettingsStore& d = disk.store;
    EXPECT_EQ(d.getInt("Lang"), 2);
    EXPECT_FLOAT_EQ(d.getFloat("SoundVolume"), 0.4f);
    EXPECT_EQ(d.getInt("InputType"), 3);
    EXPECT_EQ(d.getInt("jumpButton"), static_cast<int>(Key::Space));
    for (const char* k : keys::kKeyBindings) EXPECT_TRUE(d.has(k)) << k;
    for (const char* k : {"Gold", "Stars", "boss_1_levelstar_1", "Difficulty", "LastPortal"})
        EXPECT_FALSE(d.has(k)) << k;
    // The menu came back in the kept language, asking for the difficulty again.
    EXPECT_EQ(play(), playIn(2));
    EXPECT_TRUE(shown("Menu/Difficulty"));
    EXPECT_FALSE(shown("Menu/Difficulty/Box/Back"));
}

// A label takes the stored language once, as it starts; a later translate() leaves words that
// code wrote since, while changeLang() takes the language again whenever it is called.
TEST_F(MenuScene, ALabelTakesTheStoredLanguageOnceAndAgainOnlyWhenAsked) {
    store().setInt("Difficulty", 1);
    start("en");
    auto label = [&](const char* name) -> std::pair<eng::Text*, TranslateText*> {
        eng::Object& o = world().create(name);
        o.setActive(false);
        auto& t = o.add<eng::Text>();
        t.text = "Пауза";
        auto& tt = o.add<TranslateText>();
        tt.englishText = "Pause";
        tt.TurkishText = "Duraklat";
        o.setActive(true);
        step();
        return {&t, &tt};
    };
    store().setInt("Lang", 1);
    auto [t, tt] = label("Pause");
    EXPECT_EQ(t->text, "Pause");
    EXPECT_TRUE(tt->translated());
    t->setText("Pause: 02:05");
    store().setInt("Lang", 2);
    tt->translate();
    EXPECT_EQ(t->text, "Pause: 02:05");
    tt->changeLang();
    EXPECT_EQ(t->text, "Duraklat");
    // Russian keeps the authored words and leaves the label free to translate later.
    store().setInt("Lang", 0);
    auto [r, rt] = label("PauseRu");
    EXPECT_EQ(r->text, "Пауза");
    EXPECT_FALSE(rt->translated());
    store().setInt("Lang", 1);
    rt->translate();
    EXPECT_EQ(r->text, "Pause");
}

TEST_F(MenuScene, ChangingTheLanguageStoresItAndReloadsTheMenuInIt) {
    store().setInt("Lang", 0);
    store().setInt("Difficulty", 1);
    start("en");
    EXPECT_EQ(title(), "Теомахия");
    obj("Menu/Languages").setActive(true);
    step();
    EXPECT_EQ(focused(), "Russian");
    press(Key::Down);
    press(Key::Return);
    // The labels took their words as they started: the new language shows once the menu is
    // loaded again.
    EXPECT_EQ(title(), "Теомахия");
    EXPECT_TRUE(menu().leaving());
    ASSERT_TRUE(untilReload());
    EXPECT_EQ(onDisk().store.getInt("Lang"), 1);
    EXPECT_EQ(title(), "Theomachy");
    EXPECT_EQ(play(), "Play");

    // A number that names no language changes nothing.
    menu().ChangeLanguage(7);
    EXPECT_EQ(store().getInt("Lang"), 1);
    EXPECT_FALSE(menu().leaving());
}

TEST_F(MenuScene, OnlyWebPagesAreOpened) {
    store().setInt("Difficulty", 1);
    start();
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {{"https://theomachy.example/full", true},
                          {"HTTP://theomachy.example/games", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"market://details?id=theomachy", false},
                          {"https://", false},
                          {"https://theomachy.example/a b", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        host.opened.clear();
        menu().moreGamesPage = menu().desktopPage = menu().fullVersionPage = c.url;
        menu().MORE_GAMES();
        menu().STEAM_LINK();
        menu().FULL_VERSION_LINK();
        EXPECT_EQ(host.opened.size(), c.opens ? 3u : 0u);
    }
    // The shipped buttons reach the shipped addresses.
    host.opened.clear();
    s->loadScene(0);
    step(2);
    obj("Menu/Pages/Desktop").get<eng::Button>()->click();
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0], menu().desktopPage);
}

TEST_F(MenuScene, QuitAndPlayRunTheirTransitionsOnce) {
    store().setInt("Difficulty", 0);
    start();
    obj("Menu/Main/Quit").get<eng::Button>()->click();
    obj("Menu/Main/Play").get<eng::Button>()->click();  // too late: the menu is leaving
    step(60);
    EXPECT_EQ(host.quits, 1);
    EXPECT_EQ(s->sceneIndex(), 0) << "no hub load after the quit began";
}

TEST_F(MenuScene, ADamagedStoreIsRepairedAndSaidSoWithoutLosingTheSettings) {
    store().setString("Lang", "english");
    store().setFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    store().setFloat("MusicVolume", 7.5f);
    store().setInt("GamepadIcons", 7);
    store().setString("ShowTimer", "yes");
    store().setInt("Gold", -50);
    store().setInt("Weapon", 42);
    store().setInt("Item_2", 99);
    store().setString("Difficulty", "hard");
    store().setInt("boss_99_levelstar_1", 1);
    store().setInt("upButton", 12);
    store().save();
    start("tr");

    EXPECT_GT(menu().repairs(), 0);
    EXPECT_TRUE(shown("Menu/Repaired"));
    EXPECT_EQ(focused(), "Ok");
    const auto disk = onDisk();
    const eng::SettingsStore& d = disk.store;
    EXPECT_EQ(d.getInt("Lang"), 2) << "chosen again from the system";
    EXPECT_FLOAT_EQ(d.getFloat("SoundVolume"), 1.0f);
    EXPECT_FLOAT_EQ(d.getFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(d.getInt("GamepadIcons"), 0);
    EXPECT_EQ(d.getInt("Gold"), 0);
    EXPECT_EQ(d.getInt("Weapon"), 1);
    EXPECT_EQ(d.getInt("Item_2"), 0);
    EXPECT_FALSE(d.has("Difficulty"));
    EXPECT_TRUE(d.has("boss_99_levelstar_1")) << "a star of a level we do not know is kept";
    EXPECT_EQ(d.getInt("upButton"), 12);
    EXPECT_EQ(play(), playIn(2));
    EXPECT_FLOAT_EQ(audio.busVolume(eng::AudioBus::Music), 1.0f);
    EXPECT_TRUE(shown("Menu/Difficulty")) << "an unreadable difficulty is asked again";
    // The notice closes with the pad.
    pad(eng::kPadConfirm);
    EXPECT_FALSE(shown("Menu/Repaired"));
}

// A star of a level this version does not know is kept; that changes nothing, so it brings no
// "damaged and put right" notice (it used to, on every start).
TEST_F(MenuScene, AKeptStarOfAnUnknownLevelBringsNoRepairNotice) {
    store().setInt("Lang", 1);
    store().setInt("Difficulty", 1);
    store().setInt("boss_99_levelstar_1", 1);
    store().save();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        start();
        EXPECT_FALSE(shown("Menu/Repaired"));
        EXPECT_EQ(menu().repairs(), 0);
        EXPECT_TRUE(store().has("boss_99_levelstar_1"));
    }
}

TEST(KeyLabels, StoredCodesShowShortNames) {
    struct Case {
        int code;
        const char* shown;
    };
    const Case cases[] = {{static_cast<int>(Key::LeftShift), "L.Shift"},
                          {static_cast<int>(Key::RightShift), "R.Shift"},
                          {static_cast<int>(Key::LeftCtrl), "L.Control"},
                          {static_cast<int>(Key::LeftAlt), "L.Alt"},
                          {static_cast<int>(Key::RightAlt), "R.Alt"},
                          {static_cast<int>(Key::Keypad0), "Num 0"},
                          {static_cast<int>(Key::Keypad9), "Num 9"},
                          {static_cast<int>(Key::Num5), "5"},
                          {static_cast<int>(Key::Num0), "0"},
                          {static_cast<int>(Key::Space), "Space"},
                          {static_cast<int>(Key::F12), "F12"},
                          {0, "None"},
                          {-4, "None"},
                          {static_cast<int>(Key::Count), "None"},
                          {1 << 20, "None"}};
    for (const Case& c : cases) EXPECT_EQ(keyLabel(c.code), c.shown) << c.code;
}

}  // namespace
}  // namespace game::test
