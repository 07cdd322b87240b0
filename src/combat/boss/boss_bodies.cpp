// The boss skeleton's bodies: partners that share a level (who falls last, stretched waits, bar
// slots, a victory on a clock), dormant bodies that wake, and minions that stop with their
// master.
#include "combat/boss/boss_controller.h"

#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"

namespace game {

// --- partners -----------------------------------------------------------------------------

BossController* BossController::partner(size_t i) const {
    if (i >= partners.size() || !partners[i]) return nullptr;
    return partners[i]->get<BossController>();
}

bool BossController::partnerStands(size_t i) const {
    const BossController* p = partner(i);
    return p && p->isActiveAndEnabled() && !p->Dead;  // a dormant body is not in yet
}

bool BossController::partnerTurnFree(size_t i) const {
    return !partnerStands(i) || partner(i)->cooldown;
}

bool BossController::fallsLast() const {
    // A partner getting up again is not down: the fight goes on.
    for (size_t i = 0; i < partners.size(); ++i)
        if (const BossController* p = partner(i); p && (!p->Dead || p->rising())) return false;
    return true;
}

float BossController::stretchedWait(const WaitStretch& s) const {
    bool a = partnerStands(0), b = partnerStands(1);
    float f = a && b ? s.both : b ? s.second : a ? s.first : 1;
    return cooldownDuration * f;
}

void BossController::onDeath() {
    if (master) return;  // a minion awards nothing
    if (!fallsLast()) {
        animFloat("DeadType", 1);
        return;
    }
    if (LvlScript) victoryStars();
}

void BossController::takeBarSlots(const EnemyStats& other) {
    if (!ES) return;
    auto place = [](eng::Slider* mine, const eng::Slider* theirs) {
        if (!mine || !theirs) return;
        eng::Rect* to = mine->object().get<eng::Rect>();
        const eng::Rect* from = theirs->object().get<eng::Rect>();
        if (!to || !from) return;
        to->setAnchors(from->anchorMin, from->anchorMax);
        to->pivot = from->pivot;
        to->offsetMin = from->offsetMin;
        to->offsetMax = from->offsetMax;
        to->pos = from->pos;
    };
    place(ES->HealthBar.get(), other.HealthBar.get());
    place(ES->BalanceBar.get(), other.BalanceBar.get());
}

// --- a victory on a clock -------------------------------------------------------------------

void BossController::startVictoryClock(float bannerAt, float endAt) {
    if (victoryStep_ != 0) return;
    bannerAt_ = bannerAt;
    endAt_ = endAt;
    victoryTimer_.reset();
    victoryStep_ = 1;
}

void BossController::tickVictoryClock(float dt) {
    if (!victoryClockRunning()) return;
    victoryTimer_.t += dt;
    if (victoryStep_ == 1 && victoryTimer_.t >= bannerAt_) {
        victoryStep_ = 2;
        DEAD_VICTORY();
    }
    if (victoryStep_ == 2 && victoryTimer_.t >= endAt_) {
        victoryStep_ = 3;
        DEAD_END();
    }
}

// --- dormant bodies -------------------------------------------------------------------------

void BossController::created() {
    // Switched off in the scene: the body stands there dormant, out of reach of hits.
    if (!enabled()) holdIntake(true);
}

void BossController::onEnable() { holdIntake(false); }

void BossController::holdIntake(bool held) {
    auto* es = object().get<EnemyStats>();
    if (!es) return;
    if (held) {
        if (es->enabled()) {
            es->setEnabled(false);
            intakeHeld_ = true;
        }
    } else if (intakeHeld_) {
        intakeHeld_ = false;
        es->setEnabled(true);
    }
}

void BossController::wake(const char* startTrigger) {
    if (!dormant()) return;
    joinsMidFight = true;  // the fight is on: no pan, and its start starts only itself
    setEnabled(true);
    if (!startTrigger) return;
    if (auto* a = object().get<eng::Animator>(); a && a->hasParameter(startTrigger))
        a->setTrigger(startTrigger);
}

// --- minions --------------------------------------------------------------------------------

bool bodyDown(const eng::ObjectRef& body) {
    if (!body) return true;
    const BossController* c = body->get<BossController>();
    return c && c->Dead;
}

bool BossController::masterDown() const { return masterSeen_ && bodyDown(master); }

void BossController::followMaster() {
    if (master) masterSeen_ = true;
    if (stopped_ || Dead || !masterDown()) return;
    stopped_ = true;
    onMasterDown();
}

void BossController::onMasterDown() {
    StopAction();
    for (const eng::ObjectRef& hb : hitboxes)
        if (hb) hb->setActive(false);
    if (RB) RB->setVelocity({0, 0});
    if (ANIM) ANIM->setEnabled(false);  // no clip can start a blow again
}

}  // namespace game
