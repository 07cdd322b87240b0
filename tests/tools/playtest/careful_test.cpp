// The careful player's policy on small pictures of a fight, tick by tick: what it answers, and
// never sooner than a person could. Each picture is an Observation written by hand, the way the
// fight would hand it over, so the fights that are not built yet (several bodies, platforms,
// reversed controls, homing missiles, burning ground) can be put in front of it today.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "players/observation.h"
#include "players/player.h"

namespace playtest {
namespace {

using eng::Key;

constexpr float kFloor = -200;

eng::ObjectId idOf(uint32_t n) { return {n, 1}; }

// The plain hints with the distance it keeps from a foe.
Hints band(float lo, float hi) {
    Hints h;
    h.bandMin = lo;
    h.bandMax = hi;
    return h;
}

// The missile a gathering mark becomes as it sets off at `vel`: the same body, now in flight.
ThreatView launched(const MarkView& m, eng::Vec2 vel) {
    ThreatView t;
    t.id = m.id;
    t.name = m.name;
    t.missile = true;
    t.size = m.size;
    t.pos = m.pos;
    t.vel = vel;
    return t;
}

// A fight on paper: the picture is changed between ticks, the player answers on each.
struct Paper {
    std::unique_ptr<Player> player;
    eng::InputFrame keys;
    Observation obs;
    uint64_t tick = 0;

    explicit Paper(const Hints& h = {}) : player(makePlayer("careful", 1, h)) {
        obs.hero.present = true;
        obs.hero.pos = {0, kFloor};
        obs.hero.health = obs.hero.maxHealth = 1000;
        obs.hero.stamina = obs.hero.maxStamina = 100;
        obs.arenaLeft = -300;
        obs.arenaRight = 300;
        obs.groundY = kFloor;
    }
    EnemyView& body(uint32_t n, eng::Vec2 pos) {
        EnemyView e;
        e.id = idOf(n);
        e.name = "Body" + std::to_string(n);
        e.pos = pos;
        e.health = e.maxHealth = 1000;
        e.bar = true;
        e.boss = true;
        e.engaged = true;
        e.waiting = true;
        e.right = pos.x < obs.hero.pos.x;  // facing him
        e.clip = "idle";
        obs.enemies.push_back(e);
        return obs.enemies.back();
    }
    EnemyView* find(uint32_t n) {
        for (EnemyView& e : obs.enemies)
            if (e.id == idOf(n)) return &e;
        return nullptr;
    }
    // One tick: the player reads the picture and presses keys; `pressed` is what went down.
    // The hero follows the run keys as the game would: he faces and runs the way they mean
    // (the other way under reversed controls).
    void step() {
        keys.clearEdges();
        obs.tick = ++tick;
        obs.time = static_cast<double>(tick) / 60.0;
        player->act(obs, keys);
        int dir = (held(Key::D) ? 1 : 0) - (held(Key::A) ? 1 : 0);
        if (obs.hero.reversed) dir = -dir;
        if (dir != 0) obs.hero.right = dir > 0;
        const float x = obs.hero.pos.x + static_cast<float>(dir) * kRunSpeed / 60.0f;
        bool blocked = false;  // bodies on his floor stand in his way
        for (const EnemyView& e : obs.enemies)
            blocked = blocked || (std::fabs(e.pos.y - obs.hero.pos.y) < 10 &&
                                  std::fabs(e.pos.x - x) < kBodyGap &&
                                  std::fabs(e.pos.x - x) < std::fabs(e.pos.x - obs.hero.pos.x));
        if (!blocked) obs.hero.pos.x = x;
    }
    static constexpr float kRunSpeed = 56;
    static constexpr float kBodyGap = 8;
    bool pressed(Key k) const { return keys.downs[static_cast<size_t>(k)] > 0; }
    bool held(Key k) const { return keys.held[static_cast<size_t>(k)]; }
    // Ticks until `until` holds after a step, at most `max`; -1 if never.
    int ticksUntil(const std::function<bool()>& until, int max = 120) {
        for (int i = 1; i <= max; ++i) {
            step();
            if (until()) return i;
        }
        return -1;
    }
};

// The foe's wind-up shows: a gold glint far enough for the blade, a red one up close. Neither
// is answered before 0.2 s have passed since it was first drawn: the first answer (the parry,
// the roll, or the turn a roll away needs) comes twelve ticks after the tick it was first seen.
TEST(CarefulPolicy, AnswersAWindUpOnlyAfterTheReactionTime) {
    struct Case {
        const char* what;
        float dx;
        bool gold;
        Key answer;
    };
    for (const Case& c : {Case{"gold glint from the blade's reach: parry", 22, true, Key::L},
                          Case{"red glint: roll", 22, false, Key::LeftShift},
                          Case{"gold glint up close: roll, not parry", 10, true, Key::LeftShift}}) {
        Paper p(band(5, 30));
        p.body(1, {c.dx, kFloor});
        p.obs.hero.right = true;
        for (int i = 0; i < 30; ++i) p.step();  // it has seen him stand
        ASSERT_FALSE(p.held(Key::A) || p.held(Key::D)) << c.what;
        EnemyView& foe = *p.find(1);
        foe.waiting = false;
        foe.attacking = true;
        foe.clip = "swing";
        p.obs.glints.push_back({idOf(50), {c.dx, kFloor + 30}, c.gold, idOf(1)});
        int at = p.ticksUntil([&] {
            return p.pressed(Key::L) || p.pressed(Key::LeftShift) || p.held(Key::A);
        });
        EXPECT_EQ(at, 13) << c.what;
        bool answered = false;
        for (int i = 0; i < 3 && !answered; ++i) {
            answered = p.pressed(c.answer);
            if (!answered) p.step();
        }
        EXPECT_TRUE(answered) << c.what;
        EXPECT_FALSE(c.answer != Key::L && p.pressed(Key::L)) << c.what;
    }
}

// A foe coming down on him from the air is answered by where it will land, once its fall has
// been in view for the reaction time: a roll out from under it.
TEST(CarefulPolicy, AFoeComingDownIsAnsweredAfterTheReactionTime) {
    Paper p;
    EnemyView& foe = p.body(1, {2, kFloor + 150});
    foe.waiting = false;
    foe.attacking = true;
    foe.onGround = false;
    foe.clip = "drop";
    int falling = 0;
    int at = p.ticksUntil([&] {
        // Down at 300 units/s, straight onto him.
        EnemyView& f = *p.find(1);
        f.pos.y = std::max(kFloor + 0.5f, f.pos.y - 300.0f / 60.0f);
        ++falling;
        return p.pressed(Key::LeftShift) || p.pressed(Key::Space) || p.pressed(Key::L);
    });
    ASSERT_GT(at, 0) << "no answer to a body landing on him";
    EXPECT_TRUE(p.pressed(Key::LeftShift));
    // Its fall is read from the second picture on (a body's movement needs two), then 12 ticks.
    EXPECT_GE(at, 13);
}

// Waits are learnt, not read: before any wait of the foe has been seen it does not walk into
// one; after seeing him wait about two seconds between his attacks, it walks in 0.2 s after a
// wait begins and strikes.
TEST(CarefulPolicy, LearnsTheFoesWaitBeforeStrikingInIt) {
    Paper p(band(20, 30));
    p.body(1, {25, kFloor});
    auto waitThenAttack = [&](int waitTicks, bool watchForStep) {
        EnemyView& foe = *p.find(1);
        foe.waiting = true;
        foe.attacking = false;
        foe.clip = "idle";
        int steppedIn = -1;
        for (int i = 1; i <= waitTicks; ++i) {
            p.step();
            if (watchForStep && steppedIn < 0 && p.held(Key::D)) steppedIn = i;
        }
        foe.waiting = false;
        foe.attacking = true;
        foe.clip = "swing";
        for (int i = 0; i < 40; ++i) p.step();
        return steppedIn;
    };
    EXPECT_EQ(waitThenAttack(120, true), -1) << "it walked in before it knew how long he waits";
    waitThenAttack(120, false);
    waitThenAttack(120, false);
    // Now it knows: in the next wait it goes in once the wait has been seen.
    p.find(1)->pos.x = 25;
    EXPECT_EQ(waitThenAttack(120, true), 13);  // twelve ticks after the wait was first seen
}

// Several bodies: the one open to blows is the target (here a stunned one behind him), not the
// nearest; and a damaging part of a body with no bar is answered but never struck.
TEST(CarefulPolicy, ChoosesItsTargetAmongSeveralBodies) {
    Paper p;
    p.body(1, {18, kFloor});  // near, waiting, and nothing learnt of its waits
    EnemyView& stunned = p.body(2, {-40, kFloor});
    stunned.waiting = false;
    stunned.stunned = true;
    stunned.clip = "stunned";
    for (int i = 0; i < 60; ++i) p.step();
    EXPECT_LT(p.obs.hero.pos.x, -15) << "not on its way to the stunned body on the left";

    Paper q;
    EnemyView& head = q.body(3, {14, kFloor + 8});
    head.bar = false;
    head.boss = false;
    head.turret = true;
    head.waiting = false;
    for (int i = 0; i < 30; ++i) q.step();
    ThreatView bite;
    bite.id = idOf(60);
    bite.pos = {6, kFloor + 8};
    bite.size = {10, 8};
    bite.owner = head.id;
    q.obs.threats.push_back(bite);
    bool answered = false, struck = false;
    for (int i = 0; i < 20; ++i) {
        q.step();
        answered = answered || q.pressed(Key::LeftShift) || q.pressed(Key::Space);
        struck = struck || q.pressed(Key::K);
    }
    EXPECT_TRUE(answered) << "the head's bite near him went unanswered";
    EXPECT_FALSE(struck);
}

// A body showing a pose of its own, or whose stage change plays (its bars hidden, no hit lands),
// is no opening even right beside him; a stunned one is, and so is one getting up from a fall
// (a blow then puts it down again).
TEST(CarefulPolicy, StrikesOnlyABodyOpenToBlows) {
    struct Case {
        const char* pose;
        bool stunned, changing, rising, struck;
    };
    for (const Case& c : {Case{"to_stage_2", false, false, false, false},
                          Case{"stage_change", false, true, false, false},
                          Case{"rise", false, false, true, true},
                          Case{"stunned", true, false, false, true}}) {
        Paper p(band(2, 30));
        EnemyView& foe = p.body(1, {9, kFloor});
        foe.waiting = false;
        foe.stunned = c.stunned;
        foe.changing = c.changing;
        foe.rising = c.rising;
        foe.clip = c.pose;
        p.obs.hero.right = true;
        bool struck = false;
        for (int i = 0; i < 90; ++i) {
            p.step();
            struck = struck || p.held(Key::K);
        }
        EXPECT_EQ(struck, c.struck) << c.pose;
    }
}

// Reach in height: a foe whose blows have all been seen low is not rolled from while he stands
// on a platform above them, and is when he stands on its floor.
TEST(CarefulPolicy, AnswersAWindUpOnlyWithinTheHeightItsBlowsReach) {
    for (float heroUp : {0.0f, 30.0f}) {
        Paper p(band(5, 30));
        p.obs.hero.pos.y = kFloor + heroUp;
        p.obs.hero.right = true;
        EnemyView& foe = p.body(1, {22, kFloor});
        // One low sweep seen: its hitbox from the floor to 6 units up, reaching 20 in x.
        ThreatView sweep;
        sweep.id = idOf(90);
        sweep.pos = {12, kFloor + 3};
        sweep.size = {20, 6};
        sweep.owner = foe.id;
        p.obs.threats = {sweep};
        for (int i = 0; i < 3; ++i) p.step();
        p.obs.threats.clear();
        for (int i = 0; i < 30; ++i) p.step();
        EnemyView& f = *p.find(1);
        f.waiting = false;
        f.attacking = true;
        f.clip = "sweep";
        p.obs.glints.push_back({idOf(91), {22, kFloor + 10}, false, f.id});
        bool rolled = false;
        for (int i = 0; i < 30; ++i) {
            p.step();
            rolled = rolled || p.pressed(Key::LeftShift);
        }
        EXPECT_EQ(rolled, heroUp == 0) << "hero " << heroUp << " above the floor";
    }
}

// What gets past a roll is learnt by its look: a wave that has twice hurt him early in his
// roll (where a roll cannot be hit) is jumped the next time it comes; before that it is rolled.
TEST(CarefulPolicy, JumpsWhatHitItsRoll) {
    Paper p(band(2, 30));
    EnemyView& foe = p.body(1, {12, kFloor});
    foe.waiting = false;
    p.obs.hero.right = true;
    for (int i = 0; i < 20; ++i) p.step();
    uint32_t next = 100;
    auto waveComes = [&] {
        p.obs.hero.pos.x = 0;  // close enough that a parry is no answer
        ThreatView wave;
        wave.id = idOf(next++);
        wave.name = "Wave";
        wave.pos = {p.obs.hero.pos.x + 4, kFloor + 4};
        wave.size = {30, 8};  // it rolls on along the floor
        wave.owner = idOf(1);
        p.obs.threats = {wave};
        Key answer = Key::None;
        for (int i = 0; i < 20 && answer == Key::None; ++i) {
            p.step();
            if (p.pressed(Key::LeftShift)) answer = Key::LeftShift;
            if (p.pressed(Key::Space)) answer = Key::Space;
        }
        return answer;
    };
    auto throughTheRoll = [&] {
        p.obs.hero.rolling = true;
        for (int i = 0; i < 6; ++i) p.step();
        p.obs.hero.health -= 100;
        p.step();
        p.obs.hero.rolling = false;
        p.obs.threats.clear();
        for (int i = 0; i < 60; ++i) p.step();
    };
    EXPECT_EQ(waveComes(), Key::LeftShift);
    throughTheRoll();
    EXPECT_EQ(waveComes(), Key::LeftShift) << "one hit could have been its own timing";
    throughTheRoll();
    EXPECT_EQ(waveComes(), Key::Space);
}

// A foe on a platform above is reached by jumping up through it; one below, by dropping down
// (the down key held with the jump).
TEST(CarefulPolicy, ClimbsToAFoeAboveAndDropsToOneBelow) {
    Paper up;
    up.obs.platforms.push_back({{-10, kFloor + 27}, {30, kFloor + 30}});
    EnemyView& above = up.body(1, {10, kFloor + 30});
    above.waiting = false;
    above.stunned = true;
    EXPECT_GT(up.ticksUntil([&] { return up.pressed(Key::Space); }, 60), 12);
    EXPECT_TRUE(up.held(Key::D));

    Paper down;
    down.obs.hero.pos = {0, kFloor + 30};
    down.obs.hero.onPlatform = true;
    down.obs.platforms.push_back({{-15, kFloor + 27}, {15, kFloor + 30}});
    EnemyView& below = down.body(1, {8, kFloor});
    below.waiting = false;
    below.stunned = true;
    ASSERT_GT(down.ticksUntil([&] { return down.pressed(Key::Space); }, 60), 12);
    EXPECT_TRUE(down.held(Key::S));
}

// Under reversed controls, as the on-screen sign shows, it presses each key's twin; before it
// has seen the sign for 0.2 s it still presses the plain keys.
TEST(CarefulPolicy, RemapsItsKeysWhileTheSignOfReversedControlsShows) {
    struct Pair {
        Key k, twin;
    };
    for (Pair pr : {Pair{Key::A, Key::D}, Pair{Key::Space, Key::L}, Pair{Key::K, Key::LeftShift},
                    Pair{Key::Num1, Key::Num3}}) {
        EXPECT_EQ(reversedKey(pr.k), pr.twin);
        EXPECT_EQ(reversedKey(pr.twin), pr.k);
    }
    for (Key same : {Key::Num2, Key::S, Key::W, Key::Return}) EXPECT_EQ(reversedKey(same), same);

    // A key held across the change is let go and its twin pressed.
    eng::InputFrame meant, out;
    meant.press(Key::D);
    pressAs(meant, false, out);
    EXPECT_TRUE(out.held[static_cast<size_t>(Key::D)]);
    out.clearEdges();
    meant.clearEdges();
    pressAs(meant, true, out);
    EXPECT_FALSE(out.held[static_cast<size_t>(Key::D)]);
    EXPECT_TRUE(out.held[static_cast<size_t>(Key::A)]);

    // Backing off from a body too near when the sign comes: for 0.2 s it still holds the plain
    // key (and so runs the wrong way), then its twin.
    {
        Paper p;
        p.body(1, {-8, kFloor});
        for (int i = 0; i < 5; ++i) p.step();
        ASSERT_TRUE(p.held(Key::D));
        p.obs.hero.reversed = true;
        int plain = 0;
        while (plain < 30) {
            p.step();
            if (!p.held(Key::D)) break;
            ++plain;
        }
        EXPECT_EQ(plain, 12);
        EXPECT_TRUE(p.held(Key::A));
    }

    // A stunned body to his right, in reach (his stamina short of a roll round it): it strikes
    // with the attack key's twin.
    Paper p;
    EnemyView& foe = p.body(1, {10, kFloor});
    foe.waiting = false;
    foe.stunned = true;
    p.obs.hero.stamina = 60;
    p.obs.hero.right = true;
    p.obs.hero.reversed = true;
    int at = p.ticksUntil([&] { return p.pressed(Key::K) || p.pressed(Key::LeftShift); });
    ASSERT_GT(at, 0);
    EXPECT_GE(at, 12);
    EXPECT_TRUE(p.pressed(Key::LeftShift)) << "pressed the plain attack key under the sign";
    EXPECT_TRUE(p.held(Key::A)) << "to face right it holds the left key";
}

// A stunned foe facing him: with his stamina near full and open floor behind it, it rolls
// through to the foe's back first; with the bar a light blow's spend short of that and
// filling, it waits for it and then rolls; far short of stamina, with a bar that stays short
// through the stun's first moments, or with the wall behind the foe, it strikes from where it
// stands.
TEST(CarefulPolicy, RollsRoundAStunnedFoeToStrikeItsBackWhenThereIsRoom) {
    struct Row {
        const char* name;
        float stamina, refill, wallRight;  // refill: stamina back each tick
        Key first;
        int from;  // the first key goes no sooner than this tick
    };
    const Row rows[] = {
        {"full stamina, open floor", 100, 0, 300, Key::LeftShift, 12},
        {"a blow's spend short, refilling", 82, 0.25f, 300, Key::LeftShift, 30},
        {"a blow's spend short, not refilling", 82, 0, 300, Key::K, 90},
        {"short of stamina", 60, 0, 300, Key::K, 12},
        {"the wall behind the foe", 100, 0, 40, Key::K, 12},
    };
    for (const Row& r : rows) {
        Paper p;
        EnemyView& foe = p.body(1, {10, kFloor});
        foe.waiting = false;
        foe.stunned = true;
        p.obs.hero.stamina = r.stamina;
        p.obs.arenaRight = r.wallRight;
        int at = p.ticksUntil(
            [&] {
                p.obs.hero.stamina = std::min(p.obs.hero.maxStamina, p.obs.hero.stamina + r.refill);
                return p.pressed(Key::K) || p.pressed(Key::LeftShift);
            },
            200);
        ASSERT_GT(at, 0) << r.name;
        EXPECT_TRUE(p.pressed(r.first)) << r.name;
        EXPECT_GE(at, r.from) << r.name;
    }
}

// A missile that steers at him is met as it arrives, by the distance it still has to go and
// its speed toward him: a roll through it (toward where it comes from) in the last 0.2 s. A
// roll away from it would only be followed.
TEST(CarefulPolicy, RollsThroughAHomingMissileAsItArrives) {
    Paper p;
    ThreatView m;
    m.id = idOf(70);
    m.missile = true;
    m.size = {4, 4};
    const eng::Vec2 heroMid{0, kFloor + 10};
    eng::Vec2 pos{12, kFloor + 130}, vel{6, -90};  // from high above, steering onto him
    float rolledAt = -1;  // s it still had to go when the roll went
    for (int i = 0; i < 200 && rolledAt < 0; ++i) {
        const eng::Vec2 to = heroMid - pos;
        vel = glm::normalize(glm::mix(glm::normalize(vel), glm::normalize(to), 0.05f)) * 90.0f;
        pos += vel / 60.0f;
        m.pos = pos;
        m.vel = vel;
        p.obs.threats = {m};
        p.step();
        if (p.pressed(Key::LeftShift)) {
            rolledAt = (glm::length(heroMid - pos) - 6.75f) / 90.0f;
            EXPECT_EQ(p.held(Key::D), pos.x > 0) << "it rolled away from a missile that follows";
        }
    }
    ASSERT_GE(rolledAt, 0) << "it never rolled";
    EXPECT_LE(rolledAt, 0.25f);
}

// Burning ground: a hazard that stands on the floor is never stepped onto on the way to a
// foe, and he steps off one he stands on.
TEST(CarefulPolicy, KeepsOffAStandingHazard) {
    Paper p(band(15, 26));
    p.body(1, {70, kFloor});
    ThreatView fire;
    fire.id = idOf(80);
    fire.missile = true;
    fire.pos = {40, kFloor + 4};
    fire.size = {14, 8};
    p.obs.threats = {fire};
    float farthest = p.obs.hero.pos.x;
    for (int i = 0; i < 200; ++i) {
        p.step();
        farthest = std::max(farthest, p.obs.hero.pos.x);
    }
    EXPECT_LT(farthest, 40 - 7 - 4.75f - 0.5f) << "it walked into the fire";
    EXPECT_GT(farthest, 10) << "it never went toward the foe";

    p.obs.hero.pos.x = 42;  // now on it
    for (int i = 0; i < 60; ++i) p.step();
    EXPECT_TRUE(p.obs.hero.pos.x < 40 - 12 || p.obs.hero.pos.x > 40 + 12) << "it stood in the fire";
}

// A slime sits on his floor ahead of him. Where the quest wants slimes killed, one blow kills
// it: he strikes it, toward it and no sooner than he could see it, but not while the foe beside
// him winds up a blow; elsewhere it is a hazard kept off, never struck.
TEST(CarefulPolicy, StrikesASlimeTheQuestWantsUnlessTheFoeWindsUpBesideHim) {
    struct Case {
        const char* what;
        bool hunt;
        float slimeX;
        bool foeWindsUp;
        bool strikes;
    };
    for (const Case c : {Case{"ahead, hunted", true, 14, false, true},
                         Case{"behind, hunted", true, -14, false, true},
                         Case{"not hunted", false, 14, false, false},
                         Case{"while the foe winds up beside him", true, 14, true, false}}) {
        SCOPED_TRACE(c.what);
        Hints h = band(15, 26);
        h.huntPrey = c.hunt;
        Paper p(h);
        EnemyView& foe = p.body(1, {c.foeWindsUp ? -20.0f : 150.0f, kFloor});
        if (c.foeWindsUp) {
            foe.waiting = false;
            foe.attacking = true;
            foe.clip = "slam";
        }
        ThreatView slime;
        slime.id = idOf(90);
        slime.missile = true;
        slime.prey = c.hunt;
        slime.pos = {c.slimeX, kFloor + 4};
        slime.size = {10, 8};
        int struckAt = -1, facing = 0;
        for (int tick = 1; tick <= 40 && struckAt < 0; ++tick) {
            p.obs.threats = {slime};
            p.obs.hero.pos.x = 0;  // he stays put: the question is only whether he strikes
            p.step();
            if (p.pressed(Key::K)) {
                struckAt = tick;
                facing = p.obs.hero.right ? 1 : -1;
            }
        }
        if (c.strikes) {
            EXPECT_GE(struckAt, 12) << "it struck before it could see the slime";
            EXPECT_EQ(facing, c.slimeX > 0 ? 1 : -1) << "it struck away from the slime";
        } else {
            EXPECT_EQ(struckAt, -1) << "it struck at the slime";
        }
    }
}

// A beast landed on his floor runs at him before it bites (drawn, its bite not yet on): he
// jumps it as it comes near, no sooner than he could see it run; one running away from him is
// let go.
TEST(CarefulPolicy, JumpsABeastRunningAtHimAlongTheFloor) {
    for (float vx : {-40.0f, 40.0f}) {
        Paper p(band(0, 400));
        p.body(1, {150, kFloor});
        MarkView beast;
        beast.id = idOf(82);
        beast.name = "Scar";
        beast.size = {7, 4};
        beast.pos = {vx < 0 ? 30.0f : 8.0f, kFloor + 2};
        int jumpedAt = -1;
        for (int tick = 1; tick <= 60 && jumpedAt < 0; ++tick) {
            p.obs.marks = {beast};
            p.step();
            if (p.pressed(Key::Space)) jumpedAt = tick;
            beast.pos.x += vx / 60.0f;
        }
        if (vx < 0) {
            EXPECT_GE(jumpedAt, 12) << "it jumped before it could see the beast run";
            EXPECT_GT(jumpedAt, 0) << "it never jumped the beast running at it";
        } else {
            EXPECT_EQ(jumpedAt, -1) << "it jumped a beast running away from it";
        }
    }
}

// A plate that glows, strikes and goes dark, then glows again: each glow is a warning of its
// own, answered like the first, though the same trap struck before.
TEST(CarefulPolicy, StepsOffATrapThatGlowsAgain) {
    Paper p(band(15, 26));
    p.body(1, {-22, kFloor});  // in its band: it would stand where it is
    MarkView glow;
    glow.id = idOf(81);
    glow.pos = {0, kFloor + 7.5f};
    glow.size = {38, 15};
    ThreatView up;
    up.id = glow.id;
    up.missile = true;
    up.pos = glow.pos;
    up.size = glow.size;
    for (int round = 0; round < 2; ++round) {
        p.obs.hero.pos.x = 0;
        p.obs.marks = {glow};
        for (int i = 0; i < 60; ++i) p.step();
        EXPECT_GT(std::fabs(p.obs.hero.pos.x), 19 + 4.75f) << "it stood on the glowing plate, glow " << round;
        p.obs.marks.clear();
        p.obs.threats = {up};
        for (int i = 0; i < 48; ++i) p.step();
        p.obs.threats.clear();
        for (int i = 0; i < 120; ++i) p.step();
    }
}

// Where the arena has a platform above all the foe's floor blows, a marked floor sends it up
// there by the lower platform on the way: from the floor onto the step, from the step across
// onto the high one; with the floor clear it stays down, and up there it waits.
TEST(CarefulPolicy, TakesToTheHighPlatformWhileTheFloorIsMarked) {
    Hints h = band(15, 26);
    h.refugeRise = 45;
    const BoxView step{{-45, kFloor + 19}, {-15, kFloor + 22}};
    const BoxView high{{-100, kFloor + 43}, {-70, kFloor + 46}};
    MarkView cracks;
    cracks.id = idOf(82);
    cracks.pos = {60, kFloor + 3};
    cracks.size = {100, 6};
    auto paper = [&](eng::Vec2 hero, bool onPlatform, bool marked) {
        auto p = std::make_unique<Paper>(h);
        p->obs.hero.pos = hero;
        p->obs.hero.onPlatform = onPlatform;
        p->obs.platforms = {step, high};
        p->body(1, {hero.x + 20, kFloor});
        if (marked) p->obs.marks = {cracks};
        return p;
    };
    auto floor = paper({-30, kFloor}, false, true);
    EXPECT_GT(floor->ticksUntil([&] { return floor->pressed(Key::Space); }, 60), 12);

    auto onStep = paper({-40, kFloor + 22}, true, true);
    EXPECT_GT(onStep->ticksUntil([&] { return onStep->pressed(Key::Space); }, 60), 12);
    EXPECT_TRUE(onStep->held(Key::A)) << "its jump goes toward the high platform";

    auto clear = paper({-30, kFloor}, false, false);
    EXPECT_EQ(clear->ticksUntil([&] { return clear->pressed(Key::Space); }, 60), -1);

    auto up = paper({-85, kFloor + 46}, true, true);
    up->obs.enemies[0].pos = {-40, kFloor};
    for (int i = 0; i <= 12; ++i) up->step();  // the cracks seen for the reaction time
    up->obs.hero.pos.x = -85;
    for (int i = 0; i < 60; ++i) {
        up->step();
        ASSERT_FALSE(up->pressed(Key::Space));
    }
    EXPECT_NEAR(up->obs.hero.pos.x, -85, 1) << "it left the high platform while the floor was marked";
}

// Ground an armed trap watches is never walked into backing off from the foe; with the foe
// standing beyond it, the way to the foe goes through it.
TEST(CarefulPolicy, KeepsOutOfAnArmedTrapsGroundUnlessTheFoeIsBeyondIt) {
    const BoxView gun{{-30, kFloor}, {-8, kFloor + 44}};
    Paper back(band(15, 26));
    back.obs.tripwires = {gun};
    back.body(1, {6, kFloor});  // too close: it backs off to the left
    float leftmost = 0;
    for (int i = 0; i < 120; ++i) {
        back.step();
        leftmost = std::min(leftmost, back.obs.hero.pos.x);
    }
    EXPECT_GE(leftmost, -8 + 4.75f - 0.5f) << "it backed into the trap's ground";

    Paper chase(band(15, 26));
    chase.obs.tripwires = {gun};
    chase.body(1, {-80, kFloor});
    for (int i = 0; i < 120; ++i) chase.step();
    EXPECT_LT(chase.obs.hero.pos.x, -30) << "it never went through to the foe beyond";
}

// Balls a leaping foe throws down, their courses read from how they are drawn to move: with
// room to run he steps out from under where they land, after the reaction time and before they
// come down; under a row too wide to leave in time he rolls as the first comes down. The same
// balls dropped by a foe that never stood on the ground in its attack (a flier) are left to the
// answer a thrown missile gets.
TEST(CarefulPolicy, StepsOutFromUnderWhatALeapThrowsDownOrRollsUnderIt) {
    struct Case {
        const char* name;
        std::vector<float> xs;  // where the balls start, over his feet
        float height, vx, vy;
        bool leaps;  // the foe began its attack on the ground
        bool rolls;
    };
    const Case cases[] = {
        {"a ball dropping straight down", {-3}, 60, 0, -60, true, false},
        {"a ball falling aslant", {-30}, 70, 25, -60, true, false},
        {"a row dropping straight down", {0, -40, -32, -24, -16, -8, 8, 16, 24, 32, 40}, 100, 0, -120, true, true},
        {"a flier's ball dropping straight down", {-3}, 60, 0, -60, false, false},
    };
    for (const Case& c : cases) {
        Paper p(band(0, 400));
        // The leaper over the balls, on the ground in its wind-up; a flier already up there.
        const eng::Vec2 over{c.xs[0] + 10, kFloor + c.height + 40};
        EnemyView& foe = p.body(1, c.leaps ? eng::Vec2(over.x, kFloor) : over);
        foe.waiting = false;
        foe.attacking = true;
        foe.clip = "leap";
        foe.onGround = c.leaps;
        p.obs.hero.right = over.x > 0;
        std::vector<ThreatView> balls;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            ThreatView b;
            b.id = idOf(90 + static_cast<uint32_t>(i));
            b.missile = true;
            b.size = {4, 4};
            b.pos = {c.xs[i], kFloor + c.height};
            balls.push_back(b);
        }
        int rolledAt = -1, movedAt = -1, landedAt = -1;
        float xAtLanding = 0;
        p.step();
        {
            // Up in the air as the balls leave it, then on in a pose of its fall.
            EnemyView& up = *p.find(1);
            up.onGround = false;
            up.pos = over;
        }
        for (int tick = 1; tick <= 120 && landedAt < 0; ++tick) {
            p.obs.threats = balls;
            const float was = p.obs.hero.pos.x;
            p.step();
            if (tick == 1) {
                p.find(1)->attacking = false;
                p.find(1)->clip = "fall";
            }
            if (p.pressed(Key::LeftShift) && rolledAt < 0) rolledAt = tick;
            if (p.obs.hero.pos.x != was && movedAt < 0) movedAt = tick;
            for (ThreatView& b : balls) b.pos += eng::Vec2(c.vx, c.vy) / 60.0f;
            // The first ball down to his head.
            if (balls[0].pos.y - 2 <= kFloor + 20 && landedAt < 0) {
                landedAt = tick;
                xAtLanding = balls[0].pos.x;
            }
        }
        ASSERT_GT(landedAt, 0) << c.name;
        if (!c.leaps) {
            EXPECT_GE(rolledAt, 12) << c.name << ": not given a thrown missile's answer, a roll";
        } else if (c.rolls) {
            EXPECT_GE(rolledAt, 12) << c.name << ": rolled before a person could";
            EXPECT_LE(rolledAt, landedAt) << c.name << ": never rolled before they came down";
            EXPECT_GE(rolledAt, landedAt - 16) << c.name << ": rolled too early to be safe as they land";
        } else {
            EXPECT_EQ(rolledAt, -1) << c.name << ": rolled where a step would do";
            EXPECT_GE(movedAt, 12) << c.name << ": moved before a person could";
            EXPECT_GT(std::fabs(p.obs.hero.pos.x - xAtLanding), 2 + 4.75f) << c.name << ": still under it";
        }
    }
}

// A blade that gathers drawn pointing along its course, then flies that way: he is off its
// course before it comes, never sooner than a person could see it, and a course that misses him
// leaves him be. Before he has seen one fly he leaves at once; once he has seen how long one
// gathers and how fast it flies, he stays on until shortly before it could reach him.
TEST(CarefulPolicy, StepsOffTheCourseOfAnAimedBladeBeforeItComes) {
    constexpr int kGather = 33;    // ticks it hangs aimed
    constexpr float kSpeed = 45;   // units/s it then flies
    struct Flight {
        int leftAt = -1;           // first tick he moved
        bool touched = false;      // it passed through his body
    };
    // One blade from `from` (over his feet) aimed at `at` (his centre at the start).
    auto fly = [&](Paper& p, uint32_t id, eng::Vec2 from, eng::Vec2 at) {
        const eng::Vec2 aim = glm::normalize(at - from);
        MarkView m;
        m.id = idOf(id);
        m.name = "Blade";
        m.travels = true;
        m.aim = aim;
        m.size = {6, 6};
        m.pos = eng::Vec2(0, kFloor) + from;
        ThreatView t = launched(m, aim * kSpeed);
        Flight f;
        const float x0 = p.obs.hero.pos.x;
        for (int tick = 1; tick <= kGather + 150; ++tick) {
            if (tick <= kGather) p.obs.marks = {m};
            else p.obs.marks.clear(), p.obs.threats = {t};
            p.step();
            if (f.leftAt < 0 && p.obs.hero.pos.x != x0) f.leftAt = tick;
            if (tick > kGather) {
                t.pos += t.vel / 60.0f;
                const eng::Vec2 h = p.obs.hero.pos;
                f.touched = f.touched || (std::fabs(t.pos.x - h.x) <= 3 + 3.5f && t.pos.y + 3 >= h.y &&
                                          t.pos.y - 3 <= h.y + 20);
            }
        }
        p.obs.threats.clear();
        for (int i = 0; i < 30; ++i) p.step();
        return f;
    };
    struct Case {
        const char* name;
        eng::Vec2 from, at;
        bool onHim;
    };
    const Case cases[] = {
        {"steeply down from over his shoulder", {30, 80}, {0, 10}, true},
        {"up out of the floor beside him", {-45, -44}, {0, 10}, true},
        {"at ground well beside him", {30, 80}, {-40, 10}, false},
    };
    for (const Case& c : cases) {
        Paper p(band(0, 400));
        p.body(1, {250, kFloor});
        const Flight f = fly(p, 70, c.from, c.at);
        EXPECT_FALSE(f.touched) << c.name << ": still on its course as it came";
        if (c.onHim) EXPECT_GE(f.leftAt, 12) << c.name << ": moved before a person could";
        else EXPECT_EQ(f.leftAt, -1) << c.name << ": left ground it never flew at";
    }
    // Seen once, the next is left later, and still in time.
    Paper p(band(0, 400));
    p.body(1, {250, kFloor});
    const Flight first = fly(p, 70, {30, 80}, {0, 10});
    p.obs.hero.pos.x = 0;
    const Flight next = fly(p, 71, {30, 80}, {0, 10});
    EXPECT_FALSE(next.touched) << "on its course as it came";
    EXPECT_GT(next.leftAt, first.leftAt + 12) << "left as soon as before it knew the blade's pace";
}

// Hurt low with a flask to hand, it drinks with nothing that hurts near him; a missile flying on
// near him holds the drink back a while, then no longer unless its course comes at him.
TEST(CarefulPolicy, DrinksOnceAMissileNearHimIsSeenToMissHim) {
    struct Case {
        const char* name;
        float x, vx;  // where the missile starts beside him, and its speed along x
        bool drinks;
    };
    const Case cases[] = {
        {"nothing near", 500, 0, true},
        {"flying slowly away", 10, 8, true},
        {"coming at him", 58, -25, false},
    };
    for (const Case& c : cases) {
        Paper p(band(0, 400));
        p.body(1, {250, kFloor});
        p.obs.hero.health = 300;
        p.obs.hero.healSlot = 1;
        p.obs.hero.healItemsLeft = 1;
        ThreatView t;
        t.id = idOf(60);
        t.missile = true;
        t.size = {4, 4};
        t.pos = {c.x, kFloor + 10};
        t.vel = {c.vx, 0};
        int drankAt = -1;
        // Until it would reach him: past that, one coming at him has hit him or gone by.
        for (int tick = 1; tick <= 150 && drankAt < 0 && std::fabs(t.pos.x) > 8; ++tick) {
            p.obs.threats = {t};
            p.step();
            if (p.pressed(Key::Num1)) drankAt = tick;
            t.pos.x += c.vx / 60.0f;
        }
        if (!c.drinks) {
            EXPECT_EQ(drankAt, -1) << c.name << ": drank with it coming";
        } else if (c.x < 60) {
            EXPECT_GE(drankAt, 90) << c.name << ": drank at once beside a missile";
        } else {
            EXPECT_GE(drankAt, 1) << c.name;
            EXPECT_LE(drankAt, 2) << c.name << ": waited with nothing near";
        }
    }
}

// A shard that hung by the foe over his head, then set off down at him, is stepped out of, roll
// ready or not: it is aimed once at where he stands, and a roll through it would leave him
// standing under the next of its volley.
TEST(CarefulPolicy, StepsOutOfTheLineOfAShardSetOffAtHimFromOverHisHead) {
    for (float stamina : {100.0f, 10.0f}) {
        SCOPED_TRACE(stamina);
        Paper p(band(0, 400));
        p.obs.hero.stamina = stamina;
        p.body(1, {50, kFloor});
        MarkView hung;
        hung.id = idOf(90);
        hung.size = {5, 5};
        hung.travels = true;
        hung.name = "Shard";
        hung.pos = {40, kFloor + 56};
        p.obs.marks = {hung};
        for (int i = 0; i < 30; ++i) p.step();
        const float startX = p.obs.hero.pos.x;
        p.obs.marks.clear();
        const eng::Vec2 aim = eng::Vec2(startX, kFloor + 10) - hung.pos;
        ThreatView shard = launched(hung, aim / glm::length(aim) * 90.0f);
        bool rolled = false, touched = false;
        // Until it goes into the floor.
        for (int tick = 1; tick <= 90 && shard.pos.y - shard.size.y * 0.5f > kFloor; ++tick) {
            p.obs.threats = {shard};
            p.step();
            rolled = rolled || p.pressed(Key::LeftShift);
            shard.pos += shard.vel / 60.0f;
            touched = touched || (std::fabs(shard.pos.x - p.obs.hero.pos.x) < 2.5f + 3.5f &&
                                  shard.pos.y - 2.5f < kFloor + 20);
        }
        EXPECT_FALSE(rolled) << "rolled where a step would do";
        EXPECT_FALSE(touched) << "still in its line as it came down";
    }
}

}  // namespace
}  // namespace playtest
