// Alyosha's attacks: what each step of each clip does, his single combo link, the end of an
// attack, and the dusts of his stun and fall.
#include <algorithm>
#include <cmath>

#include "bosses/slavic/bogatyrs/alyosha.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void AlyoshaCont::ATTACK(int numb) {
    // Only his four start from the loop; the dash and its strike grow out of attack 1.
    if (numb < kSlamDash || numb > kUltimate) return;
    BossController::ATTACK(numb);
}

void AlyoshaCont::ATTACK_ACTION(int number) {
    if (attacking(kSlamDash)) slamDash(number);
    if (attacking(kDashStrike)) dashStrike(number);
    if (attacking(kLeapBlade)) leapBlade(number);
    if (attacking(kLightLine)) lightLine(number);
    // The ultimate acts through its clip and hitboxes alone.
}

void AlyoshaCont::slamDash(int step) {
    if (step == 1) {
        // The slam's dust only shows: it is given no hero.
        if (AttackSlam) world().instantiate(*AttackSlam, pointOr(SpawnPos), object().rotation());
        SoundPlay(AttackSlamSound);
        shake(kSlamShake);
    } else if (step == 0) {
        setAttack(kSlamDash, false);
        setAttack(kDash, true);  // the dash runs until the strike's first step
    }
}

void AlyoshaCont::dashStrike(int step) {
    if (step == 0) {
        setAttack(kDash, false);
        push(forward(rotateRight, kStrikeStep));
    } else if (step == 1) {
        push(forward(rotateRight, kStrikeLunge));
    }
}

void AlyoshaCont::leapBlade(int step) {
    measure();
    const float d = rangeToHero;
    if (step == 0) {
        push({std::clamp(kLeapAim * d, -kLeapMaxX, kLeapMaxX), kLeapRise});
        if (Shadow) Shadow->setActive(false);
        SoundPlay(JumpSound);
        rot();
    } else if (step == 1) {
        push({std::clamp(kDiveAim * kLeapAim * d, -kDiveMaxX, kDiveMaxX), -kDiveFall});
    } else if (step == 2) {
        spawn(Blade, pointOr(SpawnPos), object().rotation());
        SoundPlay(BladeCast);
    }
}

void AlyoshaCont::lightLine(int step) {
    if (step == 0) {
        push(forward(rotateRight, kLineStep1));
    } else if (step == 1) {
        push(forward(rotateRight, kLineStep2));
    } else if (step == 2) {
        push(forward(rotateRight, kLineStep3));
        eng::Vec3 at = pointOr(SpawnPos);
        const float dir = rotateRight ? 1.0f : -1.0f;
        for (int k = 0; k < kLineFlashes; ++k)
            spawn(LightExp, {at.x + dir * kLineSpacing * static_cast<float>(k), at.y, at.z},
                  object().rotation());
        if (AttackSlam) world().instantiate(*AttackSlam, at, object().rotation());
        SoundPlay(AttackSlamSound);
        shake(kLineShake);
        SoundPlay(BladeCast);
    }
}

// --- his combo link ---------------------------------------------------------------------------

void AlyoshaCont::link(int from, int to) {
    chainInto(from, to);  // faces the hero, stops the body, one more in the chain
}

void AlyoshaCont::ATTACK_AFTER() {
    if (busy() || heroHurt() || comboNumber >= 2 || !alone()) return;
    measure();
    const float d = rangeToHero, f = along();
    if (attacking(kDashStrike)) {
        if (f >= 0 && std::fabs(d) <= kStrikeNear)
            link(kDashStrike, kLightLine);
        else if (f < 0 && std::fabs(d) <= kStrikeBehind)
            link(kDashStrike, kLeapBlade);
        if (!attacking(kDashStrike)) setAttack(kDash, false);
    } else if (attacking(kLeapBlade)) {
        if (std::fabs(d) <= kLeapNear) link(kLeapBlade, kLightLine);
    } else if (attacking(kLightLine)) {
        if (std::fabs(d) >= kLineFar) link(kLightLine, kSlamDash);
    }
}

void AlyoshaCont::ATTACK_OFF() {
    if (busy()) return;
    if (!attacking(kDashStrike) && !attacking(kLeapBlade) && !attacking(kLightLine) &&
        !attacking(kUltimate))
        return;
    for (int a : {kDashStrike, kLeapBlade, kLightLine, kUltimate, kDash}) setAttack(a, false);
    rot();
    drawRunType(2);  // walk or back off, evenly
    resumeLoop();    // a back-off waits less
}

// --- dusts ------------------------------------------------------------------------------------

void AlyoshaCont::STUNNED_DUST() {
    if (!Stunned && !Dead) return;
    if (StunDust) world().instantiate(*StunDust, pointOr(SpawnPos), object().rotation());
    if (HC) {
        SoundPlay(HC->Grounding);
        SoundPlay(step_1);
        SoundPlay(step_2);
        SoundPlay(step_3);
    }
    shake(kStunShake);
}

void AlyoshaCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(AttackSlamSound);
    shake(kDeadShake);
}

}  // namespace game
