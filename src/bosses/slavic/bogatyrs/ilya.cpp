// Ilya: his shape, movement with the charge run, attacks and shock waves, combo link, end of an
// attack, dusts, and his binding.
#include "bosses/slavic/bogatyrs/ilya.h"

#include <algorithm>
#include <cmath>

#include "bosses/slavic/bogatyrs/alyosha.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

IlyaCont::IlyaCont() {
    joinsMidFight = true;
    introPan = false;
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near: the spikes or the leap slam. Middle: the charge or a fast run, one in two each.
    nearTable = {{kSpikes, 1}, {kLeapSlam, 1}};
    farTable = {{kRunningCharge, 1}, {kChargeChoice, 1}};
    runTypes.backOffFactor = kBackOffFactor;
    // A real fast run, unlike Dobrynya's zero factor for the same run type.
    runTypes.chargeFactor = kFastRunFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    // A hero farther off than kChargeFrom sets him charging by distance alone. The dragon check in
    // trioLoop() guards only the switch made there by waiting time.
    runTypes.beyond = {kChargeFrom, BossController::kCharge};
}

void IlyaCont::start() {
    declareAttack(kSpikes, "Attack_1");
    declareAttack(kLeapSlam, "Attack_2");
    declareAttack(kRunningCharge, "Attack_3");
    // The order must match his stretch row, since stretched() reads partner 0 as `first` and
    // partner 1 as `second`: with only Dobrynya standing, the wait is multiplied by `second`. A
    // list that is already filled is kept.
    if (partners.empty() && trio()) partners = {Alyosha, trio()->Dobrynya};
    BossController::start();
}

AlyoshaCont* IlyaCont::trio() const { return Alyosha ? Alyosha->get<AlyoshaCont>() : nullptr; }
// Without the Alyosha link this is false, so stands() is false too and his partners fight as if he
// were absent.
bool IlyaCont::called() const { return trio() && trio()->IlyaCalled; }

// The charge is held as a velocity for as long as attack_3_run is up, not given as one push, so it
// follows his current facing and speed.
eng::Vec2 IlyaCont::loopVelocity() const {
    if (attack_3_run) return forward(rotateRight, kChargeRunFactor * speed);
    return BossController::loopVelocity();
}

// --- attacks ----------------------------------------------------------------------------------

void IlyaCont::ATTACK(int numb) {
    if (numb < kSpikes || numb > kRunningCharge) return;
    BossController::ATTACK(numb);
}

// The same number means different things in different clips: 1 is the leap's take-off in the slam
// but the stop in the charge. The attack under way therefore picks the reader.
void IlyaCont::ATTACK_ACTION(int number) {
    if (attacking(kSpikes)) spikes();  // every event of its clip
    if (attacking(kLeapSlam)) leapSlam(number);
    if (attacking(kRunningCharge)) chargeRun(number);
}

void IlyaCont::spikes() {
    spawn(Spikes, pointOr(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    SoundPlay(AttackSlamSound);
    shake(kSpikesShake);
}

void IlyaCont::leapSlam(int step) {
    measure();
    switch (step) {
        case 0:
            push(forward(rotateRight, kLeapStep));
            break;
        case 1:
            // The speed grows with the distance and takes its sign from the hero's side, so the
            // leap aims at him whatever the facing. The clamp makes a distant hero outrange it.
            push({std::clamp(kLeapAim * rangeToHero, -kLeapMaxX, kLeapMaxX), kLeapRise});
            SoundPlay(JumpSound);
            rot();
            break;
        case 2:
            // The small dust only shows: it is given no hero.
            if (Attack_2_Dust)
                world().instantiate(*Attack_2_Dust, pointOr(SpawnPos), object().rotation());
            SoundPlay(AttackSlamSound);
            shake(kDustShake);
            break;
        case 3:
            shockWave(kLeapHitbox, 1);
            shake(kWaveShake);
            break;
        case 4:
            // Both waves are judged by the same hitbox, so a parry still marked on it disarms this
            // one as well.
            shockWave(kLeapHitbox, kBigWaveScale);
            shake(kBigWaveShake);
            break;
        default:
            break;
    }
}

void IlyaCont::chargeRun(int step) {
    if (step == 0) {
        attack_3_run = true;
    } else if (step == 1) {
        // Lowered before the push, or loopVelocity() would go on answering with the run speed.
        attack_3_run = false;
        push(forward(rotateRight, kChargeStop));
    } else if (step == 2) {
        shockWave(kChargeHitbox, 1);
        shake(kWaveShake);
    }
}

// `judge` is an index into his hitboxes. A missing hitbox counts as not parried, so the wave then
// keeps its damage.
void IlyaCont::shockWave(size_t judge, float scale) {
    eng::Object* wave = nullptr;
    if (swingParried(judge)) {
        // Parried: the wave shows but its damaging part is gone.
        if (Attack_2_DustBig)
            wave = &world().instantiate(*Attack_2_DustBig, pointOr(SpawnPos), object().rotation());
        // damagingPart() accepts null, so an unset prefab passes through here harmlessly.
        if (eng::Object* part = damagingPart(wave)) world().destroy(part);
    } else {
        wave = spawn(Attack_2_DustBig, pointOr(SpawnPos), object().rotation());
    }
    // At scale 1 the prefab's own size is left untouched.
    if (wave && scale != 1) wave->setLocalScale({scale, scale, 1});
    SoundPlay(AttackSlamSound);
    SoundPlay(SlamSound);
}

// --- combo link and end -----------------------------------------------------------------------

void IlyaCont::ATTACK_AFTER() {
    // One link at most, and none while either partner stands.
    if (busy() || heroHurt() || comboNumber != 1 || !alone()) return;
    measure();
    const float dist = std::fabs(rangeToHero);
    // Each attack links to the other up close and to the charge farther out; beyond kLinkFar, or
    // from the charge itself, nothing follows. The two cases must stay exclusive, or a link just
    // made from spikes to slam could be answered at once by one back to spikes.
    if (attacking(kSpikes)) {
        if (dist <= kLinkNear)
            chainInto(kSpikes, kLeapSlam);
        else if (dist <= kLinkFar)
            chainInto(kSpikes, kRunningCharge);
    } else if (attacking(kLeapSlam)) {
        if (dist <= kLinkNear)
            chainInto(kLeapSlam, kSpikes);
        else if (dist <= kLinkFar)
            chainInto(kLeapSlam, kRunningCharge);
    }
}

void IlyaCont::ATTACK_OFF() {
    // An end event with no attack under way must not draw a new run type or resume the loop.
    if (busy() || !anyAttack()) return;
    for (int a = kSpikes; a <= kRunningCharge; ++a) setAttack(a, false);
    // Covers a charge that ends without its step 1, which would otherwise leave him running at
    // charge speed.
    attack_3_run = false;
    rot();
    drawRunType(2);
    resumeLoop();
}

// --- dusts ------------------------------------------------------------------------------------

void IlyaCont::STUNNED_DUST() {
    // The dust is optional; the sound and the shake come without it.
    if (StunDust) {
        eng::Object& d = world().instantiate(*StunDust, pointOr(SpawnPos), object().rotation());
        d.setLocalScale({kStunDustScale, kStunDustScale, 1});
    }
    SoundPlay(SlamSound);
    shake(kStunShake);
}

void IlyaCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(kDeadShake);
}

// --- binding ----------------------------------------------------------------------------------

void IlyaCont::bind(eng::TypeRegistry& r) {
    using I = IlyaCont;
    r.add<I, Bogatyr>("IlyaCont")
        .field("Alyosha", &I::Alyosha)
        .field("Spikes", &I::Spikes)
        .field("Attack_2_Dust", &I::Attack_2_Dust)
        .field("Attack_2_DustBig", &I::Attack_2_DustBig)
        .field("StunDust", &I::StunDust)
        .field("AttackSlamSound", &I::AttackSlamSound)
        .handler("ATTACK_ACTION", &I::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &I::ATTACK_AFTER)
        .handler("STUNNED_DUST", &I::STUNNED_DUST)
        .handler("START_DUST", &I::START_DUST)
        .handler("DEAD_DUST", &I::DEAD_DUST);
    r.add<IlyaGround, BossGround>("IlyaGround");
}

}  // namespace game
