// Zeus's attacks: ATTACK_ACTION runs the step of every attack under way, one function per
// attack, in a fixed order. Each step places his missiles, rod strikes, dash bursts, the turret
// and the cloud, and gives him the velocities of his jumps, lunges and dashes; the flags they
// raise hand the rest over to his per-frame work (zeus.cpp).
#include <algorithm>
#include <cmath>

#include "bosses/greek/zeus/zeus.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/event_relays.h"
#include "combat/utility/movers.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// The rain of attack 2: three columns of ten behind him, each copy d units back (a fresh draw
// from `dMin`..149) and `first` + 30 (k - 1) above him; the top two of each are spears.
struct RainColumn {
    int dMin;
    float first;
};
constexpr RainColumn kRainColumns[] = {{100, 120}, {90, 130}, {80, 140}};
constexpr int kRainDMax = 149;
constexpr int kRainPerColumn = 10, kRainBalls = 8;
constexpr float kRainStep = 30, kRainTilt = -60;

// A whole number between two bounds written larger first (-20 .. -75): the larger end is
// excluded, so the draw yields `lo` .. `hi` - 1.
int between(eng::Random& r, int hi, int lo) { return r.range(lo, hi); }

}  // namespace

void ZeusCont::ATTACK(int numb) {
    BossController::ATTACK(numb);
}

void ZeusCont::onAttack(int numb) {
    // A jump or a dash starting afresh arms its landing only at its own step.
    if (numb == kJump) attack_5_NonGround = false;
    if (numb == kDash) attack_6_NonGround = false;
}

bool ZeusCont::staggerImmune() const {
    // No stagger in the jumps of attacks 5 and 11, a stage-3 dive, the rise after the dash or
    // the ultimate.
    return attacking(kJump) || attack_6_1_st3 || attacking(kDashRise) || attacking(kUltimate) ||
           attacking(kLeap);
}

void ZeusCont::ATTACK_ACTION(int number) {
    if (attacking(kRod)) rodStrike();
    if (attacking(kRain)) rain();
    if (attacking(kTurret)) turret();
    if (attacking(kLunge)) lunge(number);
    if (attacking(kJump)) jump(number);
    if (attacking(kJumpLand)) jumpLand(number);
    if (attacking(kDash)) dash(number);
    if (attacking(kDashRise)) dashRise(number);
    if (attacking(kBackDash)) backDash(number);
    if (attacking(kUltimate)) summonCloud();
    if (attacking(kBolts)) bolts(number);
    if (attacking(kRush)) rush();
    if (attacking(kRushStrike)) rushStrike(number);
    if (attacking(kLeap)) leap(number);
}

// --- shared steps -------------------------------------------------------------------------------

void ZeusCont::rodStrike() {
    // The strike is his sceptre's blow: a parry of it answers him as a parry of his own hitbox
    // would, and costs him balance.
    ownBlow(spawn(RodSkill, pointOr(SpawnPos), object().rotation()), false);
    velocity({50 * s(), 0});
}

void ZeusCont::dashBurst(bool silent) {
    eng::Object* copy = spawn(DashExp, object().position(), eng::Quat{});
    if (silent && copy)
        if (auto* relay = copy->get<playSoundEvent>()) relay->sound = {};
}

void ZeusCont::spear(const eng::ObjectRef& at) {
    eng::Object* p = at.get();
    spawn(LightningSpear, p ? p->position() : object().position(),
          p ? p->rotation() : object().rotation());
}

void ZeusCont::ball(const eng::Vec3& at, float angle) {
    spawn(Att_2_Lightningball, at, eng::eulerDegrees({0, 0, angle}));
    // The ball's own muzzle flash, where it leaves.
    if (const eng::Object* t = Att_2_Lightningball.get())
        if (const auto* d = t->getInChildren<EnemyDamage>(); d && d->MissileDestrEffect)
            world().instantiate(*d->MissileDestrEffect, at, eng::Quat{});
}

void ZeusCont::turnToEdge() {
    if (r_wall) face(true);
    if (l_wall) face(false);
}

void ZeusCont::turnFromEdge() {
    if (l_wall) face(true);
    if (r_wall) face(false);
}

// --- the attacks ------------------------------------------------------------------------------

void ZeusCont::rain() {
    const eng::Vec3 at = object().position();
    const float ry = rotateRight ? 0.0f : 180.0f;
    const float back = s();
    eng::Random& r = world().random();
    for (const RainColumn& c : kRainColumns)
        for (int k = 1; k <= kRainPerColumn; ++k) {
            float d = static_cast<float>(r.range(c.dMin, kRainDMax + 1));
            eng::Vec3 p{at.x - back * d, at.y + c.first + kRainStep * static_cast<float>(k - 1), 0};
            const eng::ObjectRef& tmpl = k <= kRainBalls ? Att_2_Lightningball : LightningSpear;
            spawn(tmpl, p, eng::eulerDegrees({0, ry, kRainTilt}));
        }
}

void ZeusCont::turret() {
    eng::Object* h = ES && ES->hero ? ES->hero.get() : nullptr;
    const eng::Vec3 z = object().position();
    float dist = 0;
    if (h) {
        float dx = h->position().x - z.x, dy = h->position().y - z.y;
        dist = std::sqrt(dx * dx + dy * dy);
    }
    eng::Object* gun = spawn(LightningGun, {z.x + s() * dist * 0.5f, z.y + 70, 0}, eng::Quat{});
    if (gun)
        if (auto* g = gun->get<ZeusLightningGun>()) g->hero = ES ? ES->hero : eng::ObjectRef();
    whoosh();
}

// Attack 4 and the back dash take the same four steps: a launch, a slide, and the bursts left
// behind from the second weather on (the last step's silent, in the last weather only). They
// differ in direction, in their slide and in the weather whose slide leaves a burst.
void ZeusCont::dashSteps(int number, const DashShape& d) {
    switch (number) {
        case 0:
            if (d.turnsToEdge) turnToEdge();
            velocity({d.launch * s(), 0});
            SoundPlay(JumpSound);
            if (stage >= 2) dashBurst(false);
            break;
        case 1:
            velocity({d.slide * s(), 0});
            if (HC) SoundPlay(HC->Grounding);
            if (stage >= d.slideBurstFrom) dashBurst(false);
            break;
        case 2:
            if (stage >= 2) dashBurst(false);
            break;
        case 3:
            if (stage == 3) dashBurst(true);
            break;
        default:
            break;
    }
}

void ZeusCont::lunge(int number) { dashSteps(number, {600, 100, false, 3}); }
void ZeusCont::backDash(int number) { dashSteps(number, {-600, -60, true, 2}); }

void ZeusCont::jump(int number) {
    const float dx = heroX() - object().position().x;
    if (stage == 1) {
        if (number == 0) {
            turnFromEdge();
            velocity({225 * s(), 110});
            SoundPlay(JumpSound);
            attack_5_MissilesTimer = 0;
            attack_5_MissileSpawn = false;
            attack_5_Missiles = true;
        } else if (number == 1) {
            attack_5_NonGround = true;
        }
    } else if (stage == 2) {
        if (number == 0) {
            float vx = 3.5f * dx;
            if (vx * s() < 0) vx = 0;  // never backward: a hero behind him gets a jump straight up
            velocity({vx, 310});
            SoundPlay(JumpSound);
        } else if (number == 1) {
            velocity({70 * s(), vel().y / 2.2f});
        } else if (number == 2) {
            velocity({0, -350});
            attack_5_NonGround = true;
            SoundPlay(JumpSound);
        }
    } else {
        if (number == 0) {
            turnToEdge();
            velocity({-120 * s(), 230});
            SoundPlay(JumpSound);
        } else if (number == 1) {
            velocity({vel().x / 2.5f, 40});
        } else if (number == 2) {
            rot();
            float vx = std::clamp(3.4f * (heroX() - object().position().x) * s(), 0.0f, 500.0f);
            velocity({vx * s(), -350});
            attack_5_NonGround = true;
            SoundPlay(JumpSound);
        }
    }
}

void ZeusCont::jumpLand(int number) {
    if (stage == 1) {
        spear(SpawnPos);
        spear(SpawnPos_2);
        spear(SpawnPos_3);
    } else if (stage == 3) {
        switch (number) {
            case 0: velocity({275 * s(), 0}); break;
            case 1: velocity({200 * s(), 0}); break;
            case 2:
                velocity({340 * s(), 90});
                SoundPlay(JumpSound);
                break;
            case 3:
                setAttack(kJumpLand, false);
                setAttack(kDive, true);
                attack_6_1_st3 = true;
                break;
            default: break;
        }
    }
}

void ZeusCont::dash(int number) {
    if (stage == 1) {
        switch (number) {
            case 0: velocity({350 * s(), 0}); break;
            case 1: velocity({210 * s(), 0}); break;
            case 2:
                attack_6_Move = true;
                SoundPlay(JumpSound);
                break;
            case 3: velocity({0, vel().y}); break;
            default: break;
        }
    } else if (stage == 3) {
        switch (number) {
            case 0: velocity({200 * s(), 0}); break;
            case 1:
                velocity({110 * s(), 190});
                SoundPlay(JumpSound);
                break;
            case 2: {
                rot();
                float vx = std::clamp(1.9f * (heroX() - object().position().x) * s(), 0.0f, 300.0f);
                velocity({vx * s(), -100});
                attack_6_1_st3 = true;
                SoundPlay(JumpSound);
                break;
            }
            case 3: {
                eng::Random& r = world().random();
                ball(pointOr(SpawnPos), static_cast<float>(between(r, -20, -75)));
                ball(pointOr(SpawnPos), static_cast<float>(between(r, -105, -160)));
                break;
            }
            default: break;
        }
    }
}

void ZeusCont::dashRise(int number) {
    if (number == 0) {
        velocity({35 * s(), 125});
        SoundPlay(JumpSound);
        attack_6_Move = false;
    } else if (number == 1) {
        spear(SpawnPos);
        spear(SpawnPos_2);
        spear(SpawnPos_3);
        velocity({0, 75});
        attack_6_NonGround = true;
    }
}

void ZeusCont::bolts(int number) {
    if (number == 0) {
        velocity({100 * s(), 0});
    } else if (number == 1) {
        spawn(LightningAtt_8, pointOr(SpawnPos), eng::Quat{});
        spawn(LightningAtt_8, pointOr(SpawnPos), eng::eulerDegrees({0, 180, 0}));
        SoundPlay(RodSkillExpSound);
    }
}

void ZeusCont::rush() {
    attack_9_Move = true;
    SoundPlay(JumpSound);
}

void ZeusCont::rushStrike(int number) {
    if (number == 1) {
        rodStrike();
    } else if (number == 111) {
        velocity({250 * s(), 0});
        attack_9_Move = false;
    }
}

void ZeusCont::leap(int number) {
    const float dx = heroX() - object().position().x;
    switch (number) {
        case 0: {
            float vx = 3.5f * dx;
            if (vx * s() < 0) vx = 0;
            velocity({vx, 310});
            SoundPlay(JumpSound);
            break;
        }
        case 1: velocity({70 * s(), vel().y / 2.2f}); break;
        case 2:
            velocity({0, -325});
            attack_11_NonGround = true;
            SoundPlay(JumpSound);
            break;
        case 4: {
            eng::Random& r = world().random();
            ball(pointOr(SpawnPos), static_cast<float>(between(r, -55, -85)));
            ball(pointOr(SpawnPos), static_cast<float>(between(r, -95, -125)));
            whoosh();
            break;
        }
        default: break;
    }
}

void ZeusCont::summonCloud() {
    if (!Cloud) return;
    float anchorY = LvlScript ? LvlScript->position().y : object().position().y;
    eng::Object* c = spawn(Cloud, {object().position().x, anchorY + 60, 0}, eng::Quat{});
    if (!c) return;
    currentCloud = c->ref();
    if (auto* cc = c->get<CloudCont>()) {
        cc->stage = stage;
        cc->zeus = object().ref();
    }
    if (auto* cs = c->get<EnemyStats>()) cs->hero = ES ? ES->hero : eng::ObjectRef();
    c->setActive(true);
    SoundPlay(RodSkillExpSound);
}

}  // namespace game
