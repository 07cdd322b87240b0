// Skadi's wolf: its loop with the wall rule and the turns it takes with her, its movement, its
// attacks and back jump, its reactions and its death beside hers, and its binding.
#include "bosses/norse/skadi/skadi_wolf.h"

#include <cmath>

#include "bosses/norse/skadi/skadi.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

// These values are in place before start() runs. The factors copied into runTypes are the same
// constants loopVelocity() multiplies by, so a change of pace belongs in the header constants,
// where both follow it.
SkadiWolf::SkadiWolf() {
    stage = 1;  // the scene sets 3 for the fight beside her
    joinsMidFight = true;
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kSprintFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    staggerPush = 40;
    landingDust = false;
    OnGround = true;
}

// Ties each attack number to its animator flag. The rest of the class reaches her through
// partner(0), so the Skadi reference fills that slot when the scene has listed no partners of its
// own.
void SkadiWolf::start() {
    declareAttack(kLunge, "Attack_1");
    declareAttack(kBreath, "Attack_2");
    declareAttack(kSlam, "Attack_3");
    if (Skadi && partners.empty()) partners.push_back(Skadi);
    BossController::start();
    redrawCooldown();
}

// Both halves matter: stage 3 alone would keep the wolf waiting for turns from a partner no longer
// standing. Her onDeath() sets its stage to 2, which also ends the bond.
bool SkadiWolf::besideHer() const { return stage == 3 && partnerStands(0); }

// --- each frame ---------------------------------------------------------------------------

void SkadiWolf::perFrame() {
    if (jumpLands(backJump)) BACK_JUMP_OFF();
}

// Second way for a back jump to land, next to the check in perFrame(). BACK_JUMP_OFF() clears
// backJump, so a jump already landed there is not landed again here.
void SkadiWolf::onTouchDown() {
    if (backJump && jumpHeld()) BACK_JUMP_OFF();
}

// One frame of choosing: measure and turn, settle the run type and its animation, then try the
// near, sprint and middle-distance attacks, and last let a stale run type give way. The tests read
// cooldown again each time, so a branch that clears it closes those below.
void SkadiWolf::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    eng::Random& r = world().random();
    const float dist = std::fabs(rangeToHero);
    if (runType() == kBackOff && dist > kBackOffEnds) setRunType(r.range(1, 3) == 1 ? kWalk : kSprint);
    if (runType() != kBackOff) {
        // With the hero above kWalkHeight, run keeps its last value instead of being decided anew.
        // The walk stops at 36 units, inside the near reach of 45, so a wolf that has walked up
        // can attack.
        if (heightToHero <= kWalkHeight) run = dist > kRunFrom;
        animBool("Idle", !run);
        animBool("Run", run);
    }
    // The wall rule: its back to a wall, it cannot back-pedal; facing into one, it backs away.
    const bool wallAhead = wallRule(runBack);
    if (runType() == kBackOff) {
        animBool("Idle", !runBack);
        animBool("Run", runBack);
    }

    // Beside her it starts an attack only while she waits in her own loop.
    const bool gate = !besideHer() || partnerTurnFree(0);
    const float wait = cooldownDuration;
    const bool hurt = heroHurt();
    const bool near = dist <= kNearReach;
    if (cooldown && runType() == kWalk && cooldownTimer >= wait && !hurt && gate && near) {
        // The upper bound of range() is exclusive. Outside stage 2 the draw is 1 to 9: two for the
        // lunge, two for the breath, three for the slam and two (8, 9) for backing off. In stage 2
        // it ends at 7, so the last branch is out of reach.
        int d = r.range(1, stage == 2 ? 8 : 10);
        if (d <= 2)
            ATTACK(kLunge);
        else if (d <= 4)
            ATTACK(kBreath);
        else if (d <= 7)
            ATTACK(kSlam);
        else {
            setRunType(kBackOff);
            cooldownTimer = 0;
        }
    }
    // A sprint needs only a quarter of the wait: drawn at 2, it may strike from 0.5 once the hero
    // is within 45. One draw in four lunges, the others breathe.
    if (cooldown && runType() == kSprint && cooldownTimer >= wait * kSprintNearFactor && !hurt &&
        gate && near)
        ATTACK(r.range(1, 5) == 1 ? kLunge : kBreath);
    // With a wait of 2, the middle-distance attack opens at 2.6, or at 5 beside her, which leaves
    // her more of the turns. Two draws in five lunge. Between 45 and 50 units neither this nor the
    // near draw applies.
    const float mid = wait * (besideHer() ? kMidBesideHer : kMidFactor);
    if (cooldown && cooldownTimer >= mid && runType() != kSprint && !hurt && gate &&
        dist > kMidFrom && dist <= kMidTo)
        ATTACK(r.range(1, 6) <= 2 ? kLunge : kBreath);
    // A back-pedal gives way after two waits, but not while the wall ahead holds it in one:
    // turned back to a walk each frame and held again the next, it would neither leave the
    // wall nor choose, and stand there for good.
    if (cooldown && cooldownTimer >= wait * kBackOffTimeout && runType() == kBackOff && !wallAhead)
        setRunType(kWalk);
    // A walk that has found no opening for five waits becomes a sprint, which closes the distance.
    if (cooldown && cooldownTimer >= wait * kSprintAfter && runType() == kWalk) setRunType(kSprint);
}

// Backing off moves against the facing without turning, and stands still at a wall. Outside the
// loop this gives zero; attacks and the back jump set their speed through velocity().
eng::Vec2 SkadiWolf::loopVelocity() const {
    if (!cooldown) return {0, 0};
    if (runType() == kBackOff) return runBack ? forward(!rotateRight, kBackOffFactor * speed) : eng::Vec2{0, 0};
    if (!run) return {0, 0};
    return forward(rotateRight, runType() == kSprint ? kSprintFactor * speed : speed);
}

// --- attacks ----------------------------------------------------------------------------------

void SkadiWolf::ATTACK(int numb) {
    // Unlike her ATTACK(), an unknown number returns before anything changes, so the loop goes on.
    // The test relies on the three attack numbers being consecutive.
    if (numb < kLunge || numb > kSlam) return;
    BossController::ATTACK(numb);
}

// Several clips share this event, so the flags decide what it does. BACK_JUMP() must therefore
// clear the lunge and breath flags, or their actions would fire in the jump as well.
void SkadiWolf::ATTACK_ACTION(int /*number*/) {
    if (attacking(kLunge)) {
        velocity(forward(rotateRight, kLungeSpeed));
        SoundPlay(BackJumpSound);
    }
    if (attacking(kBreath)) {
        spawn(WolfBreath, at(SpawnPos), object().rotation());
        SoundPlay(BreathSound);
    }
    if (attacking(kSlam)) velocity(forward(rotateRight, kSlamStep));
    if (backJump) {
        // Away from the facing: looking right, it leaves at -125 across and 42 up. armJump() pairs
        // with the disarmJump() calls in BACK_JUMP_OFF() and onStopAction().
        velocity({rotateRight ? -kBackJumpX : kBackJumpX, kBackJumpY});
        armJump();
        SoundPlay(BackJumpSound);
    }
}

void SkadiWolf::ATTACK_ACTION_2() {
    if (attacking(kLunge)) {
        spawn(StartDust, at(SpawnPos), object().rotation());
        spawn(StartDust, at(SpawnPos_2), object().rotation());
        SoundPlay(SlamSound);
        velocity(forward(rotateRight, kLungeSlide));
    }
    if (attacking(kSlam)) {
        spawn(StartDust, at(SpawnPos), object().rotation());
        SoundPlay(SlamSound);
    }
}

// --- the back jump ----------------------------------------------------------------------------

void SkadiWolf::BACK_JUMP_AFTER() {
    // Has to come before ATTACK_OFF() in the clip, since that clears the flags tested here. If the
    // range or the draw fails, the attack simply runs on to its usual end.
    if (stage != 2 || busy() || !(attacking(kLunge) || attacking(kBreath))) return;
    measure();
    if (std::fabs(rangeToHero) <= kBackJumpReach &&
        world().random().range(1, 101) <= kBackJumpChance)
        BACK_JUMP();
}

// Turns the running attack into a jump: the old flags go, and the loop stays stopped until the
// landing has played out and ATTACK_OFF() takes over.
void SkadiWolf::BACK_JUMP() {
    if (busy()) return;
    setAttack(kLunge, false);
    setAttack(kBreath, false);
    animBool("BackJump", true);
    backJump = true;
    cooldown = false;
    // At a wall it turns toward it, so the jump back carries it off the wall.
    if (l_wall)
        face(false);
    else if (r_wall)
        face(true);
    else
        rot();
}

// Swaps the jump for its landing pose and stops the remaining drift. The loop does not resume
// here: grounding stays set until ATTACK_OFF() ends the landing clip.
void SkadiWolf::BACK_JUMP_OFF() {
    if (busy()) return;
    animBool("BackJump", false);
    animBool("Grounding", true);
    backJump = false;
    disarmJump();
    grounding = true;
    STOP_VELOCITY();
    spawn(StartDust, at(SpawnPos), object().rotation());
    spawn(StartDust, at(SpawnPos_2), object().rotation());
    if (HC) SoundPlay(HC->Grounding);
}

// Drops a jump or landing cut short, without dust or sound. A grounding flag left set would make a
// later ATTACK_OFF() treat it as a landing's end.
void SkadiWolf::onStopAction() {
    backJump = grounding = false;
    disarmJump();
    animBool("BackJump", false);
    animBool("Grounding", false);
}

// --- ends and reactions ------------------------------------------------------------------------

void SkadiWolf::resumeStep() {
    // Shared return to the loop. The exclusive bound leaves the sprint out in stage 1 or with the
    // hero within rangeToRun, and adding one lets it in. The type is set before the wait is drawn,
    // and the fresh measure also serves the follow-up test in ATTACK_OFF().
    rot();
    measure();
    const bool noSprint = stage == 1 || std::fabs(rangeToHero) <= rangeToRun;
    setRunType(world().random().range(kWalk, noSprint ? kSprint : kSprint + 1));
    cooldownDuration = drawRunWait();
}

void SkadiWolf::ATTACK_OFF() {
    if (busy()) return;
    if (attacking(kLunge) || attacking(kBreath) || attacking(kSlam)) {
        for (int n : {kLunge, kBreath, kSlam}) setAttack(n, false);
        cooldownTimer = 0;
        resumeStep();
        cooldown = true;
    }
    // End of a back jump's landing. In stage 2, with the hero 40 units away, a draw of 80 attacks
    // at once, breath or slam evenly, while 81 goes back to the loop.
    if (grounding) {
        animBool("Grounding", false);
        grounding = false;
        cooldownTimer = 0;
        resumeStep();
        eng::Random& r = world().random();
        if (stage == 2 && std::fabs(rangeToHero) <= kFollowUpReach &&
            r.range(1, 101) <= kFollowUpChance)
            ATTACK(r.range(1, 3) == 1 ? kBreath : kSlam);
        else
            cooldown = true;
    }
}

// The draw runs from 1 to 99, so 56 and up jumps: 44 chances in 99, in any stage. resumeStep()
// comes first so that the loop has a run type and wait if there is no jump.
void SkadiWolf::afterStagger() {
    resumeStep();
    if (world().random().range(1, 100) > kStaggerJumpFrom)
        BACK_JUMP();
    else
        cooldown = true;
}

// As after a stagger, but the jump needs 71 or more: 29 chances in 99.
void SkadiWolf::afterStun() {
    resumeStep();
    if (world().random().range(1, 100) > kStunJumpFrom)
        BACK_JUMP();
    else
        cooldown = true;
}

void SkadiWolf::Parried(float blnce, bool parry, float staminaDmg) {
    // Both are read before the base call, which can change them. The pose is then set only for a
    // stagger this parry began, not one already running.
    const bool lunge = attacking(kLunge), wasStaggered = DmgTaken;
    ParryableBoss::Parried(blnce, parry, staminaDmg);
    // The skeleton's parry stagger is the slam's pose (2); the lunge's has its own (0).
    if (!wasStaggered && DmgTaken && lunge) animFloat("dType", 0);
}

// If she still stands, she is told through wolfFell(), which fails the quest and shortens her
// waits. If she fell first, her own onDeath() has already met the quest, so nothing is passed on.
void SkadiWolf::onDeath() {
    endSpawns();
    BossController* her = partner(0);
    if (her && !her->Dead)
        if (auto* s = dynamic_cast<SkadiCont*>(her)) s->wolfFell();
    BossController::onDeath();
}

// --- events -------------------------------------------------------------------------------------

void SkadiWolf::START_DUST() {
    spawn(StartDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(0.1f, 0.3f);
}

void SkadiWolf::STUNNED_DUST() {
    // The event does nothing outside a stun.
    if (!Stunned) return;
    spawn(StunnedDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
    if (HC) HC->CAMSHAKE(0.2f, 0.4f);
}

void SkadiWolf::DEAD_DUST(int /*numb*/) {
    SoundPlay(SlamSound);
    SoundPlay(DeadSlamSound);
    SoundPlay(BloodSound);
    if (HC) HC->CAMSHAKE(0.3f, 0.75f);
}

// A spawn point left unset falls back to the wolf's own position, so effects still appear.
eng::Vec3 SkadiWolf::at(const eng::ObjectRef& point) const {
    return point ? point->position() : object().position();
}

void SkadiWolf::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

// The quoted names are what scene data and clip events refer to, so renaming a member here must
// leave its string alone or change the data with it.
void SkadiWolf::bind(eng::TypeRegistry& r) {
    using W = SkadiWolf;
    r.add<W, BossController>("SkadiWolf")
        .field("Skadi", &W::Skadi)
        .field("rangeToRun", &W::rangeToRun)
        .field("SpawnPos", &W::SpawnPos)
        .field("SpawnPos_2", &W::SpawnPos_2)
        .field("WolfBreath", &W::WolfBreath)
        .field("StartDust", &W::StartDust)
        .field("StunnedDust", &W::StunnedDust)
        .field("BreathSound", &W::BreathSound)
        .field("BackJumpSound", &W::BackJumpSound)
        .field("SlamSound", &W::SlamSound)
        .field("DeadSlamSound", &W::DeadSlamSound)
        .field("BloodSound", &W::BloodSound)
        .field("backJump", &W::backJump)
        .handler("ATTACK_ACTION", &W::ATTACK_ACTION)
        .handler("ATTACK_ACTION_2", &W::ATTACK_ACTION_2)
        .handler("BACK_JUMP_AFTER", &W::BACK_JUMP_AFTER)
        .handler("START_DUST", &W::START_DUST)
        .handler("STUNNED_DUST", &W::STUNNED_DUST)
        .handler("DEAD_DUST", &W::DEAD_DUST)
        .method("BACK_JUMP", &W::BACK_JUMP)
        .method("BACK_JUMP_OFF", &W::BACK_JUMP_OFF);
    // Adds no fields or handlers of its own; it is registered so that the sensor can be found
    // under its own name.
    r.add<SkadiWolfGround, BossGround>("SkadiWolfGround");
}

}  // namespace game
