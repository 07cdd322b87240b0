// The hut's shape on the skeleton: bands, tables and run types, its loop's own waits, the
// volley clock, the two landings, and its binding.
#include "bosses/slavic/hut/hut.h"

#include "bosses/slavic/hut/witch.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

IzbaCont::IzbaCont() {
    staggers = false;  // hits wear balance and health; only a stun stops it
    spendsLeftoverPush = true;  // it walks by its loop's steps; its attacks push it themselves
    landingDust = false;
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    // Near: the slam or the charge two times in five each, the stomp one. Far: the stomp or a
    // single throw three times in eight each, the fast run two.
    nearTable = {{kSlam, 2}, {kCharge, 2}, {kStomp, 1}};
    farTable = {{kStomp, 3}, {kThrow, 3}, {kChargeChoice, 2}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kFastRunFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kChargeBeyond, kCharge};
    // The run-out after four waits is its own (perFrame): it counts the unstretched wait.
    stage = 1;
    stunFall = kStunAirFall;
}

void IzbaCont::created() {
    BossController::created();
    // The witch is absent until the hut brings her in.
    if (Baba) Baba->setActive(false);
}

void IzbaCont::start() {
    declareAttack(kSlam, "Attack_1");
    declareAttack(kCharge, "Attack_2");
    declareAttack(kStomp, "Attack_3");
    declareAttack(kThrow, "Attack_4");
    declareAttack(kStompLand, "Attack_3_1");
    declareAttack(kBackJump, "BackJump");
    declareAttack(kGrounding, "Grounding");
    BossController::start();
    if (!Baba && !partners.empty()) Baba = partners.front();
    if (Baba && partners.empty()) partners = {Baba};
    quest_.need = NeedSlimeKills;
    TimeAttack = world().random().range(TimeAttackMin, TimeAttackMax);
    face(rotateRight);
}

BabaCont* IzbaCont::witch() const {
    return Baba ? Baba->get<BabaCont>() : nullptr;
}

bool IzbaCont::witchDown() const {
    const BabaCont* b = witch();
    return !b || b->Dead;
}

float IzbaCont::effectiveWait() const {
    return stage >= 3 && !witchDown() ? cooldownDuration * kStage3WitchFactor : cooldownDuration;
}

void IzbaCont::START_END() {
    BossController::START_END();
    started_ = true;
}

// --- each frame -------------------------------------------------------------------------------

void IzbaCont::perFrame() {
    float dt = world().time().deltaTime;
    if (!Stunned && !Dead && started_) {
        volleyClock(dt);
        landings();
    }
    // The run-out: a loop that has waited four unstretched waits runs at the hero.
    if (cooldown && !Dead && !runTypes.charging() &&
        cooldownTimer >= cooldownDuration * kRunOutAfter)
        setRunType(kCharge);
}

void IzbaCont::volleyClock(float dt) {
    // The clock runs only once the hero has control: nothing is thrown at him before it.
    TimeAttackTimer += dt;
    if (TimeAttackTimer < TimeAttack) return;
    if (stage >= 3 && !witchDown()) return;
    measure();
    bool inFront = rotateRight ? rangeToHero >= 0 : rangeToHero <= 0;
    if (!inFront || std::fabs(rangeToHero) <= kVolleyFront) return;
    if (attacking(kStomp) || attacking(kStompLand) || attacking(kThrow) || attacking(kBackJump) ||
        attacking(kGrounding))
        return;
    volley(world().random().range(1, 4));
    throwSounds();
    TimeAttackTimer = 0;
    TimeAttack = world().random().range(TimeAttackMin, TimeAttackMax);
}

void IzbaCont::volley(int row) {
    eng::Vec3 at = pointOr(colbSpawn);
    bool two = stage >= 2, three = stage >= 3;
    if (row == 3) {
        flask(SlimeColb, at, 5, 80, 75, 150);
        flask(SlimeColb, at, 75, 150, 75, 150);
        if (two) flask(SlimeColb, at, 25, 175, 75, 150);
        if (three) flask(SlimeColb, at, 25, 175, 75, 150);
    } else if (row == 2) {
        for (auto [lo, hi] : {std::pair{5, 80}, {65, 140}, {105, 180}, {145, 220}, {185, 260}})
            flask(PurpleColb, at, lo, hi, 60, 115);
        if (two) flask(PurpleColb, at, 25, 200, 60, 115);
        if (three) flask(PurpleColb, at, 25, 200, 60, 115);
    } else {
        for (auto [lo, hi] : {std::pair{5, 80}, {75, 150}, {125, 200}})
            flask(FireColb, at, lo, hi, 75, 145);
        if (two) flask(FireColb, at, 175, 250, 75, 145);
        if (three) flask(FireColb, at, 175, 250, 75, 145);
    }
}

// --- landings ---------------------------------------------------------------------------------

void IzbaCont::landings() {
    if (attacking(kStomp) && attack_3_NONGROUND && OnGround) stompLanding();
    if (attacking(kBackJump) && BackJump_NONGROUND && OnGround) backJumpLanding();
}

void IzbaCont::stompLanding() {
    attack_3_NONGROUND = false;
    setAttack(kStomp, false);
    setAttack(kStompLand, true);
    dust(Attack_1_Dust, pointOr(SpawnPos), kStompDustScale, true);
    SoundPlay(SlamSound);
    shake(kStompShake);
}

void IzbaCont::backJumpLanding() {
    setAttack(kGrounding, true);
    BackJump_NONGROUND = false;
    setAttack(kBackJump, false);
    STOP_VELOCITY();
    dust(Attack_1_Dust, pointOr(SpawnPos), kBackJumpDustScale, true);
    SoundPlay(SlamSound);
    shake(kBackJumpShake);
}

void IzbaCont::onStopAction() {
    attack_3_NONGROUND = BackJump_NONGROUND = false;
}

// --- binding ----------------------------------------------------------------------------------

void IzbaCont::bind(eng::TypeRegistry& r) {
    using S = IzbaCont;
    r.add<S, BossController>("IzbaCont")
        .field("Baba", &S::Baba)
        .field("IzbaHouseFront", &S::IzbaHouseFront)
        .field("SpawnPos", &S::SpawnPos)
        .field("colbSpawn", &S::colbSpawn)
        .field("FireColb", &S::FireColb)
        .field("PurpleColb", &S::PurpleColb)
        .field("SlimeColb", &S::SlimeColb)
        .field("Attack_1_Dust", &S::Attack_1_Dust)
        .field("StunDust", &S::StunDust)
        .field("StompMark", &S::StompMark)
        .field("JumpSound", &S::JumpSound)
        .field("SlamSound", &S::SlamSound)
        .field("TimeAttackMin", &S::TimeAttackMin)
        .field("TimeAttackMax", &S::TimeAttackMax)
        .field("NeedSlimeKills", &S::NeedSlimeKills)
        .handler("ATTACK_ACTION", &S::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &S::ATTACK_AFTER)
        .handler("STUN_DUST", &S::STUN_DUST)
        .handler("DEAD_CHECK", &S::DEAD_CHECK)
        .handler("DEAD_DUST", &S::DEAD_DUST)
        .method("SLIME_KILL", &S::SLIME_KILL);
    r.add<IzbaGround, BossGround>("IzbaGround")
        .field("Izba", baseField<IzbaGround>(&BossGround::Boss));
    r.add<IzbaWallCheck, BossWall>("IzbaWallCheck")
        .field("izba", baseField<IzbaWallCheck>(&BossWall::Boss));
}

}  // namespace game
