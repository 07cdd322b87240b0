// The Gryphon's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number). Steps a clip fires without an entry here do nothing; the ball and the explosion act
// at every event of their clips, so a clip with two events throws twice.
#include "bosses/greek/gryphon/gryphon.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void Gryphon::ATTACK(int numb) {
    // Only these exist; any other number (a landing, a typo in a scene) is ignored whole, so the
    // loop is never stopped for an attack that would not run.
    if (numb != kLunge && numb != kBall && numb != kBackJump && numb != kVolley &&
        numb != kExplosion && numb != kUltimate)
        return;
    BossController::ATTACK(numb);
}

void Gryphon::onAttack(int numb) {
    wallWaived_ = false;
    if (numb == kLunge) {
        parriedType = 0;
        attack_1_NoParry = false;
    }
    if (numb == kBackJump || numb == kVolley) NonGround = false;
    if (numb == kExplosion) parriedType = 0;
}

void Gryphon::ATTACK_ACTION(int number) {
    if (attacking(kLunge)) lunge(number);
    if (attacking(kBall)) ball(number);
    if (attacking(kBackJump)) backJump(number);
    if (attacking(kVolley)) volley(number);
    if (attacking(kExplosion)) explosion();
    if (attacking(kUltimate)) ultimateStep(number);
}

void Gryphon::lunge(int step) {
    if (step == 0) push(forward(rotateRight, kLungeStart));
    if (step == 1) attack_1_NoParry = true;  // parried from here on: no stagger, no counter
    if (step == 2) push(forward(rotateRight, kLungeRush));
}

void Gryphon::ball(int step) {
    // A spread of 24 whole degrees about the level line, from 12 below to 11 above.
    throwBall(static_cast<float>(world().random().range(-12, 12)));
    if (step == 0 && HC) SoundPlay(HC->MagicWhoosh);
}

void Gryphon::backJump(int step) {
    if (step == 0) {
        // Against an edge it turns to face out of it, so the hop takes it away from the edge.
        if (r_wall) face(true);
        if (l_wall) face(false);
        push(forward(rotateRight, -kBackJumpX, kBackJumpY));
        SoundPlay(JumpSound);
    } else if (step == 1) {
        NonGround = true;
    }
}

void Gryphon::volley(int step) {
    eng::Vec2 v = RB ? RB->velocity() : eng::Vec2{0, 0};
    switch (step) {
        case 0:
            push(forward(rotateRight, kVolleyDashX, kVolleyDashY));
            SoundPlay(JumpSound);
            break;
        case 1:
            push({v.x / kVolleyDashSlow, kVolleyRiseY});
            break;
        case 2:
            NonGround = true;
            break;
        case 3:
            push({v.x * kVolleyBrakeX, v.y * kVolleyBrakeY});
            rot();
            break;
        case 4:
            rot();
            // Against an edge it turns to face into the arena, so its balls fly at the hero; the
            // hop back then only presses it against the edge.
            if (r_wall) face(false);
            if (l_wall) face(true);
            push(forward(rotateRight, -kVolleyHopX, kVolleyHopY));
            SoundPlay(JumpSound);
            break;
        case 5:
        case 6: {
            // 30 whole degrees of spread about the scene's tilt, from 15 below to 14 above.
            float tilt = attack_4_SpawnRotation + static_cast<float>(world().random().range(-15, 15));
            throwBall(tilt);
            if (step == 5 && HC) SoundPlay(HC->MagicWhoosh);
            break;
        }
        default:
            break;
    }
}

void Gryphon::explosion() {
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    ownBurst(spawn(LightningExp, at, eng::Quat{1, 0, 0, 0}));
    if (HC) SoundPlay(HC->RodStrongAttackSound);
    // Falling balls, two each way in every stage, two more each way from stage 2 and three
    // more each way, thrown higher, in stage 3: 4, 8 and 14 balls. The draws' upper bounds are
    // excluded (-160 to -26 is -160..-27 whole numbers drawn below -26, and so on), so each
    // side's spray stays off the vertical.
    fallingBalls(2, -160, -26, 110, 159);
    fallingBalls(2, 25, 159, 110, 159);
    if (stage >= 2) {
        fallingBalls(2, -200, -51, 120, 174);
        fallingBalls(2, 50, 199, 120, 174);
    }
    if (stage >= 3) {
        fallingBalls(3, -160, -26, 250, 324);
        fallingBalls(3, 25, 159, 250, 324);
    }
}

void Gryphon::ultimateStep(int step) {
    switch (step) {
        case 0:
            push({0, kUltRise});
            SoundPlay(JumpSound);
            break;
        case 1:
            face(false);
            NonGround = true;
            push({-kUltLeapX, kUltLeapY});
            SoundPlay(JumpSound);
            SoundPlay(JumpSound);  // two overlapping beats of the wings
            break;
        case 2:
            if (RB) {
                RB->gravityScale = 0;
                RB->setVelocity({0, 0});
            }
            showMarker(marker(1), true);
            break;
        case 3:
            showMarker(marker(2), true);
            break;
        case 4:
            showMarker(marker(3), false);
            break;
        case 5:
            showMarker(marker(4), false);
            break;
        case 6: {
            eng::Vec3 anchor = LvlScript ? LvlScript->position() : object().position();
            eng::Vec2 above{anchor.x, anchor.y + kCrashHeight};
            if (RB) {
                RB->teleport(above);
                restoreGravity();
            } else {
                object().setPosition(above);
            }
            push({0, -kUltCrash});
            break;
        }
        default:
            break;
    }
}

// --- spawns -----------------------------------------------------------------------------------

void Gryphon::throwBall(float tilt) {
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    spawn(Lightningball, at, eng::eulerDegrees({0, rotateRight ? 0.0f : 180.0f, tilt}));
}

void Gryphon::fallingBalls(int count, int vxLo, int vxHi, int vyLo, int vyHi) {
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    eng::Random& rnd = world().random();
    for (int i = 0; i < count; ++i) {
        eng::Object* b =
            spawn(LightningballGravity, {at.x, at.y + kExplosionBallRise, at.z}, eng::Quat{1, 0, 0, 0});
        if (!b) continue;
        float vx = static_cast<float>(rnd.range(vxLo, vxHi));
        float vy = static_cast<float>(rnd.range(vyLo, vyHi));
        if (auto* body = b->get<eng::Rigidbody2D>()) body->setVelocity({vx, vy});
    }
}

void Gryphon::ownBurst(eng::Object* burst) {
    // The burst is a blow of the Gryphon's own: a parry or block of it reaches the Gryphon (its
    // counter) and, facing tested at the burst, is taken as one at its place.
    burst_ = burst;
    ownBlow(burst, true);
}

const eng::ObjectRef& Gryphon::marker(int i) const {
    bool second = secondUltimateUsed();
    switch (i) {
        case 1:
            return second ? attackUlt_2_1 : attackUlt_1_1;
        case 2:
            return second ? attackUlt_2_2 : attackUlt_1_2;
        case 3:
            return second ? attackUlt_2_3 : attackUlt_1_3;
        default:
            return second ? attackUlt_2_4 : attackUlt_1_4;
    }
}

void Gryphon::showMarker(const eng::ObjectRef& m, bool atHero) {
    if (!m) return;
    if (atHero && ES && ES->hero) {
        eng::Vec3 h = ES->hero->position();
        m->setPosition(eng::Vec3{h.x, h.y, m->position().z});
    }
    m->setActive(true);
    if (ES) handHero(*m, ES->hero);  // its strike hurts the hero
}

void Gryphon::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

void Gryphon::push(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

}  // namespace game
