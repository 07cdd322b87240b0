// How Ammit's attacks follow one another and what hits, its death and the hero's jumps do: the
// chains its clips offer at ATTACK_AFTER, the end of an attack, the rain
// that holds back chains and further rains, the ends of a stagger and a stun, the quest, and
// its dusts.
#include "bosses/egyptian/ammit/ammit.h"
#include "combat/boss/level_quest.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using A = AmmitCont;

// Its chains by the running attack, for a near hero (within 60) or one in the mid reach (60 to
// 110); farther off the attack just ends. Each link of a chain clears the attack that runs,
// whichever it is, and starts the next. A combo is at most three attacks: the first link comes
// at combo 1, the second at combo 2. `afterLeap` picks the landing's first entry: after the
// leap it jumps back, after a back jump it leaps.
ChainTable makeChains(bool afterLeap) {
    const Band near = Band::upTo(A::kChainNear);
    const Band mid = {A::kChainNear, A::kChainMid};
    // After a spit, the fountain or the poison ring, near and only as the first link, three
    // times in four, 1..4: leap slam, dash, 3-4 back jump; in the mid reach always the lunge.
    const ChoiceTable spitNear = {{A::kLeapSlam, 1}, {A::kDash, 1}, {A::kBackJump, 2}};
    const ChoiceTable spitMid = {{A::kLunge, 1}};
    // After the dash, 1..6 near: leap slam, ball burst, fountain, poison burst, 5-6 back jump;
    // 1..6 in the mid reach: ball burst, fountain, poison burst, 4-6 lunge.
    const ChoiceTable dashNear = {{A::kLeapSlam, 1}, {A::kBallBurst, 1}, {A::kFountain, 1},
                                  {A::kPoisonBurst, 1}, {A::kBackJump, 2}};
    const ChoiceTable dashMid = {
        {A::kBallBurst, 1}, {A::kFountain, 1}, {A::kPoisonBurst, 1}, {A::kLunge, 3}};
    // After the lunge, 1..7 near: leap slam, ball burst, fountain, poison burst, lunge, 6-7
    // back jump; 1..3 in the mid reach: ball burst, fountain, poison burst.
    const ChoiceTable lungeNear = {{A::kLeapSlam, 1},    {A::kBallBurst, 1}, {A::kFountain, 1},
                                   {A::kPoisonBurst, 1}, {A::kLunge, 1},     {A::kBackJump, 2}};
    const ChoiceTable lungeMid = {{A::kBallBurst, 1}, {A::kFountain, 1}, {A::kPoisonBurst, 1}};
    // After a landing, 1..5 near: the other leap, ball burst, fountain, dash, poison burst; 1..6
    // in the mid reach: ball burst, fountain, poison burst, 4-6 lunge.
    const ChoiceTable landNear = {{afterLeap ? A::kBackJump : A::kLeapSlam, 1},
                                  {A::kBallBurst, 1},
                                  {A::kFountain, 1},
                                  {A::kDash, 1},
                                  {A::kPoisonBurst, 1}};
    const ChoiceTable landMid = dashMid;

    return {
        // Rules 1 and 2: the spits, near at combo 1 (75 %), mid up to combo 2.
        {A::kBallBurst, 1, {{near, spitNear, 75}, {mid, spitMid}}},
        {A::kFountain, 1, {{near, spitNear, 75}, {mid, spitMid}}},
        {A::kPoisonBurst, 1, {{near, spitNear, 75}, {mid, spitMid}}},
        {A::kBallBurst, 2, {{mid, spitMid}}},
        {A::kFountain, 2, {{mid, spitMid}}},
        {A::kPoisonBurst, 2, {{mid, spitMid}}},
        // Rules 3 and 4: the dash, near always as the first link and one time in two as the
        // second; mid always.
        {A::kDash, 1, {{near, dashNear}, {mid, dashMid}}},
        {A::kDash, 2, {{near, dashNear, 50}, {mid, dashMid}}},
        // Rules 5 and 6: the lunge, near always as the first link and three times in four as
        // the second; mid always.
        {A::kLunge, 1, {{near, lungeNear}, {mid, lungeMid}}},
        {A::kLunge, 2, {{near, lungeNear, 75}, {mid, lungeMid}}},
        // Rules 7 and 8: the landing state.
        {A::kLanding, 2, {{near, landNear}, {mid, landMid}}},
    };
}

const ChainTable& chainsAfterLeap() {
    static const ChainTable t = makeChains(true);
    return t;
}
const ChainTable& chainsAfterBackJump() {
    static const ChainTable t = makeChains(false);
    return t;
}

// The attacks ATTACK_OFF ends; the back jump ends only through its landing (and the leap's clip
// leaves it to its landing too).
constexpr int kEndable[] = {A::kLeapSlam,    A::kBallBurst, A::kFountain, A::kDash,
                            A::kPoisonBurst, A::kLunge,     A::kUltimate, A::kLanding};

}  // namespace

void AmmitCont::ATTACK_AFTER() {
    // No chain while it reels, while the hero is hurt or while its rain still falls.
    if (busy() || heroHurt() || AmmitUltBallsCurrent) return;
    chainFrom(groundingType == 0 ? chainsAfterLeap() : chainsAfterBackJump());
}

void AmmitCont::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEndable) ending = ending || attacking(a);
    if (!ending) return;
    for (int a : kEndable) setAttack(a, false);
    rot();
    restoreGravity();
    drawRunType(2, kWalkAfterOff);  // walk or back off; a hero far off is walked at
    resumeLoop();                   // a back-off waits less
}

void AmmitCont::onStopAction() {
    NonGround = false;
}

bool AmmitCont::staggerImmune() const {
    // Balance damage never staggers it in the leap slam or while it casts the rain; zero
    // balance still stuns.
    return attacking(kLeapSlam) || attacking(kUltimate);
}

BossController::UltimateGate AmmitCont::ultimateGate() const {
    // One rain at a time: the next mark keeps until the last rain has gone.
    return AmmitUltBallsCurrent ? UltimateGate::Wait : UltimateGate::Open;
}

// --- the ends of a stagger and a stun ------------------------------------------------------------

void AmmitCont::comeBack() {
    // Facing, a run type of all three (a charge too) and its wait; then the rain when due (no
    // wait here), else a counter at a hero within kCounterReach, 1..8: leap slam, ball burst,
    // fountain, dash, poison burst, 6-8 back jump; else the loop.
    static const ChoiceTable counter = {{kLeapSlam, 1},    {kBallBurst, 1}, {kFountain, 1},
                                        {kDash, 1},        {kPoisonBurst, 1}, {kBackJump, 3}};
    reengage(3, kCounterReach, &counter);
}

// --- the quest and the death --------------------------------------------------------------------

void AmmitCont::QUEST_FAIL() {
    LevelQuest(*this).fail();  // once: a met or failed quest stays as it is
}

void AmmitCont::onDeath() {
    // A fight won without a jump meets the quest before the stars are set.
    LevelQuest(*this).meet();
    BossController::onDeath();
}

// --- its dusts ------------------------------------------------------------------------------------

void AmmitCont::GROUNDING_DUST() {
    if (SpawnPos) spawn(GroundDust, SpawnPos->position(), object().rotation());
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kSlamShake, kSlamShakeTime);
}

void AmmitCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kSlamShake, kSlamShakeTime);
}

}  // namespace game
