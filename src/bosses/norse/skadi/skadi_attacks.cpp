// Skadi's attacks: what each step of each clip does, the ice-missile volley, the arrow rain
// and the chains at a clip's ATTACK_AFTER.
#include <algorithm>
#include <cmath>

#include "bosses/norse/skadi/skadi.h"
#include "combat/enemy_stats.h"
#include "combat/utility/missiles.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {
// Where each missile of a volley hovers beside her (x when she faces right) and how much later
// than the first it may launch: an arc over her head, loosed one after another.
struct MissileSlot {
    float x, y, delay;
};
constexpr MissileSlot kSlots[SkadiCont::kMissiles] = {
    {28, 56, 0}, {14, 68, 0.2f}, {0, 74, 0.4f}, {-14, 68, 0.6f}, {-28, 56, 0.8f}};

eng::Quat turnedZ(const eng::Quat& q, float degrees) {
    return q * eng::eulerDegrees({0, 0, degrees});
}
}  // namespace

void SkadiCont::ATTACK(int numb) {
    // Only her own numbers start anything; any other only stops the loop.
    const bool known = (numb >= kArrow && numb <= kStep) || (numb >= kUltimate && numb <= kToStage3);
    if (!known) {
        cooldown = false;
        return;
    }
    BossController::ATTACK(numb);
    if (numb == kJumpShot) {
        // At a wall she turns toward it, so that the jump back carries her into the arena.
        if (l_wall)
            face(false);
        else if (r_wall)
            face(true);
        else
            rot();
    }
}

void SkadiCont::onAttack(int numb) {
    if (numb == kToStage2) ToStage_2 = true;
    if (numb == kToStage3) ToStage_3 = true;
    if (numb == kJumpShot) disarmJump();
}

void SkadiCont::onStopAction() {
    grounding = false;
    disarmJump();
    animBool("Grounding", false);
}

void SkadiCont::ATTACK_ACTION(int number) {
    const eng::Quat rot = object().rotation();
    if (attacking(kArrow)) {
        spawn(Arrow_1, at(Arrow_1_Spawn), rot);
        SoundPlay(ArrowShot);
    }
    if (attacking(kTriple)) {
        spawn(Arrow_Triple, at(Arrow_1_Spawn), rot);  // the hero reaches its three linked arrows
        SoundPlay(ArrowShot);
    }
    if (attacking(kJumpShot)) {
        velocity({rotateRight ? -kJumpBackX : kJumpBackX, kJumpBackY});
        armJump();
        SoundPlay(JumpSound);
    }
    if (attacking(kVolley) && number >= 1 && number <= kMissiles) castMissile(number);
    if (attacking(kDash)) {
        spawn(StepDust, at(SpawnPos), rot);
        for (int i = 0; i < 3; ++i) STEP_SOUND();
    }
    if (attacking(kStep)) velocity(forward(rotateRight, kStepSpeed));
    if (attacking(kUltimate)) {
        // The upward shot carries no hero: it only opens the rain.
        if (Arrow_Ult) world().instantiate(*Arrow_Ult, at(Arrow_1_Spawn), turnedZ(rot, 90));
        SoundPlay(ArrowShot);
        ultOn = true;
        ultOnTimer = ultOnTimerCycle = 0;
    }
    if (ToStage_2) {
        if (number == 10) raisePlatform();
        if (number == 11) {
            spawn(StunDust, at(SpawnPos), rot);
            SoundPlay(SlamSound);
            shake(0.35f, 0.7f);
        }
    }
    if (ToStage_3 && Wolf) {
        Wolf->setActive(true);
        if (BossController* w = partner(0); w && w->dormant()) w->wake("Start");
    }
}

void SkadiCont::ATTACK_ACTION_2() {
    if (attacking(kJumpShot)) {
        // The jump-back arrow leaves along the spawn point's own rotation (aimed down at the
        // floor she left).
        const eng::Quat r = Arrow_1_Spawn ? Arrow_1_Spawn->rotation() : object().rotation();
        spawn(Arrow_3, at(Arrow_1_Spawn), r);
        SoundPlay(ArrowShot);
    }
    if (attacking(kDash)) {
        velocity(forward(rotateRight, kDashSpeed));
        SoundPlay(JumpSound);
    }
}

void SkadiCont::ATTACK_ACTION_3() {
    if (!attacking(kDash)) return;
    velocity(forward(rotateRight, kDashSlide));
    spawn(StunDust, at(SpawnPos), object().rotation());
    SoundPlay(SlamSound);
}

// --- the ice platform -----------------------------------------------------------------------

void SkadiCont::raisePlatform() {
    if (!IcePlatform) return;
    // The ice rises under her where she knelt, kept inside the arena, and lifts her onto its top
    // (the platform's origin), so her second bar is fought on it and below it.
    const eng::Vec3 p = object().position(), top = IcePlatform->position();
    const float anchor = LvlScript ? LvlScript->position().x : 0;
    const float x = std::clamp(p.x, anchor - kPlatformRoom, anchor + kPlatformRoom);
    IcePlatform->setPosition({x, top.y, top.z});
    IcePlatform->setActive(true);
    if (RB) {
        RB->teleport({x, top.y});
        RB->setVelocity({0, 0});
    }
}

// --- the volley -----------------------------------------------------------------------------

void SkadiCont::castMissile(int k) {
    const MissileSlot& s = kSlots[k - 1];
    const float x = rotateRight ? s.x : -s.x;
    const eng::Vec3 p = object().position();
    eng::Object* copy = spawn(IceMissile, {p.x + x, p.y + s.y, p.z}, object().rotation());
    if (!copy) return;
    if (HoverMissile* m = copy->get<SkadiIceMissile>()) {
        m->hero = ES ? ES->hero : eng::ObjectRef{};
        m->body = &object();
        m->posX = x;
        m->posY = s.y;
        m->TimeToShot += s.delay;
        IM[k - 1] = m->missile;
    }
    if (HC) SoundPlay(HC->MagicWhoosh);
}

// --- the arrow rain -------------------------------------------------------------------------

void SkadiCont::rain(float dt) {
    ultOnTimer += dt;
    if (ultOnTimer >= kRainDelay) {
        ultOnTimerCycle += dt;
        if (ultOnTimerCycle >= ultArrowCycle) {
            ultOnTimerCycle = 0;
            if (ES && ES->hero) {
                eng::Vec3 h = ES->hero->position();
                spawn(Arrow_2, {h.x, h.y + kRainHeight, h.z}, eng::eulerDegrees({0, 0, -90}));
                if (HC) SoundPlay(HC->MagicWhoosh);
            }
        }
    }
    if (ultOnTimer >= ultArrowDuration / (wolfStands() ? kRainWithWolf : 1)) stopRain();
}

void SkadiCont::stopRain() {
    ultOn = false;
    ultOnTimer = ultOnTimerCycle = 0;
}

SkadiCont::UltimateGate SkadiCont::ultimateGate() const {
    // Only the 1/3 mark can come while the 2/3 mark's rain still falls: it passes unused.
    return ultOn ? UltimateGate::Skip : UltimateGate::Open;
}

bool SkadiCont::markDue() const {
    return ES && ultimateMarks.due(ES->health, ES->maxHealth) >= 0;
}

// --- chains -----------------------------------------------------------------------------------

void SkadiCont::chainNext(int from, int next, int combo) {
    chainInto(from, next);
    comboNumber = combo;
}

void SkadiCont::ATTACK_AFTER() {
    if (busy() || heroHurt()) return;
    // A mark due now takes the chain point: the ultimate, or the mark passes while the rain
    // still falls and the running attack ends by itself.
    if (markDue()) {
        ultimate();
        return;
    }
    if (stage == 2) return;
    measure();
    eng::Random& r = world().random();
    const bool near = std::fabs(rangeToHero) <= kChainReach;
    const int c = comboNumber;
    if ((attacking(kArrow) || attacking(kTriple)) && c <= 2 && near) {
        static constexpr int kNext[] = {0, kJumpShot, kDash, kStep};
        int d = r.range(1, 5);
        int next = d == 1 ? volleyOr(kStep) : kNext[d - 1];
        setAttack(kTriple, false);  // the single and the triple end together
        chainNext(kArrow, next, c + 1);
    } else if (attacking(kVolley) && c <= 2 && near) {
        chainNext(kVolley, r.range(1, 6) <= 2 ? kArrow : kStep, c + 1);
    } else if (grounding && c <= 3 && near) {
        int d = r.range(1, 5);
        int next = d == 1 ? volleyOr(kStep) : d == 2 ? kDash : kStep;
        grounding = false;
        animBool("Grounding", false);
        chainNext(0, next, 10);
    } else if (grounding && c <= 3 && !near && r.range(1, 101) <= 75) {
        int d = r.range(1, 4);
        int next = d == 1 ? kArrow : d == 2 ? kTriple : volleyOr(kArrow);
        grounding = false;
        animBool("Grounding", false);
        chainNext(0, next, 10);
    } else if (attacking(kDash) && c <= 3 && near) {
        static constexpr int kNext[] = {0, kJumpShot, kArrow, kStep};
        int d = r.range(1, 5);
        chainNext(kDash, d == 1 ? volleyOr(kStep) : kNext[d - 1], c + 1);
    } else if (attacking(kDash) && c <= 3 && !near) {
        int d = r.range(1, 6);
        chainNext(kDash, d <= 2 ? kArrow : d <= 4 ? kTriple : volleyOr(kArrow), c + 1);
    } else if (attacking(kStep) && c <= 2 && near) {
        static constexpr int kNext[] = {0, kJumpShot, kArrow, kDash, kDash};
        int d = r.range(1, 6);
        chainNext(kStep, d == 1 ? volleyOr(kStep) : kNext[d - 1], c + 1);
    }
}

}  // namespace game
