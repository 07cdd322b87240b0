// Anhur's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number). Steps a clip fires without an entry here do nothing.
#include <array>

#include "bosses/egyptian/anhur/anhur.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

// One shuriken of the fan: its tilt, whole degrees in [tiltLo, tiltHi], and the seconds
// between the plays of its whirr, a real draw in [cycleLo, cycleHi].
struct ShurikenRow {
    int tiltLo, tiltHi;
    float cycleLo, cycleHi;
};

// The fan widens with the stage: two shuriken, then three, then four. A range written with its
// larger bound first ("between -3 and -10") keeps its far end and leaves out the near one, so
// the first shuriken of a stage-1 fan always dips at least 4 degrees below level.
const std::array<ShurikenRow, 2> kStage1 = {{{-10, -4, 0.04f, 0.07f}, {0, 6, 0.06f, 0.1f}}};
const std::array<ShurikenRow, 3> kStage2 = {
    {{-8, -5, 0.04f, 0.07f}, {-3, 2, 0.06f, 0.1f}, {4, 11, 0.05f, 0.08f}}};
const std::array<ShurikenRow, 4> kStage3 = {
    {{-12, -9, 0.04f, 0.07f}, {-6, -3, 0.06f, 0.1f}, {2, 5, 0.05f, 0.08f}, {8, 11, 0.07f, 0.09f}}};

}  // namespace

void AnhurCont::ATTACK(int numb) {
    // Only the attacks the loop, a come-back or an ultimate may start. Any other number (the
    // kunai fan and the landing, which only a chain or the ground start, or a typo in a scene)
    // is ignored whole: stopping the loop for an attack that never runs would leave him
    // standing for good.
    if (numb != kLunge && numb != kLeapVolley && numb != kLeapStrike && numb != kShuriken &&
        numb != kUltimate && numb != kFlip)
        return;
    BossController::ATTACK(numb);
}

void AnhurCont::onAttack(int numb) {
    if (numb == kLeapVolley || numb == kLeapStrike) NonGround = false;
}

void AnhurCont::ATTACK_ACTION(int number) {
    if (attacking(kLunge)) lunge(number);
    if (attacking(kLeapVolley)) leapVolley(number);
    if (attacking(kLeapStrike)) leapStrike(number);
    if (attacking(kShuriken)) shurikenFan();
    if (attacking(kKunaiFan)) kunaiFan();
    if (attacking(kFlip)) flip(number);
    if (attacking(kUltimate)) dash(number);
}

// --- the attacks ------------------------------------------------------------------------------

void AnhurCont::lunge(int step) {
    if (step == 0 && SpawnPos) spawn(kunaiTriple, SpawnPos->position(), SpawnPos->rotation());
    if (step == 1) velocity(forward(rotateRight, kLungeRush));
    if (step == 2) velocity(forward(rotateRight, kLungeSlide));
}

void AnhurCont::leapVolley(int step) {
    if (step == 0) {
        velocity(forward(rotateRight, kVolleyLeapX, kVolleyLeapY));
        SoundPlay(JumpSound);
    }
    if (step == 1) {
        const eng::ObjectRef* points[] = {&SpawnPos,   &SpawnPos_1, &SpawnPos_2,
                                          &SpawnPos_3, &SpawnPos_4, &SpawnPos_5,
                                          &SpawnPos_6, &SpawnPos_7, &SpawnPos_8};
        for (int i = 0; i < volleyCount(); ++i) {
            const eng::ObjectRef& p = *points[i];
            if (p) spawn(kunai, p->position(), p->rotation());
        }
    }
    if (step == 2) NonGround = true;  // the next ground lands him
}

void AnhurCont::leapStrike(int step) {
    if (step == 0) velocity(forward(rotateRight, -kStrikeStepBack));
    if (step == 1) {
        velocity(forward(rotateRight, kStrikeLeapX, kStrikeLeapY));
        SoundPlay(JumpSound);
    }
    if (step == 2) NonGround = true;
}

void AnhurCont::shurikenFan() {
    if (!SpawnPos) return;
    const ShurikenRow* rows = stage <= 1   ? kStage1.data()
                              : stage == 2 ? kStage2.data()
                                           : kStage3.data();
    eng::Random& rnd = world().random();
    for (int i = 0; i < shurikenCount(); ++i) {
        const ShurikenRow& row = rows[i];
        float tilt = static_cast<float>(rnd.range(row.tiltLo, row.tiltHi + 1));
        eng::Object* s =
            spawn(suriken, SpawnPos->position(), eng::eulerDegrees({0, facingYaw(), tilt}));
        if (!s) continue;
        if (auto* a = s->getInChildren<eng::Animator>(); a && a->hasParameter("Speed"))
            a->setFloat("Speed", rnd.range(kShurikenSpeedMin, kShurikenSpeedMax));
        if (auto* c = s->getInChildren<PlaySoundCycle>())
            c->TimeCycle = rnd.range(row.cycleLo, row.cycleHi);
    }
}

void AnhurCont::kunaiFan() {
    if (!SpawnPos) return;
    eng::Random& rnd = world().random();
    for (int i = 0; i < kKunaiFanCount; ++i) {
        float tilt = static_cast<float>(rnd.range(kFanTiltMin, kFanTiltMax + 1));
        spawn(kunai, SpawnPos->position(), eng::eulerDegrees({0, facingYaw(), tilt}));
    }
    velocity(forward(rotateRight, -kKunaiFanRecoil));
}

void AnhurCont::flip(int step) {
    if (step == 0) {
        rot();
        // At a wall he faces out of it, so the flip backward leads away from the wall.
        if (r_wall) face(true);
        if (l_wall) face(false);
        velocity(forward(rotateRight, -kFlipKick));
    }
    if (step == 1) velocity(forward(rotateRight, -kFlipGlide));
}

void AnhurCont::dash(int step) {
    if (step == 0) velocity(forward(rotateRight, -kDashKick));
    if (step == 1) velocity(forward(rotateRight, -kDashGlide));
    if (step == 2) {
        // He turns his back on the hero (no turn with the hero straight above or below).
        measure();
        if (rangeToHero > 0) face(false);
        if (rangeToHero < 0) face(true);
    }
}

void AnhurCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

}  // namespace game
