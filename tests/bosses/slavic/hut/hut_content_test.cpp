// The swamp's flasks as baked: each one lobbed onto the floor of the hut's level, or at its walls,
// from the real templates. A slime flask lets a slime out where it lands; the fire and purple ones
// only break.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/session.h"
#include "bosses/slavic/hut/slime.h"
#include "combat/enemy_damage.h"
#include "combat/utility/landing_spawn.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "support/sound_log.h"

namespace {

std::vector<eng::Object*> slimesOf(eng::World& w) {
    std::vector<eng::Object*> found;
    w.forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.get<game::SlimeCont>()) found.push_back(&o);
    });
    return found;
}
int slimesIn(eng::World& w) { return static_cast<int>(slimesOf(w).size()); }

// A flask of the level's, placed and given the hut as its thrower.
eng::Object& lob(app::Session& s, const char* flask, eng::Vec2 at, eng::Vec2 velocity) {
    const eng::Object& tmpl = s.loader().templateObject(flask);
    eng::Object& f = s.world().instantiate(tmpl, {at.x, at.y, 0}, eng::Quat(1, 0, 0, 0));
    if (eng::Object* glass = f.find("Flask"))
        if (auto* arrow = glass->get<game::SkadiArrow>()) arrow->izbaObj = s.world().find("Hut");
    if (auto* rb = f.get<eng::Rigidbody2D>()) rb->setVelocity(velocity);
    return f;
}

TEST(HutContent, OnlyASlimeFlaskLetsASlimeOutWhereItLands) {
    struct Case {
        const char* flask;
        int slimes;
    };
    for (const Case c : {Case{"bosses/slavic/hut/fx/flask_slime", 1},
                         Case{"bosses/slavic/hut/fx/flask_fire", 0},
                         Case{"bosses/slavic/hut/fx/flask_purple", 0}}) {
        SCOPED_TRACE(c.flask);
        app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
        s.loadScene("bosses/slavic/hut/level");
        // Well away from both bodies, 40 above the floor: it falls onto the moss in a second.
        // Thrown by the hut, as its volleys are: its slime answers to the hut and the witch.
        lob(s, c.flask, {-150, -160}, {0, 0});
        for (int i = 0; i < 120; ++i) s.tick({});
        EXPECT_EQ(slimesIn(s.world()), c.slimes);
    }
}

// The volleys' longest throws carry a slime flask on past either wall, and a flask let go by a
// body pressed to a wall starts inside it: each one drops down the wall's inner face and its
// slime comes out inside, on the floor, where the hero can reach it.
TEST(HutContent, ASlimeFlaskMeetingAWallLetsItsSlimeOutInside) {
    struct Case {
        const char* what;
        eng::Vec2 at, velocity;
    };
    for (const Case c : {Case{"thrown past the right wall", {150, -160}, {175, 75}},
                         Case{"thrown past the left wall", {-150, -160}, {-175, 75}},
                         Case{"let go inside the right wall", {212, -160}, {-20, 100}},
                         Case{"let go inside the left wall", {-212, -160}, {20, 100}}}) {
        SCOPED_TRACE(c.what);
        app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
        s.loadScene("bosses/slavic/hut/level");
        lob(s, "bosses/slavic/hut/fx/flask_slime", c.at, c.velocity);
        for (int i = 0; i < 150; ++i) s.tick({});
        std::vector<eng::Object*> slimes = slimesOf(s.world());
        ASSERT_EQ(slimes.size(), 1u);
        eng::Vec3 p = slimes[0]->position();
        EXPECT_LT(std::fabs(p.x), 190.0f) << p.x;  // between the walls' inner faces
        EXPECT_GT(p.y, -202.0f) << p.y;            // on the floor, not under it
    }
}

// A fire or purple flask flung at a wall breaks against it, its splash at the wall's inner face,
// in the air where the player sees it, with its sound, whether it was thrown past the wall or let
// go inside it while flying into it; one let go inside a wall while flying out of it comes out at
// the face and flies on to break on the moss. Nothing breaks behind a wall or on the floor under
// it, out of view.
TEST(HutContent, AFireOrPurpleFlaskMeetingAWallBreaksAtItsInnerFace) {
    struct Case {
        const char* what;
        eng::Vec2 at, velocity;
        bool atFace;  // breaks against the face, above the floor
    };
    const Case cases[] = {{"thrown past the right wall", {150, -160}, {175, 75}, true},
                          {"thrown past the left wall", {-150, -160}, {-175, 75}, true},
                          {"let go inside the right wall", {212, -160}, {20, 100}, true},
                          {"let go inside the left wall", {-212, -160}, {-20, 100}, true},
                          {"let go inside the right wall, flying out", {212, -160}, {-60, 50}, false}};
    for (const char* kind : {"fire", "purple"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            game::test::SoundLog sounds;
            app::Session s({{THEO_CONTENT_DIR}, 1, &sounds, nullptr});
            s.loadScene("bosses/slavic/hut/level");
            const std::string flask = std::string("bosses/slavic/hut/fx/flask_") + kind;
            const std::string splash = std::string("Splash") + (kind[0] == 'f' ? "Fire" : "Purple");
            // Given the hero as the hut's copies are: the break's sound plays through him.
            game::handHero(lob(s, flask.c_str(), c.at, c.velocity), s.world().find("Hero"));
            sounds.played.clear();
            const eng::Object* burst = nullptr;
            for (int i = 0; i < 150 && !burst; ++i) {
                s.tick({});
                s.world().forEachObject([&](eng::Object& o) {
                    if (!o.isTemplate() && !o.destroyed() && o.name() == splash) burst = &o;
                });
            }
            if (!burst) {
                ADD_FAILURE() << "it never broke";
                continue;
            }
            const eng::Vec3 p = burst->position();
            EXPECT_LT(std::fabs(p.x), 190.0f) << p.x;  // inside the walls' inner faces
            if (c.atFace) {
                EXPECT_GT(std::fabs(p.x), 180.0f) << p.x;  // against the face it met
                EXPECT_GT(p.y, -195.0f) << p.y;             // in the air, not down on the floor
            }
            EXPECT_EQ(std::count_if(sounds.played.begin(), sounds.played.end(),
                                    [](const std::string& n) {
                                        return n.find("flask_break") != std::string::npos;
                                    }),
                      1);
        }
}

// A slime resting on the moss stands on its body's round foot, a hair above the floor: its
// feelers must still touch the floor there, or a landing goes unfelt and the slime slides on
// along the floor for good after its first hop. Each landing is felt: it hops its five hops
// toward the hero and is gone after the last.
TEST(HutContent, ASlimeHopsItsFiveHopsAndIsGoneAfterTheLast) {
    app::Session s({{THEO_CONTENT_DIR}, 1, nullptr, nullptr});
    s.loadScene("bosses/slavic/hut/level");
    eng::Object* hero = s.world().find("Hero");
    const eng::Object& tmpl = s.loader().templateObject("bosses/slavic/hut/slime");
    eng::Object& slime = s.world().instantiate(tmpl, {60, -199, 0}, eng::Quat(1, 0, 0, 0));
    // Held by a checked reference: the slime removes itself after its last hop.
    const eng::CRef<game::SlimeCont> c = slime.get<game::SlimeCont>();
    ASSERT_TRUE(c);
    c->adoptSlime(hero, s.world().find("Hut"), s.world().find("Witch"));
    const int hops = c->MaxJumps;
    int most = 0;
    int ticks = 0;
    for (; ticks < 600 && c && !c->gone(); ++ticks) {
        s.tick({});
        if (c) most = std::max(most, c->NumberOfJumps);
    }
    EXPECT_EQ(most, hops);
    EXPECT_TRUE(!c || c->gone());
    EXPECT_LT(ticks, 360);  // five hops and their squats take under 6 s
}

}  // namespace
