// Chernobog's chains (ATTACK_AFTER) and the end of an attack (ATTACK_OFF).
#include <cmath>

#include "bosses/slavic/chernobog/chernobog.h"

namespace game {

namespace {

using C = ChernobogCont;

// What may follow at a chain point. The rays and the wave, as openers only, go on into the
// teleport 31 times in 100 for a hero within 120. The fan, the teleport, the landing slam and
// the ring follow up surely as openers and 61 times in 100 as the second blow, never as the
// third: near (within 60) and in the middle reach (60 to 120) by their own tables; farther,
// nothing follows.
const ChainTable& chains() {
    const Band near = Band::upTo(C::kChainNear);
    const Band mid = {C::kChainNear, C::kChainMid};
    const ChoiceTable toTeleport = {{C::kTeleport, 1}};
    const ChoiceTable fanNear = {{C::kRays, 1}, {C::kTeleport, 1}, {C::kWave, 1}, {C::kRing, 1}};
    const ChoiceTable fanMid = {{C::kTeleport, 1}, {C::kWave, 1}, {C::kLeap, 1}};
    const ChoiceTable teleNear = {{C::kRays, 1}, {C::kFan, 1}, {C::kWave, 1}};
    const ChoiceTable teleMid = {{C::kWave, 1}, {C::kLeap, 1}};
    const ChoiceTable slamNear = {
        {C::kRays, 1}, {C::kFan, 1}, {C::kTeleport, 1}, {C::kWave, 1}, {C::kRing, 1}};
    const ChoiceTable slamMid = {{C::kTeleport, 1}, {C::kWave, 1}};
    const ChoiceTable ringNear = {{C::kRays, 1}, {C::kFan, 1}, {C::kTeleport, 1}, {C::kWave, 1}};
    const ChoiceTable ringMid = fanMid;
    const Band teleReach = Band::upTo(C::kTeleportChainReach);
    static const ChainTable table = {
        {C::kRays, 1, {{teleReach, toTeleport}}, C::kTeleportChainChance},
        {C::kWave, 1, {{teleReach, toTeleport}}, C::kTeleportChainChance},
        {C::kFan, 1, {{near, fanNear}, {mid, fanMid}}},
        {C::kFan, 2, {{near, fanNear}, {mid, fanMid}}, C::kSecondChainChance},
        {C::kTeleport, 1, {{near, teleNear}, {mid, teleMid}}},
        {C::kTeleport, 2, {{near, teleNear}, {mid, teleMid}}, C::kSecondChainChance},
        {C::kSlam, 1, {{near, slamNear}, {mid, slamMid}}},
        {C::kSlam, 2, {{near, slamNear}, {mid, slamMid}}, C::kSecondChainChance},
        {C::kRing, 1, {{near, ringNear}, {mid, ringMid}}},
        {C::kRing, 2, {{near, ringNear}, {mid, ringMid}}, C::kSecondChainChance},
    };
    return table;
}

// The attacks whose end ATTACK_OFF takes: not the leap still in the air (its slam ends it).
constexpr int kEnding[] = {C::kRays, C::kFan,  C::kTeleport, C::kWave,
                           C::kSlam, C::kRing, C::kUltimate};

}  // namespace

void ChernobogCont::ATTACK_AFTER() {
    // No follow-up in a reaction or while the hero reels.
    if (busy() || heroHurt()) return;
    measure();
    chainFrom(chains());
}

void ChernobogCont::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEnding) ending = ending || attacking(a);
    if (!ending) return;
    for (int a : kEnding) setAttack(a, false);
    rot();
    restoreGravity();
    drawRunType(2, kWalkAfterOff);  // walk or back off; a hero far off is walked at
    resumeLoop();                   // a back-off waits less
}

}  // namespace game
