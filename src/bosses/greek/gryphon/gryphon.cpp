// The Gryphon's shape on the skeleton: its bands and table, the waiting loop with its edge rule
// and its middle choice, the landings of its hops, and its binding.
#include "bosses/greek/gryphon/gryphon.h"

#include <cmath>

#include "combat/boss/level_quest.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

Gryphon::Gryphon() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kMiddleFrom, kMiddleTo};
    // Near, out of 12: the lunge 3, the ball 1, the back jump 3, the volley 2, the explosion 3.
    nearTable = {{kLunge, 3}, {kBall, 1}, {kBackJump, 3}, {kVolley, 2}, {kExplosion, 3}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kBackOffEnd, kWalk};  // a back-off ends once the hero is far enough
    stageThresholds = {kStage2At, kStage3At};
    ultimateMarks = {kStage2At, kStage3At};
    ultimateAttack = kUltimate;
    stage = 1;
    OnGround = true;
}

void Gryphon::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kBall, "Attack_2");
    declareAttack(kBackJump, "Attack_3");
    declareAttack(kVolley, "Attack_4");
    declareAttack(kExplosion, "Attack_5");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kLandJump, "Grounding");
    declareAttack(kLandVolley, "Grounding");
    declareAttack(kLandUltimate, "Grounding");
    BossController::start();
    face(rotateRight);
}

int Gryphon::groundingType() const {
    if (attacking(kLandJump)) return 0;
    if (attacking(kLandVolley)) return 1;
    if (attacking(kLandUltimate)) return 2;
    return -1;
}

void Gryphon::perFrame() {
    // The quest can be lost from the first frame, the intro included.
    if (!Dead) LevelQuest(*this).watch(HeroAct::Item);
    landings();
}

// --- the loop ---------------------------------------------------------------------------------

void Gryphon::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    float dist = std::fabs(rangeToHero);
    if (int t = runTypes.byDistance(dist); t != runTypes.type) setRunType(t);
    run = dist > runBand;
    if (runTypes.backingOff() && cooldownTimer >= kBackOffLimit * cooldownDuration) {
        endBackOff();
        wallWaived_ = true;
    }
    // Facing an edge it touches, it backs off; the edge stops the back-off, so it stands.
    if (!wallWaived_ && facingTouchedWall()) setRunType(kBackOff);
    bool running = runTypes.backingOff() ? !atWall() : run;
    animBool("Run", running);
    animBool("Idle", !running);
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;

    eng::Random& rnd = world().random();
    if (cooldownTimer >= cooldownDuration && !heroHurt() && nearBand.contains(rangeToHero)) {
        openChain(nearTable.pick(rnd));
        if (!cooldown) return;
    }
    if (cooldownTimer >= kMiddleWaitFactor * cooldownDuration && !heroHurt() &&
        farBand.contains(rangeToHero)) {
        // 2 the ball, 3 the volley; while backing off, 1 only ends the back-off, and a later
        // frame chooses again.
        int d = rnd.range(runTypes.backingOff() ? 1 : 2, 4);
        if (d == 1)
            endBackOff();
        else
            openChain(d == 2 ? kBall : kVolley);
    }
}

// --- landings ---------------------------------------------------------------------------------

void Gryphon::landings() {
    if (busy() || !NonGround) return;
    // A hop that comes to rest on something that is no floor (the hero at a wall) lands there.
    if (!OnGround && !restLanding(NonGround)) return;
    if (attacking(kBackJump))
        landOn(kLandJump);
    else if (attacking(kVolley))
        landOn(kLandVolley);
    else if (attacking(kUltimate))
        landOn(kLandUltimate);
}

void Gryphon::landOn(int landing) {
    setAttack(kBackJump, false);
    setAttack(kVolley, false);
    setAttack(kUltimate, false);
    setAttack(landing, true);
    if (RB && OnGround) RB->setVelocity({0, 0});
    if (GroundDust) spawn(GroundDust, object().position(), eng::Quat{1, 0, 0, 0});
    SoundPlay(SlamSound);
    shake(kSlamShake);
}

// --- binding ----------------------------------------------------------------------------------

void Gryphon::bind(eng::TypeRegistry& r) {
    using G = Gryphon;
    r.add<G, BossController>("Gryphon")
        .field("SpawnPos", &G::SpawnPos)
        .field("attack_4_SpawnRotation", &G::attack_4_SpawnRotation)
        .field("Lightningball", &G::Lightningball)
        .field("LightningExp", &G::LightningExp)
        .field("LightningballGravity", &G::LightningballGravity)
        .field("GroundDust", &G::GroundDust)
        .field("attackUlt_1_1", &G::attackUlt_1_1)
        .field("attackUlt_1_2", &G::attackUlt_1_2)
        .field("attackUlt_1_3", &G::attackUlt_1_3)
        .field("attackUlt_1_4", &G::attackUlt_1_4)
        .field("attackUlt_2_1", &G::attackUlt_2_1)
        .field("attackUlt_2_2", &G::attackUlt_2_2)
        .field("attackUlt_2_3", &G::attackUlt_2_3)
        .field("attackUlt_2_4", &G::attackUlt_2_4)
        .field("JumpSound", &G::JumpSound)
        .field("SlamSound", &G::SlamSound)
        .handler("ATTACK_ACTION", &G::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &G::ATTACK_AFTER)
        .handler("DEAD_DUST", &G::DEAD_DUST);
    r.add<GryphonGround, BossGround>("GryphonGround");
}

}  // namespace game
