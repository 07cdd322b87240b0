// The witch's shape, loop, attacks, follow-ups and reactions, and her binding.
#include "bosses/slavic/hut/witch.h"

#include <cmath>

#include "bosses/slavic/hut/hut.h"
#include "combat/enemy_stats.h"
#include "combat/utility/landing_spawn.h"
#include "combat/utility/movers.h"
#include "combat/utility/pass_through.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

namespace {
// Her follow-ups once the hut is dead: after the dash the broom blast near or the throw
// farther; after the blast the dash near or the throw; each three times in four.
const ChainTable& chains() {
    static const ChainTable t{
        {BabaCont::kDash,
         BabaCont::kMaxCombo,
         {{Band::upTo(BabaCont::kChainNear), {{BabaCont::kBroom, 1}}},
          {{std::nextafter(BabaCont::kChainFarFrom, 0.0f), BabaCont::kChainFarTo},
           {{BabaCont::kThrow, 1}}}},
         BabaCont::kChainChance},
        {BabaCont::kBroom,
         BabaCont::kMaxCombo,
         {{Band::upTo(BabaCont::kChainNear), {{BabaCont::kDash, 1}}},
          {{std::nextafter(BabaCont::kChainFarFrom, 0.0f), BabaCont::kChainFarTo},
           {{BabaCont::kThrow, 1}}}},
         BabaCont::kChainChance},
    };
    return t;
}
}  // namespace

BabaCont::BabaCont() {
    joinsMidFight = true;  // the hut's intro started the fight
    introPan = false;
    spendsLeftoverPush = true;  // she walks by her loop's steps; her dash pushes her itself
    runBand = kRunBand;
    nearBand = {-1, kNearReach};
    farBand = {kFarFrom, kFarTo};
    farFactor = kFarFactor;
    nearTable = {{kDash, 1}, {kBroom, 1}};
    farTable = {{kBackOffChoice, 1}, {kDash, 2}, {kThrow, 2}};
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    runTypes.beyond = {kWalkBeyond, kWalk};
    // The return after three waits is her own (perFrame): it counts the undoubled wait.
}

void BabaCont::start() {
    declareAttack(kDash, "Attack_1");
    declareAttack(kBroom, "Attack_2");
    declareAttack(kThrow, "Attack_3");
    declareAttack(kTeleport, "IzbaTP");
    BossController::start();
    joinsMidFight = true;
    if (!Izba && !partners.empty()) Izba = partners.front();
    if (Izba && partners.empty()) partners = {Izba};
    if (R_Bedro) R_Bedro->setActive(false);
    if (L_Bedro) L_Bedro->setActive(false);
    // She and the hut do not bar each other's way: its stomp comes down through her to the
    // floor, where on her head it would hang, never landing.
    if (Izba) passThrough(object(), *Izba);
    // An emptied hut's bars already hid: hers take their slots.
    if (IzbaCont* h = hut(); h && h->stats() && h->stats()->health <= 0) takeBarSlots(*h->stats());
}

IzbaCont* BabaCont::hut() const {
    return Izba ? Izba->get<IzbaCont>() : nullptr;
}

bool BabaCont::hutDead() const {
    const IzbaCont* h = hut();
    return !h || h->Dead;
}

float BabaCont::effectiveWait() const {
    return hutDead() ? cooldownDuration : cooldownDuration * kWaitWhileHut;
}

int BabaCont::chooseFar() {
    int c = farTable.pick(world().random());
    if (c != kBackOffChoice) return c;
    setRunType(kBackOff);
    comboNumber = 1;
    return 0;
}

void BabaCont::perFrame() {
    float dt = world().time().deltaTime;
    if (IzbaTelep) {
        IzbaTelepTimer += dt;
        if (IzbaTelepTimer >= kHideAfter) {
            if (Izba) Izba->setActive(false);
            IzbaTelep = false;
        }
    }
    if (!cooldown || Dead) return;
    if (cooldownTimer >= kTeleportAfter && hutDead() && !IzbaTeleported) {
        ATTACK(kTeleport);
        return;
    }
    if (runTypes.type != kWalk && cooldownTimer >= cooldownDuration * kReturnAfter)
        setRunType(kWalk);
}

// --- attacks ----------------------------------------------------------------------------------

void BabaCont::ATTACK_ACTION(int number) {
    if (attacking(kDash)) dash(number);
    if (attacking(kBroom)) broom();
    if (attacking(kThrow)) threeFlasks();
    if (attacking(kTeleport)) teleport();
}

void BabaCont::dash(int step) {
    if (step == 0) {
        if (RB) RB->setVelocity(forward(rotateRight, kDashRush));
        if (HC) {
            SoundPlay(HC->MagicWhoosh);
            SoundPlay(HC->SwordWhooshStrong);
        }
    } else if (step == 1) {
        if (RB) RB->setVelocity(forward(rotateRight, kDashSlide));
    } else if (step >= 2 && step <= 4 && hutDead()) {
        // She drops a flask behind her as she goes: fire, purple, slime.
        const eng::ObjectRef& t = step == 2 ? FireColb : step == 3 ? PurpleColb : SlimeColb;
        flask(t, pointOr(SpawnPos), -25, 25, 90, 125, false);
        throwSounds();
    }
}

void BabaCont::broom() {
    eng::Object* b = spawn(BroomExp, pointOr(SpawnPos), object().rotation());
    if (b && hutDead()) b->setLocalScale({kBigBroom, kBigBroom, b->localScale().z});
    // Her broom's own blow: a parry or block of the blast answers her as one of the swing does.
    ownBlow(b, true);
    SoundPlay(BroomExpSound);
}

void BabaCont::threeFlasks() {
    eng::Vec3 at = pointOr(colbSpawn);
    flask(FireColb, at, 45, 175, 70, 145, true);
    flask(PurpleColb, at, 55, 200, 60, 115, true);
    flask(SlimeColb, at, 45, 175, 70, 150, true);
    if (hutDead()) {
        flask(FireColb, at, 45, 175, 70, 145, true);
        flask(SlimeColb, at, 45, 175, 70, 150, true);
    }
    throwSounds();
}

void BabaCont::teleport() {
    if (IzbaTeleportEffect && Izba) {
        IzbaTeleportEffect->setPosition(Izba->position());
        IzbaTeleportEffect->setActive(true);
    }
    IzbaTelep = true;
    IzbaTelepTimer = 0;
    SoundPlay(IzbaTeleportSound);
    IzbaTeleported = true;
}

void BabaCont::ATTACK_AFTER() {
    if (busy() || heroHurt() || !hutDead()) return;
    chainFrom(chains());
}

void BabaCont::ATTACK_OFF() {
    if (Dead || DmgTaken || Stunned) return;
    if (!anyAttack()) return;
    measure();
    drawRunType(2, kWalkAfterOff);
    for (int n : {kDash, kBroom, kThrow, kTeleport}) setAttack(n, false);
    rot();
    resumeLoop();
}

// --- reactions --------------------------------------------------------------------------------

void BabaCont::answer(float reach, bool eitherWhileHut) {
    rot();
    drawRunType(2, kWalkAfterOff);
    cooldownDuration = drawRunWait();
    if (hutDead() && !IzbaTeleported) {
        ATTACK(kTeleport);
        return;
    }
    if (std::fabs(rangeToHero) > reach) {
        cooldown = true;
        return;
    }
    // The answer keeps the combo number as it was.
    bool either = hutDead() || eitherWhileHut;
    ATTACK(either && world().random().range(1, 3) == 2 ? kBroom : kDash);
}

void BabaCont::afterStagger() {
    answer(kStaggerReach, false);
}
void BabaCont::afterStun() {
    answer(kStunReach, true);
}

void BabaCont::onDeath() {
    BossController::onDeath();
    if (!fallsLast()) return;
    // The second to fall ends the fight: nothing of either body lands after it.
    endSpawns();
    if (IzbaCont* h = hut()) h->endSpawns();
}

// --- small parts ------------------------------------------------------------------------------

void BabaCont::SMOKE() {
    if (HC && HC->OnGroundSmoke)
        world().instantiate(*HC->OnGroundSmoke, pointOr(SpawnPos), object().rotation());
    if (HC) SoundPlay(HC->Grounding);
    STEP_SOUND();
    STEP_SOUND();
}

eng::Vec3 BabaCont::pointOr(const eng::ObjectRef& p) const {
    return p ? p->position() : object().position();
}

void BabaCont::flask(const eng::ObjectRef& tmpl, const eng::Vec3& at, int xLo, int xHi, int yLo,
                     int yHi, bool mirror) {
    eng::Object* f = spawn(tmpl, at, object().rotation());
    if (!f) return;
    eng::Random& rnd = world().random();
    int x = rnd.range(xLo, xHi);
    int y = rnd.range(yLo, yHi);
    if (mirror && !rotateRight) x = -x;  // facing left the draw is mirrored whole
    if (auto* link = f->get<LinkToObjects>(); link && link->Obj_1)
        if (auto* arrow = link->Obj_1->get<SkadiArrow>()) {
            arrow->izbaObj = Izba;
            arrow->babaObj = &object();
        }
    if (auto* rb = f->get<eng::Rigidbody2D>())
        rb->setVelocity({static_cast<float>(x), static_cast<float>(y)});
}

void BabaCont::throwSounds() {
    if (!HC) return;
    SoundPlay(HC->MagicWhoosh);
    SoundPlay(HC->parrySound);
}

void BabaCont::bind(eng::TypeRegistry& r) {
    using S = BabaCont;
    r.add<S, BossController>("BabaCont")
        .field("Izba", &S::Izba)
        .field("R_Bedro", &S::R_Bedro)
        .field("L_Bedro", &S::L_Bedro)
        .field("SpawnPos", &S::SpawnPos)
        .field("colbSpawn", &S::colbSpawn)
        .field("BroomExp", &S::BroomExp)
        .field("FireColb", &S::FireColb)
        .field("PurpleColb", &S::PurpleColb)
        .field("SlimeColb", &S::SlimeColb)
        .field("IzbaTeleportEffect", &S::IzbaTeleportEffect)
        .field("BroomExpSound", &S::BroomExpSound)
        .field("IzbaTeleportSound", &S::IzbaTeleportSound)
        .handler("ATTACK_ACTION", &S::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &S::ATTACK_AFTER)
        .handler("SMOKE", &S::SMOKE);
}

}  // namespace game
