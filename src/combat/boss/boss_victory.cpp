// The boss skeleton's fight start and end: START_END, the victory sequence, the step sound,
// the ground and wall sensors, and the binding of the shape's fields and handlers.
#include "combat/boss/boss_controller.h"

#include <cmath>

#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/ui/widgets.h"
#include "flow/canvas_script.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {

// Null both for an empty reference and for an object that carries no audio source, so callers test
// one pointer.
eng::AudioSource* sourceOf(const eng::ObjectRef& o) {
    return o ? o->get<eng::AudioSource>() : nullptr;
}

}  // namespace

void BossController::START_END() {
    showBars(true);
    // Set ahead of the mid-fight return, so a body that joins late starts its wait just as the
    // opener does.
    cooldown = true;
    // A machine that plays its intro while "Intro" holds leaves it now for good, so its states
    // never fall back into the walk-in (a tick with no pose of the loop set shows its idle).
    animBool("Intro", false);
    if (joinsMidFight) {
        // The body that opened the fight started the music, timer and control. This one turns
        // to the hero as it steps in, its bars (a floating one included) drawn anew.
        rot();
        if (ES) ES->healthChange(0, 0);
        return;
    }
    if (auto* music = HC ? sourceOf(HC->cam) : nullptr) music->setEnabled(true);
    if (HC) HC->ControlOn = true;
    if (LevelScript* ls = level()) ls->timerOn = true;
}

// Stars are only ever set here, never cleared. A null HS counts as a hero who took no damage and
// still gives star_3. star_4 reads the same button flag that LevelQuest::meet sets, so a quest
// decided by the boss's death has to be met before this runs.
void BossController::victoryStars() {
    if (LevelScript* ls = level()) {
        ls->stopTimer();
        ls->star_1 = true;
        if (!ls->timeFailed()) ls->star_2 = true;
        if (!(HS && HS->TakeDamageOnScene)) ls->star_3 = true;
        if (QuestCompleteStar && QuestCompleteStar->interactable) ls->star_4 = true;
    }
    if (auto* music = HC ? sourceOf(HC->cam) : nullptr) music->setEnabled(false);
}

// The hero's death is tested here and again in DEAD_END, so a hero who falls between the two
// events sees the victory object but does not get the level's end.
void BossController::DEAD_VICTORY() {
    if (!HC || HC->Dead) return;
    if (Victory) Victory->setActive(true);
    SoundPlay(HC->VictorySound);
}

void BossController::DEAD_END() {
    if (!HC || HC->Dead) return;
    HC->ControlOn = false;
    HC->Victored = true;
    CanvasScript* canvas = HC->canvas ? HC->canvas->get<CanvasScript>() : nullptr;
    if (canvas && canvas->pauseObj) canvas->pauseObj->setActive(false);
    if (auto* s = HC->object().get<eng::AudioSource>()) s->setPitch(0);
    if (auto* s = sourceOf(HC->AmbientSound_1)) s->setPitch(0);
    if (auto* s = sourceOf(HC->cam)) s->setPitch(0);
    if (canvas) canvas->pause = false;
    // Scaled time stops here, so timers fed by deltaTime, such as those of the landing tests
    // below, no longer advance.
    world().time().timeScale = 0;
    if (HC->canvas)
        if (auto* a = HC->canvas->get<eng::Animator>(); a && a->hasParameter("EndLevel"))
            a->setBool("EndLevel", true);
    if (canvas && canvas->EndLevel) canvas->EndLevel->setActive(true);
}

void BossController::STEP_SOUND() {
    if (DmgTaken || Stunned || Dead) return;
    playStep();
}

// Has no state test of its own: STEP_SOUND is the gated way in, and a direct caller gets a step
// even from a staggered body.
void BossController::playStep() {
    // One of the three clips, each a third of the time.
    int pick = world().random().range(1, 4);
    // The upper bound of the draw is exclusive, so pick is 1, 2 or 3, and 3 falls through to
    // step_3.
    SoundPlay(pick == 1 ? step_1 : pick == 2 ? step_2 : step_3);
}

// --- landing ------------------------------------------------------------------------------

void BossController::landed() {
    // Set before both hooks, so onTouchDown and onLanded already see a grounded body; the dust
    // comes between them.
    OnGround = true;
    if (Shadow) Shadow->setActive(true);
    onTouchDown();
    if (landingDust && HC) {
        if (HC->OnGroundSmoke)
            world().instantiate(*HC->OnGroundSmoke, object().position(), object().rotation());
        SoundPlay(HC->Grounding);
    }
    onLanded();
}

void BossController::leftGround() {
    OnGround = false;
    if (Shadow) Shadow->setActive(false);
}

// OnGround can be false while the sensor still touches the floor, since a contact that never ended
// brings no new enter event. Asking the sensor as well covers that case.
bool BossController::grounded() const {
    return OnGround || (sensor_ && sensor_->touchingGround());
}

// Clears `armed` on success, so one arming gives one landing. The branch below restores OnGround
// and the shadow without calling landed(), so no dust, sound or landing hook comes from here.
bool BossController::takeLanding(bool& armed) {
    if (!armed || !grounded()) return false;
    armed = false;
    if (!OnGround) {
        // He never left the floor: he stands on it again.
        OnGround = true;
        if (Shadow) Shadow->setActive(true);
    }
    return true;
}

// Lands a body that has come to rest without a ground contact. Its vertical speed must stay under
// kRestSpeed for a whole kRestLands; one faster frame resets the timer, so a brief slow moment
// does not add to a later one. A body with gravity off never counts as resting. OnGround is left
// as it was.
bool BossController::restLanding(bool& armed) {
    bool resting = armed && RB && RB->gravityScale > 0 && std::fabs(RB->velocity().y) < kRestSpeed;
    if (!resting) {
        restTimer_.reset();
        return false;
    }
    if (!restTimer_.run(world().time().deltaTime, kRestLands)) return false;
    restTimer_.reset();
    armed = false;
    return true;
}

bool BossController::jumpLands(bool inJump) {
    if (!jumpArmed_ || busy() || !inJump) return false;
    jumpAir_ += world().time().deltaTime;
    const bool rising = RB && RB->velocity().y > kRestSpeed;
    // The order matters: takeLanding and restLanding clear jumpArmed_ when they succeed, so they
    // come after the tests that can still refuse the landing. The rest timer is fed only when
    // takeLanding has failed.
    return jumpHeld() && !rising && (takeLanding(jumpArmed_) || restLanding(jumpArmed_));
}

// Registers itself with the controller; until this has run, grounded() has OnGround alone to go
// by.
void BossGround::start() {
    BC = Boss ? Boss->get<BossController>() : nullptr;
    if (BC) BC->sensor_ = this;
}

void BossGround::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("Ground")) return;
    // Counted before the early return, so that each later exit has its enter to cancel even when
    // the boss already stands.
    ++groundContacts_;
    if (!BC || BC->OnGround) return;
    BC->landed();
}

void BossGround::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Ground")) return;
    // Over two ground colliders the count is 2: leaving one makes it 1 and he still stands,
    // leaving the other makes it 0 and leftGround() runs. The zero test keeps an unmatched exit
    // from taking the count below zero.
    if (groundContacts_ == 0 || --groundContacts_ > 0) return;
    if (BC) BC->leftGround();
}

void BossWall::start() { BC = Boss ? Boss->get<BossController>() : nullptr; }
void BossWall::onTriggerEnter(eng::Collider& other) {
    if (BC) BC->senseEdge(other, true);
}
// Repeats the report for as long as the contact lasts. No tag is tested in these three handlers,
// so senseEdge receives every collider met.
void BossWall::onTriggerStay(eng::Collider& other) {
    if (BC) BC->senseEdge(other, true);
}
void BossWall::onTriggerExit(eng::Collider& other) {
    if (BC) BC->senseEdge(other, false);
}

// --- binding --------------------------------------------------------------------------------

void BossController::bind(eng::TypeRegistry& r) {
    using B = BossController;
    // The strings are the names the registry knows these members by; renaming a C++ member does
    // not change them.
    r.add<B>("BossController")
        .field("speed", &B::speed)
        .field("cooldownDurationMin", &B::cooldownDurationMin)
        .field("cooldownDurationMax", &B::cooldownDurationMax)
        .field("cooldownDurationMinus", &B::cooldownDurationMinus)
        .field("BalanceDamageToStagger", &B::BalanceDamageToStagger)
        .field("hitboxes", &B::hitboxes)
        .field("Shadow", &B::Shadow)
        .field("step_1", &B::step_1)
        .field("step_2", &B::step_2)
        .field("step_3", &B::step_3)
        .field("DmgTakenSound", &B::DmgTakenSound)
        .field("Victory", &B::Victory)
        .field("LvlScript", &B::LvlScript)
        .field("QuestCompleteStar", &B::QuestCompleteStar)
        .field("partners", &B::partners)
        .field("master", &B::master)
        .field("joinsMidFight", &B::joinsMidFight)
        .field("rotateRight", &B::rotateRight)
        .field("stage", &B::stage)
        .field("DmgTaken", &B::DmgTaken)
        .field("Stunned", &B::Stunned)
        .field("Dead", &B::Dead)
        .field("OnGround", &B::OnGround)
        .field("cooldown", &B::cooldown)
        .method("ATTACK", &B::ATTACK)
        .handler("ATTACK_OFF", &B::ATTACK_OFF)
        .handler("STOP_VELOCITY", &B::STOP_VELOCITY)
        .handler("STEP_SOUND", &B::STEP_SOUND)
        .handler("DMG_TAKEN_END", &B::DMG_TAKEN_END)
        .handler("STUNNED_END", &B::STUNNED_END)
        .handler("START_CAM_END", &B::START_CAM_END)
        .handler("START_END", &B::START_END)
        .handler("DEAD_VICTORY", &B::DEAD_VICTORY)
        .handler("DEAD_END", &B::DEAD_END)
        .method("SoundPlay", &B::SoundPlay);
}

// Both sensors expose only `Boss`, the object on which their start() looks up the controller.
void bindBossSkeleton(eng::TypeRegistry& r) {
    BossController::bind(r);
    r.add<BossGround>("BossGround").field("Boss", &BossGround::Boss);
    r.add<BossWall>("BossWall").field("Boss", &BossWall::Boss);
}

}  // namespace game
