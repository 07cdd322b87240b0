/*
 * Builds the arena and a fully wired Zeus in code, then gives tests short ways to drive him.
 * Constructing the fixture runs build(), which makes the level, the edges, the sounds and the
 * buttons before buildBoss(), because the boss stores references to them. The small helpers
 * linked(), missile() and scenery() create objects and hand back references, which buildBoss(),
 * buildTurret() and buildCloud() store in his fields. After that a test sends clip events through
 * event(), ends a bar with emptyBar() or walks a whole transition with changeWeather().
 */
#pragma once
// A small summit for Zeus, built in code: a floor, two edge triggers 200 either side, the level
// object as the arena anchor at x 0, and Zeus with his three hitboxes, his three spawn points,
// every template his attacks copy (the rod strike with its hitbox as Obj_1, balls, spears, the
// floor bolts, the bursts with their relay, the blast, the dust, the turret and the storm
// cloud), the scenery his weathers switch, the ground whose steps they change, the ambience,
// the music and the end panel's buttons. His machine has every parameter he writes; its clips
// are left to the tests, which call his events by name.
#include <string>

#include "../../boss_level_fixture.h"
#include "bosses/greek/zeus/zeus.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/animation/animation_system.h"
#include "engine/audio/audio_source.h"
#include "hero/hero_sensors.h"

namespace game::test {

struct ZeusFixture : BossLevelFixture {
    using Z = ZeusCont;
    static constexpr float kFloorY = 0;
    static constexpr float kEdge = 200;

    // These pointers own nothing: the objects belong to the world. build() assigns each of them,
    // so they hold good only for the world it last ran on.
    eng::Object* bossObj = nullptr;
    Z* boss = nullptr;
    eng::Animator* anim = nullptr;
    eng::Rigidbody2D* rb = nullptr;
    eng::Object* ground = nullptr;  // carries the hero's HeroSteps
    eng::Object* ambient = nullptr;
    eng::Object *next = nullptr, *cont = nullptr, *again = nullptr, *exit = nullptr;

    ZeusFixture() { build(); }

    void build() {
        // Registered before the first Animator is created further down.
        world->addService<eng::AnimationSystem>();
        buildLevel({60, kFloorY}, kFloorY, {0, kFloorY});
        // Each trigger is 20 wide and centred on 200, so its inner face stands at 190; his body is
        // 12 wide and touches it with his centre at 184. Centred 30 up and 80 tall, it covers y
        // -10 to 70. The two sides are told apart by their tags.
        triggerBox("LeftEdge", "EnemyDecor_1", {-kEdge, 30}, {20, 80});
        triggerBox("RightEdge", "EnemyDecor_2", {kEdge, 30}, {20, 80});
        ground = &world->create("Terrain");
        auto& steps = ground->add<HeroSteps>();
        steps.step_1 = sound("heroStep_1");
        steps.step_2 = sound("heroStep_2");
        steps.step_3 = sound("heroStep_3");
        ambient = &world->create("Ambient");
        ambient->add<eng::AudioSource>();
        hc->AmbientSound_1 = ambient;
        hc->RodAttackSound = sound("RodAttackSound");
        next = &world->create("Next");
        cont = &world->create("Continue");
        // The only one of the four buttons that starts hidden, so a test can see it being shown.
        cont->setActive(false);
        again = &world->create("Again");
        exit = &world->create("Exit");
        ls->EndLevelNextButton = next;
        ls->levelName = "boss_20_level";
        // Must come last: buildBoss() copies ground, cont, again and exit into his fields, and
        // they would still be null if it ran earlier.
        buildBoss();
    }

    // The harm sits on a child, not on the template itself, and is reached through Obj_1. Names
    // are derived from the argument: "RodSkill" gives the child "RodSkillHit" and the sound
    // "RodSkillSound".
    eng::Object& linked(const std::string& name) {
        eng::Object& t = templ(name);
        eng::Object& hit = world->create(name + "Hit", &t);
        hit.setTag("EnemyDamage");
        hit.add<EnemyDamage>();
        t.add<LinkToObjects>().Obj_1 = &hit;
        t.add<playSoundEvent>().sound = sound(name + "Sound");
        return t;
    }
    // Unlike linked(), the template itself carries both the tag and the damage.
    eng::Object& missile(const std::string& name) {
        eng::Object& t = templ(name);
        t.setTag("EnemyDamage");
        t.add<EnemyDamage>();
        return t;
    }
    eng::Object& scenery(const std::string& name, bool on) {
        eng::Object& o = world->create(name);
        o.setActive(on);
        return o;
    }

    void buildCloud() {
        eng::Object& c = templ("Cloud");
        // The cloud stays inactive after it is built, unlike Zeus, who is switched on at the end
        // of buildBoss().
        c.setActive(false);
        auto& box = c.add<eng::BoxCollider2D>();
        box.isTrigger = true;
        box.size = {30, 20};
        auto& cs = c.add<EnemyStats>();
        cs.health = cs.maxHealth = 300;
        eng::Animator& a = c.add<eng::Animator>();
        // Parameters are matched by name, so a new one written by CloudCont has to be added here
        // too.
        for (const char* b : {"Idle", "Attack_1", "Attack_2", "Dead"})
            a.editDefinition().params.push_back({b, eng::ParamKind::Bool, 0});
        auto& cc = c.add<CloudCont>();
        cc.speed = 10;
        cc.sceneWait = 3;
        // Named apart from his own Ball and Spear, so a search by name can tell the cloud's shots
        // from his.
        cc.missile = &missile("CloudBall");
        cc.Spear = &missile("CloudSpear");
        // CloudCont and Zeus both have a field of this name; the different sound name keeps the
        // two apart when a test asks what was played.
        cc.RodSkillExpSound = sound("CloudDeath");
        // Writes through boss, so this and buildTurret() may run only after buildBoss() has added
        // the component.
        boss->Cloud = &c;
    }

    void buildTurret() {
        eng::Object& t = templ("Turret");
        auto& g = t.add<ZeusLightningGun>();
        eng::Object& barrel = world->create("Barrel", &t);
        g.lookatObj = &barrel;
        // The muzzle is a child of the barrel, so turning the barrel carries the point with it.
        g.missileSpawn = &world->create("Muzzle", &barrel);
        g.missile = &missile("TurretShot");
        g.missileSound = sound("TurretShotSound");
        g.DelaySound = sound("TurretDelay");
        g.StartGun = sound("TurretStart");
        boss->LightningGun = &t;
    }

    void buildBoss() {
        bossObj = &world->create("Zeus");
        // Kept inactive while his components and references are filled in, and activated only on
        // the last line, when the set is complete.
        bossObj->setActive(false);
        bossObj->setPosition(eng::Vec2{30, kFloorY + 0.5f});
        rb = &bossObj->add<eng::Rigidbody2D>();
        rb->freezeRotation = true;
        auto& body = bossObj->add<eng::BoxCollider2D>();
        body.size = {12, 32};
        // Half the height, which puts the bottom of the box at his origin: standing at y 0.5, his
        // body covers 0.5 to 32.5.
        body.offset = {0, 16};
        anim = &bossObj->add<eng::Animator>();
        auto& params = anim->editDefinition().params;
        for (const char* b :
             {"Idle", "Run", "Jump", "Attack_1", "Attack_2", "Attack_3", "Attack_4", "Attack_5",
              "Attack_6", "Attack_7", "Attack_8", "Attack_9", "Attack_11", "Attack_5_1",
              "Attack_6_2", "Attack_6_2_st3", "Attack_9_2", "Attack_Ult", "BackDash", "Grounding",
              "DmgTaken", "Stunned", "Dead"})
            params.push_back({b, eng::ParamKind::Bool, 0});
        // Like the flags above, these start at 0, so a value found set later was written during
        // the test.
        for (const char* f : {"RunType", "Stage", "dType"}) params.push_back({f, eng::ParamKind::Float, 0});
        params.push_back({"DmgTaken_2", eng::ParamKind::Trigger, 0});

        bossIntake(*bossObj, 2000, 100, {0, 40});

        boss = &bossObj->add<Z>();
        // He holds his place by default; a test about his running must set a speed itself.
        boss->speed = 0;
        boss->rotateRight = true;
        boss->cooldownDurationMin = 1.5f;
        boss->cooldownDurationMax = 2.5f;
        boss->BalanceDamageToStagger = 60;
        tieToLevel(*boss);
        // Measured from the floor like his own start at x 30, which puts the three points 16, 8
        // and 2 to his right, the side he faces. If his start moves, these must move with it.
        boss->SpawnPos = &point("SpawnPos", {46, kFloorY + 0.5f}, bossObj);
        boss->SpawnPos_2 = &point("SpawnPos_2", {38, kFloorY + 26}, bossObj);
        boss->SpawnPos_3 = &point("SpawnPos_3", {32, kFloorY + 34}, bossObj);
        // The order fixes the indices: 0 is the lunge, 1 the sweep, 2 the body. Add new names at
        // the end, or the others shift.
        for (const char* n : {"LungeHit", "SweepHit", "BodyHit"}) {
            eng::Object& h = world->create(n, bossObj);
            h.setTag("EnemyDamage");
            h.add<EnemyDamage>().Enemy = bossObj;
            boss->hitboxes.push_back(&h);
        }
        boss->RodSkill = &linked("RodSkill");
        boss->Att_2_Lightningball = &missile("Ball");
        boss->LightningSpear = &missile("Spear");
        boss->LightningAtt_8 = &missile("FloorBolt");
        boss->LightningExp = &missile("Blast");
        boss->GroundDust = &templ("Dust");
        boss->DashExp = &templ("DashExp");
        boss->DashExp->add<EnemyDamage>();
        boss->DashExp->add<playSoundEvent>().sound = sound("DashExpSound");
        buildTurret();
        buildCloud();

        // Only FrontColor, Background1 and GraphicStart start on; the rest start off, so a switch
        // in either direction is visible.
        boss->Lightning_2_stage = &scenery("Lightning2", false);
        boss->Lightning_3_stage_R = &scenery("Lightning3R", false);
        boss->Lightning_3_stage_L = &scenery("Lightning3L", false);
        boss->Sky_3_stage = &scenery("StormSky", false);
        boss->FrontColor = &scenery("FrontColor", true);
        boss->Background_1_stage = &scenery("Background1", true);
        boss->FrontColor_2_stage = &scenery("FrontColor2", false);
        boss->Background_2_stage = &scenery("Background2", false);
        boss->LevelParticles_1 = &scenery("Rain", false);
        boss->LevelParticles_2 = &scenery("Wind", false);
        boss->GRAPHIC_START = &scenery("GraphicStart", true);
        boss->GRAPHIC_3_STAGE = &scenery("Graphic3", false);
        boss->LightFlash = &scenery("LightFlash", false);
        boss->LightningDestr_R = &scenery("LightningEndR", false);
        boss->LightningDestr_L_2 = &scenery("LightningEndL2", false);
        boss->LightningDestr_L_3 = &scenery("LightningEndL3", false);
        // Loops over the addresses of the two fields so that each gets its own static parapet.
        // Both wait at x -500, 300 beyond the left edge and out of the fight. They share a name,
        // so reach them through the fields.
        for (eng::ObjectRef* c : {&boss->Collider_1, &boss->Collider_2}) {
            eng::Object& o = world->create("Parapet");
            o.add<eng::Rigidbody2D>().bodyType = eng::BodyType::Static;
            o.setPosition(eng::Vec2{-500, 0});
            o.add<eng::BoxCollider2D>().size = {10, 100};
            *c = &o;
        }
        // The same object that holds HeroSteps with heroStep_1 to heroStep_3; the differently
        // named step_4 to step_6 below let a test tell which set is in use.
        boss->TerrainCollider = ground;
        boss->EndLevelContinueButton = cont;
        boss->EndLevelAgainButton = again;
        boss->EndLevelExitButton = exit;

        // Each sound here is named exactly like its field, so a test can ask for it by the field's
        // name.
        boss->JumpSound = sound("JumpSound");
        boss->SlamSound = sound("SlamSound");
        boss->LightningExpSound = sound("LightningExpSound");
        boss->RodSkillExpSound = sound("RodSkillExpSound");
        boss->Ambient_2_stage = sound("Ambient_2_stage");
        boss->music_2_stage = sound("music_2_stage");
        boss->music_3_stage = sound("music_3_stage");
        boss->step_4 = sound("step_4");
        boss->step_5 = sound("step_5");
        boss->step_6 = sound("step_6");
        bossSounds(*boss);
        fightBoss = boss;
        bossObj->setActive(true);
    }

    // An event called without an argument passes -1, which keeps it distinct from an explicit 0.
    void event(const std::string& name, int arg = -1) { call(*boss, name, arg); }
    // The attack that runs (the first of his numbers whose flag is up), or 0.
    int currentAttack() const {
        // The lowest number wins if two flags are up: with 5 and 7 it returns 5. A number above
        // kDive would be missed and read as 0.
        for (int n = 1; n <= Z::kDive; ++n)
            if (boss->attacking(n)) return n;
        return 0;
    }
    // Empties the bar he fights on: the hit that ends a weather (or his life).
    void emptyBar() { hitTo(0); }
    // Plays a whole change of weather: the bar emptied, then the change clip's events.
    void changeWeather() {
        emptyBar();
        step(2);  // a live cloud sees his health gone
        // The events go in clip order, 0, 1, 2 and then the end, since no clip plays here to send
        // them.
        for (int n : {0, 1, 2}) event("STAGE_TRANS", n);
        event("STAGE_TRANS_END");
    }
    eng::SoundRef clipOf(const eng::Object& o) const {
        const auto* s = o.get<eng::AudioSource>();
        // An object without an AudioSource gives an empty reference, so a comparison fails cleanly
        // instead of reading through null.
        return s ? s->clip : eng::SoundRef();
    }
};

}  // namespace game::test
