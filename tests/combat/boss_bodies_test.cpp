// The boss skeleton's pieces for bodies, on a real world with bodies that exist only here:
// landings and sensors, bands with height, attacks that share one bool, a boss that cannot be
// parried, the hand-over of the hero to every damaging part of a copy, bodies that share a
// level, dormant bodies and minions.
#include <functional>

#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "combat_fixture.h"

namespace game::test {
namespace {

// A near table of one attack, a far table of another; it records what it starts.
class PartyBoss : public eng::ComponentOf<PartyBoss, ParryableBoss> {
public:
    std::vector<int> started;
    PartyBoss() {
        nearBand = {-1, 20};
        farBand = {-1, 60, 30};  // within 60, with the hero more than 30 above
        nearTable = {{1, 1}};
        farTable = {{2, 1}};
        declareAttack(1, "Attack_1");
        declareAttack(2, "Attack_2");
    }

protected:
    void onAttack(int numb) override { started.push_back(numb); }
};

// A body that waits longer while its partners stand and only attacks in the first one's pause.
class TurnBoss : public eng::ComponentOf<TurnBoss, PartyBoss> {
protected:
    float effectiveWait() const override { return stretchedWait({2, 3, 4}); }
    bool choiceOpen() const override { return partnerTurnFree(0); }
};

// The same body without a parry reaction: its blows cannot be parried or blocked.
class SpellBoss : public eng::ComponentOf<SpellBoss, BossController> {};

struct Bodies : CombatFixture {
    void SetUp() override {
        if (!types.find("PartyBoss")) {
            types.add<PartyBoss, BossController>("PartyBoss");
            types.add<SpellBoss, BossController>("SpellBoss");
            types.add<TurnBoss, BossController>("TurnBoss");
        }
        makeHero({10, 0});
        hc->CenterHero = &point("Centre", {10, 11}, hero);
    }

    // A body at `x` with its hit intake, overlay bars, a trigger and an animation machine.
    template <class Boss = PartyBoss>
    Boss& body(const std::string& name, float x, bool active = true) {
        eng::Object& o = world->create(name);
        o.setActive(false);
        o.setPosition(eng::Vec2{x, 0});
        o.add<eng::Rigidbody2D>().gravityScale = 0;
        auto& box = o.add<eng::BoxCollider2D>();
        box.size = {12, 24};
        box.isTrigger = true;
        auto& anim = o.add<eng::Animator>();
        auto& params = anim.editDefinition().params;
        for (const char* b : {"Idle", "Run", "Attack_1", "Attack_2", "Attack", "DmgTaken",
                              "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* t : {"DmgTaken_2", "AttackTrigger", "Start"})
            params.push_back({t, eng::ParamKind::Trigger, 0});
        for (const char* f : {"dType", "DeadType", "AttackNumber"})
            params.push_back({f, eng::ParamKind::Float, 0});
        auto& es = o.add<EnemyStats>();
        es.hero = hero;
        es.health = es.maxHealth = 1000;
        es.balance = es.maxBalance = 100;
        es.HealthBar = widget<eng::Slider>(name + "Health");
        es.HealthBarBack = widget<eng::Slider>(name + "HealthBack");
        es.BalanceBar = widget<eng::Slider>(name + "Balance");
        es.BalanceBarBack = widget<eng::Slider>(name + "BalanceBack");
        es.BalanceBreakParent = &point(name + "BreakAnchor", {x, 30});
        Boss& b = o.add<Boss>();
        b.cooldownDurationMin = b.cooldownDurationMax = 1;
        b.BalanceDamageToStagger = 1000;
        b.introPan = false;
        o.setActive(active);
        return b;
    }
    static EnemyStats& stats(BossController& b) { return *b.object().get<EnemyStats>(); }
    static eng::Animator& anim(BossController& b) { return *b.object().get<eng::Animator>(); }

    // A level with its timer running, its star flags and the camera's music.
    LevelScript& level() {
        eng::Object& lvl = world->create("Level");
        auto& ls = lvl.add<LevelScript>();
        ls.timerOn = true;
        lvlObj = &lvl;
        eng::Object& cam = world->create("Camera");
        music = &cam.add<eng::AudioSource>();
        hc->cam = &cam;
        return ls;
    }
    void kill(BossController& b) {
        stats(b).health = 0;
        b.DMG(10, 0, false);
    }
    void seconds(float s) { step(static_cast<int>(s * 60 + 0.5f)); }

    eng::Object* lvlObj = nullptr;
    eng::AudioSource* music = nullptr;
};

// --- landings and sensors ---------------------------------------------------------------------

TEST_F(Bodies, GroundSensorStaysGroundedOffOneOfTwoOverlappingFloors) {
    PartyBoss& b = body("Boss", 0);
    b.Shadow = &world->create("Shadow");
    eng::Object& feet = triggerBox("Feet", "Untagged", {0, -12}, {6, 2}, &b.object());
    feet.add<BossGround>().Boss = &b.object();
    eng::Object& slabA = triggerBox("SlabA", "Ground", {-5, -17}, {20, 10});
    eng::Object& slabB = triggerBox("SlabB", "Ground", {5, -17}, {20, 10});
    step(2);
    ASSERT_TRUE(b.OnGround);
    slabA.setPosition(eng::Vec2{0, -80});
    step(2);
    EXPECT_TRUE(b.OnGround);  // still on the other floor
    EXPECT_TRUE(b.Shadow->activeSelf());
    slabB.setPosition(eng::Vec2{0, -80});
    step(2);
    EXPECT_FALSE(b.OnGround);
    EXPECT_FALSE(b.Shadow->activeSelf());
}

TEST_F(Bodies, AnArmedLandingIsMetByEnteringTheFloorOrByNeverLeavingIt) {
    PartyBoss& b = body("Boss", 0);
    b.Shadow = &world->create("Shadow");
    eng::Object& feet = triggerBox("Feet", "Untagged", {0, -12}, {6, 2}, &b.object());
    feet.add<BossGround>().Boss = &b.object();
    eng::Object& floor = triggerBox("Floor", "Ground", {0, -17}, {200, 10});
    step(2);
    ASSERT_TRUE(b.OnGround);

    // A hop that clears OnGround by hand while the sensor never leaves the floor still lands.
    b.OnGround = false;
    b.Shadow->setActive(false);
    bool armed = true;
    EXPECT_TRUE(b.takeLanding(armed));
    EXPECT_FALSE(armed);
    EXPECT_TRUE(b.OnGround);
    EXPECT_TRUE(b.Shadow->activeSelf());
    EXPECT_FALSE(b.takeLanding(armed));  // met once

    // Armed in the air: met when the floor is entered, not before.
    floor.setPosition(eng::Vec2{0, -80});
    step(2);
    armed = true;
    EXPECT_FALSE(b.takeLanding(armed));
    EXPECT_TRUE(armed);
    floor.setPosition(eng::Vec2{0, -17});
    step(2);
    EXPECT_TRUE(b.takeLanding(armed));
}

TEST_F(Bodies, AChildWallSensorReportsTheArenaEdges) {
    PartyBoss& b = body("Boss", 0);
    b.object().get<eng::BoxCollider2D>()->size = {1, 1};  // its own trigger reaches no edge
    eng::Object& side = triggerBox("WallCheck", "Untagged", {0, 0}, {16, 4}, &b.object());
    side.add<BossWall>().Boss = &b.object();
    eng::Object& right = triggerBox("RightEdge", "EnemyDecor_2", {9, 0}, {4, 40});
    step(2);
    EXPECT_TRUE(b.r_wall);
    right.setPosition(eng::Vec2{200, 0});
    triggerBox("LeftEdge", "EnemyDecor_1", {-9, 0}, {4, 40});
    step(2);
    EXPECT_FALSE(b.r_wall);
    EXPECT_TRUE(b.l_wall);
}

TEST_F(Bodies, StopActionRestoresTheStoredGravityUnlessAFlyingModeHoldsIt) {
    PartyBoss& g = body("Gryph", 0, false);
    g.object().get<eng::Rigidbody2D>()->gravityScale = 3;
    g.object().setActive(true);
    step();  // started with gravity 3
    eng::Rigidbody2D& grb = *g.object().get<eng::Rigidbody2D>();
    grb.gravityScale = 0;  // hangs in the air for an attack
    g.StopAction();
    EXPECT_FLOAT_EQ(grb.gravityScale, 3);
    grb.gravityScale = 0;  // takes off into a flying mode
    g.gravityHeld = true;
    g.stagger();
    EXPECT_FLOAT_EQ(grb.gravityScale, 0);
}

// --- bands with height, one attack bool ---------------------------------------------------

TEST_F(Bodies, BandsAndTheRunRuleReadTheHerosHeight) {
    struct Row {
        const char* name;
        eng::Vec2 hero;
        float runAbove;
        int attack;  // 0: none
        bool runs;
    };
    const Row rows[] = {
        {"near, level with him", {10, 0}, 1e9f, 1, false},
        {"far band needs height: level, out of near", {40, 0}, 1e9f, 0, true},
        {"far band, high above", {40, 40}, 1e9f, 2, true},
        {"right over him: near takes any height", {5, 40}, 1e9f, 1, false},
        {"above the run height: he keeps running", {5, 40}, 26, 1, true},
    };
    PartyBoss& b = body("Boss", 0);
    b.runBand = 15;
    step();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        b.started.clear();
        b.StopAction();
        b.runAbove = row.runAbove;
        b.speed = 0;
        hero->setPosition(row.hero);
        b.resumeLoop();
        b.cooldownDuration = 0.5f;
        seconds(0.3f);
        EXPECT_EQ(b.run, row.runs);
        seconds(0.3f);
        if (row.attack == 0) {
            EXPECT_TRUE(b.started.empty());
        } else {
            EXPECT_EQ(b.started, std::vector<int>{row.attack});
        }
    }
}

TEST_F(Bodies, AttacksThatShareOneBoolAreToldApartByAFloatAndRestartByATrigger) {
    PartyBoss& b = body("Boss", 0);
    step();
    b.declareAttack(1, "Attack", "AttackNumber", 1, "AttackTrigger");
    b.declareAttack(2, "Attack", "AttackNumber", 2, "AttackTrigger");
    b.declareAttack(9, "Attack", "AttackNumber", 1);  // another number, the same clip
    eng::Animator& a = anim(b);

    b.ATTACK(1);
    EXPECT_TRUE(a.getBool("Attack"));
    EXPECT_FLOAT_EQ(a.getFloat("AttackNumber"), 1);
    EXPECT_FALSE(a.isTriggerSet("AttackTrigger"));  // nothing ran: no restart

    b.setAttack(2, true);  // a chain: the state starts over as attack 2
    EXPECT_FALSE(b.attacking(1));
    EXPECT_TRUE(b.attacking(2));
    EXPECT_FLOAT_EQ(a.getFloat("AttackNumber"), 2);
    EXPECT_TRUE(a.isTriggerSet("AttackTrigger"));
    a.resetTrigger("AttackTrigger");

    b.setAttack(1, false);  // ending another attack of the bool leaves it on
    EXPECT_TRUE(a.getBool("Attack"));
    b.ATTACK_OFF();
    EXPECT_FALSE(a.getBool("Attack"));
    EXPECT_FALSE(b.anyAttack());

    b.ATTACK(9);
    EXPECT_TRUE(a.getBool("Attack"));
    EXPECT_FLOAT_EQ(a.getFloat("AttackNumber"), 1);
    EXPECT_TRUE(b.attacking(9));
}

// --- parry ------------------------------------------------------------------------------------

TEST_F(Bodies, ABossThatCannotBeParriedLosesNothingAndItsSwingStillHurts) {
    struct Row {
        const char* name;
        bool parryable;
    };
    for (const Row& row : {Row{"parryable", true}, Row{"cannot be parried", false}}) {
        SCOPED_TRACE(row.name);
        newWorld();
        SetUp();
        BossController& b = row.parryable ? static_cast<BossController&>(body("Boss", 30))
                                          : body<SpellBoss>("Boss", 30);
        eng::Object& swing = triggerBox("Swing", "EnemyDamage", {16, 40}, {4, 4});
        auto& ed = swing.add<EnemyDamage>();
        ed.hero = hero;
        ed.Enemy = &b.object();
        ed.CanParry = true;
        ed.StaminaDamage = 20;
        b.hitboxes = {swing.ref()};
        triggerBox("ParryCollider", "Parry", {16, 0}, {6, 22});
        hc->parry = true;
        step();
        swing.setPosition(eng::Vec2{16, 0});
        step();
        EXPECT_EQ(ed.Parried, row.parryable);
        EXPECT_FLOAT_EQ(stats(b).balance, row.parryable ? 70 : 100);
    }
}

// --- the hero for every damaging part -------------------------------------------------------

TEST_F(Bodies, ACopyHandsTheHeroToEveryDamagingPart) {
    eng::Object& volley = templ("Volley");
    volley.add<EnemyDamage>();
    eng::Object& arrow2 = world->create("Arrow2", &volley);
    arrow2.add<EnemyDamage>();
    eng::Object& wave = world->create("Wave", &volley);
    eng::Object& waveChild = world->create("WaveChild", &wave);
    waveChild.add<EnemyDamage>();
    eng::Object& emitter = world->create("Emitter", &volley);
    emitter.add<EnemyDamageSpawner>();
    world->create("Voice", &wave).add<playSoundEvent>();
    eng::Object& linked = world->create("Linked", &wave);
    eng::Object& linkedPart = world->create("LinkedPart", &linked);
    linkedPart.add<EnemyDamage>();
    auto& link = volley.add<LinkToObjects>();
    link.Obj_3 = &linked;
    linked.add<LinkToObjects>().Obj_1 = &volley;  // links that point back end
    eng::Object& other = templ("OtherTemplate");
    other.add<EnemyDamage>();
    link.Obj_5 = &other;  // a template outside the copy stays as made

    PartyBoss& b = body("Boss", 0);
    step();
    eng::Object* copy = b.spawn(&volley, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
    ASSERT_TRUE(copy);
    std::function<void(eng::Object&)> walk = [&](eng::Object& o) {
        if (auto* ed = o.get<EnemyDamage>()) {
            EXPECT_EQ(ed->hero.get(), hero) << o.name();
        }
        if (auto* sp = o.get<EnemyDamageSpawner>()) {
            EXPECT_EQ(sp->hero.get(), hero) << o.name();
        }
        if (auto* relay = o.get<playSoundEvent>()) {
            EXPECT_EQ(relay->hero.get(), hero) << o.name();
        }
        for (eng::Object* c : o.children()) walk(*c);
    };
    walk(*copy);
    EXPECT_FALSE(volley.get<EnemyDamage>()->hero);  // the templates keep none
    EXPECT_FALSE(other.get<EnemyDamage>()->hero);
}

// --- bodies that share a level --------------------------------------------------------------

TEST_F(Bodies, WhoeverFallsLastAwardsTheStars) {
    for (bool hutFirst : {true, false}) {
        SCOPED_TRACE(hutFirst ? "hut first" : "witch first");
        newWorld();
        SetUp();
        LevelScript& ls = level();
        PartyBoss& hut = body("Hut", 0);
        PartyBoss& witch = body("Witch", 40);
        for (PartyBoss* p : {&hut, &witch}) p->LvlScript = lvlObj;
        hut.partners = {witch.object().ref()};
        witch.partners = {hut.object().ref()};
        step();
        PartyBoss& first = hutFirst ? hut : witch;
        PartyBoss& last = hutFirst ? witch : hut;
        kill(first);
        EXPECT_TRUE(first.Dead);
        EXPECT_FLOAT_EQ(anim(first).getFloat("DeadType"), 1);  // lies down
        EXPECT_FALSE(ls.star_1);
        EXPECT_TRUE(music->enabled());
        first.beginRise();  // getting up again: the fight is not over
        EXPECT_FALSE(last.fallsLast());
        kill(first);        // struck down as it rises
        kill(last);
        EXPECT_FLOAT_EQ(anim(last).getFloat("DeadType"), 0);
        EXPECT_TRUE(ls.star_1);
        EXPECT_FALSE(music->enabled());
    }
}

TEST_F(Bodies, PartnersStretchTheWaitAndTakeTurns) {
    PartyBoss& alyosha = body("Alyosha", 0);
    PartyBoss& dobrynya = body("Dobrynya", 20, false);  // not called yet
    PartyBoss& ilya = body("Ilya", 40);
    ilya.setEnabled(false);  // dormant: standing there, not in the fight yet
    alyosha.partners = {dobrynya.object().ref(), ilya.object().ref()};
    step();
    alyosha.cooldownDuration = 2;
    const BossController::WaitStretch s{2.25f, 3, 4};
    EXPECT_FLOAT_EQ(alyosha.stretchedWait(s), 2);
    dobrynya.object().setActive(true);
    step();
    EXPECT_FLOAT_EQ(alyosha.stretchedWait(s), 4.5f);
    step();
    EXPECT_FLOAT_EQ(alyosha.stretchedWait(s), 4.5f);
    ilya.wake();
    step();
    EXPECT_FLOAT_EQ(alyosha.stretchedWait(s), 8);
    // Turns: a partner in the middle of an action holds the turn; one in its loop leaves it.
    ilya.StopAction();
    EXPECT_FALSE(alyosha.partnerTurnFree(1));
    ilya.resumeLoop();
    EXPECT_TRUE(alyosha.partnerTurnFree(1));
    dobrynya.StopAction();
    kill(dobrynya);
    EXPECT_FLOAT_EQ(alyosha.stretchedWait(s), 6);
    EXPECT_TRUE(alyosha.partnerStands(1));
    EXPECT_FALSE(alyosha.partnerStands(0));
    EXPECT_TRUE(alyosha.partnerTurnFree(0));  // a fallen partner takes no turn
}

TEST_F(Bodies, TheLoopWaitsOutTheStretchAndThePartnersTurn) {
    TurnBoss& wolf = body<TurnBoss>("Wolf", 0);
    PartyBoss& skadi = body("Skadi", 60);
    wolf.partners = {skadi.object().ref()};
    step();
    skadi.resumeLoop();
    skadi.cooldownDuration = 100;  // she idles in her loop: the turn is free
    wolf.resumeLoop();
    wolf.cooldownDuration = 1;  // stretched to 2 while she stands
    seconds(1.5f);
    EXPECT_TRUE(wolf.started.empty());
    seconds(0.6f);
    EXPECT_EQ(wolf.started, std::vector<int>{1});

    wolf.StopAction();
    skadi.ATTACK(1);  // her turn
    wolf.resumeLoop();
    wolf.cooldownDuration = 0.5f;
    seconds(3);
    EXPECT_EQ(wolf.started, std::vector<int>{1});
    skadi.ATTACK_OFF();  // back in her loop
    step();
    EXPECT_EQ(wolf.started, (std::vector<int>{1, 1}));
}

TEST_F(Bodies, ABodyWokenMidFightPansNothingAndStartsOnlyItself) {
    LevelScript& ls = level();
    PartyBoss& witch = body("Witch", 40, false);
    witch.introPan = true;  // the standard shape, but she joins a running fight
    witch.joinsMidFight = true;
    witch.LvlScript = lvlObj;
    hc->ControlOn = false;  // as the first body left them, untouched by her
    ls.timerOn = false;
    music->setEnabled(false);
    witch.object().setActive(true);
    seconds(2.5f);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, 10);  // no pan
    stats(witch).HealthBar->object().setActive(false);
    witch.face(true);  // she arrives facing away from the hero
    witch.START_END();
    EXPECT_FALSE(witch.rotateRight);
    EXPECT_TRUE(witch.cooldown);
    EXPECT_TRUE(stats(witch).HealthBar->object().activeSelf());
    EXPECT_FALSE(hc->ControlOn);
    EXPECT_FALSE(ls.timerOn);
    EXPECT_FALSE(music->enabled());
}

TEST_F(Bodies, TheBarsMoveIntoTheSlotsOfAFallenBody) {
    PartyBoss& hut = body("Hut", 0);
    PartyBoss& witch = body("Witch", 40);
    step();
    auto& hutRect = stats(hut).HealthBar->object().add<eng::Rect>();
    hutRect.setAnchors({0.1f, 0.9f}, {0.5f, 0.95f});
    hutRect.pos = eng::Vec2{12, -4};
    auto& hutBal = stats(hut).BalanceBar->object().add<eng::Rect>();
    hutBal.setAnchors({0.1f, 0.85f}, {0.5f, 0.88f});
    auto& herRect = stats(witch).HealthBar->object().add<eng::Rect>();
    auto& herBal = stats(witch).BalanceBar->object().add<eng::Rect>();
    witch.takeBarSlots(stats(hut));
    EXPECT_EQ(herRect.anchorMin, hutRect.anchorMin);
    EXPECT_EQ(herRect.anchorMax, hutRect.anchorMax);
    EXPECT_EQ(herRect.pos, hutRect.pos);
    EXPECT_EQ(herBal.anchorMin, hutBal.anchorMin);
}

TEST_F(Bodies, AVictoryOnAClockShowsTheBannerThenEndsTheLevel) {
    for (bool heroDies : {false, true}) {
        SCOPED_TRACE(heroDies ? "the hero dies before the end" : "the hero lives");
        newWorld();
        SetUp();
        auto& cs = *canvasObj->get<CanvasScript>();
        cs.EndLevel = &world->create("EndPanel");
        cs.EndLevel->setActive(false);
        PartyBoss& alyosha = body("Alyosha", 0);
        alyosha.Victory = &world->create("Banner");
        alyosha.Victory->setActive(false);
        step();
        kill(alyosha);
        alyosha.startVictoryClock(1, 7);
        seconds(0.9f);
        EXPECT_FALSE(alyosha.Victory->activeSelf());
        seconds(0.2f);
        EXPECT_TRUE(alyosha.Victory->activeSelf());
        if (heroDies) hc->Dead = true;
        seconds(5.7f);
        EXPECT_FALSE(cs.EndLevel->activeSelf());
        seconds(0.3f);
        EXPECT_EQ(cs.EndLevel->activeSelf(), !heroDies);
        EXPECT_EQ(hc->Victored, !heroDies);
        EXPECT_FALSE(alyosha.victoryClockRunning());
    }
}

// --- dormant bodies and minions -------------------------------------------------------------

TEST_F(Bodies, AMinionThatNeverStunsReelsInsteadAtZeroBalance) {
    PartyBoss& minion = body("Minion", 12);
    minion.stuns = false;
    minion.BalanceDamageToStagger = 50;
    step();
    minion.resumeLoop();
    minion.Parried(150, true, 20);  // empties its balance: no balance break
    EXPECT_FALSE(minion.Stunned);
    EXPECT_EQ(countLive("BalanceBreak"), 0);
    EXPECT_FLOAT_EQ(minion.DmgTakenNumber, 150);
    EXPECT_TRUE(minion.cooldown);
    hc->attack = true;
    stats(minion).damage(kWeaponDamage, kWeaponBalance, 1);  // a hit at zero balance
    EXPECT_FALSE(minion.Stunned);
    EXPECT_TRUE(minion.DmgTaken);  // the summed balance staggers it
}

TEST_F(Bodies, ADormantBodyTakesNoHitUntilWoken) {
    PartyBoss& minion = body("Minion", 12, false);
    minion.setEnabled(false);  // switched off in the scene
    minion.object().setActive(true);
    eng::Object& blade = triggerBox("Blade", "Weapon", {60, 0}, {6, 6});
    hc->attack = true;
    auto swing = [&] {
        blade.setPosition(eng::Vec2{60, 0});
        step(2);
        stats(minion).dmgCd = false;
        blade.setPosition(eng::Vec2{12, 0});
        step(2);
    };
    swing();
    EXPECT_FLOAT_EQ(stats(minion).health, 1000);
    EXPECT_TRUE(minion.dormant());
    EXPECT_FALSE(minion.cooldown);

    minion.introPan = true;
    minion.wake("Start");
    EXPECT_FALSE(minion.dormant());
    EXPECT_TRUE(anim(minion).isTriggerSet("Start"));
    seconds(2);
    EXPECT_FLOAT_EQ(hc->CenterHero->position().x, 10);  // woken into the fight: no pan
    swing();
    EXPECT_FLOAT_EQ(stats(minion).health, 1000 - kWeaponDamage);
}

TEST_F(Bodies, AMinionStopsWhenItsMasterDiesAndAwardsNothing) {
    LevelScript& ls = level();
    PartyBoss& master = body("Gullveig", 80);
    master.LvlScript = lvlObj;
    PartyBoss& minion = body("Minion", 0);
    minion.master = &master.object();
    minion.LvlScript = lvlObj;  // even so: a minion's death is no victory
    eng::Object& spear = triggerBox("Spear", "EnemyDamage", {6, 0}, {4, 4}, &minion.object());
    minion.hitboxes = {spear.ref()};
    step();
    minion.resumeLoop();
    minion.cooldownDuration = 100;
    kill(master);
    ASSERT_TRUE(ls.star_1);
    ls.star_1 = false;
    step();
    EXPECT_FALSE(minion.cooldown);
    EXPECT_FALSE(spear.activeSelf());
    minion.cooldownDuration = 0;
    minion.resumeLoop();
    seconds(1);
    EXPECT_TRUE(minion.started.empty());  // no blow after the victory
    kill(minion);
    EXPECT_FALSE(ls.star_1);

    // A master that is gone is down as well; a body that never had one is not.
    PartyBoss& ghoul = body("Ghoul", -20);
    PartyBoss& caster = body("Caster", 80);
    ghoul.master = &caster.object();
    step();
    EXPECT_FALSE(ghoul.masterDown());
    world->destroy(&caster.object());
    step(2);
    EXPECT_TRUE(ghoul.masterDown());
    EXPECT_FALSE(master.masterDown());
    EXPECT_TRUE(bodyDown({}));
}

}  // namespace
}  // namespace game::test
