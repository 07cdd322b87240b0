// The Valkyrie's attacks: what each step of each attack's clip does (ATTACK_ACTION with the
// step number). Steps a clip fires without an entry here do nothing.
#include <array>
#include <cmath>

#include "bosses/norse/valkyrie/valkyrie.h"
#include "combat/enemy_stats.h"
#include "combat/utility/hero_link.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

// The missile fan's seven spears, degrees about the forward axis: near, a downward fan the
// same whatever her facing; far, a fan from level to straight down, turned to her facing.
constexpr std::array<float, 7> kNearFan = {-15, -40, -65, -90, -115, -140, -165};
constexpr std::array<float, 7> kFarFan = {0, -15, -30, -45, -60, -75, -90};

}  // namespace

void ValkyrieCont::ATTACK(int numb) {
    // Only her five attacks start. Any other number (the landing, which only the ground starts,
    // or a typo in a scene) is ignored whole: stopping the loop for an attack that never runs
    // would leave her standing for good.
    if (numb != kLunge && numb != kStab && numb != kLeap && numb != kMissile && numb != kUltimate)
        return;
    BossController::ATTACK(numb);
}

void ValkyrieCont::onAttack(int numb) {
    if (numb == kStab) NoParry = false;
    if (numb == kLeap) {
        // The leap's ending, drawn as it starts: 0 the dive, 1 the missile fan.
        attackType_ = world().random().range(0, 2);
        animFloat("AttackType", static_cast<float>(attackType_));
        NonGround = false;
    }
}

void ValkyrieCont::ATTACK_ACTION(int number) {
    if (attacking(kLunge)) lunge(number);
    if (attacking(kStab)) stab(number);
    if (attacking(kLeap)) leap(number);
    if (attacking(kMissile)) missile(number);
    if (attacking(kUltimate)) ultimateStep(number);
}

// --- the attacks ------------------------------------------------------------------------------

void ValkyrieCont::lunge(int step) {
    if (step == 0) velocity(forward(rotateRight, kLungeRush));
    if (step == 1) velocity(forward(rotateRight, kLungeSlide));
}

void ValkyrieCont::stab(int step) {
    if (step == 0) velocity(forward(rotateRight, kStabStep));
    if (step == 1) NoParry = true;  // the point has committed: no parry staggers her now
}

void ValkyrieCont::leap(int step) {
    switch (step) {
        case 0:
            chooseLeapFacing();
            break;
        case 1:
            takeOff();
            break;
        case 2:
            // The air phase: the next ground lands her. She slows at the top and looks round.
            NonGround = true;
            if (RB) velocity({RB->velocity().x * kAirScaleX, RB->velocity().y * kAirScaleY});
            rot();
            break;
        case 3:
            if (attackType_ == 0)
                dive();
            else
                fan();
            break;
        case 4:
            if (attackType_ == 1) {
                measure();
                animFloat("Attack_3_2_Type", std::fabs(rangeToHero) >= kFanFar ? 1.0f : 0.0f);
            }
            break;
        default:
            break;
    }
}

void ValkyrieCont::chooseLeapFacing() {
    measure();
    // She leaps against her facing: a hero close by, a coin decides the way; farther off she
    // turns her back on him, so the leap takes her toward him. Near either side of the hall
    // she always leaps back toward its middle.
    if (std::fabs(rangeToHero) <= kLeapChooseReach)
        face(world().random().range(1, 3) == 1);
    else
        face(rangeToHero < 0);
    float x = object().position().x;
    if (x >= kArenaSide) face(true);
    if (x <= -kArenaSide) face(false);
}

void ValkyrieCont::takeOff() {
    bool dive = attackType_ == 0;
    int vx = dive ? world().random().range(kDiveLeapMin, kDiveLeapMax + 1)
                  : world().random().range(kFanLeapMin, kFanLeapMax + 1);
    float away = rotateRight ? -static_cast<float>(vx) : static_cast<float>(vx);
    velocity({away, dive ? kDiveLeapRise : kFanLeapRise});
}

void ValkyrieCont::dive() {
    rot();
    measure();
    float vx = kDiveAim * rangeToHero;
    if (std::fabs(rangeToHero) >= kDiveFar) vx *= kDiveFarBoost;
    velocity({vx, -kDiveFall});
    SoundPlay(JumpSound);
}

void ValkyrieCont::fan() {
    // Event 4 chose the fan by the hero's distance; the clip's float is read back.
    bool far =
        ANIM && ANIM->hasParameter("Attack_3_2_Type") && ANIM->getFloat("Attack_3_2_Type") >= 0.5f;
    float yaw = rotateRight ? 0.0f : 180.0f;
    for (size_t i = 0; i < kNearFan.size(); ++i)
        spear(far ? eng::eulerDegrees({0, yaw, kFarFan[i]})
                  : eng::eulerDegrees({0, 0, kNearFan[i]}));
    if (RB) velocity({RB->velocity().x, kFanHover});
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void ValkyrieCont::missile(int step) {
    eng::Quat aim = SpawnPos ? SpawnPos->rotation() : object().rotation();
    spear(aim);
    if (SpawnPos) spawn(MissileSpawnEffect, SpawnPos->position(), aim);
    if (step == 0 && HC) SoundPlay(HC->MagicWhoosh);
    rot();
}

void ValkyrieCont::ultimateStep(int step) {
    // Steps 0-3 call down one of the hall's four spears each: the first set until the 1/3 mark's
    // ultimate has been used, the second from then on. Steps 4 and 5 turn her left and right.
    if (step >= 0 && step <= 3) {
        const bool second = ultimateUsed(1);
        const eng::ObjectRef* set[2][4] = {
            {&UltMissiles_1, &UltMissiles_2, &UltMissiles_3, &UltMissiles_4},
            {&UltMissiles_5, &UltMissiles_6, &UltMissiles_7, &UltMissiles_8}};
        const eng::ObjectRef& spearRef = *set[second ? 1 : 0][step];
        if (spearRef && !spearRef->activeSelf()) {
            handOverHero(*spearRef, ES ? ES->hero : eng::ObjectRef());
            spearRef->setActive(true);
        }
    }
    if (step == 4) face(false);
    if (step == 5) face(true);
}

// --- spawns -----------------------------------------------------------------------------------

void ValkyrieCont::spear(const eng::Quat& rot) {
    eng::Vec3 at = SpawnPos ? SpawnPos->position() : object().position();
    spawn(Missile, at, rot);
}

void ValkyrieCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

}  // namespace game
