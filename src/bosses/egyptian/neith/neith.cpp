// Neith's shape on the skeleton: her bands, tables, run types, stages and ultimate marks, the
// ultimate's flight on top of the loop's movement, and her binding.
#include "bosses/egyptian/neith/neith.h"

#include "bosses/egyptian/neith/neith_arena.h"
#include "engine/reflect/type.h"

namespace game {

NeithCont::NeithCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..4: fire arrows, hanging arrows, scarabs, poison arrow. In the middle, a
    // draw 1..10: 1 fire arrows, 2-3 hanging arrows, 4-5 scarabs, 6-8 bouncing arrows, 9-10
    // poison arrow.
    nearTable = {{kFireArrows, 1}, {kHangingArrows, 1}, {kScarabs, 1}, {kPoisonArrow, 1}};
    farTable = {{kFireArrows, 1},
                {kHangingArrows, 2},
                {kScarabs, 2},
                {kBounceArrow, 3},
                {kPoisonArrow, 2}};
    // Walk in, or back off while facing the hero; a back-off turns to a walk for a hero beyond
    // kWalkBeyond, or once the loop has waited kBackOffAfterWaits waits.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kWalkBeyond, kWalk};
    runTypes.after = {kBackOffAfterWaits, kWalk};
    stageThresholds = {kStage2At, kStage3At, kStage4At};
    stage = 1;
    ultimateMarks = {kStage2At, kStage3At, kStage4At};
    ultimateAttack = kUltimate;
    // She has no ground sensor: the scene says she stands (her fall and stun stop her dead).
    OnGround = true;
    spendsLeftoverPush = true;  // she moves by her loop's steps alone
}

void NeithCont::start() {
    declareAttack(kFireArrows, "Attack_1");
    declareAttack(kHangingArrows, "Attack_2");
    declareAttack(kScarabs, "Attack_3");
    declareAttack(kBounceArrow, "Attack_4");
    declareAttack(kPoisonArrow, "Attack_5");
    declareAttack(kUltimate, "Attack_Ultimate");
    BossController::start();  // stores startGravity and draws the first wait
    animFloat("Stage", static_cast<float>(stage));
}

void NeithCont::onStage(int newStage) { animFloat("Stage", static_cast<float>(newStage)); }

eng::Vec2 NeithCont::loopVelocity() const {
    // The loop's walk or back-off, and on top of it the ultimate's rise and glide (the skeleton
    // runs none of these while she is dead, stunned or staggered).
    eng::Vec2 v = BossController::loopVelocity();
    if (ultFly) v.y += UltSpeed;
    if (attack_Ultimate_1) v += forward(rotateRight, kGlideFactor * speed);
    return v;
}

int NeithCont::liveShots() const {
    int n = 0;
    for (const eng::ObjectRef& s : shots_) n += static_cast<bool>(s);
    return n;
}

// --- binding ----------------------------------------------------------------------------------

void NeithCont::bind(eng::TypeRegistry& r) {
    using N = NeithCont;
    r.add<N, BossController>("NeithCont")
        .field("spikesGround_1", &N::spikesGround_1)
        .field("spikesGround_2", &N::spikesGround_2)
        .field("spikesGround_3", &N::spikesGround_3)
        .field("ceilGun_1", &N::ceilGun_1)
        .field("ceilGun_2", &N::ceilGun_2)
        .field("UltSpeed", &N::UltSpeed)
        .field("FireArrow", &N::FireArrow)
        .field("FireArrowSpawn_1", &N::FireArrowSpawn_1)
        .field("FireArrowSpawn_2", &N::FireArrowSpawn_2)
        .field("FireArrowSpawn_3", &N::FireArrowSpawn_3)
        .field("FireArrowSpawn_4", &N::FireArrowSpawn_4)
        .field("FireArrowSpawn_5", &N::FireArrowSpawn_5)
        .field("lookAt", &N::lookAt)
        .field("scarab", &N::scarab)
        .field("scarabSpawn", &N::scarabSpawn)
        .field("BounceArrow", &N::BounceArrow)
        .field("BounceArrowSpawn_1", &N::BounceArrowSpawn_1)
        .field("BounceArrowSpawn_2", &N::BounceArrowSpawn_2)
        .field("BounceArrowSpawn_3", &N::BounceArrowSpawn_3)
        .field("PoisonArrow", &N::PoisonArrow)
        .field("PoisonArrow_2", &N::PoisonArrow_2)
        .field("PoisonArrowSpawn", &N::PoisonArrowSpawn)
        .field("UltArrow", &N::UltArrow)
        .field("ArrowShotSound", &N::ArrowShotSound)
        .field("ArrowSpawnSound", &N::ArrowSpawnSound)
        .field("Attack_2_Spawn", &N::Attack_2_Spawn)
        .field("SlamSound", &N::SlamSound)
        .field("JumpSound", &N::JumpSound)
        .handler("ATTACK_ACTION", &N::ATTACK_ACTION)
        .handler("DEAD_DUST", &N::DEAD_DUST)
        .method("QUEST_FAIL", &N::QUEST_FAIL);
    bindNeithArena(r);
}

}  // namespace game
