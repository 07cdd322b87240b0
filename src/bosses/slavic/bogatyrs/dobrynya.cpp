// Dobrynya: his shape, loop with the guard watch, attacks and landing, combo link and counter,
// the shield, his share of the partner calls, the dragon's two attacks, and his binding.
#include "bosses/slavic/bogatyrs/dobrynya.h"

#include <algorithm>
#include <cmath>

#include "bosses/slavic/bogatyrs/alyosha.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

DobrynyaCont::DobrynyaCont() {
    joinsMidFight = true;  // the dragon brings him into a running fight
    introPan = false;
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    // Near: the lunge half the time, the fireballs or the jump slam a quarter each. Middle:
    // the fireballs or the jump slam.
    nearTable = {{kLunge, 2}, {kFireballs, 1}, {kJumpSlam, 1}};
    farTable = {{kFireballs, 1}, {kJumpSlam, 1}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = 0;  // his run type 2 is a guard variant: it moves nothing
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
}

void DobrynyaCont::start() {
    for (int n = kLunge; n <= kSlamLanding; ++n)
        declareAttack(n, "Attack", "AttackNumber", static_cast<float>(n), "AttackTrigger");
    if (partners.empty() && trio()) partners = {Alyosha, trio()->Ilya};
    BossController::start();
}

AlyoshaCont* DobrynyaCont::trio() const {
    return Alyosha ? Alyosha->get<AlyoshaCont>() : nullptr;
}
bool DobrynyaCont::called() const { return trio() && trio()->DobrynyaCalled; }

int DobrynyaCont::attackNumber() const {
    for (int n = kLunge; n <= kSlamLanding; ++n)
        if (attacking(n)) return n;
    return 0;
}
bool DobrynyaCont::anyAttack4() const { return attackNumber() != 0; }

// --- the loop ---------------------------------------------------------------------------------

void DobrynyaCont::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    if (runType() != kWalk && dist > kWalkBackBeyond) setRunType(kWalk);
    run = dist > runBand;
    bool running = runTypes.running(run, atWall());
    animBool("Run", running);
    animBool("Idle", !running);

    const float D = effectiveWait();
    // Backing away, he guards against a swinging hero (the dragon does not hold this back).
    if (cooldownTimer < D && cooldownTimer >= kGuardFrom && runType() == kBackOff &&
        raiseShield(0))
        return;

    const bool open = !heroHurt() && !dragonAttacking();
    if (cooldownTimer >= D && open && nearBand.contains(rangeToHero))
        openChain(chooseNear());
    if (cooldown && cooldownTimer >= kFarFactor * D && open && farBand.contains(rangeToHero))
        openChain(chooseFar());
    // Long enough away from the hero: back to the walk (the plain wait, not the stretched).
    if (cooldown && cooldownTimer >= kWalkAgainAfter * cooldownDuration && runType() != kWalk &&
        !dragonAttacking())
        setRunType(kWalk);
}

// --- each frame -------------------------------------------------------------------------------

void DobrynyaCont::perFrame() {
    if (Dead) return;
    // The dragon's two attacks, once each, at 2/3 and 1/3 of his health; a hit past both sends
    // only the second.
    if (ES) {
        int m = dragon_.due(ES->health, ES->maxHealth);
        AlyoshaCont* a = trio();
        if (m >= 0) {
            dragon_.use(m);
            auto* g = a && a->Gorynych ? a->Gorynych->get<eng::Animator>() : nullptr;
            const char* trigger = m == 0 ? "Attack" : "Attack_2";
            if (g && g->hasParameter(trigger)) g->setTrigger(trigger);
        }
    }
    if (!busy() && attacking(kJumpSlam) && attack_3_ONGROUNDTEST &&
        (takeLanding(attack_3_ONGROUNDTEST) || restLanding(attack_3_ONGROUNDTEST)))
        landing();
}

void DobrynyaCont::onFall() {
    dragon_.useAll();  // risen, he sends the dragon no more
}

void DobrynyaCont::callPartners() {
    AlyoshaCont* a = trio();
    if (!a) return;
    if (a->AllDamage >= AlyoshaCont::kIlyaAt || (ES && ES->health <= 0)) a->callIlya();
}

// --- attacks ----------------------------------------------------------------------------------

void DobrynyaCont::ATTACK(int numb) {
    if (numb < kLunge || numb > kJumpSlam) return;  // the landing comes only from the slam
    attack_3_ONGROUNDTEST = false;
    attack_1_CANPARRY = true;
    BossController::ATTACK(numb);
}

void DobrynyaCont::ATTACK_ACTION(int number) {
    switch (attackNumber()) {
        case kLunge:
            lunge(number);
            break;
        case kFireballs:
            fireballs();
            break;
        case kJumpSlam:
            jumpSlam(number);
            break;
        default:
            break;
    }
}

void DobrynyaCont::lunge(int step) {
    if (step == 0) {
        push(forward(rotateRight, kLungeStep));
    } else if (step == 1) {
        push(forward(rotateRight, -kHopBack, kHopRise));
        attack_1_CANPARRY = false;
        SoundPlay(JumpSound);
        rot();
    } else if (step == 2) {
        push(forward(rotateRight, kThrust));
    }
}

void DobrynyaCont::fireballs() {
    eng::Random& r = world().random();
    eng::Vec3 at = pointOr(FireballSpawn);
    // One flies left and one right, whatever his facing.
    const int ranges[2][2] = {{kBallLeftMin, kBallLeftMax + 1}, {kBallRightMin, kBallRightMax + 1}};
    for (const auto& xr : ranges) {
        float vx = static_cast<float>(r.range(xr[0], xr[1]));
        float vy = static_cast<float>(r.range(kBallUpMin, kBallUpMax + 1));
        eng::Object* ball = spawn(Fireball, at, object().rotation());
        if (auto* rb = ball ? ball->get<eng::Rigidbody2D>() : nullptr) rb->setVelocity({vx, vy});
    }
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void DobrynyaCont::jumpSlam(int step) {
    measure();
    const float d = rangeToHero;
    if (step == 0) {
        push({std::clamp(kJumpAim * d, -kJumpMaxX, kJumpMaxX), kJumpRise});
        if (Shadow) Shadow->setActive(false);
        SoundPlay(JumpSound);
        rot();
    } else if (step == 1) {
        push({std::clamp(kDropAim * kJumpAim * d, -kDropMaxX, kDropMaxX), -kDropFall});
        attack_3_ONGROUNDTEST = true;
    }
}

void DobrynyaCont::landing() {
    setAttack(kSlamLanding, true);  // the shared bool restarts on the landing's number
    eng::Vec3 at = pointOr(SpawnPos);
    const float dir = rotateRight ? 1.0f : -1.0f;
    for (int k = 0; k < kFireExplosions; ++k)
        spawn(FireExp, {at.x + dir * kFireSpacing * static_cast<float>(k), at.y, at.z},
              object().rotation());
    SoundPlay(SlamSound);
    SoundPlay(FireExpSound);
    shake(kSlamShake);
    STOP_VELOCITY();
}

// --- combo link, counter, end -----------------------------------------------------------------

void DobrynyaCont::link(int to) {
    chainInto(attackNumber(), to);
}

void DobrynyaCont::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    measure();
    const float dist = std::fabs(rangeToHero);
    // A swinging hero at a combo point meets the shield instead of the next blow.
    if (anyAttack4() && raiseShield(0)) return;
    if (anyAttack4() && comboNumber == 1 && alone()) {
        const int from = attackNumber();
        if (from == kLunge || from == kFireballs) {
            if (dist <= kLinkNear)
                link(from == kLunge ? kFireballs : kLunge);
            else if (dist <= kLinkFar)
                link(kJumpSlam);
        }
    }
    if (Block_1 && dist <= kCounterReach) {
        rot();
        Block_1 = false;
        animBool("Block_1", false);
        const int counter = world().random().range(kLunge, kJumpSlam + 1);
        if (counter == kJumpSlam) attack_3_ONGROUNDTEST = false;  // a slam lands by its own step
        setAttack(counter, true);  // keeps attack_1_CANPARRY as it was
        comboNumber = 5;           // no link after a counter
        push({0, 0});
    }
}

void DobrynyaCont::ATTACK_OFF() {
    if (busy()) return;
    // The slam in the air ends only after its landing.
    const int n = attackNumber();
    if (n == kLunge || n == kFireballs || n == kSlamLanding) {
        for (int a = kLunge; a <= kSlamLanding; ++a) setAttack(a, false);
        rot();
        drawRunType(2);
        resumeLoop();
    }
    if (Block || Block_1) {
        setRunType(kWalk);
        Block = Block_1 = false;
        animBool("Block", false);
        animBool("Block_1", false);
        rot();
        cooldownTimer = 0;
        redrawCooldown();
        cooldown = true;
    }
}

// --- the shield -------------------------------------------------------------------------------

void DobrynyaCont::BLOCK_AFTER(int numb) { raiseShield(numb); }

bool DobrynyaCont::raiseShield(int numb) {
    measure();
    if (!HC || !ES || Dead) return false;
    const bool swinging =
        (HC->attack || HC->attackJump || HC->attRoll) && !HC->attackSwipe && HC->LockAnim;
    if (!swinging || std::fabs(rangeToHero) > kGuardReach) return false;
    if (numb == 0) {
        if (DmgTaken || Stunned) return false;
    } else if (numb == 1) {
        if (!DmgTaken) return false;
    } else if (numb == 2) {
        if (!Stunned || !ES->stunned) return false;
        Stunned = false;
        ES->stunned = false;
        ES->balance = ES->maxBalance;
        ES->healthChange(0, 0);
    } else {
        return false;
    }
    StopAction();
    setRunType(world().random().range(kWalk, kCharge + 1));  // the block clip's variant
    Block = true;
    animBool("Block", true);
    SoundPlay(HC->parrySound);
    rot();
    push({0, 0});
    return true;
}

void DobrynyaCont::BLOCK_ACTIVE(int on) {
    if (!Block || busy() || !ES) return;
    if (on == 0)
        ES->block = true;
    else if (on == 1)
        ES->block = false;
}

bool DobrynyaCont::staggerImmune() const {
    return attacking(kJumpSlam) || (ES && ES->block);
}

void DobrynyaCont::DMG(float Damage, float Balance, bool weight) {
    const bool shielded = ES && ES->block && !Dead;
    Bogatyr::DMG(Damage, Balance, weight);
    // The hit met the raised shield and left him on his feet: into the counter stance.
    if (shielded && ES->block && !Dead && !Stunned && !DmgTaken) shieldHit();
}

void DobrynyaCont::shieldHit() {
    Block = false;
    animBool("Block", false);
    ES->block = false;
    Block_1 = true;
    animBool("Block_1", true);
    measure();
    push({rangeToHero < 0 ? kShieldPush : -kShieldPush, 0});
}

void DobrynyaCont::onStopAction() {
    attack_3_ONGROUNDTEST = false;
    Block = Block_1 = false;
    animBool("Block", false);
    animBool("Block_1", false);
    if (ES) ES->block = false;
}

// --- dusts ------------------------------------------------------------------------------------

void DobrynyaCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(kDeadShake);
}

// --- binding ----------------------------------------------------------------------------------

void DobrynyaCont::bind(eng::TypeRegistry& r) {
    using D = DobrynyaCont;
    r.add<D, Bogatyr>("DobrynyaCont")
        .field("Alyosha", &D::Alyosha)
        .field("Fireball", &D::Fireball)
        .field("FireballSpawn", &D::FireballSpawn)
        .field("FireExp", &D::FireExp)
        .field("FireExpSound", &D::FireExpSound)
        .handler("ATTACK_ACTION", &D::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &D::ATTACK_AFTER)
        .handler("BLOCK_AFTER", &D::BLOCK_AFTER)
        .handler("BLOCK_ACTIVE", &D::BLOCK_ACTIVE)
        .handler("START_DUST", &D::START_DUST)
        .handler("DEAD_DUST", &D::DEAD_DUST);
    r.add<DobrynyaGround, BossGround>("DobrynyaGround");
}

}  // namespace game
