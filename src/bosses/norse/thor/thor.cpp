// Thor's shape on the skeleton: his bands, tables, run types, stages and ultimate marks, the
// intro's stone and dust, the quest watch, his fall, and his binding.
#include "bosses/norse/thor/thor.h"

#include "combat/boss/level_quest.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

ThorCont::ThorCont() {
    runBand = kRunBand;
    nearBand = Band::upTo(kNearReach);
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..5: each of his five attacks alike.
    nearTable = {{kLunge, 1}, {kThrow, 1}, {kStrike, 1}, {kEmitters, 1}, {kFan, 1}};
    // Walk in, back off or charge. A hero beyond 200 or a loop of 2.5 waits draws the charge.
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

void ThorCont::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kThrow, "Attack_2");
    declareAttack(kStrike, "Attack_3");
    declareAttack(kEmitters, "Attack_4");
    declareAttack(kFan, "Attack_5");
    declareAttack(kUltimate, "Attack_Ult");
    BossController::start();
}

void ThorCont::START_END() {
    if (started_) return;  // music, bars, control and timer are switched on a single time
    started_ = true;
    BossController::START_END();
}

void ThorCont::perFrame() {
    // From the first frame, the intro included: a light swing (ground or jump) or a roll attack
    // loses the quest. Strong swings never do.
    LevelQuest(*this).watch(HeroAct::LightAttack | HeroAct::RollAttack);
}

int ThorCont::chooseFar() {
    // Far, a draw 1..3: 1 a charge (no attack: the loop runs on at charge speed), 2 the hammer
    // throw, 3 the strike.
    switch (world().random().range(1, 4)) {
        case 1:
            setRunType(kCharge);
            return 0;
        case 2:
            return kThrow;
        default:
            return kStrike;
    }
}

bool ThorCont::lightningLives() const {
    return LightningUltCurrent && !LightningUltCurrent->destroyed();
}

BossController::UltimateGate ThorCont::ultimateGate() const {
    // One sweeping lightning at a time: a mark due while one lives waits for it to go.
    return lightningLives() ? UltimateGate::Wait : UltimateGate::Open;
}

void ThorCont::onDeath() {
    // The quest, if it still stands, is won by his fall; then the stars; then the lightning
    // stops where it is and does no more harm.
    LevelQuest(*this).meet();
    BossController::onDeath();
    if (lightningLives())
        if (auto* l = LightningUltCurrent->get<ThorLightningUlt>()) l->stop();
}

// --- intro and other events ---------------------------------------------------------------

void ThorCont::START_STONE_DESTR() {
    if (Stone)
        if (auto* a = Stone->get<eng::Animator>()) a->setEnabled(true);
    SoundPlay(HammerSlamSound);
    SoundPlay(ExpSound);
    shake(0.35f, 0.9f);
}

void ThorCont::HAMMER_DUST() {
    SoundPlay(HammerSlamSound);
    if (HammerDustNoHitbox) spawn(HammerDustNoHitbox, hammerPoint(), eng::Quat(1, 0, 0, 0));
    shake(0.3f, 0.6f);
}

void ThorCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(0.3f, 0.6f);
}

void ThorCont::shake(float strength, float seconds) {
    if (HC) HC->CAMSHAKE(strength, seconds);
}

float ThorCont::floorY() const {
    return LvlScript ? LvlScript->position().y : object().position().y;
}

eng::Vec3 ThorCont::hammerPoint() const {
    return SpawnPos ? SpawnPos->position() : object().position();
}

// --- binding ----------------------------------------------------------------------------------

void ThorCont::bind(eng::TypeRegistry& r) {
    using T = ThorCont;
    r.add<T, BossController>("ThorCont")
        .field("SpawnPos", &T::SpawnPos)
        .field("HammerDust", &T::HammerDust)
        .field("HammerDustNoHitbox", &T::HammerDustNoHitbox)
        .field("Stone", &T::Stone)
        .field("Hammer", &T::Hammer)
        .field("ThorGroundLightningball", &T::ThorGroundLightningball)
        .field("ExpSpawner", &T::ExpSpawner)
        .field("LightningUlt", &T::LightningUlt)
        .field("SlamSound", &T::SlamSound)
        .field("HammerSlamSound", &T::HammerSlamSound)
        .field("ExpSound", &T::ExpSound)
        .handler("ATTACK_ACTION", &T::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &T::ATTACK_AFTER)
        .handler("START_STONE_DESTR", &T::START_STONE_DESTR)
        .handler("HAMMER_DUST", &T::HAMMER_DUST)
        .handler("DEAD_DUST", &T::DEAD_DUST);
    r.add<ThorGround, BossGround>("ThorGround");
    ThorLightningUlt::bind(r);
}

}  // namespace game
