// Ammit's attacks: what each step of each attack's clip does (ATTACK_ACTION with the step
// number). Steps a clip fires without an entry here do nothing.
#include <algorithm>

#include "bosses/egyptian/ammit/ammit.h"
#include "combat/enemy_stats.h"
#include "engine/physics/rigidbody.h"
#include "hero/hero_controller.h"

namespace game {

void AmmitCont::ATTACK(int numb) {
    // Only the attacks the loop, a come-back, a chain or an ultimate may start. Any other number
    // (the landing, which only the ground starts, or a typo in a scene) is ignored whole:
    // stopping the loop for an attack that never runs would leave it standing for good.
    if (numb < kLeapSlam || (numb > kLunge && numb != kUltimate && numb != kBackJump)) return;
    BossController::ATTACK(numb);
}

void AmmitCont::onAttack(int numb) {
    // A leap or a back jump arms its landing only once it is in the air.
    if (numb == kLeapSlam || numb == kBackJump) NonGround = false;
}

void AmmitCont::ATTACK_ACTION(int number) {
    if (attacking(kLeapSlam)) leapSlam(number);
    if (attacking(kBallBurst)) ballBurst();
    if (attacking(kFountain)) fountain();
    if (attacking(kDash)) dash();
    if (attacking(kPoisonBurst)) poisonBurst();
    if (attacking(kLunge)) lunge();
    if (attacking(kBackJump)) backJump(number);
    if (attacking(kUltimate)) rainDown();
}

// --- the attacks ------------------------------------------------------------------------------

void AmmitCont::leapSlam(int step) {
    switch (step) {
        case 0:
            velocity(forward(rotateRight, kRunUp1));
            break;
        case 1:
            velocity(forward(rotateRight, kRunUp2));
            break;
        case 2: {
            // At the hero wherever he is, facing him or not; then it turns to him.
            measure();
            float vx = std::clamp(kLeapAim * rangeToHero, -kLeapMaxX, kLeapMaxX);
            velocity({vx, kLeapY});
            if (Shadow) Shadow->setActive(false);
            SoundPlay(JumpSound);
            rot();
            break;
        }
        case 3:
            NonGround = true;  // the next ground lands it
            break;
        case 4: {
            if (SpawnPos) spawn(AmmitBalls, SpawnPos->position(), eng::Quat{});
            if (HC) SoundPlay(HC->MagicWhoosh);
            SoundPlay(BallSpawnSound);
            // A moment's hang at the top as the balls leave.
            float vx = RB ? RB->velocity().x : 0;
            velocity({vx / kHangDivisor, kHangY});
            break;
        }
        default:
            break;
    }
}

void AmmitCont::ballBurst() {
    if (SpawnPos) spawn(AmmitBalls_2, SpawnPos->position(), object().rotation());
    if (HC) SoundPlay(HC->MagicWhoosh);
    SoundPlay(BallSpawnSound);
}

void AmmitCont::fountain() {
    // Fourteen balls out of the scales' pans, thrown at the hero's side of the hall: seven a
    // little short, seven a little long. The height is written "between -147 and -163", its
    // larger bound first: the draw keeps the low end (-163) and leaves out -147.
    eng::Random& rnd = world().random();
    float aim = kFountainAim * heroX();
    for (int i = 0; i < kFountainBalls; ++i) {
        float x = static_cast<float>(rnd.range(kFountainXMin, kFountainXMax + 1));
        float y = static_cast<float>(rnd.range(kFountainYLow, kFountainYHigh));
        bool shortOne = i < kFountainBalls / 2;
        int r = shortOne ? rnd.range(-kFountainSpread, 0) : rnd.range(0, kFountainSpread);
        int up = rnd.range(kFountainUpMin, kFountainUpMax + 1);
        eng::Object* ball = spawn(AmmitBalls_Gravity, eng::Vec3(x, y, 0), eng::Quat{});
        if (!ball) continue;
        if (auto* rb = ball->get<eng::Rigidbody2D>())
            rb->setVelocity({aim + static_cast<float>(r), static_cast<float>(up)});
    }
    SoundPlay(BoilerSpawnSound);
    SoundPlay(PoisonSpawnSound);
}

void AmmitCont::dash() {
    velocity(forward(rotateRight, kDashSpeed));
}

void AmmitCont::poisonBurst() {
    if (SpawnPos) spawn(AmmitBalls_3, SpawnPos->position(), eng::Quat{});
    SoundPlay(PoisonSpawnSound);
}

void AmmitCont::lunge() {
    // At the hero, and at least kLungeMin along its facing however close he stands.
    measure();
    float vx = kLungeAim * rangeToHero;
    vx = rotateRight ? std::max(vx, kLungeMin) : std::min(vx, -kLungeMin);
    velocity({vx, 0});
    SoundPlay(JumpSound);
}

void AmmitCont::backJump(int step) {
    if (step == 0) {
        // At a wall it first faces out of it, so the jump back leads away from the wall.
        if (r_wall && !rotateRight) face(true);
        if (l_wall && rotateRight) face(false);
        velocity(forward(rotateRight, -kBackJumpX, kBackJumpY));
        SoundPlay(JumpSound);
    }
    if (step == 1) NonGround = true;
}

void AmmitCont::rainDown() {
    eng::Object* rain =
        spawn(AmmitUltBalls, eng::Vec3(kRainX, kRainY, 0), eng::Quat{});
    if (rain) AmmitUltBallsCurrent = rain;
    SoundPlay(PoisonSpawnSound);
    if (HC) SoundPlay(HC->MagicWhoosh);
}

void AmmitCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

float AmmitCont::heroX() const {
    eng::Object* hero = ES && ES->hero ? ES->hero.get() : nullptr;
    return hero ? hero->position().x : 0;
}

}  // namespace game
