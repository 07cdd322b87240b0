// What hits and parries do to Hephaestus: the quest of struck weights, his stage change and
// refill, his follow-ups after a stagger or stun, his stun dust and his death.
#include <algorithm>
#include <cmath>

#include "bosses/greek/hephaestus/hephaestus.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void Hephaestus::DMG(float Damage, float Balance, bool weight) {
    measure();
    // The quest: any hit that is no struck weight loses it; a weight that leaves his balance
    // empty meets it (the loss is tested first, so a weapon's break never meets it).
    if (ES && !changingBar()) {
        LevelQuest quest(*this);
        if (!weight) quest.fail();
        if (ES->hasBalance() && ES->balance <= 0) quest.meet();
    }
    BossController::DMG(Damage, Balance, weight);
}

void Hephaestus::Parried(float blnce, bool parry, float staminaDmg) {
    // Any parry or block loses the quest, even while he reels, is stunned or has fallen.
    LevelQuest(*this).fail();
    bool wasStunned = Stunned;
    BossController::Parried(blnce, parry, staminaDmg);
    // The parry that breaks his balance still counts toward his next stagger.
    if (Stunned && !wasStunned) DmgTakenNumber += blnce;
}

void Hephaestus::onStun() {
    // Stunned in his leap he falls out of it (the skeleton's stun fall, off the ground).
    OnGround = !attacking(kJumpSlam);
}

void Hephaestus::STUNNED_DUST() {
    if (!Stunned) return;
    harmless(hummerDust_2, hammerPoint());
    SoundPlay(HammerSlamSound);
    shake(0.2f, 0.4f);
}

// --- the stage change -------------------------------------------------------------------------

void Hephaestus::lowerWaits() {
    // A wait never turns negative, whatever the scene takes off it.
    cooldownDurationMin = std::max(0.0f, cooldownDurationMin - cooldownDurationMinus);
    cooldownDurationMax = std::max(0.0f, cooldownDurationMax - cooldownDurationMinus);
}

void Hephaestus::onBarEmptied(int /*nextBar*/) {
    // His first bar is out: the skeleton has stopped him and hidden the bars; hits do nothing
    // until the refill at the change's end (ATTACK_OFF).
    lowerWaits();
    redrawCooldown();
    stage = 2;
    ultimateMarks.reset();
    OnGround = true;
    push({0, -kFall});
    ATTACK(kToStage2);
}

// --- follow-ups -------------------------------------------------------------------------------

void Hephaestus::followUp(bool afterStun) {
    rot();
    int t = world().random().range(kWalk, kBackOff + 1);
    if (afterStun && std::fabs(rangeToHero) > kWalkAfterRefill) t = kWalk;
    setRunType(t);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    // A few times in five he goes back to his loop; otherwise he strikes back at once: a slam,
    // the ground slam or the fireball near, the ground slam or the fireball from afar.
    int roll = world().random().range(1, afterStun ? 100 : 101);
    if (roll <= kStaggerResume) {
        cooldown = true;
        return;
    }
    int next = std::fabs(rangeToHero) <= kChainReach ? world().random().range(kSlam1, kFireball + 1)
                                                     : groundSlamOrFireball();
    ATTACK(next);
    comboNumber = 1;
}

// --- death ------------------------------------------------------------------------------------

void Hephaestus::onDeath() {
    clearHazards();
    OnGround = true;
    push({0, -kFall});
    if (Cranes)
        if (auto* a = Cranes->get<eng::Animator>(); a && a->hasParameter("Off"))
            a->setBool("Off", true);
    BossController::onDeath();  // the stars and the music off
}

}  // namespace game
