#pragma once
// The hero's controller: input, the action state machine, movement, camera, hurt handling and
// the shared services every fight uses (SoundPlay, CAMSHAKE, ENEMY_PARRIED).
//
// One class, split by topic over files:
//   hero_input.cpp          per-frame step, input, action starters, end handlers, buffered press
//   hero_movement.cpp       start-up, physics step (run, jump-attack steering, plunge, camera
//                           follow), teleport, the platform-down button
//   hero_hurt.cpp           DMG_TAKEN, locks (SNEAK_LOCK), parry feedback, death, lost level
//   hero_weapon_events.cpp  weapon animation events and item effects
//
// The action state is a set of flags, not one enumeration. At most one action flag is set at a
// time: every start runs LOCKANIM_AFTER first and every action sets LockAnim. Field names are
// the ones scenes, clips and other components use (odd spellings included).
#include <string>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "hero/hero_actions.h"

namespace eng {
class Animator;
class AudioSource;
class Button;
class Image;
class Rigidbody2D;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroStats;
class CanvasScript;

class HeroController : public eng::ComponentOf<HeroController> {
public:
    // The equipped weapon kind; WeaponScript::WeaponID is this plus one, and so is the
    // animation float "WeaponType" (which also reads 6 while the shield is thrown, 7 while the
    // shield takes a blow).
    enum class WeaponType { Sword, GreatSword, Shield, Halberd, Rod, Fists };

    // Physics layers of bodies. Enemy bodies (a boss's or minion's own solid collider, on its
    // root) sit on kEnemyBodyLayer and meet the hero's body; while he rolls his body moves to
    // kRollingLayer, which passes through them, and it stays there after the roll until he is
    // clear of every enemy body he is inside (so no body is shoved out of another).
    static constexpr int kEnemyBodyLayer = 9;
    static constexpr int kRollingLayer = 10;

    // --- scene references -------------------------------------------------------------------
    eng::ObjectRef canvas;          // the HUD canvas, carries CanvasScript
    eng::ObjectRef cam;             // camera; its AudioSource plays the music
    eng::ObjectRef camParent;       // camera rig; its Animator has bool "Shake", float "Strong"
    eng::ObjectRef camFollowObject; // the point the rig follows
    eng::ObjectRef CenterHero;      // the hero's body centre: camera target, aim point, text anchor
    eng::ObjectRef HeroShadow;      // shown while the hero stands
    eng::ObjectRef AmbientSound_1;  // the scene's ambience (may be absent)
    eng::ObjectRef Ammit;           // set only in a fight whose quest a jump fails (JumpQuestHook)
    eng::CRef<eng::Button> PlatformDownButton;  // drops the hero through a one-way platform
    eng::CRef<eng::Image> PlatformDownIcon;
    eng::Color PlatformDownIconUnableColor;    // icon colour while the button can be used

    // --- movement and camera ----------------------------------------------------------------
    float speed = 56;               // run speed, units/s
    bool rotateRight = true;        // facing right (rotation 0); false: 180 about y
    bool OnGround = true;
    bool OnPlatform = false;        // standing on a one-way platform (layer 12)
    bool OnPlatDown = false;        // dropping through one (0.25 s)
    bool camFollowOnHero = true;
    bool camFollowX = true;
    bool camFollowY = true;
    float jumpForce = 155;                // upward speed of a jump, units/s
    // Scene values; the defaults only keep a bare hero sane (a zero threshold would lock
    // every landing, a zero plunge would hover).
    float attackStrongJumpVelocity = 260; // downward speed of a plunging jump attack, units/s
    float SneakLockMagnitude = 235;       // fall speed (units/s) from which a landing locks
    bool RunRight = false;          // run intents
    bool RunLeft = false;
    bool RunJumpLock = false;       // feet on an enemy's head in the air: no run, no steering

    // --- action state -----------------------------------------------------------------------
    bool LockAnim = false;          // animation lock: no action starts (but see the easy cancel)
    bool attack = false;            // a ground swing runs
    bool strong = false;            // the running attack is strong
    bool attackJump = false;        // a jump attack runs
    bool attackJumpVelocity = false;  // ... and plunges
    bool attRoll = false;           // a roll attack runs
    bool attackSwipe = false;       // the current swing can still hit
    bool noShield = false;          // the thrown shield is not back yet
    WeaponType weapType = WeaponType::Sword;
    bool parry = false;             // the weapon skill runs
    float PlusParryVelocity = 0;    // written by an enemy hitbox just before ENEMY_PARRIED
    eng::ObjectRef ParryGroundDust; // dust under the hero during a strong parry slide
    eng::ObjectRef ShieldReturningObj;  // the thrown or returning shield in flight
    int parryMissleNumber = 0;      // parried missiles that count for missile quests
    bool itemUse = false;
    bool roll = false;
    float RollCooldown = 0;         // seconds after a roll before the next
    bool sneakLock = false;         // landing, ledge-climb, knock-down, parry-slide or guard-break lock
    bool cliffing = false;          // "up" held in the air (ledge climb intent)
    bool cliffingHold = false;      // the on-screen ledge button is held
    bool DelayAction = false;       // a press is stored for the end of the lock
    int delActNumber = 0;           // 1-8, which press (see the buffered press in hero_input.cpp)
    bool DelActIsReady = false;     // the clip opened the window in which a press is stored
    bool DamageTaken = false;       // hurt: no boss attack starts
    float LastDamage = 0;           // damage of the last hit (a wall slam costs a third of it)
    int dType = 0;                  // knock-back kind 0-7 of the hurt state
    bool dmgTime = false;           // 0.5 s into the hurt state
    bool spikesDmg = false;         // protection after a hit (until 0.75 s after getting up)
    bool teleport = false;          // a teleport animation runs
    bool Dead = false;              // health reached 0 (set by HeroStats)
    bool DeadZone = false;          // fell into a pit: the level is lost 1.5 s later
    bool Victored = false;          // the level is over, won or lost
    bool ControlOn = true;          // the hero accepts input
    bool ControlReverse = false;    // reversed controls
    eng::ObjectRef ControlReverseObj;     // template of the effect that follows the hero meanwhile
    float ControlReverseDuration = 0;     // seconds

    // --- input (key fields; the scene may rebind) ------------------------------------------
    eng::Key rightButton = eng::Key::D;
    eng::Key leftButton = eng::Key::A;
    eng::Key upButton = eng::Key::W;
    eng::Key downButton = eng::Key::S;
    eng::Key jumpButton = eng::Key::Space;
    eng::Key attackButton = eng::Key::K;
    eng::Key rollButton = eng::Key::LeftShift;
    eng::Key parryButton = eng::Key::L;
    eng::Key item_1_Button = eng::Key::Num1;
    eng::Key item_2_Button = eng::Key::Num2;
    eng::Key item_3_Button = eng::Key::Num3;
    float Item_3 = 0;               // this frame's "Item_3" axis (a pad trigger)
    bool it3 = false;               // its edge latch: must fall below 0.5 before it fires again
    bool inHub = false;             // written by the scene's setup object when created
    bool inTutorial = false;

    // --- sound clips (played through SoundPlay; many reused by fights) -------------------
    eng::SoundRef Grounding, GroundingSneakLock, SpineDmg, BloodDmg, StrikeDmg, FireDmg, PoisonDmg,
        LightningDmg, BalanceBreakSound, JumpSound, rollSound, rollSound_1, rollSound_2,
        parrySound, parriedSound, blockSound, SwordWhoosh, SwordWhooshRoll, SwordWhooshStrong,
        SwordJumpStrong, GreatSwordWhoosh, GreatSwordWhooshStrong, GrSwordEffectSound,
        ShieldThrowSound, RodAttackSound, RodStrongAttackSound, PunchWhoosh, FistStrongSound,
        SwordDamage, MagicWhoosh, HealStaminaUseSound, buySound, QuestCompleteSound,
        QuestFailedSound, TimeoutSound, VictorySound;

    // --- effect templates and spawn points ------------------------------------------------
    eng::ObjectRef OnGroundSmoke, SneakLockSmoke_1, SneakLockSmoke_3, WallDmgSmoke, hitEffect,
        EnemyHitEffect, EnemyHitEffectBalanceBuff, EnemyHitEffectHitBuff, EnemyFireHitEffect,
        EnemyPoisonHitEffect, EnemyLightningHitEffect, parryEffect, blockEffect,
        SwordJumpStrongEffect, SwordJumpStrongEffectSpawn, GreatSwordJumpStrongEffect,
        GreatSwordJumpStrongEffectSpawn, GreatSwordEffect, GreatSwordStrongEffect,
        HalberdJumpStrongEffect, ShieldGroundThrow, ShieldJumpThrow, RodAttack, RodStrongAttack,
        RodRollAttack, RodStrongJump, RodSkill, FistStrong, FistsJumpStrongFireballs,
        FistsRollFireballs, FistsSkill, healEffect, healEffectSpawn, staminaEffect,
        magicColbMissile, magicColbMissileSpawn, magicTrapMissile;

    // --- engine hooks -----------------------------------------------------------------------
    void start() override;
    void update() override;
    void fixedUpdate() override;

    // --- shared services --------------------------------------------------------------------
    // Plays a clip once on the hero's AudioSource (overlapping plays allowed). Every sound
    // effect of every fight goes through here; music plays through the camera's source.
    void SoundPlay(eng::SoundRef clip);
    // Shakes the camera rig with `strong` for `Time` seconds; a new call restarts the count
    // and replaces the strength.
    void CAMSHAKE(float strong, float Time);

    // --- on-screen buttons (hold handlers: nonzero on press, 0 on release) -----------------
    void RUN_RIGHT(int on);
    void RUN_LEFT(int on);
    void ATTACK_HOLD(int on);
    void GULLVEIG_ATTACK_HOLD(int on);  // acts only under reversed control
    void BLOCK_HOLD(int on);
    void GULLVEIG_BLOCK_HOLD(int on);   // acts only under reversed control
    void CLIFFING_HOLD(int on);
    void GULLVEIG_ATTACK();
    void GULLVEIG_ROLL();
    void GULLVEIG_JUMP();
    void GULLVEIG_PARRY();
    void GULLVEIG_ITEM_1();
    void GULLVEIG_ITEM_3();
    void PLATFORM_DOWN();
    void CONTROL_ONOFF(int onOff);

    // --- action starters --------------------------------------------------------------------
    void attackACT();
    void rollACT(bool DelAction);   // DelAction: run by the buffered press
    void jumpACT();
    void parryACT();
    void ItemACT(int itemNumb);     // slot 1-3
    void LOCKANIM_AFTER();          // clean-up every start runs first

    // --- animation events of the action clips -----------------------------------------------
    void DELAY_ACTION(int numb);
    void LOCKANIM();
    void LOCKANIMOFF();
    void DELAY_READY();
    void ATTACK_READY();
    void STRONG_ATTACK();
    void STRONG_JUMP_VELOCITY();
    void STRONG_JUMP_TYPE_5();
    void JumpType_0();
    void BLOCK_LOCKANIMOFF();
    void BLOCK_END();
    void ATTACk_END();
    void ATTACk_2_END();
    void ATTACK_ROLL_END();
    void ATTACK_JUMP_END();
    void PARRY_END();
    void ITEM_USE_END();

    // --- called by other components ---------------------------------------------------------
    void JUMPCD();                  // 0.075 s in which no jump starts
    void CONTROL_REVERSE();         // reverses the controls for ControlReverseDuration

    // --- movement, start-up, teleport (hero_movement.cpp) -----------------------------------
    void START_TELEPORT();
    void START_TELEPORT_OFF();
    void TELEPORT();
    void TELEPORT_OFF();

    // --- hurt, locks, parry feedback, defeat (hero_hurt.cpp) --------------------------------
    // Starts the hurt state with knock-back kind `type` (0-7) and the push velocity.
    void DMG_TAKEN(int type, float PushX, float PushY);
    void DMG_TAKEN_END();
    void STOP_VELOCITY();
    // Starts lock kind `numb`: 1 hard landing, 2 plunge landing, 3 knocked down, 4 (face-down
    // variant of 3), 5 ledge climb, 6 jump-attack landing, 7 parry slide, 8 guard break.
    // Other kinds are refused (no clip would end them).
    void SNEAK_LOCK(int numb);
    void SNEAK_LOCK_END();
    // The hero's side of a parry (PAR true) or a shield block (false) of a blow worth
    // `stmDmg` stamina. The hitbox sets PlusParryVelocity first.
    void ENEMY_PARRIED(bool PAR, float stmDmg);
    void DEAD_CHECK();
    void LOSE_LEVEL();

    // === weapon events and item effects: implemented in hero_weapon_events.cpp ===============
    void ATTACK_STAMINA_CHANGE();
    void STRONG_ATTACK_STAMINA_CHANGE();
    void WEAPON_1_PUSH();
    void WEAPON_1_STRONGPUSH();
    void WEAPON_1_JUMPPUSH();
    void WEAPON_1_ROLLPUSH();
    void ROLL_PUSH(float str);
    void WEAPON_EFFECT_SPAWN();
    void SHIELD_THROW();
    void GREAT_SWORD_GROUND_CHECK();
    void GREAT_SWORD_STRONG_EFFECT();
    void WeaponSound();
    void WeaponStrongSound();
    void ROLL_SOUND_1();
    void ROLL_SOUND_2();
    void ITEM_USE_EFFECT();
    void NO_SHIELD_OFF();           // the returning shield is back in hand
    // === end of weapon events ==================================================================

    // --- what he is doing, for the quests that an action of his fails ----------------------
    HeroActs acts() const;
    bool doing(HeroActs any) const { return acts().any(any); }

    // Cached components (null until start; tests and the weapon events read them).
    HeroStats* stats() const;
    eng::Animator* animator() const;
    eng::Rigidbody2D* body() const;
    CanvasScript* overlay() const;
    // The sign that follows him while his controls are reversed; null when none shows.
    const eng::Object* controlReverseSign() const { return ControlReverseEffect.get(); }

    static void bind(eng::TypeRegistry& r);

private:
    friend struct HeroControllerAccess;  // tests

    // Button wrapper: the on-screen roll button is a direct press.
    void rollButton_(int) { rollACT(false); }

    // --- helpers shared by the topic files --------------------------------------------------
    void setBool(const char* name, bool v);
    void setFloat(const char* name, float v);
    float getFloat(const char* name) const;
    void setTrigger(const char* name);
    bool easyCancel() const;         // attackCanStop and a ground swing or roll attack runs
    void face();                     // turn to the held run flag
    void faceRight(bool right);      // rotation 0 or 180 about y
    void pose();                     // "Run"/"Idle" on the ground, "Jump" in the air
    // How every action starts. beginAction: what a starter does before its own flags (the
    // buffered press's window shuts, LOCKANIM_AFTER ends what ran). enterAction: the clip
    // takes over (the lock, "Run" and "Idle" off, the action's bool `state` on). leapPose: the
    // same pose without the lock for a jump or a drop (`state` "Jump", "JumpType" `type`, the
    // jump clip). interruptWith: a hit, a lock or a teleport, which may catch him in the air
    // ("Jump" off as well).
    // And how they end: fallPose, the pose he returns to (run or idle on the ground, the fall
    // in the air: "Jump" with "JumpType" 0); shieldAway, a swing that threw the shield leaves
    // "WeaponType" 6 until it is back.
    void beginAction();
    void enterAction(const char* state);
    void fallPose();
    void shieldAway();
    void leapPose(float type);
    void interruptWith(const char* state);
    bool store(int numb);            // the buffered press; true when stored
    bool needStamina();              // stamina above 0, else the overlay's pop-up
    void endSwing();                 // ATTACk_2_END or ATTACk_END by att_2
    // Ends whatever action runs, in the order a hit, a lock and a teleport share: the swing, the
    // roll attack, the jump attack, the skill, the item.
    void endAction();
    void cancelRoll();               // a hit or a teleport cuts the roll; its cool-down starts
    void dropThrough();              // the drop through a one-way platform
    void rollAttack();
    void dispatchDelayed();
    void readInput();
    void animationSync();
    void attackRelease();
    void cameraFollow(float dt);
    void slide();                    // the parry slide velocity and its dust
    void platformDownButton();       // the on-screen drop button follows OnPlatform
    void rollThroughBodies();        // the body's layer: kRollingLayer while rolling (see above)
    // His body moved dx along x would overlap a live enemy's body (fallen ones he ignores).
    bool enemyBodyAt(float dx);
    // A stored hub x ("LoadPosX") brought between the hub's walls ("LeftWall", "RightWall").
    float hubX(float stored) const;
    eng::Object* spawn(const eng::ObjectRef& tmpl, const eng::Vec3& pos, const eng::Quat& rot);
    bool attackHeld() const;
    bool parryHeld() const;
    bool downHeld() const;
    eng::Vec3 centre() const;

    // --- cached components (taken when the hero starts) -------------------------------------
    eng::CRef<HeroStats> HS;
    eng::CRef<eng::Animator> Anim;
    eng::CRef<eng::Rigidbody2D> RB;
    eng::CRef<eng::AudioSource> AS;
    eng::CRef<CanvasScript> CANV;
    eng::Color PlatformDownIconColor;
    int bodyLayer_ = 0;  // the body's own layer, restored once a roll has passed through

    // --- run-time state (not set by scenes) -------------------------------------------------
    float OnPlatDownTimer = 0;
    bool camShake = false;
    float camShakeTime = 0, camShakeTimer = 0;
    bool r = false, l = false;      // on-screen run buttons held
    bool att_2 = false;             // the running ground swing is the second of the combo
    bool attackRdy = false;         // from here a release ends the swing, holding turns it strong
    bool attackHold = false;        // on-screen attack button held
    bool attackCanStop = false;     // easy difficulty: another action cancels a ground attack
    bool parryCD = false;
    float parryCDdur = 0;
    float parryCDfill_ = 1;         // the cool-down's fill when the HUD has no icon
    bool blockHold = false;         // on-screen block button held
    bool itemUseCD = false;
    float itemUseCDtimer = 0;
    int usedItemType = 0;           // 1-6
    int usedItemNumb = 0;           // slot 1-3
    float rollTimer = 0;
    bool rollCD = false;
    float rollCDtimer = 0;
    bool jumpCD = false;
    float jumpCDTimer = 0;
    bool leapt_ = false;            // the air he is in came from his own jump (till he lands)
    bool CLIFF = false;             // the running lock is the ledge climb
    float dmgTimeTimer = 0;
    float spikesDmgTimer = 0;
    float DeadZoneTimer = 0;
    eng::ObjectRef ControlReverseEffect;
    float ControlReverseTimer = 0;
    eng::ObjectRef FistsSkillObj;   // the fists skill copy now alive
    float hor = 0, vert = 0, horG = 0, vertG = 0;
};

}  // namespace game

THEO_ENUM_NAMES(game::HeroController::WeaponType, "Sword", "GreatSword", "Shield", "Halberd",
                "Rod", "Fists");
