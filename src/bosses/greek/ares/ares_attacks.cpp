// Ares's attacks: what each step of their clips does (ATTACK_ACTION), one function per attack,
// and the war cry of his ultimate that wakes a group of warriors.
#include <algorithm>
#include <cmath>

#include "bosses/greek/ares/ares.h"
#include "bosses/greek/ares/ares_shield.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void AresCont::onAttack(int numb) {
    if (numb == kJumpSlam) attack_3_ONGROUNDTEST = false;
    if (numb == kUltimate) criedOut_ = false;
}

void AresCont::ATTACK_ACTION(int number) {
    measure();
    // The step of the running attack: one attack runs at a time.
    if (attacking(kThrust)) thrust(number);
    else if (attacking(kSwing)) swing();
    else if (attacking(kSwingDash)) swingDash(number);
    else if (attacking(kJumpSlam)) jumpSlam(number);
    else if (attacking(kLunge)) lunge(number);
    else if (attacking(kThrow)) throwShield();
    else if (attacking(kBackJump)) backJump(number);
    else if (attacking(kUltimate)) ultimateCry();
}

// Two steps in behind the spear; from step 3 on a parry no longer staggers him (step 2, at the
// clip's start, clears that mark).
void AresCont::thrust(int step) {
    if (step == 0) push(forward(rotateRight, kThrustStep1).x);
    if (step == 1) push(forward(rotateRight, kThrustStep2).x);
    if (step == 2) attack_1_NOTPARRY = false;
    if (step == 3) attack_1_NOTPARRY = true;
}

void AresCont::swing() { push(forward(rotateRight, kSwingStep).x); }

void AresCont::swingDash(int step) {
    if (step == 0) push(forward(rotateRight, kDashRush).x);
    if (step == 1) push(forward(rotateRight, kDashSlide).x);
}

void AresCont::jumpSlam(int step) {
    if (step == 0) {
        // The leap: aimed at the hero, at most kLeapMaxX either way.
        push(std::clamp(kLeapAim * rangeToHero, -kLeapMaxX, kLeapMaxX), kLeapRise);
        if (Shadow) Shadow->setActive(false);
        SoundPlay(JumpSound);
        rot();
    }
    if (step == 1) {
        // The dive, shield first, at the hero; never back the way he came.
        float v = std::clamp(kDiveAim * rangeToHero, -kDiveMaxX, kDiveMaxX);
        if ((rotateRight && v < 0) || (!rotateRight && v > 0)) v = 0;
        push(v, -kDiveFall);
        attack_3_ONGROUNDTEST = true;
        SoundPlay(Attack_3_PushSound);
    }
}

void AresCont::lunge(int step) {
    if (step == 0) {
        // At the hero, but at least kLungeMin forward.
        const float aim = kLungeAim * rangeToHero;
        push(rotateRight ? std::max(aim, kLungeMin) : std::min(aim, -kLungeMin));
        SoundPlay(JumpSound);
    }
    if (step == 1) push(forward(rotateRight, kLungeSlide).x);
    if (step == 2) push(forward(rotateRight, kLungeFollow).x);
}

void AresCont::throwShield() {
    // One shield to throw: a clip that fires its step twice throws it once.
    if (!holdsShield()) return;
    eng::Object* copy = spawn(ShieldMissile, Shield->position(), object().rotation());
    if (copy) {
        if (auto* s = copy->get<AresShield>()) {
            s->Ares = object().ref();
            s->hero = ES ? ES->hero : eng::ObjectRef();
        }
        shieldCopyIs(copy);
    }
    Shield->setActive(false);
    if (ShieldSpine) ShieldSpine->setActive(false);
    SoundPlay(ShieldThrowSound);
    push(forward(rotateRight, kThrowStep).x);
}

void AresCont::backJump(int step) {
    if (step == 0) {
        // Against a wall behind him he turns from it first, so the jump leaves it.
        if (r_wall && !rotateRight) face(true);
        if (l_wall && rotateRight) face(false);
        push(forward(rotateRight, -kBackJumpPush).x);
    }
    if (step == 1) push(forward(rotateRight, -kBackJumpSlide).x);
}

// The war cry. Each ultimate wakes the next group that is still asleep, so an ultimate whose
// first mark a single hit skipped still brings its warriors; a cry whose clip calls its step
// twice wakes one group.
void AresCont::ultimateCry() {
    if (criedOut_) return;
    criedOut_ = true;
    if (groupsWoken_ < kGroups) {
        const size_t first = static_cast<size_t>(groupsWoken_ * kGroupSize);
        for (size_t i = first; i < first + kGroupSize && i < Warriors.size(); ++i)
            if (Warriors[i] && !Warriors[i]->activeSelf()) Warriors[i]->setActive(true);
        ++groupsWoken_;
    }
    agrDamageNumber = 0;
    NotAgr = true;
    setRunType(kBackOff);
}

}  // namespace game
