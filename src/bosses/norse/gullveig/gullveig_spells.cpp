// Gullveig's attack starts and what her clips' events conjure: the spells at their casting
// points, the homing missiles, the traps, the dash with its trail, the teleport to the summoning
// spot and the casts there that wake her minions.
#include "bosses/norse/gullveig/gullveig.h"

#include "bosses/norse/gullveig/gullveig_parts.h"
#include "combat/enemy_damage.h"
#include "combat/enemy_stats.h"
#include "combat/utility/movers.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

const eng::Quat kNoTurn = eng::eulerDegrees({0, 0, 0});

}  // namespace

void GullveigController::ATTACK(int numb) {
    cooldown = false;
    cooldownFront = false;
    animBool("Idle", false);
    animBool("Run", false);
    if (numb >= kFireballs && numb <= kTraps) {
        setAttack(numb, true);
        rot();
    } else if (numb == kDash) {
        chooseDash();
    } else if (numb == kSummon) {
        setAttack(kSummon, true);  // she does not turn
    }
}

void GullveigController::chooseDash() {
    // At a wall marker the dash goes away from the wall; elsewhere a draw 1..2: back or front.
    bool back;
    if (r_wall)
        back = rotateRight;
    else if (l_wall)
        back = !rotateRight;
    else
        back = world().random().range(1, 3) == 1;
    dashBack = back;
    dashFront = !back;
    setAttack(kDash, true);
    animFloat("AttackType", back ? 0.0f : 1.0f);  // she does not turn
}

// --- the dash -------------------------------------------------------------------------------

void GullveigController::DASH_START() {
    if (!dashBack && !dashFront) return;
    dashMove = true;
    SoundPlay(dashSound);
}

void GullveigController::DASH_END() { dashMove = false; }

void GullveigController::DASH_TRAIL_SPAWN(int numb) {
    const eng::Vec3 at = object().position();
    if (dashBack) spawn(DashBackTrail, at, object().rotation());
    if (dashFront) spawn(DashFrontTrail, at, object().rotation());
    if (!dashBack && !dashFront) return;
    SoundPlay(dashTrailSound);
    // Her later stages drop traps along the dash: the first mark from stage 2, the third from
    // stage 3, the second in stage 4.
    const bool trap = (numb == 1 && stage >= 2) || (numb == 3 && stage >= 3) ||
                      (numb == 2 && stage >= 4);
    if (!trap) return;
    spawn(Trap, at, kNoTurn);
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void GullveigController::DASH_AFTER_ATTACK() {
    const bool spell = attacking(kFireballs) || attacking(kPoison) || attacking(kLightning) ||
                       attacking(kReverse) || attacking(kMissile) || attacking(kTraps) ||
                       attacking(kLeave);
    if (!spell || busy()) return;
    measure();
    if (rangeToHero < -kDashReach || rangeToHero > kDashReach) return;
    if (world().random().range(1, 101) < kDashAfterSpell) return;
    StopAction();
    ATTACK(kDash);
}

// --- the casts ------------------------------------------------------------------------------

const eng::ObjectRef& GullveigController::stageFireballs() const {
    switch (stage) {
        case 2: return fireballs_2;
        case 3: return fireballs_3;
        case 4: return fireballs_4;
        default: return fireballs;
    }
}

void GullveigController::homing(const eng::ObjectRef& tmpl, const eng::ObjectRef& at) {
    if (!tmpl) return;
    const eng::Vec3 p = pointOf(at);
    eng::Object* copy = spawn(tmpl, p, kNoTurn);
    // The casting flash: the missile's own destruction effect, where it leaves.
    const auto* links = copy ? copy->get<LinkToObjects>() : nullptr;
    const eng::Object* part = links ? links->obj(1).get() : copy;
    const auto* ed = part ? part->get<EnemyDamage>() : nullptr;
    if (ed && ed->MissileDestrEffect) spawn(ed->MissileDestrEffect, p, kNoTurn);
}

// The group and the strike aim at the hero they are given (their hitboxes get him too).
void GullveigController::fireballGroup(const eng::ObjectRef& tmpl) {
    if (eng::Object* g = spawn(tmpl, pointOf(fireballsSpawn), kNoTurn))
        if (auto* f = g->get<GullveigFireballs>()) f->hero = ES ? ES->hero : eng::ObjectRef();
}

void GullveigController::strike() {
    if (eng::Object* l = spawn(lightning, pointOf(lightningSpawn), kNoTurn))
        if (auto* s = l->get<GullveigLightning>()) s->hero = ES ? ES->hero : eng::ObjectRef();
}

void GullveigController::extraMissiles(const eng::ObjectRef& at) {
    if (stage >= 3) homing(MagicMissile_2, at);
    if (stage >= 4) homing(MagicMissile_2, at);
}

void GullveigController::FIREBALLS_SPAWN() {
    if (attacking(kFireballs)) {
        fireballGroup(stageFireballs());
        SoundPlay(BoilerSpawnSound);
        extraMissiles(SpawnPos_2);
    } else if (attacking(kPoison)) {
        if (eng::Object* blob = spawn(poisonBig, pointOf(poisonBigSpawn), kNoTurn))
            if (auto* rb = blob->get<eng::Rigidbody2D>()) rb->setVelocity({0, kPoisonRise});
        SoundPlay(BoilerSpawnSound);
        SoundPlay(PoisonSpawnSound);
        extraMissiles(SpawnPos_2);
    } else if (attacking(kLightning)) {
        strike();
        SoundPlay(BoilerSpawnSound);
        extraMissiles(SpawnPos_2);
    } else if (attacking(kReverse)) {
        spawn(Reverse, pointOf(SpawnPos), kNoTurn);
        SoundPlay(BoilerSpawnSound);
        SoundPlay(ReverseSpawn);
        extraMissiles(SpawnPos);
    } else if (attacking(kMissile)) {
        homing(MagicMissile, SpawnPos);
        if (HC) SoundPlay(HC->MagicWhoosh);
    } else if (attacking(kSummon)) {
        summonCast();
    }
}

void GullveigController::TRAP_SPAWM(int numb) {
    if (!attacking(kTraps) || !ES || !ES->hero) return;
    eng::Random& rnd = world().random();
    const float heroX = ES->hero->position().x;
    int dx = rnd.range(kTrapLeftMin, 0);
    if (numb == 2) dx = rnd.range(kTrapMidMin, kTrapMidMax);
    if (numb == 3) dx = rnd.range(0, kTrapRightMax);
    spawn(Trap, {heroX + static_cast<float>(dx), object().position().y, 0}, kNoTurn);
    if (HC) SoundPlay(HC->MagicWhoosh);
}

// --- the summoning spot ---------------------------------------------------------------------

const eng::ObjectRef& GullveigController::stageSpot() const {
    switch (stage) {
        case 3: return poisonBigSpawn;
        case 4: return lightningSpawn;
        default: return fireballsSpawn;
    }
}

void GullveigController::ATTACK_8_TELEPORT() {
    eng::Vec3 p = object().position();
    p.x = pointOf(stageSpot()).x;
    if (RB)
        RB->teleport({p.x, p.y});
    else
        object().setPosition(p);
    // She arrives facing the hero: her flag and her turn always agree (the spots stand at both
    // sides of the arena, and a fixed facing would show her back to him at one of them).
    rot();
}

void GullveigController::wakeMinion(const eng::ObjectRef& m) {
    auto* c = m ? m->get<BossController>() : nullptr;
    // A dead body is never woken; one already woken stays as it is.
    if (!c || !c->dormant() || minionDead(m)) return;
    c->wake("Start");
    SoundPlay(BoilerSpawnSound);
    SoundPlay(PoisonSpawnSound);
}

void GullveigController::summonCast() {
    const eng::Quat none = kNoTurn;
    if (stage == 2) {
        if (!minionWoken(fireMinion) && !minionDead(fireMinion)) {
            wakeMinion(fireMinion);
            return;
        }
        fireballGroup(fireballs);
        SoundPlay(BoilerSpawnSound);
    } else if (stage == 3) {
        if (!minionWoken(PoisonMinion) && !minionDead(PoisonMinion)) {
            wakeMinion(PoisonMinion);
            return;
        }
        if (secondMinionDue()) {
            wakeMinion(PoisonMinion_2);
            return;
        }
        // A lob of two small blobs toward the hero, one short of him and one past him.
        measure();
        eng::Random& rnd = world().random();
        const float v = kLobFactor * rangeToHero;
        const float dx[2] = {static_cast<float>(rnd.range(-kLobSpreadFar, -kLobSpreadNear)),
                             static_cast<float>(rnd.range(kLobSpreadNear, kLobSpreadFar) + 1)};
        for (float x : dx) {
            const float up = static_cast<float>(rnd.range(kLobRiseMin, kLobRiseMax));
            eng::Object* blob = spawn(poisonSmall_1, pointOf(poisonBigSpawn), none);
            if (auto* rb = blob ? blob->get<eng::Rigidbody2D>() : nullptr)
                rb->setVelocity({v + x, up});
        }
        SoundPlay(BoilerSpawnSound);
        SoundPlay(PoisonSpawnSound);
    } else if (stage == 4) {
        if (minionWoken(LightningMinion) && minionWoken(LightningMinion_2)) {
            strike();
            SoundPlay(BoilerSpawnSound);
        }
        if (!minionWoken(LightningMinion))
            wakeMinion(LightningMinion);
        else if (!minionWoken(LightningMinion_2))
            wakeMinion(LightningMinion_2);
    }
}

}  // namespace game
