// The shipped hero's death: a blow that takes his last health must end in a death clip and the
// lose panel, whichever knock-back it gives and wherever he comes down. The hurt clips of a
// flight hand him to a landing lock, and the lock asks whether he is dead; when no landing is
// seen (he comes down on something that is not ground), the flight's own clip must ask.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/session.h"
#include "combat/enemy_damage.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace {

using eng::Key;
using T = game::EnemyDamage::DmgType;
constexpr float kTick = eng::Time::kTick;

struct Field {
    app::Session s;
    eng::InputFrame frame;
    eng::Object* hero = nullptr;
    game::HeroController* hc = nullptr;
    game::HeroStats* hs = nullptr;
    eng::Animator* anim = nullptr;
    std::vector<std::string> clips;

    static app::SessionConfig config() {
        app::SessionConfig c;
        c.contentRoots = {THEO_CONTENT_DIR};
        return c;
    }

    Field() : s(config()) {
        s.store().setInt("Difficulty", 1);  // standard: a hitbox's damage is not scaled
        s.loadScene("hero/playground");
        hero = s.world().find("Hero");
        if (!hero) throw std::runtime_error("the playground has no Hero");
        hc = hero->get<game::HeroController>();
        hs = hero->get<game::HeroStats>();
        anim = hero->get<eng::Animator>();
        if (!hc || !hs || !anim) throw std::runtime_error("the hero is incomplete");
    }

    void tick() {
        s.tick(frame);
        frame.clearEdges();
        const std::string& c = anim->currentClip();
        if (clips.empty() || clips.back() != c) clips.push_back(c);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kTick)); i < n; ++i) tick();
    }
    std::string seen() const {
        std::string out;
        for (auto& c : clips) out += (out.empty() ? "" : " ") + c;
        return out;
    }

    // An enemy blow switched on over his chest, as a swing's hitbox comes on.
    game::EnemyDamage& blow(float damage, T kind, float pushX, float pushY) {
        eng::Object& o = s.world().create("Blow");
        o.setTag("EnemyDamage");
        const eng::Vec3 p = hero->position();
        o.setPosition({p.x + 2, p.y + 11, 0});
        auto& c = o.add<eng::BoxCollider2D>();
        c.size = {6, 6};
        c.isTrigger = true;
        auto& ed = o.add<game::EnemyDamage>();
        ed.hero = hero->ref();
        ed.Damage = damage;
        ed.dType = kind;
        ed.PushX = pushX;
        ed.PushY = pushY;
        return ed;
    }

    bool losePanelShows() const {
        auto* canvas = hc->canvas.get();
        auto* cs = canvas ? canvas->get<game::CanvasScript>() : nullptr;
        return cs && cs->LoseLevel && cs->LoseLevel->activeInHierarchy();
    }
    bool dyingClip() const { return anim->currentClip().rfind("dead", 0) == 0; }
};

struct DeathCase {
    const char* name;
    T kind;
    float pushX, pushY;
    bool onABody;  // he comes down on a solid box that is not "Ground"
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

struct HeroDeath : ::testing::TestWithParam<DeathCase> {};

TEST_P(HeroDeath, AKillingBlowInTheAirEndsInDeathAndTheLosePanel) {
    const DeathCase& c = GetParam();
    Field f;
    f.run(1.0f);  // dropped onto the floor, standing
    ASSERT_TRUE(f.hc->OnGround);
    if (c.onABody) {
        // A crate-like solid a little ahead, a body's height: he is thrown onto its top.
        eng::Object& box = f.s.world().create("Crate");
        const eng::Vec3 p = f.hero->position();
        box.setPosition({p.x - 30, p.y, 0});
        auto& col = box.add<eng::BoxCollider2D>();
        col.size = {40, 12};
        col.offset = {0, 6};
    }
    f.frame.press(Key::Space);
    f.run(0.1f);
    f.frame.release(Key::Space);
    f.run(0.15f);
    ASSERT_FALSE(f.hc->OnGround) << "the jump never left the floor";
    f.blow(f.hs->health + 50, c.kind, c.pushX, c.pushY);
    f.tick();
    f.tick();
    ASSERT_TRUE(f.hc->DamageTaken) << "the blow never landed";
    ASSERT_LE(f.hs->health, 0);

    bool panel = false;
    for (int i = 0; i < static_cast<int>(8.0f / kTick) && !panel; ++i) {
        f.tick();
        panel = f.losePanelShows();
    }
    EXPECT_TRUE(f.hc->Dead);
    EXPECT_TRUE(panel) << "no lose panel 8 s after the blow; clip " << f.anim->currentClip()
                       << " ground " << f.hc->OnGround << "; clips: " << f.seen();
    bool died = false;
    for (auto& clip : f.clips) died = died || clip.rfind("dead", 0) == 0;
    EXPECT_TRUE(died) << "no death clip played: " << f.seen();
    EXPECT_FALSE(f.hc->ControlOn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HeroDeath,
    ::testing::Values(DeathCase{"back", T::Back, 60, 0, false},
                      DeathCase{"strong_back", T::StrongBack, 90, 60, false},
                      DeathCase{"toss", T::Toss, 60, 140, false},
                      DeathCase{"knock", T::Knock, 60, 0, false},
                      DeathCase{"back_onto_a_body", T::Back, 60, 20, true},
                      DeathCase{"toss_onto_a_body", T::Toss, 60, 140, true}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
