// Chernobog's shape on the skeleton: his bands, tables, run types, stages and ultimate marks,
// the leap's landing slam, the quest watch, his fall, and his binding.
#include "bosses/slavic/chernobog/chernobog.h"

#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

ChernobogCont::ChernobogCont() {
    runBand = kRunBand;
    nearBand = Band::upTo(kNearReach);
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..5: rays, fan and dash, teleport, wave, ring, each alike.
    nearTable = {{kRays, 1}, {kFan, 1}, {kTeleport, 1}, {kWave, 1}, {kRing, 1}};
    // Far, a draw 1..9: 1-2 a charge (no attack: the loop runs on at charge speed), 3-5 the
    // teleport, 6-7 the wave, 8-9 the leap.
    farTable = {{kChargeChoice, 2}, {kTeleport, 3}, {kWave, 2}, {kLeap, 2}};
    // Walk in, back off or charge. A hero beyond 200 or a loop of three waits draws the charge.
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

void ChernobogCont::start() {
    declareAttack(kRays, "Attack_1");
    declareAttack(kFan, "Attack_2");
    declareAttack(kTeleport, "Attack_3");
    declareAttack(kWave, "Attack_4");
    declareAttack(kLeap, "Attack_5");
    declareAttack(kRing, "Attack_6");
    declareAttack(kSlam, "Attack_5_1");
    declareAttack(kUltimate, "Attack_Ult");
    BossController::start();
}

void ChernobogCont::START_END() {
    if (started_) return;  // music, bars, control and timer are switched on a single time
    started_ = true;
    BossController::START_END();
}

void ChernobogCont::perFrame() {
    // From the first frame, the intro included: a ground swing (light or strong) or a roll
    // attack loses the quest, even one that misses. Swings in a jump never do.
    if (!Dead) LevelQuest(*this).watch(HeroAct::GroundAttack | HeroAct::RollAttack);
    if (busy()) return;
    // The leap, or the teleport that goes on as a leap, slams where it comes down. A leap that
    // comes to rest on something that is no floor (the hero at a wall) slams there too.
    bool leaping = attacking(kLeap) || (attacking(kTeleport) && att3Type_ == 0);
    if (!leaping || !attack_5_NonGround) return;
    bool armed = attack_5_NonGround;
    if (takeLanding(armed) || restLanding(armed)) landingSlam();
}

void ChernobogCont::landingSlam() {
    setAttack(kLeap, false);
    setAttack(kTeleport, false);
    attack_5_NonGround = false;
    STOP_VELOCITY();
    spawn(GroundDust, object().position(), eng::Quat(1, 0, 0, 0));
    SoundPlay(SlamSound);
    setAttack(kSlam, true);
}

void ChernobogCont::onDeath() {
    // The quest, if it still stands, is won by his fall; then the stars. What he cast goes
    // with him, so no ray or emitter lands after the end.
    LevelQuest(*this).meet();
    BossController::onDeath();
    endSpawns();
}

void ChernobogCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(kDeathShake);
}

void ChernobogCont::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

float ChernobogCont::anchorX() const {
    return LvlScript ? LvlScript->position().x : object().position().x;
}

float ChernobogCont::floorY() const {
    return LvlScript ? LvlScript->position().y : object().position().y;
}

float ChernobogCont::heroX() const {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    return hero ? hero->position().x : object().position().x;
}

eng::Vec3 ChernobogCont::spawnPoint() const {
    return SpawnPos ? SpawnPos->position() : object().position();
}

// --- binding ----------------------------------------------------------------------------------

void ChernobogCont::bind(eng::TypeRegistry& r) {
    using C = ChernobogCont;
    r.add<C, BossController>("ChernobogCont")
        .field("SpawnPos", &C::SpawnPos)
        .field("DarkRay", &C::DarkRay)
        .field("Darkball", &C::Darkball)
        .field("DarkballWave", &C::DarkballWave)
        .field("DarkRing", &C::DarkRing)
        .field("DarkExpSpawner", &C::DarkExpSpawner)
        .field("DarkTeleportEffect", &C::DarkTeleportEffect)
        .field("GroundDust", &C::GroundDust)
        .field("SlamSound", &C::SlamSound)
        .field("ExpSound", &C::ExpSound)
        .field("UltSwordHit", &C::UltSwordHit)
        .handler("ATTACK_ACTION", &C::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &C::ATTACK_AFTER)
        .handler("DEAD_DUST", &C::DEAD_DUST);
    r.add<ChernobogGround, BossGround>("ChernobogGround");
}

}  // namespace game
