// The hero's hurtbox: applies enemy hitboxes and notices a fall into a pit.
#include "combat/enemy_damage.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"
#include "hero/hero_hooks.h"
#include "hero/hero_sensors.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
constexpr float kBackPush = 60;       // units/s: a Back hit on the ground, whatever the hitbox says
constexpr float kKnockSlam = -100;    // units/s: a Knock in the air throws the hero down
constexpr float kTossEffectUp = 5;    // the hit effect sits this far above the centre for a Toss
constexpr float kKnockEffectDown = 8; // ... and this far below it for a Knock

float effectScale(EnemyDamage::DmgType t) {
    switch (t) {
        case EnemyDamage::DmgType::Back: return 0.7f;
        case EnemyDamage::DmgType::StrongBack: return 0.8f;
        case EnemyDamage::DmgType::Toss: return 1.0f;
        case EnemyDamage::DmgType::Knock: return 1.1f;
    }
    return 1.0f;
}
}  // namespace

void DamageTaken::start() {
    HC = hero ? hero->get<HeroController>() : nullptr;
    HS = hero ? hero->get<HeroStats>() : nullptr;
}

void DamageTaken::onTriggerEnter(eng::Collider& other) {
    if (HC && other.object().compareTag("DeadZone") && !HC->DeadZone) {
        HC->DeadZone = true;
        HC->camFollowX = HC->camFollowY = false;
        HC->ControlOn = false;
    }
}

// Hits are judged on stays only: every enter of the step (a parry among them) comes first.

void DamageTaken::onTriggerStay(eng::Collider& other) { hit(other); }

void DamageTaken::hit(eng::Collider& other) {
    if (!HC || !HS || !other.object().compareTag("EnemyDamage")) return;
    EnemyDamage* ed = other.object().get<EnemyDamage>();
    if (!ed) return;
    HeroController& hc = *HC;
    // A missile ended in this step's enters (parried back, or broken on a wall) is gone, though
    // its stay is still reported: it no longer hurts.
    if (ed->Parried || other.object().destroyed() || hc.DamageTaken || HS->health <= 0) return;
    if (!ed->DamageOnRoll && IFrames) return;
    if (hc.spikesDmg) return;

    HS->healthChange(-ed->Damage);
    const eng::Vec3 c = hc.CenterHero ? hc.CenterHero->position() : hc.object().position();
    heroDamageText(*HS, ed->Damage, c);
    hc.LastDamage = ed->Damage;

    eng::Object* fx = nullptr;
    if (hc.hitEffect) {
        fx = &world().instantiate(*hc.hitEffect, c, hc.object().rotation());
        const float s = effectScale(ed->dType);
        const eng::Vec3 sc = fx->localScale();
        fx->setLocalScale({sc.x * s, sc.y * s, sc.z});
    }
    if (ed->DamageSound) hc.SoundPlay(ed->DamageSound);

    // Knock-back. The hitbox lies in front when the hero faces it; equal x counts as the left.
    const float heroX = hc.object().position().x;
    const float boxX = other.object().position().x;
    const bool front = hc.rotateRight ? boxX > heroX : boxX <= heroX;
    const float away = heroX - boxX >= 0 ? 1.0f : -1.0f;
    int kind = 0;
    float px = 0, py = 0;
    using T = EnemyDamage::DmgType;
    if (ed->dType == T::Back && hc.OnGround) {
        kind = front ? 0 : 1;
        px = away * kBackPush;
    } else {
        const int base = ed->dType == T::Toss ? 4 : ed->dType == T::Knock ? 6 : 2;
        kind = base + (front ? 0 : 1);
        px = away * ed->PushX;
        py = ed->PushY;
        if (ed->dType == T::Toss && fx) fx->setPosition(c + eng::Vec3(0, kTossEffectUp, 0));
        if (ed->dType == T::Knock) {
            if (fx) fx->setPosition(c + eng::Vec3(0, -kKnockEffectDown, 0));
            px = 0;
            py = hc.OnGround ? 0 : kKnockSlam;
        }
    }
    hc.DMG_TAKEN(kind, px, py);
    if (ed->ReverseControl) hc.CONTROL_REVERSE();
    if (ed->missileType == EnemyDamage::MissileType::Destroy ||
        ed->missileType == EnemyDamage::MissileType::OnlyHero)
        ed->Destr();
    if (auto* shield = other.object().get<ShieldReturnHook>()) shield->ShieldRet(false);
}

}  // namespace game
