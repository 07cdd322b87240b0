// His clips and the spells they cast as the player meets them: every blow comes at least 0.45 s
// after its wind-up begins (none of his attacks chains, so none is held to a shorter wait), every
// wind-up shows its glint well before the blow (gold where what follows can be parried, red where
// it cannot), and what rises from the floor is marked before its collider comes on and while it
// is on. The small scythe of his wait hangs drawn along its course before it cuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../clip_timing.h"
#include "app/session.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace {

using namespace clip_timing;

const eng::Animator& animOf(app::Session& s, const char* tmpl) {
    const auto* anim = s.loader().templateObject(tmpl).get<eng::Animator>();
    EXPECT_TRUE(anim && anim->definition()) << tmpl;
    return *anim;
}

// When a spell's own clip first switches a collider on whose path ends in `tail`.
float firstCollider(const eng::Animator& a, const std::string& tail) {
    return firstOn(a.definition()->clips[0], tail, Def::Target::Collider);
}

TEST(AnubisTiming, EveryBlowAnsweredAfterItsWindUpAndItsGlint) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    const eng::Animator& anubis = animOf(s, "bosses/egyptian/anubis/anubis");
    // How long each spell waits, from its cast, before it can hurt.
    const float erupts = firstCollider(animOf(s, "bosses/egyptian/anubis/fx/skull_eruption"), "Skull_1");
    const float crosses = firstCollider(animOf(s, "bosses/egyptian/anubis/fx/double_scythe"), "Left");
    ASSERT_LT(erupts, kNever);
    ASSERT_LT(crosses, kNever);
    EXPECT_GE(erupts, 0.6f) << "the eruption's glow is too short to step out of";
    EXPECT_GE(crosses, 0.6f) << "the scythes' ring is too short to leave";

    struct Row {
        const char* clip;
        const char* castStep;  // the ATTACK_ACTION step that casts
        float after;           // s from the cast until the spell can hurt
        const char* glint;     // the glint's path end
        bool gold;
    };
    const Row rows[] = {
        {"jump_skull", "2", 0, "torso/GlintRed", false},    // the medium skull leaves his hand
        {"eruption", "0", erupts, "tip/GlintRed", false},
        {"double_scythe", "0", crosses, "torso/GlintRed", false},
        {"skull_fan", "0", 0, "torso/GlintGold", true},     // the small skulls fly at once
        {"great_skull", "0", 0, "head/GlintRed", false},    // it swells a while before it sinks
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        const Def::Clip& c = clipOf(anubis, row.clip);
        const float cast = firstEvent(c, "ATTACK_ACTION", row.castStep);
        ASSERT_LT(cast, kNever) << "it never casts";
        const float blow = cast + row.after;
        EXPECT_GE(blow + 1e-4f, 0.45f);
        const float glint = firstOn(c, row.glint);
        EXPECT_LT(glint, blow - 0.3f) << "the glint shows too late to be read";
        EXPECT_EQ(firstOn(c, row.gold ? "GlintRed" : "GlintGold"), kNever) << "the wrong glint";
    }
    // The jump's skull leaves from the top, after the jump has armed its landing, and the jump
    // ends only at its landing.
    const Def::Clip& jump = clipOf(anubis, "jump_skull");
    EXPECT_LT(firstEvent(jump, "ATTACK_ACTION", "0"), firstEvent(jump, "ATTACK_ACTION", "1"));
    EXPECT_LT(firstEvent(jump, "ATTACK_ACTION", "1"), firstEvent(jump, "ATTACK_ACTION", "2"));
    EXPECT_EQ(firstEvent(jump, "ATTACK_OFF", ""), kNever);
    // Every other attack clip and the landing end themselves.
    for (const char* clip : {"eruption", "double_scythe", "skull_fan", "great_skull", "landing"})
        EXPECT_LT(firstEvent(clipOf(anubis, clip), "ATTACK_OFF", ""), kNever) << clip;
}

// Copies of his spells as the waiting loop and his casts place them, played tick by tick.
TEST(AnubisTiming, SpellsShowWhereTheyWillStrikeForAsLongAsTheyCan) {
    app::Session s({{kContent}, 1, nullptr, nullptr});
    s.loadScene("scenes/empty");
    eng::World& w = s.world();
    auto flat = [](eng::Vec3 v) { return eng::Vec2(v.x, v.y); };
    // A small scythe over the hero's right shoulder aimed at his centre, as the loop aims it.
    {
        eng::Object& sc = w.instantiate(s.loader().templateObject("bosses/egyptian/anubis/fx/scythe_mini"),
                                        eng::Vec3(30, 80, 0), eng::Quat{});
        eng::Object* blade = sc.find("Blade");
        eng::Object* pivot = sc.find("Pivot");
        ASSERT_TRUE(blade && pivot && sc.find("Pivot/Aim"));
        pivot->lookAt(eng::Vec3(0, 10, 0));
        blade->setRotation(sc.find("Pivot/Aim")->rotation());
        const eng::Vec2 aim = glm::normalize(eng::Vec2(-30, -70));
        const auto* box = blade->get<eng::Collider>();
        ASSERT_NE(box, nullptr);
        float cut = kNever;
        for (int tick = 1; tick <= 60 && cut == kNever; ++tick) {
            s.tick(eng::InputFrame{});
            const float t = static_cast<float>(tick) / 60.0f;
            if (box->enabled()) {
                cut = t;
                break;
            }
            SCOPED_TRACE(t);
            // Hanging: the ring, the blade and its course drawn lying along its course, pointing
            // the way it will fly, and it stays where it hangs.
            for (const char* part : {"Ring", "Blade/Art", "Blade/Course"})
                EXPECT_TRUE(sc.find(part) && sc.find(part)->activeInHierarchy()) << part;
            for (const char* part : {"Blade/Art", "Blade/Course"}) {
                const eng::Object* o = sc.find(part);
                if (!o) continue;
                const eng::Vec2 along = flat(o->transformPoint({1, 0, 0}) - o->position());
                EXPECT_GT(glm::dot(along, aim), 0.45f * 0.99f) << part << " is not drawn along its course";
            }
            EXPECT_NEAR(blade->position().x, 30, 1e-3);
        }
        EXPECT_GE(cut + 1e-4f, 0.45f) << "it cuts before it can be read";
        ASSERT_LT(cut, kNever);
        const eng::Vec3 at = blade->position();
        for (int i = 0; i < 6; ++i) s.tick(eng::InputFrame{});
        const eng::Vec2 went = flat(blade->position() - at);
        EXPECT_GT(glm::dot(glm::normalize(went), aim), 0.99f) << "it does not fly along its drawn course";
    }
    // The eruption's glow stays under its skulls for as long as any can hurt.
    {
        // Held by a checked reference: the eruption removes itself once its skulls are spent.
        const eng::ObjectRef er =
            w.instantiate(s.loader().templateObject("bosses/egyptian/anubis/fx/skull_eruption"), eng::Vec3(0, 0, 0),
                          eng::Quat{})
                .ref();
        bool struck = false;
        for (int tick = 1; tick <= 100 && er; ++tick) {
            s.tick(eng::InputFrame{});
            if (!er) break;
            bool on = false;
            for (int n = 1; n <= 13; ++n)
                if (const eng::Object* sk = er->find("Skull_" + std::to_string(n)))
                    if (const auto* c = sk->get<eng::Collider>()) on = on || (sk->activeInHierarchy() && c->enabled());
            struck = struck || on;
            const eng::Object* zone = er->find("Zone");
            if (on) {
                EXPECT_TRUE(zone && zone->activeInHierarchy()) << "skulls burst unmarked at tick " << tick;
            }
        }
        EXPECT_TRUE(struck);
    }
}

}  // namespace
