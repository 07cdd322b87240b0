// Thor's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number), how his blows chain at ATTACK_AFTER, and the end of an attack.
#include <array>
#include <cmath>

#include "bosses/norse/thor/thor.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using T = ThorCont;

// The fan's five balls, degrees about the depth axis: from level forward-right over the top to
// level left, the same whatever his facing.
constexpr std::array<float, 5> kFanAngles = {0, 45, 90, 135, 180};

// His chains. After the lunge, the emitters or the fan: near (within 60) the first link is
// certain and a second comes 50 times in 100, drawn 1..6 as 1-2, 3-4, 5 and 6 below; in the
// middle reach (60 to 110) only the first link, the throw or the strike. After the throw or the
// strike: near, one link to the lunge, the emitters or the fan. There is never a third.
const ChainTable& chains() {
    const Band near = Band::upTo(T::kChainNear);
    const Band mid = {T::kChainNear, T::kChainMid};
    const ChoiceTable lungeNext = {
        {T::kEmitters, 2}, {T::kFan, 2}, {T::kThrow, 1}, {T::kStrike, 1}};
    const ChoiceTable emittersNext = {
        {T::kLunge, 2}, {T::kFan, 2}, {T::kThrow, 1}, {T::kStrike, 1}};
    const ChoiceTable fanNext = {
        {T::kLunge, 2}, {T::kEmitters, 2}, {T::kThrow, 1}, {T::kStrike, 1}};
    const ChoiceTable farNext = {{T::kThrow, 1}, {T::kStrike, 1}};
    const ChoiceTable castNext = {{T::kLunge, 1}, {T::kEmitters, 1}, {T::kFan, 1}};
    static const ChainTable table = {
        {T::kLunge, 1, {{near, lungeNext}, {mid, farNext}}},
        {T::kThrow, 1, {{near, castNext}}},
        {T::kStrike, 1, {{near, castNext}}},
        {T::kEmitters, 1, {{near, emittersNext}, {mid, farNext}}},
        {T::kFan, 1, {{near, fanNext}, {mid, farNext}}},
        {T::kLunge, 2, {{near, lungeNext}}, T::kSecondChainChance},
        {T::kEmitters, 2, {{near, emittersNext}}, T::kSecondChainChance},
        {T::kFan, 2, {{near, fanNext}}, T::kSecondChainChance},
    };
    return table;
}

constexpr int kAll[] = {T::kLunge, T::kThrow, T::kStrike, T::kEmitters, T::kFan, T::kUltimate};

}  // namespace

void ThorCont::ATTACK(int numb) {
    // Only his six attacks start; any other number (a typo in a scene) is ignored whole, so the
    // loop is not stopped for an attack that never runs.
    bool known = false;
    for (int a : kAll) known = known || a == numb;
    if (known) BossController::ATTACK(numb);
}

void ThorCont::ATTACK_ACTION(int number) {
    if (attacking(kLunge)) lunge();
    if (attacking(kThrow)) hammerThrow();
    if (attacking(kStrike)) strike();
    if (attacking(kEmitters)) emitters(number);
    if (attacking(kFan)) fan(number);
    if (attacking(kUltimate)) ultimateStep();
}

void ThorCont::ATTACK_AFTER() {
    // No follow-up in a reaction, while the hero reels, or while his lightning sweeps.
    if (busy() || heroHurt() || lightningLives()) return;
    chainFrom(chains());  // beyond the middle reach the attack just ends
}

void ThorCont::ATTACK_OFF() {
    if (busy()) return;
    bool ending = false;
    for (int a : kAll) ending = ending || attacking(a);
    if (!ending) return;
    int t = world().random().range(kWalk, kBackOff + 1);
    for (int a : kAll) setAttack(a, false);
    rot();
    if (std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;  // a hero far off is walked at
    setRunType(t);
    resumeLoop();  // a back-off waits less
}

// --- the attacks ------------------------------------------------------------------------------

void ThorCont::lunge() {
    if (RB) RB->setVelocity(forward(rotateRight, kLungeRush));
}

void ThorCont::hammerThrow() {
    // The hammer flies along his facing; where it lands it spreads its ring of balls.
    spawn(Hammer, hammerPoint(), object().rotation());
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void ThorCont::strike() {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    float x = hero ? hero->position().x : object().position().x;
    spawn(ThorGroundLightningball, {x, floorY(), 0}, eng::Quat(1, 0, 0, 0));
}

void ThorCont::emitters(int step) {
    if (step == 0 && RB) RB->setVelocity(forward(rotateRight, kSlamStep));
    if (step != 1) return;
    slamDust();
    eng::Vec3 at{hammerPoint().x, floorY(), 0};
    // One runs right, one left. The right one keeps the edge its template names; each also
    // ends at the edge it runs into (EnemyDamageSpawner), so neither leaves the arena.
    spawn(ExpSpawner, at, eng::Quat(1, 0, 0, 0));
    if (eng::Object* left = spawn(ExpSpawner, at, eng::eulerDegrees({0, 180, 0})))
        if (auto* s = left->get<EnemyDamageSpawner>()) s->rightDestr = false;
    SoundPlay(HammerSlamSound);
    SoundPlay(ExpSound);
    shake(0.4f, 0.75f);
}

void ThorCont::fan(int step) {
    if (step == 0) {
        slamDust();
        SoundPlay(HammerSlamSound);
        shake(0.3f, 0.6f);
        return;
    }
    if (step != 1) return;
    slamDust();
    SoundPlay(HammerSlamSound);
    SoundPlay(ExpSound);
    shake(0.4f, 0.75f);
    auto* ed = Hammer ? Hammer->get<EnemyDamage>() : nullptr;
    if (!ed || !ed->ThorLghtball) return;
    eng::Vec3 at{hammerPoint().x, floorY() + kFanRise, 0};
    for (float deg : kFanAngles) spawn(ed->ThorLghtball, at, eng::eulerDegrees({0, 0, deg}));
}

void ThorCont::ultimateStep() {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    float x = hero ? hero->position().x : object().position().x;
    eng::Object* l = spawn(LightningUlt, {x, floorY(), 0}, eng::Quat(1, 0, 0, 0));
    if (l) {
        LightningUltCurrent = l;
        if (auto* u = l->get<ThorLightningUlt>()) u->anchor = LvlScript;
    }
    if (HC) SoundPlay(HC->MagicWhoosh);
    SoundPlay(ExpSound);
}

void ThorCont::slamDust() {
    // A parried slam (hitbox 2) leaves its dust harmless.
    bool parried = false;
    if (hitboxes.size() > 2 && hitboxes[2])
        if (auto* ed = hitboxes[2]->get<EnemyDamage>()) parried = ed->Parried;
    spawn(parried ? HammerDustNoHitbox : HammerDust, hammerPoint(), eng::Quat(1, 0, 0, 0));
}

}  // namespace game
