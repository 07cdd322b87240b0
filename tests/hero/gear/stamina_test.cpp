// Stamina: prices, the delayed refill and what holds it back, the shield's slow refill, the
// buff's larger bar; health: the hub, rounding of the shown numbers, death, trailing bars.
#include <cmath>

#include "gear_fixture.h"

namespace game::test {
namespace {

using Stamina = GearFixture;

// Ticks until the refill starts after a spend, counting `lockTicks` spent in an animation lock
// right after it.
int ticksUntilRefill(GearFixture& f, int lockTicks) {
    int n = 0;
    f.hc().LockAnim = lockTicks > 0;
    while (!f.hs().restoring() && n < 600) {
        if (n == lockTicks) f.hc().LockAnim = false;
        f.step();
        ++n;
    }
    return n;
}

struct WaitCase {
    const char* name;
    float before, spend, plusTime;
    int lockTicks;
    float waitSeconds;  // not counting the lock
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class RefillWait : public GearFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RefillWait, StartsAfterItsWaitNotCountingLockedFrames) {
    const WaitCase& c = GetParam();
    makeHero();
    hs().stamina = c.before;
    hs().staminaChange(-c.spend, true, c.plusTime);
    EXPECT_TRUE(hs().waitingToRestore());
    const float before = hs().stamina;
    int n = ticksUntilRefill(*this, c.lockTicks);
    EXPECT_NEAR(n, std::lround(c.waitSeconds / kDt) + c.lockTicks, 1) << c.name;
    // Nothing came back during the wait; the refill tick itself adds one step's worth.
    EXPECT_NEAR(hs().stamina, before + kDt * 62, 0.01) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Spends, RefillWait,
    ::testing::Values(WaitCase{"left above zero", 100, 22, 0, 0, 0.2f},
                      WaitCase{"emptied", 20, 25, 0, 0, 0.4f},
                      WaitCase{"strong, left above zero", 100, 40, -0.5f, 0, 0.7f},
                      WaitCase{"strong, emptied", 30, 40, -0.5f, 0, 0.9f},
                      WaitCase{"locked frames do not count", 100, 22, 0, 30, 0.2f},
                      WaitCase{"emptied while locked", 10, 15, 0, 45, 0.4f}),
    [](const ::testing::TestParamInfo<WaitCase>& p) {
        std::string s = p.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(Stamina, NoRefillBeforeTheFirstSpendAndNoneWhileLocked) {
    makeHero();
    hs().stamina = 50;
    step(60);
    EXPECT_FLOAT_EQ(hs().stamina, 50);  // a scene starts idle
    hs().staminaChange(-10, true, 0);
    ticksUntilRefill(*this, 0);
    const float s = hs().stamina;
    hc().LockAnim = true;
    step(30);
    EXPECT_FLOAT_EQ(hs().stamina, s);
}

struct RateCase {
    const char* name;
    bool parry;
    int weaponType;
    float factor;
};

TEST_F(Stamina, RefillsAtSixtyTwoPercentASecondAndAnEighthBehindTheShield) {
    const RateCase cases[] = {{"open", false, 1, 1},         {"sword parry", true, 1, 1},
                              {"shield raised", true, 3, 0.125f}, {"shield hit", true, 7, 0.125f},
                              {"shield lowered", false, 3, 1}};
    makeHero();
    for (const RateCase& c : cases) {
        hs().stamina = 0;
        hs().staminaChange(0, true, 0);
        ticksUntilRefill(*this, 0);
        hc().parry = c.parry;
        setWeaponType(c.weaponType);
        const float s = hs().stamina;
        step(30);
        EXPECT_NEAR(hs().stamina - s, 31 * c.factor, 0.05) << c.name;  // 62 %/s of 100 for 0.5 s
        hc().parry = false;
    }
    // A full bar stays restoring: only a spend stops the refill.
    step(200);
    EXPECT_FLOAT_EQ(hs().stamina, 100);
    EXPECT_TRUE(hs().restoring());
}

TEST_F(Stamina, PriceClampsAtZeroAndTheBarsFollow) {
    makeHero();
    hs().staminaChange(-hs().RollStamina, true, 0);
    EXPECT_FLOAT_EQ(hs().stamina, 78);
    EXPECT_FLOAT_EQ(hs().staminaSlider->value, 78);
    EXPECT_FLOAT_EQ(hs().staminaSliderBack->value, 100);  // trails behind the drop
    EXPECT_TRUE(hs().staminaTrailDraining());
    hs().staminaChange(-500, true, 0);
    EXPECT_FLOAT_EQ(hs().stamina, 0);
    EXPECT_FLOAT_EQ(hs().staminaSlider->value, 0);
    // 20 % of the maximum per second: 100 -> 0 takes 5 s. The lock holds the refill back,
    // which would otherwise lift the trailing bar with it.
    hc().LockAnim = true;
    step(150);
    EXPECT_NEAR(hs().staminaSliderBack->value, 50, 0.5);
    step(200);
    EXPECT_FALSE(hs().staminaTrailDraining());
    EXPECT_FLOAT_EQ(hs().staminaSliderBack->value, 0);
    // A rise moves the trailing bar up at once.
    hs().staminaChange(40, false, 0);
    EXPECT_GE(hs().staminaSliderBack->value, hs().stamina);
    EXPECT_FALSE(hs().staminaTrailDraining());
}

TEST_F(Stamina, BuffRaisesTheBarTo150AndItsEndCutsBackTo100) {
    makeHero([](HeroController&, HeroStats& s) {
        s.staminaBuffDurration = 2;
        s.defaultColor = {1, 1, 1, 1};
        s.buffColor = {0.2f, 0.9f, 0.3f, 1};
    });
    auto& p = world->create("Particle", hero).add<eng::ParticleSystem>();
    hs().staminaParticle_2 = eng::CRef<eng::ParticleSystem>(&p);
    particlePos2->setLocalPosition({3, 14, 0});

    hs().STAMINA_BUFF();
    EXPECT_FLOAT_EQ(hs().maxStamina, 150);
    EXPECT_FLOAT_EQ(hs().stamina, 100);  // not filled: the refill brings it up
    EXPECT_EQ(text(hs().staminaText), "150");
    EXPECT_EQ(p.startColor, hs().buffColor);
    EXPECT_NEAR(p.object().position().x, 3, 1e-4);
    step(90);  // 0.2 s wait, then 93/s
    EXPECT_FLOAT_EQ(hs().stamina, 150);
    EXPECT_EQ(text(hs().staminaText), "150");  // the text shows the maximum, not the value
    hs().staminaChange(-30, true, 0);
    EXPECT_EQ(text(hs().staminaText), "150");
    step(40);
    step(12);  // past 2 s
    EXPECT_FALSE(hs().staminaBuffOn());
    EXPECT_FLOAT_EQ(hs().maxStamina, 100);
    EXPECT_FLOAT_EQ(hs().stamina, 100);
    EXPECT_EQ(text(hs().staminaText), "100");
    EXPECT_LE(hs().staminaSliderBack->value, 100);  // no bar above its maximum
    EXPECT_EQ(p.startColor, hs().defaultColor);
}

using Health = GearFixture;

TEST_F(Health, ShownNumbersRoundHalvesToEven) {
    makeHero();
    struct Case {
        float change;
        const char* shown;
    };
    // Cumulative from 1000.
    const Case cases[] = {{-0.5f, "1000/1000"},  // 999.5
                          {-1.0f, "998/1000"},   // 998.5
                          {-0.75f, "998/1000"},  // 997.75
                          {-0.25f, "998/1000"},  // 997.5
                          {-1.0f, "996/1000"},   // 996.5
                          {-0.25f, "996/1000"},  // 996.25
                          {-500, "496/1000"}};   // 496.25
    for (const Case& c : cases) {
        hs().healthChange(c.change);
        EXPECT_EQ(text(hs().healthText), c.shown) << "after " << c.change;
    }
    EXPECT_EQ(HeroStats::wholeText(2.5f), "2");
    EXPECT_EQ(HeroStats::wholeText(3.5f), "4");
}

TEST_F(Health, HubKeepsHealthWhateverTheChange) {
    makeHero([](HeroController& c, HeroStats&) { c.inHub = true; });
    hs().health = 600;
    hs().healthChange(-300);
    EXPECT_FLOAT_EQ(hs().health, 600);
    hs().healthChange(750);
    EXPECT_FLOAT_EQ(hs().health, 600);
    EXPECT_EQ(text(hs().healthText), "600/1000");
    hs().healthChange(-5000);
    EXPECT_FALSE(hc().Dead);
}

TEST_F(Health, ZeroIsDeathEveryTimeAndOverflowIsCapped) {
    makeHero();
    hs().healthChange(900);
    EXPECT_FLOAT_EQ(hs().health, 1000);
    EXPECT_EQ(text(hs().healthText), "1000/1000");
    hs().healthChange(-1200);
    EXPECT_FLOAT_EQ(hs().health, 0);
    EXPECT_TRUE(hc().Dead);
    EXPECT_EQ(text(hs().healthText), "0/1000");
    EXPECT_FLOAT_EQ(hs().healthSlider->value, 0);
    hc().Dead = false;
    hs().healthChange(-10);  // reported again, never below zero
    EXPECT_TRUE(hc().Dead);
    EXPECT_FLOAT_EQ(hs().health, 0);
}

TEST_F(Health, TrailingBarDrainsAtTwentyPercentASecond) {
    makeHero();
    hs().healthChange(0);
    hs().healthChange(-400);
    EXPECT_FLOAT_EQ(hs().healthSlider->value, 600);
    EXPECT_FLOAT_EQ(hs().healthSliderBack->value, 1000);
    step(60);  // 200 a second
    EXPECT_NEAR(hs().healthSliderBack->value, 800, 1);
    step(70);
    EXPECT_FLOAT_EQ(hs().healthSliderBack->value, 600);
    EXPECT_FALSE(hs().healthTrailDraining());
    hs().healthChange(300);
    EXPECT_FLOAT_EQ(hs().healthSliderBack->value, 900);
}

}  // namespace
}  // namespace game::test
