// The Minotaur's shape on the skeleton: his intro, the waiting loop with its choices by distance
// and height, his movement, the landings of his jumps, the run to a lower platform, the stage
// change below the broken bridge, and his binding.
#include "bosses/greek/minotaur/minotaur.h"

#include <cmath>

#include "combat/enemy_stats.h"
#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

using M = MinotaurController;

MinotaurController::MinotaurController() {
    introDelay = kIntroPanAt;  // the camera looks at him from 2 s until START_CAM_END
    staggerPush = kStaggerPush;
    landingDust = false;  // his landings place his own dust (land)
    healthBars = 2;       // the bridge's bar, then the lower level's
    ultimateMarks = {kRampage1At, kRampage2At};
    ultimateAttack = kRampage;
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    stage = 1;
}

void MinotaurController::start() {
    declareAttack(kAxe1, "Attack_1");
    declareAttack(kAxe2, "Attack_2");
    declareAttack(kJump, "Attack_3");
    declareAttack(kWallPush, "Attack_4");
    declareAttack(kLeap, "Attack_5");
    declareAttack(kRampage, "Attack_6");
    declareAttack(kAxe1_1, "Attack_1_1");
    declareAttack(kAxe2_1, "Attack_2_1");
    declareAttack(kAxe2_2, "Attack_2_2");
    declareAttack(kLeapStrike, "Attack_5_1");
    declareAttack(kCharge, "Attack_6_1");
    declareAttack(kPlatformJump, "Attack_6_2");
    declareAttack(kRecovery, "OnGround");
    declareAttack(kToStage2, "ToStage_2");
    declareAttack(kToStage2_2, "ToStage_2_2");
    BossController::start();
    face(rotateRight);  // the scene's facing
    // His machine stays off for the first second of the level; introStep switches it on.
    if (ANIM) ANIM->setEnabled(false);
}

// --- the intro ----------------------------------------------------------------------------------

void MinotaurController::introStep(float dt) {
    if (startNumb_ != 0) return;
    // His machine comes on after the first second; the skeleton pans the camera to him at
    // introDelay.
    startTimer_ += dt;
    if (startTimer_ < kIntroMachineAt) return;
    if (ANIM) ANIM->setEnabled(true);
    startNumb_ = 1;
}

void MinotaurController::START_END() {
    if (started_) return;  // once: music, bars, control and timer are switched a single time
    started_ = true;
    BossController::START_END();
}

void MinotaurController::START_SLAM() {
    shake(kStartShake);
    SoundPlay(StartSlam);
}

// --- the waiting loop -----------------------------------------------------------------------------

void MinotaurController::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    float dist = std::fabs(rangeToHero);
    if (runBack() && dist > kBackOffUntil) setRunBack(false);
    if (heightToHero > kAboveHim)
        run = true;  // he keeps walking under a hero who stands above him
    else if (!runBack())
        run = dist > kWalkUntil;
    bool showRun = runBack() || run;
    animBool("Idle", !showRun);
    animBool("Run", showRun);
    // The rampage of the health mark due (one hit past both marks leaves only the lower one).
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;
    if (runBack() && atWall()) {
        animBool("Idle", true);
        animBool("Run", false);
    }
    bool hurt = heroHurt();
    bool level = heightToHero <= kFloorHeight;
    // Touching a wall he pushes off it, whatever the wait; then he faces away from it.
    if (atWall() && level && !hurt) {
        bool rightWall = r_wall;
        ATTACK(kWallPush);
        face(!rightWall);
        return;
    }
    if (cooldownTimer >= cooldownDuration && !hurt) {
        if (dist <= reach() && level) {
            ATTACK(world().random().range(kAxe1, kAxe2 + 1));  // either combo, evenly
            return;
        }
        if (dist <= jumpReach() && !level) {
            ATTACK(kJump);
            return;
        }
        // Between the axe reach and kLeapFrom at floor height nothing starts: he walks closer.
        if (dist > kLeapFrom && dist <= kLeapTo && level) {
            ATTACK(kLeap);
            return;
        }
    }
    if (runBack() && cooldownTimer >= kBackOffWaits * cooldownDuration) setRunBack(false);
}

eng::Vec2 MinotaurController::loopVelocity() const {
    // The rampage's charge (stage 1) or run to a platform (stage 2), whatever the loop.
    if (attacking(kCharge))
        return forward(rotateRight, (Stage_2 ? kRunFactor : kChargeFactor) * speed);
    if (!cooldown) return {0, 0};
    if (runBack()) return atWall() ? eng::Vec2{0, 0} : forward(rotateRight, -kBackOffFactor * speed);
    return run ? forward(rotateRight, speed) : eng::Vec2{0, 0};
}

// --- landings, the run to a platform, the stage change ---------------------------------------------

void MinotaurController::perFrame() {
    introStep(world().time().deltaTime);
    runToPlatform();
    stageLanding();
    // A jump whose sensor never left the floor lands as soon as it comes down again, and one
    // that comes to rest on a slab his sensor does not feel lands there.
    bool falling = airborne_ && RB && RB->velocity().y <= 0;
    if (falling && (takeLanding(airborne_) || restLanding(airborne_))) land();
}

void MinotaurController::takeOff(eng::Vec2 v) {
    velocity(v);
    OnGround = false;
    if (Shadow) Shadow->setActive(false);
    airborne_ = true;
}

void MinotaurController::onTouchDown() {
    // The sensor entered a floor: the jump it was waiting for, else only the dust.
    airborne_ = false;
    land();
    stageLanding();
}

void MinotaurController::land() {
    airborne_ = false;
    if (attacking(kLeap)) {
        if (!busy()) ATTACK(kLeapStrikeCmd);  // the leap's strike as it lands
        return;
    }
    bool recovers = attacking(kAxe2_2) || attacking(kJump) || attacking(kPlatformJump);
    if (recovers && !busy()) {
        ATTACK(kRecoverCmd);
        STOP_VELOCITY();
    }
    if (OnGroundSmoke) spawn(OnGroundSmoke, object().position(), object().rotation());
    SoundPlay(Grounding);
}

void MinotaurController::stageLanding() {
    // Only a landing below the broken bridge starts the second phase: one on the bridge before
    // DESTR_PLATFORMS (a fall from a jump as his first bar empties) does not.
    if (!attacking(kToStage2) || !platformsDown_) return;
    if (object().position().y >= collapseY_) return;  // not yet below the bridge's height
    // On the lower floor, or come to rest on a lower slab (which his sensor does not feel).
    bool fallen = true;
    if (takeLanding(fallen) || restLanding(fallen)) ATTACK(kStage2Cmd);
}

void MinotaurController::runToPlatform() {
    if (!attacking(kCharge) || !Stage_2 || busy()) return;
    eng::Object* plat = currentBotPlat_.get();
    if (!plat) return;
    // Beside the platform, or already past it: the jump that breaks it.
    float ahead = plat->position().x - object().position().x;
    if (!rotateRight) ahead = -ahead;
    if (ahead >= kAtPlatform) return;
    setAttack(kCharge, false);
    animBool("Run", false);
    if (RB) RB->setVelocity({0, RB->velocity().y});
    setAttack(kPlatformJump, true);
}

void MinotaurController::onBarEmptied(int /*nextBar*/) {
    // The skeleton has stopped him and hidden his bars: the bridge's clip begins.
    ATTACK(kStageCmd);
}

void MinotaurController::DESTR_PLATFORMS() {
    if (!attacking(kToStage2)) return;
    scenery::runAnimator(TopPlatform_Left);
    scenery::runAnimator(TopPlatform_Right);
    scenery::runAnimator(MainPlatform);
    platformsDown_ = true;
    collapseY_ = object().position().y - 1;
    raiseSpikes(false);  // whatever a rampage left raised goes with the bridge
    dust(OnGroundSmoke, eng::ObjectRef());
    shake(kBridgeShake);
    SoundPlay(BridgeDestroy);
}

// --- binding ----------------------------------------------------------------------------------

void MinotaurController::bind(eng::TypeRegistry& r) {
    r.add<M, BossController>("MinotaurController")
        .field("stepSmoke", &M::stepSmoke)
        .field("rightHoof", &M::rightHoof)
        .field("leftHoof", &M::leftHoof)
        .field("OnGroundSmoke", &M::OnGroundSmoke)
        .field("TopPlatform_Left", &M::TopPlatform_Left)
        .field("TopPlatform_Right", &M::TopPlatform_Right)
        .field("MainPlatform", &M::MainPlatform)
        .field("BotPlatform_Left", &M::BotPlatform_Left)
        .field("BotPlatform_Right", &M::BotPlatform_Right)
        .field("Spikes", &M::Spikes)
        .field("centerOfArea", &M::centerOfArea)
        .field("StunSmokeTransform", &M::StunSmokeTransform)
        .field("AttackDust", &M::AttackDust)
        .field("AttackDust_2", &M::AttackDust_2)
        .field("StartSlam", &M::StartSlam)
        .field("AxeSlam", &M::AxeSlam)
        .field("Grounding", &M::Grounding)
        .field("BridgeDestroy", &M::BridgeDestroy)
        .handler("ATTACK_1_1", &M::ATTACK_1_1)
        .handler("ATTACK_2_1", &M::ATTACK_2_1)
        .handler("ATTACK_2_2", &M::ATTACK_2_2)
        .handler("ATTACK_6_1", &M::ATTACK_6_1)
        .handler("ATTACK_1_PUSH", &M::ATTACK_1_PUSH)
        .handler("ATTACK_2_1_PUSH", &M::ATTACK_2_1_PUSH)
        .handler("ATTACK_2_2_PUSH", &M::ATTACK_2_2_PUSH)
        .handler("ATTACK_3_JUMP", &M::ATTACK_3_JUMP)
        .handler("ATTACK_4_PUSH", &M::ATTACK_4_PUSH)
        .handler("ATTACK_4_SMOKE", &M::ATTACK_4_SMOKE)
        .handler("ATTACK_5_JUMP", &M::ATTACK_5_JUMP)
        .handler("ATTACK_5_PUSH", &M::ATTACK_5_PUSH)
        .handler("ATTACK_6_CAM_SHAKE", &M::ATTACK_6_CAM_SHAKE)
        .handler("ATTACK_6_2_JUMP", &M::ATTACK_6_2_JUMP)
        .handler("ATTACK_6_2_PLAT_DESTROY", &M::ATTACK_6_2_PLAT_DESTROY)
        .handler("ATTACK_SMOKE_INST", &M::ATTACK_SMOKE_INST)
        .handler("DESTR_PLATFORMS", &M::DESTR_PLATFORMS)
        .handler("START_SLAM", &M::START_SLAM)
        .handler("STUN_SMOKE_INST", &M::STUN_SMOKE_INST)
        .handler("DEAD_SMOKE", &M::DEAD_SMOKE)
        .handler("HOOF_RIGHT_STEP", &M::HOOF_RIGHT_STEP)
        .handler("HOOF_LEFT_STEP", &M::HOOF_LEFT_STEP);
    r.add<MinotaurGround, BossGround>("MinotaurGround")
        .field("Minotaur", baseField<MinotaurGround>(&BossGround::Boss));
}

}  // namespace game
