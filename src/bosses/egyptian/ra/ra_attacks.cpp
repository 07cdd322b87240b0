// Ra's actions: what each step of each action's clip does (ATTACK_ACTION with the step number).
// The blocks of the rays, typhoons, great ray, fan, collapse, sun, take-off and descent run at
// every step their clip fires; the strafe, the back dash and the second rise act on the number.
#include <cmath>

#include "bosses/egyptian/ra/ra.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void RaController::ATTACK(int numb) {
    // The loop, a come-back, the ultimate and the attack ends start these; the slam and the
    // strafe's end are started by touchdown and the wall only. Any other number is ignored
    // whole: stopping the loop for an action that never runs would leave him standing for good.
    bool known = (numb >= kRays && numb <= kCollapse) ||
                 (numb >= kUltimate && numb <= kBackDash);
    if (!known) return;
    BossController::ATTACK(numb);
}

void RaController::onAttack(int numb) {
    switch (numb) {
        case kStrafe:
            attack_2_Move = attack_2_CANSTOP = false;
            break;
        case kTyphoons:
            // In flight the typhoons go up at a hero level with him or higher, else down.
            if (Fly) animFloat("AttackType", heroPos().y >= object().position().y ? 1.0f : 0.0f);
            break;
        case kCollapse:
            DestroyedPlatform = CurrentPlatform;
            break;
        default:
            break;
    }
    // Every attack counts toward the period's budget; the take-off, descent and dash do not.
    if ((numb >= kRays && numb <= kCollapse) || numb == kUltimate) ++FlyAttacksNumber;
}

void RaController::ATTACK_ACTION(int number) {
    if (attacking(kRays)) rays();
    if (attacking(kStrafe)) strafe(number);
    if (attacking(kTyphoons)) typhoons();
    if (attacking(kBigRay)) bigRay();
    if (attacking(kFan)) fan();
    if (attacking(kCollapse)) collapse();
    if (attacking(kUltimate)) sun();
    if (attacking(kBackDash)) backDash(number);
    if (attacking(kTakeOff)) takeOff();
    if (attacking(kDescend)) descend();
    if (ToStage_2) {
        if (number == 0) scenery::runAnimator(Platform);
        if (number == 1) scenery::runAnimator(BigLight);
    }
}

// --- the attacks ------------------------------------------------------------------------------

void RaController::rays() {
    // Two rays high at either side of the arena's middle and one under the hero; each at a roll
    // of its own and mirrored or not at even chance. Only the first one sounds.
    eng::Random& rnd = world().random();
    eng::Vec3 h = heroPos();
    float ax = anchorX();
    int a = rnd.range(kRaySideMin, kRaySideMax + 1);
    int b = rnd.range(kRayUpMin, kRayUpMax + 1);
    int s = rnd.range(kRayMidMin, kRayMidMax + 1);
    int t = rnd.range(kRayDownMin, kRayDownMax + 1);
    const eng::Vec3 at[3] = {{ax - a, h.y + b, 0}, {ax + a, h.y + b, 0}, {ax + s, h.y - t, 0}};
    for (int i = 0; i < 3; ++i) {
        float roll = static_cast<float>(rnd.range(0, 360));
        float mirror = rnd.range(0, 2) ? 180.0f : 0.0f;
        eng::Object* ray = spawnAt(LightRays, at[i], 0, mirror, roll);
        if (!ray || i == 0) continue;
        if (auto* voice = ray->get<playSoundEvent>()) voice->sound = voice->sound_2 = {};
    }
}

void RaController::strafe(int step) {
    if (step == 0) {
        // He faces the hero near the arena's middle, else the far side, so the run backward
        // crosses the hero's side of the arena.
        float off = heroPos().x - anchorX();
        if (off < -kStrafeCentre)
            face(false);
        else if (off > kStrafeCentre)
            face(true);
        else
            rot();
    }
    if (step == 1) {
        attack_2_Timer = 1;  // the first pair on the next frame
        attack_2_Move = true;
    }
    if (step == 2) attack_2_CANSTOP = true;
}

void RaController::volley(float dt) {
    attack_2_Timer += dt;
    if (attack_2_Timer < kVolleyEvery || !SpawnPos) return;
    eng::Random& rnd = world().random();
    for (int i = 0; i < 2; ++i) {
        float a = static_cast<float>(rnd.range(kVolleyAngleMin, kVolleyAngleMax + 1));
        spawnAt(RaLightball, SpawnPos->position(), 0, rotateRight ? 0.0f : 180.0f, a);
    }
    whoosh();
    attack_2_Timer = 0;
}

void RaController::typhoons() {
    if (!SpawnPos) return;
    eng::Vec3 at = SpawnPos->position();
    bool up = animator() && animator()->hasParameter("AttackType")
                  ? animator()->getFloat("AttackType") == 1
                  : true;
    if (up || !Fly) {
        // Along his facing, and a second tilted down.
        float y = rotateRight ? 0.0f : 180.0f;
        spawnAt(BallsTyphoon, at, 0, y, 0);
        spawnAt(BallsTyphoon, at, 0, y, kTyphoonTilt);
    } else {
        // From the air at a hero below: both turned back on themselves.
        float y = rotateRight ? 180.0f : 0.0f;
        spawnAt(BallsTyphoon, at, 0, y, 0);
        spawnAt(BallsTyphoon, at, 0, y, kTyphoonTilt);
    }
    whoosh();
    whoosh();
}

void RaController::bigRay() {
    eng::Random& rnd = world().random();
    const eng::ObjectRef* kinds[3] = {&LightRays_2, &LightRays_2_1, &LightRays_2_2};
    const eng::ObjectRef& kind = *kinds[rnd.range(0, 3)];
    bool turned = rnd.range(1, 3) == 2;
    spawnAt(kind, {anchorX(), heroPos().y, 0}, 0, turned ? 180.0f : 0.0f, 0);
    if (!Fly) SoundPlay(Attack_4_CastSound);
    whoosh();
}

void RaController::fan() {
    if (!SpawnPos) return;
    // Seven balls fanned over him from behind to ahead (turned (x, 90, 0): their forward axis
    // points up and to the side by x), each then turning at the hero as its template says; only
    // the middle one, straight up, can be neither parried nor blocked.
    for (int i = 0; i < 7; ++i) {
        eng::Object* ball = spawnAt(RaLightball_2, SpawnPos->position(), kFanAngles[i], 90, 0);
        if (!ball || i != kFanUnparryable) continue;
        auto* link = ball->get<LinkToObjects>();
        eng::Object* hit = link && link->Obj_1 ? link->Obj_1.get() : ball;
        if (auto* d = hit->get<EnemyDamage>()) {
            d->CanParry = d->CanBlock = false;
            d->ParriedMissile = {};
        }
        if (auto* look = ball->get<LookAtMissile>()) look->SpawnSound = HC ? HC->MagicWhoosh : eng::SoundRef{};
    }
    SoundPlay(Attack_4_CastSound);
    whoosh();
}

void RaController::collapse() {
    if (!DestroyedPlatform) return;
    scenery::runAnimator(DestroyedPlatform);  // its clip collapses the platform
    // Gone, it is no platform to stand on: the next choice does not collapse it again.
    if (CurrentPlatform.get() == DestroyedPlatform.get()) CurrentPlatform = {};
    DestroyedPlatform = {};
    whoosh();
}

void RaController::sun() {
    if (SpawnPos) spawnAt(RaLightball_Ult, SpawnPos->position(), 0, 0, 0);
    whoosh();
}

void RaController::backDash(int step) {
    if (step == 0) {
        rot();
        if (Fly) face(world().random().range(0, 2) == 1);
        // Against a wall he faces it, so the dash leads away from it.
        if (r_wall) face(true);
        if (l_wall) face(false);
        whoosh();
        BackDashMove = true;
    }
    if (step == 0 || step == 1) {
        spawn(BackDashEffect, object().position(), object().rotation());
        SoundPlay(BackDashSound);
    }
    if (step == 2) BackDashMove = false;
}

void RaController::takeOff() {
    // He leaves the ground still: at gravity 0 nothing would ever stop a push he took on foot
    // (a stagger's), and it would carry him along against his patrol for good.
    velocity({0, 0});
    if (RB) RB->gravityScale = 0;
    gravityHeld = true;
    animFloat("Fly", 1);
    Fly = true;
    OnGround = false;
    FlyAttacksMax = world().random().range(minFlyAttacks, maxFlyAttacks + 1);
    FlyAttacksNumber = 0;
    if (FlyObj) world().destroy(FlyObj.get());
    FlyObj = spawnAt(FlyObjPrefab, object().position(), 0, 0, 0);
    if (!FlyObj || !RB) return;
    auto* link = FlyObj->get<LinkToObjects>();
    if (eng::Object* hold = link ? link->Obj_1.get() : nullptr)
        RB->movePosition({RB->position().x, hold->position().y});
}

void RaController::descend() {
    // The carrier goes with the descent: while it lasts it would hold him in the air, and the
    // descent's end would never come.
    if (FlyObj) world().destroy(FlyObj.get());
    FlyObj = {};
    gravityHeld = false;
    restoreGravity();
    velocity({0, -kDescentSpeed});
    animFloat("Fly", 0);
    Fly = false;
    FlyAttacksMax = world().random().range(minGroundAttacks, maxGroundAttacks + 1);
    FlyAttacksNumber = 0;
}

void RaController::slam() {
    setAttack(kDescend, false);
    setAttack(kSlam, true);
    spawnAt(RaGroundingExp, object().position(), 0, 0, 0);
    // The row of blasts across the arena: spawn() hands the hero to every linked hitbox.
    if (LvlScript) spawnAt(RaLightExps, LvlScript->position(), 0, 0, 0);
    SoundPlay(SlamSound);
    SoundPlay(LightExpSound);
    if (HC) HC->CAMSHAKE(kSlamShake, kSlamShakeTime);
    STOP_VELOCITY();
}

}  // namespace game
