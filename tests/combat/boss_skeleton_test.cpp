// The boss skeleton with a boss that exists only here: the choice loop by distance band,
// facing after a delay, stagger by summed balance, stun and balance break, stages, the parry
// reaction, the victory sequence, the intro and the ground sensor.
#include <map>

#include "boss_world.h"
#include "engine/audio/audio_source.h"

namespace game::test {
namespace {

// Near the hero (-17..17) it draws a slash three times in four, else a kick; from 30 to 75
// away a leap, after half as long again. Stages at 75, 50 and 25 % health.
class FixtureBoss : public eng::ComponentOf<FixtureBoss, ParryableBoss> {
public:
    // Attack numbers in the order they began. It is filled from `onAttack`, so a test can tell
    // "nothing started" from "started once" without reading the animator.
    std::vector<int> started;
    FixtureBoss() {
        nearBand = {-1, 17};
        farBand = {30, 75};
        // Stretches the wait for the far choice only. The loop test brackets it: a near attack has
        // come by 1.1 s, the leap not by 1.3 s but by 1.6 s.
        farFactor = 1.5f;
        nearTable = {{1, 3}, {2, 1}};
        farTable = {{3, 1}};
        stageThresholds = {0.75f, 0.5f, 0.25f};
        declareAttack(1, "Attack_1");
        declareAttack(2, "Attack_2");
        declareAttack(3, "Attack_3");
    }

protected:
    void onAttack(int numb) override { started.push_back(numb); }
};

using Skeleton = BossWorld<FixtureBoss>;

// Each row runs the loop from the same standstill at x 0, so `heroX` is also the signed distance.
// The speed of 0 keeps it there while the "Run" pose still shows what the loop wants to do.
TEST_F(Skeleton, ChoiceLoopByDistanceBand) {
    struct Row {
        const char* name;
        float heroX;
        float wait;       // seconds the loop runs
        int expected;     // 0: no attack; -1: a near attack (1 or 2)
        bool runs;
    };
    const Row rows[] = {
        {"near, standing", 10, 1.1f, -1, false},
        {"near band edge, running", -16.5f, 1.1f, -1, true},
        {"between the bands: only runs", 24, 3, 0, true},
        {"far band, before the far wait", 40, 1.3f, 0, true},
        {"far band, after it", 40, 1.6f, 3, true},
        {"beyond the far band: only runs", 80, 3, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boss->started.clear();
        // All rows share one boss, so an attack left over from the row before has to be ended
        // first, or the loop would not start clean.
        boss->StopAction();
        bossObj->setPosition(eng::Vec2{0, 0});
        bossObj->get<eng::Rigidbody2D>()->setVelocity({0, 0});
        boss->speed = 0;  // hold the distance steady
        moveHero(row.heroX);
        // Faces the hero at once. Otherwise the row with him on the left would begin with the turn
        // delay inside its timing.
        boss->rot();
        boss->resumeLoop();
        seconds(row.wait);
        if (row.expected == 0) {
            EXPECT_TRUE(boss->started.empty());
            // Still in the loop: the boss was free to choose and found no band, it was not merely
            // stopped.
            EXPECT_TRUE(boss->cooldown);
        } else {
            // An assertion that ends the test, because the lines below index `started[0]`. It also
            // proves the loop did not choose twice.
            ASSERT_EQ(boss->started.size(), 1u);
            if (row.expected > 0)
                EXPECT_EQ(boss->started[0], row.expected);
            else
                EXPECT_TRUE(boss->started[0] == 1 || boss->started[0] == 2);
            EXPECT_FALSE(boss->cooldown);
            EXPECT_TRUE(anim->getBool(boss->started[0] == 3 ? "Attack_3" : "Attack_1") ||
                        anim->getBool("Attack_2"));
            EXPECT_FALSE(anim->getBool("Idle"));
        }
        // The run pose is compared only in rows where the loop is still running; in the others an
        // attack has taken over.
        if (row.expected == 0) {
            EXPECT_EQ(boss->run, row.runs);
            EXPECT_EQ(anim->getBool("Run"), row.runs);
            EXPECT_EQ(anim->getBool("Idle"), !row.runs);
        }
    }
}

TEST_F(Skeleton, RunningMovesTowardTheHeroAndTheTableIsWeighted) {
    moveHero(60);
    boss->rot();
    boss->resumeLoop();
    // At 60 the hero is in the far band, but half a second is short of the far wait, so the boss
    // only runs: 30 x 0.5 = 15 units.
    seconds(0.5f);
    EXPECT_NEAR(bossObj->position().x, 15, 0.6);  // 30 units/s toward the hero
    // 1..3 slash, 4 kick; over many draws three in four are slashes.
    EXPECT_EQ(boss->nearTable.at(3), 1);
    EXPECT_EQ(boss->nearTable.at(4), 2);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[boss->nearTable.pick(world->random())];
    // For 4000 draws at 3/4 the standard deviation is about 0.007, so a tolerance of 0.03 is more
    // than four of them and a chance failure is very rare.
    EXPECT_NEAR(seen[1] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(seen[1] + seen[2], 4000);
    // An empty table gives 0, the number the rows above use for "no attack", instead of failing on
    // a draw from nothing.
    EXPECT_EQ(ChoiceTable{}.pick(world->random()), 0);
}

TEST_F(Skeleton, NoAttackWhileTheHeroIsHurt) {
    hc->DamageTaken = true;
    boss->resumeLoop();
    seconds(3);
    EXPECT_TRUE(boss->started.empty());
    // One step is enough because the wait ran out during the three seconds. A hurt hero holds back
    // the choice and does not restart the timer.
    hc->DamageTaken = false;
    step();
    EXPECT_EQ(boss->started.size(), 1u);
}

TEST_F(Skeleton, TurnsToAHeroBehindAfterTheDelayButNotMidAttack) {
    boss->rot();
    ASSERT_TRUE(boss->rotateRight);
    boss->resumeLoop();
    boss->cooldownDuration = 100;  // keep it in the loop
    moveHero(-10);
    // The two checks bracket the delay: no turn after 0.35 s, turned by 0.45 s. Changing the delay
    // beyond that range breaks this test.
    seconds(0.35f);
    EXPECT_TRUE(boss->rotateRight);
    seconds(0.1f);
    EXPECT_FALSE(boss->rotateRight);
    EXPECT_NEAR(bossObj->euler().y, 180, 0.01);
    // Mid-attack the loop is off: no turn however long.
    boss->ATTACK(2);  // turns to the hero (on the left) as the swing starts
    EXPECT_FALSE(boss->rotateRight);
    moveHero(10);
    seconds(1);
    EXPECT_FALSE(boss->rotateRight);
    boss->ATTACK_OFF();  // ends the swing, faces the hero, resumes the loop
    EXPECT_TRUE(boss->rotateRight);
    EXPECT_FALSE(boss->attacking(2));
    EXPECT_FALSE(anim->getBool("Attack_2"));
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(Skeleton, StaggerBySummedBalanceDamage) {
    // Each sword hit takes 20 balance, so the usual 100 would be gone after five hits and the six
    // below would run into a stun.
    es->balance = es->maxBalance = 1000;  // no stun in the way
    boss->resumeLoop();
    swordHit();
    swordHit();
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 40);
    swordHit();  // 60 >= 50
    EXPECT_TRUE(boss->DmgTaken);
    // The sum is cleared as the stagger begins, not as it ends. That is why the three hits that
    // follow count up from 0 to 60.
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 0);
    EXPECT_TRUE(anim->getBool("DmgTaken"));
    EXPECT_FLOAT_EQ(anim->getFloat("dType"), 0);  // the hero stands in front
    EXPECT_FLOAT_EQ(bossObj->get<eng::Rigidbody2D>()->velocity().x, -30);  // away from him
    EXPECT_FALSE(boss->cooldown);
    // Hits during the stagger add up but do not restart it.
    swordHit();
    swordHit();
    swordHit();
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 60);
    // The end of the stagger is an event the test calls by hand. Until it comes the loop stays
    // off, and 60 points already summed do not start a second stagger here.
    boss->DMG_TAKEN_END();
    EXPECT_FALSE(boss->DmgTaken);
    EXPECT_FALSE(anim->getBool("DmgTaken"));
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(Skeleton, StaggerAtTheSameXPushesLeftAndReadsBehindWhenFacingLeft) {
    // With equal x there is no side to push away from. The tie counts as a hero on the right: the
    // push goes left, and a boss facing left has him at its back, so `dType` is 1.
    moveHero(0);
    boss->face(false);
    boss->BalanceDamageToStagger = 10;
    swordHit();
    ASSERT_TRUE(boss->DmgTaken);
    EXPECT_FLOAT_EQ(bossObj->get<eng::Rigidbody2D>()->velocity().x, -30);
    EXPECT_FLOAT_EQ(anim->getFloat("dType"), 1);
}

TEST_F(Skeleton, ZeroBalanceStunsAndAHitTurnsTheStunIntoAStagger) {
    es->balance = 30;
    // Puts the stagger sum out of reach, so the reaction below can only come from the empty
    // balance.
    boss->BalanceDamageToStagger = 1000;
    swordHit();
    swordHit(20);  // 30 - 20 - 20: broken
    EXPECT_TRUE(es->stunned);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(anim->getBool("Stunned"));
    EXPECT_FLOAT_EQ(bossObj->get<eng::Rigidbody2D>()->velocity().y, -100);  // in the air
    EXPECT_EQ(countLive("BalanceBreak"), 1);
    float before = es->health;
    swordHit();
    EXPECT_FLOAT_EQ(before - es->health, 300);  // triple damage
    EXPECT_FALSE(boss->Stunned);
    EXPECT_FALSE(es->stunned);
    // The sum is nowhere near 1000, so this stagger comes from the hit ending the stun and not
    // from the threshold.
    EXPECT_TRUE(boss->DmgTaken);
    // The full 100 and not 80: the 20 of the hit that ends the stun does not stay lost after the
    // refill.
    EXPECT_FLOAT_EQ(es->balance, 100);
    EXPECT_EQ(countLive("BalanceBreak"), 1);  // no second break
}

TEST_F(Skeleton, StunEndRefillsBalanceAndResumes) {
    es->balance = 10;
    swordHit();
    ASSERT_TRUE(boss->Stunned);
    boss->STUNNED_END();
    EXPECT_FALSE(boss->Stunned);
    EXPECT_FALSE(es->stunned);
    EXPECT_FALSE(anim->getBool("Stunned"));
    EXPECT_FLOAT_EQ(es->balance, 100);
    EXPECT_FLOAT_EQ(es->BalanceBar->value, 100);
    EXPECT_TRUE(boss->cooldown);
}

// 850 of 1000 health goes at once, so the marks at 75, 50 and 25 % are all crossed by a single
// hit. Each must count, or the waits would stay longer than the health calls for.
TEST_F(Skeleton, OneHeavyHitPassesEveryStage) {
    weapon->get<WeaponScript>()->Damage = 850;  // from 100 % to 15 %
    hc->attack = true;
    es->damage(850, 0, 1);
    EXPECT_EQ(boss->stage, 3);
    EXPECT_NEAR(boss->cooldownDurationMin, 0.4f, 1e-5);
    EXPECT_NEAR(boss->cooldownDurationMax, 0.4f, 1e-5);
    // The wait already drawn is shortened too, not just the range for later draws.
    EXPECT_NEAR(boss->cooldownDuration, 0.4f, 1e-5);
    es->dmgCd = false;
    es->damage(10, 0, 1);
    EXPECT_EQ(boss->stage, 3);  // stages only move forward, once each
}

TEST_F(Skeleton, ParriedReactionAndItsBalanceBreak) {
    boss->resumeLoop();
    boss->Parried(30, true, 20);
    EXPECT_FLOAT_EQ(es->balance, 70);
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 30);
    EXPECT_FALSE(boss->DmgTaken);  // no parry stagger for this boss
    // 70 - 70 is exactly 0, and that already breaks the balance; it need not go below.
    boss->Parried(70, true, 20);
    EXPECT_TRUE(boss->Stunned);
    EXPECT_TRUE(es->stunned);
    EXPECT_TRUE(anim->getBool("Stunned"));
    EXPECT_EQ(countLive("BalanceBreak"), 1);
    // Stunned: ignored.
    boss->STUNNED_END();
    boss->stagger();
    boss->Parried(30, true, 20);
    // The stun ended with a refill to 100 and the boss is now staggered. A parry that counted
    // would leave 70.
    EXPECT_FLOAT_EQ(es->balance, 100);
}

TEST_F(Skeleton, ParryAgainstAStaggeredBossStillMarksTheSwing) {
    eng::Object& parryBox = triggerBox("ParryCollider", "Parry", {16, 0}, {6, 22});
    (void)parryBox;
    auto makeSwing = [&](const char* n, eng::Vec2 at) -> EnemyDamage& {
        eng::Object& o = triggerBox(n, "EnemyDamage", at, {4, 4});
        auto& ed = o.add<EnemyDamage>();
        ed.hero = hero;
        ed.Enemy = bossObj;
        ed.CanParry = true;
        return ed;
    };
    // The parry box covers x 13 to 19 and y -11 to 11. Swing A starts above it and is moved in
    // later; swing B is too far left to touch it at all.
    EnemyDamage& a = makeSwing("SwingA", {16, 40});
    EnemyDamage& b = makeSwing("SwingB", {-100, 0});
    boss->hitboxes = {a.object().ref(), b.object().ref()};
    hc->parry = true;
    moveHero(30);  // the boss at 0 lies ahead of him ... when he faces left
    hc->rotateRight = false;
    boss->stagger();
    step();
    a.object().setPosition(eng::Vec2{16, 0});
    step();
    EXPECT_TRUE(a.Parried);
    // B was never touched. It is marked because it is in the boss's `hitboxes`, so one parry
    // disarms the whole list even when the boss ignores the reaction.
    EXPECT_TRUE(b.Parried);
    EXPECT_FLOAT_EQ(es->balance, 100);  // ignored: no balance lost
    EXPECT_FLOAT_EQ(boss->DmgTakenNumber, 0);
}

TEST_F(Skeleton, DeathSetsTheStarsAndTheEndFreezesTime) {
    eng::Object& lvl = world->create("Level");
    auto& ls = lvl.add<LevelScript>();
    ls.timerOn = true;
    ls.timerFailed = &world->create("TimeUp");
    ls.timerFailed->setActive(false);
    boss->LvlScript = &lvl;
    auto& star = world->create("QuestStar").add<eng::Button>();
    star.interactable = true;
    boss->QuestCompleteStar = &star;
    boss->Victory = &world->create("Banner");
    boss->Victory->setActive(false);
    eng::Object& cam = world->create("Camera");
    auto& music = cam.add<eng::AudioSource>();
    hc->cam = &cam;
    auto& cs = *canvasObj->get<CanvasScript>();
    cs.EndLevel = &world->create("EndPanel");
    cs.EndLevel->setActive(false);
    cs.pauseObj = &world->create("PauseButton");
    hs->TakeDamageOnScene = true;

    es->health = 50;
    hc->attack = true;
    es->damage(100, 0, 1);
    EXPECT_TRUE(boss->Dead);
    EXPECT_TRUE(anim->getBool("Dead"));
    EXPECT_FALSE(es->HealthBar->object().activeSelf());
    EXPECT_FALSE(ls.timerOn);
    EXPECT_TRUE(ls.star_1);
    EXPECT_TRUE(ls.star_2);
    EXPECT_FALSE(ls.star_3);  // the hero was hurt
    EXPECT_TRUE(ls.star_4);
    EXPECT_FALSE(music.enabled());
    // A second blow on the fallen boss changes nothing.
    ls.star_1 = false;
    boss->DMG(10, 0, false);
    EXPECT_FALSE(ls.star_1);

    // The death clip's two events in their order: the first shows the banner, the second takes
    // control from the hero, stops time and opens the end panel.
    boss->DEAD_VICTORY();
    EXPECT_TRUE(boss->Victory->activeSelf());
    boss->DEAD_END();
    EXPECT_TRUE(hc->Victored);
    EXPECT_FALSE(hc->ControlOn);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(cs.EndLevel->activeSelf());
    EXPECT_FALSE(cs.pauseObj->activeSelf());
    EXPECT_FLOAT_EQ(music.pitch, 0);
}

TEST_F(Skeleton, AHeroWhoDiesDuringTheDeathClipSeesNoEnd) {
    auto& cs = *canvasObj->get<CanvasScript>();
    cs.EndLevel = &world->create("EndPanel");
    cs.EndLevel->setActive(false);
    boss->Victory = &world->create("Banner");
    boss->Victory->setActive(false);
    // Both events still arrive, and each has to leave the level alone: no banner, no end panel,
    // and time runs on at 1.
    hc->Dead = true;
    boss->DEAD_VICTORY();
    boss->DEAD_END();
    EXPECT_FALSE(boss->Victory->activeSelf());
    EXPECT_FALSE(cs.EndLevel->activeSelf());
    EXPECT_FALSE(hc->Victored);
    EXPECT_FLOAT_EQ(world->time().timeScale, 1);
}

TEST_F(Skeleton, IntroPansTheCameraThenStartsTheFight) {
    boss->introPan = true;
    eng::Object& lvl = world->create("Level");
    auto& ls = lvl.add<LevelScript>();
    boss->LvlScript = &lvl;
    hc->ControlOn = false;
    bossObj->setPosition(eng::Vec2{50, 0});
    // The camera point stays on the hero at 1.7 s and is on the boss by 1.8 s, 10 above its
    // position.
    seconds(1.7f);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, 10);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, 50);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().y, 10);
    boss->START_CAM_END();
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, 10);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().y, 11);
    // `START_CAM_END` only gives the camera point back. Control, the level timer and the choice
    // loop wait for `START_END`.
    EXPECT_FALSE(boss->cooldown);
    boss->START_END();
    EXPECT_TRUE(hc->ControlOn);
    EXPECT_TRUE(ls.timerOn);
    EXPECT_TRUE(boss->cooldown);
}

TEST_F(Skeleton, StepSoundPicksEachClipAboutAThirdOfTheTime) {
    boss->step_1 = sound("step_1");
    boss->step_2 = sound("step_2");
    boss->step_3 = sound("step_3");
    std::map<std::string, int> seen;
    for (int i = 0; i < 3000; ++i) {
        boss->STEP_SOUND();
        for (auto& p : sounds.played) ++seen[p];
        // Emptied after each call so a clip is counted once, and so the last check sees only the
        // step tried during the stagger.
        sounds.played.clear();
    }
    for (const char* n : {"step_1", "step_2", "step_3"}) EXPECT_NEAR(seen[n] / 3000.0, 1 / 3.0, 0.03);
    boss->stagger();
    boss->STEP_SOUND();
    EXPECT_TRUE(sounds.played.empty());  // no steps while staggered
}

TEST_F(Skeleton, GroundSensorLandsOnceAndLeaves) {
    hc->OnGroundSmoke = &templ("Dust");
    boss->Shadow = &world->create("Shadow");
    boss->Shadow->setActive(false);
    eng::Object& feet = triggerBox("Feet", "Untagged", {0, -12}, {6, 2}, bossObj);
    feet.add<BossGround>().Boss = bossObj;
    eng::Object& floor = triggerBox("Floor", "Ground", {0, -40}, {200, 10});
    step();
    EXPECT_FALSE(boss->OnGround);
    // The feet span y -13 to -11. The floor's top rises from -35 to -12, which puts it inside
    // them.
    floor.setPosition(eng::Vec2{0, -17});
    step();
    EXPECT_TRUE(boss->OnGround);
    EXPECT_TRUE(boss->Shadow->activeSelf());
    EXPECT_EQ(countLive("Dust"), 1);
    // A second floor, top at -11, also reaches the feet. Touching more ground while standing must
    // not count as another landing with its dust and shadow.
    eng::Object& floor2 = triggerBox("Floor2", "Ground", {0, -16}, {200, 10});
    step(2);
    EXPECT_EQ(countLive("Dust"), 1);  // already on the ground
    floor.setPosition(eng::Vec2{0, -60});
    floor2.setPosition(eng::Vec2{0, -60});
    step(2);  // a moved trigger is swept for a step
    EXPECT_FALSE(boss->OnGround);
    EXPECT_FALSE(boss->Shadow->activeSelf());
}

TEST_F(Skeleton, ArenaEdgesAreSensedWhileTouched) {
    auto& box = bossObj->add<eng::BoxCollider2D>();
    box.size = {10, 20};
    box.isTrigger = true;
    // The boss's box spans x -5 to 5 and this edge 4 to 8, so they overlap by one unit. The left
    // edge below mirrors it.
    eng::Object& right = triggerBox("RightEdge", "EnemyDecor_2", {6, 0}, {4, 40});
    step();
    EXPECT_TRUE(boss->r_wall);
    EXPECT_FALSE(boss->l_wall);
    right.setPosition(eng::Vec2{100, 0});
    triggerBox("LeftEdge", "EnemyDecor_1", {-6, 0}, {4, 40});
    step(2);  // a moved trigger is swept for a step
    EXPECT_FALSE(boss->r_wall);
    EXPECT_TRUE(boss->l_wall);
}

}  // namespace
}  // namespace game::test
