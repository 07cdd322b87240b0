// Gullveig's shape on the skeleton: her stages, her two loops (the normal one and the one at the
// summoning spot), her movement, and her binding.
#include "bosses/norse/gullveig/gullveig.h"

#include <cmath>

#include "bosses/norse/gullveig/gullveig_minion.h"
#include "bosses/norse/gullveig/gullveig_parts.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/reflect/type.h"

namespace game {

// Drives the boss from two flags: `loop` runs the normal loop while `cooldown` is set and the
// spot's loop while `cooldownFront` is set. Both loops advance the shared `cooldownTimer`, refresh
// the distances through `measureAll` and then start attacks by number. The normal loop also
// settles `run` and `runBack`, which `loopVelocity` turns into movement unless a dash overrides
// them. The minion checks decide when she may leave the spot and how soon she casts there.
GullveigController::GullveigController() {
    introDelay = kIntroDelay;
    stageThresholds = {kStage2At, kStage3At, kStage4At};
    stage = 1;
}

void GullveigController::start() {
    for (int n : {kFireballs, kPoison, kLightning, kReverse, kMissile, kTraps})
        declareAttack(n, "Attack_1", "AttackType", static_cast<float>(n));
    declareAttack(kSummon, "Attack_1", "AttackType", static_cast<float>(kSummon));
    declareAttack(kDash, "Dash");
    declareAttack(kTeleport, "Attack_8");
    declareAttack(kLeave, "Attack_8_1");
    BossController::start();
    // Her machine waits switched off in the scene until the camera finds her.
    if (ANIM) ANIM->setEnabled(false);
}

void GullveigController::perFrame() {
    // `animatorOn_` latches, so the animator is switched on here once and a later switch-off is
    // not undone.
    if (!animatorOn_ && introStarted()) {
        animatorOn_ = true;
        if (ANIM) ANIM->setEnabled(true);
    }
}

// Takes the hero's x minus the centre's x, and both bounds belong to the sides: a hero at 70 with
// the centre at 100 gives -30, hence fireballs, while -29 gives poison.
int GullveigController::placeSpell(float toCentre) {
    if (toCentre <= -kSideOfCentre) return kFireballs;
    if (toCentre >= kSideOfCentre) return kLightning;
    return kPoison;
}

// An empty reference or a body without stats counts as dead, so an unassigned minion cannot hold
// her at the spot.
bool GullveigController::minionDead(const eng::ObjectRef& m) {
    const EnemyStats* es = m ? m->get<EnemyStats>() : nullptr;
    return !es || es->health <= 0;
}

// Here a missing minion counts as not woken, which is why `secondMinionDue` also asks that the
// second one is not dead.
bool GullveigController::minionWoken(const eng::ObjectRef& m) {
    const auto* c = m ? m->get<GullveigMinoinController>() : nullptr;
    return c && c->enabled();
}

void GullveigController::measureAll() {
    measure();
    // With no hero, `rangeToCenter` keeps its last value.
    if (eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr)
        rangeToCenter = hero->position().x - pointOf(centerOfArea).x;
}

eng::Vec3 GullveigController::pointOf(const eng::ObjectRef& p) const {
    // An unset point falls back to her own position.
    return p ? p->position() : object().position();
}

void GullveigController::setRunBack(bool on) {
    runBack = on;
    animFloat("RunType", on ? 1.0f : 0.0f);
}

// --- the loops ------------------------------------------------------------------------------

void GullveigController::loop(float dt) {
    if (Dead) return;
    if (cooldown) normalLoop(dt);
    // The spot's loop waits out a stagger or stun: no cast and no leaving starts in one.
    if (cooldownFront && !DmgTaken && !Stunned) spotLoop(dt);
}

void GullveigController::normalLoop(float dt) {
    cooldownTimer += dt;
    measureAll();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    if (runBack && dist > kBackOffUntil) setRunBack(false);
    // While she backs off from a hero who is not above her, `run` keeps its old value; a back-off
    // ended just above lets it be worked out again in the same tick.
    if (heightToHero <= kAboveHero && !runBack) run = dist > kWalkBand;
    if (heightToHero > kAboveHero) run = true;
    if (runBack) {
        animBool("Idle", false);
        animBool("Run", true);
    } else {
        animBool("Idle", !run);
        animBool("Run", run);
    }
    // Must follow the block above, whose Run it overrides. `runBack` stays set at the wall, so the
    // back-off still ends by distance or time.
    if (runBack && atWall()) {
        animBool("Idle", true);
        animBool("Run", false);
    }
    // A due teleport waits for neither the timer nor a hurt hero, and the return keeps a spell
    // from starting in the same tick.
    if (tpNow) {
        ATTACK(kDash);  // the dash that leads to the teleport
        return;
    }
    const bool free = !heroHurt();
    // `range` excludes its upper bound, so (1, 5) draws 1 to 4, each a quarter of the time.
    if (cooldown && free && cooldownTimer >= cooldownDuration && rangeToHero >= -kNearReach &&
        rangeToHero <= kNearReach) {
        // Near, a draw 1..4: the spell of his place, the reversal, the missile, the traps.
        switch (world().random().range(1, 5)) {
            case 1: castPlaceSpell(); break;
            case 2: ATTACK(kReverse); break;
            case 3: ATTACK(kMissile); break;
            default: ATTACK(kTraps); break;
        }
    }
    // With a wait of 2 s the near choice opens at 2 s and this one at 3.2 s. A distance of exactly
    // 40 is near; beyond 110 neither applies and she only moves.
    if (cooldown && free && cooldownTimer >= kFarFactor * cooldownDuration &&
        dist > kNearReach && dist <= kFarTo) {
        // Far, a draw 1..3: the spell of his place, the missile, the traps.
        switch (world().random().range(1, 4)) {
            case 1: castPlaceSpell(); break;
            case 2: ATTACK(kMissile); break;
            default: ATTACK(kTraps); break;
        }
    }
    if (cooldown && runBack && cooldownTimer >= kBackOffEnds * cooldownDuration)
        setRunBack(false);
}

void GullveigController::spotLoop(float dt) {
    cooldownTimer += dt;
    measureAll();
    animBool("Idle", true);
    // Tested before the cast, so once the stage's minions are dead she leaves instead of summoning
    // again.
    if (cooldownTimer >= kLeaveAfter && stageMinionsDead()) {
        animBool("Idle", false);
        cooldownFront = false;
        setAttack(kLeave, true);
        return;
    }
    // With a longest wait of 2 s, a cast comes due at 1.75 x 2 + 1.5 = 5 s, or at 0.5 s when a
    // second minion is to be woken.
    const float due = secondMinionDue() ? kSecondMinionAfter
                                        : kSpotWaitFactor * cooldownDurationMax + kSpotWaitPlus;
    if (cooldownTimer >= due && cooldownFront && !heroHurt()) ATTACK(kSummon);
}

// A sleeping minion with health left counts as alive, so killing the first of a pair does not
// release her.
bool GullveigController::stageMinionsDead() const {
    switch (stage) {
        case 2: return minionDead(fireMinion);
        case 3: return minionDead(PoisonMinion) && minionDead(PoisonMinion_2);
        case 4: return minionDead(LightningMinion) && minionDead(LightningMinion_2);
        default: return true;
    }
}

bool GullveigController::secondMinionDue() const {
    if (stage == 3) {
        const EnemyStats* first = PoisonMinion ? PoisonMinion->get<EnemyStats>() : nullptr;
        // A first minion of 100 health makes the second due at 50 or less, its death included.
        return first && first->health <= first->maxHealth / 2 && !minionWoken(PoisonMinion_2) &&
               !minionDead(PoisonMinion_2);
    }
    // In this stage the first minion's health plays no part: the second is due as soon as the
    // first is awake.
    if (stage == 4)
        return minionWoken(LightningMinion) && !minionWoken(LightningMinion_2) &&
               !minionDead(LightningMinion_2);
    return false;
}

// --- movement -------------------------------------------------------------------------------

eng::Vec2 GullveigController::loopVelocity() const {
    if (dashMove) {
        // A dash stops at the wall it runs into.
        const bool right = dashFront ? rotateRight : !rotateRight;
        // Only the wall ahead stops her, so a dash away from a wall she touches still moves.
        if ((right && r_wall) || (!right && l_wall)) return {0, 0};
        return forward(right, speedDash);
    }
    if (cooldown && run && !runBack) return forward(rotateRight, speed);
    // The negative speed moves her backward without turning her: a `speed` of 40 gives 30 units/s
    // away from her facing.
    if (cooldown && runBack && !atWall()) return forward(rotateRight, -kBackOffFactor * speed);
    return {0, 0};
}

// --- binding --------------------------------------------------------------------------------

void GullveigController::bind(eng::TypeRegistry& r) {
    using G = GullveigController;
    // Each name is text paired by hand with its member, so the compiler catches no mismatch; keep
    // odd spellings such as TRAP_SPAWM in step with whatever refers to them.
    r.add<G, BossController>("GullveigController")
        .field("speedDash", &G::speedDash)
        .field("centerOfArea", &G::centerOfArea)
        .field("fireballs", &G::fireballs)
        .field("fireballs_2", &G::fireballs_2)
        .field("fireballs_3", &G::fireballs_3)
        .field("fireballs_4", &G::fireballs_4)
        .field("poisonBig", &G::poisonBig)
        .field("poisonSmall_1", &G::poisonSmall_1)
        .field("lightning", &G::lightning)
        .field("Reverse", &G::Reverse)
        .field("MagicMissile", &G::MagicMissile)
        .field("MagicMissile_2", &G::MagicMissile_2)
        .field("Trap", &G::Trap)
        .field("DashBackTrail", &G::DashBackTrail)
        .field("DashFrontTrail", &G::DashFrontTrail)
        .field("fireballsSpawn", &G::fireballsSpawn)
        .field("poisonBigSpawn", &G::poisonBigSpawn)
        .field("lightningSpawn", &G::lightningSpawn)
        .field("SpawnPos", &G::SpawnPos)
        .field("SpawnPos_2", &G::SpawnPos_2)
        .field("fireMinion", &G::fireMinion)
        .field("PoisonMinion", &G::PoisonMinion)
        .field("PoisonMinion_2", &G::PoisonMinion_2)
        .field("LightningMinion", &G::LightningMinion)
        .field("LightningMinion_2", &G::LightningMinion_2)
        .field("BoilerSpawnSound", &G::BoilerSpawnSound)
        .field("PoisonSpawnSound", &G::PoisonSpawnSound)
        .field("ReverseSpawn", &G::ReverseSpawn)
        .field("dashSound", &G::dashSound)
        .field("dashTrailSound", &G::dashTrailSound)
        .handler("FIREBALLS_SPAWN", &G::FIREBALLS_SPAWN)
        .handler("TRAP_SPAWM", &G::TRAP_SPAWM)
        .handler("DASH_START", &G::DASH_START)
        .handler("DASH_END", &G::DASH_END)
        .handler("DASH_TRAIL_SPAWN", &G::DASH_TRAIL_SPAWN)
        .handler("DASH_AFTER_ATTACK", &G::DASH_AFTER_ATTACK)
        .handler("ATTACK_8_TELEPORT", &G::ATTACK_8_TELEPORT);
    // Binding her also registers her minions and parts, so one call covers them.
    GullveigMinoinController::bind(r);
    bindGullveigParts(r);
}

}  // namespace game
