// Ares's reactions: hits (the guard-hit stance, the passive mode's damage sum), parries, the
// ends of a stagger or stun, the shield's return, his death and the dust events.
#include <cmath>

#include "bosses/greek/ares/ares.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void AresCont::DMG(float Damage, float Balance, bool weight) {
    lastDamage_ = Damage;
    guardHitNow_ = false;
    BossController::DMG(Damage, Balance, weight);
}

void AresCont::onHit() {
    if (NotAgr) {
        agrDamageNumber += lastDamage_;
        if (agrDamageNumber >= kPassiveDamage) {
            agrDamageNumber = 0;
            NotAgr = false;
        }
    }
    // A hit on the raised guard (one that neither ends a stun nor breaks his balance): the
    // guard-hit stance, from which he may counter.
    const bool broken = ES && ES->hasBalance() && ES->balance <= 0;
    if (ES && ES->block && !Stunned && !broken) {
        setAttack(kGuard, false);
        ES->block = false;
        setAttack(kGuardHit, true);
        push(rangeToHero >= 0 ? -kGuardPush : kGuardPush);
        guardHitNow_ = true;
    }
}

bool AresCont::staggerImmune() const {
    return attacking(kJumpSlam) || attacking(kUltimate) || guardHitNow_;
}

bool AresCont::parryStaggers() const {
    if (stage >= 3) return false;
    return (attacking(kThrust) && !attack_1_NOTPARRY) || attacking(kSwing) ||
           attacking(kUltimate);
}

void AresCont::backToFight() {
    rot();
    drawReturnRunType();
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    if (world().random().range(1, 101) <= kStaggerBackJumpChance &&
        std::fabs(rangeToHero) <= kBackJumpReach) {
        ATTACK(kBackJump);
        return;
    }
    cooldown = true;
}

// --- the shield comes back ----------------------------------------------------------------------

void AresCont::SHIELD_RETURN(bool stnd) {
    if (Shield) Shield->setActive(true);
    if (ShieldSpine) ShieldSpine->setActive(true);
    shieldCopy_ = nullptr;
    // A shield parried with a weapon staggers him as it lands on his arm; dead, stunned,
    // already reeling, in the air of his slam or in his war cry, it only comes back to him.
    if (!stnd || Dead || Stunned || DmgTaken || staggerImmune()) return;
    measure();
    stagger();
}

// --- his warriors --------------------------------------------------------

bool AresCont::groupDown(int group) const {
    if (group < 0 || group >= kGroups) return false;
    const size_t first = static_cast<size_t>(group * kGroupSize);
    for (size_t i = first; i < first + kGroupSize; ++i) {
        if (i >= Warriors.size()) return false;
        if (!bodyDown(Warriors[i])) return false;
    }
    return true;
}

// --- death --------------------------------------------------------------------------------------

void AresCont::onDeath() {
    LevelQuest(*this).meet();  // met unless a roll or a forbidden parry failed it
    // A shield still in the air falls with him; his own is back on his arm.
    if (eng::Object* s = shieldCopy_.get()) world().destroy(s);
    shieldCopy_ = nullptr;
    if (Shield) Shield->setActive(true);
    if (ShieldSpine) ShieldSpine->setActive(true);
    BossController::onDeath();
}

// --- dust and sounds ----------------------------------------------------------------------------

void AresCont::START_DUST() {
    SoundPlay(SlamSound);
    shake(kStartShake);
}

void AresCont::STUNNED_DUST() {
    if (!Stunned) return;
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    spawn(StunDust, at, object().rotation());
    SoundPlay(SlamSound);
    shake(kStunShake);
}

void AresCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(kDeathShake);
}

}  // namespace game
