// Ares's chains and guard: what may follow a blow at its clip's chain point (ATTACK_AFTER), the
// guard he raises against a swing wound up close and the counter out of its hit stance, and the
// end of an action (ATTACK_OFF).
#include <cmath>

#include "bosses/greek/ares/ares.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// The counters out of the guard-hit stance: near (within 50) a draw 1..9, far (62 or more) a
// draw 1..3.
const ChoiceTable kNearCounter{{AresCont::kThrust, 1}, {AresCont::kSwing, 1},
                               {AresCont::kJumpSlam, 2}, {AresCont::kThrow, 2},
                               {AresCont::kBackJump, 3}};
const ChoiceTable kFarCounter{{AresCont::kJumpSlam, 1}, {AresCont::kLunge, 1},
                              {AresCont::kThrow, 1}};
// After the slam's landing and the lunge, near: thrust, swing or back jump; after the landing,
// far: lunge or throw. After the swing, not near: jump slam or throw.
const ChoiceTable kCloseFollow{{AresCont::kThrust, 1}, {AresCont::kSwing, 1},
                               {AresCont::kBackJump, 1}};
const ChoiceTable kFarFollow{{AresCont::kLunge, 1}, {AresCont::kThrow, 1}};
const ChoiceTable kSwingFollow{{AresCont::kJumpSlam, 1}, {AresCont::kThrow, 1}};

}  // namespace

void AresCont::ATTACK_AFTER() {
    if (busy() || heroHurt() || !holdsShield()) return;
    measure();
    // A swing wound up close at the end of a blow meets his guard before any chain.
    if ((attacking(kThrust) || attacking(kSwing) || attacking(kSlamLand) || attacking(kLunge)) &&
        raiseGuard(0))
        return;
    const int combo = comboNumber;
    int from = 0;
    for (int n : {kThrust, kSwing, kSlamLand, kLunge, kThrow, kGuardHit})
        if (attacking(n)) from = n;
    const int next = chainNext();
    if (!next) return;
    chainInto(from, next);
    comboNumber = from == kGuardHit ? kCounterCombo : combo + 1;
}

int AresCont::chainNext() {
    eng::Random& rnd = world().random();
    const float d = std::fabs(rangeToHero);
    if (attacking(kThrust)) return !NotAgr && comboNumber <= 1 && d <= kChainNear ? kSwing : 0;
    if (attacking(kSwing)) {
        // The dash after the swing, in any mode, at a hero in front within its reach.
        if (along() >= 0 && along() <= kDashReach) return kSwingDash;
        if (comboNumber > 2 || NotAgr) return 0;
        return d <= kSwingChainNear ? kThrust : kSwingFollow.pick(rnd);
    }
    if (attacking(kSlamLand)) {
        if (comboNumber != 1 || NotAgr) return 0;
        if (d <= kChainNear) return kCloseFollow.pick(rnd);
        if (d >= kChainFar) return kFarFollow.pick(rnd);
        return 0;
    }
    if (attacking(kLunge))
        return comboNumber == 1 && !NotAgr && d <= kChainNear ? kCloseFollow.pick(rnd) : 0;
    if (attacking(kThrow))
        return d <= kChainNear && rnd.range(1, 101) <= kThrowBackJumpChance ? kBackJump : 0;
    if (attacking(kGuardHit)) return counter();
    return 0;
}

int AresCont::counter() {
    eng::Random& rnd = world().random();
    // One time in five he holds the stance; between the two reaches he never counters. The
    // stance then lasts until its clip's end.
    if (rnd.range(1, 101) > kCounterChance) return 0;
    const float d = std::fabs(rangeToHero);
    if (d <= kChainNear) return kNearCounter.pick(rnd);
    if (d >= kChainFar) return kFarCounter.pick(rnd);
    return 0;
}

// --- the guard ----------------------------------------------------------------------------------

bool AresCont::raiseGuard(int numb) {
    measure();
    if (!HC || Dead || !holdsShield() || std::fabs(rangeToHero) > kGuardReach) return false;
    // A swing wound up: it runs, its cut cannot hit yet, and it holds the hero's animation.
    const bool windUp = (HC->attack || HC->attackJump || HC->attRoll) && !HC->attackSwipe &&
                        HC->LockAnim;
    if (!windUp) return false;
    switch (numb) {
        case 0:
            if (DmgTaken || Stunned) return false;
            break;
        case 1:
            if (!DmgTaken) return false;  // he breaks off his stagger
            break;
        case 2:
            if (!Stunned || !ES || !ES->stunned) return false;
            // He shakes off the stun.
            Stunned = false;
            ES->stunned = false;
            ES->balance = ES->maxBalance;
            ES->healthChange(0, 0);
            break;
        default:
            return false;
    }
    StopAction();
    drawReturnRunType();
    setAttack(kGuard, true);
    SoundPlay(HC->parrySound);
    rot();
    if (RB) RB->setVelocity({0, 0});
    return true;
}

void AresCont::BLOCK_ACTIVE(int on) {
    if (!guardUp() || busy() || !ES) return;
    if (on == 0) ES->block = true;
    if (on == 1) ES->block = false;
}

void AresCont::drawReturnRunType() {
    // Walk or back-pedal; in the passive mode a charge too.
    setRunType(world().random().range(kWalk, NotAgr ? kCharge + 1 : kCharge));
}

// --- ends of actions ------------------------------------------------------------------------------

void AresCont::onStopAction() {
    if (ES) ES->block = false;
}

void AresCont::ATTACK_OFF() {
    if (busy()) return;
    // A jump slam still in the air is not ended here: only its landing ends the flight.
    bool ends = false;
    for (int n : {kThrust, kSwing, kSwingDash, kSlamLand, kLunge, kThrow, kUltimate, kBackJump,
                  kGuard, kGuardHit})
        ends = ends || attacking(n);
    if (!ends) return;
    int t = world().random().range(kWalk, kCharge);  // walk or back-pedal
    if (attacking(kBackJump) && !NotAgr) t = kCharge;
    setRunType(t);
    BossController::ATTACK_OFF();  // every flag off, facing the hero, the loop with its wait
}

}  // namespace game
