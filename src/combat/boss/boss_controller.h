#pragma once
// The boss skeleton, written once: what every boss and minion controller shares. A boss class
// derives from it, sets its shape (bands, choice tables, stages, pushes) in its constructor or
// scene, and overrides only the hooks where it differs: one named function per attack behind
// onAttack, its follow-ups after a stagger or stun, what its death does.
//
// A body the hero can parry derives from ParryableBoss (below); one that cannot (its blows come
// from spells and traps, or simply cannot be parried) derives from BossController itself, and
// the parry road then finds nothing on it to call.
//
// Phases: intro (no loop until START_END) -> loop (`cooldown`: idle or run, then choose) ->
// action (one numbered attack until ATTACK_OFF) -> stagger / parry stagger (`DmgTaken`, until
// DMG_TAKEN_END) -> stun (`Stunned`, until STUNNED_END or a hit) -> dead (`Dead`; only the
// death clip's events remain). StopAction leads from any phase into a reaction.
//
// The animation parameters it writes: bools "Idle", "Run", "DmgTaken", "Stunned", "Dead" and
// the attack bools (with their selecting floats and restart triggers, where declared); trigger
// "DmgTaken_2"; floats "dType", "DeadType" and "RunType"; bool "Intro" (cleared by START_END). A
// machine lacking one keeps the field.
//
// Bodies that share a level: each lists the others in `partners`; whoever falls last awards the
// stars, the others only lie down ("DeadType" 1). A body woken mid-fight (`joinsMidFight`)
// pans no camera and its START_END starts no music, timer or hero control. A dormant body
// (its controller switched off in the scene while its object stands there) takes no hit until
// wake(). A minion names its `master`: once the master is dead, the minion stops for good.
#include <limits>
#include <vector>

#include "combat/boss/boss_body.h"
#include "combat/boss/boss_parts.h"
#include "combat/boss/chain_table.h"
#include "combat/boss/health_marks.h"
#include "combat/boss/run_types.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Animator;
class Button;
class Collider;
class Rigidbody2D;
class TypeRegistry;
}  // namespace eng

namespace game {

class EnemyStats;
class HeroController;
class HeroStats;
class LevelScript;

class BossGround;

class BossController : public eng::Component, public HitReceiver {
public:
    // Standard values of the shape; a boss may change its copy of each below.
    static constexpr float kIntroDelay = 1.75f;   // s before the camera pans to the boss
    static constexpr float kIntroCamRise = 10;    // the pan looks this far above the boss
    static constexpr float kTurnDelay = 0.4f;     // s before the boss turns to a hero behind it
    static constexpr float kStaggerPush = 30;     // units/s away from the hero
    static constexpr float kAirFall = 100;        // units/s down when stunned or killed in the air
    static constexpr float kUltimateDelay = 0.25f;  // s the loop runs before an ultimate
    // Run types (RunTypes): walk toward the hero, back off, charge.
    static constexpr int kWalk = RunTypes::kWalk, kBackOff = RunTypes::kBackOff,
                         kCharge = RunTypes::kCharge;
    // A choice table's entry that starts no attack but a charge (see chooseFar).
    static constexpr int kChargeChoice = -1;

    // --- scene data -----------------------------------------------------------------------
    float speed = 0;  // run speed, units/s
    float cooldownDurationMin = 1, cooldownDurationMax = 2;  // s, the wait drawn between actions
    float cooldownDurationMinus = 0;  // both bounds shrink by this at each new stage
    float BalanceDamageToStagger = 0;  // summed balance damage that staggers
    std::vector<eng::ObjectRef> hitboxes;  // melee hitboxes (each with an EnemyDamage)
    eng::ObjectRef Shadow;
    eng::SoundRef step_1, step_2, step_3;
    eng::SoundRef DmgTakenSound;
    eng::ObjectRef Victory;     // victory banner
    eng::ObjectRef LvlScript;   // the level object (LevelScript); its position is the arena anchor
    eng::CRef<eng::Button> QuestCompleteStar;  // interactable: the level's quest is met
    std::vector<eng::ObjectRef> partners;  // the other bodies of a shared level (BossControllers)
    eng::ObjectRef master;  // a minion's master body: when it is dead the minion stops

    // --- state read by sensors, the level and other bodies -------------------------------
    bool run = false;          // outside the run band: running at the hero
    bool rotateRight = true;   // facing right (rotation 0 about y), else left (180)
    bool rotateReady = false;  // a turn toward the hero is pending
    float rotateTimer = 0;
    float rangeToHero = 0;     // hero x minus boss x
    float heightToHero = 0;    // hero y minus boss y
    bool cooldown = false;     // the loop runs
    float cooldownTimer = 0, cooldownDuration = 0;
    int stage = 0;
    bool DmgTaken = false;     // in a stagger or parry stagger
    float DmgTakenNumber = 0;  // balance damage summed since the last stagger
    bool Stunned = false;
    bool Dead = false;
    bool OnGround = false;     // set by the ground sensor
    // Set by a boss that moves only by its loop's steps: a push left on its body (a shove from
    // the hero, a reel its clip never stopped) is spent while the loop runs, since nothing rubs
    // it away and one the size of its walk would hold it standing in that walk for good.
    bool spendsLeftoverPush = false;
    int comboNumber = 0;       // attacks in the current chain, 1 for the one the loop opened
    bool r_wall = false, l_wall = false;  // touching the right / left arena edge
    float startGravity = 1;    // the body's gravity scale when it started; StopAction restores it
    bool gravityHeld = false;  // a flying mode keeps its own gravity scale through StopAction

    // --- the boss's shape (set by the boss class; these are the plainest values) ----------
    bool introPan = true;             // the camera pans to the boss before its intro
    float introDelay = kIntroDelay;
    float turnDelay = kTurnDelay;
    float runBand = 14;               // runs while |rangeToHero| is greater than this
    Band nearBand, farBand;           // where the near and far tables are drawn from
    float farFactor = 1;              // the far choice waits the wait x this
    RunTypes runTypes;                // how it moves in the loop (walk only, unless it switches)
    // The ultimate: attack `ultimateAttack` (0: none) once at each health mark, by the marks'
    // bands (HealthMarks::due), e.g. {2/3, 1/3}. A boss with several bars has them all again
    // with each new bar.
    HealthMarks ultimateMarks;
    int ultimateAttack = 0;
    ChoiceTable nearTable, farTable;
    std::vector<float> stageThresholds;  // fractions of maxHealth, one per stage after the first
    float staggerPush = kStaggerPush;
    float stunFall = kAirFall;        // fall speed when stunned in the air
    float deathFall = kAirFall;       // fall speed when killed in the air
    bool landingDust = true;          // the ground sensor's dust and clip on landing
    bool parriedInStagger = false;    // a parry during a stagger still costs balance and can stun
    // Health bars: emptying one before the last plays a stage change instead of dying (Skadi,
    // Zeus, the Minotaur, Ra's revival): immune until refillBar().
    int healthBars = 1;
    // False: the boss never staggers, passes no stage and sums no balance in DMG; a hit that
    // empties its health or balance stuns it, and the stun decides its death (diesInStun).
    bool staggers = true;
    float runAbove = std::numeric_limits<float>::infinity();  // a hero higher than this keeps
                                                                // the boss running, level or not
    bool stuns = true;  // zero balance stuns it; a minion's never does (only the hit intake's
                        // own balance-break mark follows)
    bool joinsMidFight = false;  // woken into a running fight: no pan, START_END turns it to
                                 // the hero and starts its own loop and bars only

    BossController();

    // --- entry points ------------------------------------------------------------------------
    // The standard DMG reaction: death, stages, a hit during a stun, stun, stagger.
    void DMG(float Damage, float Balance, bool weight) override;
    // The standard Parried reaction: ignored while dead, staggered or stunned; otherwise the
    // hero's parry feedback, balance loss, a parry stagger or the balance break. The parry road
    // calls it only on a ParryableBoss.
    virtual void Parried(float blnce, bool parry, float staminaDmg);

    // --- actions and animation events ----------------------------------------------------
    virtual void ATTACK(int numb);
    virtual void ATTACK_OFF();
    void StopAction();
    void rot();  // face the hero now (not while dead)
    void SoundPlay(eng::SoundRef clip);
    virtual void STOP_VELOCITY();
    virtual void STEP_SOUND();
    void DMG_TAKEN_END();
    void STUNNED_END();
    virtual void START_CAM_END();
    virtual void START_END();
    virtual void DEAD_VICTORY();
    virtual void DEAD_END();

    // --- pieces the boss classes call ------------------------------------------------------
    void stagger();
    void stun();
    void parryStagger();
    // The parry road's balance break: the boss stops, stuns, pop-up and clips.
    void balanceBreak();

    // --- death that a boss can postpone ----------------------------------------------------
    // The standard death: Dead, StopAction, bars hidden, DmgTakenSound, "Dead", the fall in the
    // air, then onDeath (the stars). DMG calls it when the last bar is empty.
    void die();
    // The bar that empties and is not the last: the boss stops, its bars hide, DmgTakenSound,
    // the fall in the air, then onBarEmptied(next bar) starts the stage change. Hits and parries
    // do nothing until refillBar() (at the change's end): full health and balance, the bars
    // back, every ultimate mark again, facing the hero, the loop resumed with a run-type wait
    // (set the run type first).
    void refillBar();
    bool changingBar() const { return changingBar_; }
    int bar() const { return bar_; }  // 1 .. healthBars
    // Back on its feet: not Dead, stunned or staggered, health and balance at these fractions
    // of their maximums, the bars shown and refreshed, "Dead" off. A revival, a refill.
    void revive(float healthFraction, float balanceFraction);
    // A fall and rise: the dead body begins to rise (hits land again, at health 1) ...
    void beginRise();
    // ... and stands with these fractions: the trailing bars at once at the new values, the
    // next hit staggers it, it walks and its loop resumes. A hit while it rises fires the
    // trigger "DeadRise" and, with its health gone, it dies again.
    void rise(float healthFraction, float balanceFraction);
    bool rising() const { return rising_; }
    // Without stagger: stunned at zero health, it dies as its stun decides (the hut's check).
    bool diesInStun() const;
    // The death part of the victory sequence: stop the level timer and set its star flags;
    // the music stops.
    void victoryStars();
    void measure();          // rangeToHero and heightToHero
    void redrawCooldown();   // a new cooldownDuration from the range
    // A wait drawn from the range for the run type: a back-off waits less (RunTypes::wait).
    float drawRunWait() const;
    void resumeLoop();       // cooldownTimer 0, a new run-type wait, cooldown set
    // How it moves in the loop, with the animation float "RunType".
    void setRunType(int t);
    // A run type drawn from the first `kinds` (2: walk or back off; 3: a charge too), a walk
    // for a hero farther than `walkBeyond` (the draw is made either way).
    void drawRunType(int kinds, float walkBeyond = RunTypes::kNever);
    // Back to the fight after a stagger or stun: face the hero, draw the run type and its wait;
    // then the ultimate when due, a near attack at once for a hero within `reach` (drawn from
    // `counter` when given, else the near table), else the loop.
    void reengage(int kinds, float reach, const ChoiceTable* counter = nullptr);
    int runType() const { return runTypes.type; }
    // Starts `numb` as the first blow of a chain: the loop's, a re-engage's way in. The combo
    // number becomes 1 when the attack really started.
    void openChain(int numb);
    int combo() const { return comboNumber; }
    // A chain point of the running attack (its clip's ATTACK_AFTER): the table's row for the
    // running attacks and the combo number draws the next attack for the hero's distance, and
    // chainInto starts it. The next attack started, or 0 (the attack runs to its end). The
    // boss's own guards come first (most chain nothing while busy() or the hero is hurt).
    int chainFrom(const ChainTable& t);
    // One link: face the hero, `from` off, `next` on (with its onAttack), the combo number one
    // more, the body stopped.
    void chainInto(int from, int next);
    // The ultimate of the health mark due now, if any. Callable from the loop (which does so
    // once it has run kUltimateDelay), from a chain point (a running attack is stopped first)
    // and from the ends of a stagger or stun (the default afterStagger and afterStun do). The
    // mark is used and the attack starts, unless ultimateGate() says Wait (the mark keeps) or
    // Skip (the mark is used up, nothing starts). True only when the attack started: a caller
    // that gets false goes on to its other choices, so no boss is left standing without its loop.
    bool ultimate();
    // Open; Wait (not yet: another ultimate's object still in the scene, only on the ground);
    // Skip (the last ultimate still plays: this mark passes unused).
    enum class UltimateGate { Open, Wait, Skip };
    void face(bool right);   // rotation 0 or 180 about y
    // Attack flags: number n mirrors the animation bool declared for it ("Attack_n" unless
    // the boss declares another name).
    void declareAttack(int n, const char* param);
    // Attacks that share one animation bool, told apart by a float: starting attack n sets
    // `param` true and `selector` to `value`, and fires the trigger `restart` (when given) if an
    // attack of the same bool already runs, so its state starts over (a chain, a counter). Only
    // the last attack of that bool to end sets the bool false.
    void declareAttack(int n, const char* param, const char* selector, float value,
                       const char* restart = nullptr);
    bool attacking(int n) const;
    bool anyAttack() const;
    void setAttack(int n, bool on);
    // A copy of `tmpl` with every damaging part handed the hero (handHero).
    eng::Object* spawn(const eng::ObjectRef& tmpl, const eng::Vec3& pos, const eng::Quat& rot);
    // A spawned blow of this boss's own (a burst, a strike, a blast): every hitbox in `copy`
    // answers a parry or block through this boss, as its swings do, with the facing test made
    // at the hitbox itself when `facedThere`, else at the boss. Null does nothing.
    void ownBlow(eng::Object* copy, bool facedThere);
    // Removes every copy spawn() made that is still in the scene: a body that falls, or a minion
    // whose master fell, takes its spells and missiles with it, so none lands after the end.
    void endSpawns();

    // The ground sensor reports here.
    void landed();
    void leftGround();
    // On the floor: OnGround, or the ground sensor still touching "Ground" (a boss clears
    // OnGround by hand as it takes off, before its sensor has left the floor).
    bool grounded() const;
    // A landing armed by a flag (set as the boss leaves the floor, or at a clip's step) is met
    // once the boss is grounded(): by entering the floor, or by never having left it, so a hop
    // whose sensor stays on the floor still lands. Met, the flag clears and a boss that had
    // cleared OnGround stands again (OnGround and the shadow, without the landing dust).
    bool takeLanding(bool& armed);
    // A landing armed by a flag that has come to rest off the floor (on the hero's shoulders
    // at a wall) for kRestLands s below kRestSpeed is met there too, rather than hanging in its
    // fall for good: true once, the flag cleared. Call it each frame while the landing is armed.
    // A body held at gravity 0 hovers by design and never counts as resting.
    static constexpr float kRestLands = 0.3f, kRestSpeed = 1;
    // A jump's landing armed as the jump leaves the floor (armJump) and met by jumpLands, each
    // frame while the boss is free and still in the jump: it counts the time in the air, and
    // once the jump has had kLandingHold to rise and rises no more, the jump lands on the floor
    // (takeLanding), or where it has come to rest (restLanding). jumpHeld: that hold is over, so
    // a touch-down of the sensor lands it too.
    static constexpr float kLandingHold = 0.15f;
    void armJump() { jumpArmed_ = true; jumpAir_ = 0; }
    void disarmJump() { jumpArmed_ = false; jumpAir_ = 0; }
    bool jumpLands(bool inJump);
    bool jumpHeld() const { return jumpAir_ >= kLandingHold; }
    // The wall rule of a body that backs off facing the hero: with its back to a wall it may not
    // back off (runBack false); facing into one it backs away from it (run type kBackOff,
    // runBack true); clear of both walls it may. True while a wall ahead holds it so.
    bool wallRule(bool& runBack);
    bool restLanding(bool& armed);
    // An arena edge reported by a child wall sensor (BossWall), as the boss's own trigger does.
    void senseEdge(eng::Collider& other, bool touching) { edge(other, touching); }
    // The gravity scale back to startGravity.
    void restoreGravity();

    // --- bodies that share a level ---------------------------------------------------------
    // Partner i's controller (null past the list or without one).
    BossController* partner(size_t i) const;
    // Partner i stands: it has been brought into the fight (its object active, not dormant) and
    // is not Dead.
    bool partnerStands(size_t i) const;
    // Partner i leaves the turn to this body: it is not in the fight, is down, or waits in its
    // own loop (`cooldown`). A gate for bodies that take turns (a wolf that waits for its
    // mistress's pause).
    bool partnerTurnFree(size_t i) const;
    // Every partner is down, none of them getting up: this body's death is the last and awards
    // the stars.
    bool fallsLast() const;
    // The wait stretched by the partners that stand: cooldownDuration x `first` while partner 0
    // stands, x `second` while partner 1 does (in place of the first), x `both` while both do.
    struct WaitStretch {
        float first = 1, second = 1, both = 1;
    };
    float stretchedWait(const WaitStretch& s) const;
    // This body's health and balance bars move into the screen slots of `other`'s bars (their
    // anchors and position), as when the body that held them has fallen.
    void takeBarSlots(const EnemyStats& other);
    // The level's end on a clock, for a victory decided outside the death clip: once started,
    // DEAD_VICTORY at `bannerAt` and DEAD_END at `endAt` seconds, ticked even while dead.
    void startVictoryClock(float bannerAt, float endAt);
    bool victoryClockRunning() const { return victoryStep_ == 1 || victoryStep_ == 2; }

    // --- dormant bodies and minions --------------------------------------------------------
    // A dormant body: its controller is switched off in the scene while its object stands
    // there. Its hit intake is held off with it, so it takes no hit and loses no health; wake()
    // switches both on (the controller starts then, joining the fight as joinsMidFight says)
    // and fires `startTrigger` when given.
    bool dormant() const { return !enabled(); }
    void wake(const char* startTrigger = nullptr);
    // The master of a minion is dead or gone (false while it never had one).
    bool masterDown() const;
    // --- engine hooks ----------------------------------------------------------------------
    void created() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

    // Cached components (null before start).
    EnemyStats* stats() const { return ES.get(); }
    HeroController* heroController() const { return HC.get(); }
    eng::Animator* animator() const { return ANIM.get(); }
    eng::Rigidbody2D* body() const { return RB.get(); }
    LevelScript* level() const;
    bool introStarted() const { return startPan; }

    // Binds the shape's fields and handlers under the abstract type "BossController"; each
    // boss binds itself with r.add<MyBoss, BossController>("MyBoss").
    static void bind(eng::TypeRegistry& r);

protected:
    // --- the boss's differences (defaults: the standard shape) ---------------------------
    virtual void onAttack(int /*numb*/) {}            // the boss's named attack functions
    virtual bool turnsForAttack(int /*numb*/) const { return true; }
    virtual int chooseNear() { return nearTable.pick(world().random()); }
    // A table entry kChargeChoice is no attack but a charge (chargeOr).
    virtual int chooseFar() { return chargeOr(farTable.pick(world().random())); }
    // The choice, or for kChargeChoice a charge: the loop runs on at charge speed (the combo
    // number 1, as for an attack) until a near attack ends it; 0 then.
    int chargeOr(int choice);
    virtual void onStage(int /*newStage*/) {}
    virtual bool staggerImmune() const { return false; }    // in a stagger-immune attack
    virtual bool parryStaggers() const { return false; }    // a true parry now parry-staggers
    // DMG_TAKEN_END (unless stunned) and STUNNED_END: the ultimate when due, else the loop.
    virtual void afterStagger() { if (!ultimate()) cooldown = true; }
    virtual void afterStun() { if (!ultimate()) cooldown = true; }
    // Whether a due ultimate may start now (UltimateGate).
    virtual UltimateGate ultimateGate() const { return UltimateGate::Open; }
    // Death: the stars when this body falls last (alone in its level, it always does); a body
    // whose partners still stand only lies down, its death clip chosen by "DeadType" 1.
    virtual void onDeath();
    // A bar before the last is empty: start the stage change (an attack of its own clip).
    virtual void onBarEmptied(int /*nextBar*/) {}
    // A stun or death in the air keeps the body's velocity (a flying boss).
    virtual bool keepsAirVelocity() const { return false; }
    // A minion whose master has died: it stops (every action and its hitboxes off) and takes
    // no further part. The default also ends its loop for good.
    virtual void onMasterDown();
    virtual void onStopAction() {}                          // the boss's extra flags
    virtual void onTouchDown() {}                           // landing, before the dust
    virtual void onLanded() {}                              // landing, after the dust
    virtual void perFrame() {}                              // the boss's own per-frame work
    // A hero hit that left the boss alive, after the stages and before the stun or stagger it
    // may cause (health marks other than stages: effect sets and the like).
    virtual void onHit() {}
    // The boss enters a stun, from a hit at zero balance or a parry that empties it; fires
    // once per balance break, before StopAction (quests that count breaks).
    virtual void onStun() {}
    // Where the intro pan points the camera (default: kIntroCamRise above the boss).
    virtual eng::Vec2 introCamPoint() const;
    // Velocity of the loop's own movement each physics step, units/s, while the boss is
    // neither dead, stunned nor staggered (default: the run type's, closing in while `cooldown`
    // and `run`, backing off while `cooldown`).
    virtual eng::Vec2 loopVelocity() const;
    // The cooldown-and-choice loop, each frame while `cooldown` and not dead: the wait grows;
    // the hero is measured and faced after the turn delay; the run types switch by distance;
    // "Run"/"Idle" show the run (a back-off's too, stopped at a wall); the ultimate when due
    // and the loop has run kUltimateDelay; once the wait is over
    // (or at once while charging) a hero in the near band gets a near choice, after the wait x
    // farFactor (not while charging) one in the far band a far choice, both only while the
    // hero is not hurt and choiceOpen() holds; a loop still waiting switches its run type by
    // the wait. A boss whose loop reads differently writes its own from these steps.
    virtual void loop(float dt);
    // The wait every timer test of the loop compares with (default: cooldownDuration). A fight
    // may stretch it: the bogatyrs wait longer while a partner stands.
    virtual float effectiveWait() const { return cooldownDuration; }
    // A gate before the loop's choices (default: open). Closed, the loop runs, moves and faces
    // but starts nothing: a dragon overhead, a partner's turn.
    virtual bool choiceOpen() const { return true; }
    // A further gate for the far choice alone (default: open): Skadi's far choice waits for
    // her wolf to stand in its own loop.
    virtual bool farChoiceOpen() const { return true; }
    // Facing the hero after turnDelay (a step of the loop).
    void followFacing(float dt);
    // One of step_1..3, each a third of the time (STEP_SOUND's sound, without its guards).
    void playStep();
    bool busy() const { return Dead || DmgTaken || Stunned; }  // in a reaction or dead
    bool heroHurt() const;                                      // no attack starts then
    bool atWall() const { return r_wall || l_wall; }

    // Animation writes that skip a parameter the machine lacks.
    void animBool(const char* name, bool v);
    void animFloat(const char* name, float v);
    void animTrigger(const char* name);
    void showBars(bool on);

    eng::CRef<EnemyStats> ES;
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
    eng::CRef<eng::Animator> ANIM;
    eng::CRef<eng::Rigidbody2D> RB;

private:
    void intro(float dt);
    void passStages();
    void edge(eng::Collider& other, bool touching);
    void airStop(float fall);  // velocity 0 on the ground, else (0, -fall) or kept
    void emptyBar();
    void tickVictoryClock(float dt);
    void followMaster();
    void holdIntake(bool held);  // the body's EnemyStats off (dormant) or back on

    friend class BossGround;
    eng::CRef<BossGround> sensor_;   // the ground sensor, once it has started
    std::vector<AnimFlag> attacks_;  // index = attack number; 0 unused
    int stagesPassed_ = 0;
    int bar_ = 1;
    bool changingBar_ = false;
    bool rising_ = false;
    bool startPan = false;  // the intro pan happened
    Timer startTimer;  // s since the fight's start, until the pan
    eng::Vec2 startHeroCenterPos{0, 0};
    Timer victoryTimer_;
    Timer restTimer_;  // how long an armed landing has rested off the floor
    bool jumpArmed_ = false;  // a jump has left (or should have left) the floor
    float jumpAir_ = 0;       // s it has been in the air
    float bannerAt_ = 0, endAt_ = 0;
    int victoryStep_ = 0;  // 0 no clock, 1 before the banner, 2 before the end, 3 done
    bool stopped_ = false;  // a minion whose master fell: no loop any more
    bool intakeHeld_ = false;  // the body's EnemyStats was switched off while dormant
    bool masterSeen_ = false;  // `master` has named a live body
    std::vector<eng::ObjectRef> spawned_;  // copies made by spawn(), gone ones pruned
};

// A boss the hero can parry or block: the skeleton's Parried reaction offered to the parry
// road, which marks its `hitboxes` after every call.
class ParryableBoss : public BossController, public ParryReceiver {
public:
    void Parried(float blnce, bool parry, float staminaDmg) override {
        BossController::Parried(blnce, parry, staminaDmg);
    }
    const std::vector<eng::ObjectRef>& parryHitboxes() const override { return hitboxes; }
};

// The ground sensor: a child trigger of the boss that sets its OnGround and shadow on contact
// with "Ground" (with the landing dust and clip), and clears them when it has left the last
// "Ground" it touched: off one floor onto an overlapping one the boss stays on the ground, as
// the hero's feet do.
class BossGround : public eng::ComponentOf<BossGround> {
public:
    eng::ObjectRef Boss;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
    BossController* controller() const { return BC.get(); }
    // The trigger touches "Ground" now, whatever OnGround says (a boss may clear OnGround by
    // hand when it takes off, before the sensor has left the floor).
    bool touchingGround() const { return groundContacts_ > 0; }

private:
    eng::CRef<BossController> BC;
    int groundContacts_ = 0;  // "Ground" colliders the trigger overlaps
};

// A child wall sensor: a trigger of a boss whose own body has no wall trigger reports the arena
// edges ("EnemyDecor_1", "EnemyDecor_2") to the boss's r_wall and l_wall.
class BossWall : public eng::ComponentOf<BossWall> {
public:
    eng::ObjectRef Boss;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    eng::CRef<BossController> BC;
};

// A body is down: its controller is Dead, or the body is gone (an empty reference). For the
// small minions that are no BossController (slimes, scarabs) to watch their masters with.
bool bodyDown(const eng::ObjectRef& body);

void bindBossSkeleton(eng::TypeRegistry& r);

}  // namespace game
