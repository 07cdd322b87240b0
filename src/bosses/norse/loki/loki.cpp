// Loki's shape on the skeleton: his bands, tables, run types, stages and ultimate marks, the
// landings tested each frame, the path the leap follows, the wall cling, the quest and his
// binding.
#include "bosses/norse/loki/loki.h"

#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

LokiCont::LokiCont() {
    runBand = kRunBand;
    nearBand = Band::upTo(kNearReach);
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near, a draw 1..5: the blink strike, the leap, the jump attack, the ring, the roll.
    nearTable = {{kBlink, 1}, {kLeap, 1}, {kJump, 1}, {kRing, 1}, {kRoll, 1}};
    // Far, a draw 1..5: a charge (no attack: the loop runs on at charge speed), the blink, the
    // jump attack, the ring, the roll.
    farTable = {{kChargeChoice, 1}, {kBlink, 1}, {kJump, 1}, {kRing, 1}, {kRoll, 1}};
    // Walk in, back off or charge. A hero beyond 200 or a loop of three waits draws the charge.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kChargeBeyond, kCharge};
    runTypes.after = {kChargeAfterWaits, kCharge};
    stageThresholds = {kStage2At, kStage3At, kStage4At};
    stage = 1;
    // One ultimate in each band below 75 %: a hit past two marks casts only the lower one.
    ultimateMarks = {kStage2At, kStage3At, kStage4At};
    ultimateAttack = kUltimate;
    OnGround = true;
}

void LokiCont::start() {
    declareAttack(kBlink, "Attack_1");
    declareAttack(kLeap, "Attack_2");
    declareAttack(kJump, "Attack_3");
    declareAttack(kRing, "Attack_4");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kBackJump, "BackJump");
    declareAttack(kRoll, "Roll");
    declareAttack(kLeapDash, "Attack_2_1");
    declareAttack(kCling, "Attack_2_2");
    declareAttack(kLavaDash, "Attack_2_3");
    declareAttack(kUltPass, "Attack_Ult_1");
    declareAttack(kUltRun, "Attack_Ult_2");
    declareAttack(kLavaRoll, "Roll_1");
    BossController::start();  // stores startGravity, which StopAction restores
}

void LokiCont::START_END() {
    if (started_) return;  // once: music, bars, control and timer are switched a single time
    started_ = true;
    BossController::START_END();
}

void LokiCont::onStage(int newStage) { animFloat("Stage", static_cast<float>(newStage)); }

bool LokiCont::staggerImmune() const {
    // The leap, the wall cling, the jump attack and the whole ultimate take any balance damage
    // without a stagger; a stun at zero balance still comes.
    return attacking(kLeap) || attacking(kCling) || attacking(kJump) || attacking(kUltimate) ||
           attacking(kUltPass) || attacking(kUltRun);
}

void LokiCont::onStun() {
    // Every balance break, by a hit or by a parry or block, loses the quest.
    LevelQuest(*this).fail();
}

void LokiCont::onDeath() {
    // The quest, if his balance never broke, is won by his fall; then the stars. His fire goes
    // out with him: no fireball, lava or ring left behind can hurt the hero after the end.
    LevelQuest(*this).meet();
    BossController::onDeath();
    endSpawns();
}

void LokiCont::onStopAction() {
    attack_2_NonGround = false;
    attack_3_NonGround = false;
    BackJump_NonGround = false;
    attack_Ult_1_NONGROUND = false;
    clingDrop_ = false;
    animFloat("Attack_3_Type", 0);
    destroyPath();
}

void LokiCont::destroyPath() {
    if (pathAlive()) world().destroy(Att_2_Obj.get());
    Att_2_Obj = eng::ObjectRef();
}

// --- landings ---------------------------------------------------------------------------------

void LokiCont::perFrame() {
    if (busy()) return;
    landings();
}

void LokiCont::landings() {
    // Each landing is armed as its body leaves the floor, and met on the first floor after it
    // (or at once if the sensor never left it). The leap lands whether or not its path copy
    // still lives: a copy that ended before touchdown must not leave him frozen in his leap.
    if (attacking(kCling) && (takeLanding(clingDrop_) || restLanding(clingDrop_)))
        clingLanding();
    if (attacking(kLeap) && !attacking(kCling) && !attacking(kLavaDash) &&
        (takeLanding(attack_2_NonGround) || restLanding(attack_2_NonGround)))
        leapLanding();
    if (attacking(kJump) && (takeLanding(attack_3_NonGround) || restLanding(attack_3_NonGround)))
        jumpLanding();
    if (attacking(kBackJump) &&
        (takeLanding(BackJump_NonGround) || restLanding(BackJump_NonGround)))
        backJumpLanding();
    if (attacking(kUltPass) &&
        (takeLanding(attack_Ult_1_NONGROUND) || restLanding(attack_Ult_1_NONGROUND)))
        diveLanding();
}

// --- the leap's path and the wall cling -------------------------------------------------------

void LokiCont::fixedUpdate() {
    BossController::fixedUpdate();
    followPath();
}

void LokiCont::followPath() {
    if (!attacking(kLeap) || busy() || !pathAlive() || !RB) return;
    eng::Object* point = linkedPart(Att_2_Obj.get(), 1);
    if (!point) return;
    eng::Vec3 p = point->position();
    RB->movePosition({p.x, p.y});
    RB->setVelocity({0, 0});  // the path carries him; gravity gathers nothing meanwhile
}

void LokiCont::onTriggerStay(eng::Collider& other) {
    BossController::onTriggerStay(other);
    // A leap that meets the wall ahead of him, in the air and still on its path, clings there.
    if (!attacking(kLeap) || busy() || grounded() || !pathAlive()) return;
    const eng::Object& o = other.object();
    if (rotateRight && o.compareTag("RightWall"))
        cling(true);
    else if (!rotateRight && o.compareTag("LeftWall"))
        cling(false);
}

void LokiCont::cling(bool rightWall) {
    setAttack(kLeap, false);
    attack_2_NonGround = false;
    destroyPath();
    face(!rightWall);  // his back to the wall
    if (HC && HC->WallDmgSmoke) {
        eng::Vec3 p = object().position();
        world().instantiate(*HC->WallDmgSmoke, {p.x, p.y + 6.5f, p.z}, object().rotation());
    }
    SoundPlay(SlamSound);
    setAttack(kCling, true);
    if (RB) {
        RB->gravityScale = 0;
        RB->setVelocity({0, 0});
    }
}

void LokiCont::ATTACK_2_2() {
    // The drop from the wall.
    if (!attacking(kCling) || busy()) return;
    restoreGravity();
    velocity({0, -kWallDrop});
    clingDrop_ = true;  // the first floor from now on lands him
    SoundPlay(Attack_2_Charge);
}

// --- shared pieces ----------------------------------------------------------------------------

void LokiCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

float LokiCont::heroX() const {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    return hero ? hero->position().x : object().position().x;
}

float LokiCont::floorY() const {
    return LvlScript ? LvlScript->position().y : object().position().y;
}

void LokiCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(0.25f, 0.6f);
}

// --- binding ----------------------------------------------------------------------------------

void LokiCont::bind(eng::TypeRegistry& r) {
    using L = LokiCont;
    r.add<L, BossController>("LokiCont")
        .field("SpawnPos", &L::SpawnPos)
        .field("Fireball", &L::Fireball)
        .field("Att_2_MoveObj", &L::Att_2_MoveObj)
        .field("Fireball_Att_3", &L::Fireball_Att_3)
        .field("Exp", &L::Exp)
        .field("Lava", &L::Lava)
        .field("FireRing", &L::FireRing)
        .field("Attack_2_Charge", &L::Attack_2_Charge)
        .field("JumpSound", &L::JumpSound)
        .field("SlamSound", &L::SlamSound)
        .field("ExpSound", &L::ExpSound)
        .handler("ATTACK_ACTION", &L::ATTACK_ACTION)
        .handler("ATTACK_2_2", &L::ATTACK_2_2)
        .handler("ATTACK_AFTER", &L::ATTACK_AFTER)
        .handler("DEAD_DUST", &L::DEAD_DUST);
    r.add<LokiGround, BossGround>("LokiGround")
        .field("Loki", baseField<LokiGround>(&BossGround::Boss));
}

}  // namespace game
