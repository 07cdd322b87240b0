// Ammit's shape on the skeleton: its bands, tables, run types, stages and ultimate marks, the
// intro camera that follows its spawn point, the landing after a leap or a back jump, and its
// binding.
#include "bosses/egyptian/ammit/ammit.h"

#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

AmmitCont::AmmitCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kMidFrom, kMidTo};
    farFactor = kMidFactor;
    // Near, a draw 1..11: 1-2 the leap slam, 3-4 the ball burst, 5-6 the fountain, 7-8 the
    // dash, 9-10 the poison burst, 11 the back jump. Mid, 1..5: a charge, the ball burst, the
    // fountain, the poison burst, the lunge.
    nearTable = {{kLeapSlam, 2}, {kBallBurst, 2}, {kFountain, 2},
                 {kDash, 2},     {kPoisonBurst, 2}, {kBackJump, 1}};
    farTable = {{kChargeChoice, 1}, {kBallBurst, 1}, {kFountain, 1}, {kPoisonBurst, 1},
                {kLunge, 1}};
    // Walk in, back off while facing the hero, or charge: beyond kChargeBeyond, or once the loop
    // has waited kChargeAfterWaits waits.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kChargeBeyond, kCharge};
    runTypes.after = {kChargeAfterWaits, kCharge};
    stageThresholds = {kStage2At, kStage3At};
    stage = 1;
    ultimateMarks = {kStage2At, kStage3At};
    ultimateAttack = kUltimate;
    OnGround = true;
}

void AmmitCont::start() {
    declareAttack(kLeapSlam, "Attack_1");
    declareAttack(kBallBurst, "Attack_2");
    declareAttack(kFountain, "Attack_3");
    declareAttack(kDash, "Attack_4");
    declareAttack(kPoisonBurst, "Attack_5");
    declareAttack(kLunge, "Attack_6");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kBackJump, "BackJump");
    declareAttack(kLanding, "Grounding");
    BossController::start();  // stores startGravity and draws the first wait
    animFloat("Stage", static_cast<float>(stage));
}

void AmmitCont::onStage(int newStage) {
    animFloat("Stage", static_cast<float>(newStage));
}

// --- the intro camera ---------------------------------------------------------------------------

eng::Vec2 AmmitCont::introCamPoint() const {
    // The pan looks at its spawn point, and follows it until START_CAM_END.
    if (!SpawnPos) return BossController::introCamPoint();
    eng::Vec3 p = SpawnPos->position();
    return {p.x, p.y};
}

void AmmitCont::START_CAM_END() {
    camDone_ = true;
    BossController::START_CAM_END();  // the camera target back where the pan found it
}

// --- each frame: the camera, the landing ----------------------------------------------------------

void AmmitCont::perFrame() {
    if (cameraFollowing() && HC && HC->CenterHero) HC->CenterHero->setPosition(introCamPoint());
    if (busy()) return;
    if (!(attacking(kLeapSlam) || attacking(kBackJump))) return;
    // The first ground after the leap's or the back jump's air step lands it (also a hop whose
    // sensor never left the floor), and so does coming to rest on something that is no floor.
    if (takeLanding(NonGround) || restLanding(NonGround)) land();
}

void AmmitCont::land() {
    groundingType = attacking(kLeapSlam) ? 0 : 1;
    setAttack(kLeapSlam, false);
    setAttack(kBackJump, false);
    NonGround = false;
    STOP_VELOCITY();
    spawn(GroundDust, object().position(), object().rotation());
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kLandShake, kLandShakeTime);
    setAttack(kLanding, true);
}

// --- binding ----------------------------------------------------------------------------------

void AmmitCont::bind(eng::TypeRegistry& r) {
    using A = AmmitCont;
    r.add<A, BossController>("AmmitCont")
        .field("SpawnPos", &A::SpawnPos)
        .field("AmmitBalls", &A::AmmitBalls)
        .field("AmmitBalls_2", &A::AmmitBalls_2)
        .field("AmmitBalls_3", &A::AmmitBalls_3)
        .field("AmmitBalls_Gravity", &A::AmmitBalls_Gravity)
        .field("GroundDust", &A::GroundDust)
        .field("AmmitUltBalls", &A::AmmitUltBalls)
        .field("JumpSound", &A::JumpSound)
        .field("SlamSound", &A::SlamSound)
        .field("BallSpawnSound", &A::BallSpawnSound)
        .field("BoilerSpawnSound", &A::BoilerSpawnSound)
        .field("PoisonSpawnSound", &A::PoisonSpawnSound)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &A::ATTACK_AFTER)
        .handler("GROUNDING_DUST", &A::GROUNDING_DUST)
        .handler("DEAD_DUST", &A::DEAD_DUST)
        .method("QUEST_FAIL", &A::QUEST_FAIL);
    r.add<AmmitGround, BossGround>("AmmitGround");
}

}  // namespace game
