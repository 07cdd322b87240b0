// The mirror image's differences from the boss skeleton: its help message, its music, its
// three attacks and their events, and what it does after a stagger, a stun and its death.
#include "combat/mirror/doppelganger_cont.h"

#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"
#include "hero/hero_stats.h"

namespace game {

namespace {
// Draws of the follow-ups, out of 100: at or above this after a stagger it faces the hero
// (45 of 100), at or below this after a stun it rolls away (60 of 100).
constexpr int kStaggerFaceFrom = 56;
constexpr int kStunRollUpTo = 60;
}  // namespace

DoppelgangerCont::DoppelgangerCont() {
    introPan = false;  // the fight starts at the barrier, the camera stays on the hero
    runBand = 14;
    nearBand = {-1, 17};
    farBand = {30, 75};
    farFactor = 1;
    nearTable = {{kSlash, 4}, {kJump, 1}};
    farTable = {{kJump, 1}};
    stageThresholds = {0.75f, 0.5f, 0.25f};
    staggerPush = kStaggerPush;
    stunFall = kStunFall;
    stage = 0;
}

void DoppelgangerCont::start() {
    declareAttack(kSlash, "Attack_1");
    declareAttack(kRoll, "Roll");
    declareAttack(kJump, "Jump");
    BossController::start();
    DmgTakenSound = {};  // the mirror image takes its hits in silence
    if (HC && HC->cam)
        if (auto* music = HC->cam->get<eng::AudioSource>()) LevelMusic = music->clip;
}

// --- the fight's start -----------------------------------------------------------------------

void DoppelgangerCont::AGR() {
    animTrigger("Start");
    if (stones)
        if (auto* a = stones->get<eng::Animator>()) a->setEnabled(true);
}

void DoppelgangerCont::playMusic(eng::SoundRef clip) {
    if (!HC || !HC->cam) return;
    auto* music = HC->cam->get<eng::AudioSource>();
    if (!music) return;
    music->setEnabled(false);
    music->setClip(clip);
    music->setEnabled(true);
}

void DoppelgangerCont::setHeroPitch(float p) {
    if (!HC) return;
    if (auto* voice = HC->object().get<eng::AudioSource>()) voice->setPitch(p);
}

void DoppelgangerCont::START_END() {
    playMusic(BossMusic);
    showBars(true);
    // The help message about balance: time stands still and the hero waits until it closes.
    if (balanceHelp) balanceHelp->setActive(true);
    if (HS) HS->MessageOpen = balanceHelp;
    helpOpen_ = true;
    if (HC) HC->ControlOn = false;
    setHeroPitch(0);
    world().time().timeScale = 0;
    cooldown = true;
}

void DoppelgangerCont::BALANCE_HELP_CANCEL() {
    // A second press (or a press after the message closed) must not undo another pause.
    if (!helpOpen_) return;
    helpOpen_ = false;
    if (balanceHelp) balanceHelp->setActive(false);
    if (HS) HS->MessageOpen.reset();
    if (HC) HC->ControlOn = true;
    setHeroPitch(1);
    world().time().timeScale = 1;
}

// --- attacks ---------------------------------------------------------------------------------

void DoppelgangerCont::ATTACK_OFF() {
    if (busy()) return;
    if (jumping()) animBool("OnGround", false);
    if (rolling()) animBool("AttackRoll", false);
    BossController::ATTACK_OFF();
}

void DoppelgangerCont::onStopAction() {
    animBool("AttackRoll", false);
    animBool("OnGround", false);
}

void DoppelgangerCont::ATTACK_1_1() {
    // Three times in four the slash goes on into its follow-up.
    if (world().random().range(1, 5) <= 3) animTrigger("Attack_1_1");
}

void DoppelgangerCont::ATTACK_1_PUSH() {
    if (!slashing() || busy() || !RB) return;
    RB->setVelocity(forward(rotateRight, kSlashPush));
}

void DoppelgangerCont::ATTACK_1_STRONG_PUSH() {
    if (busy() || !RB) return;
    if (slashing()) RB->setVelocity(forward(rotateRight, kSlashStrongPush));
    if (rolling()) RB->setVelocity(forward(rotateRight, kRollStrongPush));
}

void DoppelgangerCont::ROLL_PUSH(float str) {
    if (!rolling() || !RB) return;
    RB->setVelocity(forward(rotateRight, str, RB->velocity().y));
}

void DoppelgangerCont::ROLL_OFF() {
    if (!rolling() || busy()) return;
    animBool("Roll", false);
    measure();
    if (rangeToHero > -kRollAttackRange && rangeToHero < kRollAttackRange) {
        rot();
        animBool("AttackRoll", true);  // the roll stays set until ATTACK_OFF
    } else if (rangeToHero > -kRollJumpRange && rangeToHero < kRollJumpRange) {
        setAttack(kRoll, false);
        setAttack(kJump, true);
    } else {
        rot();
        resumeLoop();  // the roll stays set until the next ATTACK_OFF
    }
}

void DoppelgangerCont::JUMP() {
    if (!jumping() || busy() || !RB) return;
    measure();
    RB->setVelocity({rangeToHero, kJumpUp});
    if (Shadow) Shadow->setActive(false);
    rot();
}

void DoppelgangerCont::JUMP_DOWN() {
    if (!jumping() || busy() || !RB) return;
    RB->setVelocity({0, -kJumpDown});
}

void DoppelgangerCont::onTouchDown() {
    if (!jumping()) return;
    STOP_VELOCITY();
    animBool("Jump", false);
    animBool("OnGround", true);
    if (sensor_) sensor_->jumpLanding();
}

// --- follow-ups ------------------------------------------------------------------------------

void DoppelgangerCont::backToLoop() {
    rot();
    redrawCooldown();
    cooldown = true;
}

void DoppelgangerCont::randomRoll() {
    face(world().random().range(1, 3) == 1);
    ATTACK(kRoll);
}

void DoppelgangerCont::afterStagger() {
    if (world().random().range(1, 101) >= kStaggerFaceFrom)
        backToLoop();
    else
        randomRoll();
}

void DoppelgangerCont::afterStun() {
    if (world().random().range(1, 101) <= kStunRollUpTo)
        randomRoll();
    else
        backToLoop();
}

void DoppelgangerCont::onDeath() {
    // No stars and no victory: the barrier breaks and the scene's own music returns.
    if (stones)
        if (auto* a = stones->get<eng::Animator>(); a && a->hasParameter("Destr"))
            a->setBool("Destr", true);
    playMusic(LevelMusic);
}

// --- the ground sensor -----------------------------------------------------------------------

void DoppelgangerGround::start() {
    BossGround::start();
    DC = Boss ? Boss->get<DoppelgangerCont>() : nullptr;
    if (DC) DC->sensor_ = this;
}

void DoppelgangerGround::jumpLanding() {
    if (!DC) return;
    eng::Object& body = DC->object();
    HeroController* hc = DC->heroController();
    if (JumpEffect && JumpEffectSpawn)
        DC->spawn(JumpEffect, JumpEffectSpawn->position(), body.rotation());
    if (hc) {
        if (hc->SneakLockSmoke_1)
            world().instantiate(*hc->SneakLockSmoke_1, body.position(), body.rotation());
        hc->SoundPlay(hc->SwordJumpStrong);
        hc->CAMSHAKE(kShake, kShakeTime);
    }
}

// --- binding ---------------------------------------------------------------------------------

void DoppelgangerCont::bind(eng::TypeRegistry& r) {
    r.add<DoppelgangerCont, BossController>("DoppelgangerCont")
        .field("stones", &DoppelgangerCont::stones)
        .field("balanceHelp", &DoppelgangerCont::balanceHelp)
        .field("BossMusic", &DoppelgangerCont::BossMusic)
        .method("AGR", &DoppelgangerCont::AGR)
        .method("BALANCE_HELP_CANCEL", &DoppelgangerCont::BALANCE_HELP_CANCEL)
        .handler("ATTACK_1_1", &DoppelgangerCont::ATTACK_1_1)
        .handler("ATTACK_1_PUSH", &DoppelgangerCont::ATTACK_1_PUSH)
        .handler("ATTACK_1_STRONG_PUSH", &DoppelgangerCont::ATTACK_1_STRONG_PUSH)
        .handler("ROLL_PUSH", &DoppelgangerCont::ROLL_PUSH)
        .handler("ROLL_OFF", &DoppelgangerCont::ROLL_OFF)
        .handler("JUMP", &DoppelgangerCont::JUMP)
        .handler("JUMP_DOWN", &DoppelgangerCont::JUMP_DOWN);
    r.add<DoppelgangerGround, BossGround>("DoppelgangerGround")
        .field("Doppelganger", baseField<DoppelgangerGround>(&BossGround::Boss))
        .field("JumpEffect", &DoppelgangerGround::JumpEffect)
        .field("JumpEffectSpawn", &DoppelgangerGround::JumpEffectSpawn);
}

}  // namespace game
