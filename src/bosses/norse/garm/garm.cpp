// Garm's shape on the skeleton: his stages and gate marks, the intro that opens the gate, the
// quest, his own cooldown-and-choice loop with the wall rule, his movement, his landings and
// his binding.
#include "bosses/norse/garm/garm.h"

#include <cmath>

#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"

namespace game {

GarmController::GarmController() {
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    stageThresholds = {kStage2At, kStage3At};
    stage = 1;
    // The gate ultimate, once at each mark; a hit past both leaves only the 1/3 mark.
    ultimateMarks = {kStage2At, kStage3At};
    ultimateAttack = kGate;
    staggerPush = 40;
    landingDust = false;  // his sensor spawns nothing; BACK_JUMP_OFF brings the smoke
    // He moves in the loop by its steps alone: the dash's skid into its landing and a shove or
    // a reel left on his body end once he is back in it. Kept, nothing rubs them away: he would
    // glide on the spot while he stands, and carried toward a hero pressed to a wall, one holds
    // him in a back-off that gives way each time he leaves the edge.
    spendsLeftoverPush = true;
    OnGround = true;
}

void GarmController::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kDash, "Attack_2");
    declareAttack(kCast, "Attack_3");
    declareAttack(kLeap, "Attack_4");
    declareAttack(kGate, "Attack_5");
    BossController::start();
}

// --- each frame ---------------------------------------------------------------------------

void GarmController::perFrame() {
    float dt = world().time().deltaTime;
    intro(dt);
    // The quest, from the first frame: enough gate missiles parried back.
    if (HC && HC->parryMissleNumber >= NeedParryGateMissiles && QuestCompleteStar &&
        !QuestCompleteStar->interactable)
        LevelQuest(*this).meet();
    if (attack_2_Move && !busy()) dashStep(dt);
    if (attack_5_Open && !Dead) gateStep(dt);
    if (jumpLands(backJump || attack_4)) BACK_JUMP_OFF();
}

void GarmController::intro(float dt) {
    if (start_) return;
    introTimer_ += dt;
    // The camera's pan at 1.75 s is the skeleton's; the gate opens at 2.5 s; "st" at 4.25 s.
    if (!introGate_ && introTimer_ >= kIntroGateAt) {
        introGate_ = true;
        GATE_OPEN();
    }
    if (introTimer_ >= kIntroEndAt) {
        animTrigger("st");
        start_ = true;
    }
}

// --- the loop -----------------------------------------------------------------------------

int GarmController::walkOrCharge() {
    int t = world().random().range(1, 3) == 1 ? kWalk : kCharge;
    return gateOpen() ? kWalk : t;
}

void GarmController::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    const bool gate = gateOpen();
    // Backed off far enough: walk or charge back in.
    if (runType() == kBackOff && dist > kBackOffEnds) setRunType(walkOrCharge());
    // The walk decision, frozen while the hero is high above him.
    if (runType() != kBackOff) {
        if (heightToHero <= kWalkHeight) run = dist > kRunFrom;
        animBool("Idle", !run);
        animBool("Run", run);
    }
    // The wall rule: his back to a wall, he stands; facing into it, he backs away from it.
    const bool wallAhead = wallRule(runBack);
    if (runType() == kBackOff) {
        animBool("Idle", !runBack);
        animBool("Run", runBack);
    }
    // The gate at its marks, from any distance, once the loop has run a moment.
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;

    const float wait = cooldownDuration;
    const bool hurt = heroHurt();
    const bool near = dist <= kNearReach;
    if (cooldown && runType() == kWalk && cooldownTimer >= wait && !hurt && near) {
        // Walking, near: a draw 1..3 (lunge, dash, cast); only the lunge while the gate is open.
        int pick = world().random().range(1, 4);
        ATTACK(gate ? kLunge : pick);
    }
    if (cooldown && runType() == kCharge && cooldownTimer >= wait * kChargeNearFactor && !hurt &&
        near) {
        // Charging, near: a draw 1..2 (lunge, cast); only the lunge while the gate is open.
        int pick = world().random().range(1, 3) == 1 ? kLunge : kCast;
        ATTACK(gate ? kLunge : pick);
    }
    if (cooldown && cooldownTimer >= wait * kFarFactor && runType() != kCharge && !hurt && !gate &&
        dist > kFarFrom && dist <= kFarTo) {
        // Far: a draw 1..3 (dash, leap, cast).
        static constexpr int kFar[] = {kDash, kLeap, kCast};
        ATTACK(kFar[world().random().range(0, 3)]);
    }
    // A back-off that has lasted two waits gives way, but not while the wall ahead holds him
    // in it: turned round at the end of each frame and held again at the start of the next,
    // he would neither back away (the movement never saw the back-off) nor choose (the choices
    // never saw the walk), and stand at the wall for good.
    if (cooldown && cooldownTimer >= wait * kBackOffTimeout && runType() == kBackOff && !wallAhead)
        setRunType(walkOrCharge());
    if (cooldown && cooldownTimer >= wait * kChargeAfter && runType() == kWalk && !gateOpen())
        setRunType(kCharge);
}

eng::Vec2 GarmController::loopVelocity() const {
    // Walk and charge close in while `run`; a back-off backs away while the wall rule lets it.
    return runTypes.velocity(rotateRight, speed, cooldown && run, cooldown && runBack, false);
}

void GarmController::onStage(int newStage) {
    attack_2_SpawnCycle = std::max(0.0f, attack_2_SpawnCycle - kSpawnCycleCut);
    animFloat("Stage", static_cast<float>(newStage));
}

void GarmController::onStopAction() {
    attack_4 = false;
    attack_2_Move = attack_2_After = false;
    backJump = grounding = false;
    attack_2_Timer = attack_2_SpawnTimer = 0;
    disarmJump();
    animBool("BackJump", false);
    animBool("Grounding", false);
}

// --- landings -------------------------------------------------------------------------------

void GarmController::onTouchDown() {
    if (backJump || attack_4) BACK_JUMP_OFF();
}

// --- helpers --------------------------------------------------------------------------------

eng::Vec3 GarmController::at(const eng::ObjectRef& point) const {
    return point ? point->position() : object().position();
}

void GarmController::shake(float strength, float seconds) {
    if (HC) HC->CAMSHAKE(strength, seconds);
}

void GarmController::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

// --- binding ----------------------------------------------------------------------------------

void GarmController::bind(eng::TypeRegistry& r) {
    using G = GarmController;
    r.add<G, BossController>("GarmController")
        .field("Gate", &G::Gate)
        .field("SpawnPos", &G::SpawnPos)
        .field("SpawnPos_2", &G::SpawnPos_2)
        .field("SpawnPos_3", &G::SpawnPos_3)
        .field("SpawnPos_4", &G::SpawnPos_4)
        .field("GateSpawnPos", &G::GateSpawnPos)
        .field("Attack_2_RdyEffect", &G::Attack_2_RdyEffect)
        .field("attack_2_SpawnCycle", &G::attack_2_SpawnCycle)
        .field("attack_2_trap", &G::attack_2_trap)
        .field("Attack_3_MissileRight", &G::Attack_3_MissileRight)
        .field("Attack_3_MissileLeft", &G::Attack_3_MissileLeft)
        .field("Attack_4_MissileUp", &G::Attack_4_MissileUp)
        .field("Attack_4_MissileAround", &G::Attack_4_MissileAround)
        .field("attack_5_SpawnCycle", &G::attack_5_SpawnCycle)
        .field("attack_5_Duration", &G::attack_5_Duration)
        .field("Attack_5_Missile", &G::Attack_5_Missile)
        .field("Attack_5_SealFront", &G::Attack_5_SealFront)
        .field("Attack_5_SealBack", &G::Attack_5_SealBack)
        .field("OnGroundSmoke", &G::OnGroundSmoke)
        .field("StunnedDust", &G::StunnedDust)
        .field("NeedParryGateMissiles", &G::NeedParryGateMissiles)
        .field("Attack_2_Rdy", &G::Attack_2_Rdy)
        .field("Attack_2_Cycle", &G::Attack_2_Cycle)
        .field("Attack_3_Cast", &G::Attack_3_Cast)
        .field("GateSpawnSound", &G::GateSpawnSound)
        .field("SlamSound", &G::SlamSound)
        .field("BackJumpSound", &G::BackJumpSound)
        .field("DeadSlamSound", &G::DeadSlamSound)
        .field("attack_4", &G::attack_4)
        .field("backJump", &G::backJump)
        .handler("ATTACK_ACTION", &G::ATTACK_ACTION)
        .handler("ATTACK_ACTION_2", &G::ATTACK_ACTION_2)
        .handler("ATTACK_1_2_DUST", &G::ATTACK_1_2_DUST)
        .handler("ATTACK_1_LEFTPARRY", &G::ATTACK_1_LEFTPARRY)
        .handler("ATTACK_2_RDY_EFFECT", &G::ATTACK_2_RDY_EFFECT)
        .handler("ATTACK_4_MISSILE", &G::ATTACK_4_MISSILE)
        .handler("BACK_JUMP_AFTER", &G::BACK_JUMP_AFTER)
        .handler("STUNNED_DUST", &G::STUNNED_DUST)
        .handler("DEAD_DUST", &G::DEAD_DUST)
        .method("BACK_JUMP", &G::BACK_JUMP)
        .method("BACK_JUMP_OFF", &G::BACK_JUMP_OFF)
        .method("GATE_OPEN", &G::GATE_OPEN)
        .method("GATE_CLOSE", &G::GATE_CLOSE);
    r.add<GarmGround, BossGround>("GarmGround")
        .field("Minotaur", baseField<GarmGround>(&BossGround::Boss));
}

}  // namespace game
