// How the Gryphon's attacks follow one another: the chains its clips offer at ATTACK_AFTER and
// the end of an attack or a landing at ATTACK_OFF.
#include <cmath>

#include "bosses/greek/gryphon/gryphon.h"

namespace game {

namespace {

constexpr int kNoChain = 0;  // a table entry that chains nothing

// Its chains, near (within 60) and middle (60 to 110). A chain holds at most three attacks: only
// a lunge or an explosion that is already the second of its chain chains a third, and that is
// always the back jump, half the time. The landing of the ultimate never chains.
const ChainTable& chains() {
    using G = Gryphon;
    const Band near = Band::upTo(G::kChainNear), middle{G::kChainNear, G::kMiddleTo};
    static const ChainTable table = {
        {G::kLunge, 1, {{near, {{G::kBackJump, 1}, {G::kExplosion, 1}}},
                        {middle, {{G::kBall, 1}, {G::kVolley, 1}}}}, 75},
        {G::kLunge, 2, {{near, {{G::kBackJump, 1}}}}, 50},
        // After a ball: near, a quarter each of the lunge, the back jump, the explosion and
        // none; middle, the volley half of the time.
        {G::kBall, 1, {{near, {{G::kLunge, 1}, {G::kBackJump, 1}, {G::kExplosion, 1},
                               {kNoChain, 1}}},
                       {middle, {{G::kVolley, 1}, {kNoChain, 1}}}}},
        {G::kExplosion, 1, {{near, {{G::kBackJump, 1}, {G::kLunge, 1}}},
                            {middle, {{G::kBall, 1}, {G::kVolley, 1}}}}, 75},
        {G::kExplosion, 2, {{near, {{G::kBackJump, 1}}}}, 50},
        {G::kLandJump, 1, {{near, {{G::kVolley, 1}, {G::kLunge, 1}}},
                           {middle, {{G::kBall, 1}, {G::kVolley, 1}}}}, 75},
        {G::kLandVolley, 1, {{near, {{G::kBackJump, 1}, {G::kLunge, 1}}},
                             {middle, {{G::kBall, 1}}}}, 75},
    };
    return table;
}

// What ATTACK_OFF ends: the ground attacks and the landings (the hops end at their landing).
constexpr int kEndable[] = {Gryphon::kLunge,    Gryphon::kBall,        Gryphon::kExplosion,
                            Gryphon::kLandJump, Gryphon::kLandVolley, Gryphon::kLandUltimate};

}  // namespace

void Gryphon::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    chainFrom(chains());
}

void Gryphon::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEndable) ending = ending || attacking(a);
    if (!ending) return;
    int t = world().random().range(kWalk, kBackOff + 1);
    for (int a : kEndable) setAttack(a, false);
    attack_1_NoParry = false;
    NonGround = false;
    rot();
    restoreGravity();
    if (std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;  // rot() measured
    setRunType(t);
    resumeLoop();  // a back-off waits less
}

}  // namespace game
