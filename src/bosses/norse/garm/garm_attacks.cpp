// Garm's attacks: what each step of each attack's clip does, the dash's traps, the leap's
// bursts and the gate that spits the dead's missiles.
#include <algorithm>
#include <cmath>

#include "bosses/norse/garm/garm.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void GarmController::ATTACK(int numb) {
    // Only his five attacks start; any other number is ignored whole, so the loop is never
    // stopped for an attack that does not run.
    if (numb < kLunge || numb > kGate) return;
    BossController::ATTACK(numb);
    if (numb == kLeap) attack_4 = true;
}

void GarmController::ATTACK_ACTION(int /*number*/) {
    if (attacking(kLunge)) lunge();
    if (attacking(kDash)) dash();
    if (attacking(kCast)) cast();
    if (attacking(kLeap)) leap();
    if (attacking(kGate)) openGate();
    if (backJump) jumpAway();
}

// --- the lunge ----------------------------------------------------------------------------

void GarmController::lunge() { velocity(forward(rotateRight, kLungeStep)); }

void GarmController::ATTACK_ACTION_2() {
    if (!attacking(kLunge)) return;
    // The spring: 50 to 190 units/s, by how far ahead the hero stands (0 to 175).
    measure();
    float ahead = rotateRight ? rangeToHero : -rangeToHero;
    float a = std::clamp(ahead, 0.0f, kLungeReach);
    velocity(forward(rotateRight, a / 1.25f + kLungeBase));
}

void GarmController::ATTACK_1_2_DUST() {
    if (!attacking(kLunge)) return;
    spawn(OnGroundSmoke, at(SpawnPos), object().rotation());
    if (HC) {
        SoundPlay(HC->Grounding);
        SoundPlay(HC->StrikeDmg);
    }
}

void GarmController::ATTACK_1_LEFTPARRY(int numb) {
    if (numb == 1) attack_1_LeftParry = true;
    if (numb == 0) attack_1_LeftParry = false;
}

// --- the dash -----------------------------------------------------------------------------

void GarmController::dash() {
    attack_2_Move = true;
    spawn(attack_2_trap, at(SpawnPos), eng::Quat(1, 0, 0, 0));
    velocity(forward(rotateRight, kDashSpeed));
    SoundPlay(BackJumpSound);
}

void GarmController::ATTACK_2_RDY_EFFECT() {
    if (!attacking(kDash)) return;
    spawn(Attack_2_RdyEffect, at(SpawnPos), object().rotation());
    SoundPlay(Attack_2_Rdy);
}

void GarmController::dashStep(float dt) {
    attack_2_SpawnTimer += dt;
    if (attack_2_SpawnTimer >= attack_2_SpawnCycle) {
        spawn(attack_2_trap, at(SpawnPos), eng::Quat(1, 0, 0, 0));
        SoundPlay(Attack_2_Cycle);
        attack_2_SpawnTimer = 0;
    }
    attack_2_Timer += dt;
    const bool wallAhead = rotateRight ? r_wall : l_wall;
    if (!wallAhead && attack_2_Timer < kDashLasts) return;
    StopAction();
    animBool("Grounding", true);
    attack_2_After = true;
    grounding = true;
    if (wallAhead)
        STOP_VELOCITY();
    else
        velocity(forward(rotateRight, kDashSlide));
}

// --- the cast -----------------------------------------------------------------------------

void GarmController::cast() {
    spawn(rotateRight ? Attack_3_MissileRight : Attack_3_MissileLeft, at(SpawnPos),
          object().rotation());
    spawn(Attack_2_RdyEffect, at(SpawnPos), object().rotation());
    SoundPlay(Attack_3_Cast);
}

// --- the leap -------------------------------------------------------------------------------

void GarmController::leap() {
    attack_2_After = true;
    measure();
    // Toward a hero ahead, farther the farther he stands; straight over a hero behind.
    bool ahead = rotateRight ? rangeToHero > 0 : rangeToHero < 0;
    float a = ahead ? rangeToHero : 0;
    velocity({rotateRight ? a / 1.25f + kLeapReach : a / 1.25f - kLeapReach, kLeapRise});
    armJump();
    SoundPlay(BackJumpSound);
}

void GarmController::ATTACK_4_MISSILE(int numb) {
    if (numb == 2) {
        spawn(Attack_4_MissileUp, at(SpawnPos), eng::eulerDegrees({0, 0, -90}));
    } else if (numb == 1) {
        spawn(Attack_4_MissileAround, at(SpawnPos),
              eng::eulerDegrees({0, 0, rotateRight ? -45.0f : -135.0f}));
    } else {
        return;
    }
    SoundPlay(Attack_3_Cast);
}

// --- the back jump --------------------------------------------------------------------------

void GarmController::jumpAway() {
    velocity(forward(rotateRight, -kBackJumpX, kBackJumpY));
    armJump();
    SoundPlay(BackJumpSound);
}

// --- the gate -------------------------------------------------------------------------------

void GarmController::openGate() {
    // A second opening while the gate still spits keeps its clock.
    attack_5_Open = true;
    GATE_OPEN();
    spawn(Attack_5_SealFront, at(SpawnPos), object().rotation());
    spawn(Attack_5_SealBack, at(SpawnPos_2), object().rotation());
    SoundPlay(Attack_2_Rdy);
    if (HC) SoundPlay(HC->StrikeDmg);
}

void GarmController::gateStep(float dt) {
    attack_5_Timer += dt;
    if (attack_5_Timer < kGateFirstMissile) return;
    attack_5_SpawnTimer += dt;
    if (attack_5_SpawnTimer >= attack_5_SpawnCycle) {
        // The missile leaves the gate at a height drawn 0..13 over its point, flying left.
        eng::Vec3 p = at(GateSpawnPos);
        p.y += static_cast<float>(world().random().range(0, kGateSpread + 1));
        if (eng::Object* m = spawn(Attack_5_Missile, p, eng::eulerDegrees({0, 180, 0})))
            if (auto* ed = m->get<EnemyDamage>()) ed->RazaZureMissile = true;
        SoundPlay(GateSpawnSound);
        attack_5_SpawnTimer = 0;
    }
    if (attack_5_Timer >= attack_5_Duration) gateStop();
}

void GarmController::gateStop() {
    attack_5_Open = false;
    attack_5_Timer = attack_5_SpawnTimer = 0;
    GATE_CLOSE();
}

void GarmController::GATE_OPEN() {
    if (auto* a = Gate ? Gate->get<eng::Animator>() : nullptr; a && a->hasParameter("Open"))
        a->setBool("Open", true);
}

void GarmController::GATE_CLOSE() {
    if (auto* a = Gate ? Gate->get<eng::Animator>() : nullptr; a && a->hasParameter("Open"))
        a->setBool("Open", false);
}

}  // namespace game
