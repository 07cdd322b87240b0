// Anhur's shape on the skeleton: his bands, tables, run types, stages and ultimate marks, the
// intro camera that follows his spawn point, the leaps' landing, and his binding.
#include "bosses/egyptian/anhur/anhur.h"

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

AnhurCont::AnhurCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..4: lunge, leaping volley, leaping strike, flip. Far, 1..4: a charge, the
    // lunge, the leaping strike, the shuriken fan.
    nearTable = {{kLunge, 1}, {kLeapVolley, 1}, {kLeapStrike, 1}, {kFlip, 1}};
    farTable = {{kChargeChoice, 1}, {kLunge, 1}, {kLeapStrike, 1}, {kShuriken, 1}};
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

void AnhurCont::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kLeapVolley, "Attack_2");
    declareAttack(kLeapStrike, "Attack_3");
    declareAttack(kShuriken, "Attack_4");
    declareAttack(kKunaiFan, "Attack_5");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kFlip, "Flip");
    declareAttack(kLanding, "Grounding");
    BossController::start();  // stores startGravity and draws the first wait
    animFloat("Stage", static_cast<float>(stage));
}

void AnhurCont::onStage(int newStage) {
    animFloat("Stage", static_cast<float>(newStage));
}

int AnhurCont::shurikenCount() const {
    return stage <= 1 ? 2 : stage == 2 ? 3 : 4;
}

// --- the intro camera ---------------------------------------------------------------------------

eng::Vec2 AnhurCont::introCamPoint() const {
    // The pan looks at his spawn point, which his intro clip carries about.
    if (!SpawnPos) return BossController::introCamPoint();
    eng::Vec3 p = SpawnPos->position();
    return {p.x, p.y};
}

void AnhurCont::START_CAM_FOLLOW() {
    camFollow_ = true;
}

void AnhurCont::START_CAM_END() {
    camFollow_ = false;
    BossController::START_CAM_END();  // the camera target back where the pan found it
}

// --- each frame: the camera, the leaps' landing ------------------------------------------------

void AnhurCont::perFrame() {
    if (camFollow_ && HC && HC->CenterHero) HC->CenterHero->setPosition(introCamPoint());
    if (busy()) return;
    // The first ground after a leap's air step lands it (also a hop whose sensor never left the
    // floor: it lands at once rather than waiting for a ground it already stands on).
    if (!(attacking(kLeapVolley) || attacking(kLeapStrike))) return;
    if (takeLanding(NonGround)) {
        land();
        return;
    }
    // A leap that comes to rest on something that is no floor (the hero's shoulders at a wall)
    // lands there too, rather than hanging in its fall for good.
    bool resting = NonGround && RB && std::fabs(RB->velocity().y) < kRestSpeed;
    if (!resting) {
        restTimer_.reset();
    } else if (restTimer_.run(world().time().deltaTime, kRestLands)) {
        restTimer_.reset();
        NonGround = false;
        land();
    }
}

void AnhurCont::land() {
    setAttack(kLeapVolley, false);
    setAttack(kLeapStrike, false);
    NonGround = false;
    setAttack(kLanding, true);
    STOP_VELOCITY();
    spawn(GroundDust, object().position(), object().rotation());
    SoundPlay(SlamSound);  // the landing shakes no camera
}

// --- binding ----------------------------------------------------------------------------------

void AnhurCont::bind(eng::TypeRegistry& r) {
    using A = AnhurCont;
    r.add<A, BossController>("AnhurCont")
        .field("SpawnPos", &A::SpawnPos)
        .field("SpawnPos_1", &A::SpawnPos_1)
        .field("SpawnPos_2", &A::SpawnPos_2)
        .field("SpawnPos_3", &A::SpawnPos_3)
        .field("SpawnPos_4", &A::SpawnPos_4)
        .field("SpawnPos_5", &A::SpawnPos_5)
        .field("SpawnPos_6", &A::SpawnPos_6)
        .field("SpawnPos_7", &A::SpawnPos_7)
        .field("SpawnPos_8", &A::SpawnPos_8)
        .field("kunai", &A::kunai)
        .field("kunaiTriple", &A::kunaiTriple)
        .field("suriken", &A::suriken)
        .field("GroundDust", &A::GroundDust)
        .field("JumpSound", &A::JumpSound)
        .field("SlamSound", &A::SlamSound)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &A::ATTACK_AFTER)
        .handler("START_CAM_FOLLOW", &A::START_CAM_FOLLOW)
        .handler("DEAD_DUST", &A::DEAD_DUST);
    r.add<AnhurGround, BossGround>("AnhurGround");
}

}  // namespace game
