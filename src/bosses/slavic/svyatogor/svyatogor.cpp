// Svyatogor's shape on the skeleton: his bands, tables and run types, the walk-in on his own
// clock, his movement before the fight, the two landings, and his binding.
#include "bosses/slavic/svyatogor/svyatogor.h"

#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

Svyatogor::Svyatogor() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    // Near: slam, lunge slam, long lunge or drop, evenly. Far: slam or lunge slam a quarter of
    // the time each, the leap half of it.
    nearTable = {{kSlamWind, 1}, {kLungeSlam, 1}, {kLongLunge, 1}, {kDrop, 1}};
    farTable = {{kSlamWind, 1}, {kLungeSlam, 1}, {kJump, 2}};
    // Walk, back off or charge: a charge beyond kChargeFrom, or after waiting kChargeAfter waits.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kChargeFrom, kCharge};
    runTypes.after = {kChargeAfter, kCharge};
    stageThresholds = {kStage2At, kStage3At};
    stage = 1;
    staggerPush = kStaggerPush;
    parriedInStagger = true;  // a parry while he reels still costs him balance
}

void Svyatogor::start() {
    declareAttack(kSlamWind, "Attack_1");
    declareAttack(kLungeSlam, "Attack_2");
    declareAttack(kRearStrike, "Attack_3");
    declareAttack(kLongLunge, "Attack_4");
    declareAttack(kJump, "Attack_5");
    declareAttack(kDrop, "Attack_6");
    declareAttack(kJumpSlam, "Attack_5_1");
    declareAttack(kDropSlam, "Attack_6_1");
    BossController::start();
    quest_.need = NeedStuns;
    face(rotateRight);  // the scene's facing is the walk-in's
}

// --- the walk-in ------------------------------------------------------------------------------

eng::Vec2 Svyatogor::introCamPoint() const {
    // The camera looks into the arena ahead of him while he walks in.
    float anchorX = LvlScript ? LvlScript->position().x : object().position().x;
    return {anchorX + kIntroCamAhead, object().position().y + kIntroCamRise};
}

void Svyatogor::perFrame() {
    introStep(world().time().deltaTime);
    landings();
}

void Svyatogor::introStep(float dt) {
    if (start_) return;
    // The skeleton pans the camera at introDelay; the later steps follow on the same clock.
    startTimer += dt;
    if (!introStarted()) return;
    if (startNumb == 0 && startTimer >= kIntroRunAt) {
        setRunType(kCharge);  // the walk-in becomes a run
        startNumb = 1;
    }
    if (startNumb == 1 && startTimer >= kIntroCamBackAt) {
        START_CAM_END();
        startNumb = 2;
    }
    if (startNumb == 2 && startTimer >= kIntroEndAt) START_END();
}

void Svyatogor::START_END() {
    if (start_) return;  // once: the music, bars and control are switched on a single time
    // Ended early, the walk-in leaves no pan pending and the camera where the hero is.
    if (introStarted() && startNumb < 2) START_CAM_END();
    introPan = false;
    startNumb = 3;
    BossController::START_END();
    start_ = true;
    // The arena closes behind him.
    scenery::show(r_wall_Collider, true);
    scenery::show(ColliderAngle, false);
    scenery::show(Treeback, true);
    scenery::show(TreeFront, false);
    scenery::show(GroundCheck, true);
}

// --- movement ---------------------------------------------------------------------------------

eng::Vec2 Svyatogor::loopVelocity() const {
    // Before the fight starts he walks (later runs) in, whatever the hero does.
    bool closing = (cooldown && run) || !start_;
    return runTypes.velocity(rotateRight, speed, closing, cooldown, atWall());
}

// --- landings ---------------------------------------------------------------------------------

void Svyatogor::landings() {
    if (busy()) return;
    // A leap armed before his sensor left the floor lands at once instead of hanging for good.
    if (attacking(kJump) && takeLanding(attack_5_NonGround)) jumpLanding();
    if (attacking(kDrop) && takeLanding(attack_6_NonGround)) dropLanding();
}

void Svyatogor::jumpLanding() {
    setAttack(kJump, false);
    spawnDust(Dust, object().position(), false);  // the landing only shows; the slam hurts
    SoundPlay(SlamSound);
    shake(kDustShake);
    STOP_VELOCITY();
    setAttack(kJumpSlam, true);
}

void Svyatogor::dropLanding() {
    setAttack(kDrop, false);
    eng::Vec3 at = pointOr(SpawnPos);
    spawnDust(Dust, at, false);
    // A blade runs out each way along the floor.
    float floorY = LvlScript ? LvlScript->position().y : object().position().y;
    eng::Vec3 bladeAt{at.x, floorY, at.z};
    spawn(WindBladeRight, bladeAt, eng::eulerDegrees({0, 0, 0}));
    spawn(WindBladeLeft, bladeAt, eng::eulerDegrees({0, 180, 0}));
    SoundPlay(SlamSound);
    SoundPlay(WindBladeSpawn);
    shake(kDropLandShake);
    STOP_VELOCITY();
    setAttack(kDropSlam, true);
}

// --- binding ----------------------------------------------------------------------------------

void Svyatogor::bind(eng::TypeRegistry& r) {
    using S = Svyatogor;
    r.add<S, BossController>("Svyatogor")
        .field("r_wall_Collider", &S::r_wall_Collider)
        .field("ColliderAngle", &S::ColliderAngle)
        .field("Treeback", &S::Treeback)
        .field("TreeFront", &S::TreeFront)
        .field("GroundCheck", &S::GroundCheck)
        .field("Hp_50_Effects", &S::Hp_50_Effects)
        .field("Hp_30_Effects", &S::Hp_30_Effects)
        .field("SpawnPos", &S::SpawnPos)
        .field("SpawnPos_2", &S::SpawnPos_2)
        .field("Dust", &S::Dust)
        .field("DustBig", &S::DustBig)
        .field("WindExp", &S::WindExp)
        .field("WindBladeRight", &S::WindBladeRight)
        .field("WindBladeLeft", &S::WindBladeLeft)
        .field("WindTrap", &S::WindTrap)
        .field("NeedStuns", &S::NeedStuns)
        .field("SlamSound", &S::SlamSound)
        .field("SlamBigSound", &S::SlamBigSound)
        .field("ExpSpawn", &S::ExpSpawn)
        .field("WindBladeSpawn", &S::WindBladeSpawn)
        .field("WindDelay", &S::WindDelay)
        .field("JumpSound", &S::JumpSound)
        .handler("ATTACK_ACTION", &S::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &S::ATTACK_AFTER)
        .handler("ATTACK_3_AFTER", &S::ATTACK_3_AFTER)
        .handler("DMG_TAKEN_DUST", &S::DMG_TAKEN_DUST)
        .handler("DMG_TAKEN_WIND_DELYAY", &S::DMG_TAKEN_WIND_DELYAY)
        .handler("STUNNED_DUST", &S::STUNNED_DUST)
        .handler("DEAD_DUST", &S::DEAD_DUST);
    r.add<SvyatogorGround, BossGround>("SvyatogorGround");
}

}  // namespace game
