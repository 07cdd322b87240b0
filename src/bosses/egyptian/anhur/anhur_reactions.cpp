// How Anhur's attacks follow one another and what hits and parries do to him: the chains his
// clips offer at ATTACK_AFTER, the end of an attack, the far table's charge, the quest's count
// of balance breaks in an ultimate, the ends of a stagger and a stun, and his fall.
#include <cmath>

#include "bosses/egyptian/anhur/anhur.h"
#include "combat/enemy_stats.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using A = AnhurCont;

// His chains, by the running attack: a near hero (within 60) or one in the middle reach (up to
// 105) draws the next link from that band's table; farther off the attack just ends. A flip
// keeps chaining up to the fourth attack of a combo, the others up to the second.
const ChainTable& chains() {
    const Band near = Band::upTo(A::kChainNear);
    const Band mid = {A::kChainNear, A::kChainMid};
    // After the lunge, 1..5 near: leaping volley, leaping strike, kunai fan, 4-5 flip; 1..3 in
    // the middle: shuriken, leaping strike, kunai fan.
    const ChoiceTable lungeNear = {
        {A::kLeapVolley, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}, {A::kFlip, 2}};
    const ChoiceTable lungeMid = {{A::kShuriken, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}};
    // After the shuriken, 1..6 near: lunge, volley, strike, kunai fan, 5-6 flip; 1..3 in the
    // middle: lunge, strike, kunai fan.
    const ChoiceTable shurikenNear = {
        {A::kLunge, 1}, {A::kLeapVolley, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}, {A::kFlip, 2}};
    const ChoiceTable shurikenMid = {{A::kLunge, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}};
    // After the kunai fan, 1..6 near: volley, strike, kunai fan, 4-6 flip; in the middle always
    // the leaping strike.
    const ChoiceTable fanNear = {
        {A::kLeapVolley, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}, {A::kFlip, 3}};
    const ChoiceTable fanMid = {{A::kLeapStrike, 1}};
    // After the flip, 1..4 near: lunge, volley, strike, kunai fan; in the middle: lunge, strike,
    // shuriken, kunai fan.
    const ChoiceTable flipNear = {
        {A::kLunge, 1}, {A::kLeapVolley, 1}, {A::kLeapStrike, 1}, {A::kKunaiFan, 1}};
    const ChoiceTable flipMid = {
        {A::kLunge, 1}, {A::kLeapStrike, 1}, {A::kShuriken, 1}, {A::kKunaiFan, 1}};
    // After a leap's landing, 1..5 near: lunge, shuriken, kunai fan, 4-5 flip; in the middle:
    // lunge, strike, shuriken, kunai fan.
    const ChoiceTable landNear = {
        {A::kLunge, 1}, {A::kShuriken, 1}, {A::kKunaiFan, 1}, {A::kFlip, 2}};
    const ChoiceTable landMid = {
        {A::kLunge, 1}, {A::kLeapStrike, 1}, {A::kShuriken, 1}, {A::kKunaiFan, 1}};
    static const ChainTable table = {
        {A::kLunge, 2, {{near, lungeNear}, {mid, lungeMid}}},
        {A::kShuriken, 2, {{near, shurikenNear}, {mid, shurikenMid}}},
        {A::kKunaiFan, 2, {{near, fanNear}, {mid, fanMid}}},
        {A::kFlip, 4, {{near, flipNear}, {mid, flipMid}}},
        {A::kLanding, 2, {{near, landNear}, {mid, landMid}}},
    };
    return table;
}

// The attacks ATTACK_OFF ends; the leaps end only through their landing.
constexpr int kEndable[] = {A::kLunge,    A::kShuriken, A::kKunaiFan,
                            A::kUltimate, A::kFlip,     A::kLanding};

}  // namespace

void AnhurCont::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    chainFrom(chains());
}

void AnhurCont::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEndable) ending = ending || attacking(a);
    if (!ending) return;
    for (int a : kEndable) setAttack(a, false);
    rot();
    drawRunType(2, kWalkAfterOff);  // walk or back off; a hero far off is walked at
    resumeLoop();                   // a back-off waits less
}

int AnhurCont::chooseFar() {
    int a = farTable.pick(world().random());
    if (a != kChargeChoice) return a;
    // The charge is a choice too: the loop runs on, charging, and a near attack ends it.
    setRunType(kCharge);
    comboNumber = 1;
    return 0;
}

void AnhurCont::onStopAction() {
    NonGround = false;
    restTimer_.reset();
}

bool AnhurCont::staggerImmune() const {
    // Balance damage never staggers him in a leap or in the dash; zero balance still stuns.
    return attacking(kLeapVolley) || attacking(kLeapStrike) || attacking(kUltimate);
}

// --- hits, parries and the quest ----------------------------------------------------------------

void AnhurCont::DMG(float Damage, float Balance, bool weight) {
    // A killing blow that empties his balance in the dash still counts: it can win the quest's
    // star with the hit that ends the fight.
    if (!Dead && ES && ES->health <= 0 && attacking(kUltimate) && ES->hasBalance() &&
        ES->balance <= 0)
        countBreak();
    BossController::DMG(Damage, Balance, weight);
}

void AnhurCont::onStun() {
    // A balance break by a hit or by a parry; it stops the dash, so each yields one count.
    if (attacking(kUltimate)) countBreak();
}

void AnhurCont::countBreak() {
    quest_.add(QuestCompleteStar.get(), HC.get());
}

// --- the ends of a stagger and a stun ------------------------------------------------------------

void AnhurCont::comeBack() {
    // Facing, a run type of all three (a charge too) and its wait; then the dash when due (no
    // wait here), else a counter at a hero within kCounterReach, 1..6: lunge, leaping volley,
    // leaping strike, 4-6 flip; else the loop.
    static const ChoiceTable counter = {
        {kLunge, 1}, {kLeapVolley, 1}, {kLeapStrike, 1}, {kFlip, 3}};
    reengage(3, kCounterReach, &counter);
}

// --- his other events ---------------------------------------------------------------------------

void AnhurCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kDeathShake, kDeathShakeTime);
}

}  // namespace game
