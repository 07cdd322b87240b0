// Alyosha's shape on the skeleton, his walk-in on his own clock, his movement, the trio's
// partner calls, victory and quest that he decides as the master of the level, the dragon, and
// the binding of the three bogatyrs' shared fields and his own.
#include "bosses/slavic/bogatyrs/alyosha.h"

#include <cmath>

#include "bosses/slavic/bogatyrs/dobrynya.h"
#include "bosses/slavic/bogatyrs/ilya.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

AlyoshaCont::AlyoshaCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near: the leap with its blade or the light line, evenly. Middle: the slam and dash, the
    // leap or a fast run, a third each.
    nearTable = {{kLeapBlade, 1}, {kLightLine, 1}};
    farTable = {{kSlamDash, 1}, {kLeapBlade, 1}, {kChargeChoice, 1}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kChargeFrom, kCharge};  // the charge after three waits is trioLoop's
    ultimateMarks = HealthMarks{2.0f / 3, 1.0f / 3};
    ultimateAttack = kUltimate;
    introPan = true;
    introDelay = kWalkInAt;
}

void AlyoshaCont::start() {
    declareAttack(kSlamDash, "Attack_1");
    declareAttack(kLeapBlade, "Attack_2");
    declareAttack(kLightLine, "Attack_3");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kDash, "Attack_1_1");
    declareAttack(kDashStrike, "Attack_1_2");
    if (partners.empty()) partners = {Dobrynya, Ilya};
    BossController::start();
    if (ANIM) ANIM->setEnabled(false);  // his machine waits for the walk-in
}

Bogatyr* AlyoshaCont::dobrynya() const {
    return Dobrynya ? Dobrynya->get<DobrynyaCont>() : nullptr;
}
Bogatyr* AlyoshaCont::ilya() const { return Ilya ? Ilya->get<IlyaCont>() : nullptr; }
GorynychCont* AlyoshaCont::gorynych() const {
    return Gorynych ? Gorynych->get<GorynychCont>() : nullptr;
}

// --- the walk-in ------------------------------------------------------------------------------

eng::Vec2 AlyoshaCont::introCamPoint() const {
    eng::Vec3 b = object().position();
    return {b.x - kIntroCamBack, b.y + kIntroCamRise};
}

void AlyoshaCont::introStep(float dt) {
    if (start_) return;
    startTimer += dt;
    if (startNumb == 0 && startTimer >= kWalkInAt) {
        // The skeleton pans the camera to him on the same clock.
        if (ANIM) ANIM->setEnabled(true);
        walking_ = true;
        startNumb = 1;
    }
    if (startNumb == 1 && startTimer >= kIntroAttackAt) {
        walking_ = false;
        ATTACK(kSlamDash);
        startNumb = 2;
    }
    if (startNumb == 2 && startTimer >= kCamBackAt) {
        START_CAM_END();
        startNumb = 3;
    }
    if (startNumb == 3 && startTimer >= kStartAt) START_END();
}

void AlyoshaCont::START_END() {
    if (start_) return;
    // The loop is the intro attack's to start (its ATTACK_OFF): the start leaves it as it is.
    bool loopOn = cooldown;
    BossController::START_END();
    cooldown = loopOn;
    start_ = true;
}

eng::Vec2 AlyoshaCont::loopVelocity() const {
    if (walking_) return {-speed, 0};  // toward lower x, whatever his facing
    if (attacking(kDash)) return forward(rotateRight, kDashFactor * speed);
    return BossController::loopVelocity();
}

// --- each frame -------------------------------------------------------------------------------

void AlyoshaCont::perFrame() {
    introStep(world().time().deltaTime);
    victory();  // even while he lies
    if (Dead) return;
    quest();
    dashWatch();
}

void AlyoshaCont::dashWatch() {
    if (busy() || !attacking(kDash) || attacking(kDashStrike)) return;
    measure();
    // The hero at most kDashReach ahead, or behind him: the strike.
    if (along() <= kDashReach) setAttack(kDashStrike, true);
}

void AlyoshaCont::victory() {
    Bogatyr* d = dobrynya();
    Bogatyr* i = ilya();
    if (DeadNumb == 0) {
        auto down = [](const Bogatyr* b) { return b && b->Dead && !b->Rise(); };
        if (!down(this) || !down(d) || !down(i)) return;
        DeadNumb = 1;
        VICTORED = true;
        victoryStars();
        // Nothing of theirs lands after the end: blades, fire and the dragon's breath go.
        endSpawns();
        for (Bogatyr* b : {d, i}) b->endSpawns();
        if (GorynychCont* g = gorynych()) g->leave();
        // The banner at 1 s and the end panel at 7 s, neither for a hero who has fallen.
        startVictoryClock(kBannerAfter, kEndPanelAfter);
    }
    // One outcome only: a hero who falls after the banner loses, and the banner goes.
    if (HC && HC->Dead && Victory && Victory->activeSelf()) Victory->setActive(false);
}

void AlyoshaCont::quest() {
    Bogatyr* d = dobrynya();
    Bogatyr* i = ilya();
    if (!Stunned || !d || !i || !d->Stunned || !i->Stunned) return;
    LevelQuest q(*this);
    if (q.open()) q.meet();
}

// --- the partner calls ------------------------------------------------------------------------

void AlyoshaCont::callPartners() { callIn(ES && ES->health <= 0); }

void AlyoshaCont::callIn(bool alyoshaDown) {
    if ((AllDamage >= kDragonAt || alyoshaDown) && !DobrynyaCalled) {
        DobrynyaCalled = true;
        if (Gorynych) Gorynych->setActive(true);  // its entry clip brings Dobrynya
    }
    if (AllDamage >= kIlyaAt || alyoshaDown) callIlya();
}

void AlyoshaCont::callIlya() {
    if (IlyaCalled) return;
    IlyaCalled = true;
    if (Ilya) Ilya->setActive(true);
}

// --- the dragon -------------------------------------------------------------------------------

void GorynychCont::StartDobrynya() {
    if (Dobrynya) Dobrynya->setActive(true);
}

void GorynychCont::leave() {
    attack = false;
    auto* a = object().get<eng::Animator>();
    if (a && a->hasParameter("Leave"))
        a->setBool("Leave", true);  // its flight away, with no blow in it
    else
        object().setActive(false);
}

// --- binding ----------------------------------------------------------------------------------

void AlyoshaCont::bind(eng::TypeRegistry& r) {
    using B = Bogatyr;
    r.add<B, BossController>("Bogatyr")
        .field("SpawnPos", &B::SpawnPos)
        .field("StartDust", &B::StartDust)
        .field("JumpSound", &B::JumpSound)
        .field("SlamSound", &B::SlamSound)
        .handler("RISE", &B::RISE);

    using A = AlyoshaCont;
    r.add<A, Bogatyr>("AlyoshaCont")
        .field("Dobrynya", &A::Dobrynya)
        .field("Gorynych", &A::Gorynych)
        .field("Ilya", &A::Ilya)
        .field("StunDust", &A::StunDust)
        .field("Blade", &A::Blade)
        .field("LightExp", &A::LightExp)
        .field("AttackSlam", &A::AttackSlam)
        .field("AttackSlamSound", &A::AttackSlamSound)
        .field("BladeCast", &A::BladeCast)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &A::ATTACK_AFTER)
        .handler("STUNNED_DUST", &A::STUNNED_DUST)
        .handler("DEAD_DUST", &A::DEAD_DUST);
    r.add<AlyoshaGround, BossGround>("AlyoshaGround")
        .field("Alyosha", baseField<AlyoshaGround>(&BossGround::Boss));

    using G = GorynychCont;
    r.add<G>("GorynychCont")
        .field("Dobrynya", &G::Dobrynya)
        .field("attack", &G::attack)
        .handler("StartDobrynya", &G::StartDobrynya);
}

}  // namespace game
