// The trio's shared rules: the damage total and partner calls, the stretched wait, the dragon
// gate, the re-engage, the fall and the rise, and the small spawn and shake helpers.
#include "bosses/slavic/bogatyrs/bogatyr.h"

#include <cmath>

#include "bosses/slavic/bogatyrs/alyosha.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

bool Bogatyr::dragonAttacking() const {
    const AlyoshaCont* a = trio();
    const GorynychCont* g = a ? a->gorynych() : nullptr;
    return g && g->attack;
}

bool Bogatyr::partnerUp(size_t i) const {
    const BossController* p = partner(i);
    const auto* b = dynamic_cast<const Bogatyr*>(p);
    return b && b->stands();
}

float Bogatyr::stretched(const WaitStretch& s) const {
    bool a = partnerUp(0), b = partnerUp(1);
    float f = a && b ? s.both : b ? s.second : a ? s.first : 1;
    return cooldownDuration * f;
}

void Bogatyr::DMG(float Damage, float Balance, bool weight) {
    if (AlyoshaCont* a = trio()) a->AllDamage += Damage;
    callPartners();
    BossController::DMG(Damage, Balance, weight);
}

void Bogatyr::trioLoop(float dt, float chargeAfter) {
    BossController::loop(dt);
    // Waited too long: a fast run at the hero, unless the dragon is at him.
    if (!cooldown || Dead || runTypes.charging() || dragonAttacking()) return;
    if (cooldownTimer >= chargeAfter * effectiveWait()) setRunType(kCharge);
}

void Bogatyr::reengageTrio(int kinds, int attacks) {
    rot();
    drawRunType(kinds);
    cooldownDuration = drawRunWait();
    if (ultimate()) return;
    eng::Random& r = world().random();
    if (r.range(1, 101) <= kReengageChance && std::fabs(rangeToHero) <= kReengageReach)
        openChain(r.range(1, attacks + 1));
    else
        cooldown = true;
}

// --- the fall and the rise ----------------------------------------------------------------

void Bogatyr::onDeath() {
    // No stars here: the trio's victory is Alyosha's to decide, once all three are down.
    Stunned = false;
    if (ES) ES->stunned = false;
    ultimateMarks.useAll();
    onFall();
}

void Bogatyr::RISE(int numb) {
    if (!Dead) return;
    const AlyoshaCont* a = trio();
    bool beaten = a && a->VICTORED;
    if (numb == 0) {
        if (beaten) {
            if (ANIM) ANIM->setEnabled(false);  // he stays down
            return;
        }
        beginRise();
    } else if (numb == 1 && !beaten && rising()) {
        rise(kRiseHealth, kRiseBalance);
    }
}

void Bogatyr::START_DUST() {
    if (StartDust) StartDust->setActive(true);
    SoundPlay(SlamSound);
    shake(kEntryShake);
}

// --- helpers ------------------------------------------------------------------------------

void Bogatyr::shake(Shake s) {
    if (HC) HC->CAMSHAKE(s.strong, s.time);
}

void Bogatyr::push(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

bool Bogatyr::swingParried(size_t i) const {
    if (i >= hitboxes.size() || !hitboxes[i]) return false;
    const auto* ed = hitboxes[i]->get<EnemyDamage>();
    return ed && ed->Parried;
}

eng::Object* Bogatyr::damagingPart(eng::Object* copy) {
    const auto* link = copy ? copy->get<LinkToObjects>() : nullptr;
    return link ? link->Obj_1.get() : nullptr;
}

}  // namespace game
