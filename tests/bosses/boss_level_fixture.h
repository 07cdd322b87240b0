#pragma once
// What every boss test's small arena has around its boss, built in code: the hero with the
// clips and smoke a boss plays through him, a floor tagged "Ground", the camera whose source
// carries the music, the overlay with its quest line, end panel and pause button, the level
// object (the arena anchor) with its time-up and quest-failed markers, and the quest's star.
// A fight's fixture adds its boss (`arena` and `bossBody` build the usual small arena and a
// body on its floor) and hands it to `fightBoss`, which the helpers that place the hero, start
// the fight, ready the loop and sample its choices (`drawChoices`) work on; `bossBars` gives a
// body the overlay's boss bars, `call` fires one of a controller's handlers by name as a clip's
// event does.
#include <functional>
#include <set>
#include <string>

#include "../combat/combat_fixture.h"
#include "engine/animation/animation_system.h"

namespace game::test {

struct BossLevelFixture : CombatFixture {
    eng::Object* level = nullptr;
    LevelScript* ls = nullptr;
    eng::Object* camera = nullptr;
    eng::Object* questLine = nullptr;
    eng::Object* questLost = nullptr;  // the level's quest-failed marker
    eng::Button* star = nullptr;
    EnemyStats* es = nullptr;  // the boss's hit intake (bossIntake)
    BossController* fightBoss = nullptr;  // the boss the helpers below work on
    float floorTop = 0;                   // the floor's top (buildLevel)

    // The hero at `heroAt`, the floor's top at `floorY`, the level object at `anchor`.
    void buildLevel(eng::Vec2 heroAt, float floorY, eng::Vec2 anchor) {
        floorTop = floorY;
        makeHero(heroAt);
        hc->CenterHero = &point("Centre", {heroAt.x, heroAt.y + 11}, hero);
        hc->OnGroundSmoke = &templ("OnGroundSmoke");
        hc->Grounding = sound("Grounding");
        hc->QuestCompleteSound = sound("QuestCompleteSound");
        hc->QuestFailedSound = sound("QuestFailedSound");
        hc->VictorySound = sound("VictorySound");
        hc->MagicWhoosh = sound("MagicWhoosh");

        eng::Object& ground = world->create("Floor");
        ground.setTag("Ground");
        ground.setPosition(eng::Vec2{0, floorY - 5});
        ground.add<eng::BoxCollider2D>().size = {2000, 10};

        camera = &world->create("Camera");
        camera->add<eng::AudioSource>().setEnabled(false);
        hc->cam = camera;
        auto& cs = *canvasObj->get<CanvasScript>();
        questLine = &world->create("QuestLine");
        cs.Quest = questLine;
        cs.EndLevel = &world->create("EndPanel");
        cs.EndLevel->setActive(false);
        cs.pauseObj = &world->create("PauseButton");

        level = &world->create("Level");
        level->setPosition(anchor);
        ls = &level->add<LevelScript>();
        ls->hero = hero;
        ls->minutes = 5;  // the time star is still to be had
        ls->timerFailed = &world->create("TimeUp");
        ls->timerFailed->setActive(false);
        questLost = &world->create("QuestLost");
        questLost->setActive(false);
        ls->questFailed = questLost;
        star = &world->create("QuestStar").add<eng::Button>();
        star->interactable = false;
    }

    // The small arena most fights are tried in: clips that run, the level with the hero at
    // `heroX` on the floor at `floorY` and the anchor at x 0, and the two edge triggers
    // `edge` either side, `width` wide.
    void arena(float floorY, float heroX, float edge, float width) {
        world->addService<eng::AnimationSystem>();
        buildLevel({heroX, floorY}, floorY, {0, floorY});
        triggerBox("LeftEdge", "EnemyDecor_1", {-edge, floorY + 30}, {width, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {edge, floorY + 30}, {width, 80});
    }
    // A boss's body standing on the floor at x 0, switched off until its parts are in: a rigid
    // body that does not turn, its solid `box` from the feet up, and a machine with these
    // bools and floats and the stagger's restart trigger.
    struct Body {
        eng::Object* obj;
        eng::Rigidbody2D* rb;
        eng::Animator* anim;
    };
    Body bossBody(const std::string& name, eng::Vec2 box, std::initializer_list<const char*> bools,
                  std::initializer_list<const char*> floats) {
        eng::Object& o = world->create(name);
        o.setActive(false);
        o.setPosition(eng::Vec2{0, floorTop + 0.5f});
        auto& rb = o.add<eng::Rigidbody2D>();
        rb.freezeRotation = true;
        auto& solid = o.add<eng::BoxCollider2D>();
        solid.size = box;
        solid.offset = {0, box.y / 2};
        auto& a = o.add<eng::Animator>();
        animParams(a, bools, floats);
        return {&o, &rb, &a};
    }

    // The body's hit intake, handed the hero, with the overlay's bars and its balance-break
    // anchor `breakAt`.
    EnemyStats& bossIntake(eng::Object& body, float health, float balance, eng::Vec2 breakAt) {
        es = &body.add<EnemyStats>();
        es->hero = hero;
        es->health = es->maxHealth = health;
        es->balance = es->maxBalance = balance;
        bossBars(*es, breakAt);
        return *es;
    }
    // A controller's ties to the level: the anchor, the quest star and the victory banner.
    void tieToLevel(BossController& b) {
        b.LvlScript = level;
        b.QuestCompleteStar = star;
        b.Victory = &world->create("Banner");
        b.Victory->setActive(false);
    }

    // The clips every boss plays: its hit and its three steps, named as their fields.
    void bossSounds(BossController& b) {
        b.DmgTakenSound = sound("DmgTakenSound");
        b.step_1 = sound("step_1");
        b.step_2 = sound("step_2");
        b.step_3 = sound("step_3");
    }
    // A thin ground sensor `Sensor` under the body's feet, `width` wide.
    template <class Sensor>
    Sensor& groundSensor(eng::Object& body, float width) {
        eng::Object& o = world->create("GroundSensor", &body);
        auto& feet = o.add<eng::BoxCollider2D>();
        feet.isTrigger = true;
        feet.size = {width, 1};
        Sensor& s = o.add<Sensor>();
        s.Boss = &body;
        return s;
    }

    // The overlay's boss bars (hidden until the fight starts) and the balance-break anchor
    // `breakAt` above the body.
    void bossBars(EnemyStats& e, eng::Vec2 breakAt) {
        e.HealthBar = widget<eng::Slider>("BossHealth");
        e.HealthBarBack = widget<eng::Slider>("BossHealthBack");
        e.BalanceBar = widget<eng::Slider>("BossBalance");
        e.BalanceBarBack = widget<eng::Slider>("BossBalanceBack");
        e.BalanceBreakParent = &point("BreakAnchor", breakAt);
        e.HealthBar->object().setActive(false);
        e.BalanceBar->object().setActive(false);
    }

    // Calls handler `name` of `T` on `c`, with an int argument unless `arg` is negative.
    template <class T>
    void call(T& c, const std::string& name, int arg = -1) {
        const eng::HandlerInfo* h = types.of<T>().handler(name);
        ASSERT_NE(h, nullptr) << name;
        eng::EventArg a;
        if (arg >= 0) {
            a.kind = eng::ArgKind::Int;
            a.i = arg;
        }
        h->call(c, a);
    }

    // A sword hit on the boss through the real intake, with `balance` of balance damage.
    void swordHit(float balance = kWeaponBalance) {
        weapon->get<WeaponScript>()->Balance = balance;
        hc->attack = true;
        es->dmgCd = false;
        es->damage(kWeaponDamage, balance, 1);
    }
    // Health set so the next hit leaves the boss at `fraction` of its maximum.
    void hitTo(float fraction) {
        es->health = fraction * es->maxHealth + kWeaponDamage;
        swordHit(0);
    }

    float bx() const { return fightBoss->object().position().x; }
    // The hero `dx` from the boss along x, on the floor.
    void heroAt(float dx) { hero->setPosition(eng::Vec2{bx() + dx, floorTop}); }
    // The fight under way: the intro skipped, the loop on, standing on the floor.
    void begin() {
        step(5);
        fightBoss->START_END();
    }
    // The loop, ready to choose at once with the hero `d` away: `timer` waits of 1 s run, the
    // boss in run type `runType`.
    void readyToChoose(float d, float timer = 3, int runType = BossController::kWalk) {
        fightBoss->StopAction();
        if (auto* rb = fightBoss->object().get<eng::Rigidbody2D>()) rb->setVelocity({0, 0});
        heroAt(d);
        fightBoss->rot();
        fightBoss->setRunType(runType);
        fightBoss->cooldownDuration = 1;
        fightBoss->cooldownTimer = timer;
        fightBoss->cooldown = true;
    }

    // How drawChoices samples the loop.
    struct Draws {
        int tries = 80;
        int runType = BossController::kWalk;  // the run type the loop is readied in
        int redraw = 0;           // an attack drawn again, not counted: an ultimate whose mark
                                  // came first (0: none)
        bool charges = false;     // a charge drawn in place of an attack counts, as kChargeChoice
        bool chainsAtOne = false; // every attack counted opens its chain at 1
        bool facesHero = false;   // ... and the boss faces the hero
        std::function<void()> each = {};  // after the loop is readied, before its step
    };
    // The loop's choice drawn `o.tries` times, each from readyToChoose(d, timer, o.runType) and
    // one step: the attacks it started, as `attack()` reads them (0 none), and with `o.charges`
    // kChargeChoice where it ran into a charge instead.
    template <class Attack>
    std::set<int> drawChoices(float d, float timer, Attack attack, const Draws& o = {}) {
        std::set<int> seen;
        for (int i = 0, redrawn = 0; i < o.tries; ++i) {
            readyToChoose(d, timer, o.runType);
            if (o.each) o.each();
            step();
            const int a = attack();
            if (a && a == o.redraw) {
                // Its mark is spent with it, so the next draw is the table's own.
                EXPECT_LT(++redrawn, o.tries) << "the ultimate came every time";
                if (redrawn >= o.tries) break;
                --i;
                continue;
            }
            if (a) {
                seen.insert(a);
                if (o.chainsAtOne) { EXPECT_EQ(fightBoss->combo(), 1); }
                if (o.facesHero) { EXPECT_EQ(fightBoss->rotateRight, d > 0); }
            } else if (o.charges && o.runType != BossController::kCharge &&
                       fightBoss->runType() == BossController::kCharge) {
                seen.insert(BossController::kChargeChoice);
            }
        }
        return seen;
    }

    // A machine's parameters: these bools and floats, and the stagger's restart trigger.
    static void animParams(eng::Animator& a, std::initializer_list<const char*> bools,
                           std::initializer_list<const char*> floats) {
        auto& p = a.editDefinition().params;
        for (const char* b : bools) p.push_back({b, eng::ParamKind::Bool, 0});
        for (const char* f : floats) p.push_back({f, eng::ParamKind::Float, 0});
        p.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});
    }

    float seconds(float s) {
        int n = static_cast<int>(s * 60 + 0.5f);
        step(n);
        return static_cast<float>(n) / 60;
    }
    int played(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == name;
        return n;
    }
};

}  // namespace game::test
