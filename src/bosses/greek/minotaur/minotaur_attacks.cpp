// The Minotaur's moves: how ATTACK starts each, the combo checks his axe clips make, the pushes
// and jumps of their events, the rampage's turn into its charge or run, the platform it breaks,
// the axe slam's shock wave and the charge's hit on the wall.
#include <cmath>

#include "bosses/greek/minotaur/minotaur.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

bool collapsed(const eng::ObjectRef& plat) {
    eng::Animator* a = plat ? plat->get<eng::Animator>() : nullptr;
    return a && a->enabled();
}

}  // namespace

void MinotaurController::ATTACK(int numb) {
    switch (numb) {
        case kRecoverCmd:  // the recovery after a jump
            StopAction();
            setAttack(kRecovery, true);
            return;
        case kLeapStrikeCmd:  // the leap's landing strike
            STOP_VELOCITY();
            setAttack(kLeap, false);
            setAttack(kLeapStrike, true);
            return;
        case kStageCmd:  // the bridge's clip
            setAttack(kToStage2, true);
            return;
        case kStage2Cmd:  // he rises on the level below
            setAttack(kToStage2, false);
            setAttack(kToStage2_2, true);
            return;
        default:
            break;
    }
    wallAtt_6_2 = false;  // every move start: this rampage has not hit a wall yet
    BossController::ATTACK(numb);
}

bool MinotaurController::turnsForAttack(int numb) const {
    return numb != kWallPush;  // the push faces away from the wall, as the loop turns him
}

void MinotaurController::onAttack(int numb) {
    if (numb == kRampage) {
        r_wall = l_wall = false;
        setRunBack(false);
    }
}

bool MinotaurController::rampaging() const {
    return attacking(kRampage) || attacking(kCharge) || attacking(kPlatformJump);
}

void MinotaurController::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

void MinotaurController::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

// --- the combo checks -----------------------------------------------------------------------------

void MinotaurController::ATTACK_1_1() {
    measure();
    // The second strike reaches a hero close in front of him, or one who slipped behind.
    float reach = Stage_2 ? kCombo1Reach2 : kCombo1Reach1;
    float d = along();
    bool window = d >= -reach && d <= kCombo1Front;
    if (!window || heightToHero > kCombo1Height || !moving(kAxe1) || heroHurt()) return;
    setAttack(kAxe1, false);
    setAttack(kAxe1_1, true);
}

void MinotaurController::ATTACK_2_1() {
    measure();
    float reach = Stage_2 ? kCombo2_1Reach2 : kCombo2_1Reach1;
    if (std::fabs(rangeToHero) > reach || heightToHero > kCombo2Height || !moving(kAxe2)) return;
    rot();
    setAttack(kAxe2, false);
    setAttack(kAxe2_1, true);
}

void MinotaurController::ATTACK_2_2() {
    measure();
    float reach = Stage_2 ? kCombo2_2Reach2 : kCombo2_2Reach1;
    if (std::fabs(rangeToHero) > reach || heightToHero > kCombo2Height || !moving(kAxe2_1) ||
        heroHurt())
        return;
    rot();
    if (OnGround) velocity({0, 0});
    setAttack(kAxe2_1, false);
    setAttack(kAxe2_2, true);
}

// --- pushes and jumps -------------------------------------------------------------------------------

void MinotaurController::ATTACK_1_PUSH() {
    if (moving(kAxe1) || moving(kAxe2)) velocity(forward(rotateRight, kAxePush));
}

void MinotaurController::ATTACK_2_1_PUSH() {
    if (moving(kAxe2_1)) velocity(forward(rotateRight, kAxe2_1Push));
}

void MinotaurController::ATTACK_2_2_PUSH() {
    if (moving(kAxe2_2)) takeOff(forward(rotateRight, -kAxe2_2Back, kAxe2_2Rise));
}

void MinotaurController::ATTACK_3_JUMP() {
    if (!moving(kJump)) return;
    measure();
    takeOff({kJumpAim * rangeToHero, kJumpRise});
}

void MinotaurController::ATTACK_4_PUSH() {
    if (moving(kWallPush)) velocity(forward(rotateRight, kWallPushSpeed));
}

void MinotaurController::ATTACK_4_SMOKE() {
    if (!moving(kWallPush)) return;
    velocity(forward(rotateRight, kWallPushSlide));
    if (OnGroundSmoke) spawn(OnGroundSmoke, object().position(), object().rotation());
    SoundPlay(Grounding);
}

void MinotaurController::ATTACK_5_JUMP() {
    if (!moving(kLeap)) return;
    measure();
    takeOff({kLeapAim * rangeToHero, kLeapRise});
}

void MinotaurController::ATTACK_5_PUSH() {
    if (moving(kLeapStrike)) velocity(forward(rotateRight, kLeapStrikePush));
}

void MinotaurController::ATTACK_6_2_JUMP() {
    if (moving(kPlatformJump)) takeOff({0, kPlatformJumpRise});
}

// --- the rampage ------------------------------------------------------------------------------------

void MinotaurController::ATTACK_6_CAM_SHAKE() {
    if (attacking(kRampage) && !Stunned && !Dead) shake(kRampageShake);
}

void MinotaurController::ATTACK_6_1() {
    if (!attacking(kRampage)) return;
    if (!Stage_2) {
        // The charge: Algorithm of the loop's movement runs it until a wall stops it.
        setAttack(kRampage, false);
        setAttack(kCharge, true);
        return;
    }
    chooseBotPlat();
    eng::Object* plat = currentBotPlat_.get();
    if (!plat) {
        // Both lower platforms already lie broken: the rampage ends with its slam.
        ATTACK_OFF();
        return;
    }
    setAttack(kRampage, false);
    setAttack(kCharge, true);
    face(object().position().x <= plat->position().x);
    animBool("Run", true);
}

void MinotaurController::chooseBotPlat() {
    bool leftDown = collapsed(BotPlatform_Left), rightDown = collapsed(BotPlatform_Right);
    if (leftDown && rightDown) {
        currentBotPlat_ = eng::ObjectRef();
    } else if (leftDown || rightDown) {
        currentBotPlat_ = leftDown ? BotPlatform_Right : BotPlatform_Left;
    } else {
        // Both intact: the one on the hero's side of the arena's centre.
        eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
        float centre = centerOfArea ? centerOfArea->position().x : 0;
        bool heroLeft = !hero || hero->position().x - centre <= 0;
        currentBotPlat_ = heroLeft ? BotPlatform_Left : BotPlatform_Right;
    }
}

void MinotaurController::ATTACK_6_2_PLAT_DESTROY() {
    if (!attacking(kPlatformJump) || Stunned || Dead) return;
    scenery::runAnimator(currentBotPlat_);
    raiseSpikes(false);
    SoundPlay(StartSlam);
    shake(kPlatformShake);
}

// --- the axe slam ----------------------------------------------------------------------------------

bool MinotaurController::slamParried() const {
    // Every listed axe hitbox the scene has must have been parried (a scene with fewer counts
    // only those it has); a scene with none of them was never parried.
    bool any = false;
    for (size_t i : kSlamHitboxes) {
        if (i >= hitboxes.size() || !hitboxes[i]) continue;
        const auto* ed = hitboxes[i]->get<EnemyDamage>();
        if (!ed) continue;
        if (!ed->Parried) return false;
        any = true;
    }
    return any;
}

void MinotaurController::ATTACK_SMOKE_INST() {
    if (busy()) return;
    eng::Vec3 at = StunSmokeTransform ? StunSmokeTransform->position() : object().position();
    spawn(slamParried() ? AttackDust_2 : AttackDust, at, object().rotation());
    SoundPlay(AxeSlam);
    shake(kSlamShake);
    if (attacking(kRampage)) raiseSpikes(true);  // the rampage raises the floor spikes
}

// --- the charge meets the wall -------------------------------------------------------------------

void MinotaurController::onTriggerEnter(eng::Collider& other) {
    ParryableBoss::onTriggerEnter(other);
    onTriggerStay(other);
}

void MinotaurController::onTriggerStay(eng::Collider& other) {
    ParryableBoss::onTriggerStay(other);
    bool right = other.object().compareTag("EnemyDecor_2");
    bool left = other.object().compareTag("EnemyDecor_1");
    if (!right && !left) return;
    // Only the stage-1 charge into the wall ahead of him hits it.
    if (Stage_2 || !attacking(kCharge) || busy() || right != rotateRight) return;
    wallHit(right);
}

void MinotaurController::wallHit(bool rightWall) {
    if (!ES) return;
    wallAtt_6_2 = true;
    ES->healthChange(0, -kWallBalance * ES->maxBalance);
    SoundPlay(StartSlam);
    SoundPlay(DmgTakenSound);
    if (HC && HC->WallDmgSmoke) {
        eng::Vec3 p = object().position();
        float side = rightWall ? 1.0f : -1.0f;
        eng::Vec3 at{p.x + side * kWallDustAhead, p.y + kWallDustHigh, p.z};
        eng::Object& d = world().instantiate(
            *HC->WallDmgSmoke, at, eng::eulerDegrees({0, rightWall ? 180.0f : 0.0f, -90}));
        d.setLocalScale({kWallDustScale, kWallDustScale, 1});
    }
    if (ES->balance <= 0 && !Stunned) {
        // His own charge broke his balance: the stun of a hit at zero balance, which leaves the
        // quest open because the wall was hit.
        DMG(0, 0, false);
        ES->stunned = true;
        ES->balanceBreakPopUp();
        return;
    }
    // A bounce: he reels back off the wall (no trigger, no sound).
    StopAction();
    animFloat("dType", 0);
    velocity({rightWall ? -kBouncePush : kBouncePush, 0});
    DmgTakenNumber = 0;
    animBool("DmgTaken", true);
    DmgTaken = true;
}

}  // namespace game
