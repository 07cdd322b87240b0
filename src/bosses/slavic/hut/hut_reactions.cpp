// What hits and parries do to the hut: its stun takes a third of its health and raises its
// stage, its death is decided in the stun, the witch's entry, the end of the level split
// between the two bodies, and the slime quest.
#include <cmath>
#include <string>

#include "bosses/slavic/hut/hut.h"
#include "bosses/slavic/hut/witch.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/widgets.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

void IzbaCont::bodyCollider(bool on) {
    if (auto* box = object().get<eng::BoxCollider2D>()) box->setEnabled(on);
}

void IzbaCont::DMG(float Damage, float Balance, bool weight) {
    bool wasStunned = Stunned;
    BossController::DMG(Damage, Balance, weight);
    // A stun by a hit: no further blow reaches it until the stun ends.
    if (!wasStunned && Stunned) bodyCollider(false);
}

void IzbaCont::STUN_DUST() {
    if (!ES) return;
    float third = ES->maxHealth / 3;
    ES->healthChange(-third, 0);
    if (HS && HS->StrongDamageText) {
        eng::Object* parent =
            HS->WorldCanvasSpawnParent ? HS->WorldCanvasSpawnParent->parent() : nullptr;
        eng::Vec3 at = ES->DamagePosition ? ES->DamagePosition->position() : object().position();
        eng::Object& n =
            world().instantiate(*HS->StrongDamageText, at, eng::Quat(1, 0, 0, 0), parent);
        if (auto* t = n.getInChildren<eng::Text>(true))
            t->setText("-" + std::to_string(static_cast<int>(std::lround(third))));
    }
    if (ES->health <= 0) {
        showBars(false);
        // The witch's bars move into the hut's slots (at her start, if she has not yet come).
        if (BabaCont* b = witch(); b && !b->Dead && b->stats()) b->takeBarSlots(*ES);
    }
    if (stage < 3) {
        ++stage;
        cooldownDurationMin /= kStageWaitDivisor;
        cooldownDurationMax /= kStageWaitDivisor;
        TimeAttackMin /= kStageVolleyDivisor;
        TimeAttackMax /= kStageVolleyDivisor;
    }
    if (StunDust) spawn(StunDust, object().position(), object().rotation());
    SoundPlay(SlamSound);
    SoundPlay(SlamSound);
    shake(kStunShake);
}

void IzbaCont::DEAD_CHECK() {
    if (!Dead && diesInStun()) {
        Dead = true;
        if (ANIM) ANIM->setEnabled(false);
        if (witchDown()) endOfLevel();
    }
    if (ES && ES->health <= ES->maxHealth / 3 && Baba && !Baba->activeSelf() && !witchDown())
        witchEnters();
}

void IzbaCont::afterStun() {
    bodyCollider(true);
    // A hit after DEAD_CHECK may have emptied its health: it dies now rather than fight on at
    // nothing, out of reach of every blow.
    if (ES && ES->health <= 0) {
        Stunned = true;
        DEAD_CHECK();
        Stunned = false;
        if (Dead) return;
    }
    rot();
    drawRunType(3, kWalkAfterOff);
    cooldownDuration = drawRunWait();
    if (std::fabs(rangeToHero) > kStunReach) {
        cooldownTimer = 0;
        cooldown = true;
        return;
    }
    static constexpr int kAnswers[] = {kSlam, kCharge, kStomp, kBackJump};
    openChain(kAnswers[world().random().range(0, 4)]);
}

void IzbaCont::witchEnters() {
    eng::Object& b = *Baba;
    if (IzbaHouseFront) IzbaHouseFront->setActive(true);
    eng::Vec3 p = b.position();
    float x = object().position().x + (rotateRight ? kWitchBeside : -kWitchBeside);
    b.setPosition(eng::Vec3{x, p.y, p.z});
    if (BabaCont* w = witch(); w && !rotateRight) {
        w->rotateRight = false;
        w->face(false);
    }
    b.setActive(true);
}

void IzbaCont::endOfLevel() {
    victoryStars();
    if (BabaCont* b = witch()) b->endSpawns();
    endSpawns();
    DeadEND = true;
    // The banner at once, the end panel after kEndPanelAfter (both not if the hero is dead).
    startVictoryClock(0, kEndPanelAfter);
}

void IzbaCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    shake(kDeadDustShake);
}

void IzbaCont::STEP_SOUND() {
    if (Stunned || Dead) return;
    playStep();
    if (HC && HC->OnGroundSmoke)
        world().instantiate(*HC->OnGroundSmoke, pointOr(SpawnPos), object().rotation());
}

void IzbaCont::SLIME_KILL() {
    quest_.add(QuestCompleteStar.get(), HC.get());
}

}  // namespace game
