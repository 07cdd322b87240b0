// The fight runner: its report, its determinism, and players that only read the world.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "app/session.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/platform/platform_script.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "hero/hero_controller.h"
#include "fight.h"
#include "support/fight_replay.h"
#include "players/observation.h"
#include "players/player.h"

namespace playtest {
namespace {

using test::expectWinThatReplays;

const std::filesystem::path kContent = THEO_CONTENT_DIR;

FightOptions shortFight(const std::string& scene, const std::string& player, uint64_t seed,
                        double seconds) {
    FightOptions o;
    o.content = kContent;
    o.scene = scene;
    o.player = player;
    o.seed = seed;
    o.limitSeconds = seconds;
    return o;
}

bool hasScene(const std::string& logical) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    return s.library().exists(logical);
}

TEST(FightReport, CarriesEveryFieldAndTimesOut) {
    FightResult r = runFight(shortFight("hero/playground", "idle", 1, 2));
    ASSERT_EQ(r.outcome, "timeout") << r.why;
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_NEAR(r.seconds, 2.0, 1e-9);
    EXPECT_GT(r.peakObjects, 0u);
    EXPECT_GT(r.tickP99us, 0);
    const std::string j = r.json();
    for (const char* field : {"\"scene\": \"hero/playground\"", "\"outcome\": \"timeout\"",
                              "\"seconds\": 2.00", "\"stars\": [false, false, false, false]",
                              "\"hits_taken\": 0", "\"clips_unseen\": [", "\"clips_played\": [",
                              "\"peak_objects\": ",
                              "\"tick_p99_us\": ", "\"hash\": \""})
        EXPECT_NE(j.find(field), std::string::npos) << field << " missing in " << j;
    EXPECT_EQ(j.front(), '{');
    EXPECT_EQ(j.back(), '}');
}

// Each clip of a body met is in one list, played or not; a body the run never met is in neither,
// which is why several runs add up only through both lists.
TEST(FightReport, EveryClipOfABodyMetIsPlayedOrUnseen) {
    FightResult r = runFight(shortFight("bosses/norse/garm/level", "idle", 1, 12));
    ASSERT_TRUE(r.outcome == "timeout" || r.outcome == "lost") << r.why;
    const std::set<std::string> played(r.clipsPlayed.begin(), r.clipsPlayed.end());
    EXPECT_FALSE(played.empty());
    EXPECT_TRUE(played.count("Garm/idle") || played.count("Garm/walk")) << r.json();
    for (const std::string& c : r.clipsUnseen) EXPECT_FALSE(played.count(c)) << c;
    EXPECT_NE(std::find(r.clipsUnseen.begin(), r.clipsUnseen.end(), "Garm/dead"), r.clipsUnseen.end());
}

TEST(FightReport, ErrorsExitNonZeroAndSayWhy) {
    FightResult r = runFight(shortFight("no/such/scene", "careful", 1, 1));
    EXPECT_EQ(r.outcome, "error");
    EXPECT_EQ(r.exitCode(), 1);
    EXPECT_FALSE(r.why.empty());
    EXPECT_NE(r.json().find("\"why\": "), std::string::npos);

    FightResult stuck;
    stuck.outcome = "stuck";
    EXPECT_EQ(stuck.exitCode(), 1);
    for (const char* ok : {"won", "lost", "timeout"}) {
        FightResult f;
        f.outcome = ok;
        EXPECT_EQ(f.exitCode(), 0) << ok;
    }
}

// Same seed, same fight: the players' chance is their own and seeded.
TEST(FightDeterminism, SameSeedSameHashForEveryPlayer) {
    for (const char* p : {"careful", "masher", "idle", "random"}) {
        FightResult a = runFight(shortFight("hero/playground", p, 3, 8));
        FightResult b = runFight(shortFight("hero/playground", p, 3, 8));
        ASSERT_NE(a.outcome, "error") << p << ": " << a.why;
        EXPECT_EQ(a.hash, b.hash) << p;
        EXPECT_EQ(a.hitsTaken, b.hitsTaken) << p;
    }
    // ... and the random player really plays on its seed.
    EXPECT_NE(runFight(shortFight("hero/playground", "random", 3, 8)).hash,
              runFight(shortFight("hero/playground", "random", 4, 8)).hash);
}

TEST(FightTraining, IdleNeverWinsAndRepeatsItself) {
    if (!hasScene("training/scene")) GTEST_SKIP() << "the training level is not in the content";
    FightResult a = runFight(shortFight("training", "idle", 1, 60));
    FightResult b = runFight(shortFight("training", "idle", 1, 60));
    ASSERT_NE(a.outcome, "error") << a.why;
    EXPECT_NE(a.outcome, "won");
    EXPECT_NE(a.outcome, "stuck") << a.why;
    EXPECT_EQ(a.hash, b.hash);
}

// The careful player gets through the training level: the turret, the mirror image and the
// barrier, on to the exit.
TEST(FightTraining, CarefulReachesTheExit) {
    if (!hasScene("training/scene")) GTEST_SKIP() << "the training level is not in the content";
    FightResult r = runFight(shortFight("training", "careful", 1, 240));
    EXPECT_EQ(r.outcome, "won") << r.json();
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_LT(r.seconds, 240);
}

// Building an observation reads the world and nothing else: the state hash stays put, with or
// without the interface layout the random player asks for.
TEST(Observation, NeverWritesTheWorld) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("hero/playground");
    eng::InputFrame frame;
    frame.press(eng::Key::D);
    for (int i = 0; i < 40; ++i) {
        s.tick(frame);
        frame.clearEdges();
    }
    const uint64_t before = s.world().stateHash();
    Observation obs;
    observe(s.world(), obs);
    ObserveOptions withUi;
    withUi.pauseButton = true;
    observe(s.world(), obs, withUi);
    EXPECT_EQ(s.world().stateHash(), before);

    ASSERT_TRUE(obs.hero.present);
    EXPECT_TRUE(obs.hero.right);
    EXPECT_GT(obs.hero.pos.x, 0) << "he ran right for 40 ticks";
    EXPECT_GT(obs.hero.health, 0);
    EXPECT_EQ(obs.hero.healSlot, 0) << "the playground's store has no item";
    EXPECT_TRUE(obs.hasPauseButton);
    EXPECT_LT(obs.arenaLeft, obs.hero.pos.x);
    EXPECT_GT(obs.arenaRight, obs.hero.pos.x);
    EXPECT_FLOAT_EQ(obs.groundY, -200);
}

// What a player is shown of a real world: the lowest floor of an arena with a floor below the
// first, the sign of reversed controls once it follows the hero, and a hazard's live collider
// only while something of it is drawn.
TEST(Observation, ShowsLowerFloorsTheReverseSignAndOnlyDrawnHazards) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("hero/playground");
    eng::World& w = s.world();
    eng::Object& lower = w.create("LowerFloor");
    lower.setPosition({0, -260, 0});
    lower.setTag("Ground");
    lower.add<eng::BoxCollider2D>().size = {100, 10};
    eng::Object& trap = w.create("Trap");
    trap.setPosition({60, -198, 0});
    auto& trapBox = trap.add<eng::BoxCollider2D>();
    trapBox.size = {10, 4};
    trapBox.isTrigger = true;
    trap.add<game::EnemyDamage>().Damage = 50;
    eng::InputFrame frame;
    for (int i = 0; i < 3; ++i) {
        s.tick(frame);
        frame.clearEdges();
    }
    Observation obs;
    observe(w, obs);
    EXPECT_FLOAT_EQ(obs.groundY, -255) << "the floor below the arena's";
    EXPECT_FALSE(obs.hero.reversed);
    EXPECT_TRUE(obs.threats.empty()) << "a hazard that nothing draws is not seen";

    trap.add<eng::SpriteRenderer>().sprite = s.library().assets().sprite("hero/art/hero/fx_dust");
    w.find("Hero")->get<game::HeroController>()->CONTROL_REVERSE();
    for (int i = 0; i < 20; ++i) {  // its motes begin to show
        s.tick(frame);
        frame.clearEdges();
    }
    observe(w, obs);
    EXPECT_TRUE(obs.hero.reversed) << "the sign of reversed controls";
    ASSERT_EQ(obs.threats.size(), 1u);
    EXPECT_NEAR(obs.threats[0].pos.x, 60, 0.01);
    EXPECT_TRUE(obs.threats[0].missile);
}

// On a real world: a body with a bar stands on a one-way platform above the floor. The careful
// player, by the keys alone, gets up onto the platform and wears it down there.
TEST(FightPlatform, CarefulClimbsToAFoeOnAPlatformAndStrikesItThere) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("hero/playground");
    eng::World& w = s.world();
    eng::Object* hero = w.find("Hero");
    ASSERT_NE(hero, nullptr);
    const eng::Vec2 top{hero->position().x + 40, hero->position().y + 26};
    eng::Object& slab = w.create("Platform");
    slab.setPosition(top);
    auto& ledge = slab.add<eng::BoxCollider2D>();
    ledge.isTrigger = true;
    ledge.size = {34, 27};
    ledge.offset = {0, -12.5f};
    eng::Object& solid = w.create("Solid", &slab);
    solid.setTag("Ground");
    solid.setLayer(game::PlatformScript::kLayer);
    auto& solidBox = solid.add<eng::BoxCollider2D>();
    solidBox.size = {30, 3};
    solidBox.offset = {0, -1.5f};
    solidBox.oneWay = true;
    auto& ps = slab.add<game::PlatformScript>();
    ps.hero = hero;
    ps.ColliderObj = &solid;
    ps.PlatformParent = &slab;
    eng::Object& dummy = w.create("Dummy");
    dummy.setPosition(top);
    auto& body = dummy.add<eng::BoxCollider2D>();
    body.isTrigger = true;
    body.size = {8, 20};
    body.offset = {0, 10};
    auto& stats = dummy.add<game::EnemyStats>();
    stats.hero = hero;
    stats.health = stats.maxHealth = 5000;

    std::unique_ptr<Player> player = makePlayer("careful", 1, Hints{});
    eng::InputFrame frame;
    Observation obs;
    bool stoodOnIt = false;
    for (int i = 0; i < 20 * 60 && stats.health >= stats.maxHealth; ++i) {
        observe(w, obs);
        player->act(obs, frame);
        s.tick(frame);
        frame.clearEdges();
        stoodOnIt = stoodOnIt || (obs.hero.onPlatform && obs.hero.pos.y > top.y - 2);
    }
    EXPECT_TRUE(stoodOnIt) << "he never got onto the platform";
    EXPECT_LT(stats.health, stats.maxHealth) << "no blow landed on the body up there";
}

// On a real world under reversed controls: the careful player, reading the sign, walks to a
// body on its right with the left key and strikes it with the roll key, as the reversal asks.
TEST(FightReversed, CarefulWalksAndStrikesWithTheTwinKeys) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("hero/playground");
    eng::World& w = s.world();
    eng::Object* hero = w.find("Hero");
    ASSERT_NE(hero, nullptr);
    const float startX = hero->position().x;
    eng::Object& dummy = w.create("Dummy");
    dummy.setPosition(eng::Vec2{startX + 60, hero->position().y});
    auto& body = dummy.add<eng::BoxCollider2D>();
    body.isTrigger = true;
    body.size = {8, 20};
    body.offset = {0, 10};
    auto& stats = dummy.add<game::EnemyStats>();
    stats.hero = hero;
    stats.health = stats.maxHealth = 5000;
    auto* hc = hero->get<game::HeroController>();
    hc->CONTROL_REVERSE();

    std::unique_ptr<Player> player = makePlayer("careful", 1, Hints{});
    eng::InputFrame frame;
    Observation obs;
    bool heldLeft = false, rolled = false;
    for (int i = 0; i < 4 * 60 && stats.health >= stats.maxHealth; ++i) {
        observe(w, obs);
        player->act(obs, frame);
        heldLeft = heldLeft || frame.held[static_cast<size_t>(eng::Key::A)];
        s.tick(frame);
        frame.clearEdges();
        rolled = rolled || hc->roll;
    }
    EXPECT_TRUE(hc->ControlReverse) << "the reversal ran out before the test did";
    EXPECT_TRUE(heldLeft);
    EXPECT_GT(hero->position().x, startX + 30) << "he did not get to the body on his right";
    EXPECT_LT(stats.health, stats.maxHealth) << "no blow landed";
    EXPECT_FALSE(rolled) << "a key meant as a blow made him roll";
}

TEST(Players, KnownByNameOnly) {
    for (const char* p : {"careful", "masher", "idle", "random"})
        EXPECT_NE(makePlayer(p, 1, Hints{}), nullptr) << p;
    EXPECT_EQ(makePlayer("cheater", 1, Hints{}), nullptr);
    EXPECT_EQ(runFight(shortFight("hero/playground", "cheater", 1, 1)).outcome, "error");
}

// The fight's store carries the weapon, the difficulty and the free healing item, and the
// hero reads them: one more use on easy, as the store's contract says.
TEST(FightStore, HeroCarriesTheHealingItemByDifficulty) {
    for (bool easy : {false, true}) {
        FightOptions o = shortFight("hero/playground", "idle", 1, 0.5);
        o.easy = easy;
        o.weapon = 2;
        Observation last;
        o.watch = [&](const Observation& obs) { last = obs; };
        FightResult r = runFight(o);
        ASSERT_NE(r.outcome, "error") << r.why;
        EXPECT_EQ(last.hero.healSlot, 1);
        EXPECT_EQ(last.hero.healItemsLeft, kHealItemCharges + (easy ? 1 : 0)) << easy;
        EXPECT_FLOAT_EQ(last.hero.skillCooldown, 2.2f) << "the great sword's skill wait";
    }
}

// The model fight played headless to its end: the careful player beats Svyatogor on a fixed
// seed, and the same seed plays the same fight again (same hash, same hits). The hash itself
// is not pinned: every change of his content or of the player moves it. On the way the player
// is shown the hazards that gather before they strike: the drop's blades (which fly off) and,
// under 30 %, the rear strike's ground marks.
TEST(FightSvyatogor, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/slavic/svyatogor/level";
    if (!hasScene(scene)) GTEST_SKIP() << "his level is not in the content";
    FightOptions o = shortFight(scene, "careful", 5, 15 * 60);
    bool sawBlade = false, sawGroundMark = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) (m.travels ? sawBlade : sawGroundMark) = true;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawBlade);
    EXPECT_TRUE(sawGroundMark);
}

}  // namespace
// The Valkyrie's level, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way the hall's spears show their runes on the floor before they
// strike.
TEST(FightValkyrie, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/norse/valkyrie/level";
    if (!hasScene(scene)) GTEST_SKIP() << "her level is not in the content";
    FightOptions o = shortFight(scene, "careful", 3, 15 * 60);
    bool sawRune = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawRune = sawRune || !m.travels;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawRune);
}

// Anhur's dunes, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way his wind-ups show both glints and his knives and stars fly.
TEST(FightAnhur, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/egyptian/anhur/level";
    if (!hasScene(scene)) GTEST_SKIP() << "his level is not in the content";
    FightOptions o = shortFight(scene, "careful", 3, 15 * 60);
    bool sawGold = false, sawRed = false, sawMissile = false;
    o.watch = [&](const Observation& obs) {
        for (const GlintView& g : obs.glints) (g.gold ? sawGold : sawRed) = true;
        for (const ThreatView& t : obs.threats) sawMissile = sawMissile || t.missile;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGold && sawRed);
    EXPECT_TRUE(sawMissile);
}

TEST(FightThor, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/norse/thor/level";
    if (!hasScene(scene)) GTEST_SKIP() << "his level is not in the content";
    FightOptions o = shortFight(scene, "careful", 1, 15 * 60);
    bool sawGroundMark = false;  // the strike's ring, drawn before its bolt falls
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGroundMark);
}

// Garm's gate of the dead, played headless by the careful player on a fixed seed to a win,
// twice, with the same hash. On the way his traps show their runes on the floor before they
// burst, and the gate's skulls come at the hero.
TEST(FightGarm, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/norse/garm/level";
    if (!hasScene(scene)) GTEST_SKIP() << "his level is not in the content";
    FightOptions o = shortFight(scene, "careful", 2, 15 * 60);
    bool sawRune = false, sawSkull = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawRune = sawRune || !m.travels;
        for (const ThreatView& t : obs.threats) sawSkull = sawSkull || t.name == "GarmWraith";
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawRune);
    EXPECT_TRUE(sawSkull);
}


// Neith's tomb, played headless by the careful player on a fixed seed to a win, twice, with the
// same hash. On the way her traps show where they will strike (the spike plates' glow, the
// poison's stains on the floor) and her scarabs run at him.
TEST(FightNeith, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/egyptian/neith/level";
    if (!hasScene(scene)) GTEST_SKIP() << "her level is not in the content";
    FightOptions o = shortFight(scene, "careful", 1, 15 * 60);
    bool sawGroundMark = false, sawScarab = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawGroundMark = sawGroundMark || !m.travels;
        for (const ThreatView& t : obs.threats) sawScarab = sawScarab || t.name == "Scar";
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawGroundMark);
    EXPECT_TRUE(sawScarab);
}

// Gullveig's cave, played headless by the careful player on a fixed seed to a win, twice, with
// the same hash. On the way her traps' runes show on the floor before they burst, her turning
// sign reverses his controls at least once, and the player fights on with the twin keys.
TEST(FightGullveig, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/norse/gullveig/level";
    if (!hasScene(scene)) GTEST_SKIP() << "her level is not in the content";
    FightOptions o = shortFight(scene, "careful", 2, 15 * 60);
    bool sawRune = false, reversed = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawRune = sawRune || !m.travels;
        reversed = reversed || obs.hero.reversed;
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawRune);
    EXPECT_TRUE(reversed);
}

// The Gryphon's pine crag, played headless by the careful player on a fixed seed to a win, twice,
// with the same hash. On the way its ultimate lays its strike marks on the rock before their
// bolts fall, and its lightning balls fly at the hero.
TEST(FightGryphon, CarefulWinsAndTheSameSeedPlaysTheSameFight) {
    const std::string scene = "bosses/greek/gryphon/level";
    if (!hasScene(scene)) GTEST_SKIP() << "its level is not in the content";
    FightOptions o = shortFight(scene, "careful", 1, 15 * 60);
    bool sawMark = false, sawBall = false;
    o.watch = [&](const Observation& obs) {
        for (const MarkView& m : obs.marks) sawMark = sawMark || !m.travels;
        for (const ThreatView& t : obs.threats) sawBall = sawBall || t.name == "GryphonLightball";
    };
    expectWinThatReplays(o);
    EXPECT_TRUE(sawMark);
    EXPECT_TRUE(sawBall);
}

}  // namespace playtest
