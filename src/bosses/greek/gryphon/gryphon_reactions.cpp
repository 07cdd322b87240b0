// What hits and parries do to the Gryphon: the counter a parried lunge or explosion brings, how
// it comes back after a stagger or a stun, its stages, the quest and its fall.
#include <cmath>

#include "bosses/greek/gryphon/gryphon.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_damage.h"
#include "hero/hero_controller.h"

namespace game {

void Gryphon::Parried(float blnce, bool parry, float staminaDmg) {
    if (!busy() && !changingBar()) {
        // A parry or block of the lunge before its second push, or of the explosion, outside
        // the last stage marks the counter; any other only costs balance.
        bool counterable = (attacking(kLunge) && !attack_1_NoParry) || attacking(kExplosion);
        parriedType = stage < 3 && counterable ? 1 : 0;
    }
    bool explosion = attacking(kExplosion), reeling = DmgTaken;
    ParryableBoss::Parried(blnce, parry, staminaDmg);
    if (!reeling && DmgTaken && explosion) animFloat("dType", 3);  // the explosion's own reel
    // A parried or blocked burst is spent, as a parried swing is: it hurts no more.
    if (burst_)
        if (auto* ed = burst_->get<EnemyDamage>()) ed->Parried = true;
}

bool Gryphon::staggerImmune() const {
    // In the air its balance damage only adds up.
    return attacking(kBackJump) || attacking(kVolley) || attacking(kUltimate);
}

void Gryphon::onStage(int newStage) { animFloat("Stage", static_cast<float>(newStage)); }

void Gryphon::onStopAction() {
    attack_1_NoParry = false;
    NonGround = false;
    wallWaived_ = false;
}

void Gryphon::afterStagger() { reengage(parriedType == 1, false); }

void Gryphon::afterStun() { reengage(false, true); }

void Gryphon::reengage(bool counter, bool fromStun) {
    rot();
    int t = world().random().range(kWalk, kBackOff + 1);
    if (fromStun && std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;  // a far hero is walked at
    setRunType(t);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    measure();
    if (std::fabs(rangeToHero) <= kReengageReach) {
        eng::Random& rnd = world().random();
        // The counter: the ball, the back jump or the volley, a third each.
        int next = counter ? rnd.range(kBall, kVolley + 1) : rnd.range(kLunge, kExplosion + 1);
        openChain(next);
    } else {
        cooldown = true;
    }
    if (!fromStun) parriedType = 0;  // a stun's end leaves the mark as it is
}

void Gryphon::onDeath() {
    LevelQuest(*this).meet();  // before the stars: the quest star is one of them
    BossController::onDeath();
}

void Gryphon::DEAD_DUST(int /*fall*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kSlamShake.strong, kSlamShake.time);
}

}  // namespace game
