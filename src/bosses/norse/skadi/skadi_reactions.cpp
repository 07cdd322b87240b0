// Skadi's attack ends and reactions: back to the loop after an attack, a landing or the
// ultimate, her stage changes, the ends of a stagger and a stun, her death beside the wolf's,
// and her dusts and steps.
#include <algorithm>
#include <cmath>

#include "bosses/norse/skadi/skadi.h"
#include "bosses/norse/skadi/skadi_wolf.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void SkadiCont::drawAfterAttack() {
    rot();
    measure();
    int t = world().random().range(kWalk, kBackOff + 1);
    if (std::fabs(rangeToHero) > kWalkBeyond) t = kWalk;
    // Beside her wolf she backs off one time in two, however far the hero stands.
    if (wolfStands()) t = world().random().range(kWalk, kBackOff + 1);
    setRunType(t);
    cooldownDuration = drawRunWait();
}

void SkadiCont::ATTACK_OFF() {
    if (!busy()) {
        static constexpr int kEnds[] = {kArrow, kTriple, kVolley, kDash, kStep};
        bool ended = grounding;
        for (int n : kEnds) ended = ended || attacking(n);
        if (ended) {
            for (int n : kEnds) setAttack(n, false);
            grounding = false;
            animBool("Grounding", false);
            drawAfterAttack();
            cooldownTimer = 0;
            cooldown = true;
        }
        if (attacking(kUltimate)) {
            setAttack(kUltimate, false);
            rot();
            const float drawn = world().random().range(cooldownDurationMin, cooldownDurationMax);
            if (stage == 2) {
                setRunType(world().random().range(kWalk, kBackOff + 1));
                cooldownDuration = runTypes.wait(drawn);
            } else {
                setRunType(kBackOff);  // she backs off under her own rain
                cooldownDuration = drawn / kUltimateWaitDivisor;
            }
            cooldownTimer = 0;
            cooldown = true;
        }
        if (attacking(kJumpShot)) {
            // Landed: the shot's landing clip, whose chain point may follow up.
            setAttack(kJumpShot, false);
            disarmJump();
            animBool("Grounding", true);
            grounding = true;
            spawn(StunDust, object().position(), object().rotation());
            SoundPlay(SlamSound);
        }
    }
    if (ToStage_2 || ToStage_3) completeStage();
}

// --- stage changes ----------------------------------------------------------------------------

void SkadiCont::onBarEmptied(int nextBar) {
    // The skeleton has stopped her, hidden her bars and played her hurt; hits and parries do
    // nothing until completeStage.
    redrawCooldown();
    stopRain();
    ultimateMarks.reset();
    stage = nextBar;
    if (nextBar == 2) {
        ATTACK(kToStage2);
    } else {
        if (IcePlatform)
            if (auto* a = IcePlatform->get<eng::Animator>()) a->setBool("Destr", true);
        ATTACK(kToStage3);
    }
}

void SkadiCont::completeStage() {
    const int next = ToStage_2 ? 2 : 3;
    setAttack(kToStage2, false);
    setAttack(kToStage3, false);
    ToStage_2 = ToStage_3 = false;
    // Stage 3 is back on the ground: its clips are stage 1's.
    animFloat("Stage", next == 2 ? 2.0f : 1.0f);
    stage = next;
    setRunType(world().random().range(kWalk, kBackOff + 1));
    refillBar();  // full bars shown, every mark again, facing her, the loop resumed
}

// --- stagger and stun ends --------------------------------------------------------------------

void SkadiCont::afterStagger() {
    rot();
    setRunType(world().random().range(kWalk, kBackOff + 1));
    cooldownDuration = drawRunWait();
    reengageAfter(100, 20);
}

void SkadiCont::afterStun() {
    drawAfterAttack();
    reengageAfter(99, 20);
}

void SkadiCont::reengageAfter(int counterOf, int counterFrom) {
    if (markDue()) {
        // The ultimate; or, with the 2/3 mark's rain still falling, the 1/3 mark passes unused
        // and she goes back to her loop rather than stand idle.
        if (!ultimate()) cooldown = true;
        return;
    }
    eng::Random& r = world().random();
    if (stage == 2 && r.range(1, counterOf + 1) > counterFrom) {
        measure();
        int pick;
        if (std::fabs(rangeToHero) <= kChainReach) {
            static constexpr int kNear[] = {0, 0, 0, kDash, kStep, kStep};
            int d = r.range(2, 6);  // a draw of 1 is drawn again from 2 to 5
            pick = d == 2 ? volleyOr(kStep) : kNear[d];
        } else {
            static constexpr int kFar[] = {0, kArrow, kTriple, 0, kDash};
            int d = r.range(1, 5);
            pick = d == 3 ? volleyOr(kStep) : kFar[d];
        }
        openChain(pick);
        return;
    }
    cooldown = true;
}

// --- death beside the wolf ----------------------------------------------------------------------

void SkadiCont::onDeath() {
    stopRain();
    if (fallsLast()) {
        endSpawns();  // nothing of hers lands once the fight is won
        BossController::onDeath();
        return;
    }
    // First to fall: the wolf takes her bars' places and fights on enraged; the quest is met.
    if (BossController* w = partner(0)) {
        if (ES && w->stats()) w->takeBarSlots(*ES);
        w->stage = 2;
        w->cooldownDurationMin = std::max(0.0f, w->cooldownDurationMin - w->cooldownDurationMinus);
        w->cooldownDurationMax = std::max(0.0f, w->cooldownDurationMax - w->cooldownDurationMinus);
    }
    LevelQuest(*this).meet();
    animFloat("DeadType", 1);
}

void SkadiCont::wolfFell() {
    if (wolfFell_) return;
    wolfFell_ = true;
    LevelQuest(*this).fail();
    cooldownDurationMin /= kWolfDownDivisor;
    cooldownDurationMax /= kWolfDownDivisor;
}

// --- events -------------------------------------------------------------------------------------

void SkadiCont::STEP_SOUND() {
    if (busy()) return;
    playStep();
    if (cooldown) spawn(StepEffect, at(SpawnPos), object().rotation());
}

void SkadiCont::START_DUST() {
    SoundPlay(SlamSound);
    shake(0.2f, 0.4f);
}

void SkadiCont::STUNNED_DUST() {
    if (!Stunned) return;
    spawn(StepDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    shake(0.1f, 0.2f);
}

void SkadiCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    SoundPlay(DeadSlamSound);
    SoundPlay(BloodSound);
    shake(0.3f, 0.75f);
}

}  // namespace game
