// The boss skeleton's reactions: the standard DMG and Parried reactions, stagger, stun, the
// parry road's balance break, the parry stagger, stages by health and their ends.
#include "combat/boss/boss_controller.h"

#include <algorithm>

#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"

namespace game {

void BossController::airStop(float fall) {
    if (!RB || (!OnGround && keepsAirVelocity())) return;
    RB->setVelocity(OnGround ? eng::Vec2{0, 0} : eng::Vec2{0, -fall});
}

void BossController::showBars(bool on) {
    if (!ES) return;
    if (ES->HealthBar) ES->HealthBar->object().setActive(on);
    if (ES->BalanceBar) ES->BalanceBar->object().setActive(on);
}

void BossController::passStages() {
    if (!ES) return;
    // One hit can pass several thresholds: each is tested in turn.
    while (stagesPassed_ < static_cast<int>(stageThresholds.size()) &&
           ES->health <= stageThresholds[static_cast<size_t>(stagesPassed_)] * ES->maxHealth) {
        ++stagesPassed_;
        // A wait never turns negative, however many stages a scene's reduction is taken off.
        cooldownDurationMin = std::max(0.0f, cooldownDurationMin - cooldownDurationMinus);
        cooldownDurationMax = std::max(0.0f, cooldownDurationMax - cooldownDurationMinus);
        redrawCooldown();
        ++stage;
        onStage(stage);
    }
}

void BossController::die() {
    Dead = true;
    rising_ = false;
    StopAction();
    showBars(false);
    SoundPlay(DmgTakenSound);
    animBool("Dead", true);
    airStop(deathFall);
    onDeath();
}

void BossController::DMG(float /*Damage*/, float Balance, bool /*weight*/) {
    if (!ES || changingBar_) return;
    if (Dead) {
        // A body rising from a fall: the hit stops the rise, and one that empties its last
        // point of health fells it again.
        if (!rising_) return;
        rising_ = false;
        animTrigger("DeadRise");
        if (ES->health <= 0) die();
        return;
    }
    measure();
    if (!staggers) {
        if (!Stunned && (ES->health <= 0 || (ES->hasBalance() && ES->balance <= 0))) stun();
        return;
    }
    if (ES->health <= 0) {
        if (bar_ < healthBars)
            emptyBar();
        else
            die();
        return;
    }
    passStages();
    onHit();
    if (Stunned) {
        // The hit already dealt the stunned triple damage; the stun turns into a stagger.
        stagger();
        Stunned = false;
        return;
    }
    // A body without a balance bar has no balance to break, whatever its balance field holds.
    if (stuns && ES->hasBalance() && ES->balance <= 0) {
        stun();
        return;
    }
    DmgTakenNumber += Balance;
    if (DmgTakenNumber >= BalanceDamageToStagger && !staggerImmune() && !DmgTaken) stagger();
}

void BossController::stagger() {
    StopAction();
    bool heroInFront = rotateRight ? rangeToHero >= 0 : rangeToHero < 0;
    animFloat("dType", heroInFront ? 0.0f : 1.0f);
    if (RB) RB->setVelocity({rangeToHero < 0 ? staggerPush : -staggerPush, 0});
    DmgTakenNumber = 0;
    animBool("DmgTaken", true);
    animTrigger("DmgTaken_2");
    SoundPlay(DmgTakenSound);
    DmgTaken = true;
}

void BossController::stun() {
    onStun();
    StopAction();
    animBool("Stunned", true);
    airStop(stunFall);
    SoundPlay(DmgTakenSound);
    Stunned = true;
}

void BossController::Parried(float blnce, bool parry, float staminaDmg) {
    if (Dead || Stunned || changingBar_ || !ES || (DmgTaken && !parriedInStagger)) return;
    if (HC) HC->ENEMY_PARRIED(parry, staminaDmg);
    ES->healthChange(0, -blnce);
    if (!stuns || !ES->hasBalance() || ES->balance > 0) {
        DmgTakenNumber += blnce;
        if (parry && parryStaggers() && !DmgTaken) parryStagger();
        return;
    }
    balanceBreak();
}

void BossController::balanceBreak() {
    onStun();
    StopAction();
    if (OnGround && RB) RB->setVelocity({0, 0});
    animBool("Stunned", true);
    if (ES) {
        ES->stunned = true;
        ES->balanceBreakPopUp();
    }
    SoundPlay(DmgTakenSound);
    Stunned = true;
}

void BossController::parryStagger() {
    StopAction();
    if (OnGround && RB) RB->setVelocity({0, 0});
    animFloat("dType", 2);
    animBool("DmgTaken", true);
    animTrigger("DmgTaken_2");
    DmgTaken = true;
}

void BossController::DMG_TAKEN_END() {
    if (!DmgTaken) return;
    DmgTaken = false;
    animBool("DmgTaken", false);
    if (!Stunned) afterStagger();
}

void BossController::STUNNED_END() {
    if (!Stunned) return;
    Stunned = false;
    animBool("Stunned", false);
    if (ES) {
        ES->stunned = false;
        ES->balance = ES->maxBalance;
        ES->healthChange(0, 0);
    }
    afterStun();
}

void BossController::STOP_VELOCITY() {
    if (OnGround && !DmgTaken && !Stunned && !Dead && RB) RB->setVelocity({0, 0});
}

// --- death that a boss can postpone ---------------------------------------------------------

void BossController::emptyBar() {
    changingBar_ = true;
    StopAction();
    showBars(false);
    SoundPlay(DmgTakenSound);
    airStop(deathFall);
    onBarEmptied(bar_ + 1);
}

void BossController::refillBar() {
    if (!changingBar_) return;
    changingBar_ = false;
    ++bar_;
    StopAction();  // the change's own clip is over
    revive(1, 1);
    ultimateMarks.reset();
    rot();
    resumeLoop();
}

void BossController::revive(float healthFraction, float balanceFraction) {
    Dead = Stunned = DmgTaken = false;
    rising_ = false;
    DmgTakenNumber = 0;
    animBool("Dead", false);
    animBool("Stunned", false);
    animBool("DmgTaken", false);
    if (!ES) return;
    ES->stunned = false;
    ES->health = healthFraction * ES->maxHealth;
    ES->balance = balanceFraction * ES->maxBalance;
    ES->healthChange(0, 0);
    showBars(true);
}

void BossController::beginRise() {
    if (!Dead || !ES) return;
    rising_ = true;
    ES->health = 1;
}

void BossController::rise(float healthFraction, float balanceFraction) {
    if (!Dead) return;
    revive(healthFraction, balanceFraction);
    if (ES) {
        auto snap = [](eng::Slider* bar, eng::Slider* back) {
            if (bar && back) back->value = bar->value;
        };
        snap(ES->HealthBar.get(), ES->HealthBarBack.get());
        snap(ES->BalanceBar.get(), ES->BalanceBarBack.get());
    }
    DmgTakenNumber = BalanceDamageToStagger;  // the next hit staggers
    rot();
    setRunType(kWalk);
    cooldownTimer = 0;
    cooldown = true;
}

bool BossController::diesInStun() const { return Stunned && ES && ES->health <= 0; }

}  // namespace game
