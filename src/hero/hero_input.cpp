// The hero's per-frame step, input, action starters, end handlers and the buffered press.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_hooks.h"
#include "hero/hero_stats.h"
#include "hero/weapon_script.h"

namespace game {

namespace {
// Timings of the action state machine, seconds.
constexpr float kPitDelay = 1.5f;        // a fall into a pit ends the level this much later
constexpr float kPlatformDrop = 0.25f;   // the feet ignore a platform while dropping through
constexpr float kHurtHeavy = 0.5f;       // dmgTime: a thrown hero lying this long gets a lock
constexpr float kProtection = 0.75f;     // no new hit this long after getting up
constexpr float kJumpCooldown = 0.075f;
constexpr float kItemCooldown = 0.1f;
constexpr float kRollLength = 0.725f;
constexpr float kAxisOn = 0.5f;          // an axis counts as held from here

// Numbers of the buffered press.
enum Delayed { kNone = 0, kAttack = 1, kRoll = 2, kJump = 3, kRollAttack = 4, kSkill = 5,
               // The three items must stay consecutive: ItemACT() computes their number as kItem1
               // + slot - 1. DELAY_ACTION() also takes these numbers raw, so renumbering changes
               // what its callers ask for.
               kItem1 = 6, kItem2 = 7, kItem3 = 8 };
}  // namespace

// --- cached components and small helpers -------------------------------------------------

HeroStats* HeroController::stats() const { return HS.get(); }
eng::Animator* HeroController::animator() const { return Anim.get(); }
eng::Rigidbody2D* HeroController::body() const { return RB.get(); }
CanvasScript* HeroController::overlay() const { return CANV.get(); }

// The hero's state machine must carry every parameter named here: a missing one is a content
// fault and throws. Without an Animator (a bare test object) the writes go nowhere.
void HeroController::setBool(const char* name, bool v) {
    if (Anim) Anim->setBool(name, v);
}
void HeroController::setFloat(const char* name, float v) {
    if (Anim) Anim->setFloat(name, v);
}
float HeroController::getFloat(const char* name) const { return Anim ? Anim->getFloat(name) : 0; }
void HeroController::setTrigger(const char* name) {
    if (Anim) Anim->setTrigger(name);
}

eng::Vec3 HeroController::centre() const {
    return CenterHero ? CenterHero->position() : object().position();
}

// An unset template gives null instead of an object, so effects are optional and a caller that
// keeps the result must check it.
eng::Object* HeroController::spawn(const eng::ObjectRef& tmpl, const eng::Vec3& pos,
                                   const eng::Quat& rot) {
    if (!tmpl) return nullptr;
    return &world().instantiate(*tmpl, pos, rot);
}

void HeroController::SoundPlay(eng::SoundRef clip) {
    if (AS) AS->playOneShot(clip);
}

// A new shake restarts the timer and replaces the strength and length of the one in progress;
// shakes do not add up.
void HeroController::CAMSHAKE(float strength, float Time) {
    camShakeTimer = 0;
    camShake = true;
    camShakeTime = Time;
    if (!camParent) return;
    if (auto* a = camParent->get<eng::Animator>()) {
        a->setBool("Shake", true);
        a->setFloat("Strong", strength);
    }
}

void HeroController::faceRight(bool right) {
    rotateRight = right;
    object().setEuler({0, right ? 0.0f : 180.0f, 0});
}

// With both run flags set the second test wins and the hero faces left. With neither set he keeps
// his facing.
void HeroController::face() {
    if (RunRight) faceRight(true);
    if (RunLeft) faceRight(false);
}

void HeroController::pose() {
    if (OnGround) {
        if (RunRight || RunLeft)
            setBool("Run", true);
        else
            setBool("Idle", true);
    } else {
        setBool("Jump", true);
    }
}

// Starters call this before setting their own flags: the end handlers it reaches clear LockAnim
// and action flags. Presses are not buffered again until DELAY_READY() reopens the window.
void HeroController::beginAction() {
    DelActIsReady = false;
    LOCKANIM_AFTER();
}

void HeroController::enterAction(const char* state) {
    LockAnim = true;
    setBool("Run", false);
    setBool("Idle", false);
    setBool(state, true);
}

void HeroController::leapPose(float type) {
    setBool("Run", false);
    setBool("Idle", false);
    setBool("Jump", true);
    setFloat("JumpType", type);
    SoundPlay(JumpSound);
}

// Unlike pose(), this also resets JumpType in the air, so the hero is shown falling and not in
// whatever leap was set last.
void HeroController::fallPose() {
    if (OnGround) {
        pose();
    } else {
        setBool("Jump", true);
        setFloat("JumpType", 0);
    }
}

// Must run while strong is still set, so the end handlers call it before they clear that flag.
void HeroController::shieldAway() {
    if (noShield && strong && getFloat("WeaponType") == 3) setFloat("WeaponType", 6);
}

void HeroController::interruptWith(const char* state) {
    DelActIsReady = false;
    setBool("Jump", false);
    enterAction(state);
}

HeroActs HeroController::acts() const {
    HeroActs a;
    auto add = [&](bool on, HeroAct act) {
        if (on) a = a | act;
    };
    const float wt = getFloat("WeaponType");
    // The shield's stance (3), the rod's skill (5) and the fists' (6) parry nothing.
    const bool parrySkill = wt != 3 && wt != 5 && wt != 6;
    add(leapt_ && !OnGround, HeroAct::Jump);
    add(itemUse, HeroAct::Item);
    add(roll, HeroAct::Roll);
    add(parry && parrySkill, HeroAct::ParryOrBlock);
    add((attack || attackJump) && !attackSwipe && !strong, HeroAct::LightAttack);
    add(attack, HeroAct::GroundAttack);
    add(attRoll, HeroAct::RollAttack);
    return a;
}

// True in the part of a ground or roll attack that may be cut short. Roll, jump, parry and item
// starters accept it in place of an unlocked hero.
bool HeroController::easyCancel() const { return attackCanStop && (attack || attRoll); }

// Remembers a press while the hero is locked and the buffer window is open. There is one slot, so
// a later press overwrites an earlier one. The result tells whether it was stored; the starters
// ignore it and go on to their own checks.
bool HeroController::store(int numb) {
    if (!(LockAnim && DelActIsReady)) return false;
    DelayAction = true;
    delActNumber = numb;
    return true;
}

// Any stamina above zero is enough, even when the action costs more than is left.
bool HeroController::needStamina() {
    if (HS && HS->stamina > 0) return true;
    if (CANV) CANV->StaminaLow();
    return false;
}

void HeroController::endSwing() {
    if (att_2)
        ATTACk_2_END();
    else
        ATTACk_END();
}

// Each handler returns at once unless its own action is running, so calling all five is harmless.
// A roll is not among them; DMG_TAKEN() ends it through cancelRoll().
void HeroController::endAction() {
    endSwing();
    ATTACK_ROLL_END();
    ATTACK_JUMP_END();
    PARRY_END();
    ITEM_USE_END();
}

// LockAnim is left as it is, because the hurt state that cuts the roll short has just set it. The
// cool-down starts as after a full roll.
void HeroController::cancelRoll() {
    setBool("Roll", false);
    rollTimer = 0;
    roll = false;
    rollCD = true;
}

// Reversed controls swap attack with roll and parry with jump, so the held test must look at the
// same swapped button that readInput() used to start the action.
bool HeroController::attackHeld() const {
    const eng::Input& in = world().input();
    if (ControlReverse) return in.key(rollButton) || in.padButton(1);
    return in.key(attackButton) || in.padButton(2);
}

bool HeroController::parryHeld() const {
    const eng::Input& in = world().input();
    if (ControlReverse) return in.key(jumpButton) || in.padButton(0);
    return in.key(parryButton) || in.padButton(3);
}

bool HeroController::downHeld() const {
    return world().input().key(downButton) || vert <= -kAxisOn || vertG <= -kAxisOn;
}

// --- the per-frame step ------------------------------------------------------------------

void HeroController::update() {
    const float dt = world().time().deltaTime;

    if (DeadZone) {
        DeadZoneTimer += dt;
        // DeadZone is cleared afterwards so the level is lost once and not again on each later
        // frame.
        if (DeadZoneTimer >= kPitDelay) {
            LOSE_LEVEL();
            DeadZone = false;
        }
    }
    if (camShake) {
        camShakeTimer += dt;
        if (camShakeTimer >= camShakeTime) {
            camShakeTimer = 0;
            camShake = false;
            if (camParent)
                if (auto* a = camParent->get<eng::Animator>()) a->setBool("Shake", false);
        }
    }
    if (OnPlatDown) {
        OnPlatDownTimer += dt;
        if (OnPlatDownTimer >= kPlatformDrop) {
            OnPlatDownTimer = 0;
            OnPlatDown = false;
        }
    }
    if (DamageTaken && !dmgTime) {
        dmgTimeTimer += dt;
        if (dmgTimeTimer >= kHurtHeavy) dmgTime = true;
    }
    // Time spent hurt or locked does not use up the protection; otherwise a long knock-down would
    // leave the hero open the moment he stood up.
    if (spikesDmg && !DamageTaken && !sneakLock) {
        spikesDmgTimer += dt;
        if (spikesDmgTimer >= kProtection) spikesDmg = false;
    }
    if (FistsSkillObj && HS) {
        if (HS->health <= 0) {
            world().destroy(FistsSkillObj.get());
            FistsSkillObj.reset();
        } else if (eng::Object* p = HS->staminaParticlePos(2)) {
            FistsSkillObj->setPosition(p->position());
        }
    }
    if (ControlReverse) {
        if (ControlReverseEffect) ControlReverseEffect->setPosition(centre());
        ControlReverseTimer += dt;
        if (ControlReverseTimer >= ControlReverseDuration) {
            ControlReverseTimer = 0;
            ControlReverse = false;
            if (ControlReverseEffect) world().destroy(ControlReverseEffect.get());
            ControlReverseEffect.reset();
        }
    }
    animationSync();
    if (jumpCD) {
        jumpCDTimer += dt;
        if (jumpCDTimer >= kJumpCooldown) {
            jumpCDTimer = 0;
            jumpCD = false;
        }
    }
    attackRelease();
    if (parryCD && !parry) {
        // Without a HUD icon the cool-down still has to end: drain a private fill instead.
        eng::Image* icon = HS ? HS->WeaponSkill_CDIcon.get() : nullptr;
        float fill = icon ? icon->fillAmount : parryCDfill_;
        // The fill runs from 1 to 0 over parryCDdur: with 4 s and a frame of 0.02 s each step
        // takes 0.005, so 200 frames. A duration of 0 takes the full 1.0 and ends the cool-down in
        // one frame.
        fill -= parryCDdur > 0 ? dt / parryCDdur : 1.0f;
        if (fill <= 0) {
            parryCD = false;
            fill = 1;
            if (icon) icon->object().setActive(false);
        }
        if (icon) icon->fillAmount = fill;
        parryCDfill_ = fill;
    }
    if (itemUseCD && !itemUse) {
        itemUseCDtimer += dt;
        if (itemUseCDtimer >= kItemCooldown) {
            itemUseCDtimer = 0;
            itemUseCD = false;
        }
    }
    if (roll) {
        // Set again on each frame of the roll, so an event that clears the lock midway cannot
        // leave the hero free for the rest of it.
        LockAnim = true;
        rollTimer += dt;
        if (rollTimer >= kRollLength) {
            rollTimer = 0;
            roll = false;
            rollCD = true;
            setBool("Roll", false);
            LockAnim = false;
        }
    }
    // Comes after the roll step, so the frame that ends a roll already counts towards its
    // cool-down.
    if (rollCD) {
        rollCDtimer += dt;
        if (rollCDtimer >= RollCooldown) {
            rollCDtimer = 0;
            rollCD = false;
        }
    }
    // Runs after the timers and before new input: a lock released by the roll timer above lets the
    // buffered action start in this same frame, ahead of a fresh press.
    dispatchDelayed();
    // A ground hit whose victim has left the ground turns into the airborne kind. Adding 2 keeps
    // front and behind apart: 0 becomes 2 and 1 becomes 3, after which the test no longer matches.
    if (DamageTaken && !Dead && !OnGround && (dType == 0 || dType == 1)) {
        dType += 2;
        setFloat("dType", static_cast<float>(dType));
    }
    const eng::Input& in = world().input();
    hor = in.axis("Horizontal");
    vert = in.axis("Vertical");
    horG = in.axis("HorizontalG");
    vertG = in.axis("VerticalG");
    Item_3 = in.axis("Item_3");
    // Marks the end of a real jump, so a later drop or fall is not reported as HeroAct::Jump.
    if (OnGround) leapt_ = false;
    if (ControlOn) readInput();
    platformDownButton();
}

// Brings the animator back in line with the flags when no action claims it, whatever the handlers
// left behind. The order matters: the lock ended in the middle can already lead to the airborne
// pose at the end.
void HeroController::animationSync() {
    const bool busy = attack || attackJump || attRoll || parry || itemUse || DamageTaken || roll ||
                      LockAnim || Dead;
    const bool free = !busy && !sneakLock;
    if (OnGround && free) {
        // Equal flags mean neither or both directions, and both count as standing still.
        if (RunRight == RunLeft) {
            setBool("Run", false);
            setBool("Idle", true);
            setBool("SneakLock", false);
        }
        setBool("Jump", false);
    }
    // A lock needs ground under the hero, so losing it ends the lock. The ledge climb is exempt
    // because it takes place off the ground.
    if (sneakLock && !Dead && !OnGround && !CLIFF) SNEAK_LOCK_END();
    if (OnGround && free && RunRight != RunLeft) {
        setBool("Run", true);
        setBool("Idle", false);
    }
    if (!OnGround && !busy) {
        setBool("Run", false);
        setBool("Idle", false);
        setBool("SneakLock", false);
        setBool("Jump", true);
    }
}

void HeroController::attackRelease() {
    // A release counts once ATTACK_READY() has set attackRdy, so a quick tap still plays the swing
    // up to that point. The value is taken before either branch clears attackRdy.
    const bool released = !attackHeld() && !attackHold && attackRdy;
    // Losing control acts like letting go; otherwise a held button could charge a strong attack
    // during a scene without control.
    if (attack && (released || !ControlOn)) {
        setBool("Attack", false);
        setBool("Attack_2", false);
        attackRdy = false;
        attackSwipe = false;
    }
    if (attackJump && (released || !ControlOn)) {
        setBool("AttackJump", false);
        attackRdy = false;
        attackSwipe = false;
    }
}

void HeroController::readInput() {
    const eng::Input& in = world().input();
    const bool rev = ControlReverse;
    // Run flags. Setting RunRight is refused while RunLeft is set, in either mode, so that
    // holding left and then pressing right keeps the hero running left.
    auto setRun = [&](bool right) {
        if (right) {
            if (!RunLeft) RunRight = true;
        } else {
            RunLeft = true;
        }
    };
    const bool rightKey = in.key(rightButton);
    const bool leftKey = in.key(leftButton);
    // Under reversed controls the right-hand inputs set the left run flag, and the left-hand
    // inputs the right one.
    if (rightKey || hor >= kAxisOn || horG >= kAxisOn || r) setRun(!rev);
    if (!rightKey && hor <= kAxisOn && horG <= kAxisOn && !r) (rev ? RunLeft : RunRight) = false;
    if (leftKey || hor <= -kAxisOn || horG <= -kAxisOn || l) setRun(rev);
    if (!leftKey && hor >= -kAxisOn && horG >= -kAxisOn && !l) (rev ? RunRight : RunLeft) = false;

    const bool promptOpen = HS && HS->interfaceOpen;
    // Pad button 0 is ignored while a prompt is open, but the jump key still works then.
    if (in.keyDown(jumpButton) || (in.padButtonDown(0) && !promptOpen)) rev ? parryACT() : jumpACT();
    if (in.keyDown(attackButton) || in.padButtonDown(2)) rev ? rollACT(false) : attackACT();
    if (in.keyDown(parryButton) || in.padButtonDown(3)) rev ? jumpACT() : parryACT();
    // The shield's block lasts while its input (or the on-screen block button) is held.
    if (getFloat("WeaponType") == 3 && parry && !blockHold && !parryHeld() && !LockAnim)
        PARRY_END();
    if (in.keyDown(rollButton) || in.padButtonDown(1)) rev ? attackACT() : rollACT(false);
    if (in.keyDown(item_1_Button) || in.padButtonDown(4)) ItemACT(rev ? 3 : 1);
    if (in.keyDown(item_2_Button) || in.padButtonDown(5)) ItemACT(2);
    // Item_3 is an axis and has no press event. it3 makes one of it: the axis must fall below the
    // threshold before it can use the item again, so holding it does not repeat the use.
    if (!it3 && Item_3 < kAxisOn) it3 = true;
    if (in.keyDown(item_3_Button) || (Item_3 >= kAxisOn && it3)) {
        ItemACT(rev ? 1 : 3);
        it3 = false;
    }
    // Ledge intent: "up" held in the air.
    const bool up = in.key(upButton) || vert >= kAxisOn || vertG >= kAxisOn;
    if (up && !LockAnim && !OnGround) cliffing = true;
    if (!up) {
        cliffing = false;
        if (LockAnim || OnGround) cliffingHold = false;
    }
    if (up && (LockAnim || OnGround)) {
        cliffing = false;
        cliffingHold = false;
    }
}

void HeroController::dispatchDelayed() {
    // A hit taken during the roll spoils the stored roll attack; what remains is an ordinary
    // attack once the hero recovers.
    if (DamageTaken && delActNumber == kRollAttack) delActNumber = kAttack;
    if (!(DelayAction && ControlOn && !LockAnim && !DamageTaken && !Dead)) return;
    // The slot is emptied before the starter runs, so an action refused for lack of stamina or a
    // cool-down is dropped and not tried again next frame.
    DelayAction = false;
    const int numb = delActNumber;
    delActNumber = kNone;
    switch (numb) {
        case kAttack: attackACT(); break;
        case kRoll: rollACT(true); break;
        case kJump: jumpACT(); break;
        // A roll may have carried the hero off an edge. The roll attack needs ground, so in the
        // air the press becomes a jump attack through attackACT().
        case kRollAttack:
            if (OnGround)
                rollAttack();
            else
                attackACT();
            break;
        case kSkill: parryACT(); break;
        case kItem1: ItemACT(1); break;
        case kItem2: ItemACT(2); break;
        case kItem3: ItemACT(3); break;
        default: break;
    }
}

// --- on-screen buttons -------------------------------------------------------------------

void HeroController::RUN_RIGHT(int on) { r = on != 0; }
void HeroController::RUN_LEFT(int on) { l = on != 0; }

void HeroController::ATTACK_HOLD(int on) {
    if (ControlReverse) return;
    // Holding needs control, letting go does not, so a button released while control is off does
    // not stay held.
    if (on && ControlOn) attackHold = true;
    if (!on) attackHold = false;
}

void HeroController::GULLVEIG_ATTACK_HOLD(int on) {
    if (!ControlReverse) return;
    if (on && ControlOn) attackHold = true;
    if (!on) attackHold = false;
}

void HeroController::BLOCK_HOLD(int on) {
    if (ControlReverse || (on && !ControlOn)) return;
    blockHold = on != 0;
}

void HeroController::GULLVEIG_BLOCK_HOLD(int on) {
    if (!ControlReverse || (on && !ControlOn)) return;
    blockHold = on != 0;
}

void HeroController::CLIFFING_HOLD(int on) {
    if (on && ControlOn && !LockAnim && !OnGround) cliffingHold = true;
    if (!on) cliffingHold = false;
}

void HeroController::GULLVEIG_ATTACK() { ControlReverse ? rollACT(false) : attackACT(); }
void HeroController::GULLVEIG_ROLL() { ControlReverse ? attackACT() : rollACT(false); }
void HeroController::GULLVEIG_JUMP() { ControlReverse ? parryACT() : jumpACT(); }
void HeroController::GULLVEIG_PARRY() { ControlReverse ? jumpACT() : parryACT(); }
void HeroController::GULLVEIG_ITEM_1() { ItemACT(ControlReverse ? 3 : 1); }
void HeroController::GULLVEIG_ITEM_3() { ItemACT(ControlReverse ? 1 : 3); }

void HeroController::PLATFORM_DOWN() {
    if (!ControlOn || !OnGround || jumpCD || LockAnim || Dead) return;
    dropThrough();
}

void HeroController::CONTROL_ONOFF(int onOff) { ControlOn = onOff != 0; }

// Starts the jump cool-down, which blocks jumps, platform drops and fresh rolls until update()
// ends it.
void HeroController::JUMPCD() {
    jumpCDTimer = 0;
    jumpCD = true;
}

// A second call while reversed restarts the time and keeps the effect already shown, so effects do
// not pile up.
void HeroController::CONTROL_REVERSE() {
    ControlReverseTimer = 0;
    ControlReverse = true;
    if (!ControlReverseEffect && ControlReverseObj)
        ControlReverseEffect = spawn(ControlReverseObj, centre(), eng::Quat(1, 0, 0, 0));
}

// --- action starters ---------------------------------------------------------------------

void HeroController::LOCKANIM_AFTER() {
    // An unlocked hero may still have an action open, for instance a swing whose lock was lifted
    // early. It is closed here so that two actions do not overlap.
    if (!LockAnim && !Dead) {
        endSwing();
        ATTACK_ROLL_END();
        ATTACK_JUMP_END();
        SNEAK_LOCK_END();
        ITEM_USE_END();
        PARRY_END();
        DMG_TAKEN_END();
    }
    // An attack that may be cut short is ended although it still holds the lock. The starter has
    // just stored its own press, so the slot is emptied to keep the action from running a second
    // time.
    if (!Dead && easyCancel()) {
        LockAnim = false;
        endSwing();
        ATTACK_ROLL_END();
        DelayAction = false;
    }
}

void HeroController::attackACT() {
    if (!ControlOn) return;
    // Stored before the checks below, since a locked hero fails them. Pressed during a roll, the
    // attack is kept as a roll attack.
    store(roll ? kRollAttack : kAttack);
    if (noShield) return;
    if (OnGround) {
        if (LockAnim || Dead) return;
        if (!needStamina()) return;
        // Must be read before beginAction(), which ends the old swing and clears both flags. The
        // first press finds attack false and gives the first swing; one during that swing gives
        // the second; one during the second gives the first again.
        const bool second = attack && !att_2;  // successive presses alternate the two swings
        beginAction();
        att_2 = second;
        attack = attackSwipe = true;
        attackRdy = false;
        face();
        enterAction(second ? "Attack_2" : "Attack");
    } else {
        if (LockAnim || Dead || attackJump) return;
        if (!needStamina()) return;
        beginAction();
        attackRdy = false;
        attackJump = attackSwipe = LockAnim = true;
        face();
        setBool("Jump", false);
        setBool("AttackJump", true);
    }
}

void HeroController::rollACT(bool DelAction) {
    if (!ControlOn) return;
    store(kRoll);
    if (!OnGround || (LockAnim && !easyCancel()) || Dead) return;
    // A buffered roll skips the cool-downs, which were already running or about to start when it
    // was pressed; a fresh press has to wait for them.
    if (!DelAction && (DamageTaken || rollCD || jumpCD)) return;
    if (!needStamina()) return;
    beginAction();
    face();
    if (HS) HS->staminaChange(-HS->RollStamina, true, 0);
    rollTimer = 0;
    roll = true;
    enterAction("Roll");
    setTrigger("Roll_2");
    SoundPlay(rollSound);
}

void HeroController::dropThrough() {
    OnPlatDownTimer = 0;
    OnPlatDown = true;
    // Cleared before beginAction(), so that the end handlers see the hero in the air and choose
    // the falling pose. leapt_ stays unset: a drop does not count as a jump.
    OnGround = OnPlatform = false;
    beginAction();
    leapPose(0);
}

void HeroController::jumpACT() {
    if (!ControlOn) return;
    store(kJump);
    if (!OnGround || jumpCD || (LockAnim && !easyCancel()) || Dead) return;
    // Tested before the stamina check, so dropping through a platform is free and works with an
    // empty bar.
    if (OnPlatform && downHeld()) {
        dropThrough();
        return;
    }
    if (!needStamina()) return;
    OnGround = false;
    beginAction();
    leapt_ = true;
    // Set after beginAction(), and with OnGround already false, because some end handlers zero the
    // velocity of a hero on the ground and would cancel the leap.
    if (RB) RB->setVelocity({0, jumpForce});
    leapPose(1);
    if (HS) HS->staminaChange(-HS->JumpStamina, true, 0);
    if (Ammit)
        if (auto* hook = Ammit->get<JumpQuestHook>()) hook->QUEST_FAIL();
}

// Reached from dispatchDelayed(), which has already checked the lock and control; called from
// elsewhere, this method would not check them itself.
void HeroController::rollAttack() {
    if (!OnGround || noShield || DamageTaken || Dead) return;
    if (!needStamina()) return;
    LOCKANIM_AFTER();
    attRoll = true;
    face();
    enterAction("Str");
    setFloat("Strong", 3);
}

void HeroController::parryACT() {
    if (!ControlOn) return;
    store(kSkill);
    if (parry || !OnGround || (LockAnim && !easyCancel()) || Dead || noShield) return;
    if (parryCD) {
        if (CANV) CANV->PARRY_CD();
        return;
    }
    if (!needStamina()) return;
    beginAction();
    face();
    enterAction("Parry");
    // Both flags are set together, but the cool-down does not drain until parry is cleared, so its
    // length is counted from the end of the parry.
    parry = parryCD = true;
    // Without a weapon the duration stays 0 and update() ends the cool-down on its first step
    // after the parry.
    parryCDdur = 0;
    if (const WeaponScript* w = HS ? HS->weapon() : nullptr) parryCDdur = w->WeaponSkillCooldown;
    parryCDfill_ = 1;
    if (HS && HS->WeaponSkill_CDIcon) {
        HS->WeaponSkill_CDIcon->object().setActive(true);
        HS->WeaponSkill_CDIcon->fillAmount = 1;
    }
    const float wt = getFloat("WeaponType");
    if (wt != 5 && wt != 6) SoundPlay(parrySound);
}

void HeroController::ItemACT(int itemNumb) {
    if (!ControlOn || itemUse) return;
    // Slot 2 is stored as 6 + 2 - 1 = 7, which is kItem2. Numbers outside 1 to 3 are not stored,
    // as they would name another action or none.
    if (itemNumb >= 1 && itemNumb <= 3) store(kItem1 + itemNumb - 1);
    if (!OnGround || (LockAnim && !easyCancel()) || Dead || itemUseCD) return;
    if (itemNumb < 1 || itemNumb > 3 || !HS) return;
    const int type = HS->itemType(itemNumb);
    // An empty slot is reported before beginAction(), so a useless press does not interrupt what
    // the hero is doing.
    if (type == 0 || HS->itemNumber(itemNumb) <= 0) {
        if (CANV) CANV->ITEM_EMPTY(itemNumb);
        return;
    }
    beginAction();
    usedItemType = type;
    face();
    enterAction("ItemUse");
    setFloat("ItemType", static_cast<float>(usedItemType));
    usedItemNumb = itemNumb;
    itemUse = itemUseCD = true;
    itemUseCDtimer = 0;
}

// --- animation events --------------------------------------------------------------------

void HeroController::DELAY_ACTION(int numb) { store(numb); }
void HeroController::LOCKANIM() { LockAnim = true; }
void HeroController::LOCKANIMOFF() { LockAnim = false; }
void HeroController::DELAY_READY() { DelActIsReady = true; }
void HeroController::ATTACK_READY() { attackRdy = true; }

void HeroController::STRONG_ATTACK() {
    // attackRdy is still set here if the button was held since ATTACK_READY(); a release would
    // have made attackRelease() clear it. So a held press turns into the strong attack and a tap
    // ends as a light one.
    if (attack && attackRdy) {
        setFloat("Strong", att_2 ? 2.0f : 1.0f);
        attackSwipe = false;
        strong = true;
        attackHold = false;
        setBool("Attack", false);
        setBool("Attack_2", false);
        setBool("Str", true);
        // Clearing this spends the charge: a later release no longer cuts the attack, and the
        // airborne branch below cannot fire in the same call.
        attackRdy = false;
        const float wt = getFloat("WeaponType");
        if (wt == 1 || wt == 3 || wt == 4) CAMSHAKE(0.3f, 0.4f);
    }
    if (attackJump && attackRdy) {
        setFloat("Strong", 4);
        attackSwipe = false;
        strong = true;
        attackHold = false;
        setBool("AttackJump", false);
        setBool("Str", true);
        attackRdy = false;
        if (getFloat("WeaponType") == 3) CAMSHAKE(0.3f, 0.4f);
    }
}

void HeroController::STRONG_JUMP_VELOCITY() {
    if (attackJump) attackJumpVelocity = true;
}

void HeroController::STRONG_JUMP_TYPE_5() {
    // Replaces the 4 that STRONG_ATTACK() gives an airborne strong attack.
    if (attackJump) setFloat("Strong", 5);
}

void HeroController::JumpType_0() { setFloat("JumpType", 0); }

void HeroController::BLOCK_LOCKANIMOFF() {
    if (parry) LockAnim = false;
}

void HeroController::BLOCK_END() {
    // The 7 was set by a blocked blow. Back in stance 3 and unlocked, the hero goes on holding the
    // shield, since parry stays set.
    if (parry && getFloat("WeaponType") == 7) {
        setFloat("WeaponType", 3);
        LockAnim = false;
    }
}

// --- end handlers ------------------------------------------------------------------------

void HeroController::ATTACk_END() {
    // The att_2 test keeps a late end event of the first swing from closing the second one that
    // has replaced it.
    if (!attack || att_2) return;
    attack = false;
    shieldAway();
    attackSwipe = strong = LockAnim = false;
    setBool("Attack", false);
    setBool("Str", false);
    pose();
}

void HeroController::ATTACk_2_END() {
    if (!attack || !att_2) return;
    attack = false;
    // Cleared as well, so that the next attack starts with the first swing.
    att_2 = false;
    shieldAway();
    attackSwipe = strong = LockAnim = false;
    setBool("Attack_2", false);
    setBool("Str", false);
    pose();
}

void HeroController::ATTACK_ROLL_END() {
    if (!attRoll) return;
    attRoll = LockAnim = false;
    setBool("Str", false);
    if (OnGround) {
        pose();
        // Stops the forward motion of the attack on the ground; in the air the velocity is kept so
        // the fall goes on.
        if (RB) RB->setVelocity({0, 0});
    } else {
        setBool("Jump", true);
    }
}

void HeroController::ATTACK_JUMP_END() {
    if (!attackJump) return;
    attackJump = false;
    shieldAway();
    strong = attackJumpVelocity = LockAnim = false;
    setBool("AttackJump", false);
    setBool("Str", false);
    fallPose();
}

void HeroController::PARRY_END() {
    if (!parry) return;
    LockAnim = parry = false;
    // A parry can be ended in the middle of a blocked blow, before BLOCK_END() comes. Without this
    // the weapon type would stay at 7 and the shield would no longer be recognised as 3.
    if (getFloat("WeaponType") == 7) setFloat("WeaponType", 3);
    setBool("Parry", false);
    pose();
}

void HeroController::ITEM_USE_END() {
    if (!itemUse) return;
    // itemUseCD stays set: its timer in update() waits for itemUse to clear, so the pause between
    // items starts here.
    LockAnim = itemUse = false;
    setBool("ItemUse", false);
    pose();
}

}  // namespace game
