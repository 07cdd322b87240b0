// The hero's hurtbox against real enemy hitboxes, knock-back kinds, the protection after a
// hit and the hero's side of parries and blocks.
#include "hero_fixture.h"

namespace game::test {
namespace {

using T = EnemyDamage::DmgType;

struct HurtFixture : HeroFixture {
    // Standard difficulty, so a hitbox's damage is not scaled down.
    void buildStandard(float y = kHeroHeight / 2) {
        // Must come before build(), so that the hero finds the difficulty from his first tick on.
        useStore().setInt("Difficulty", 1);
        build(0, false, y);
    }
};

// --- which contacts hurt -----------------------------------------------------------------

struct IntakeCase {
    const char* name;
    bool parried;       // the hitbox was parried this swing
    // Sets the controller's DamageTaken flag directly, as if an earlier hit were still playing
    // out.
    bool alreadyHurt;
    bool iframes;       // the roll's invulnerable frames are on
    bool damageOnRoll;  // the hitbox hits rolling heroes
    bool hurts;
};
void PrintTo(const IntakeCase& c, std::ostream* os) { *os << c.name; }

class HitIntake : public HurtFixture, public ::testing::WithParamInterface<IntakeCase> {};

TEST_P(HitIntake, AppliesOnlyWhatShouldLand) {
    const IntakeCase& c = GetParam();
    buildStandard();
    hurtbox->IFrames = c.iframes;
    if (c.alreadyHurt) hc->DamageTaken = true;
    // The box is 4 wide and centred 3 to the right, so it spans 1 to 5 and overlaps the hurtbox,
    // which spans -4 to 4. Contact is certain, and only the row's flags decide whether it hurts.
    EnemyDamage& ed = hitbox(3, kHeroHeight / 2, 100, T::Back);
    ed.Parried = c.parried;
    ed.DamageOnRoll = c.damageOnRoll;
    tick();
    ed.Parried = c.parried;  // being enabled clears it; keep the case's value for the contact
    tick(2);
    // Full health is 1000, so a hit of 100 that lands once leaves 900; a second hit in these ticks
    // would show as 800.
    EXPECT_FLOAT_EQ(hs->health, c.hurts ? 900 : 1000);
    EXPECT_EQ(hs->TakeDamageOnScene, c.hurts);
    if (c.hurts) {
        EXPECT_TRUE(hc->DamageTaken);
        EXPECT_FLOAT_EQ(hc->LastDamage, 100);
    }
}

// The middle rows each set one flag that stops the hit. The last one keeps the roll's invulnerable
// frames on and adds damageOnRoll, which overrides them.
INSTANTIATE_TEST_SUITE_P(
    Table, HitIntake,
    ::testing::Values(IntakeCase{"plain_hit", false, false, false, false, true},
                      IntakeCase{"parried_hitbox", true, false, false, false, false},
                      IntakeCase{"already_hurt", false, true, false, false, false},
                      IntakeCase{"roll_iframes", false, false, true, false, false},
                      IntakeCase{"roll_iframes_hitbox_hits_rolling", false, false, true, true, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(HitIntake, AHitboxThatStaysHitsAgainOnlyAfterTheProtection) {
    buildStandard();
    hitbox(3, kHeroHeight / 2, 100, T::Back);
    tick(2);
    ASSERT_FLOAT_EQ(hs->health, 900);
    // Without the stop, the knock-back of 60 units a second would carry him out of the 4 wide box
    // within the second that follows, and the later hit could not happen.
    hc->STOP_VELOCITY();  // as the hurt clip does: the hero stays in the beam
    tick(60);  // hurt: the beam keeps touching but nothing lands
    EXPECT_FLOAT_EQ(hs->health, 900);
    hc->DMG_TAKEN_END();
    // 0.7 s falls inside the 0.75 s of protection and the next 0.1 s passes it, so the second hit
    // must land between the two checks. The hitbox never leaves, so staying in contact has to be
    // enough to hurt again.
    ticksFor(0.7f);
    EXPECT_FLOAT_EQ(hs->health, 900) << "protected for 0.75 s after getting up";
    ticksFor(0.1f);
    EXPECT_FLOAT_EQ(hs->health, 800);
}

TEST_F(HitIntake, AMissileThatHitsTheHeroIsDestroyedOnce) {
    buildStandard();
    EnemyDamage& ed = hitbox(3, kHeroHeight / 2, 50, T::Back);
    ed.missileType = EnemyDamage::MissileType::OnlyHero;
    // Taken before the ticks because the hit destroys the object, after which the reference ed
    // must not be used. The check below accepts both an emptied reference and an object already
    // marked as destroyed.
    eng::ObjectRef box = &ed.object();
    tick(2);
    EXPECT_FLOAT_EQ(hs->health, 950);
    EXPECT_TRUE(!box || box->destroyed()) << "the missile is gone";
}

// --- knock-back kinds --------------------------------------------------------------------

struct KnockCase {
    const char* name;
    T kind;
    bool airborne;
    bool facingRight;
    // Positive puts the hitbox on his right, which is in front of him only when he faces right.
    float boxDx;       // hitbox x minus hero x
    int expectKind;
    // The velocity right after the hit. Kinds that use the hitbox's own push show its 90 and 40,
    // with the sign of x pointing away from the box.
    eng::Vec2 expectPush;
};
void PrintTo(const KnockCase& c, std::ostream* os) { *os << c.name; }

class KnockBack : public HurtFixture, public ::testing::WithParamInterface<KnockCase> {};

TEST_P(KnockBack, KindAndPushByHitAndSide) {
    const KnockCase& c = GetParam();
    const float y = c.airborne ? 80 : kHeroHeight / 2;
    buildStandard(y);
    // Set by hand so that the hit on the very next tick already finds him airborne.
    if (c.airborne) hc->OnGround = false;
    rb->gravityScale = 0;  // the push stays readable
    rb->setVelocity({0, 0});
    hc->rotateRight = c.facingRight;
    // The flag and the object's rotation are turned together, so that the two agree on which side
    // is the front.
    hero->setEuler({0, c.facingRight ? 0.0f : 180.0f, 0});
    hitbox(c.boxDx, y, 10, c.kind);
    tick();
    ASSERT_TRUE(hc->DamageTaken);
    EXPECT_EQ(hc->dType, c.expectKind);
    EXPECT_NEAR(rb->velocity().x, c.expectPush.x, 1e-3);
    EXPECT_NEAR(rb->velocity().y, c.expectPush.y, 1e-3);
}

// A light hit on the ground pushes at a fixed 60, not the hitbox's 90. At equal x the box counts
// as being on the left, so the push goes right in both rows: facing left it came from the front
// (kind 0), facing right from behind (kind 1). In the air the same light hit from the front turns
// into kind 2 and takes the hitbox's push.
INSTANTIATE_TEST_SUITE_P(
    Table, KnockBack,
    ::testing::Values(
        KnockCase{"back_ground_front", T::Back, false, true, 3, 0, {-60, 0}},
        KnockCase{"back_ground_behind", T::Back, false, true, -3, 1, {60, 0}},
        KnockCase{"back_equal_x_counts_left_facing_left", T::Back, false, false, 0, 0, {60, 0}},
        KnockCase{"back_equal_x_counts_left_facing_right", T::Back, false, true, 0, 1, {60, 0}},
        KnockCase{"back_in_air_uses_hitbox_push", T::Back, true, true, 3, 2, {-90, 40}},
        KnockCase{"strong_back_behind", T::StrongBack, false, true, -3, 3, {90, 40}},
        KnockCase{"toss_front", T::Toss, false, true, 3, 4, {-90, 40}},
        KnockCase{"knock_in_air_slams_down", T::Knock, true, true, 3, 6, {0, -100}},
        KnockCase{"knock_on_ground_stays", T::Knock, false, true, -3, 7, {0, 0}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(KnockBack, AirborneLightHitBecomesAThrow) {
    buildStandard(80);
    hc->OnGround = false;
    // Calls the controller directly with kind 1, the light hit from behind. The tick turns it into
    // 3, and the animator must be given the new number as well as the controller.
    hc->DMG_TAKEN(1, 0, 0);
    tick();
    EXPECT_EQ(hc->dType, 3);
    EXPECT_FLOAT_EQ(anim->getFloat("dType"), 3);
}

// --- parry and block feedback ------------------------------------------------------------

struct ParryCase {
    const char* name;
    bool parry;        // false: a shield block
    float stamina;
    float stmDmg;
    bool locks;
    // Not checked when locks is false, so the 0 in that row has no meaning.
    float sneakType;   // when it locks
};
void PrintTo(const ParryCase& c, std::ostream* os) { *os << c.name; }

class ParryFeedback : public HurtFixture, public ::testing::WithParamInterface<ParryCase> {};

TEST_P(ParryFeedback, SlideLockOrGuardBreak) {
    const ParryCase& c = GetParam();
    buildStandard();
    hs->stamina = c.stamina;
    hc->parry = true;
    hc->PlusParryVelocity = 20;
    // No tick follows, so everything checked below must be done by this call itself. The slide is
    // PlusParryVelocity 20 plus 30, giving -50 for a hero facing right.
    hc->ENEMY_PARRIED(c.parry, c.stmDmg);
    EXPECT_EQ(hc->sneakLock, c.locks);
    if (c.locks) {
        EXPECT_FLOAT_EQ(anim->getFloat("SneakType"), c.sneakType);
    }
    EXPECT_TRUE(hc->LockAnim);
    // Facing right, the hero slides back (left) at the blow's push plus 30.
    EXPECT_FLOAT_EQ(rb->velocity().x, -50);
    // The shield takes the blow; a guard break ends the raised shield altogether.
    if (!c.parry) {
        EXPECT_FLOAT_EQ(anim->getFloat("WeaponType"), c.locks ? 3 : 7);
    }
    // A blow that costs more than is left, such as 20 from a bar of 10, empties the bar without
    // going below zero.
    EXPECT_GE(hs->stamina, 0);
}

// 50 less 20 leaves 30, so the parry slides with type 7, while 20 less 20 reaches zero and already
// counts as a guard break, type 8. A block that leaves stamina slides without any lock; one that
// empties the bar locks just like a broken parry.
INSTANTIATE_TEST_SUITE_P(
    Table, ParryFeedback,
    ::testing::Values(ParryCase{"parry_leaves_stamina_slides", true, 50, 20, true, 7},
                      ParryCase{"parry_to_exactly_zero_breaks", true, 20, 20, true, 8},
                      ParryCase{"blow_of_100_always_breaks", true, 100, 100, true, 8},
                      ParryCase{"block_slides_without_lock", false, 50, 20, false, 0},
                      ParryCase{"block_that_empties_breaks", false, 10, 20, true, 8}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ParryFeedback, GuardBreakWhateverTheMaximum) {
    buildStandard();
    hs->maxStamina = 150;
    hs->stamina = 150;
    // Plain subtraction would leave 30 of the 150, yet the bar must be empty and the guard broken:
    // a blow this heavy does not depend on how much stamina he has.
    hc->ENEMY_PARRIED(true, 120);
    EXPECT_LE(hs->stamina, 0);
    EXPECT_FLOAT_EQ(anim->getFloat("SneakType"), 8);
}

// --- pit and defeat ----------------------------------------------------------------------

TEST_F(HurtFixture, APitLosesTheLevelOneAndAHalfSecondsLater) {
    buildStandard();
    eng::Object& lose = world->create("LosePanel");
    lose.setActive(false);
    // The panel starts inactive and is wired in before the pit exists, so finding it active at the
    // end shows that losing the level opened it.
    hc->overlay()->LoseLevel = &lose;
    eng::Object& pit = world->create("Pit");
    pit.setTag("DeadZone");
    // Placed over the middle of his body, so he touches it on the next tick without having to
    // fall.
    pit.setPosition(eng::Vec3(0, kHeroHeight / 2, 0));
    auto& c = pit.add<eng::BoxCollider2D>();
    c.size = {20, 4};
    c.isTrigger = true;
    tick();
    EXPECT_TRUE(hc->DeadZone);
    EXPECT_FALSE(hc->ControlOn);
    EXPECT_FALSE(hc->camFollowX || hc->camFollowY);
    // 1.4 s and then 1.55 s bracket the delay of one and a half seconds: not lost at the first
    // check, lost at the second.
    ticksFor(1.4f);
    EXPECT_FALSE(hc->Victored);
    ticksFor(0.15f);
    EXPECT_TRUE(hc->Victored);
    EXPECT_TRUE(lose.activeSelf());
    EXPECT_EQ(world->time().timeScale, 0);
}

TEST_F(HurtFixture, DeathAnimationFollowsTheLock) {
    buildStandard();
    hc->DMG_TAKEN(4, 0, 0);
    hc->SNEAK_LOCK(3);  // knocked down
    // Health is written directly, so no hit runs the check and DEAD_CHECK has to be called by
    // hand. The hit was kind 4, but the animation number must come out as 0, chosen by the lock.
    hs->health = 0;
    hc->DEAD_CHECK();
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FLOAT_EQ(anim->getFloat("dType"), 0);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// --- wall slam ---------------------------------------------------------------------------

struct SlamCase {
    const char* name;
    const char* wallTag;
    // Positive is to the right. Both the sign and the size matter, since only motion toward the
    // tagged side can slam.
    float vx;      // the thrown hero's speed when the wall is met
    bool slams;
};
void PrintTo(const SlamCase& c, std::ostream* os) { *os << c.name; }

class WallSlam : public HurtFixture, public ::testing::WithParamInterface<SlamCase> {};

TEST_P(WallSlam, OnlyFasterThanSeventyTowardTheWall) {
    const SlamCase& c = GetParam();
    buildStandard(80);
    eng::Object& spine = world->create("Spine", hero);
    auto& sc = spine.add<eng::BoxCollider2D>();
    sc.size = {8, 8};
    sc.isTrigger = true;
    spine.add<SpineDmgTaken>().hero = hero;
    hc->OnGround = false;
    rb->gravityScale = 0;
    hc->DMG_TAKEN(2, c.vx, 0);
    // The slam costs a third of the last hit: 90 gives 30, hence 970 of 1000.
    hc->LastDamage = 90;
    tick();  // the sensor starts
    // Set again after the tick, so that the speed at the contact is exactly the row's; the row at
    // 70 tests the very edge.
    rb->setVelocity({c.vx, 0});
    eng::Object& wall = world->create("Wall");
    wall.setTag(c.wallTag);
    // Put where he started. In two ticks at speed 80 he drifts less than 3 units, and the 8 wide
    // sensor still reaches a 2 wide wall up to 5 away. As a trigger, the wall does not stop him by
    // itself.
    wall.setPosition(eng::Vec3(0, 80, 0));
    auto& wc = wall.add<eng::BoxCollider2D>();
    wc.size = {2, 40};
    wc.isTrigger = true;
    tick();
    EXPECT_EQ(hc->dType, c.slams ? 3 : 2);
    EXPECT_FLOAT_EQ(hs->health, c.slams ? 970 : 1000);
    if (c.slams) {
        // He bounces off at 50, away from the wall, whatever speed he came in with.
        EXPECT_FLOAT_EQ(rb->velocity().x, c.vx > 0 ? -50 : 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WallSlam,
                         ::testing::Values(SlamCase{"right_wall_fast", "RightWall", 71, true},
                                           SlamCase{"right_wall_exactly_70", "RightWall", 70, false},
                                           SlamCase{"left_wall_fast", "LeftWall", -80, true},
                                           SlamCase{"right_wall_moving_away", "RightWall", -80, false}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(HeroFixture, PauseOpensAndClosesButNotOverAMessageOrAfterTheLevel) {
    build();
    CanvasScript& cs = *hc->overlay();
    eng::Object& panel = world->create("PausePanel");
    panel.setActive(false);
    cs.pauseObj = &panel;

    cs.Pause();
    EXPECT_TRUE(cs.pause && panel.activeSelf());
    EXPECT_FALSE(hc->ControlOn);
    EXPECT_EQ(world->time().timeScale, 0);
    cs.Pause();
    EXPECT_FALSE(cs.pause || panel.activeSelf());
    EXPECT_TRUE(hc->ControlOn);
    EXPECT_EQ(world->time().timeScale, 1);

    eng::Object& message = world->create("Message");
    // Any object referenced here blocks the pause, so it is cleared again before the next check;
    // otherwise the refusal after the lost level would prove nothing.
    hs->MessageOpen = &message;
    cs.Pause();
    EXPECT_FALSE(cs.pause) << "a blocking message keeps the pause shut";
    hs->MessageOpen.reset();

    hc->LOSE_LEVEL();
    cs.Pause();
    EXPECT_FALSE(cs.pause) << "nothing pauses a finished level";
    // Losing has stopped time already. A Pause() that toggled here could set it running again.
    EXPECT_EQ(world->time().timeScale, 0);
}

}  // namespace
}  // namespace game::test
