// The shipped hero's death: a blow that takes his last health must end in a death clip and the
// lose panel, whichever knock-back it gives and wherever he comes down. The hurt clips of a
// flight hand him to a landing lock, and the lock asks whether he is dead; when no landing is
// seen (he comes down on something that is not ground), the flight's own clip must ask.
#include <gtest/gtest.h>

#include "field.h"

namespace {

using eng::Key;
using namespace hero_play;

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
