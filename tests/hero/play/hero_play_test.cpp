// The shipped hero played with real keys on his playground: every action he has, with each of
// the six weapons, is pressed as a player would press it, and must play the clips it is made of
// and hand him back standing still in his idle clip with the lock cleared within a few seconds.
//
// Set HERO_PLAY_SHOTS to a folder to also save the frames of every case there, zoomed on the
// hero (one PNG every 3 ticks, <case>/NNN.png), to look at as strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "platform/video/fonts.h"
#include "platform/video/offscreen.h"

namespace {

using eng::Key;
constexpr float kTick = eng::Time::kTick;

// One step of a press sequence: hold or let go of a key, or let time pass.
struct Step {
    enum Kind { Down, Up, Wait } kind;
    Key key = Key::Count;
    float seconds = 0;
};
Step down(Key k) { return {Step::Down, k, 0}; }
Step up(Key k) { return {Step::Up, k, 0}; }
Step wait(float s) { return {Step::Wait, Key::Count, s}; }

const char* kWeapons[] = {"", "sword", "greatsword", "shield", "halberd", "rod", "fists"};

// The hero on hero/playground, fed one InputFrame a tick.
struct Playground {
    app::Session s;
    eng::InputFrame frame;
    eng::Object* hero = nullptr;
    game::HeroController* hc = nullptr;
    eng::Animator* anim = nullptr;
    std::vector<std::string> clips;  // every clip entered, in order, repeats folded
    int ticks = 0;
    std::string shots;               // folder for frames, or empty
    int shotNo = 0;

    static app::SessionConfig config() {
        app::SessionConfig c;
        c.contentRoots = {THEO_CONTENT_DIR};
        return c;
    }

    explicit Playground(int weapon) : s(config()) {
        eng::SettingsStore& st = s.store();
        st.setInt("Weapon", weapon);
        // The slots come from the store: a healing draught, two uses.
        st.setInt("Item_1", 1);
        st.setInt("Item_1_MaxNumber", 2);
        s.loadScene("hero/playground");
        hero = s.world().find("Hero");
        if (!hero) throw std::runtime_error("the playground has no Hero");
        hc = hero->get<game::HeroController>();
        anim = hero->get<eng::Animator>();
        if (!hc || !anim) throw std::runtime_error("the hero has no controller or animator");
    }

    void tick() {
        s.tick(frame);
        frame.clearEdges();
        ++ticks;
        const std::string& c = anim->currentClip();
        if (clips.empty() || clips.back() != c) clips.push_back(c);
        if (!shots.empty() && ticks % 3 == 0) shot();
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kTick)); i < n; ++i) tick();
    }
    void play(const std::vector<Step>& steps) {
        for (const Step& st : steps) {
            if (st.kind == Step::Down) frame.press(st.key);
            else if (st.kind == Step::Up) frame.release(st.key);
            else run(st.seconds);
        }
    }

    float speed() const {
        auto* rb = hero->get<eng::Rigidbody2D>();
        return rb ? std::hypot(rb->velocity().x, rb->velocity().y) : 0.0f;
    }
    // Standing, free and still in his idle clip: what every action must end in.
    bool settled() const {
        return anim->currentClip() == "idle" && !hc->LockAnim && !hc->attack && !hc->attackJump &&
               !hc->attRoll && !hc->parry && !hc->itemUse && !hc->roll && !hc->sneakLock &&
               !hc->DamageTaken && hc->OnGround && speed() < 0.5f;
    }
    // Ticks (at least one, so that contacts of the last move are in) until settled, up to
    // `limit` seconds; the seconds taken, or -1.
    float untilSettled(float limit) {
        for (int i = 1; i <= static_cast<int>(limit / kTick); ++i) {
            tick();
            if (settled()) return static_cast<float>(i) * kTick;
        }
        return -1.0f;
    }

    // A frame around the hero: the rig's camera narrowed to 50 units and, for this picture
    // only, centred on him.
    void shot() {
        eng::Object* cam = s.world().find("CameraRig/Shaker/cam");
        if (!cam || !cam->get<eng::Camera>()) return;
        cam->get<eng::Camera>()->viewHeight = 50;
        const eng::Vec3 was = cam->position();
        const eng::Vec3 at = hero->position();
        cam->setPosition({at.x, at.y + 13, was.z});
        static plat::FontSet fonts;
        static plat::TtfTextMetrics metrics(fonts);
        eng::DrawList list;
        s.draw(list, metrics, 360, 240);
        char name[16];
        std::snprintf(name, sizeof name, "%03d.png", shotNo++);
        std::string err;
        plat::renderToPng(list, s.library().assets(), 360, 240, std::filesystem::path(shots) / name,
                          &err);
        cam->setPosition(was);
    }

    bool saw(const std::string& clip) const {
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    std::string seen() const {
        std::string out;
        for (auto& c : clips) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

// A case: keys for one action with one weapon; the clips it must show ("W_" stands for the
// weapon's name) and how long he may take to stand free again after the last step.
struct Case {
    std::string name;
    std::vector<Step> steps;
    std::vector<std::string> expect;
    float settleWithin = 2.5f;
};

const float kTap = 0.08f;  // a tap: well under the 0.17 s after which a held swing turns strong

std::vector<Case> actions() {
    return {
        {"run", {down(Key::D), wait(0.6f), up(Key::D)}, {"run", "idle"}},
        {"run_left", {down(Key::A), wait(0.6f), up(Key::A)}, {"run", "idle"}},
        {"jump", {down(Key::Space), wait(kTap), up(Key::Space)}, {"jump_rise"}},
        {"light_combo", {down(Key::K), wait(kTap), up(Key::K), wait(0.3f), down(Key::K), wait(kTap),
                         up(Key::K)},
         {"W_attack_1", "W_attack_2"}},
        {"strong", {down(Key::K), wait(0.5f), up(Key::K)}, {"W_strong_1"}},
        {"light_then_strong", {down(Key::K), wait(kTap), up(Key::K), wait(0.3f), down(Key::K),
                               wait(0.5f), up(Key::K)},
         {"W_attack_1", "W_strong_2"}},
        {"jump_attack", {down(Key::Space), wait(kTap), up(Key::Space), wait(0.1f), down(Key::K),
                         wait(kTap), up(Key::K)},
         {"jump_rise", "W_jump_attack"}},
        {"plunge", {down(Key::Space), wait(kTap), up(Key::Space), wait(0.12f), down(Key::K),
                    wait(0.45f), up(Key::K)},
         {"W_jump_attack", "W_jump_strong", "W_jump_plunge"}},
        {"roll", {down(Key::LeftShift), wait(kTap), up(Key::LeftShift)}, {"roll"}},
        {"roll_attack", {down(Key::LeftShift), wait(kTap), up(Key::LeftShift), wait(0.3f),
                         down(Key::K), wait(kTap), up(Key::K)},
         {"roll", "W_roll_attack"}},
        {"parry", {down(Key::L), wait(kTap), up(Key::L)}, {"W_skill"}, 3.0f},
        {"item", {down(Key::Num1), wait(kTap), up(Key::Num1)}, {"item_drink"}},
    };
}

struct PlayCase {
    int weapon;
    Case c;
};

std::vector<PlayCase> allCases() {
    std::vector<PlayCase> out;
    for (int w = 1; w <= 6; ++w)
        for (auto& c : actions()) out.push_back({w, c});
    return out;
}

void PrintTo(const PlayCase& p, std::ostream* os) { *os << kWeapons[p.weapon] << " " << p.c.name; }

struct HeroPlay : ::testing::TestWithParam<PlayCase> {};

TEST_P(HeroPlay, ActionPlaysItsClipsAndHandsHimBackStanding) {
    const PlayCase& p = GetParam();
    const std::string weapon = kWeapons[p.weapon];
    Playground g(p.weapon);
    if (const char* dir = std::getenv("HERO_PLAY_SHOTS")) {
        g.shots = std::string(dir) + "/" + weapon + "_" + p.c.name;
        std::filesystem::create_directories(g.shots);
    }
    // He starts standing: the scene drops him onto the floor.
    ASSERT_GE(g.untilSettled(2.0f), 0) << "never settled at the start: " << g.seen();
    ASSERT_EQ(g.anim->getFloat("WeaponType"), static_cast<float>(p.weapon));
    g.clips = {g.anim->currentClip()};
    const float x0 = g.hero->position().x;

    g.play(p.c.steps);
    float took = g.untilSettled(p.c.settleWithin);
    for (std::string want : p.c.expect) {
        if (want.rfind("W_", 0) == 0) want = weapon + "_" + want.substr(2);
        EXPECT_TRUE(g.saw(want)) << want << " never played; clips: " << g.seen();
    }
    EXPECT_GE(took, 0) << "not back to a free, still idle within " << p.c.settleWithin
                       << " s; clip " << g.anim->currentClip() << " lock " << g.hc->LockAnim
                       << " ground " << g.hc->OnGround << " speed " << g.speed() << "; clips: " << g.seen();
    // Each case moves him a few body lengths at most: the arena's walls are far.
    EXPECT_LT(std::abs(g.hero->position().x - x0), 90.0f) << g.seen();
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, HeroPlay, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<PlayCase>& i) {
                             return std::string(kWeapons[i.param.weapon]) + "_" + i.param.c.name;
                         });

// Dropped from 60 units up without a jump (a ledge stepped off, a scene that starts him in the
// air): the fall shows its own clip and he lands standing.
TEST(HeroPlayFall, AFallWithoutAJumpShowsTheFallClip) {
    for (bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "in the air from the first tick" : "lifted off the floor");
        Playground g(1);
        if (!atStart) {
            ASSERT_GE(g.untilSettled(2.0f), 0) << g.seen();
        }
        g.clips = {g.anim->currentClip()};
        eng::Vec3 p = g.hero->position();
        g.hero->get<eng::Rigidbody2D>()->teleport({p.x, p.y + 60});
        float took = g.untilSettled(3.0f);
        EXPECT_TRUE(g.saw("jump_fall")) << g.seen();
        EXPECT_FALSE(g.saw("jump_rise")) << g.seen();
        EXPECT_GE(took, 0) << "clip " << g.anim->currentClip() << "; clips: " << g.seen();
    }
}

// A jump goes straight from the stand into its rise and back: the floor he has just left must
// not ground him again for a tick (which showed a frame of the idle clip at every take-off).
TEST(HeroPlayFall, AJumpRisesWithoutATickOfIdle) {
    Playground g(1);
    ASSERT_GE(g.untilSettled(2.0f), 0) << g.seen();
    g.clips = {g.anim->currentClip()};
    g.play({down(Key::Space), wait(kTap), up(Key::Space)});
    ASSERT_GE(g.untilSettled(2.0f), 0) << g.seen();
    EXPECT_EQ(g.seen(), "idle jump_rise idle");
}

// Running into the arena's right wall and jumping against it: his body must not cling to the
// wall's face (friction against a run held into it), he comes down and stands.
TEST(HeroPlayWall, AJumpIntoAWallComesDown) {
    Playground g(1);
    ASSERT_GE(g.untilSettled(2.0f), 0) << g.seen();
    g.frame.press(Key::D);
    g.run(4.0f);  // 190 units to the wall's face at 56/s
    const float atWall = g.hero->position().x;
    EXPECT_GT(atWall, 180.0f);
    g.frame.press(Key::Space);
    g.run(kTap);
    g.frame.release(Key::Space);
    float apex = g.hero->position().y;
    bool landed = false;
    for (int i = 0; i < static_cast<int>(1.5f / kTick) && !landed; ++i) {
        g.tick();
        apex = std::max(apex, g.hero->position().y);
        landed = i > 10 && g.hc->OnGround;
    }
    EXPECT_TRUE(landed) << "still in the air at y " << g.hero->position().y << " (apex " << apex
                        << "); clips: " << g.seen();
    g.frame.release(Key::D);
    EXPECT_GE(g.untilSettled(1.5f), 0) << g.seen();
    // He stands against the face, not inside the wall nor pushed away from it.
    EXPECT_NEAR(g.hero->position().x, atWall, 1.0f);
}

// A roll or a swing pushes him; the push must end with the clip, on flat ground, and a roll
// into a wall must neither pass it nor leave him stuck.
TEST(HeroPlayWall, ARollIntoAWallStopsAtItsFace) {
    Playground g(1);
    ASSERT_GE(g.untilSettled(2.0f), 0) << g.seen();
    g.frame.press(Key::D);
    g.run(3.0f);
    g.frame.release(Key::D);
    ASSERT_GE(g.untilSettled(1.0f), 0) << g.seen();
    g.play({down(Key::LeftShift), wait(kTap), up(Key::LeftShift)});
    EXPECT_GE(g.untilSettled(2.0f), 0) << "clip " << g.anim->currentClip() << " speed "
                                       << g.speed() << "; clips: " << g.seen();
    EXPECT_LE(g.hero->position().x, 190.0f);
    EXPECT_GT(g.hero->position().x, 180.0f);
}

}  // namespace
