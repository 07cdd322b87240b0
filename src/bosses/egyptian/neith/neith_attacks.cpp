// Neith's attacks: what each event of each attack's clip puts into the hall (ATTACK_ACTION with
// the clip's step number; the blocks that test no number act at every event of their clip).
#include <algorithm>
#include <cmath>

#include "bosses/egyptian/neith/neith.h"
#include "bosses/egyptian/neith/neith_arena.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

constexpr float kDegrees = 180.0f / 3.14159265f;

}  // namespace

void NeithCont::ATTACK(int numb) {
    // Only her own numbers. Any other (a typo in a scene) is ignored whole: stopping the loop
    // for an attack that never runs would leave her standing for good.
    if (numb != kFireArrows && numb != kHangingArrows && numb != kScarabs &&
        numb != kBounceArrow && numb != kPoisonArrow && numb != kUltimate)
        return;
    BossController::ATTACK(numb);
}

void NeithCont::onAttack(int numb) {
    if (numb == kPoisonArrow)
        animFloat("Attack_5_Type", world().random().range(0.0f, kPoisonTypeMax));
}

void NeithCont::ATTACK_ACTION(int number) {
    if (attacking(kFireArrows)) fireArrows(number);
    if (attacking(kHangingArrows)) hangingArrows(number);
    if (attacking(kScarabs)) throwScarabs();
    if (attacking(kBounceArrow)) bounceArrows();
    if (attacking(kPoisonArrow)) poisonArrow();
    if (attacking(kUltimate)) ultimateStep(number);
}

eng::Object* NeithCont::shoot(const eng::ObjectRef& tmpl, const eng::Vec3& pos,
                              const eng::Quat& rot) {
    eng::Object* s = spawn(tmpl, pos, rot);
    if (!s) return nullptr;
    // The list keeps what is still in the hall; gone copies read empty and make room.
    std::erase_if(shots_, [](const eng::ObjectRef& r) { return !r; });
    shots_.push_back(s);
    return s;
}

// --- attack 1: the row of fire arrows ----------------------------------------------------------

void NeithCont::fireArrows(int step) {
    const eng::ObjectRef* points[] = {&FireArrowSpawn_1, &FireArrowSpawn_2, &FireArrowSpawn_3,
                                      &FireArrowSpawn_4, &FireArrowSpawn_5};
    if (step == 0) {
        // The flash where each of the first four will leave: the row is shown before it flies.
        const auto* dmg = FireArrow ? FireArrow->get<EnemyDamage>() : nullptr;
        for (int i = 0; i < 4; ++i)
            if (const eng::ObjectRef& p = *points[i]; p && dmg)
                spawn(dmg->MissileDestrEffect, p->position(), p->rotation());
        SoundPlay(ArrowSpawnSound);
    }
    if (step == 1) {
        for (int i = 0; i < fireArrowCount(); ++i)
            if (const eng::ObjectRef& p = *points[i]; p)
                shoot(FireArrow, p->position(), p->rotation());
        SoundPlay(ArrowShotSound);
    }
}

// --- attack 2: the hanging arrows --------------------------------------------------------------

void NeithCont::hangingArrows(int step) {
    if (step != 0 || !ES || !ES->hero) return;
    eng::Random& rnd = world().random();
    // Whole-unit draws; integer draws leave out their upper bound (45..54 is range(45, 55)).
    hangArrow(-static_cast<float>(rnd.range(45, 55)), static_cast<float>(rnd.range(50, 65)));
    hangArrow(static_cast<float>(rnd.range(45, 55)), static_cast<float>(rnd.range(60, 75)));
    float side = rnd.range(1, 3) == 1 ? 1.0f : -1.0f;
    hangArrow(side * static_cast<float>(rnd.range(55, 65)), static_cast<float>(rnd.range(18, 23)));
    if (stage >= 3) {
        // The fourth on the other side "between 55 and 65": a whole distance of 56..65, its
        // near end left out.
        hangArrow(-side * static_cast<float>(rnd.range(56, 66)),
                  static_cast<float>(rnd.range(18, 23)));
    }
    SoundPlay(Attack_2_Spawn);
}

void NeithCont::hangArrow(float dx, float dy) {
    eng::Vec3 h = ES->hero->position();
    eng::Vec3 at{h.x + dx, h.y + dy, 0};
    eng::Vec3 target = HC && HC->CenterHero ? HC->CenterHero->position()
                                            : eng::Vec3{h.x, h.y + 11, 0};
    // The aim: a look-at copy turned to the hero's centre; its Obj_1 points along that line,
    // and the arrow takes the flat turn of that direction (about the depth axis, never a
    // mirror), so it reads as the same arrow on either side.
    eng::Vec3 dir = target - at;
    if (lookAt) {
        eng::Object& aim = world().instantiate(*lookAt, at, eng::Quat{1, 0, 0, 0});
        aim.lookAt(target);
        auto* links = aim.get<LinkToObjects>();
        if (links && links->Obj_1) dir = links->Obj_1->right();
        world().destroy(&aim);
    }
    float angle = std::atan2(dir.y, dir.x) * kDegrees;
    eng::Quat rot = eng::eulerDegrees({0, 0, angle});
    eng::Object* arrow = shoot(FireArrow, at, rot);
    if (!arrow) return;
    if (auto* mover = arrow->get<ObjectMove>()) {
        mover->speedX = kHangSpeed;
        mover->Delay = true;
        mover->DelayTime = kHangTime;
    }
    if (const auto* dmg = arrow->get<EnemyDamage>()) spawn(dmg->MissileDestrEffect, at, rot);
}

// --- attack 3: scarabs ----------------------------------------------------------------------------

void NeithCont::throwScarabs() {
    // Forward speeds (backward when negative): three in stage 1, one more each stage.
    SpawnScarabs(-80, -25);
    SpawnScarabs(25, 75);
    SpawnScarabs(100, 200);
    if (stage >= 2) SpawnScarabs(0, 50);
    if (stage >= 3) SpawnScarabs(75, 125);
    if (stage >= 4) SpawnScarabs(0, 175);
}

void NeithCont::SpawnScarabs(float x_1, float x_2) {
    if (!scarabSpawn) return;
    eng::Object* s = shoot(scarab, scarabSpawn->position(), object().rotation());
    if (!s) return;
    if (auto* sc = s->get<Scarab>()) sc->hero = ES ? ES->hero : eng::ObjectRef{};
    eng::Random& rnd = world().random();
    float v = rnd.range(x_1, x_2);
    if (!rotateRight) v = -v;
    float h = static_cast<float>(rnd.range(40, 110));
    if (auto* rb = s->get<eng::Rigidbody2D>()) rb->setVelocity({v, h});
}

// --- attack 4: bouncing arrows ----------------------------------------------------------------

void NeithCont::bounceArrows() {
    auto one = [this](const eng::ObjectRef& at, float rotDeg) {
        if (!at) return;
        eng::Object* a = shoot(BounceArrow, at->position(), at->rotation());
        auto* b = a ? a->get<NeithBounceArrow>() : nullptr;
        if (!b) return;
        if (rotDeg > 0) b->Rot = rotDeg;
        if (!rotateRight) b->left = true;
    };
    if (stage <= 2) {
        one(BounceArrowSpawn_1, 0);  // the template's own angle
    } else {
        one(BounceArrowSpawn_2, kBounceRot2);
        one(BounceArrowSpawn_3, kBounceRot3);
    }
    SoundPlay(ArrowShotSound);
}

// --- attack 5: the poison arrow -----------------------------------------------------------------

void NeithCont::poisonArrow() {
    if (!PoisonArrowSpawn) return;
    // Its hitboxes (Obj_1..Obj_9, and Obj_10..Obj_13 in the later one) and its relay take the
    // hero through the spawn's hand-over.
    shoot(stage <= 2 ? PoisonArrow : PoisonArrow_2, PoisonArrowSpawn->position(),
          PoisonArrowSpawn->rotation());
    SoundPlay(ArrowShotSound);
}

// --- the ultimate -------------------------------------------------------------------------------

void NeithCont::ultimateStep(int step) {
    switch (step) {
        case 0:  // the rise
            ultFly = true;
            if (RB) {
                RB->gravityScale = 0;
                RB->setVelocity({0, 0});
            }
            SoundPlay(JumpSound);
            break;
        case 1:
            ultFly = false;
            break;
        case 2:  // the glide at the hero
            attack_Ultimate_1 = true;
            break;
        case 3:
            attack_Ultimate_1 = false;
            break;
        case 4: {
            // One arrow down from above her, its roll a real draw "between -158 and -22" (a
            // real draw: either end may come, the chance of either is nil).
            eng::Vec3 p = object().position();
            float r = world().random().range(kUltRollLo, kUltRollHi);
            shoot(UltArrow, {p.x, p.y + kUltArrowRise, p.z}, eng::eulerDegrees({0, 0, r}));
            if (HC) SoundPlay(HC->MagicWhoosh);
            break;
        }
        case 5:  // the drop
            restoreGravity();
            break;
        default:
            break;
    }
}

}  // namespace game
