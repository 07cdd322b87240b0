// Anubis's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number). Attacks 2, 3 and 4 cast at every ATTACK_ACTION of their clip.
#include "bosses/egyptian/anubis/anubis.h"

#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void AnubisCont::ATTACK(int numb) {
    // Only the attacks the loop, a come-back or an ultimate may start. Any other number (the
    // landing, which only the ground starts, or a typo in a scene) is ignored whole: stopping
    // the loop for an attack that never runs would leave him standing for good.
    if (numb < kJumpSkull || (numb > kSkullFan && numb != kUltimate)) return;
    BossController::ATTACK(numb);
}

void AnubisCont::onAttack(int numb) {
    if (numb == kJumpSkull) NonGround = false;  // armed only once he is in the air
}

void AnubisCont::ATTACK_ACTION(int number) {
    if (attacking(kJumpSkull)) jumpSkull(number);
    if (attacking(kEruption)) eruption();
    if (attacking(kScythes)) scythes();
    if (attacking(kSkullFan)) skullFan();
    if (attacking(kUltimate)) greatSkull(number);
}

void AnubisCont::ATTACK_AFTER() {
    measure();  // nothing else: every reader of the distance measures it anyway
}

// --- the attacks ------------------------------------------------------------------------------

void AnubisCont::jumpSkull(int step) {
    switch (step) {
        case 0:
            if (RB) RB->setVelocity({0, kJumpY});
            SoundPlay(JumpSound);
            break;
        case 1:
            NonGround = true;  // the next ground lands it
            break;
        case 2: {
            if (!SpawnPos) break;
            const eng::Vec3 at = SpawnPos->position();
            if (eng::Object* skull = spawn(SkullMedium, at, object().rotation()))
                if (eng::Object* hb = linkedPart(skull, 1))
                    if (auto* s = hb->get<AnubisSkullScript>()) s->stage = stage;
            // The small skull's burst serves as the cast's flash.
            if (eng::Object* small = SkullSmall.get())
                if (eng::Object* hb = linkedPart(small, 1))
                    if (auto* ed = hb->get<EnemyDamage>())
                        spawn(ed->MissileDestrEffect, at, object().rotation());
            SoundPlay(attack_1_spawnSound);
            if (HC) SoundPlay(HC->MagicWhoosh);
            break;
        }
        default:
            break;
    }
}

void AnubisCont::eruption() {
    spawn(SkullAttack_2, eng::Vec3(heroPos().x, anchorY(), 0), object().rotation());
    SoundPlay(attack_1_spawnSound);
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void AnubisCont::scythes() {
    spawn(DoubleScythe, eng::Vec3(heroPos().x, anchorY(), 0), object().rotation());
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void AnubisCont::skullFan() {
    // World headings, the same whichever way he faces: steeply up and down to either side, and
    // in stage 3 straight up and straight down too.
    static constexpr float kFan[] = {-75, 75, -105, 105, -90, 90};
    if (!SpawnPos) return;
    const int n = stage >= 3 ? 6 : 4;
    for (int i = 0; i < n; ++i) {
        eng::Object* skull = spawn(SkullSmall, SpawnPos->position(), object().rotation());
        if (eng::Object* dir = linkedPart(skull, 2)) dir->setEuler({kFan[i], 90, 0});
    }
    SoundPlay(attack_1_spawnSound);
}

void AnubisCont::greatSkull(int step) {
    if (step != 0) return;
    eng::Object* tmpl = SkullBig.get();
    if (!tmpl) return;
    spawn(SkullBig, eng::Vec3(heroPos().x, kBigSkullY, 0), tmpl->rotation());
    if (HC) SoundPlay(HC->MagicWhoosh);
}

}  // namespace game
