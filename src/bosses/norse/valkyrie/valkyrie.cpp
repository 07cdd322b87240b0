// The Valkyrie's shape on the skeleton: her bands, tables, run types, stages and ultimate marks,
// the leap's landing, and her binding.
#include "bosses/norse/valkyrie/valkyrie.h"

#include "engine/reflect/type.h"

namespace game {

ValkyrieCont::ValkyrieCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..7: 1-2 lunge, 3-4 stab, 5-6 leap, 7 missile. Far, 1..3: lunge, leap or
    // missile.
    nearTable = {{kLunge, 2}, {kStab, 2}, {kLeap, 2}, {kMissile, 1}};
    farTable = {{kLunge, 1}, {kLeap, 1}, {kMissile, 1}};
    // Walk in or back off while facing the hero. A back-off ends in a walk once the hero is
    // beyond kBackOffUntil or the loop has waited kWalkAfterWaits waits; it never charges.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kBackOffUntil, kWalk};
    runTypes.after = {kWalkAfterWaits, kWalk};
    stageThresholds = {kStage2At, kStage3At};
    stage = 1;
    ultimateMarks = {kStage2At, kStage3At};
    ultimateAttack = kUltimate;
}

void ValkyrieCont::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kStab, "Attack_2");
    declareAttack(kLeap, "Attack_3");
    declareAttack(kMissile, "Attack_4");
    declareAttack(kLanding, "Attack_3_1");
    declareAttack(kUltimate, "Attack_Ult");
    BossController::start();  // stores startGravity, which StopAction and ATTACK_OFF restore
}

void ValkyrieCont::START_END() {
    if (started_) return;  // once: music, bars, control and timer are switched a single time
    started_ = true;
    BossController::START_END();
}

// --- the leap's landing -----------------------------------------------------------------------

void ValkyrieCont::perFrame() {
    if (busy()) return;
    // The first ground after the air phase lands the leap (also a leap whose sensor never left
    // the floor: it lands at once rather than hanging in its fall for good).
    if (attacking(kLeap) && takeLanding(NonGround)) land();
}

void ValkyrieCont::land() {
    setAttack(kLeap, false);
    NonGround = false;
    STOP_VELOCITY();
    spawn(GroundDust, object().position(), eng::eulerDegrees({0, 0, 0}));
    SoundPlay(SlamSound);
    setAttack(kLanding, true);
}

// --- binding ----------------------------------------------------------------------------------

void ValkyrieCont::bind(eng::TypeRegistry& r) {
    using V = ValkyrieCont;
    r.add<V, BossController>("ValkyrieCont")
        .field("SpawnPos", &V::SpawnPos)
        .field("Missile", &V::Missile)
        .field("MissileSpawnEffect", &V::MissileSpawnEffect)
        .field("GroundDust", &V::GroundDust)
        .field("UltMissiles_1", &V::UltMissiles_1)
        .field("UltMissiles_2", &V::UltMissiles_2)
        .field("UltMissiles_3", &V::UltMissiles_3)
        .field("UltMissiles_4", &V::UltMissiles_4)
        .field("UltMissiles_5", &V::UltMissiles_5)
        .field("UltMissiles_6", &V::UltMissiles_6)
        .field("UltMissiles_7", &V::UltMissiles_7)
        .field("UltMissiles_8", &V::UltMissiles_8)
        .field("JumpSound", &V::JumpSound)
        .field("SlamSound", &V::SlamSound)
        .handler("ATTACK_ACTION", &V::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &V::ATTACK_AFTER)
        .handler("DEAD_DUST", &V::DEAD_DUST);
    r.add<ValkyrieGround, BossGround>("ValkyrieGround");
}

}  // namespace game
