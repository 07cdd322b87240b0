// How the Valkyrie's attacks follow one another and what hits and parries do to her: the chains
// her clips offer at ATTACK_AFTER, the end of an attack, the quest, her parry stagger, the ends of
// a stagger and a stun, and her fall.
#include <cmath>

#include "bosses/norse/valkyrie/valkyrie.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using V = ValkyrieCont;

// Her chains: the first link is certain with the hero near (within 60) or in the middle reach
// (up to 110); a second needs him near and comes 60 times in 100; there is never a third.
const ChainTable& chains() {
    const Band near = Band::upTo(V::kChainNear);
    const Band mid = {V::kChainNear, V::kChainMid};
    // What follows each finished attack, near and in the middle reach.
    const ChoiceTable lungeNear = {{V::kStab, 1}, {V::kLeap, 1}, {V::kMissile, 1}};
    const ChoiceTable lungeMid = {{V::kLunge, 1}, {V::kLeap, 1}, {V::kMissile, 1}};
    const ChoiceTable stabNear = {{V::kLunge, 1}, {V::kLeap, 1}, {V::kMissile, 1}};
    const ChoiceTable stabMid = {{V::kLeap, 1}, {V::kMissile, 1}};
    // After the landing, 1..7 near: 1-2 lunge, 3-4 stab, 5 leap, 6-7 missile; 1..5 in the
    // middle: 1-2 lunge, 3 leap, 4-5 missile.
    const ChoiceTable landNear = {{V::kLunge, 2}, {V::kStab, 2}, {V::kLeap, 1}, {V::kMissile, 2}};
    const ChoiceTable landMid = {{V::kLunge, 2}, {V::kLeap, 1}, {V::kMissile, 2}};
    const ChoiceTable missileNear = {{V::kLunge, 1}, {V::kStab, 1}, {V::kLeap, 1}};
    const ChoiceTable missileMid = {{V::kLunge, 1}, {V::kLeap, 1}};
    // The opening blow's chain (combo 1) first, then the second link's (combo 2), which only a
    // near hero gets.
    static const ChainTable table = {
        {V::kLunge, 1, {{near, lungeNear}, {mid, lungeMid}}},
        {V::kStab, 1, {{near, stabNear}, {mid, stabMid}}},
        {V::kLanding, 1, {{near, landNear}, {mid, landMid}}},
        {V::kMissile, 1, {{near, missileNear}, {mid, missileMid}}},
        {V::kLunge, 2, {{near, lungeNear}}, V::kSecondChainChance},
        {V::kStab, 2, {{near, stabNear}}, V::kSecondChainChance},
        {V::kLanding, 2, {{near, landNear}}, V::kSecondChainChance},
        {V::kMissile, 2, {{near, missileNear}}, V::kSecondChainChance},
    };
    return table;
}

// The attacks ATTACK_OFF ends; the leap in the air ends only at its landing.
constexpr int kEndable[] = {V::kLunge, V::kStab, V::kLanding, V::kMissile, V::kUltimate};

}  // namespace

void ValkyrieCont::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    chainFrom(chains());  // beyond the middle reach the attack just ends
}

void ValkyrieCont::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kEndable) ending = ending || attacking(a);
    if (!ending) return;
    int t = world().random().range(kWalk, kBackOff + 1);
    for (int a : kEndable) setAttack(a, false);
    NoParry = NonGround = false;
    rot();
    restoreGravity();
    if (std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;  // a hero far off is walked at
    setRunType(t);
    resumeLoop();  // a back-off waits less
}

void ValkyrieCont::onStopAction() {
    NoParry = NonGround = false;
}

// --- hits and parries -------------------------------------------------------------------------

void ValkyrieCont::DMG(float Damage, float Balance, bool weight) {
    // The first blow that lands fails the quest, before anything else: one that kills her too.
    if (!Dead && ES) LevelQuest(*this).fail();
    BossController::DMG(Damage, Balance, weight);
}

void ValkyrieCont::Parried(float blnce, bool parry, float staminaDmg) {
    bool wasStunned = Stunned;
    ParryableBoss::Parried(blnce, parry, staminaDmg);
    // A balance break by parry or by block meets the quest while it is open.
    if (!wasStunned && Stunned) LevelQuest(*this).meet();
}

bool ValkyrieCont::staggerImmune() const {
    // Balance damage never staggers her in the air, as she lands, or calling down the spears.
    return attacking(kLeap) || attacking(kLanding) || attacking(kUltimate);
}

bool ValkyrieCont::parryStaggers() const {
    // A true parry of the stab before its point commits, outside her last stage.
    return attacking(kStab) && !NoParry && stage < 3;
}

// --- the ends of a stagger and a stun ------------------------------------------------------------

void ValkyrieCont::afterStagger() {
    comeBack(false);
}
void ValkyrieCont::afterStun() {
    comeBack(true);
}

void ValkyrieCont::comeBack(bool walkWhenFar) {
    rot();
    int t = world().random().range(kWalk, kBackOff + 1);
    if (walkWhenFar && std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;
    setRunType(t);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;  // the 2/3 mark's, else the 1/3 mark's, when due
    if (std::fabs(rangeToHero) <= kCounterReach) {
        // A counter, 1..5: 1-2 lunge, 3-4 leap, 5 missile.
        static const ChoiceTable counter = {{kLunge, 2}, {kLeap, 2}, {kMissile, 1}};
        openChain(counter.pick(world().random()));
        if (anyAttack()) return;
    }
    cooldown = true;
}

// --- her other events ---------------------------------------------------------------------------

void ValkyrieCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(kDeathShake, kDeathShakeTime);
}

}  // namespace game
