// Hephaestus's shape on the skeleton: his bands, tables, run types and ultimate marks, the
// choice tables by the forge's centre, the weights' two timers and the drop window, and his
// binding.
#include "bosses/greek/hephaestus/hephaestus.h"

#include <cmath>

#include "combat/enemy_stats.h"
#include "engine/reflect/type.h"

namespace game {

namespace {
using H = Hephaestus;
// Near, a draw 1..5 (1..9 at the centre): the two slams 2 each, the ground slam 1; at the
// centre 6..9 throw lava. Mid, a draw 1..9 (1..19 at the centre): the ground slam 4, the
// fireball 5; at the centre 10..19 throw lava.
const ChoiceTable kNear = {{H::kSlam1, 2}, {H::kSlam2, 2}, {H::kGroundSlam, 1}};
const ChoiceTable kNearCentre = {
    {H::kSlam1, 2}, {H::kSlam2, 2}, {H::kGroundSlam, 1}, {H::kLavaThrow, 4}};
const ChoiceTable kMid = {{H::kGroundSlam, 4}, {H::kFireball, 5}};
const ChoiceTable kMidCentre = {{H::kGroundSlam, 4}, {H::kFireball, 5}, {H::kLavaThrow, 10}};
}  // namespace

Hephaestus::Hephaestus() {
    runBand = kRunBand;
    runAbove = kRunAbove;
    nearBand = Band::upTo(kNearReach);
    farBand = {kMidFrom, kMidTo};
    farFactor = kMidFactor;
    nearTable = kNear;
    farTable = kMid;
    // Walk in or back off; a back-off ends beyond 155 or after 2.5 waits.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kBackOffEnds, kWalk};
    runTypes.after = {kBackOffFor, kWalk};
    ultimateMarks = {kUlt1At, kUlt2At};
    ultimateAttack = kJumpSlam;
    healthBars = 2;
    stage = 1;
    staggerPush = kStaggerPush;
    stunFall = deathFall = kFall;
    // He has no ground sensor: he stands, except in the ultimate's leap, which its clip times.
    OnGround = true;
}

void Hephaestus::start() {
    declareAttack(kSlam1, "Attack_1");
    declareAttack(kSlam2, "Attack_2");
    declareAttack(kGroundSlam, "Attack_3");
    declareAttack(kFireball, "Attack_4");
    declareAttack(kJumpSlam, "Attack_5");
    declareAttack(kLavaThrow, "Attack_6");
    declareAttack(kDash, "Attack_2_1");
    declareAttack(kToStage2, "ToStage_2");
    BossController::start();
    face(rotateRight);  // the scene's first facing
    WeightSpawnFront = drawWeightInterval();
    WeightSpawnBack = drawWeightInterval();
    WeightSpawnFrontTimer = WeightSpawnBackTimer = 0;
}

// --- the loop's choices ---------------------------------------------------------------------

float Hephaestus::anchorX() const {
    return LvlScript ? LvlScript->position().x : object().position().x;
}

float Hephaestus::floorY() const {
    return LvlScript ? LvlScript->position().y : object().position().y;
}

void Hephaestus::measureCentre() { rangeToCenter = anchorX() - object().position().x; }

bool Hephaestus::atCentre() const {
    return std::fabs(anchorX() - object().position().x) <= kCentreReach;
}

int Hephaestus::nearPick(int draw) const { return (atCentre() ? kNearCentre : kNear).at(draw); }
int Hephaestus::midPick(int draw) const { return (atCentre() ? kMidCentre : kMid).at(draw); }

int Hephaestus::chooseNear() {
    measureCentre();
    return (atCentre() ? kNearCentre : kNear).pick(world().random());
}

int Hephaestus::chooseFar() {
    measureCentre();
    return (atCentre() ? kMidCentre : kMid).pick(world().random());
}

void Hephaestus::perFrame() {
    weights(world().time().deltaTime);
    measureCentre();
    // His one leap is the only time he is off the floor.
    OnGround = !attacking(kJumpSlam);
}

// --- the weights' timers ------------------------------------------------------------------

float Hephaestus::drawWeightInterval() {
    return world().random().range(WeightSpawnTimeMin, WeightSpawnTimeMax);
}

void Hephaestus::weights(float dt) {
    if (WeightDown) {
        // The drop window runs out on the front timer, after his death too; the back timer
        // stands still meanwhile and nothing spawns.
        WeightSpawnFrontTimer += dt;
        if (WeightSpawnFrontTimer >= kDropWindow) WeightDown = false;
        return;
    }
    if (Dead) return;
    WeightSpawnFrontTimer += dt;
    if (WeightSpawnFrontTimer >= WeightSpawnFront) {
        spawnWeight(WeightFront, WeightFrontSpawnPos);
        WeightSpawnFrontTimer = 0;
        WeightSpawnFront = drawWeightInterval();
    }
    WeightSpawnBackTimer += dt;
    if (WeightSpawnBackTimer >= WeightSpawnBack) {
        spawnWeight(WeightBack, WeightBackSpawnPos);
        WeightSpawnBackTimer = 0;
        WeightSpawnBack = drawWeightInterval();
    }
}

void Hephaestus::spawnWeight(const eng::ObjectRef& tmpl, const eng::ObjectRef& at) {
    if (!tmpl || !at) return;
    eng::Object& w = world().instantiate(*tmpl, at->position(), at->rotation());
    if (auto* hw = w.get<HephaestusWeight>()) {
        hw->hero = ES ? ES->hero : eng::ObjectRef();
        hw->Gefest = &object();
    }
}

// --- binding ----------------------------------------------------------------------------------

void Hephaestus::bind(eng::TypeRegistry& r) {
    using S = Hephaestus;
    r.add<S, BossController>("Hephaestus")
        .field("SpawnPos", &S::SpawnPos)
        .field("hummerDust_1", &S::hummerDust_1)
        .field("hummerDust_2", &S::hummerDust_2)
        .field("ExpSpawner", &S::ExpSpawner)
        .field("Fireball", &S::Fireball)
        .field("lavaball", &S::lavaball)
        .field("lavaBulk", &S::lavaBulk)
        .field("lava", &S::lava)
        .field("HummerFire_1", &S::HummerFire_1)
        .field("HummerFire_2", &S::HummerFire_2)
        .field("HummerFire_3", &S::HummerFire_3)
        .field("HummerLight", &S::HummerLight)
        .field("HummerFireStart", &S::HummerFireStart)
        .field("Att_2_Fire_1", &S::Att_2_Fire_1)
        .field("Att_2_Fire_2", &S::Att_2_Fire_2)
        .field("Cranes", &S::Cranes)
        .field("HammerSlamSound", &S::HammerSlamSound)
        .field("JumpSound", &S::JumpSound)
        .field("spawnSound", &S::spawnSound)
        .field("lavaballSpawnSound", &S::lavaballSpawnSound)
        .field("lavaBulkSound", &S::lavaBulkSound)
        .field("WeightFront", &S::WeightFront)
        .field("WeightFrontSpawnPos", &S::WeightFrontSpawnPos)
        .field("WeightBack", &S::WeightBack)
        .field("WeightBackSpawnPos", &S::WeightBackSpawnPos)
        .field("WeightSpawnTimeMin", &S::WeightSpawnTimeMin)
        .field("WeightSpawnTimeMax", &S::WeightSpawnTimeMax)
        .field("WeightDown", &S::WeightDown)
        .handler("ATTACK_ACTION", &S::ATTACK_ACTION)
        .handler("ATTACK_ACTION_2", &S::ATTACK_ACTION_2)
        .handler("ATTACK_ACTION_3", &S::ATTACK_ACTION_3)
        .handler("ATTACK_AFTER", &S::ATTACK_AFTER)
        .handler("STUNNED_DUST", &S::STUNNED_DUST);
    HephaestusWeight::bind(r);
}

}  // namespace game
