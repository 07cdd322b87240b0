// The pieces of Neith's tomb: spikes, ceiling guns, the floor button, the bouncing arrow and the
// scarab, and their binding.
#include "bosses/egyptian/neith/neith_arena.h"

#include "bosses/egyptian/neith/neith.h"
#include "combat/enemy_damage.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// An object without an animator, or whose animator has no "On" parameter, is passed over, so
// callers need not check first.
void setOn(const eng::Object& o, bool on) {
    if (auto* a = o.get<eng::Animator>(); a && a->hasParameter("On")) a->setBool("On", on);
}

HeroController* heroOf(const eng::ObjectRef& hero) {
    return hero ? hero->get<HeroController>() : nullptr;
}

}  // namespace

// --- floor spikes -------------------------------------------------------------------------------

void NeithSpikes::start() { time = world().random().range(minTime, maxTime); }

// The wait counts only while the spikes are down: isOn holds the timer until Off() clears it, so
// time spent raised never shortens the next wait.
void NeithSpikes::update() {
    if (isOn || stopped_) return;
    timer += world().time().deltaTime;
    if (timer < time) return;
    setOn(object(), true);
    timer = 0;
    time = world().random().range(minTime, maxTime);
    isOn = true;
}

// stopped_ outlasts the enabled flag: after stop(), a late On event cannot start the cycle again.
void NeithSpikes::On() {
    if (!stopped_) setEnabled(true);
}

void NeithSpikes::Off() {
    setOn(object(), false);
    isOn = false;
}

void NeithSpikes::stop() {
    stopped_ = true;
    setEnabled(false);
    // Spikes on their way up sink again: the clip is left, and what it raised goes back down.
    setOn(object(), false);
}

// --- ceiling guns -------------------------------------------------------------------------------

void NeithCeilGun::onTriggerEnter(eng::Collider& other) {
    // One shot per arming: firing clears isOn, so a hero who leaves and comes back draws no second
    // shot until On() runs. Active is a separate gate that On() and switchOn() leave alone.
    if (!other.object().compareTag("Hero") || !isOn || !Active) return;
    setOn(object(), true);
    if (auto* relay = object().get<playSoundEvent>()) relay->InstMissile();
    isOn = false;
    if (auto* n = neith ? neith->get<NeithCont>() : nullptr) n->QUEST_FAIL();
}

void NeithCeilGun::On() {
    setOn(object(), false);
    isOn = true;
}

// Wakes the animator as well as arming; On() only rearms, so it would not do for a gun whose
// animator is still disabled.
void NeithCeilGun::switchOn() {
    if (auto* a = object().get<eng::Animator>()) a->setEnabled(true);
    isOn = true;
}

// --- the floor button ---------------------------------------------------------------------------

void NeithButton::onTriggerEnter(eng::Collider& other) {
    if (isOn || !other.object().compareTag("EnemyDamage")) return;
    // A collider tagged "EnemyDamage" but without the component still presses the button; only a
    // scarab's damage is let through.
    const auto* dmg = other.object().get<EnemyDamage>();
    if (dmg && dmg->Scarab) return;  // scarabs run over it
    setOn(object(), true);
    isOn = true;
}

void NeithButton::Off() {
    setOn(object(), false);
    if (auto* relay = object().get<playSoundEvent>()) relay->playEvent_2();
    isOn = false;
}

// --- the bouncing arrow -------------------------------------------------------------------------

void NeithBounceArrow::update() {
    // While cd is set, further "Ground" contacts are ignored, so touching a second ground collider
    // right after a bounce does not flip the arrow straight back.
    if (!cd) return;
    timer += world().time().deltaTime;
    if (timer < kCoolDown) return;
    cd = false;
    timer = 0;
}

void NeithBounceArrow::onTriggerEnter(eng::Collider& other) {
    const eng::Object& o = other.object();
    // Walls are tested before the cooldown, so an arrow that has just bounced still ends on one.
    if (o.compareTag("LeftWall") || o.compareTag("RightWall")) {
        if (auto* dmg = object().get<EnemyDamage>()) dmg->Destr();
        return;
    }
    if (!o.compareTag("Ground") || cd) return;
    if (spark && sparkSpawn)
        world().instantiate(*spark, sparkSpawn->position(), sparkSpawn->rotation());
    const auto* dmg = object().get<EnemyDamage>();
    if (HeroController* hc = heroOf(dmg ? dmg->hero : eng::ObjectRef{}); hc && bounceSound)
        hc->SoundPlay(bounceSound);
    cd = true;
    // Flying down it turns up by Rot; flying up, down.
    float a = down ? Rot : -Rot;
    // Flipped only after the angle is taken. With Rot 59 and down true, this bounce gives 59 and
    // the next gives -59.
    down = !down;
    // The angle is set outright, not added to the old one, so bounces never accumulate; the 180
    // yaw mirrors the same angle for an arrow flying left.
    object().setEuler({0, left ? 180.0f : 0.0f, a});
}

// --- the scarab ---------------------------------------------------------------------------------

void Scarab::onTriggerEnter(eng::Collider& other) {
    // Run makes the landing happen once. Without Scar it never lands, and fixedUpdate() removes it
    // after kLostAfter.
    if (Run || !Scar || !other.object().compareTag("Ground")) return;
    Run = true;
    eng::Object& scar = *Scar;
    if (auto* a = scar.get<eng::Animator>(); a && a->hasParameter("Run")) a->setBool("Run", true);
    scenery::switchParts<eng::Collider>(Scar, true);
    if (auto* dmg = scar.get<EnemyDamage>()) dmg->CanParry = false;
    if (auto* timer = object().get<ObjDestroy>()) timer->TimerOn = true;
    if (auto* rb = object().get<eng::Rigidbody2D>()) {
        rb->setVelocity({0, 0});
        // It rests where it landed: its body is a trigger only, so nothing else would hold it
        // up on the floor.
        rb->gravityScale = 0;
    }
    if (hero) {
        // The heading is chosen once, here, and not corrected later. A hero at x 10 and a scarab
        // at x 30 give dx -20, so it turns to yaw 180 and runs left; at dx 0 it keeps the rotation
        // it had.
        float dx = hero->position().x - object().position().x;
        if (dx > 0) object().setEuler({0, 0, 0});
        if (dx < 0) object().setEuler({0, 180, 0});
    }
    HeroController* hc = heroOf(hero);
    if (hc && grounding) hc->SoundPlay(grounding);
    if (hc && hc->OnGroundSmoke)
        world().instantiate(*hc->OnGroundSmoke, object().position(), eng::Quat{1, 0, 0, 0});
}

void Scarab::fixedUpdate() {
    float dt = world().time().deltaTime;
    if (!Run) {
        // Flight time is counted only before landing, so this limit clears scarabs that never meet
        // the ground and cannot cut a run short.
        flight_ += dt;
        if (flight_ >= kLostAfter) world().destroy(&object());
        return;
    }
    // The step moves Scar, while the direction comes from this object's yaw set at landing. At
    // speed 20 and a step of 0.02 s that is 0.4 units.
    if (Scar) Scar->translate(object().right() * (speed * dt));
}

// --- binding ------------------------------------------------------------------------------------

void bindNeithArena(eng::TypeRegistry& r) {
    // stop() is not bound, so events can raise and lower the spikes but only code can end them for
    // good.
    r.add<NeithSpikes>("NeithSpikes")
        .field("minTime", &NeithSpikes::minTime)
        .field("maxTime", &NeithSpikes::maxTime)
        .field("isOn", &NeithSpikes::isOn)
        .handler("On", &NeithSpikes::On)
        .handler("Off", &NeithSpikes::Off);
    r.add<NeithCeilGun>("NeithCeilGun")
        .field("Active", &NeithCeilGun::Active)
        .field("neith", &NeithCeilGun::neith)
        .handler("On", &NeithCeilGun::On);
    r.add<NeithButton>("NeithButton")
        .field("isOn", &NeithButton::isOn)
        .handler("Off", &NeithButton::Off);
    // The arrow never reads its real heading: down, left and Rot must agree with how it is
    // launched, or its first bounce turns the wrong way.
    r.add<NeithBounceArrow>("NeithBounceArrow")
        .field("down", &NeithBounceArrow::down)
        .field("left", &NeithBounceArrow::left)
        .field("Rot", &NeithBounceArrow::Rot)
        .field("spark", &NeithBounceArrow::spark)
        .field("sparkSpawn", &NeithBounceArrow::sparkSpawn)
        .field("bounceSound", &NeithBounceArrow::bounceSound);
    r.add<Scarab>("Scarab")
        .field("hero", &Scarab::hero)
        .field("Scar", &Scarab::Scar)
        .field("speed", &Scarab::speed)
        .field("Run", &Scarab::Run)
        .field("grounding", &Scarab::grounding);
}

}  // namespace game
