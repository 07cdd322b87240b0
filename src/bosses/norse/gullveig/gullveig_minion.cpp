// Gullveig's minions on the skeleton: their shape, appearance, actions and ends.
#include "bosses/norse/gullveig/gullveig_minion.h"

#include <cmath>
#include <vector>

#include "combat/enemy_stats.h"
#include "combat/utility/pass_through.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

eng::Vec3 spawnPoint(const eng::ObjectRef& p, const eng::Object& self) {
    return p ? p->position() : self.position();
}

}  // namespace

GullveigMinoinController::GullveigMinoinController() {
    introPan = false;
    joinsMidFight = true;
    stuns = false;  // a minion never stuns: balance gone only feeds its stagger
    runBand = kRunBand;
    runAbove = kAboveHero;
    nearBand = {-1, kNearReach};
    // Near, a draw 1..4: 1-3 the lunge, 4 attack 2. Far: attack 2.
    nearTable = {{kLunge, 3}, {kAttack2, 1}};
    farTable = {{kAttack2, 1}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kAttackBackOffWait;
    runTypes.beyond = {kBackOffUntil, kWalk};
    runTypes.after = {kBackOffEnds, kWalk};
    OnGround = true;  // it walks the floor; its back jump is a hop
}

void GullveigMinoinController::solid(bool on) {
    std::vector<eng::Collider*> colliders;
    object().getAll(colliders);
    for (eng::Collider* c : colliders)
        if (&c->object() == &object()) c->setEnabled(on);
}

void GullveigMinoinController::created() {
    BossController::created();
    if (dormant()) solid(false);  // asleep, the idol bars no one's way and stops nothing
}

void GullveigMinoinController::passThroughKin() {
    // Her bodies do not bar each other's way: a minion woken behind her at her spot, or behind
    // another minion, walks through to the hero.
    world().forEachObject([&](eng::Object& o) {
        if (&o == &object()) return;
        const auto* other = o.get<GullveigMinoinController>();
        const bool kin = (master && &o == master.get()) || (other && other->master == master);
        if (kin) passThrough(object(), o);
    });
}

void GullveigMinoinController::start() {
    // Woken (this start runs at its waking), the idol stands as a body with its weight.
    solid(true);
    passThroughKin();
    if (auto* rb = object().get<eng::Rigidbody2D>(); rb && rb->gravityScale == 0)
        rb->gravityScale = kWokenGravity;
    declareAttack(kLunge, "Attack_1", "AttackType", 1);
    declareAttack(kAttack2, "Attack_1", "AttackType", 2);
    declareAttack(kBackJump, "BackJump");
    if (MinionType == kFighter) {
        farBand = {kSwingFrom, kSwingTo};
        farFactor = kSwingFactor;
    } else {
        farBand = {kShotFrom, kShotTo};
        farFactor = kShotFactor;
    }
    BossController::start();
    animFloat("MinionType", static_cast<float>(MinionType));
}

void GullveigMinoinController::START_EFFECT() {
    spawn(StartEffect, object().position(), eng::eulerDegrees({0, 0, 0}));
    SoundPlay(StartEffectSound);
}

void GullveigMinoinController::setBackOff(bool on) { setRunType(on ? kBackOff : kWalk); }

// --- actions --------------------------------------------------------------------------------

void GullveigMinoinController::ATTACK_ACTION(int /*numb*/) {
    if (DmgTaken || Dead) return;
    if (attacking(kLunge) && RB) RB->setVelocity(forward(rotateRight, kLungeSpeed));
    if (attacking(kAttack2)) {
        if (MinionType == kFire) shoot();
        if (MinionType == kPoison) lob();
        if (MinionType == kFighter && HC) SoundPlay(HC->RodAttackSound);
    }
    if (attacking(kBackJump) && RB) {
        RB->setVelocity(forward(rotateRight, -kBackJumpX, kBackJumpY));
        if (HC) SoundPlay(HC->MagicWhoosh);
    }
}

void GullveigMinoinController::shoot() {
    spawn(fireball, spawnPoint(SpawnPos, object()), object().rotation());
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void GullveigMinoinController::lob() {
    measure();
    const float r = kLobFactor * rangeToHero;
    float base = rotateRight ? (r > kLobMinBase ? r : kLobBase)
                             : (r < -kLobMinBase ? r : -kLobBase);
    eng::Random& rnd = world().random();
    // The second spread is written with the larger bound first; its excluded end is the small
    // one, as for her own lob.
    const float dx[2] = {static_cast<float>(rnd.range(-kLobSpreadFar, -kLobSpreadNear)),
                         static_cast<float>(rnd.range(kLobSpreadNear, kLobSpreadFar) + 1)};
    for (float x : dx) {
        const float up = static_cast<float>(rnd.range(kLobRiseMin, kLobRiseMax));
        eng::Object* blob = spawn(fireball, spawnPoint(SpawnPos, object()), object().rotation());
        if (auto* rb = blob ? blob->get<eng::Rigidbody2D>() : nullptr)
            rb->setVelocity({base + x, up});
    }
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void GullveigMinoinController::STOP_VELOCITY() {
    if (attacking(kBackJump) && RB) RB->setVelocity({0, 0});
}

void GullveigMinoinController::halt() {
    // Its body slides on the floor without friction: what a push or a lunge gave it ends here.
    if (RB) RB->setVelocity({0, RB->linearVelocity.y});
}

void GullveigMinoinController::ATTACK_OFF() {
    if (Dead || DmgTaken) return;
    halt();
    bool jumpEnded = false;
    if (attacking(kLunge) || attacking(kAttack2)) {
        setAttack(kLunge, false);
        setAttack(kAttack2, false);
    }
    if (attacking(kBackJump)) {
        setAttack(kBackJump, false);
        if (world().random().range(1, 101) >= kFollowUpFrom) {
            // A follow-up at once: the lunge at a near hero, else attack 2.
            StopAction();
            measure();
            ATTACK(std::fabs(rangeToHero) <= kFollowUpReach ? kLunge : kAttack2);
            return;
        }
        jumpEnded = true;
    }
    rot();
    setBackOff(world().random().range(1, 101) <= kBackOffChance);
    cooldownTimer = 0;
    cooldownDuration = drawRunWait();
    if (!jumpEnded && std::fabs(rangeToHero) <= kJumpBackReach &&
        world().random().range(1, 101) > kJumpBackOver) {
        ATTACK(kBackJump);
        return;
    }
    cooldown = true;
}

void GullveigMinoinController::afterStagger() {
    halt();
    rot();
    setBackOff(world().random().range(1, 101) <= kHurtBackOffChance);
    const float wait = world().random().range(cooldownDurationMin, cooldownDurationMax);
    cooldownDuration = runTypes.backingOff() ? wait / kHurtBackOffWait : wait;
    if (world().random().range(1, 101) > kJumpAfterStaggerOver)
        ATTACK(kBackJump);
    else
        cooldown = true;
}

void GullveigMinoinController::onMasterDown() {
    BossController::onMasterDown();
    endSpawns();  // its fireballs and blobs fall with her
}

// --- binding --------------------------------------------------------------------------------

void GullveigMinoinController::bind(eng::TypeRegistry& r) {
    using M = GullveigMinoinController;
    r.add<M, BossController>("GullveigMinoinController")
        .field("MinionType", &M::MinionType)
        .field("StartEffect", &M::StartEffect)
        .field("fireball", &M::fireball)
        .field("SpawnPos", &M::SpawnPos)
        .field("StartEffectSound", &M::StartEffectSound)
        .handler("START_EFFECT", &M::START_EFFECT)
        .handler("ATTACK_ACTION", &M::ATTACK_ACTION);
}

}  // namespace game
