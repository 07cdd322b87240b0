// The boss skeleton: caching, the intro, facing the hero, the cooldown-and-choice loop and the
// numbered attacks. Reactions to hits and parries are in boss_reactions.cpp; the victory, the
// ground sensor and the binding in boss_victory.cpp.
#include "combat/boss/boss_controller.h"

#include <cmath>

#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

// The flag is recorded even when there is no animator or the parameter is missing, so attack logic
// that reads it works without a matching animation.
void AnimFlag::set(eng::Animator* a, bool v) {
    on = v;
    if (a && a->hasParameter(param)) a->setBool(param, v);
}

BossController::BossController() = default;

// --- caching ------------------------------------------------------------------------------

void BossController::start() {
    // The hero is reached only through the stats component. Without it, or without a hero set on
    // it, HC and HS stay null, which is why later code tests them before use.
    ES = object().get<EnemyStats>();
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
    ANIM = object().get<eng::Animator>();
    RB = object().get<eng::Rigidbody2D>();
    // Kept before any attack can change it; restoreGravity writes this value back.
    if (RB) startGravity = RB->gravityScale;
    // A body that has declared no attacks by now gets a single one, so that number 1 can be
    // started.
    if (attacks_.empty()) declareAttack(1, "Attack_1");
    redrawCooldown();
}

LevelScript* BossController::level() const {
    return LvlScript ? LvlScript->get<LevelScript>() : nullptr;
}

// --- animation writes ---------------------------------------------------------------------

void BossController::animBool(const char* name, bool v) {
    // Writes to names the animator lacks are skipped, so bodies with different animators can share
    // this code.
    if (ANIM && ANIM->hasParameter(name)) ANIM->setBool(name, v);
}
void BossController::animFloat(const char* name, float v) {
    if (ANIM && ANIM->hasParameter(name)) ANIM->setFloat(name, v);
}
void BossController::animTrigger(const char* name) {
    if (ANIM && ANIM->hasParameter(name)) ANIM->setTrigger(name);
}

void BossController::SoundPlay(eng::SoundRef clip) {
    if (HC && clip) HC->SoundPlay(clip);
}

eng::Object* BossController::spawn(const eng::ObjectRef& tmpl, const eng::Vec3& pos,
                                   const eng::Quat& rot) {
    if (!tmpl) return nullptr;
    eng::Object& copy = spawnWithHero(world(), *tmpl, pos, rot, ES ? ES->hero : eng::ObjectRef());
    // References to copies that are already gone are dropped before each addition, so the list
    // does not grow with every shot of a long fight.
    std::erase_if(spawned_, [](const eng::ObjectRef& r) { return !r; });
    spawned_.push_back(copy.ref());
    return &copy;
}

// Marks this boss as the owner of every EnemyDamage on the copy and, by recursion, on all its
// descendants.
void BossController::ownBlow(eng::Object* copy, bool facedThere) {
    if (!copy) return;
    if (auto* ed = copy->get<EnemyDamage>()) {
        ed->Enemy = &object();
        ed->HitboxRangePos = facedThere;
    }
    for (eng::Object* c : copy->children()) ownBlow(c, facedThere);
}

void BossController::endSpawns() {
    for (const eng::ObjectRef& r : spawned_)
        if (r) world().destroy(r.get());
    spawned_.clear();
}

// --- attacks ------------------------------------------------------------------------------

void BossController::declareAttack(int n, const char* param) {
    if (n <= 0) return;
    // The attack number is the index, and slot 0 stays unused. Declaring 3 first grows the list to
    // four entries; 1 and 2 then exist with empty parameters until they are declared themselves.
    if (static_cast<int>(attacks_.size()) <= n) attacks_.resize(static_cast<size_t>(n) + 1);
    attacks_[static_cast<size_t>(n)].param = param;
}

void BossController::declareAttack(int n, const char* param, const char* selector, float value,
                                   const char* restart) {
    declareAttack(n, param);
    // The shorter overload makes no slot for such a number, so indexing must stop here too.
    if (n <= 0) return;
    AnimFlag& f = attacks_[static_cast<size_t>(n)];
    f.selector = selector ? selector : "";
    f.value = value;
    f.restart = restart ? restart : "";
}

bool BossController::attacking(int n) const {
    return n > 0 && n < static_cast<int>(attacks_.size()) && attacks_[static_cast<size_t>(n)].on;
}

bool BossController::anyAttack() const {
    for (const AnimFlag& f : attacks_)
        if (f.on) return true;
    return false;
}

// Switches one attack on or off while keeping a bool that several attacks may share correct. Say 1
// and 2 share one: starting 2 while 1 runs clears the flag of 1 and leaves the bool true, and a
// late end of 1 then finds 2 running and does not touch the bool.
void BossController::setAttack(int n, bool on) {
    if (n <= 0 || n >= static_cast<int>(attacks_.size())) return;
    AnimFlag& f = attacks_[static_cast<size_t>(n)];
    // An attack without a parameter only keeps its flag. It must leave before the loop below,
    // where two empty names would compare equal and one attack would end the other.
    if (f.param.empty()) {
        f.on = on;
        return;
    }
    // Attacks on the same bool: starting one takes over from any that runs; ending one leaves
    // the bool to another that still runs.
    bool running = false;
    for (size_t m = 1; m < attacks_.size(); ++m) {
        AnimFlag& g = attacks_[m];
        if (m == static_cast<size_t>(n) || !g.on || g.param != f.param) continue;
        running = true;
        if (on) g.on = false;
    }
    if (!on) {
        f.on = false;
        if (!running) f.set(ANIM.get(), false);
        return;
    }
    // The selector value goes in before the bool, so it is already in place when the bool takes
    // effect.
    if (!f.selector.empty()) animFloat(f.selector.c_str(), f.value);
    // Setting a bool that is already true changes nothing in the animator, so a takeover or a
    // repeat of the same attack needs the trigger to start the clip again.
    if (!f.restart.empty() && (running || f.on)) animTrigger(f.restart.c_str());
    f.set(ANIM.get(), true);
}

// Clearing cooldown is what halts the loop during an attack. It stays halted until something such
// as ATTACK_OFF or resumeLoop sets it again.
void BossController::ATTACK(int numb) {
    cooldown = false;
    animBool("Idle", false);
    animBool("Run", false);
    setAttack(numb, true);
    if (turnsForAttack(numb)) rot();
    onAttack(numb);
}

void BossController::ATTACK_OFF() {
    // A stagger, stun or death owns the body now; ending an attack must not send it back into the
    // loop.
    if (Dead || DmgTaken || Stunned) return;
    for (size_t n = 1; n < attacks_.size(); ++n) setAttack(static_cast<int>(n), false);
    rot();
    resumeLoop();
}

// Drops every running attack and the stagger, and leaves cooldown false. The loop therefore stays
// idle afterwards until the caller starts an attack or resumes it.
void BossController::StopAction() {
    cooldownTimer = 0;
    redrawCooldown();
    cooldown = false;
    for (size_t n = 1; n < attacks_.size(); ++n) setAttack(static_cast<int>(n), false);
    animBool("Idle", false);
    animBool("Run", false);
    animBool("DmgTaken", false);
    DmgTaken = false;
    // Only the machine's stun pose is cleared; the field stays for the reaction to decide.
    animBool("Stunned", false);
    if (!gravityHeld) restoreGravity();
    restTimer_.reset();
    // The hook runs last, so a derived boss sees the shared state already cleared.
    onStopAction();
}

void BossController::restoreGravity() {
    if (RB) RB->gravityScale = startGravity;
}

void BossController::redrawCooldown() {
    cooldownDuration = world().random().range(cooldownDurationMin, cooldownDurationMax);
}

float BossController::drawRunWait() const {
    return runTypes.wait(world().random().range(cooldownDurationMin, cooldownDurationMax));
}

void BossController::resumeLoop() {
    cooldownTimer = 0;
    cooldownDuration = drawRunWait();
    cooldown = true;
}

// Returns true only when the body faces the wall it touches, and then makes it back off. With the
// right wall touched while facing right, rotateRight is true and l_wall is false, so the run type
// changes; facing left, the two are equal and the wall is behind.
bool BossController::wallRule(bool& runBack) {
    if (!r_wall && !l_wall) {
        runBack = true;
        return false;
    }
    if (l_wall == r_wall) return false;  // pressed between both: as it was
    if (rotateRight == l_wall) {
        runBack = false;  // the wall is behind it
        return false;
    }
    setRunType(kBackOff);
    runBack = true;
    return true;
}

// Changes to the run type go through here so that the animator's RunType keeps in step with
// runTypes.
void BossController::setRunType(int t) {
    runTypes.type = t;
    animFloat("RunType", static_cast<float>(t));
}

void BossController::drawRunType(int kinds, float walkBeyond) {
    int t = world().random().range(kWalk, kinds);
    if (std::fabs(rangeToHero) > walkBeyond) t = kWalk;
    setRunType(t);
}

// Picks the fight up again after an interruption. Turning comes first because it also measures the
// distance that the later steps read. A due ultimate goes before any other choice; then a hero
// beyond reach restarts the wait, and a nearer one is attacked at once. With reach 5, a range of
// -6 waits and -4 attacks.
void BossController::reengage(int kinds, float reach, const ChoiceTable* counter) {
    rot();
    drawRunType(kinds);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    if (std::fabs(rangeToHero) > reach)
        cooldown = true;
    else
        openChain(counter ? counter->pick(world().random())
                          : chooseNear());  // the hero stood close: at once
}

void BossController::openChain(int numb) {
    if (numb <= 0) return;  // an empty table chose nothing: the loop runs on
    ATTACK(numb);
    // The chain counts as opened only if the attack really is on, since ATTACK ignores undeclared
    // numbers.
    if (attacking(numb)) comboNumber = 1;
}

// Turns the special charge choice into a run type and returns 0, which openChain reads as no
// attack, so the loop carries the charge on.
int BossController::chargeOr(int choice) {
    if (choice != kChargeChoice) return choice;
    setRunType(kCharge);
    comboNumber = 1;
    return 0;
}

bool BossController::heroHurt() const { return HC && HC->DamageTaken; }

int BossController::chainFrom(const ChainTable& t) {
    // The loop does not measure while an attack runs, so the range would otherwise date from
    // before the attack.
    measure();
    const ChainTable::Row* row = t.rowFor([this](int n) { return attacking(n); }, comboNumber);
    if (!row) return 0;
    int next = ChainTable::next(*row, rangeToHero, world().random());
    if (next) chainInto(row->from, next);
    return next;
}

// Starts the ultimate if health has reached an unused mark. A gate of Wait leaves the mark for a
// later call, while Skip spends it without an attack. True means the attack is running and the
// caller should choose nothing else.
bool BossController::ultimate() {
    if (!ultimateAttack || !ES) return false;
    int mark = ultimateMarks.due(ES->health, ES->maxHealth);
    if (mark < 0) return false;
    UltimateGate gate = ultimateGate();
    if (gate == UltimateGate::Wait) return false;
    ultimateMarks.use(mark);
    if (gate == UltimateGate::Skip) return false;
    if (anyAttack()) StopAction();  // from a chain point: the running attack gives way
    ATTACK(ultimateAttack);
    return attacking(ultimateAttack);
}

// Swaps one attack for the next without going through ATTACK, so cooldown and the idle and run
// poses are left alone. onAttack still sees the old comboNumber: the first follow-up is announced
// at 1 and then counted as 2.
void BossController::chainInto(int from, int next) {
    rot();
    setAttack(from, false);
    setAttack(next, true);
    onAttack(next);
    ++comboNumber;
    if (RB) RB->setVelocity({0, 0});
}

// --- facing -------------------------------------------------------------------------------

void BossController::measure() {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    if (!hero) return;
    eng::Vec3 h = hero->position(), b = object().position();
    // Positive means the hero is to the right. Without a hero the last values stay.
    rangeToHero = h.x - b.x;
    heightToHero = h.y - b.y;
}

void BossController::face(bool right) {
    rotateRight = right;
    object().setEuler({0, right ? 0.0f : 180.0f, 0});
}

void BossController::rot() {
    if (Dead) return;
    measure();
    // At exactly zero the facing is kept, so a hero straight above does not flip the body.
    if (rangeToHero > 0)
        face(true);
    else if (rangeToHero < 0)
        face(false);
}

// Turns only after turnDelay, giving the hero time to get behind. Once armed, the timer runs on
// even if he steps back in front, and the turn then goes to the side where he stands at that
// moment.
void BossController::followFacing(float dt) {
    bool behind = (rangeToHero > 0 && !rotateRight) || (rangeToHero < 0 && rotateRight);
    if (behind && !rotateReady) rotateReady = true;
    if (!rotateReady) return;
    rotateTimer += dt;
    if (rotateTimer <= turnDelay) return;
    rotateReady = false;
    rotateTimer = 0;
    if (rangeToHero > 0)
        face(true);
    else if (rangeToHero < 0)
        face(false);
}

// --- intro --------------------------------------------------------------------------------

void BossController::intro(float dt) {
    // startPan makes this a single event, and it is set even when there is no camera target to
    // move.
    if (!introPan || joinsMidFight || startPan) return;
    if (!startTimer.run(dt, introDelay)) return;
    if (HC && HC->CenterHero) {
        eng::Object& c = *HC->CenterHero;
        startHeroCenterPos = {c.position().x, c.position().y};
        c.setPosition(introCamPoint());
    }
    startPan = true;
}

eng::Vec2 BossController::introCamPoint() const {
    eng::Vec3 b = object().position();
    return {b.x, b.y + kIntroCamRise};
}

void BossController::START_CAM_END() {
    // Relies on intro having saved the position before moving the target.
    if (HC && HC->CenterHero) HC->CenterHero->setPosition(startHeroCenterPos);
}

// --- the loop -----------------------------------------------------------------------------

void BossController::update() {
    float dt = world().time().deltaTime;
    // Ticked before the stop check below, so a victory already under way finishes even after the
    // body has stopped.
    tickVictoryClock(dt);
    followMaster();
    if (stopped_) return;
    intro(dt);
    perFrame();
    loop(dt);
}

void BossController::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    float dist = std::fabs(rangeToHero);
    if (int t = runTypes.byDistance(dist); t != runTypes.type) setRunType(t);
    run = dist > runBand || heightToHero > runAbove;
    bool running = runTypes.running(run, atWall());
    animBool("Run", running);
    animBool("Idle", !running);
    // Tried ahead of the ordinary choices, so a due ultimate is not delayed by a near or far
    // attack.
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;

    float wait = effectiveWait();
    bool waited = cooldownTimer >= wait;
    bool charging = runTypes.charging();
    // A charge ends in a near attack as soon as the hero is near, whatever the timer.
    if ((waited || charging) && cooldown && !heroHurt() && choiceOpen() &&
        nearBand.contains(rangeToHero, heightToHero))
        openChain(chooseNear());
    // cooldown is tested again because a near attack just opened has cleared it, which keeps two
    // attacks from starting in one frame. With a wait of 2 seconds and a farFactor of 1.5, far
    // attacks open after 3.
    if (cooldownTimer >= wait * farFactor && cooldown && !heroHurt() && choiceOpen() &&
        farChoiceOpen() && !charging && farBand.contains(rangeToHero, heightToHero))
        openChain(chooseFar());
    // Waited long enough: the run type the wait calls for (a charge out of reach of both).
    if (cooldown)
        if (int t = runTypes.byWait(cooldownTimer, wait); t != runTypes.type) setRunType(t);
}

eng::Vec2 BossController::loopVelocity() const {
    return runTypes.velocity(rotateRight, speed, cooldown && run, cooldown, atWall());
}

void BossController::fixedUpdate() {
    // Only the sideways speed is cleared; the vertical part stays, so a falling body keeps
    // falling.
    if (spendsLeftoverPush && RB && cooldown && !DmgTaken && !Stunned && !Dead)
        RB->setVelocity({0, RB->velocity().y});
    if (Dead || Stunned || DmgTaken || stopped_ || !RB) return;
    eng::Vec2 v = loopVelocity();
    // With no step to make, the position is left to the body's own physics velocity.
    if (v.x == 0 && v.y == 0) return;
    float dt = world().time().deltaTime;
    RB->movePosition(RB->position() + v * dt);
}

// --- arena edges --------------------------------------------------------------------------

void BossController::edge(eng::Collider& other, bool touching) {
    const eng::Object& o = other.object();
    if (o.compareTag("EnemyDecor_2")) {
        // EnemyDecor_2 is the right edge and EnemyDecor_1 the left. Touching one clears the other,
        // but leaving one clears only its own flag.
        r_wall = touching;
        if (touching) l_wall = false;
    } else if (o.compareTag("EnemyDecor_1")) {
        l_wall = touching;
        if (touching) r_wall = false;
    }
}

void BossController::onTriggerEnter(eng::Collider& other) { edge(other, true); }
// Repeats the mark while contact lasts, so a flag cleared by the other edge is set again.
void BossController::onTriggerStay(eng::Collider& other) { edge(other, true); }
void BossController::onTriggerExit(eng::Collider& other) { edge(other, false); }

}  // namespace game
