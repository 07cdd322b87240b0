// Zeus's shape on the skeleton: the intro camera on his spawn point, his loop with its near and
// mid choices and both charges, his movement and the dashes that follow the hero, the running
// attacks (landings, the ball stream, the dashes reaching the hero), his quest watch and his
// binding.
#include "bosses/greek/zeus/zeus.h"

#include <cmath>

#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "engine/animation/animator.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "hero/hero_controller.h"

namespace game {

// Sets the values the shared boss loop reads before the first frame. OnGround begins true because
// loop() shows the ground clips and opens attacks only while it is set.
ZeusCont::ZeusCont() {
    runBand = kRunBand;
    runTypes.backOffFactor = kBackOffFactor;
    runTypes.chargeFactor = kChargeFactor;
    runTypes.backOffWaitDivisor = kBackOffWaitDivisor;
    healthBars = 3;  // one bar for each weather of the summit
    stage = 1;
    OnGround = true;
    // Between attacks he moves only by his loop's steps: a dash's speed left on his body is
    // spent while he waits.
    spendsLeftoverPush = true;
}

// Ties each attack number to the animator bool that plays it. The phases have numbers of their own
// because setAttack and attacking know a move by its number alone, so a follow-up such as
// kJumpLand is switched on like any attack.
void ZeusCont::start() {
    declareAttack(kRod, "Attack_1");
    declareAttack(kRain, "Attack_2");
    declareAttack(kTurret, "Attack_3");
    declareAttack(kLunge, "Attack_4");
    declareAttack(kJump, "Attack_5");
    declareAttack(kDash, "Attack_6");
    declareAttack(kSweep, "Attack_7");
    declareAttack(kBolts, "Attack_8");
    declareAttack(kRush, "Attack_9");
    declareAttack(kUltimate, "Attack_Ult");
    declareAttack(kLeap, "Attack_11");
    declareAttack(kJumpLand, "Attack_5_1");
    declareAttack(kDashRise, "Attack_6_2");
    declareAttack(kRushStrike, "Attack_9_2");
    declareAttack(kBackDash, "BackDash");
    declareAttack(kGrounding, "Grounding");
    declareAttack(kDive, "Attack_6_2_st3");
    BossController::start();
    face(rotateRight);  // the scene's first facing
    // Matches the stage = 1 of the constructor, so the animator and the choice tables begin in the
    // same weather.
    animFloat("Stage", 1);
}

// --- the intro camera -----------------------------------------------------------------------

eng::Vec2 ZeusCont::introCamPoint() const {
    eng::Vec3 p = pointOr(SpawnPos);
    return {p.x, p.y};
}

// Called on each frame, but start_ closes it for good once the hold is over. With introDelay at
// 1.75 the camera target is pinned for about 1.75 s, up to 3.5 s.
void ZeusCont::introCamera(float dt) {
    if (start_) return;
    startTimer += dt;
    // From the skeleton's pan (at introDelay) until kIntroHoldEnds the camera target is held on
    // his spawn point every frame; START_CAM_END later puts it back.
    if (startTimer >= introDelay && HC && HC->CenterHero) HC->CenterHero->setPosition(introCamPoint());
    // Tested after the hold above, so the frame that crosses the limit still pins the target once
    // more.
    if (startTimer >= kIntroHoldEnds) start_ = true;
}

// --- each frame -------------------------------------------------------------------------------

void ZeusCont::perFrame() {
    float dt = world().time().deltaTime;
    introCamera(dt);
    if (!Dead) LevelQuest(*this).watch(HeroAct::Item);
    // While he is busy or changing bars the checks are skipped whole, so an armed landing or a
    // dash flag is not acted on here in that time.
    if (!busy() && !changingBar()) runningAttacks(dt);
}

void ZeusCont::landingSlam() {
    STOP_VELOCITY();
    spawn(GroundDust, object().position(), eng::Quat{});
    SoundPlay(SlamSound);
}

// The blast only. Its callers run landingSlam as well, which stops him and adds the dust and the
// slam sound.
void ZeusCont::landingExplosion() {
    spawn(LightningExp, pointOr(SpawnPos), object().rotation());
    SoundPlay(RodSkillExpSound);
    if (HC) HC->CAMSHAKE(0.6f, 0.9f);
}

// The checks run in this order within one frame, and an earlier one can switch off what a later
// one asks for. A jump that lands in check 1 drops no more balls in check 2, while a dash turned
// into its rise by check 4 has its landing tested on the next frame at the earliest.
void ZeusCont::runningAttacks(float dt) {
    // 1. Attack 5 lands.
    if (attacking(kJump) && attack_5_NonGround &&
        (takeLanding(attack_5_NonGround) || restLanding(attack_5_NonGround))) {
        // The jump's bool goes off before the landing's goes on, and the stream flag is cleared
        // with it so that no later frame resumes the balls. Only stage 2 adds the blast.
        setAttack(kJump, false);
        attack_5_Missiles = false;
        setAttack(kJumpLand, true);
        if (stage == 2) landingExplosion();
        landingSlam();
    }
    // 2. The ball stream of the stage-1 jump.
    if (attacking(kJump) && attack_5_Missiles) ballStream(dt);
    // 3. The rise after the dash lands.
    if (attacking(kDashRise) && attack_6_NonGround &&
        (takeLanding(attack_6_NonGround) || restLanding(attack_6_NonGround))) {
        setAttack(kDashRise, false);
        setAttack(kGrounding, true);
        landingSlam();
    }
    // 4. Attack 6's dash reaches the hero, or the arena's edge ahead of him: a hero beyond the
    // edge can never be reached, and the dash would run on against it for good.
    if (attack_6_Move && attacking(kDash)) {
        // rangeToHero is signed, positive to the right, so it must be fresh and read by facing.
        // Facing right, a hero at +80 is not reached and one at +28 is; one at -5, whom he has
        // already passed, counts as reached too, so an overshoot also ends the dash.
        measure();
        bool reached = rotateRight ? rangeToHero <= kDashReach : rangeToHero >= -kDashReach;
        if (reached || facingEdge()) {
            setAttack(kDash, false);
            setAttack(kDashRise, true);
        }
    }
    // 5. A stage-3 dive, or attack 11, lands.
    bool leapArmed = attacking(kLeap) && attack_11_NonGround;
    // The dive needs only its flag, whichever attack bool is on, while the leap needs its bool and
    // its flag together.
    if (attack_6_1_st3 || leapArmed) {
        // A reference, so the landing tests work on the member itself and not on a copy. With both
        // flags set the dive's is the one tested.
        bool& armed = attack_6_1_st3 ? attack_6_1_st3 : attack_11_NonGround;
        if (takeLanding(armed) || restLanding(armed)) {
            // Must come before the bools are cleared below, or attacking(kLeap) would already be
            // false and the leap would land without its blast.
            if (stage == 3 && attacking(kLeap)) landingExplosion();
            setAttack(kDash, false);
            setAttack(kDive, false);
            setAttack(kLeap, false);
            // Both flags drop whichever one landed, so one touch of the ground cannot start the
            // recovery twice.
            attack_6_1_st3 = attack_11_NonGround = false;
            setAttack(kGrounding, true);
            landingSlam();
        }
    }
    // 6. Attack 9's rush reaches the hero, or the edge ahead, and turns into the strike.
    if (attack_9_Move) {
        // The same signed test as for attack 6, with the longer reach of 35.
        measure();
        bool reached = rotateRight ? rangeToHero <= kRushReach : rangeToHero >= -kRushReach;
        if (reached || facingEdge()) {
            setAttack(kRush, false);
            setAttack(kRushStrike, true);
            // One fixed push along his facing for the strike. Clearing attack_9_Move next takes
            // the rush's speed out of loopVelocity and keeps this check from firing again.
            velocity({s() * kRushStrikeSpeed, 0});
            attack_9_Move = false;
        }
    }
}

// Drops two balls per round of two cycles. At a cycle of 0.15 s the first falls at 0.15 with the
// whoosh, the second at 0.30 without it, and the round begins again.
void ZeusCont::ballStream(float dt) {
    attack_5_MissilesTimer += dt;
    // A downward spread that does not depend on his facing: -125 .. -55 degrees (the upper end
    // excluded).
    auto one = [this] {
        ball(pointOr(SpawnPos), static_cast<float>(world().random().range(-125, -55)));
    };
    // The spawn flag holds the first ball to one per round; without it each frame between 0.15 and
    // 0.30 would drop another.
    if (attack_5_MissilesTimer >= attack_5_MissilesCycle && !attack_5_MissileSpawn) {
        one();
        whoosh();
        attack_5_MissileSpawn = true;
    }
    // The timer returns to zero and time beyond the round is dropped. A single frame of 0.35 s
    // therefore gives both balls, and never more than two.
    if (attack_5_MissilesTimer >= 2 * attack_5_MissilesCycle) {
        one();
        attack_5_MissileSpawn = false;
        attack_5_MissilesTimer = 0;
    }
}

// --- the loop ---------------------------------------------------------------------------------

bool ZeusCont::castUltimate() {
    // The limit itself counts: with a maximum of 1000 he casts at 500 and refuses at 501. ult_5_1
    // blocks a second cast for as long as it stays set.
    if (ult_5_1 || !ES || ES->health > kUltimateAt * ES->maxHealth) return false;
    ATTACK(kUltimate);
    ult_5_1 = true;
    // True tells loop() to leave at once, so no other attack is opened in the same frame.
    return true;
}

// Draws the attack for a hero within kNearReach. The tables are static, built on the first call
// for their stage and reused afterwards. The default row serves stage 3.
int ZeusCont::drawNear() {
    eng::Random& r = world().random();
    switch (stage) {
        case 1: {
            static const ChoiceTable t = {{kRod, 2}, {kRain, 3}, {kTurret, 2}, {kLunge, 3}, {kDash, 3}};
            return t.pick(r);
        }
        case 2: {
            static const ChoiceTable t = {{kRod, 2},   {kRain, 3},  {kTurret, 2},
                                          {kLunge, 3}, {kSweep, 3}, {kBolts, 3}};
            return t.pick(r);
        }
        default: {
            static const ChoiceTable t = {{kRain, 3}, {kLunge, 3}, {kJump, 3}, {kDash, 3}, {kRush, 1}};
            return t.pick(r);
        }
    }
}

// Draws for the middle distance. kChargeChoice is not an attack number, so the result has to pass
// through chargeOr before it can open a chain; the near rows do not offer it.
int ZeusCont::drawMid() {
    eng::Random& r = world().random();
    switch (stage) {
        case 1: {
            static const ChoiceTable t = {
                {kChargeChoice, 1}, {kRod, 1}, {kTurret, 1}, {kLunge, 1}, {kJump, 2}};
            return t.pick(r);
        }
        case 2: {
            static const ChoiceTable t = {{kChargeChoice, 1}, {kRod, 1},  {kTurret, 1},
                                          {kLunge, 1},        {kJump, 2}, {kSweep, 1}};
            return t.pick(r);
        }
        default: {
            static const ChoiceTable t = {{kChargeChoice, 1}, {kLunge, 3}, {kRush, 2}, {kLeap, 3}};
            return t.pick(r);
        }
    }
}

// Runs only while he waits between attacks. It settles facing, run type and clips first, then
// tries the ultimate, the near row, the mid row and last the late charge.
void ZeusCont::loop(float dt) {
    if (!cooldown || Dead) return;
    cooldownTimer += dt;
    measure();
    followFacing(dt);
    const float dist = std::fabs(rangeToHero);
    const bool cloud = cloudLives();
    // A living cloud lets the hero get farther away before he charges: at a distance of 300 he
    // charges without one and not with one. This overrides a back-off as well.
    if (runType() != kCharge && dist > (cloud ? kChargeBeyondCloud : kChargeBeyond))
        setRunType(kCharge);
    // loopVelocity reads run too: within this band a walk or a charge stands still, while a
    // back-off moves regardless.
    run = dist > kRunBand;
    if (OnGround) {
        bool moving = runType() == kBackOff || run;
        animBool("Idle", !moving);
        animBool("Run", moving);
        animBool("Jump", false);
    } else {
        animBool("Jump", true);
        animBool("Idle", false);
        animBool("Run", false);
    }
    // loopVelocity gives no back-off speed at a wall, so the running clip is replaced by the idle
    // one to match.
    if (runType() == kBackOff && atWall()) {
        animBool("Idle", true);
        animBool("Run", false);
    }

    // Comes before the attack rows and asks neither for the hero's distance nor whether he is
    // hurt, only for a short wait and ground under him.
    if (cooldownTimer >= kUltimateDelay && OnGround && castUltimate()) return;
    // Read after the distance check above, so a charge begun in this very frame already counts.
    const bool charging = runType() == kCharge;
    const bool ready = !heroHurt() && OnGround;
    // A charge does not wait out the pause: he strikes as soon as he is within 35 units, provided
    // the hero is not hurt and he himself is on the ground.
    if ((cooldownTimer >= cooldownDuration || charging) && cooldown && ready && dist <= kNearReach)
        openChain(drawNear());
    // With a pause of 2 s this row opens after 3 s. Between 35 and 40 units neither row applies,
    // so he keeps waiting there. A charging Zeus passes through the mid range without drawing.
    if (cooldownTimer >= kMidFactor * cooldownDuration && cooldown && ready && !charging &&
        dist > kMidFrom && dist <= kMidTo)
        openChain(chargeOr(drawMid()));
    // Ends a wait that found no opening: with a pause of 2 s he charges after 7 s, or after 10 s
    // while the cloud lives.
    if (cooldown && runType() != kCharge && OnGround &&
        cooldownTimer >= (cloud ? kLateChargeCloud : kLateCharge) * cooldownDuration)
        setRunType(kCharge);
}

// --- movement ---------------------------------------------------------------------------------

eng::Vec2 ZeusCont::loopVelocity() const {
    // The run types exclude one another, so at most one of the first three lines applies. At a
    // speed of 10 that is 10 for a walk, 32.5 for a charge on the ground but 10 in the air, and 7
    // backwards for a back-off.
    const float dir = s();
    eng::Vec2 v{0, 0};
    if (cooldown && run && runType() == kWalk) v.x = dir * speed;
    if (cooldown && run && runType() == kCharge) v.x = dir * (OnGround ? kChargeFactor : 1) * speed;
    if (cooldown && runType() == kBackOff && !atWall()) v.x = -dir * kBackOffFactor * speed;
    // Does not ask for cooldown, since dashes run during attacks. It replaces the speed set above
    // instead of adding to it, and gives nothing at an edge ahead of him.
    if ((attack_6_Move || attack_9_Move) && !facingEdge()) v.x = dir * kDashFactor * speed;
    return v;
}

// --- helpers ----------------------------------------------------------------------------------

eng::Vec3 ZeusCont::pointOr(const eng::ObjectRef& p) const {
    // An unset scene point falls back to his own position, so effects still appear at him.
    return p ? p->position() : object().position();
}

float ZeusCont::heroX() const {
    eng::Object* h = ES && ES->hero ? ES->hero.get() : nullptr;
    // Without a hero his own x is returned, so a comparison with his position shows no offset.
    return h ? h->position().x : object().position().x;
}

void ZeusCont::velocity(eng::Vec2 v) {
    if (RB) RB->setVelocity(v);
}

// Without a body this reads as standing still, in step with velocity(), which then does nothing.
eng::Vec2 ZeusCont::vel() const { return RB ? RB->velocity() : eng::Vec2{0, 0}; }

void ZeusCont::whoosh() {
    if (HC) SoundPlay(HC->MagicWhoosh);
}

// --- binding ----------------------------------------------------------------------------------

void ZeusCont::bind(eng::TypeRegistry& r) {
    using Z = ZeusCont;
    // The strings are the names under which fields and clip events are found, so renaming a member
    // must leave its string alone unless the data changes too.
    r.add<Z, BossController>("ZeusCont")
        .field("EndLevelContinueButton", &Z::EndLevelContinueButton)
        .field("EndLevelAgainButton", &Z::EndLevelAgainButton)
        .field("EndLevelExitButton", &Z::EndLevelExitButton)
        .field("Lightning_2_stage", &Z::Lightning_2_stage)
        .field("Lightning_3_stage_R", &Z::Lightning_3_stage_R)
        .field("Lightning_3_stage_L", &Z::Lightning_3_stage_L)
        .field("Sky_3_stage", &Z::Sky_3_stage)
        .field("FrontColor", &Z::FrontColor)
        .field("Background_1_stage", &Z::Background_1_stage)
        .field("FrontColor_2_stage", &Z::FrontColor_2_stage)
        .field("Background_2_stage", &Z::Background_2_stage)
        .field("LevelParticles_1", &Z::LevelParticles_1)
        .field("LevelParticles_2", &Z::LevelParticles_2)
        .field("GRAPHIC_START", &Z::GRAPHIC_START)
        .field("GRAPHIC_3_STAGE", &Z::GRAPHIC_3_STAGE)
        .field("LightFlash", &Z::LightFlash)
        .field("TerrainCollider", &Z::TerrainCollider)
        .field("Collider_1", &Z::Collider_1)
        .field("Collider_2", &Z::Collider_2)
        .field("LightningDestr_R", &Z::LightningDestr_R)
        .field("LightningDestr_L_2", &Z::LightningDestr_L_2)
        .field("LightningDestr_L_3", &Z::LightningDestr_L_3)
        .field("SpawnPos", &Z::SpawnPos)
        .field("SpawnPos_2", &Z::SpawnPos_2)
        .field("SpawnPos_3", &Z::SpawnPos_3)
        .field("attack_5_MissilesCycle", &Z::attack_5_MissilesCycle)
        .field("currentCloud", &Z::currentCloud)
        .field("RodSkill", &Z::RodSkill)
        .field("Att_2_Lightningball", &Z::Att_2_Lightningball)
        .field("LightningGun", &Z::LightningGun)
        .field("LightningSpear", &Z::LightningSpear)
        .field("GroundDust", &Z::GroundDust)
        .field("Cloud", &Z::Cloud)
        .field("LightningAtt_8", &Z::LightningAtt_8)
        .field("LightningExp", &Z::LightningExp)
        .field("DashExp", &Z::DashExp)
        .field("JumpSound", &Z::JumpSound)
        .field("SlamSound", &Z::SlamSound)
        .field("LightningExpSound", &Z::LightningExpSound)
        .field("RodSkillExpSound", &Z::RodSkillExpSound)
        .field("Ambient_2_stage", &Z::Ambient_2_stage)
        .field("music_2_stage", &Z::music_2_stage)
        .field("music_3_stage", &Z::music_3_stage)
        .field("step_4", &Z::step_4)
        .field("step_5", &Z::step_5)
        .field("step_6", &Z::step_6)
        .handler("ATTACK_ACTION", &Z::ATTACK_ACTION)
        .handler("ATTACK_AFTER", &Z::ATTACK_AFTER)
        .handler("STAGE_TRANS", &Z::STAGE_TRANS)
        .handler("STAGE_TRANS_END", &Z::STAGE_TRANS_END)
        .handler("DEAD_DUST", &Z::DEAD_DUST);
    // The class has no member of its own for this: the name Zeus is bound to the Boss reference it
    // inherits from BossGround.
    r.add<ZeusGround, BossGround>("ZeusGround")
        .field("Zeus", baseField<ZeusGround>(&BossGround::Boss));
    CloudCont::bind(r);
    // The turret's three handlers are its clip's events; aim and play stay private and are not
    // bound.
    r.add<ZeusLightningGun>("ZeusLightningGun")
        .field("hero", &ZeusLightningGun::hero)
        .field("lookatObj", &ZeusLightningGun::lookatObj)
        .field("missile", &ZeusLightningGun::missile)
        .field("missileSpawn", &ZeusLightningGun::missileSpawn)
        .field("missileSound", &ZeusLightningGun::missileSound)
        .field("DelaySound", &ZeusLightningGun::DelaySound)
        .field("StartGun", &ZeusLightningGun::StartGun)
        .handler("InstMissile", &ZeusLightningGun::InstMissile)
        .handler("SoundDelay", &ZeusLightningGun::SoundDelay)
        .handler("SoundStart", &ZeusLightningGun::SoundStart);
}

}  // namespace game
