// Ares's shape on the skeleton: his bands, tables and run types, his loop (the passive mode's
// long waits, the guard while he back-pedals), the jump slam's landing, the quest, and his
// binding.
#include "bosses/greek/ares/ares.h"

#include <cmath>

#include "bosses/greek/ares/ares_shield.h"
#include "bosses/greek/ares/ares_warrior.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// The near draw 1..13: 1-3 the jump slam, 4-5 the throw, 6-9 the thrust, 10-13 the swing; with
// the shield away only 6..13. The mid draw 1..7: 1-2 the jump slam, 3-4 the throw, 5 a charge,
// 6-7 the lunge; with the shield away only 5..7.
const ChoiceTable kNearTable{{AresCont::kJumpSlam, 3}, {AresCont::kThrow, 2},
                             {AresCont::kThrust, 4}, {AresCont::kSwing, 4}};
const ChoiceTable kNearNoShield{{AresCont::kThrust, 4}, {AresCont::kSwing, 4}};
const ChoiceTable kMidTable{{AresCont::kJumpSlam, 2}, {AresCont::kThrow, 2},
                            {BossController::kChargeChoice, 1}, {AresCont::kLunge, 2}};
const ChoiceTable kMidNoShield{{BossController::kChargeChoice, 1}, {AresCont::kLunge, 2}};

}  // namespace

AresCont::AresCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kMidFrom, kMidTo};
    farFactor = kMidFactor;
    nearTable = kNearTable;
    farTable = kMidTable;
    runTypes.backOffFactor = kBackPedalFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    stageThresholds = {2.0f / 3, 1.0f / 3};
    ultimateMarks = {2.0f / 3, 1.0f / 3};
    ultimateAttack = kUltimate;
    stage = 1;
    spendsLeftoverPush = true;  // he moves only by his loop's steps and his attacks' pushes
}

void AresCont::start() {
    declareAttack(kThrust, "Attack_1");
    declareAttack(kSwing, "Attack_2");
    declareAttack(kJumpSlam, "Attack_3");
    declareAttack(kLunge, "Attack_4");
    declareAttack(kThrow, "Attack_5");
    declareAttack(kBackJump, "BackJump");
    declareAttack(kSwingDash, "Attack_2_1");
    declareAttack(kSlamLand, "Attack_3_1");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kGuard, "Block");
    declareAttack(kGuardHit, "Block_1");
    BossController::start();
    face(rotateRight);
}

bool AresCont::holdsShield() const { return Shield && Shield->activeSelf(); }

void AresCont::shieldCopyIs(eng::Object* copy) { shieldCopy_ = copy ? copy->ref() : nullptr; }

// --- the loop ---------------------------------------------------------------------------------

void AresCont::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    // Far off, he charges; in the passive mode he only walks in.
    if (!runTypes.charging() && dist > kChargeBeyond) setRunType(NotAgr ? kWalk : kCharge);
    run = dist > runBand;
    const bool running = runTypes.running(run, atWall());
    animBool("Run", running);
    animBool("Idle", !running);
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;
    // Back-pedalling behind the shield, he watches for a swing wound up close.
    if (runTypes.backingOff() && cooldownTimer >= kGuardFrom && cooldownTimer < cooldownDuration &&
        raiseGuard(0))
        return;

    const float d = wait();
    const bool charging = runTypes.charging();
    const bool shield = holdsShield();
    if ((cooldownTimer >= d || charging) && cooldown && !heroHurt() && dist <= kNearReach)
        openChain((shield ? kNearTable : kNearNoShield).pick(world().random()));
    if (cooldownTimer >= kMidFactor * d && cooldown && !heroHurt() && !charging &&
        dist > kMidFrom && dist <= kMidTo) {
        int n = (shield ? kMidTable : kMidNoShield).pick(world().random());
        if (n == kChargeChoice) {
            // The passive mode draws the charge and does nothing with it.
            if (!NotAgr) chargeOr(n);
        } else {
            openChain(n);
        }
    }
    // Waited long: a charge (a walk in the passive mode). The passive mode does not stretch
    // this wait.
    if (cooldown && !runTypes.charging() && cooldownTimer >= kChargeAfter * cooldownDuration)
        setRunType(NotAgr ? kWalk : kCharge);
}

// --- per frame: the quest and the jump slam's landing ---------------------------------------

void AresCont::perFrame() {
    watchQuest();
    landing();
}

void AresCont::watchQuest() {
    if (Dead || !HC) return;
    LevelQuest quest(*this);
    if (!quest.open()) return;
    // The shield (3, and 7 while a blow lands on it), the rod (5) and the fists (6) may parry;
    // the blades may not, and no one may roll.
    const auto* a = HC->object().get<eng::Animator>();
    const float wt = a && a->hasParameter("WeaponType") ? a->getFloat("WeaponType") : 0;
    const bool allowed = wt == 3 || wt == 5 || wt == 6 || wt == 7;
    if (HC->roll || (HC->parry && !allowed)) quest.fail();
}

void AresCont::landing() {
    if (busy() || !attacking(kJumpSlam)) return;
    // The dive lands on the floor, or comes to rest on something else (the hero at a wall).
    if (!takeLanding(attack_3_ONGROUNDTEST) && !restLanding(attack_3_ONGROUNDTEST)) return;
    setAttack(kJumpSlam, false);
    setAttack(kSlamLand, true);
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    spawn(Attack_3_Dust, at, object().rotation());
    SoundPlay(SlamSound);
    shake(kSlamShake);
    STOP_VELOCITY();
}

void AresCont::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

void AresCont::push(float x, float y) {
    if (RB) RB->setVelocity({x, y});
}

// --- binding ----------------------------------------------------------------------------------

void AresCont::bind(eng::TypeRegistry& r) {
    using A = AresCont;
    r.add<A, BossController>("AresCont")
        .field("SpawnPos", &A::SpawnPos)
        .field("Shield", &A::Shield)
        .field("ShieldSpine", &A::ShieldSpine)
        .field("ShieldMissile", &A::ShieldMissile)
        .field("StunDust", &A::StunDust)
        .field("Attack_3_Dust", &A::Attack_3_Dust)
        .field("Warriors", &A::Warriors)
        .field("JumpSound", &A::JumpSound)
        .field("SlamSound", &A::SlamSound)
        .field("Attack_3_PushSound", &A::Attack_3_PushSound)
        .field("ShieldThrowSound", &A::ShieldThrowSound)
        .field("NotAgr", &A::NotAgr)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &A::ATTACK_AFTER)
        .handler("BLOCK_AFTER", &A::BLOCK_AFTER)
        .handler("BLOCK_ACTIVE", &A::BLOCK_ACTIVE)
        .handler("START_DUST", &A::START_DUST)
        .handler("STUNNED_DUST", &A::STUNNED_DUST)
        .handler("DEAD_DUST", &A::DEAD_DUST);
    r.add<AresGround, BossGround>("AresGround");
    AresShield::bind(r);
    AresWarrior::bind(r);
}

}  // namespace game
