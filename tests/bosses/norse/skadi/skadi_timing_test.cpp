// Her clips and her wolf's as the player meets them: every blow comes late enough after its
// wind-up begins to be answered (0.45 s), and every wind-up shows its glint well before the
// blow, gold where it can be parried and red where it cannot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "combat/enemy_damage.h"
#include "engine/animation/animator.h"

namespace {

using namespace clip_timing;

struct Row {
    const char* clip;
    const char* hitbox;  // the hitbox that hurts first, or null
    const char* event;   // the event that lets harm loose, or null
    const char* arg;
    const char* glint;   // the glint shown in the wind-up
    const char* wrong;   // the glint it must not show
};

void check(const char* templ, std::initializer_list<Row> rows) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::Object& tmpl = s.loader().templateObject(templ);
    const auto* anim = tmpl.get<eng::Animator>();
    ASSERT_TRUE(anim && anim->definition());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(*anim, row.clip);
        float blow = row.hitbox ? firstOn(c, row.hitbox) : kNever;
        if (row.event) blow = std::min(blow, firstEvent(c, row.event, row.arg));
        ASSERT_LT(blow, kNever) << "nothing in it hurts";
        EXPECT_GE(blow + 1e-4f, 0.45f);
        EXPECT_LT(firstOn(c, row.glint), blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.wrong), kNever) << "the wrong glint";
    }
}

TEST(SkadiTiming, EveryShotAndBlowAnsweredAfterItsWindUpAndItsGlint) {
    check("bosses/norse/skadi/skadi",
          {
              {"arrow", nullptr, "ATTACK_ACTION", "1", "GlintGold", "GlintRed"},
              {"triple", nullptr, "ATTACK_ACTION", "1", "GlintGold", "GlintRed"},
              {"jump_shot", nullptr, "ATTACK_ACTION_2", "", "GlintGold", "GlintRed"},
              {"volley", nullptr, "ATTACK_ACTION", "1", "GlintRed", "GlintGold"},
              {"dash", "DashHit", nullptr, "", "GlintRed", "GlintGold"},
              {"step", "BowHit", nullptr, "", "GlintGold", "GlintRed"},
              {"ultimate", nullptr, "ATTACK_ACTION", "1", "GlintRed", "GlintGold"},
          });
}

TEST(SkadiTiming, EveryBlowOfTheWolfAnsweredAfterItsWindUpAndItsGlint) {
    check("bosses/norse/skadi/wolf",
          {
              {"lunge", "BiteHit", nullptr, "", "GlintGold", "GlintRed"},
              {"breath", nullptr, "ATTACK_ACTION", "0", "GlintRed", "GlintGold"},
              {"slam", "SlamHit", nullptr, "", "GlintGold", "GlintRed"},
          });
}

// A gold glint promises a parry: every arrow loosed after one goes back the way the hero faces
// when his blade meets it, the triple's three each on its own.
TEST(SkadiTiming, EveryArrowAfterAGoldGlintIsSentBackByAParry) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    for (const char* name : {"bosses/norse/skadi/fx/arrow", "bosses/norse/skadi/fx/arrow_jump",
                             "bosses/norse/skadi/fx/arrow_triple"}) {
        SCOPED_TRACE(name);
        eng::Object& tmpl = s.loader().templateObject(name);
        std::vector<const eng::Object*> parts{&tmpl};
        int arrows = 0;
        for (size_t i = 0; i < parts.size(); ++i) {
            for (const eng::Object* c : parts[i]->children()) parts.push_back(c);
            const auto* d = parts[i]->get<game::EnemyDamage>();
            if (!d) continue;
            ++arrows;
            EXPECT_TRUE(d->CanParry);
            EXPECT_TRUE(d->ParriedMissile) << parts[i]->name() << " meets the blade and hurts";
            EXPECT_NE(d->ParriedVelocityX, 0);
        }
        EXPECT_EQ(arrows, std::string(name).ends_with("triple") ? 3 : 1);
    }
}

}  // namespace
