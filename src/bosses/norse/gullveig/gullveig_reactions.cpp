// What ends Gullveig's actions and what hits do to her: the end of an attack (back to her loop,
// into the teleport, or to the spot's loop), her stages, the ends of a stagger and a stun, the
// quest and her death.
#include "bosses/norse/gullveig/gullveig.h"

#include <cmath>

#include "combat/boss/level_quest.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void GullveigController::ATTACK_OFF() {
    if (Dead || DmgTaken || Stunned) return;
    const bool dashed = dashBack || dashFront;
    if (!tpNow) {
        if (attacking(kTeleport)) {
            // The teleport is over: the spot's loop, its first cast soon.
            setAttack(kTeleport, false);
            cooldownFront = true;
            cooldownTimer = kSpotFirstCast * cooldownDurationMax;
            return;
        }
        const bool action = attacking(kFireballs) || attacking(kPoison) ||
                            attacking(kLightning) || attacking(kReverse) ||
                            attacking(kMissile) || attacking(kTraps) || attacking(kLeave) ||
                            dashed;
        if (!attacking(kSummon) && action) {
            for (int n : {kFireballs, kPoison, kLightning, kReverse, kMissile, kTraps, kLeave,
                          kDash})
                setAttack(n, false);
            dashBack = dashFront = dashMove = false;
            rot();
            setRunBack(world().random().range(1, 101) <= kBackOffChance);
            measure();
            if (std::fabs(rangeToHero) > kStayFar) setRunBack(false);
            cooldownTimer = 0;
            float wait = world().random().range(cooldownDurationMin, cooldownDurationMax);
            cooldownDuration = runBack ? wait / kAttackBackOffWait : wait;
            cooldown = true;
        }
    } else if (attacking(kTeleport)) {
        setAttack(kTeleport, false);
        cooldownFront = true;
        cooldownTimer = kSpotFirstCast * cooldownDurationMax;
        return;
    } else if (dashed) {
        // The dash that a stage step asked for ends in the teleport clip.
        StopAction();
        tpNow = false;
        setAttack(kTeleport, true);
        rot();
        return;
    } else {
        StopAction();
        ATTACK(kDash);  // a dash first
        return;
    }
    if (attacking(kSummon)) {
        setAttack(kSummon, false);
        cooldownFront = true;
        cooldownTimer = 0;
    }
}

// --- stages ---------------------------------------------------------------------------------

void GullveigController::onStage(int newStage) {
    // The skeleton has shortened her waits and drawn a new one; she heads for the spot.
    tpNow = true;
    animFloat("Stage", static_cast<float>(newStage));
}

// --- the ends of a stagger and a stun -------------------------------------------------------

void GullveigController::comeBack(int stayChance, bool measured) {
    // The push of a stagger ends with it: her body slides without friction.
    if (RB) RB->setVelocity({0, RB->linearVelocity.y});
    if (cooldownFront && !tpNow) {
        // Hurt at the summoning spot, she stays there: its loop runs on, its minions still due.
        cooldownTimer = 0;
        return;
    }
    cooldownFront = false;
    rot();
    setRunBack(world().random().range(1, 101) < kHurtBackOffChance);
    // A stun's end measures the hero first: a far hero is not backed away from.
    if (measured && std::fabs(rangeToHero) > kStayFar) setRunBack(false);
    const float wait = world().random().range(cooldownDurationMin, cooldownDurationMax);
    cooldownDuration = runBack ? wait / kHurtBackOffWait : wait;
    cooldownTimer = 0;
    if (world().random().range(1, 101) <= stayChance && !tpNow) {
        cooldown = true;
        return;
    }
    ATTACK(kDash);  // always when a stage step waits for its teleport
}

void GullveigController::afterStagger() { comeBack(kStayAfterStagger, false); }
void GullveigController::afterStun() { comeBack(kStayAfterStun, true); }

void GullveigController::onStopAction() {
    dashBack = dashFront = dashMove = false;
}

// --- the quest and her death ----------------------------------------------------------------

void GullveigController::onStun() {
    // Her balance broken while the hero's controls are reversed meets the quest; otherwise it
    // neither meets nor fails it.
    if (HC && HC->ControlReverse) LevelQuest(*this).meet();
    // A stun in the teleport clip takes the teleport again once it ends, so the stage's spot and
    // its minions are not lost.
    if (attacking(kTeleport)) tpNow = true;
}

void GullveigController::onDeath() {
    // Her spells go with her, and her minions stop (they follow their master): nothing she
    // brought into the fight can still fell the hero while she falls.
    endSpawns();
    BossController::onDeath();
}

}  // namespace game
