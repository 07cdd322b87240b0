// Garm's attack ends and reactions: back to the loop after an attack or a landing, the back
// jump, the ends of a stagger and a stun, the lunge's parry stagger, the dusts and his death.
#include <cmath>

#include "bosses/norse/garm/garm.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void GarmController::backToLoop() {
    rot();
    int t = world().random().range(kWalk, kCharge + 1);
    if (std::fabs(rangeToHero) > kWalkBeyond) t = kWalk;
    if (gateOpen()) t = kBackOff;
    setRunType(t);
    cooldownTimer = 0;
    cooldownDuration = drawRunWait();
    if (gateOpen()) cooldownDuration *= kGateWaitFactor;
    cooldown = true;
}

void GarmController::drawAfterReaction(float walkBeyond) {
    rot();
    int t = world().random().range(kWalk, kCharge + 1);
    if (std::fabs(rangeToHero) > walkBeyond) t = kWalk;
    if (gateOpen()) t = kBackOff;
    setRunType(t);
    cooldownDuration = drawRunWait();
}

void GarmController::ATTACK_OFF() {
    if (busy()) return;
    if (attacking(kLunge) || attacking(kCast) || attacking(kGate)) {
        setAttack(kLunge, false);
        setAttack(kCast, false);
        setAttack(kGate, false);
        backToLoop();
    }
    if (grounding) {
        animBool("Grounding", false);
        grounding = false;
        // A landing: back to the loop (always after the dash or the leap, and in stage 1),
        // else the gate when a mark is due, else an attack at once.
        int roll = world().random().range(1, 100);
        if (roll >= kLandingLoopFrom || stage == 1 || attack_2_After) {
            backToLoop();
        } else if (!ultimate()) {
            if (stage == 2)
                ATTACK(kCast);
            else
                ATTACK(world().random().range(1, 3) == 1 ? kDash : kCast);
        }
        attack_2_After = false;
    }
}

// --- the back jump --------------------------------------------------------------------------

void GarmController::BACK_JUMP_AFTER() {
    if (busy()) return;
    if (!attacking(kLunge) && !attacking(kCast) && !attacking(kGate)) return;
    measure();
    if (std::fabs(rangeToHero) <= kBackJumpReach &&
        world().random().range(1, 101) <= kBackJumpChance) {
        StopAction();
        BACK_JUMP();
    }
}

void GarmController::BACK_JUMP() {
    if (busy()) return;
    animBool("BackJump", true);
    backJump = true;
    rot();
}

void GarmController::BACK_JUMP_OFF() {
    if (busy()) return;
    animBool("BackJump", false);
    setAttack(kLeap, false);
    animBool("Grounding", true);
    attack_4 = false;
    backJump = false;
    disarmJump();
    grounding = true;
    STOP_VELOCITY();
    for (const eng::ObjectRef* p : {&SpawnPos, &SpawnPos_2, &SpawnPos_3, &SpawnPos_4})
        spawn(OnGroundSmoke, at(*p), object().rotation());
    if (HC) SoundPlay(HC->Grounding);
}

// --- reactions ------------------------------------------------------------------------------

void GarmController::afterStagger() {
    drawAfterReaction(RunTypes::kNever);  // no distance rule after a stagger
    if (ultimate()) return;
    if (world().random().range(1, 100) >= kStaggerJumpFrom)
        BACK_JUMP();
    else
        cooldown = true;
}

void GarmController::afterStun() {
    drawAfterReaction(kWalkBeyond);
    if (ultimate()) return;
    if (world().random().range(1, 100) >= kStunJumpFrom)
        BACK_JUMP();
    else
        cooldown = true;
}

void GarmController::Parried(float blnce, bool parry, float staminaDmg) {
    const bool wasStaggered = DmgTaken;
    const bool leftParry = attack_1_LeftParry;
    ParryableBoss::Parried(blnce, parry, staminaDmg);
    // The lunge's parry stagger has two poses: the clip marks the stretch of it that is
    // parried from his left.
    if (!wasStaggered && DmgTaken && leftParry) animFloat("dType", 3);
}

void GarmController::onDeath() {
    // The gate stops spitting and closes; whatever he loosed and still stands goes with him,
    // so no trap or missile of his hurts the hero once the fight is won.
    gateStop();
    endSpawns();
    BossController::onDeath();
}

// --- dusts ------------------------------------------------------------------------------------

void GarmController::STUNNED_DUST() {
    if (!Stunned) return;
    spawn(StunnedDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    shake(0.2f, 0.4f);
}

void GarmController::DEAD_DUST(int /*numb*/) {
    spawn(StunnedDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    SoundPlay(DeadSlamSound);
    shake(0.3f, 0.75f);
}

}  // namespace game
