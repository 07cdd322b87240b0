// Loki's chains: the follow-ups at ATTACK_AFTER, the choices at the landings of the jump attack
// and the back jump, the end of an attack, and the blow that answers a stagger or a stun.
#include <cmath>

#include "bosses/norse/loki/loki.h"
#include "engine/physics/rigidbody.h"

namespace game {

namespace {

using L = LokiCont;

// The follow-ups, for a hero within 60 and a combo number of at most 3 (the rows are tried in
// order, the first whose attack runs and whose cap holds decides):
//   after the blink strike or the backward dash, 60 times in 100: the roll, the back jump, the
//     jump attack or the ring (only the first two from the second link on);
//   after the fire ring, 50 times in 100: the roll or the back jump, and nothing after that;
//   after the roll: the blink strike, the leap, the lava roll (twice as likely) or the back
//     jump; from the second link the back jump drops out, from the third the lava roll too;
//   after the lava dash or the lava roll: the back jump or the roll.
const ChainTable& chains() {
    const Band near = Band::upTo(L::kChainReach);
    const ChoiceTable openers = {{L::kRoll, 1}, {L::kBackJump, 1}, {L::kJump, 1}, {L::kRing, 1}};
    const ChoiceTable away = {{L::kRoll, 1}, {L::kBackJump, 1}};
    const ChoiceTable afterRoll = {
        {L::kBlink, 1}, {L::kLeap, 1}, {L::kLavaRoll, 2}, {L::kBackJump, 1}};
    const ChoiceTable afterRoll2 = {{L::kBlink, 1}, {L::kLeap, 1}, {L::kLavaRoll, 2}};
    const ChoiceTable afterRoll3 = {{L::kBlink, 1}, {L::kLeap, 1}};
    const ChoiceTable afterLava = {{L::kBackJump, 1}, {L::kRoll, 1}};
    static const ChainTable table = {
        {L::kBlink, 1, {{near, openers}}, L::kBlinkChainChance},
        {L::kBlink, 3, {{near, away}}, L::kBlinkChainChance},
        {L::kLeapDash, 1, {{near, openers}}, L::kBlinkChainChance},
        {L::kLeapDash, 3, {{near, away}}, L::kBlinkChainChance},
        {L::kRing, 3, {{near, away}}, L::kRingChainChance},
        {L::kRoll, 1, {{near, afterRoll}}},
        {L::kRoll, 2, {{near, afterRoll2}}},
        {L::kRoll, 3, {{near, afterRoll3}}},
        {L::kLavaDash, 3, {{near, afterLava}}},
        {L::kLavaRoll, 3, {{near, afterLava}}},
    };
    return table;
}

// Landing from the back jump near the hero (within 60, combo below 5): a draw 1..6 (1..5 from
// the second link): the blink strike, the leap, the jump attack, the loop (two in six) or the
// roll. 0 is the loop.
const ChoiceTable& backJumpFirst() {
    static const ChoiceTable t = {
        {L::kBlink, 1}, {L::kLeap, 1}, {L::kJump, 1}, {0, 2}, {L::kRoll, 1}};
    return t;
}
const ChoiceTable& backJumpLater() {
    static const ChoiceTable t = {{L::kBlink, 1}, {L::kLeap, 1}, {L::kJump, 1}, {0, 2}};
    return t;
}

// Landing from the jump attack near the hero (within 45): a draw 1..4: the loop (two in four),
// the back jump or the roll.
const ChoiceTable& jumpLandingTable() {
    static const ChoiceTable t = {{0, 2}, {L::kBackJump, 1}, {L::kRoll, 1}};
    return t;
}

// The blow that answers a stagger or a stun near the hero (within 55): a draw 1..8.
const ChoiceTable& counters() {
    static const ChoiceTable t = {{L::kBlink, 1}, {L::kLeap, 1},     {L::kJump, 1},
                                  {L::kRing, 1},  {L::kBackJump, 2}, {L::kRoll, 2}};
    return t;
}

// The attacks that end at ATTACK_OFF (the leap, the jump attack and the back jump end at their
// landings, the ultimate's run in its next pass).
constexpr int kEndAtOff[] = {L::kBlink, L::kLeapDash, L::kLavaDash, L::kRing, L::kRoll,
                             L::kLavaRoll};

}  // namespace

void LokiCont::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    bool ring = attacking(kRing);
    if (chainFrom(chains()) && ring) comboNumber = kChainsEnded;  // the ring's link is the last
}

void LokiCont::ATTACK_OFF() {
    if (busy()) return;
    if (attacking(kUltRun)) {
        nextPass();
        return;
    }
    bool ending = false;
    for (int a : kEndAtOff) ending = ending || attacking(a);
    if (!ending) return;
    for (int a : kEndAtOff) setAttack(a, false);
    animFloat("Attack_3_Type", 0);
    rot();
    restoreGravity();
    drawRunType(2, kChainReach);  // walk or back off; a hero far off is walked at
    resumeLoop();                 // a back-off waits less
}

void LokiCont::resumeWithDraw(int kinds) {
    drawRunType(kinds);
    resumeLoop();
}

// --- landing choices --------------------------------------------------------------------------

void LokiCont::jumpLanding() {
    setAttack(kJump, false);
    animFloat("Attack_3_Type", 0);
    attack_3_NonGround = false;
    STOP_VELOCITY();
    rot();
    if (std::fabs(rangeToHero) > kJumpChainReach) {
        resumeWithDraw(3);
        return;
    }
    ++comboNumber;
    int next = jumpLandingTable().pick(world().random());
    if (next)
        ATTACK(next);
    else
        resumeWithDraw(2);
}

void LokiCont::backJumpLanding() {
    setAttack(kBackJump, false);
    BackJump_NonGround = false;
    STOP_VELOCITY();
    rot();
    if (std::fabs(rangeToHero) > kChainReach || comboNumber >= kBackJumpCap) {
        resumeWithDraw(3);
        return;
    }
    const ChoiceTable& t = comboNumber >= 2 ? backJumpLater() : backJumpFirst();
    ++comboNumber;
    int next = t.pick(world().random());
    if (next)
        ATTACK(next);
    else
        resumeWithDraw(3);
}

// --- after a stagger or a stun ----------------------------------------------------------------

void LokiCont::afterStagger() {
    // Face the hero and draw any of the three run types; the ultimate of the band his health is
    // in if it is still to come; else a blow at once for a hero within 55, or the loop.
    reengage(3, kCounterReach, &counters());
}

}  // namespace game
