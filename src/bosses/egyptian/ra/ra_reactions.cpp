// How Ra's actions end and what hits and his deaths do: the end of an action (a back dash or a
// new wait), the ends of a stagger and a stun, the first death and the two rises into the second
// stage, the marker under the hero he hovers over, the quest's clock and the final death.
#include "bosses/egyptian/ra/ra.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "combat/utility/scene_change.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {
using A = RaController;
// The actions whose end is a clip's ATTACK_OFF (the strafe ends at the wall, the descent at
// touchdown, the take-off and the back dash by their own cases below).
constexpr int kEnded[] = {A::kRays,     A::kStrafeEnd, A::kTyphoons, A::kBigRay,
                          A::kFan,      A::kCollapse,  A::kUltimate, A::kSlam};
}  // namespace

void RaController::ATTACK_OFF() {
    if (!busy()) {
        bool ending = false;
        for (int a : kEnded) ending = ending || attacking(a);
        if (ending) {
            drawType();
            for (int a : kEnded) setAttack(a, false);
            rot();
            measure();
            if (heroWithin(kCounterReach) && world().random().range(1, 101) <= kBackDashChance)
                ATTACK(kBackDash);
            else
                restartCooldown();
        } else if (attacking(kTakeOff)) {
            drawType();
            setAttack(kTakeOff, false);
            rot();
            restartCooldown(false);
        } else if (attacking(kBackDash)) {
            drawType();
            setAttack(kBackDash, false);
            rot();
            switch (world().random().range(1, 6)) {
                case 3: ATTACK(kRays); break;
                case 4: ATTACK(kTyphoons); break;
                case 5: ATTACK(Fly ? kStrafe : kFan); break;
                default: restartCooldown(); break;
            }
        }
    }
    // The revival: the rise from the ground leads into the second rise, whose end is the refill.
    if (Dead && attacking(kTakeOff) && !ToStage_2) {
        setAttack(kTakeOff, false);
        animBool("ToStage_2", true);
        ToStage_2 = true;
        Dead = false;
    } else if (ToStage_2 && changingBar()) {
        endRevival();
    }
}

void RaController::onStopAction() {
    attack_2_Move = attack_2_CANSTOP = false;
    BackDashMove = false;
    DestroyedPlatform = {};  // a collapse not yet triggered is dropped
}

bool RaController::staggerImmune() const {
    return attacking(kTakeOff) || attacking(kDescend) || attacking(kUltimate);
}

// --- the ends of a stagger and a stun ------------------------------------------------------------

void RaController::afterStagger() { comeBack(true); }
void RaController::afterStun() { comeBack(false); }

void RaController::comeBack(bool afterStagger) {
    rot();
    drawType();
    if (afterStagger && Fly) velocity({0, 0});
    redrawCooldown();
    if (runType() == kBackOff) cooldownDuration /= kBackOffWaitDivisor;
    // A stagger's end starts a due ultimate at once; a stun's leaves it to the loop.
    if (afterStagger && ultimate()) return;
    measure();
    if (stage == 1 && budgetSpent())
        ATTACK(Fly ? kDescend : kTakeOff);
    else if (heroWithin(kCounterReach))
        counter();
    else
        cooldown = true;  // the timer counts on from the 0 the reaction set
}

void RaController::counter() {
    switch (world().random().range(1, 7)) {
        case 3: ATTACK(kRays); break;
        case 4: ATTACK(kTyphoons); break;
        case 5: ATTACK(kBigRay); break;
        case 6: ATTACK(Fly ? kStrafe : kFan); break;
        default: ATTACK(kBackDash); break;
    }
}

// --- the first death and the revival -------------------------------------------------------------

void RaController::onBarEmptied(int /*nextBar*/) {
    // The skeleton has stopped him and hidden his bars; he falls, or hangs where he flew.
    Dead = true;
    animBool("Dead", true);
}

void RaController::DEAD_ST_1() {
    if (!Dead || !changingBar()) return;
    animBool("Dead", false);
    if (!Fly) {
        // Fallen on foot (or on his way down from the air): he takes off first.
        setAttack(kTakeOff, true);
    } else {
        animBool("ToStage_2", true);
        ToStage_2 = true;
        Dead = false;
    }
}

void RaController::endRevival() {
    drawType();
    animBool("ToStage_2", false);
    refillBar();  // full health and balance, the bars, both ultimates again, the loop
    stage = 2;
    animFloat("Stage", 2);
    if (heroPosSt_2) {
        heroPosSt_2->setActive(true);
        heroPosSt_2->setPosition(heroPos());
    }
    ToStage_2 = false;
    rot();
    DmgTakenNumber = 0;
    for (const eng::ObjectRef* p : {&Platform_1, &Platform_2, &Platform_3, &Platform_4})
        scenery::switchParts<eng::Collider>(*p, true);
    restartCooldown(false);
}

void RaController::marker() {
    eng::Object* m = heroPosSt_2.get();
    if (!m || !m->activeInHierarchy()) return;
    eng::Vec3 h = heroPos(), p = m->position();
    // It follows the hero down and along, never up a jump.
    bool standing = HC && HC->OnGround;
    m->setPosition(eng::Vec2{h.x, standing || h.y < p.y ? h.y : p.y});
    RangeToHeroPosSt_2 = object().position().y - m->position().y - kAboveMarker;
}

// --- the quest and the final death ---------------------------------------------------------------

void RaController::questClock(float dt) {
    if (!BigLight) return;
    float range = anchorY() - BigLight->position().y;
    if (range <= kLightStops && !QuestTimeOn) {
        if (auto* a = BigLight->get<eng::Animator>()) a->setBool("Stop", true);
        QuestTimeOn = true;
    }
    // The clock stops at his death: a fight already decided is not lasted any longer.
    if (!QuestTimeOn || Dead) return;
    QuestTimer += dt;
    if (QuestTimer >= kQuestSeconds) LevelQuest(*this).meet();  // once; chimes on the quest line
}

void RaController::onDeath() {
    endSpawns();  // no ray or blast of his lands after the end
    BossController::onDeath();  // the stars, the music off
}

void RaController::DEAD_DUST(int /*numb*/) {
    if (HC && SpawnPos) spawn(HC->OnGroundSmoke, SpawnPos->position(), object().rotation());
    SoundPlay(SlamSound);
    STEP_SOUND();
    if (HC) HC->CAMSHAKE(kDustShake, kDustShakeTime);
}

}  // namespace game
