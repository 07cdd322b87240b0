// What ends Anubis's attacks and what hits, his death and the parried missiles do: the end of an
// attack and its back-off, the ends of a stagger and a stun, the quest, his fall.
#include "bosses/egyptian/anubis/anubis.h"

#include "combat/boss/level_quest.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"

namespace game {

void AnubisCont::ATTACK_OFF() {
    if (busy() || !anyAttack()) return;
    const bool afterUltimate = attacking(kUltimate);
    for (int a : {kJumpSkull, kEruption, kScythes, kSkullFan, kUltimate, kLanding})
        setAttack(a, false);
    NonGround = false;
    drawRunType(2);  // walk or back off, one time in two
    rot();
    restoreGravity();
    resumeLoop();  // a back-off waits less
    if (afterUltimate) {
        // After the great skull he always backs off, for a longer wait.
        setRunType(kBackOff);
        cooldownDuration = kUltWaitFactor * cooldownDurationMax;
    }
}

void AnubisCont::onStopAction() {
    NonGround = false;
}

bool AnubisCont::staggerImmune() const {
    // Balance damage never staggers him in the jump or while he casts the great skull; it
    // keeps adding up, and zero balance still stuns.
    return attacking(kJumpSkull) || attacking(kUltimate);
}

void AnubisCont::comeBack() {
    // Facing, walk or back off and its wait; then the ultimate when due, else a near attack
    // (1..4) at a hero within kCounterReach, else the loop.
    reengage(2, kCounterReach);
}

// --- the quest and the death --------------------------------------------------------------------

void AnubisCont::quest() {
    // Met once the hero has parried enough of the missiles that count, in every state from the
    // first frame. The fourth star is decided at his death, so the count stops there.
    if (Dead || !HC || HC->parryMissleNumber < NeedParryProjectiles) return;
    if (QuestCompleteStar && !QuestCompleteStar->interactable) LevelQuest(*this).meet();
}

void AnubisCont::onDeath() {
    BossController::onDeath();
    endSpawns();  // his skulls and scythes go with him: none lands after the end
}

void AnubisCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kFallShake, kFallShakeTime);
}

}  // namespace game
