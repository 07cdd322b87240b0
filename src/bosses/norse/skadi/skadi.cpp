// Skadi's shape on the skeleton: her three bars and ultimate marks, her own cooldown-and-choice
// loop with the wolf's turns, her movement, the jump-back shot's landing and her binding.
#include "bosses/norse/skadi/skadi.h"

#include <cmath>

#include "bosses/norse/skadi/skadi_wolf.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

SkadiCont::SkadiCont() {
    healthBars = 3;
    stage = 1;
    // Order matters: index 0 is the 2/3 mark and index 1 the 1/3 mark, as ultimateUsed() reads
    // them.
    ultimateMarks = {2.0f / 3, 1.0f / 3};
    ultimateAttack = kUltimate;
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    landingDust = false;  // her sensor spawns nothing; the landing clip brings the dust
    OnGround = true;
}

void SkadiCont::start() {
    declareAttack(kArrow, "Attack_1");
    declareAttack(kTriple, "Attack_2");
    declareAttack(kJumpShot, "Attack_3");
    declareAttack(kVolley, "Attack_4");
    declareAttack(kDash, "Attack_5");
    declareAttack(kStep, "Attack_6");
    declareAttack(kUltimate, "Ultimate");
    declareAttack(kToStage2, "ToStage_2");
    declareAttack(kToStage3, "ToStage_3");
    // Makes the wolf partner 0, the index that wolfStands() and the loop ask about. A partner list
    // that already has entries is left as it is.
    if (Wolf && partners.empty()) partners.push_back(Wolf);
    BossController::start();
    animFloat("Stage", 1);
}

// One live missile is enough to hold back the next volley. Before the first volley all the slots
// are empty, so this is true.
bool SkadiCont::missilesGone() const {
    for (const eng::ObjectRef& m : IM)
        if (m) return false;
    return true;
}

bool SkadiCont::wolfStands() const {
    if (stage != 3 || wolfFell_) return false;
    return partnerStands(0);
}

// --- each frame ---------------------------------------------------------------------------

void SkadiCont::perFrame() {
    float dt = world().time().deltaTime;
    // Her death stops the rain from advancing even while ultOn is still set.
    if (ultOn && !Dead) rain(dt);
    if (jumpLands(attacking(kJumpShot))) ATTACK_OFF();
}

// The jump-back shot can end in two places: perFrame() checks for the landing each frame, and this
// answers the touch itself. Both go through ATTACK_OFF().
void SkadiCont::onTouchDown() {
    if (attacking(kJumpShot) && jumpHeld()) ATTACK_OFF();
}

// --- the loop -----------------------------------------------------------------------------

void SkadiCont::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    // Done before the movement flags are worked out, so a back-off past 170 already counts as a
    // walk in this frame.
    if (runType() == kBackOff && dist > kBackOffEnds) setRunType(kWalk);
    run = dist > kRunFrom;
    bool moving = runType() == kBackOff || run;
    // With no room left behind her she stands idle; loopVelocity() tests the same wall, so clip
    // and movement agree.
    if (runType() == kBackOff && atWall()) moving = false;
    animBool("Idle", !moving);
    animBool("Run", moving);

    // The ultimate marks, once the loop has run a moment. The 1/3 mark passes unused while the
    // rain of the 2/3 mark still falls (ultimateGate).
    if (cooldownTimer >= kUltimateDelay && markDue()) {
        if (ultimate()) return;
    }

    const bool wolf = wolfStands();
    // With a drawn wait of 2 s, the near choice opens at 2 s and the far one at 3 s; while the
    // wolf stands, at 4 s and 6 s. Between 40 and 50 units neither opens. Each step below tests
    // cooldown again, so one that clears it shuts out the later ones.
    const float wait = cooldownDuration;
    const bool hurt = heroHurt();
    if (cooldown && cooldownTimer >= wait * (wolf ? kNearWithWolf : 1) && !hurt &&
        dist <= kNearReach)
        openChain(chooseNearShot());
    const bool wolfWaits = !wolf || partnerTurnFree(0);
    if (cooldown && cooldownTimer >= wait * (wolf ? kFarWithWolf : kFarFactor) && wolfWaits &&
        !hurt && dist > kFarFrom && dist <= kFarTo) {
        int pick = chooseFarShot();
        if (pick)
            openChain(pick);
        else {
            // In stage 2 a hero high above her is out of line for the single arrow and the
            // dash: she waits again.
            setRunType(kWalk);
            // Without this the wait would still be over in the next frame, and she would redraw at
            // once until an allowed shot came up.
            cooldownTimer = 0;
        }
    }
    // Ends a back-off that has led to no attack: with a wait of 2 s, after 5 s.
    if (cooldown && cooldownTimer >= wait * kBackOffTimeout && runType() == kBackOff)
        setRunType(kWalk);
}

// The upper bound of range() is excluded, so while a missile still flies the draw stops at 3 and
// the volley, draw 4, can't come up.
int SkadiCont::chooseNearShot() {
    eng::Random& r = world().random();
    const bool gone = missilesGone();
    const int draw = r.range(1, gone ? 5 : 4);
    const bool high = heightToHero > kHighHero;
    if (stage == 2) {
        switch (draw) {
        case 1: return high ? kStep : kArrow;
        case 2:
            if (high) return kStep;
            // The second draw splits case 2 between arrow and step. For a low hero with no
            // missiles out, the arrow's total chance is 1/4 + 1/4 x 1/3 = 1/3, the step's 5/12 and
            // the volley's 1/4.
            return r.range(10, gone ? 13 : 12) == 10 ? kArrow : kStep;
        case 3: return kStep;
        default: return kVolley;
        }
    }
    static constexpr int kNear[] = {kArrow, kJumpShot, kStep, kVolley};
    return kNear[draw - 1];
}

int SkadiCont::chooseFarShot() {
    const int draw = world().random().range(1, missilesGone() ? 5 : 4);
    // 0 means no shot. Draws 1 and 3 are the arrow and the dash; the triple shot and the volley
    // stay open against a high hero.
    if (stage == 2 && heightToHero > kHighHero && (draw == 1 || draw == 3)) return 0;
    static constexpr int kFar[] = {kArrow, kTriple, kDash, kVolley};
    return kFar[draw - 1];
}

eng::Vec2 SkadiCont::loopVelocity() const {
    if (!cooldown) return {0, 0};
    if (runType() == kWalk && run) return forward(rotateRight, speed);
    // Moves against the side she faces, so she keeps her eyes on the hero while retreating at
    // three quarters of her speed.
    if (runType() == kBackOff && !atWall()) return forward(!rotateRight, kBackOffFactor * speed);
    return {0, 0};
}

// --- helpers --------------------------------------------------------------------------------

eng::Vec3 SkadiCont::at(const eng::ObjectRef& point) const {
    // An empty spawn point falls back to her own position, so a shot or effect still has a place
    // to start.
    return point ? point->position() : object().position();
}

void SkadiCont::shake(float strength, float seconds) {
    if (HC) HC->CAMSHAKE(strength, seconds);
}

void SkadiCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

// --- binding ----------------------------------------------------------------------------------

void SkadiCont::bind(eng::TypeRegistry& r) {
    using S = SkadiCont;
    r.add<S, BossController>("SkadiCont")
        .field("SpawnPos", &S::SpawnPos)
        .field("Arrow_1_Spawn", &S::Arrow_1_Spawn)
        .field("Arrow_1", &S::Arrow_1)
        .field("Arrow_Triple", &S::Arrow_Triple)
        .field("Arrow_Ult", &S::Arrow_Ult)
        .field("Arrow_2", &S::Arrow_2)
        .field("Arrow_3", &S::Arrow_3)
        .field("IceMissile", &S::IceMissile)
        .field("StunDust", &S::StunDust)
        .field("StepDust", &S::StepDust)
        .field("StepEffect", &S::StepEffect)
        .field("IcePlatform", &S::IcePlatform)
        .field("Wolf", &S::Wolf)
        .field("ultArrowCycle", &S::ultArrowCycle)
        .field("ultArrowDuration", &S::ultArrowDuration)
        .field("SlamSound", &S::SlamSound)
        .field("ArrowShot", &S::ArrowShot)
        .field("JumpSound", &S::JumpSound)
        .field("DeadSlamSound", &S::DeadSlamSound)
        .field("BloodSound", &S::BloodSound)
        .field("ultOn", &S::ultOn)
        .field("ToStage_2", &S::ToStage_2)
        .field("ToStage_3", &S::ToStage_3)
        .handler("ATTACK_ACTION", &S::ATTACK_ACTION)
        .handler("ATTACK_ACTION_2", &S::ATTACK_ACTION_2)
        .handler("ATTACK_ACTION_3", &S::ATTACK_ACTION_3)
        .handler("ATTACK_AFTER", &S::ATTACK_AFTER)
        .handler("START_DUST", &S::START_DUST)
        .handler("STUNNED_DUST", &S::STUNNED_DUST)
        .handler("DEAD_DUST", &S::DEAD_DUST);
    // The inherited Boss reference is bound under the name "Skadi"; the missile's body reference
    // below is treated the same way.
    r.add<SkadiGround, BossGround>("SkadiGround")
        .field("Skadi", baseField<SkadiGround>(&BossGround::Boss));
    r.add<SkadiIceMissile, HoverMissile>("SkadiIceMissile")
        .field("Skadi", baseField<SkadiIceMissile>(&HoverMissile::body));
    SkadiWolf::bind(r);
}

}  // namespace game
