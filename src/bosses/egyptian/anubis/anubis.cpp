// Anubis's shape on the skeleton: his bands, tables, run types, stages and ultimate marks, the
// small scythes of his wait, the landing of his jump, and his binding.
#include "bosses/egyptian/anubis/anubis.h"

#include <algorithm>
#include <cmath>

#include "combat/enemy_stats.h"
#include "combat/utility/hero_link.h"
#include "combat/utility/movers.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

AnubisCont::AnubisCont() {
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kMidFrom, kMidTo};
    farFactor = kMidFactor;
    // Near, a draw 1..4: the jump and skull, the eruption, the double scythe, the skull fan.
    // Middle, 1..2: the eruption or the double scythe.
    nearTable = {{kJumpSkull, 1}, {kEruption, 1}, {kScythes, 1}, {kSkullFan, 1}};
    farTable = {{kEruption, 1}, {kScythes, 1}};
    // Walk in, or back off while facing the hero: the back-off ends in a walk once the hero is
    // kBackOffUntil away or after kBackOffAfterWaits waits.
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kBackOffUntil, kWalk};
    runTypes.after = {kBackOffAfterWaits, kWalk};
    stageThresholds = {kStage2At, kStage3At};
    stage = 1;
    ultimateMarks = {kStage2At, kStage3At};
    ultimateAttack = kUltimate;
    OnGround = true;
    spendsLeftoverPush = true;  // he moves by his loop's steps alone
}

void AnubisCont::start() {
    declareAttack(kJumpSkull, "Attack_1");
    declareAttack(kEruption, "Attack_2");
    declareAttack(kScythes, "Attack_3");
    declareAttack(kSkullFan, "Attack_4");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kLanding, "Grounding");
    BossController::start();  // stores startGravity and draws the first wait
    scytheMiniTime = std::max(kScytheMiniFloor, scytheMiniTime);
    animFloat("Stage", static_cast<float>(stage));
}

void AnubisCont::onStage(int newStage) {
    scytheMiniTime = std::max(kScytheMiniFloor, scytheMiniTime - scytheMiniTimeMinus);
    animFloat("Stage", static_cast<float>(newStage));
}

// --- each frame: the quest, the landing ---------------------------------------------------------

void AnubisCont::perFrame() {
    quest();
    if (busy() || !attacking(kJumpSkull)) return;
    // The first ground after the jump's air step lands it (also a hop whose sensor never left
    // the floor), and so does coming to rest on something that is no floor.
    if (takeLanding(NonGround) || restLanding(NonGround)) land();
}

void AnubisCont::land() {
    setAttack(kJumpSkull, false);
    NonGround = false;
    spawn(GroundDust, object().position(), eng::Quat{});
    SoundPlay(SlamSound);
    setAttack(kLanding, true);
}

// --- the waiting loop and its scythes ----------------------------------------------------------

void AnubisCont::loop(float dt) {
    if (cooldown && !Dead) {
        // The timer only runs while he waits: it keeps its count through attacks and reactions.
        scytheMiniTimer += dt;
        if (scytheMiniTimer >= scytheMiniTime) {
            scytheMini();
            scytheMiniTimer = 0;
        }
    }
    BossController::loop(dt);
}

void AnubisCont::scytheMini() {
    if (!ES || !ES->hero) return;
    eng::Random& rnd = world().random();
    const eng::Vec3 hero = heroPos();
    // Beside the hero: a whole number d from a (-60..-10) up to b - 1 (b in 9..59).
    int a = rnd.range(kScytheLeftMin, kScytheLeftMax + 1);
    int b = rnd.range(kScytheRightMin, kScytheRightMax + 1);
    int d = rnd.range(a, b);
    float x = hero.x + static_cast<float>(d);
    // Above him (75..89), or one time in two below him. The lower height is written "from -40
    // to -47", its larger bound first: the draw keeps -47 and leaves out -40, so a scythe below
    // is 41 to 47 under him.
    float y = hero.y + static_cast<float>(rnd.range(kScytheAboveMin, kScytheAboveMax + 1));
    if (rnd.range(1, 3) == 2) y = hero.y + static_cast<float>(rnd.range(kScytheBelowMax, kScytheBelowMin));
    eng::Object* copy = spawn(ScytheMini, eng::Vec3(x, y, 0), object().rotation());
    eng::Object* hitbox = linkedPart(copy, 1);
    eng::Object* pivot = linkedPart(copy, 2);
    eng::Object* aim = linkedPart(copy, 3);
    if (!pivot) return;
    eng::Vec3 p = pivot->position();
    if (std::fabs(hero.x - p.x) <= kScytheNudge)
        pivot->setPosition(eng::Vec3(hero.x + kScytheNudge, p.y, 0));
    pivot->lookAt(heroCentre(ES->hero));
    if (hitbox && aim) hitbox->setRotation(aim->rotation());
}

eng::Vec3 AnubisCont::heroPos() const {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    return hero ? hero->position() : eng::Vec3(0, 0, 0);
}

float AnubisCont::anchorY() const {
    return LvlScript ? LvlScript->position().y : 0;
}

// --- binding ----------------------------------------------------------------------------------

void AnubisCont::bind(eng::TypeRegistry& r) {
    using A = AnubisCont;
    r.add<A, BossController>("AnubisCont")
        .field("SpawnPos", &A::SpawnPos)
        .field("SkullSmall", &A::SkullSmall)
        .field("SkullMedium", &A::SkullMedium)
        .field("SkullBig", &A::SkullBig)
        .field("SkullAttack_2", &A::SkullAttack_2)
        .field("DoubleScythe", &A::DoubleScythe)
        .field("ScytheMini", &A::ScytheMini)
        .field("GroundDust", &A::GroundDust)
        .field("scytheMiniTime", &A::scytheMiniTime)
        .field("scytheMiniTimeMinus", &A::scytheMiniTimeMinus)
        .field("NeedParryProjectiles", &A::NeedParryProjectiles)
        .field("attack_1_spawnSound", &A::attack_1_spawnSound)
        .field("JumpSound", &A::JumpSound)
        .field("SlamSound", &A::SlamSound)
        .handler("ATTACK_ACTION", &A::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &A::ATTACK_AFTER)
        .handler("DEAD_DUST", &A::DEAD_DUST);
    r.add<AnubisGround, BossGround>("AnubisGround");
    AnubisSkullScript::bind(r);
}

}  // namespace game
