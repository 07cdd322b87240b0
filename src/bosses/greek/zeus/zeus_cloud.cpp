// Zeus's two companions: the storm cloud of his ultimate (its glide over the hero, its volleys
// while he waits, its death by its own health or with his) and the lightning turret of his
// attack 3 (its barrel on the hero, its clip's shots).
#include <algorithm>
#include <cmath>

#include "bosses/greek/zeus/zeus.h"
#include "combat/enemy_stats.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// The arched fan: five missiles spread downward, the outer ones a little higher.
struct FanShot {
    float dx, dy, angle;
};
constexpr FanShot kFan[] = {
    {16, 5, -70}, {8, 2, -80}, {0, 0, -90}, {-8, 2, -100}, {-16, 5, -110}};
constexpr FanShot kSpears[] = {{10, 0, -75}, {-10, 0, -105}, {0, 0, -90}};

}  // namespace

CloudCont::CloudCont() {
    // It joins a running fight: no camera pan, no music or timer of its own.
    introPan = false;
    joinsMidFight = true;
    stage = 1;
    OnGround = true;
}

void CloudCont::start() {
    declareAttack(1, "Attack_1");
    declareAttack(2, "Attack_2");
    BossController::start();
    // The scene's wait, 1.5 s shorter for a cloud of the second weather; the first attack needs
    // no wait.
    wait_ = std::max(0.0f, sceneWait - (stage == 2 ? kStage2Quicker : 0.0f));
    cooldownDuration = wait_;
    cooldownTimer = cooldownDuration;
    cooldown = false;
}

ZeusCont* CloudCont::master_() const { return zeus ? zeus->get<ZeusCont>() : nullptr; }

void CloudCont::START_END() {
    if (Dead) return;
    cooldown = true;
    animBool("Intro", false);
    showBars(true);
    if (ES) ES->healthChange(0, 0);
}

void CloudCont::perFrame() {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    if (hero)
        RangeToHero = std::clamp(hero->position().x - object().position().x, -kRangeClamp, kRangeClamp);
    // It dies with Zeus's health: at each bar's end and at his death.
    ZeusCont* z = master_();
    const EnemyStats* zs = z ? z->stats() : nullptr;
    if (!Dead && (!z || (zs && zs->health <= 0) || z->Dead)) dieNow();
}

void CloudCont::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    ZeusCont* z = master_();
    bool zeusFree = z && (z->cooldown || z->DmgTaken || z->Stunned);
    if (cooldownTimer >= cooldownDuration && zeusFree && std::fabs(RangeToHero) <= kStrikeReach) {
        // A draw 1..5: 1-3 the first attack, 4-5 the second.
        int pick = world().random().range(1, 6);
        setAttack(pick <= 3 ? 1 : 2, true);
        Attack_1 = attacking(1);
        Attack_2 = attacking(2);
        animBool("Idle", false);
        cooldownTimer = 0;
        cooldown = false;
    }
}

void CloudCont::fixedUpdate() {
    if (!cooldown || Dead) return;
    float step = world().time().fixedDeltaTime;
    float dx = 0;
    if (RangeToHero >= kStandBand) dx = (RangeToHero / 1.5f + speed) * step;
    if (RangeToHero <= -kStandBand) dx = (RangeToHero / 1.5f - speed) * step;
    if (dx == 0) return;
    eng::Vec3 p = object().position();
    object().setPosition(eng::Vec3{p.x + dx, p.y, p.z});
}

void CloudCont::SPAWN_MISSILE(int number) {
    if (Dead) return;
    if (number <= 3) {
        fan(true);
    } else if (number == 7) {
        stage == 3 ? spears() : fan(false);
    } else if (number == 8) {
        stage == 1 ? fan(false) : spears();
    } else if (number == 9) {
        spears();
    } else {
        return;
    }
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void CloudCont::fan(bool arched) {
    eng::Vec3 p = object().position();
    for (const FanShot& f : kFan)
        spawn(missile, {p.x + f.dx, p.y + (arched ? f.dy : 0), 0}, eng::eulerDegrees({0, 0, f.angle}));
}

void CloudCont::spears() {
    eng::Vec3 p = object().position();
    for (const FanShot& f : kSpears)
        spawn(Spear, {p.x + f.dx, p.y + f.dy, 0}, eng::eulerDegrees({0, 0, f.angle}));
}

void CloudCont::ATTACK_OFF() {
    if (Dead) return;
    animBool("Idle", true);
    cooldownTimer = 0;
    cooldown = true;
    setAttack(1, false);
    setAttack(2, false);
    Attack_1 = Attack_2 = false;
}

void CloudCont::onStopAction() {
    cooldownDuration = wait_;  // its wait is the scene's, not a drawn one
    Attack_1 = Attack_2 = false;
}

void CloudCont::DEAD_SOUND() {
    SoundPlay(RodSkillExpSound);
    if (HC) HC->CAMSHAKE(0.6f, 0.9f);
}

void CloudCont::DMG(float /*Damage*/, float /*Balance*/, bool /*weight*/) {
    if (!Dead && ES && ES->health <= 0) dieNow();
}

void CloudCont::dieNow() {
    Dead = true;
    StopAction();
    animBool("Dead", true);
    showBars(false);
    if (ES) ES->health = 0;
    if (ZeusCont* z = master_(); z && z->currentCloud.get() == &object()) z->currentCloud = {};
    // Its death clip plays out, then it leaves the scene.
    if (auto* gone = object().get<ObjDestroy>()) gone->TimerOn = true;
}

void CloudCont::bind(eng::TypeRegistry& r) {
    using C = CloudCont;
    r.add<C, BossController>("CloudCont")
        .field("zeus", &C::zeus)
        .field("cooldownDuration", &C::sceneWait)
        .field("missile", &C::missile)
        .field("Spear", &C::Spear)
        .field("RodSkillExpSound", &C::RodSkillExpSound)
        .handler("SPAWN_MISSILE", &C::SPAWN_MISSILE)
        .handler("DEAD_SOUND", &C::DEAD_SOUND);
}

// --- the lightning turret -----------------------------------------------------------------------

void ZeusLightningGun::aim() {
    if (eng::Object* barrel = lookatObj.get()) barrel->lookAt(heroCentre(hero));
}

void ZeusLightningGun::start() { aim(); }
void ZeusLightningGun::update() { aim(); }

void ZeusLightningGun::play(eng::SoundRef clip) { playThroughHero(hero, clip); }

void ZeusLightningGun::InstMissile() {
    if (!missile) return;
    eng::Object* at = missileSpawn ? missileSpawn.get() : &object();
    eng::Object& copy = world().instantiate(*missile, at->position(), at->rotation());
    handOverHero(copy, hero);
    play(missileSound);
}

void ZeusLightningGun::SoundDelay() { play(DelaySound); }
void ZeusLightningGun::SoundStart() { play(StartGun); }

}  // namespace game
