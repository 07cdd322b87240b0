// The hero's hurt state, the locks (landings, knock-downs, ledge climb, parry slide, guard
// break), the hero's side of parries and blocks, the choice of death animation and the lost
// level.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"
#include "hero/weapon_script.h"

namespace game {

namespace {
// Lock kinds (float "SneakType").
constexpr int kHardLanding = 1, kPlungeLanding = 2, kKnockedDown = 3, kFaceDown = 4, kLedge = 5,
              kJumpAttackLanding = 6, kParrySlide = 7, kGuardBreak = 8;

constexpr float kStrongSlide = 50;      // a parried blow at least this fast slides with dust
constexpr float kSlideBase = 30;        // units/s added to the blow's push
constexpr float kEmptiesBar = 100;      // stamina damage from which a blow empties the bar
constexpr float kKnockDownDust = 1.5f;  // knock-down dust sits this far below the hero

// Float "WeaponType" values.
constexpr float kSword = 1, kGreatSword = 2, kHalberd = 4, kShieldBlow = 7;

// Null objects and objects with no audio source are passed over, so LOSE_LEVEL() can hand in its
// three candidates unchecked.
void setAudioSilent(eng::Object* o) {
    if (!o) return;
    if (auto* src = o->get<eng::AudioSource>()) {
        src->setPitch(0);
        src->setMute(true);
    }
}
}  // namespace

// The type comes in pairs from the hurtbox: an even number is a hit from the front, the odd one
// after it a hit from behind. 0 and 1 are a Back hit on the ground, 4 and 5 a Toss, 6 and 7 a
// Knock, so a Toss from behind is 4 + 1 = 5.
void HeroController::DMG_TAKEN(int type, float PushX, float PushY) {
    // Whatever was running is closed before the hurt state opens. The end handlers clear LockAnim
    // and pick a pose, and SNEAK_LOCK_END() also clears DamageTaken, so running them after the
    // lines below would undo the new state.
    endAction();
    SNEAK_LOCK_END();

    DelayAction = false;
    interruptWith("DmgTaken");
    setTrigger("SecondDmg");
    setFloat("dType", static_cast<float>(type));
    cancelRoll();

    bool push = true;
    switch (type) {
        case 0:
        case 1:
            CAMSHAKE(0.1f, 0.3f);
            setFloat("SneakType", 0);
            break;
        case 2:
        case 3: CAMSHAKE(0.3f, 0.6f); break;
        case 4:
        case 5: CAMSHAKE(0.5f, 0.65f); break;
        case 6:
        case 7: CAMSHAKE(0.5f, 0.75f); break;
        // An unlisted type still hurts and locks the hero, but leaves the current velocity alone.
        default: push = false; break;
    }
    if (push && RB) RB->setVelocity({PushX, PushY});

    SoundPlay(BloodDmg);
    // Protection begins here, yet update() does not advance its timer while DamageTaken or
    // sneakLock is set. The 0.75 s are therefore counted from the moment the hero is free again.
    spikesDmgTimer = 0;
    spikesDmg = true;
    if (HS) HS->TakeDamageOnScene = true;
    DamageTaken = true;
    dType = type;
    dmgTime = false;
    dmgTimeTimer = 0;
}

// The guard makes a repeated or late call harmless. It also makes this do nothing after
// SNEAK_LOCK_END(), which has already cleared DamageTaken.
void HeroController::DMG_TAKEN_END() {
    if (!DamageTaken) return;
    dmgTime = DamageTaken = false;
    dmgTimeTimer = 0;
    LockAnim = false;
    setBool("DmgTaken", false);
    fallPose();
}

void HeroController::STOP_VELOCITY() {
    if (OnGround && RB) RB->setVelocity({0, 0});
}

void HeroController::SNEAK_LOCK(int numb) {
    // A kind with no clip would lock the hero with nothing to end the lock: refused.
    if (numb < kHardLanding || numb > kGuardBreak) return;
    // A lock replaces both the current action and the hurt state. These calls must precede
    // interruptWith(), because they clear LockAnim, which it sets.
    endAction();
    DMG_TAKEN_END();

    interruptWith("SneakLock");
    setFloat("SneakType", static_cast<float>(numb));

    const eng::Vec3 at = object().position();
    const eng::Quat rot = object().rotation();
    switch (numb) {
        case kHardLanding:
            CAMSHAKE(0.1f, 0.3f);
            spawn(SneakLockSmoke_1, at, rot);
            SoundPlay(GroundingSneakLock);
            break;
        case kPlungeLanding: {
            spawn(SneakLockSmoke_1, at, rot);
            const float wt = getFloat("WeaponType");
            // The sword's and halberd's effect: at the spawn point's x, just under the feet.
            const float fxX = SwordJumpStrongEffectSpawn ? SwordJumpStrongEffectSpawn->position().x
                                                         : at.x;
            const eng::Vec3 fxAt(fxX, at.y - 0.65f, at.z);
            if (wt == kSword) {
                SoundPlay(SwordJumpStrong);
                spawn(SwordJumpStrongEffect, fxAt, rot);
                CAMSHAKE(0.3f, 0.75f);
            } else if (wt == kGreatSword) {
                SoundPlay(SwordJumpStrong);
                SoundPlay(GrSwordEffectSound);
                spawn(GreatSwordEffect, at, rot);
                CAMSHAKE(0.4f, 1);
            } else if (wt == kHalberd) {
                SoundPlay(SwordJumpStrong);
                spawn(HalberdJumpStrongEffect, fxAt, rot);
                CAMSHAKE(0.3f, 0.75f);
            }
            break;
        }
        case kKnockedDown:
            // The odd types 5 and 7 came from behind, so the hero lies face down. Just the
            // animator value changes to 4; the effects below are shared by both ways of lying.
            if (dType == 5 || dType == 7) setFloat("SneakType", kFaceDown);
            DamageTaken = true;  // no hit lands while lying
            CAMSHAKE(0.5f, 0.75f);
            spawn(SneakLockSmoke_3, at - eng::Vec3(0, kKnockDownDust, 0), rot);
            SoundPlay(GroundingSneakLock);
            break;
        case kLedge:
            setBool("Cliff", true);
            CLIFF = true;
            break;
        case kJumpAttackLanding:
            CAMSHAKE(0, 0.25f);
            spawn(SneakLockSmoke_1, at, rot);
            SoundPlay(GroundingSneakLock);
            break;
        case kParrySlide:
            spawn(OnGroundSmoke, at, rot);
            slide();
            break;
        default: break;  // kFaceDown and kGuardBreak have nothing of their own
    }
    sneakLock = true;
}

// Clearing DamageTaken here ends the immunity of a knock-down and lets the protection timer in
// update() start.
void HeroController::SNEAK_LOCK_END() {
    if (!sneakLock) return;
    sneakLock = false;
    DamageTaken = false;
    if (OnGround && RB) RB->setVelocity({0, 0});
    LockAnim = false;
    setBool("SneakLock", false);
    setBool("Cliff", false);
    CLIFF = false;
    fallPose();
}

// The hero is driven backwards, against his facing. A blow of 50 gives 50 + 30 = 80 units/s with
// dust; one of 40 gives 70 without it.
void HeroController::slide() {
    if (PlusParryVelocity >= kStrongSlide) {
        spawn(SneakLockSmoke_1, object().position(), object().rotation());
        if (ParryGroundDust) ParryGroundDust->setActive(true);
        CAMSHAKE(0.4f, 0.75f);
    } else {
        if (ParryGroundDust) ParryGroundDust->setActive(false);
        CAMSHAKE(0.25f, 0.5f);
    }
    const float v = PlusParryVelocity + kSlideBase;
    if (RB) RB->setVelocity({rotateRight ? -v : v, 0});
}

void HeroController::ENEMY_PARRIED(bool PAR, float stmDmg) {
    eng::Vec3 sparks = object().position();
    if (const WeaponScript* w = HS ? HS->weapon() : nullptr)
        if (w->parryPos) sparks = w->parryPos->position();
    const eng::Quat none(1, 0, 0, 0);
    auto pay = [&] {
        if (!HS) return;
        // A blow of 100 or more costs the whole bar even when maxStamina is larger than the blow,
        // so it leaves nothing to go on guarding with.
        const float cost = stmDmg >= kEmptiesBar ? HS->maxStamina : stmDmg;
        HS->staminaChange(-cost, true, 0);
    };
    // Asked after pay(), so the cost of this very blow decides between holding and guard break. A
    // hero without stats counts as empty.
    auto empty = [&] { return !HS || HS->stamina <= 0; };

    if (PAR) {
        spawn(parryEffect, sparks, none);
        SoundPlay(parriedSound);
        pay();
        if (!empty()) {
            SNEAK_LOCK(kParrySlide);
            return;
        }
        SNEAK_LOCK(kGuardBreak);
        spawn(OnGroundSmoke, object().position(), object().rotation());
        // SNEAK_LOCK() slides by itself for kParrySlide but not for kGuardBreak, hence the
        // separate call. The shake after it replaces the weaker one slide() has just started.
        slide();
        CAMSHAKE(0.75f, 0.8f);
        return;
    }
    spawn(blockEffect, sparks, none);
    SoundPlay(blockSound);
    LockAnim = true;
    // The shield stance 3 turns into 7 for the length of the blow; BLOCK_END() or PARRY_END()
    // turns it back.
    setFloat("WeaponType", kShieldBlow);
    setTrigger("Block");
    spawn(OnGroundSmoke, object().position(), object().rotation());
    slide();
    pay();
    if (empty()) {
        SNEAK_LOCK(kGuardBreak);
        CAMSHAKE(0.75f, 0.8f);
    }
}

// Picks the death clip from the hero's situation. Locks are tested first because a lying hero has
// DamageTaken set too: knocked down by type 6, he gets clip 0. Thrown kinds with no matching lock
// keep their own dType.
void HeroController::DEAD_CHECK() {
    if (!HS || HS->health > 0) return;
    setBool("Dead", true);
    const float sneak = getFloat("SneakType");
    const float kind = getFloat("dType");
    if (sneakLock && sneak == kKnockedDown)
        setFloat("dType", 0);
    else if (sneakLock && sneak == kFaceDown)
        setFloat("dType", 1);
    else if (sneakLock && sneak == kHardLanding)
        setFloat("dType", 2);
    else if (DamageTaken && kind == 0)
        setFloat("dType", 3);
    else if (DamageTaken && kind == 1)
        setFloat("dType", 4);
}

void HeroController::LOSE_LEVEL() {
    Victored = true;
    ControlOn = false;
    if (CANV && CANV->pauseObj) CANV->pauseObj->setActive(false);
    setAudioSilent(&object());
    setAudioSilent(AmbientSound_1.get());
    setAudioSilent(cam.get());
    if (CANV) CANV->pause = false;
    world().time().timeScale = 0;
    if (CANV && CANV->LoseLevel) CANV->LoseLevel->setActive(true);
}

}  // namespace game
