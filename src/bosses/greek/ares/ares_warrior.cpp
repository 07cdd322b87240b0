// Ares's spear warriors on the skeleton: their shape, entry, attacks, back-pedals and death.
#include "bosses/greek/ares/ares_warrior.h"

#include <algorithm>

#include "bosses/greek/ares/ares.h"
#include "engine/animation/animator.h"
#include "engine/animation/puppet.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

AresWarrior::AresWarrior() {
    introPan = false;
    joinsMidFight = true;
    stuns = false;  // balance gone only feeds its stagger
    runBand = kRunBand;
    runAbove = kAboveHero;
    nearBand = {-1, kNearReach};
    farBand = {kJumpFrom, kJumpTo};
    farFactor = kJumpWait;
    // Near, a draw 1..4: 1-3 the stab, 4 a back-pedal. Middle: the jump strike.
    nearTable = {{kStab, 3}, {kBackPedalChoice, 1}};
    farTable = {{kJumpStrike, 1}};
    runTypes.backOffFactor = kBackPedalFactor;
    runTypes.backOffWaitDivisor = kAttackBackOffWait;
    runTypes.beyond = {kBackPedalUntil, kWalk};
    runTypes.after = {kBackPedalEnds, kWalk};
    OnGround = true;
    spendsLeftoverPush = true;  // it moves only by its loop's steps and its attacks' pushes
}

void AresWarrior::start() {
    if (Ares) master = Ares;
    declareAttack(kStab, "Attack_1");
    declareAttack(kJumpStrike, "Attack_3");
    BossController::start();
    eng::Random& rnd = world().random();
    // Each runs a little faster or slower than the next; its entry picks its own pace.
    speed -= rnd.range(-kSpeedSpread, kSpeedSpread);
    startSpeed_ = static_cast<float>(rnd.range(1, 100));
    animFloat("StartSpeed", startSpeed_);
    layer(true);  // it comes in from before the scene
}

void AresWarrior::layer(bool front) {
    if (auto* p = object().get<eng::Puppet>())
        p->layer = front ? eng::SortLayer::EnemyFront : eng::SortLayer::Enemy;
}

void AresWarrior::START_SPRITES_LAYERS() { layer(false); }

void AresWarrior::START_EFFECT() {
    if (!HC) return;
    if (HC->OnGroundSmoke)
        world().instantiate(*HC->OnGroundSmoke, object().position(), eng::Quat(1, 0, 0, 0));
    SoundPlay(HC->Grounding);
}

void AresWarrior::START_END() {
    BossController::START_END();  // faces the hero, its floating bar, the loop
    setBackPedal(world().random().range(1, 101) <= kStartBackPedal);
}

int AresWarrior::chooseNear() {
    const int n = nearTable.pick(world().random());
    if (n != kBackPedalChoice) return n;
    setBackPedal(true);
    cooldownTimer = 0;
    return 0;
}

void AresWarrior::ATTACK_ACTION(int number) {
    if (DmgTaken || Dead) return;
    measure();
    if (attacking(kStab) && RB) RB->setVelocity(forward(rotateRight, kStabStep));
    if (attacking(kJumpStrike)) {
        if (number == 0) {
            const float aim = kJumpAim * rangeToHero;
            if (RB)
                RB->setVelocity({rotateRight ? std::max(aim, kJumpMin) : std::min(aim, -kJumpMin),
                                 0});
            SoundPlay(JumpSound);
        }
        if (number == 1 && HC) {
            const eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
            if (HC->OnGroundSmoke)
                for (int i = 0; i < 2; ++i)
                    world().instantiate(*HC->OnGroundSmoke, at, eng::Quat(1, 0, 0, 0));
            SoundPlay(HC->Grounding);
            SoundPlay(SpearGroundHitSound);
        }
    }
}

void AresWarrior::ATTACK_OFF() {
    if (Dead || DmgTaken) return;
    setAttack(kStab, false);
    setAttack(kJumpStrike, false);
    rot();
    setBackPedal(world().random().range(1, 101) <= kAttackBackPedal);
    resumeLoop();  // a back-pedal's wait is 1.5 times shorter
}

void AresWarrior::afterStagger() {
    rot();
    setBackPedal(world().random().range(1, 101) <= kHurtBackPedal);
    const float w = world().random().range(cooldownDurationMin, cooldownDurationMax);
    cooldownDuration = backPedalling() ? w / kHurtBackOffWait : w;
    cooldown = true;
}

void AresWarrior::onDeath() {
    // No stars. The death that leaves its three mates and itself down ends his passive mode,
    // whichever group is still fighting.
    for (size_t i = 0; i < 3; ++i)
        if (i < OtherWarriors.size() && !bodyDown(OtherWarriors[i])) return;
    if (auto* a = Ares ? Ares->get<AresCont>() : nullptr) a->NotAgr = false;
}

void AresWarrior::bind(eng::TypeRegistry& r) {
    using W = AresWarrior;
    r.add<W, BossController>("AresWarrior")
        .field("Ares", &W::Ares)
        .field("SpawnPos", &W::SpawnPos)
        .field("OtherWarriors", &W::OtherWarriors)
        .field("JumpSound", &W::JumpSound)
        .field("SpearGroundHitSound", &W::SpearGroundHitSound)
        .handler("ATTACK_ACTION", &W::ATTACK_ACTION)
        .handler("START_SPRITES_LAYERS", &W::START_SPRITES_LAYERS)
        .handler("START_EFFECT", &W::START_EFFECT);
}

}  // namespace game
