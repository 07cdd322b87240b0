// Ra's shape on the skeleton: the two modes' loop and movement, the intro camera that follows
// his spawn point, the hover carrier that holds his height, his ground sensor, the homing sun's
// flight and his binding.
#include "bosses/egyptian/ra/ra.h"

#include <cmath>

#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

RaController::RaController() {
    runBand = kRunBand;
    // His own loop draws his choices (loop below); the skeleton's tables stay empty.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    ultimateMarks = {kUlt1At, kUlt2At};
    ultimateAttack = kUltimate;
    healthBars = 2;  // the first death is the revival
    stage = 1;
    OnGround = true;
}

void RaController::start() {
    declareAttack(kRays, "Attack_1");
    declareAttack(kStrafe, "Attack_2");
    declareAttack(kTyphoons, "Attack_3");
    declareAttack(kBigRay, "Attack_4");
    declareAttack(kFan, "Attack_5");
    declareAttack(kCollapse, "Attack_6");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kTakeOff, "ToFly");
    declareAttack(kDescend, "ToGround");
    declareAttack(kBackDash, "BackDash");
    declareAttack(kSlam, "Grounding");
    declareAttack(kStrafeEnd, "Attack_2_1");
    BossController::start();  // stores startGravity and draws the first wait
    FlyAttacksMax = world().random().range(minGroundAttacks, maxGroundAttacks + 1);
    FlyAttacksNumber = 0;
    animFloat("Stage", 1);
    animFloat("Fly", 0);
}

// --- the intro camera ---------------------------------------------------------------------------

eng::Vec2 RaController::introCamPoint() const {
    if (!SpawnPos) return BossController::introCamPoint();
    eng::Vec3 p = SpawnPos->position();
    return {p.x, p.y};
}

void RaController::START_CAM() { camPinned_ = true; }

void RaController::START_DUST() {
    SoundPlay(SlamSound);
    SoundPlay(LightExpSound);
    if (HC) HC->CAMSHAKE(kSlamShake, kSlamShakeTime);
}

void RaController::START_CAM_END() {
    start_ = true;
    BossController::START_CAM_END();  // the camera target back where the pan found it
}

// --- each frame -----------------------------------------------------------------------------------

void RaController::perFrame() {
    float dt = world().time().deltaTime;
    // Until the intro's camera part ends the camera follows his spawn point.
    if (introStarted() && !start_ && HC && HC->CenterHero) HC->CenterHero->setPosition(introCamPoint());
    marker();
    questClock(dt);
    if (busy()) return;
    if (attack_2_Move) volley(dt);
    // The strafe ends against the wall behind him, or where that wall stands should its trigger
    // be missed: a run that only a touch could end would otherwise carry him out of the arena.
    float off = object().position().x - anchorX();
    bool behind = rotateRight ? (l_wall || off <= -kStrafeEdge) : (r_wall || off >= kStrafeEdge);
    if (attacking(kStrafe) && attack_2_CANSTOP && behind) {
        setAttack(kStrafe, false);
        attack_2_Move = attack_2_CANSTOP = false;
        setAttack(kStrafeEnd, true);
    }
    // The descent lands on the first floor he touches, or where it comes to rest.
    if (attacking(kDescend)) {
        bool armed = true;
        if (takeLanding(armed) || restLanding(armed)) slam();
    }
}

void RaController::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    if (Fly) {
        // The patrol turns back once the hero is more than kFlyReach behind its way.
        if (runType() == kWalk && rangeToHero < -kFlyReach) setRunType(kBackOff);
        if (runType() == kBackOff && rangeToHero > kFlyReach) setRunType(kWalk);
        animBool("Run", false);
        animBool("Idle", true);
    } else {
        if (runType() != kWalk && std::fabs(rangeToHero) > kWalkBack) setRunType(kWalk);
        run = std::fabs(rangeToHero) > kRunBand;
        bool moving = runType() == kBackOff || run;
        if (runType() == kBackOff && atWall()) moving = false;
        animBool("Run", moving);
        animBool("Idle", !moving);
    }
    if (cooldownTimer >= kUltimateDelay && ultimate()) return;
    // Each mode chooses only its own attacks: a grounded Ra never descends, a flying one never
    // takes off.
    if (Fly)
        chooseFlying();
    else
        chooseGround();
}

void RaController::chooseFlying() {
    float wait = stage == 2 ? kMidFactor * cooldownDuration : cooldownDuration;
    if (!(cooldownTimer >= wait && cooldown && !heroHurt() && heroWithin(kFlyReach))) return;
    if (!budgetSpent() || stage == 2) {
        static constexpr int table[] = {kRays, kStrafe, kTyphoons, kBigRay, kCollapse};
        bool collapse = stage == 2 && CurrentPlatform && !DestroyedPlatform;
        drawAttack(1, collapse ? 5 : 4, table);
    }
    if (budgetSpent() && cooldown && stage == 1) ATTACK(kDescend);
}

void RaController::chooseGround() {
    if (cooldownTimer >= cooldownDuration && cooldown && !heroHurt() && heroWithin(kNearReach)) {
        static constexpr int table[] = {kRays, kTyphoons, kBigRay, kFan};
        if (!budgetSpent()) drawAttack(1, 4, table);
        if (budgetSpent() && cooldown) ATTACK(kTakeOff);
    }
    float dist = std::fabs(rangeToHero);
    if (cooldownTimer >= kMidFactor * cooldownDuration && cooldown && !heroHurt() &&
        dist > kMidFrom && dist <= kMidTo) {
        if (!budgetSpent()) {
            // 1 is no attack but the charge variant; the draw comes again on the next frames.
            int pick = world().random().range(1, 6);
            static constexpr int table[] = {0, kRays, kTyphoons, kBigRay, kFan};
            if (pick == 1)
                setRunType(kCharge);
            else
                ATTACK(table[pick - 1]);
        }
        if (budgetSpent() && cooldown) ATTACK(kTakeOff);
    }
    if (cooldown && cooldownTimer >= kWalkAfterWaits * cooldownDuration && runType() != kWalk)
        setRunType(kWalk);
}

void RaController::drawAttack(int from, int to, const int* table) {
    ATTACK(table[world().random().range(from, to + 1) - 1]);
}

void RaController::restartCooldown(bool divided) {
    cooldownTimer = 0;
    redrawCooldown();
    if (divided && !Fly && runType() == kBackOff) cooldownDuration /= kBackOffWaitDivisor;
    cooldown = true;
}

void RaController::drawType() {
    setRunType(world().random().range(kWalk, kBackOff + 1));
}

// --- each physics step ---------------------------------------------------------------------------

eng::Vec2 RaController::loopVelocity() const {
    float dir = rotateRight ? 1.0f : -1.0f;
    eng::Vec2 v{0, 0};
    if (stage == 2 && !ToStage_2) {
        // Over the platforms he patrols also during his attacks (not while strafing) and closes
        // on kAboveMarker over the floor the hero last stood on.
        if (!attacking(kStrafe)) {
            if (runType() == kWalk && !r_wall) v.x = kPatrolFactor * speed;
            if (runType() == kBackOff && !l_wall) v.x = -kPatrolFactor * speed;
        }
        v.y = -RangeToHeroPosSt_2;
    } else if (cooldown && Fly) {
        if (runType() == kWalk && !r_wall) v.x = kPatrolFactor * speed;
        if (runType() == kBackOff && !l_wall) v.x = -kPatrolFactor * speed;
    } else if (cooldown) {
        if (run && runType() == kWalk) v.x = dir * speed;
        if (run && runType() == kCharge) v.x = dir * kChargeFactor * speed;
        if (runType() == kBackOff && !atWall()) v.x = -dir * kBackOffFactor * speed;
    }
    if (attack_2_Move) v.x += -dir * kStrafeFactor * speed;
    if (BackDashMove) v.x += -dir * kDashFactor * speed;
    return v;
}

void RaController::fixedUpdate() {
    BossController::fixedUpdate();  // the loop's movement, while neither dead, stunned nor hurt
    // In flight he moves by his steps alone, attacking or not, and nothing rubs a push away at
    // gravity 0: a shove left on his body (the hero jumping into him from below) would carry him
    // on for good, and over the platforms hold him as far above the marker as it was fast.
    if (Fly && RB && !Dead && !Stunned && !DmgTaken) RB->setVelocity({0, 0});
    // The hover carrier holds his height in any state while it lasts.
    if (!FlyObj || !RB) return;
    auto* link = FlyObj->get<LinkToObjects>();
    eng::Object* hold = link ? link->Obj_1.get() : nullptr;
    if (!hold) return;
    eng::Vec2 p = RB->position();
    RB->movePosition({p.x, hold->position().y});
}

// --- helpers ------------------------------------------------------------------------------------

float RaController::anchorX() const { return LvlScript ? LvlScript->position().x : 0; }
float RaController::anchorY() const { return LvlScript ? LvlScript->position().y : 0; }

eng::Vec3 RaController::heroPos() const {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    return hero ? hero->position() : eng::Vec3{};
}

eng::Object* RaController::spawnAt(const eng::ObjectRef& tmpl, const eng::Vec3& pos, float rx,
                                   float ry, float rz) {
    return spawn(tmpl, pos, eng::eulerDegrees({rx, ry, rz}));
}

void RaController::whoosh() {
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void RaController::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

// --- the homing sun -------------------------------------------------------------------------------

eng::Vec2 RaLightballUlt::target() const {
    eng::Object* h = hero.get();
    auto* hc = h ? h->get<HeroController>() : nullptr;
    eng::Object* c = hc && hc->CenterHero ? hc->CenterHero.get() : h;
    if (!c) return {0, 0};
    return {c->position().x, c->position().y};
}

void RaLightballUlt::start() {
    if (auto* d = object().get<EnemyDamage>()) hero = d->hero;
}

void RaLightballUlt::fixedUpdate() {
    if (EXP || !hero) return;
    eng::Object* m = moveObject ? moveObject.get() : &object();
    eng::Vec3 p = m->position();
    eng::Vec2 to = target() - eng::Vec2{p.x, p.y};
    float len = std::sqrt(to.x * to.x + to.y * to.y);
    if (len > 0) {
        float d = std::fmin(len, speed * world().time().fixedDeltaTime);
        m->setPosition(eng::Vec2{p.x + to.x / len * d, p.y + to.y / len * d});
    }
    if (m != &object()) object().setPosition(m->position());
}

void RaLightballUlt::update() {
    if (EXP || !hero) return;
    eng::Object* m = moveObject ? moveObject.get() : &object();
    eng::Vec2 to = target() - eng::Vec2{m->position().x, m->position().y};
    if (std::sqrt(to.x * to.x + to.y * to.y) > RangeToExp) return;
    if (MainObj)
        if (auto* a = MainObj->get<eng::Animator>()) a->setBool("Exp", true);
    if (auto* hc = hero->get<HeroController>()) {
        hc->SoundPlay(expSound_1);
        hc->SoundPlay(expSound_2);
    }
    EXP = true;
}

// --- binding ----------------------------------------------------------------------------------

void RaController::bind(eng::TypeRegistry& r) {
    using A = RaController;
    r.add<A, BossController>("RaController")
        .field("SpawnPos", &A::SpawnPos)
        .field("minGroundAttacks", &A::minGroundAttacks)
        .field("maxGroundAttacks", &A::maxGroundAttacks)
        .field("minFlyAttacks", &A::minFlyAttacks)
        .field("maxFlyAttacks", &A::maxFlyAttacks)
        .field("FlyObjPrefab", &A::FlyObjPrefab)
        .field("RaLightball", &A::RaLightball)
        .field("RaGroundingExp", &A::RaGroundingExp)
        .field("RaLightExps", &A::RaLightExps)
        .field("LightRays", &A::LightRays)
        .field("BallsTyphoon", &A::BallsTyphoon)
        .field("LightRays_2", &A::LightRays_2)
        .field("LightRays_2_1", &A::LightRays_2_1)
        .field("LightRays_2_2", &A::LightRays_2_2)
        .field("RaLightball_2", &A::RaLightball_2)
        .field("RaLightball_Ult", &A::RaLightball_Ult)
        .field("BackDashEffect", &A::BackDashEffect)
        .field("Attack_4_CastSound", &A::Attack_4_CastSound)
        .field("SlamSound", &A::SlamSound)
        .field("LightExpSound", &A::LightExpSound)
        .field("BackDashSound", &A::BackDashSound)
        .field("BigLight", &A::BigLight)
        .field("Platform", &A::Platform)
        .field("Platform_1", &A::Platform_1)
        .field("Platform_2", &A::Platform_2)
        .field("Platform_3", &A::Platform_3)
        .field("Platform_4", &A::Platform_4)
        .field("heroPosSt_2", &A::heroPosSt_2)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("START_CAM", &A::START_CAM)
        .handler("START_DUST", &A::START_DUST)
        .handler("DEAD_DUST", &A::DEAD_DUST)
        .handler("DEAD_ST_1", &A::DEAD_ST_1);
    r.add<RaGround, BossGround>("RaGround");
    r.add<RaLightballUlt>("RaLightballUlt")
        .field("MainObj", &RaLightballUlt::MainObj)
        .field("moveObject", &RaLightballUlt::moveObject)
        .field("speed", &RaLightballUlt::speed)
        .field("RangeToExp", &RaLightballUlt::RangeToExp)
        .field("expSound_1", &RaLightballUlt::expSound_1)
        .field("expSound_2", &RaLightballUlt::expSound_2);
}

}  // namespace game
