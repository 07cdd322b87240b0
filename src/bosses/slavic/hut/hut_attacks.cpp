// The hut's attacks, one function each, their flasks and dusts, the follow-ups at a clip's
// ATTACK_AFTER and the end of an attack.
#include <cmath>

#include "bosses/slavic/hut/hut.h"
#include "bosses/slavic/hut/witch.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/landing_spawn.h"
#include "combat/utility/movers.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void IzbaCont::ATTACK(int numb) {
    BossController::ATTACK(numb);
}

void IzbaCont::onAttack(int numb) {
    if (numb == kStomp) attack_3_NONGROUND = false;
    if (numb == kBackJump) BackJump_NONGROUND = false;
}

void IzbaCont::ATTACK_ACTION(int number) {
    // Several flags may be set after a follow-up: each is served, in this order.
    if (attacking(kSlam)) slam();
    if (attacking(kCharge) && RB) RB->setVelocity(forward(rotateRight, kChargePush));
    if (attacking(kStomp)) stomp(number);
    if (attacking(kThrow)) singleThrow(number);
    if (attacking(kBackJump)) backJump(number);
}

void IzbaCont::slam() {
    // A parried slam still raises its dust, harmless.
    bool parried = !hitboxes.empty() && hitboxes[0] && hitboxes[0]->get<EnemyDamage>() &&
                   hitboxes[0]->get<EnemyDamage>()->Parried;
    dust(Attack_1_Dust, pointOr(SpawnPos), 1, !parried);
    SoundPlay(SlamSound);
    shake(kSlamShake);
}

void IzbaCont::stomp(int step) {
    if (!RB) return;
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    float floorY = LvlScript ? LvlScript->position().y : object().position().y;
    if (step == 0) {
        RB->setVelocity({0, kStompRise});
        SoundPlay(JumpSound);
        // It aims where the hero stands as it leaps and marks that spot on the floor, so the
        // drop can be seen coming and stepped out of; aimed at his x at the top of the leap,
        // it would fall on him a fifth of a second after he could know where.
        stompX_ = hero ? hero->position().x : object().position().x;
        if (StompMark)
            spawn(StompMark, {stompX_, floorY, object().position().z}, object().rotation());
    } else if (step == 1) {
        eng::Vec3 p = object().position();
        object().setPosition(eng::Vec3{stompX_, floorY + kStompHeight, p.z});
        RB->setVelocity({0, -kStompFall});
        SoundPlay(JumpSound);
        attack_3_NONGROUND = true;
    }
}

void IzbaCont::singleThrow(int step) {
    eng::Vec3 at = pointOr(colbSpawn);
    if (step == 0)
        flask(FireColb, at, 45, 175, 70, 145);
    else if (step == 1)
        flask(PurpleColb, at, 55, 200, 60, 115);
    else if (step == 2)
        flask(SlimeColb, at, 45, 175, 70, 150);
    else
        return;
    throwSounds();
}

void IzbaCont::backJump(int step) {
    if (step == 0) {
        rot();
        // At an arena edge it faces out of the corner, so the jump takes it back in.
        if (r_wall) face(true);
        if (l_wall) face(false);
        if (RB) RB->setVelocity({rotateRight ? -kBackJumpX : kBackJumpX, kBackJumpY});
        SoundPlay(JumpSound);
    } else if (step == 1) {
        BackJump_NONGROUND = true;
    }
}

// --- follow-ups -------------------------------------------------------------------------------

void IzbaCont::ATTACK_AFTER() {
    if (Stunned || Dead || heroHurt()) return;
    measure();
    followUp();
}

int IzbaCont::nearFollowUp(bool fromGrounding) {
    eng::Random& rnd = world().random();
    if (fromGrounding) return rnd.range(2, 4);
    // After the first follow-up of a combo only the back jump follows near.
    return comboNumber >= 2 ? rnd.range(1, 2) : rnd.range(1, 4);
}

bool IzbaCont::followUp() {
    eng::Random& rnd = world().random();
    float dist = std::fabs(rangeToHero);
    int chance = stage == 1 ? kChainChance1 : kChainChance23;
    bool farThrowOpen = stage < 3 || witchDown();
    bool nearBandHolds = dist <= kChainNear;
    bool farBandHolds = dist >= kChainFarFrom && dist <= kFarTo;

    auto link = [&](int from, int next) {
        TimeAttackTimer -= kChainTimeBack;
        if (next == kBackJump) {
            setAttack(from, false);
            ++comboNumber;
            STOP_VELOCITY();
            ATTACK(kBackJump);
            return;
        }
        chainInto(from, next);
        STOP_VELOCITY();
    };

    // The slam and the charge: a near follow-up, or the single throw farther off.
    for (int from : {kSlam, kCharge}) {
        if (!attacking(from) || comboNumber > kMaxCombo) continue;
        if (rnd.range(1, 101) > chance) return false;
        int other = from == kSlam ? kCharge : kSlam;
        if (nearBandHolds) {
            int k = nearFollowUp(false);
            link(from, k == 3 ? kStomp : k == 2 ? other : kBackJump);
            return true;
        }
        if (farBandHolds && farThrowOpen) {
            link(from, kThrow);
            return true;
        }
        return false;
    }

    // The stomp's landing, the single throw and the back jump's landing.
    int from = attacking(kStompLand)   ? kStompLand
               : attacking(kThrow)     ? kThrow
               : attacking(kGrounding) ? kGrounding
                                       : 0;
    if (!from || comboNumber > kMaxCombo) return false;
    if (rnd.range(1, 101) > chance) return false;
    if (nearBandHolds) {
        int k = nearFollowUp(from == kGrounding);
        for (int n : {kStompLand, kThrow, kGrounding})
            if (n != from) setAttack(n, false);
        link(from, k == 3 ? kCharge : k == 2 ? kSlam : kBackJump);
        return true;
    }
    if (farBandHolds && from != kThrow && farThrowOpen) {
        setAttack(from == kStompLand ? kGrounding : kStompLand, false);
        link(from, kThrow);
        return true;
    }
    return false;
}

void IzbaCont::ATTACK_OFF() {
    if (Dead || Stunned) return;
    // The rising stomp and the rising back jump end only through their landings.
    if (!attacking(kSlam) && !attacking(kCharge) && !attacking(kStompLand) && !attacking(kThrow) &&
        !attacking(kGrounding))
        return;
    measure();
    drawRunType(2, kWalkAfterOff);
    for (int n : {kSlam, kCharge, kStompLand, kThrow, kGrounding}) setAttack(n, false);
    attack_3_NONGROUND = false;
    TimeAttackTimer -= kOffTimeBack;
    rot();
    resumeLoop();
}

// --- spawns -----------------------------------------------------------------------------------

eng::Vec3 IzbaCont::pointOr(const eng::ObjectRef& p) const {
    return p ? p->position() : object().position();
}

eng::Object* IzbaCont::dust(const eng::ObjectRef& tmpl, const eng::Vec3& at, float scale,
                            bool hurts) {
    eng::Object* d = spawn(tmpl, at, object().rotation());
    if (!d) return nullptr;
    if (scale != 1) {
        eng::Vec3 s = d->localScale();
        d->setLocalScale({s.x * scale, s.y * scale, s.z});
    }
    if (!hurts)
        if (auto* link = d->get<LinkToObjects>(); link && link->Obj_1)
            world().destroy(link->Obj_1.get());
    return d;
}

void IzbaCont::flask(const eng::ObjectRef& tmpl, const eng::Vec3& at, int xLo, int xHi, int yLo,
                     int yHi) {
    eng::Object* f = spawn(tmpl, at, object().rotation());
    if (!f) return;
    eng::Random& rnd = world().random();
    // Facing left the x draw is mirrored whole: [xLo, xHi) becomes (-xHi, -xLo].
    int x = rnd.range(xLo, xHi);
    int y = rnd.range(yLo, yHi);
    if (auto* link = f->get<LinkToObjects>(); link && link->Obj_1)
        if (auto* arrow = link->Obj_1->get<SkadiArrow>()) {
            arrow->izbaObj = &object();
            arrow->babaObj = Baba;
        }
    if (auto* rb = f->get<eng::Rigidbody2D>())
        rb->setVelocity({static_cast<float>(rotateRight ? x : -x), static_cast<float>(y)});
}

void IzbaCont::throwSounds() {
    if (!HC) return;
    SoundPlay(HC->MagicWhoosh);
    SoundPlay(HC->parrySound);
}

void IzbaCont::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

}  // namespace game
