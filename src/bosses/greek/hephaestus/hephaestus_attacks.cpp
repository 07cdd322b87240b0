// Hephaestus's attacks: what each moment of each clip does (ATTACK_ACTION, ATTACK_ACTION_2 and
// ATTACK_ACTION_3 by the running attack), his chains at ATTACK_AFTER and the end of an attack.
#include <cmath>
#include <vector>

#include "bosses/greek/hephaestus/hephaestus.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/missiles.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using H = Hephaestus;

// The eight thrown balls of the lava throw spread by these bands of x speed (lower bound
// included, upper excluded), added to kLavaAim x the hero's range.
constexpr int kThrowBands[8][2] = {{-100, -75}, {-75, -50}, {-50, -25}, {-25, 0},
                                   {0, 25},     {25, 50},   {50, 75},   {75, 100}};
constexpr int kBallUpMin = 75, kBallUpMax = 130;          // up speed, max excluded
constexpr float kThrowSpreadMin = -4, kThrowSpreadMax = 4.1f;  // their start about the hammer
constexpr int kRainBalls = 13;
constexpr int kRainSpreadMin = -15, kRainSpreadMax = 15;  // about the anchor, max excluded
constexpr int kRainSpeedMin = -110, kRainSpeedMax = 110;  // x speed, max excluded

constexpr int kAll[] = {H::kSlam1,    H::kSlam2,     H::kGroundSlam, H::kFireball,
                        H::kJumpSlam, H::kLavaThrow, H::kDash};

}  // namespace

// --- the moments ------------------------------------------------------------------------------

void Hephaestus::ATTACK_ACTION(int /*unused*/) {
    if (attacking(kSlam1) || attacking(kSlam2)) slamDust();
    if (attacking(kDash)) dash();
    if (attacking(kGroundSlam)) groundSlam();
    if (attacking(kFireball)) fireball();
    if (attacking(kJumpSlam)) jump();
    if (attacking(kLavaThrow)) lavaThrow();
    if (attacking(kToStage2)) lightHammer();
    if (Dead) deathSlam(1);
}

void Hephaestus::ATTACK_ACTION_2() {
    if (attacking(kSlam1)) push(forward(rotateRight, kSlamStep));
    if (attacking(kDash)) push(forward(rotateRight, kDashSlide));
    if (attacking(kJumpSlam)) landing();
    if (attacking(kLavaThrow)) {
        harmless(lavaBulk, hammerPoint());
        SoundPlay(lavaBulkSound);
    }
    if (Dead) deathSlam(2);
}

void Hephaestus::ATTACK_ACTION_3() {
    if (!attacking(kSlam1) && !attacking(kFireball)) return;
    harmless(hummerDust_2, hammerPoint());
    shake(0.1f, 0.3f);
    SoundPlay(HammerSlamSound);
}

void Hephaestus::slamDust() {
    // A parried or blocked swing (the first hitbox is marked) leaves only harmless dust.
    bool parried = false;
    if (!hitboxes.empty() && hitboxes[0])
        if (auto* ed = hitboxes[0]->get<EnemyDamage>()) parried = ed->Parried;
    eng::Vec3 at = hammerPoint();
    if (parried)
        harmless(hummerDust_2, at);
    else
        hazard(hummerDust_1, at);
    if (stage == 2) hazard(lava, at);
    shake(0.25f, 0.5f);
    SoundPlay(HammerSlamSound);
}

void Hephaestus::dash() {
    push(forward(rotateRight, kDashRush));
    if (stage == 2) hazard(lava, hammerPoint());
}

void Hephaestus::groundSlam() {
    eng::Vec3 at = hammerPoint();
    // In stage 2 the runner leaves its first burst one period out: the great blast at the
    // hammer is the first.
    if (EnemyDamageSpawner* r = runner(at.x, rotateRight, stage != 2)) {
        // Facing left it heads for the left edge (facing right the template's edge holds).
        if (!rotateRight) r->rightDestr = false;
    }
    if (stage == 2) {
        blast(at, kGroundBlastScale);
        lavaRow(at);
    }
    shake(0.4f, 0.75f);
    SoundPlay(HammerSlamSound);
}

void Hephaestus::fireball() { hazard(Fireball, hammerPoint()); }

void Hephaestus::jump() {
    OnGround = false;
    push({0, kJumpRise});
    SoundPlay(JumpSound);
}

void Hephaestus::landing() {
    OnGround = true;
    float x = object().position().x;
    // One runner each way from where he lands, both bursting one period out.
    runner(x, true, false);
    if (EnemyDamageSpawner* left = runner(x, false, false)) left->rightDestr = false;
    eng::Vec3 at = hammerPoint();
    blast(at, kLandingBlastScale);
    shake(0.75f, 1.5f);
    if (stage == 2) lavaRow(at);
    eng::Random& rnd = world().random();
    for (int k = 0; k < kRainBalls; ++k) {
        float bx = anchorX() + static_cast<float>(rnd.range(kRainSpreadMin, kRainSpreadMax));
        eng::Vec2 v{static_cast<float>(rnd.range(kRainSpeedMin, kRainSpeedMax)),
                    static_cast<float>(rnd.range(kBallUpMin, kBallUpMax))};
        lavaBall({bx, floorY() + kLavaBallRise, at.z}, v);
    }
    SoundPlay(lavaballSpawnSound);
    SoundPlay(lavaBulkSound);
    // Every hanging weight falls for the drop window, and none spawns meanwhile.
    WeightDown = true;
    WeightSpawnFrontTimer = 0;
    SoundPlay(HammerSlamSound);
    SoundPlay(spawnSound);
}

void Hephaestus::lavaThrow() {
    measure();
    eng::Random& rnd = world().random();
    eng::Vec3 at = hammerPoint();
    for (const auto& band : kThrowBands) {
        float bx = at.x + rnd.range(kThrowSpreadMin, kThrowSpreadMax);
        float vx = kLavaAim * rangeToHero + static_cast<float>(rnd.range(band[0], band[1]));
        float vy = static_cast<float>(rnd.range(kBallUpMin, kBallUpMax));
        lavaBall({bx, floorY() + kLavaBallRise, at.z}, {vx, vy});
    }
    SoundPlay(lavaballSpawnSound);
    harmless(lavaBulk, at);
    SoundPlay(lavaBulkSound);
}

void Hephaestus::lightHammer() {
    for (const eng::ObjectRef* o : {&HummerFire_1, &HummerFire_2, &HummerFire_3, &HummerLight,
                                    &HummerFireStart, &Att_2_Fire_1, &Att_2_Fire_2})
        if (*o) (*o)->setActive(true);
    shake(0.4f, 1);
    hazard(lava, hammerPoint());
    if (Cranes)
        if (auto* a = Cranes->get<eng::Animator>()) a->setEnabled(true);
    SoundPlay(HammerSlamSound);
}

void Hephaestus::deathSlam(int moment) {
    if (moment == 1) {
        SoundPlay(HammerSlamSound);
        shake(0.2f, 0.4f);
    } else {
        shake(0.3f, 0.6f);
    }
}

// --- spawns -----------------------------------------------------------------------------------

eng::Object* Hephaestus::blast(const eng::Vec3& at, float scale) {
    auto* s = ExpSpawner ? ExpSpawner->get<EnemyDamageSpawner>() : nullptr;
    if (!s || !s->missile) return nullptr;
    eng::Object* b = hazard(s->missile, at);
    if (!b) return nullptr;
    b->setLocalScale({scale, scale, 1});
    // The roll goes through it: its hitbox hurts only outside the roll's invulnerable frames.
    if (auto* l = b->get<LinkToObjects>(); l && l->Obj_1)
        if (auto* ed = l->Obj_1->get<EnemyDamage>()) ed->DamageOnRoll = false;
    return b;
}

EnemyDamageSpawner* Hephaestus::runner(float x, bool right, bool spawnAtOnce) {
    if (!ExpSpawner) return nullptr;
    eng::Object& r = spawnWithHero(world(), *ExpSpawner, {x, floorY(), 0},
                                   eng::eulerDegrees({0, right ? 0.0f : 180.0f, 0}),
                                   ES ? ES->hero : eng::ObjectRef());
    keep(r);
    auto* s = r.get<EnemyDamageSpawner>();
    // Cleared before its first frame, its first burst comes one spawn period out.
    if (s && !spawnAtOnce) s->startSpawn = false;
    return s;
}

void Hephaestus::lavaRow(const eng::Vec3& at) {
    for (float dx : {-kLavaSpread, 0.0f, kLavaSpread})
        hazard(lava, {at.x + dx, at.y, at.z});
}

void Hephaestus::lavaBall(const eng::Vec3& at, eng::Vec2 v) {
    eng::Object* b = hazard(lavaball, at);
    if (!b) return;
    if (auto* rb = b->get<eng::Rigidbody2D>()) rb->setVelocity(v);
}

eng::Object* Hephaestus::hazard(const eng::ObjectRef& tmpl, const eng::Vec3& at) {
    eng::Object* o = spawn(tmpl, at, object().rotation());
    if (o) keep(*o);
    return o;
}

void Hephaestus::keep(eng::Object& o) {
    std::erase_if(hazards_, [](const eng::ObjectRef& r) { return !r; });
    hazards_.push_back(&o);
}

void Hephaestus::clearHazards() {
    for (const eng::ObjectRef& r : hazards_)
        if (r) world().destroy(r.get());
    hazards_.clear();
}

void Hephaestus::harmless(const eng::ObjectRef& tmpl, const eng::Vec3& at) {
    if (tmpl) world().instantiate(*tmpl, at, object().rotation());
}

void Hephaestus::push(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

void Hephaestus::shake(float strength, float seconds) {
    if (HC) HC->CAMSHAKE(strength, seconds);
}

eng::Vec3 Hephaestus::hammerPoint() const {
    return SpawnPos ? SpawnPos->position() : object().position();
}

// --- chains -----------------------------------------------------------------------------------

int Hephaestus::groundSlamOrFireball() {
    return world().random().range(1, 3) == 1 ? kGroundSlam : kFireball;
}

void Hephaestus::link(int from, int next, bool turn, int combo) {
    if (turn) rot();
    setAttack(from, false);
    setAttack(next, true);
    comboNumber = combo;
    push({0, 0});
}

void Hephaestus::ATTACK_AFTER() {
    // No follow-up in a reaction or while the hero reels.
    if (busy() || heroHurt()) return;
    measure();
    const bool near = std::fabs(rangeToHero) <= kChainReach;
    // The roll is drawn only by the rows that ask for it.
    auto chance = [this] { return world().random().range(1, 101) <= kChainChance; };
    if (attacking(kSlam1)) {
        if (comboNumber == 1 && near) {
            link(kSlam1, kSlam2, true, 2);
        } else if (comboNumber == 2 && near && chance()) {
            rot();
            link(kSlam1, groundSlamOrFireball(), false, 3);
        }
    } else if (attacking(kSlam2)) {
        if (comboNumber == 1 && heroInFront()) {
            link(kSlam2, kDash, false, 1);
        } else if (comboNumber == 1 && near) {
            link(kSlam2, kSlam1, true, 2);
        } else if (comboNumber == 2 && heroInFront()) {
            link(kSlam2, kDash, false, 2);
        } else if (comboNumber == 2) {
            int next = groundSlamOrFireball();
            rot();
            link(kSlam2, next, false, 3);
        }
    } else if (attacking(kDash)) {
        if (comboNumber == 1 && near) {
            link(kDash, kSlam1, true, 2);
        } else if (comboNumber == 2 && near && chance()) {
            rot();
            link(kDash, groundSlamOrFireball(), false, 3);
        }
    }
}

void Hephaestus::ATTACK_OFF() {
    bool running = false;
    for (int a : kAll) running = running || attacking(a);
    if (!busy() && running) {
        for (int a : kAll) setAttack(a, false);
        rot();
        int t = world().random().range(kWalk, kBackOff + 1);
        if (std::fabs(rangeToHero) > kWalkAfterOff) t = kWalk;  // a hero far off is walked at
        setRunType(t);
        resumeLoop();  // a back-off waits less
    }
    // The stage change's clip ends here: the bar refills.
    if (attacking(kToStage2)) {
        lowerWaits();
        measure();
        int t = world().random().range(kWalk, kBackOff + 1);
        if (std::fabs(rangeToHero) > kWalkAfterRefill) t = kWalk;
        setRunType(t);
        refillBar();  // health, balance, bars, marks; facing him, the loop resumed
    }
}

}  // namespace game
