// The swamp's flasks as baked: each one lobbed onto the floor of the hut's level, from the real
// templates. A slime flask lets a slime out where it lands; the fire and purple ones only
// break.
#include <gtest/gtest.h>

#include <string>

#include "app/session.h"
#include "bosses/slavic/hut/slime.h"
#include "combat/utility/landing_spawn.h"
#include "engine/scene/world.h"

namespace {

int slimesIn(eng::World& w) {
    int n = 0;
    w.forEachObject([&](eng::Object& o) {
        if (!o.isTemplate() && !o.destroyed() && o.get<game::SlimeCont>()) ++n;
    });
    return n;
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
        const eng::Object& tmpl = s.loader().templateObject(c.flask);
        // Well away from both bodies, 40 above the floor: it falls onto the moss in a second.
        eng::Object& f = s.world().instantiate(tmpl, {-150, -160, 0}, eng::Quat(1, 0, 0, 0));
        // Thrown by the hut, as its volleys are: its slime answers to the hut and the witch.
        if (eng::Object* glass = f.find("Flask"))
            if (auto* arrow = glass->get<game::SkadiArrow>()) arrow->izbaObj = s.world().find("Hut");
        for (int i = 0; i < 120; ++i) s.tick({});
        EXPECT_EQ(slimesIn(s.world()), c.slimes);
    }
}

}  // namespace
