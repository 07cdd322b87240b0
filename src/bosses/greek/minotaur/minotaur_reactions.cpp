// What ends the Minotaur's moves and what hits and parries do to him: the end of a move clip
// (the leap after a combo, the back-off, the second bar), hits with their stun, stagger, stage
// change and death, the parry stagger, the quest, the floor spikes, the ends of a stagger and a
// stun, and his dusts and steps.
#include <cmath>

#include "bosses/greek/minotaur/minotaur.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "hero/hero_controller.h"

namespace game {

// --- the end of a move ------------------------------------------------------------------------------

void MinotaurController::ATTACK_OFF() {
    if (Dead) return;
    if (attacking(kToStage2_2)) {
        beginStage2();
        return;
    }
    if (busy() || changingBar()) return;  // the bridge's clip ends only by his landing below
    setAttack(kLeap, false);
    bool leap = false;
    if (attacking(kAxe1) || attacking(kAxe2) || attacking(kAxe2_1)) {
        measure();
        setAttack(kAxe1, false);
        setAttack(kAxe2, false);
        setAttack(kAxe2_1, false);
        // A hero who got away from the combo gets the leap at once, without a pause.
        if (std::fabs(rangeToHero) > kLeapAfterCombo) {
            ATTACK(kLeap);
            leap = attacking(kLeap);
        }
    }
    for (int a : {kAxe1_1, kAxe2_2, kJump, kWallPush, kLeapStrike, kRampage, kCharge,
                  kPlatformJump, kRecovery})
        setAttack(a, false);
    raiseSpikes(false);  // the rampage is over: its spikes go down
    rot();
    drawBackOff();
    cooldownTimer = 0;
    cooldownDuration = drawRunWait();  // a back-off waits less
    if (!leap) cooldown = true;
}

void MinotaurController::drawBackOff() {
    measure();
    bool back = false;
    if (std::fabs(rangeToHero) <= kBackOffWithin)
        back = world().random().range(1, 101) <= kBackOffChance;
    setRunBack(back);
}

void MinotaurController::beginStage2() {
    // The second bar: full health and balance, both rampages again, faster and a wider reach.
    setRunBack(false);
    Stage_2 = true;
    stage = 2;
    animFloat("Stage", 1);
    speed *= kStage2Speed;
    refillBar();  // stops the rise's clip, refills, faces the hero, resumes the loop
}

// --- hits and parries ---------------------------------------------------------------------------

void MinotaurController::DMG(float Damage, float Balance, bool weight) {
    if (ES && !Dead && !changingBar() && ES->health <= 0) {
        // His bar is empty: a rampage broken at the same blow still meets the quest, before the
        // stars are counted.
        if (ES->balance <= 0) questCheck();
        raiseSpikes(false);  // down for the fall to the level below, or for good
    }
    bool wasStunned = Stunned;
    BossController::DMG(Damage, Balance, weight);
    // A hit that breaks his balance lowers the spikes; a parry's balance break leaves them.
    if (!wasStunned && Stunned) raiseSpikes(false);
}

void MinotaurController::onStun() {
    questCheck();
}

void MinotaurController::questCheck() {
    // His balance broken during a rampage, before its charge has hit the wall.
    if (rampaging() && !wallAtt_6_2) LevelQuest(*this).meet();
}

bool MinotaurController::staggerImmune() const {
    return attacking(kJump) || rampaging();
}

bool MinotaurController::parryStaggers() const {
    // A true parry of the first strikes of either combo, in stage 1 only.
    return !Stage_2 && (attacking(kAxe1) || attacking(kAxe2) || attacking(kAxe2_1));
}

void MinotaurController::onStopAction() {
    airborne_ = false;
}

// --- the ends of a stagger and a stun ------------------------------------------------------------

void MinotaurController::comeBack() {
    // No move starts directly: he faces the hero, may back off, and waits.
    if (!rampaging()) raiseSpikes(false);
    rot();
    drawBackOff();
    cooldownDuration = drawRunWait();
    cooldown = true;
}

// --- the spikes ------------------------------------------------------------------------------------

void MinotaurController::raiseSpikes(bool on) {
    eng::Animator* a = Spikes ? Spikes->get<eng::Animator>() : nullptr;
    if (a && a->hasParameter("On")) a->setBool("On", on);
}

bool MinotaurController::spikesUp() const {
    eng::Animator* a = Spikes ? Spikes->get<eng::Animator>() : nullptr;
    return a && a->hasParameter("On") && a->getBool("On");
}

// --- dusts and steps -------------------------------------------------------------------------------

void MinotaurController::dust(const eng::ObjectRef& tmpl, const eng::ObjectRef& at) {
    if (!tmpl) return;
    eng::Vec3 p = at ? at->position() : object().position();
    spawn(tmpl, p, object().rotation());
}

void MinotaurController::STUN_SMOKE_INST() {
    if (!Stunned) return;
    if (HC) dust(HC->SneakLockSmoke_1, StunSmokeTransform);
    SoundPlay(AxeSlam);
    shake(kStunShake);
}

void MinotaurController::DEAD_SMOKE() {
    dust(OnGroundSmoke, StunSmokeTransform);
    SoundPlay(Grounding);
    shake(kStunShake);
}

void MinotaurController::HOOF_RIGHT_STEP() {
    hoofStep(rightHoof);
}
void MinotaurController::HOOF_LEFT_STEP() {
    hoofStep(leftHoof);
}

void MinotaurController::hoofStep(const eng::ObjectRef& hoof) {
    if (busy()) return;
    dust(stepSmoke, hoof);
    playStep();
}

}  // namespace game
