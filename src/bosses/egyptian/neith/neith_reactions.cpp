// What ends Neith's attacks and what hits do to her: the end of an attack, the traps that come on
// as she loses health, her death (the quest, the hall gone quiet, the stars), the quest that a
// ceiling gun fails, and the ends of a stagger and a stun.
#include <cmath>

#include "bosses/egyptian/neith/neith.h"
#include "bosses/egyptian/neith/neith_arena.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

constexpr int kAttacks[] = {NeithCont::kFireArrows,  NeithCont::kHangingArrows,
                            NeithCont::kScarabs,     NeithCont::kBounceArrow,
                            NeithCont::kPoisonArrow, NeithCont::kUltimate};

}  // namespace

void NeithCont::ATTACK_OFF() {
    if (busy() || !anyAttack()) return;
    for (int a : kAttacks) setAttack(a, false);
    // The ultimate's clip has ended its flight by now; should it not have, she comes down.
    ultFly = attack_Ultimate_1 = false;
    restoreGravity();
    rot();
    drawRunType(2);  // walk or back off
    resumeLoop();    // a back-off waits 1.6 times less
}

void NeithCont::onStopAction() { ultFly = attack_Ultimate_1 = false; }

// --- the traps ----------------------------------------------------------------------------------

void NeithCont::onHit() { switchTraps(); }

void NeithCont::switchTraps() {
    if (!ES) return;
    if (!spikesOn_ && ES->health <= kSpikesAt * ES->maxHealth) {
        spikesOn_ = true;
        for (const eng::ObjectRef* s : {&spikesGround_1, &spikesGround_2, &spikesGround_3})
            if (auto* a = *s ? (*s)->get<eng::Animator>() : nullptr) a->setEnabled(true);
    }
    if (!ceilGunOn_ && ES->health <= kGunsAt * ES->maxHealth) {
        ceilGunOn_ = true;
        for (const eng::ObjectRef* g : {&ceilGun_1, &ceilGun_2})
            if (auto* gun = *g ? (*g)->get<NeithCeilGun>() : nullptr) gun->switchOn();
    }
}

// --- death and the quest ------------------------------------------------------------------------

void NeithCont::onDeath() {
    LevelQuest(*this).meet();  // unless a gun has fired (or it is met already)
    stopArena();
    BossController::onDeath();  // the stars, the music off
}

void NeithCont::stopArena() {
    for (const eng::ObjectRef* s : {&spikesGround_1, &spikesGround_2, &spikesGround_3})
        if (auto* spikes = *s ? (*s)->get<NeithSpikes>() : nullptr) spikes->stop();
    for (const eng::ObjectRef* g : {&ceilGun_1, &ceilGun_2})
        if (auto* gun = *g ? (*g)->get<NeithCeilGun>() : nullptr) gun->Active = false;
    // What she put into the hall ends with her: a scarab or an arrow still on its way would hurt
    // a hero who has won, and could fell him before the end panel.
    for (const eng::ObjectRef& s : shots_)
        if (s) world().destroy(s.get());
    shots_.clear();
}

void NeithCont::QUEST_FAIL() { LevelQuest(*this).fail(); }

// --- the ends of a stagger and a stun -----------------------------------------------------------

void NeithCont::comeBack() {
    rot();
    drawRunType(2);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    eng::Random& rnd = world().random();
    // A hero within reach draws a shot three times in four: 1..4 fire arrows, hanging arrows,
    // scarabs, poison arrow (the near table).
    if (std::fabs(rangeToHero) <= kCounterReach && rnd.range(1, 101) <= kCounterChance)
        ATTACK(chooseNear());
    else
        cooldown = true;
}

void NeithCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kDeathShake, kDeathShakeTime);
}

}  // namespace game
