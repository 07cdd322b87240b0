// Loki's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number), the landings that end his leaps and jumps, the fireball bursts, explosions, lava and
// the fire ring they leave.
#include <array>

#include "bosses/norse/loki/loki.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using L = LokiCont;

// A burst's fireballs: `count` copies, each with x drawn from [x0, x1) (x0 alone when x1 is
// x0) and y from [y0, y1), drawn afresh for each.
struct Throw {
    int count;
    int x0, x1, y0, y1;
};
struct BurstShape {
    float rise;  // the origin is his position raised by this
    std::vector<Throw> throws;
};

const BurstShape& shapeOf(int kind) {
    static const std::array<BurstShape, 5> shapes = {{
        // The blink strike in stage 3: two each way.
        {11, {{2, -125, 0, 90, 120}, {2, 0, 125, 90, 120}}},
        // The blink strike in stage 4: three each way and one straight up.
        {11, {{3, -135, 0, 110, 170}, {1, 0, 0, 110, 170}, {3, 0, 135, 110, 170}}},
        // The jump attack's take-off, from stage 2.
        {6, {{2, -90, -25, 100, 150}, {2, 25, 90, 100, 150}}},
        // The leap's landing, from stage 3.
        {6, {{3, -120, -5, 110, 160}, {3, 5, 120, 110, 160}}},
        // The wall-cling landing, and the ultimate's dive landing.
        {11, {{2, -125, 0, 90, 120}, {2, 0, 125, 90, 120}}},
    }};
    return shapes[static_cast<size_t>(kind)];
}

// The fan of the jump attack, degrees below his facing: five, and five more from stage 3.
constexpr std::array<float, 5> kFan = {-110, -90, -70, -50, -30};
constexpr std::array<float, 5> kFanMore = {-100, -80, -60, -40, -20};

}  // namespace

// --- starting an attack -----------------------------------------------------------------------

void LokiCont::ATTACK(int numb) {
    // Only the attacks the loop, chains and reactions start; a phase number or a typo in a scene
    // is ignored whole, so the loop is not stopped for an attack that never runs.
    switch (numb) {
        case kBlink:
        case kRing:
        case kRoll:
            break;
        case kLeap:
            attack_2_NonGround = false;
            break;
        case kJump:
            animFloat("Attack_3_Type", 0);
            attack_3_NonGround = false;
            break;
        case kUltimate:
            attack_Ult_1_NONGROUND = false;
            attack_Ult_Number = 0;
            break;
        case kBackJump:
            BackJump_NonGround = false;
            break;
        default:
            return;
    }
    BossController::ATTACK(numb);
}

void LokiCont::ATTACK_ACTION(int number) {
    if (busy()) return;
    // Each phase that runs acts on the step; a step that ends one phase and starts the next
    // leaves the next one for the clip's own events.
    if (attacking(kBlink)) blinkStrike(number);
    if (attacking(kLeap)) leap(number);
    if (attacking(kLeapDash)) leapDash(number);
    if (attacking(kLavaDash)) lavaRun(number, kLavaDashSpeed);
    if (attacking(kLavaRoll)) lavaRun(number, kLavaDashSpeed);
    if (attacking(kJump)) jumpAttack(number);
    if (attacking(kRing)) fireRing();
    if (attacking(kBackJump)) backJump();
    if (attacking(kRoll)) roll(number);
    if (attacking(kUltimate)) {
        ultimateBlink();
        return;  // the pass's own clip brings its steps
    }
    if (attacking(kUltPass)) ultimatePass(number);
    if (attacking(kUltRun)) lavaRun(number, kUltRunSpeed);
}

// --- the blink strike -------------------------------------------------------------------------

void LokiCont::blinkStrike(int step) {
    if (step == 0) {
        // Onto the hero, turned back the way he came: the slash at step 1 carries him out.
        blinkToHero();
        face(!rotateRight);
        return;
    }
    if (step != 1) return;
    velocity(forward(rotateRight, kBlinkDash));
    if (stage == 3) burst(Burst::Blink3);
    if (stage >= 4) burst(Burst::Blink4);
}

// --- the leap ---------------------------------------------------------------------------------

void LokiCont::leap(int step) {
    if (step == 0) {
        destroyPath();
        if (eng::Object* path = spawn(Att_2_MoveObj, object().position(), object().rotation())) {
            Att_2_Obj = path->ref();
            if (eng::Object* point = linkedPart(path, 1)) {
                eng::Vec3 p = point->position();
                if (RB) RB->teleport({p.x, p.y});
            }
        }
        SoundPlay(JumpSound);
        if (HC) SoundPlay(HC->MagicWhoosh);
        return;
    }
    if (step == 1) {
        // In the air: the first floor from now on lands him. Leaving the floor by the path, he
        // stands no longer.
        attack_2_NonGround = true;
        OnGround = false;
        if (Shadow) Shadow->setActive(false);
    }
}

void LokiCont::leapLanding() {
    setAttack(kLeap, false);
    attack_2_NonGround = false;
    destroyPath();
    if (stage >= 3) {
        explosion();
        burst(Burst::Leap);
    }
    // His back to the hero, so the backward dash closes in on him.
    measure();
    if (rangeToHero > 0)
        face(false);
    else if (rangeToHero < 0)
        face(true);
    setAttack(kLeapDash, true);
}

void LokiCont::leapDash(int step) {
    if (step == 0) {
        velocity(forward(rotateRight, -kLeapDashSpeed));
        if (HC) SoundPlay(HC->MagicWhoosh);
        SoundPlay(Attack_2_Charge);
    } else if (step == 1) {
        velocity(forward(rotateRight, -kLeapDashSlide));
    }
}

void LokiCont::clingLanding() {
    setAttack(kCling, false);
    setAttack(kLavaDash, true);
    explosion();
    burst(Burst::Wall);
}

void LokiCont::lavaRun(int step, float pace) {
    if (step == 0) {
        velocity(forward(rotateRight, pace));
        lavaPiece();
        if (HC) SoundPlay(HC->MagicWhoosh);
        SoundPlay(Attack_2_Charge);
    } else if (step == 1) {
        lavaPiece();
    }
}

// --- the jump attack --------------------------------------------------------------------------

void LokiCont::jumpAttack(int step) {
    switch (step) {
        case 0:
            blinkToHero();
            break;
        case 1:
            velocity({0, kJumpRise});
            OnGround = false;
            if (Shadow) Shadow->setActive(false);
            SoundPlay(JumpSound);
            SoundPlay(Attack_2_Charge);
            if (stage >= 2) burst(Burst::Jump);
            break;
        case 2:
            velocity({0, kJumpHang});
            break;
        case 3:
            attack_3_NonGround = true;
            rot();
            break;
        case 4: {
            bool right = rotateRight;
            float vy = RB ? RB->velocity().y : 0;
            velocity({right ? -kFanDrift : kFanDrift, vy + kFanLift});
            eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
            float a = right ? 0.0f : 180.0f;
            auto throwFan = [&](const std::array<float, 5>& angles) {
                for (float z : angles) spawn(Fireball_Att_3, at, eng::eulerDegrees({0, a, z}));
            };
            throwFan(kFan);
            if (stage >= 3) throwFan(kFanMore);
            if (HC) SoundPlay(HC->MagicWhoosh);
            break;
        }
        default:
            break;
    }
}

// --- the fire ring ----------------------------------------------------------------------------

void LokiCont::fireRing() {
    eng::Vec3 p = object().position();
    eng::Object* ring = spawn(FireRing, {p.x, p.y + 15, p.z}, object().rotation());
    if (!ring) return;
    if (auto* a = ring->get<eng::Animator>(); a && a->hasParameter("Stage"))
        a->setFloat("Stage", static_cast<float>(stage));
    // Larger with each stage; the template's own size in the first.
    if (stage >= 2) {
        float s = 1 + 0.1f * static_cast<float>(stage - 1);
        ring->setLocalScale({s, s, 1});
    }
}

// --- the back jump and the roll ---------------------------------------------------------------

void LokiCont::backJump() {
    // Away from the side he faces: the hero's, or the open arena from an edge.
    rot();
    if (r_wall) face(true);
    if (l_wall) face(false);
    restoreGravity();
    velocity(forward(rotateRight, -kBackJumpX, kBackJumpY));
    SoundPlay(JumpSound);
    BackJump_NonGround = true;
}

void LokiCont::roll(int step) {
    if (step == 0) {
        rot();
        if (r_wall) face(false);
        if (l_wall) face(true);
        velocity(forward(rotateRight, kRollSpeed));
        if (HC) SoundPlay(HC->rollSound);
        return;
    }
    if (step != 1 && step != 2) return;
    if (HC && HC->OnGroundSmoke)
        world().instantiate(*HC->OnGroundSmoke, object().position(), object().rotation());
    if (HC) SoundPlay(step == 1 ? HC->rollSound_1 : HC->rollSound_2);
}

// --- the ultimate -----------------------------------------------------------------------------

void LokiCont::ultimateBlink() {
    blinkBeside();
    rot();
    // The first pass begins; the blink is over for good, so no later step blinks him again.
    setAttack(kUltimate, false);
    setAttack(kUltPass, true);
}

void LokiCont::ultimatePass(int step) {
    if (step >= 0 && step <= 2) {
        velocity(forward(rotateRight, kUltSteps[step]));
        if (step == 2) {
            SoundPlay(Attack_2_Charge);
            ++attack_Ult_Number;
        }
        return;
    }
    if (attack_Ult_Number <= 1) {
        if (step == 3) {
            // Over the hero, held a moment in the air before the dive.
            blinkTo(heroX(), floorY() + kDiveHeight);
            rot();
            OnGround = false;
            if (Shadow) Shadow->setActive(false);
            if (RB) RB->gravityScale = 0;
            velocity({0, 0});
        } else if (step == 4) {
            restoreGravity();
            velocity({0, -kDiveSpeed});
            SoundPlay(Attack_2_Charge);
            attack_Ult_1_NONGROUND = true;
        }
        return;
    }
    if (step == 3) {
        blinkToHero();
    } else if (step == 4) {
        // The second pass closes in the jump attack, whose steps and landing follow.
        setAttack(kUltPass, false);
        animFloat("Attack_3_Type", 1);
        attack_3_NonGround = false;
        setAttack(kJump, true);
    }
}

void LokiCont::diveLanding() {
    setAttack(kUltPass, false);
    attack_Ult_1_NONGROUND = false;
    setAttack(kUltRun, true);
    explosion();
    burst(Burst::Wall);
}

void LokiCont::nextPass() {
    setAttack(kUltRun, false);
    blinkBeside();
    rot();
    attack_Ult_1_NONGROUND = false;
    setAttack(kUltPass, true);
}

// --- shared steps -----------------------------------------------------------------------------

void LokiCont::burst(Burst kind) {
    const BurstShape& s = shapeOf(static_cast<int>(kind));
    eng::Vec3 p = object().position();
    eng::Vec3 at{p.x, p.y + s.rise, p.z};
    eng::Random& rnd = world().random();
    for (const Throw& t : s.throws)
        for (int i = 0; i < t.count; ++i) {
            eng::Object* f = spawn(Fireball, at, object().rotation());
            auto* rb = f ? f->get<eng::Rigidbody2D>() : nullptr;
            if (!rb) continue;
            float x = t.x0 == t.x1 ? static_cast<float>(t.x0)
                                   : static_cast<float>(rnd.range(t.x0, t.x1));
            float y = static_cast<float>(rnd.range(t.y0, t.y1));
            rb->setVelocity({x, y});
        }
}

void LokiCont::explosion() {
    spawn(Exp, object().position(), object().rotation());
    SoundPlay(SlamSound);
    SoundPlay(ExpSound);
}

void LokiCont::lavaPiece() { spawn(Lava, object().position(), object().rotation()); }

void LokiCont::blinkTo(float x, float y) {
    if (RB)
        RB->teleport({x, y});
    else
        object().setPosition(eng::Vec2{x, y});
}

void LokiCont::blinkToHero() { blinkTo(heroX(), object().position().y); }

void LokiCont::blinkBeside() {
    // A draw 0 or 1: the left side or the right side of the hero.
    float side = world().random().range(0, 2) == 1 ? kUltSide : -kUltSide;
    blinkTo(heroX() + side, object().position().y);
}

}  // namespace game
