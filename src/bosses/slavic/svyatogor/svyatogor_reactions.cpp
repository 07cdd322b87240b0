// What hits, parries and broken balance do to Svyatogor: the wind effect sets by health, the
// quest count of balance breaks, and the dusts and sounds of his stagger, stun, death and steps.
#include "bosses/slavic/svyatogor/svyatogor.h"
#include "combat/enemy_stats.h"
#include "combat/utility/scene_change.h"
#include "hero/hero_controller.h"

namespace game {

void Svyatogor::onHit() {
    // Each effect set comes on once, the first time health falls to its mark; one hit may pass
    // both marks.
    if (!ES) return;
    wind_.passed(ES->health, ES->maxHealth, [this](int mark) {
        scenery::show(mark == 0 ? Hp_50_Effects : Hp_30_Effects, true);
    });
}

void Svyatogor::onStun() {
    quest_.add(QuestCompleteStar.get(), HC.get());
}

void Svyatogor::onStopAction() {
    attack_5_NonGround = attack_6_NonGround = false;
}

void Svyatogor::DMG_TAKEN_DUST() {
    if (DmgTaken) slamDust();
}

void Svyatogor::DMG_TAKEN_WIND_DELYAY() {
    if (hp50()) SoundPlay(WindDelay);
}

void Svyatogor::STUNNED_DUST() {
    if (!Stunned) return;
    spawnDust(Dust, pointOr(SpawnPos), true);  // his collapse hurts a hero standing by
    SoundPlay(SlamSound);
    shake(kDustShake);
}

void Svyatogor::DEAD_DUST(int numb) {
    if (numb == 1) {
        SoundPlay(SlamBigSound);
        shake(kDeathBigShake);
    } else if (numb == 0) {
        SoundPlay(SlamSound);
        shake(kDustShake);
    }
}

void Svyatogor::STEP_SOUND() {
    // His steps shake the ground even while he reels.
    if (Stunned || Dead) return;
    playStep();
    smoke(pointOr(SpawnPos));
}

}  // namespace game
