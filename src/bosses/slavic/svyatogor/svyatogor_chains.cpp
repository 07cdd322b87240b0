// How Svyatogor's attacks follow one another: the chains his clips offer at ATTACK_AFTER, the
// rear strike at ATTACK_3_AFTER, and the end of an attack at ATTACK_OFF.
#include "bosses/slavic/svyatogor/svyatogor.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// His chains: a hero near (within kChainNear) or far (kChainFar and more) gets the next attack
// from that row's table while the chain has at most the row's number of blows.
const ChainTable& chains() {
    using S = Svyatogor;
    const Band near = Band::upTo(S::kChainNear), far = Band::atLeast(S::kChainFar);
    static const ChainTable table = {
        {S::kLungeSlam,
         1,
         {{near, {{S::kSlamWind, 1}, {S::kLongLunge, 1}, {S::kDrop, 1}}},
          {far, {{S::kSlamWind, 1}, {S::kJump, 1}}}}},
        {S::kRearStrike,
         2,
         {{near, {{S::kSlamWind, 1}, {S::kLungeSlam, 1}, {S::kLongLunge, 1}, {S::kDrop, 1}}},
          {far, {{S::kSlamWind, 1}, {S::kJump, 1}}}}},
        {S::kLongLunge,
         1,
         {{near, {{S::kSlamWind, 1}, {S::kLungeSlam, 1}, {S::kDrop, 1}}},
          {far, {{S::kSlamWind, 1}, {S::kJump, 1}}}}},
        // After the leap's slam he is close by; a far hero is let go.
        {S::kJumpSlam,
         1,
         {{near, {{S::kSlamWind, 1}, {S::kLungeSlam, 1}, {S::kLongLunge, 1}, {S::kDrop, 1}}}}},
        {S::kDropSlam,
         1,
         {{near, {{S::kSlamWind, 1}, {S::kLungeSlam, 1}, {S::kLongLunge, 1}}},
          {far, {{S::kSlamWind, 1}, {S::kJump, 1}}}}},
    };
    return table;
}

// The attacks a rear strike may cut short, and that ATTACK_OFF ends (with the strike itself).
constexpr int kCuttable[] = {Svyatogor::kSlamWind, Svyatogor::kLungeSlam, Svyatogor::kLongLunge,
                             Svyatogor::kJumpSlam, Svyatogor::kDropSlam};
constexpr int kEndable[] = {Svyatogor::kSlamWind,  Svyatogor::kLungeSlam, Svyatogor::kRearStrike,
                            Svyatogor::kLongLunge, Svyatogor::kJumpSlam,  Svyatogor::kDropSlam};

}  // namespace

void Svyatogor::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    chainFrom(chains());  // between the near and far reach the attack just ends
}

void Svyatogor::ATTACK_3_AFTER(int number) {
    if (busy() || heroHurt()) return;
    bool cuttable = false;
    for (int a : kCuttable) cuttable = cuttable || attacking(a);
    if (!cuttable) return;
    measure();
    float f = along();
    // Event 1 wants the hero behind him; event 0 also takes one just in front.
    bool inReach = number == 1   ? f >= -kRearReach && f < 0
                   : number == 0 ? f >= -kRearReach && f <= kRearFrontSlack
                                 : false;
    if (!inReach || comboNumber > kRearStrikeMaxCombo) return;
    if (world().random().range(1, 101) > kRearStrikeChance) return;
    for (int a : kCuttable) setAttack(a, false);
    setAttack(kRearStrike, true);  // no turn: the blow is aimed behind him
    ++comboNumber;
    STOP_VELOCITY();
}

void Svyatogor::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEndable) ending = ending || attacking(a);
    if (!ending) return;  // a leap or drop still in the air ends at its landing
    for (int a : kEndable) setAttack(a, false);
    attack_5_NonGround = attack_6_NonGround = false;
    rot();
    drawRunType(2, kWalkAfterOff);  // walk or back off, evenly; a hero far away is walked at
    resumeLoop();                   // a back-off waits less
}

}  // namespace game
