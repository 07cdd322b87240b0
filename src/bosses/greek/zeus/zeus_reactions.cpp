// Zeus's ends of moves and reactions: the follow-ups at an attack's chain point (with the
// reactive back dash), the end of an attack, the ends of a stagger and a stun, the weathers that
// change with his bars, his death, and the first win's way on to the ending.
#include <algorithm>
#include <cmath>

#include "bosses/greek/zeus/zeus.h"
#include "combat/boss/level_quest.h"
#include "combat/enemy_stats.h"
#include "combat/utility/scene_change.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/settings_store.h"
#include "flow/level_script.h"
#include "hero/hero_controller.h"

namespace game {

namespace {

using Z = ZeusCont;

const Band kNearRow = Band::upTo(Z::kChainNear);
const Band kMidRow{Z::kChainNear, Z::kChainMid};

// The follow-ups, one table for each stage: after a lunge or a dash (near and mid rows), after
// attack 5's landing (near; none in stage 2), after attack 7 (near) and after a back dash (near
// and mid). The first row whose attack runs decides; each applies while the chain is at most
// two blows long.
const ChoiceTable kStage1LungeNear = {
    {Z::kRod, 1}, {Z::kRain, 1}, {Z::kTurret, 1}, {Z::kBackDash, 2}, {Z::kDash, 1}};
const ChoiceTable kStage2LungeNear = {{Z::kRod, 1},      {Z::kRain, 1},  {Z::kTurret, 1},
                                      {Z::kBackDash, 2}, {Z::kSweep, 1}, {Z::kBolts, 1}};
const ChoiceTable kStage3LungeNear = {
    {Z::kRain, 1}, {Z::kJump, 1}, {Z::kDash, 1}, {Z::kRush, 1}, {Z::kBackDash, 2}};
const ChoiceTable kLungeMid = {{Z::kRod, 2}, {Z::kTurret, 2}, {Z::kJump, 3}};
const ChoiceTable kStage3Mid = {{Z::kRush, 1}, {Z::kLeap, 1}};
const ChoiceTable kLandingNear = {{Z::kRod, 1},  {Z::kRain, 1}, {Z::kTurret, 1},
                                  {Z::kLunge, 1}, {Z::kDash, 1}, {Z::kBackDash, 2}};
const ChoiceTable kSweepNear = {{Z::kRod, 1}, {Z::kRain, 1}, {Z::kBackDash, 2}};
const ChoiceTable kStage1BackNear = {
    {Z::kRod, 1}, {Z::kRain, 1}, {Z::kTurret, 1}, {Z::kLunge, 1}, {Z::kDash, 1}};
const ChoiceTable kStage2BackNear = {{Z::kRod, 1},   {Z::kRain, 1},  {Z::kTurret, 1},
                                     {Z::kLunge, 1}, {Z::kSweep, 1}, {Z::kBolts, 1}};
const ChoiceTable kStage3BackNear = {
    {Z::kRain, 1}, {Z::kJump, 1}, {Z::kDash, 1}, {Z::kRush, 1}, {Z::kLunge, 1}};
const ChoiceTable kBackMid = {{Z::kRod, 1}, {Z::kTurret, 1}, {Z::kJump, 2}, {Z::kLunge, 1}};

const ChainTable kChains[3] = {
    {
        {Z::kLunge, 2, {{kNearRow, kStage1LungeNear}, {kMidRow, kLungeMid}}},
        {Z::kJumpLand, 2, {{kNearRow, kLandingNear}}},
        {Z::kDash, 2, {{kNearRow, kStage1LungeNear}, {kMidRow, kLungeMid}}},
        {Z::kSweep, 2, {{kNearRow, kSweepNear}}},
        {Z::kBackDash, 2, {{kNearRow, kStage1BackNear}, {kMidRow, kBackMid}}},
    },
    {
        {Z::kLunge, 2, {{kNearRow, kStage2LungeNear}, {kMidRow, kLungeMid}}},
        {Z::kDash, 2, {{kNearRow, kStage2LungeNear}, {kMidRow, kLungeMid}}},
        {Z::kSweep, 2, {{kNearRow, kSweepNear}}},
        {Z::kBackDash, 2, {{kNearRow, kStage2BackNear}, {kMidRow, kBackMid}}},
    },
    {
        {Z::kLunge, 2, {{kNearRow, kStage3LungeNear}, {kMidRow, kStage3Mid}}},
        {Z::kJumpLand, 2, {{kNearRow, kLandingNear}}},
        {Z::kDash, 2, {{kNearRow, kStage3LungeNear}, {kMidRow, kStage3Mid}}},
        {Z::kSweep, 2, {{kNearRow, kSweepNear}}},
        {Z::kBackDash, 2, {{kNearRow, kStage3BackNear}, {kMidRow, kStage3Mid}}},
    },
};

// The moves a reactive back dash may cut short.
constexpr int kCutByBackDash[] = {Z::kRod,      Z::kRain,   Z::kTurret,    Z::kJumpLand,
                                 Z::kGrounding, Z::kBolts, Z::kRushStrike};
// The moves whose clip ends through ATTACK_OFF (attacks 5, 6, 9 and 11 end in their phases).
constexpr int kEndsByOff[] = {Z::kRod,        Z::kRain,     Z::kTurret,     Z::kLunge,
                              Z::kJumpLand,   Z::kSweep,    Z::kBolts,      Z::kRushStrike,
                              Z::kUltimate,   Z::kGrounding, Z::kBackDash};

}  // namespace

// --- the chain point ------------------------------------------------------------------------

void ZeusCont::ATTACK_AFTER() {
    if (busy() || changingBar() || heroHurt()) return;
    measure();
    bool cut = false;
    for (int n : kCutByBackDash) cut = cut || attacking(n);
    if (cut && std::fabs(rangeToHero) <= kChainNear &&
        world().random().range(1, 101) >= kBackDashFrom) {
        for (int n : kCutByBackDash) setAttack(n, false);
        rot();
        comboNumber += 10;  // the back dash ends the chain
        STOP_VELOCITY();
        setAttack(kBackDash, true);
        return;
    }
    chainFrom(kChains[std::clamp(stage, 1, 3) - 1]);
}

void ZeusCont::ATTACK_OFF() {
    if (busy() || changingBar()) return;
    bool ended = false;
    for (int n : kEndsByOff) ended = ended || attacking(n);
    if (!ended) return;
    int t = world().random().range(kWalk, kBackOff + 1);
    for (int n : kEndsByOff) setAttack(n, false);
    rot();
    if (std::fabs(rangeToHero) > kChainNear) t = kWalk;
    setRunType(t);
    cooldownTimer = 0;
    cooldownDuration = drawRunWait();
    cooldown = true;
}

void ZeusCont::onStopAction() {
    attack_5_MissilesTimer = 0;
    attack_5_Missiles = attack_5_MissileSpawn = false;
    attack_5_NonGround = attack_6_NonGround = attack_11_NonGround = false;
    attack_6_Move = attack_9_Move = false;
    // A dive cut short by a stun or a stagger is over: left armed, its landing would fire on
    // top of whatever he does next.
    attack_6_1_st3 = false;
}

// --- the ends of a stagger and a stun -------------------------------------------------------

void ZeusCont::comeBack() {
    rot();
    setRunType(world().random().range(kWalk, kCharge + 1));
    cooldownDuration = drawRunWait();
    if (castUltimate()) return;
    if (std::fabs(rangeToHero) > kChainNear) {
        cooldown = true;
        return;
    }
    eng::Random& r = world().random();
    static const ChoiceTable kRows[3] = {
        {{kRod, 1}, {kRain, 1}, {kTurret, 1}, {kLunge, 1}, {kDash, 1}, {kBackDash, 3}},
        {{kRod, 1}, {kRain, 1}, {kTurret, 1}, {kLunge, 1}, {kSweep, 1}, {kBolts, 1}, {kBackDash, 3}},
        {{kRain, 1}, {kLunge, 1}, {kJump, 1}, {kDash, 1}, {kBackDash, 3}},
    };
    int next = kRows[std::clamp(stage, 1, 3) - 1].pick(r);
    if (next == kBackDash) {
        setAttack(kBackDash, true);
        rot();
    } else {
        ATTACK(next);
    }
    comboNumber = 1;
}

// --- the weathers -----------------------------------------------------------------------------

void ZeusCont::onBarEmptied(int /*nextBar*/) {
    // The skeleton has stopped him and hidden his bars: he sinks, and takes no hit until the
    // change's end. A live cloud dies with his health (its own watch).
    if (stage == 2) {
        scenery::show(Lightning_2_stage, false);
        scenery::show(LightningDestr_L_2, true);
    }
    if (stage >= 2 && HC) SoundPlay(HC->RodAttackSound);
    animFloat("Stage", static_cast<float>(stage));
    animBool("Dead", true);
    if (HC)
        if (eng::Object* cam = HC->cam.get())
            if (auto* music = cam->get<eng::AudioSource>()) music->setEnabled(false);
}

void ZeusCont::STAGE_TRANS(int number) {
    if (!changingBar()) return;
    if (number == 0) {
        scenery::show(LightFlash, true);
    } else if (number == 1) {
        SoundPlay(LightningExpSound);
        SoundPlay(RodSkillExpSound);
    } else if (number == 2 && stage == 1) {
        scenery::show(Lightning_2_stage, true);
        scenery::show(Sky_3_stage, true);
        scenery::show(FrontColor, false);
        scenery::show(Background_1_stage, false);
        scenery::show(FrontColor_2_stage, true);
        scenery::show(Background_2_stage, true);
        scenery::show(LevelParticles_1, true);
        scenery::show(LevelParticles_2, true);
        if (HC) scenery::swapAmbience(*HC, Ambient_2_stage);
    } else if (number == 2 && stage == 2) {
        scenery::show(Lightning_2_stage, false);
        scenery::show(Lightning_3_stage_R, true);
        scenery::show(Lightning_3_stage_L, true);
        scenery::show(GRAPHIC_START, false);
        scenery::show(GRAPHIC_3_STAGE, true);
        // The hero's footsteps on the summit change for the rest of the fight.
        scenery::swapSteps(TerrainCollider, step_4, step_5, step_6);
        scenery::show(Collider_1, false);
        scenery::show(Collider_2, false);
    }
}

void ZeusCont::STAGE_TRANS_END() {
    if (!changingBar()) return;
    ult_5_1 = false;
    ++stage;
    animFloat("Stage", static_cast<float>(stage));
    setRunType(world().random().range(kWalk, kBackOff + 1));
    if (HC) scenery::swapMusic(*HC, stage == 2 ? music_2_stage : music_3_stage);
    scenery::show(LightFlash, false);
    // Full health and balance, the bars back, facing the hero, the loop resumed with the run
    // type's wait.
    refillBar();
}

// --- death and the way to the ending ----------------------------------------------------------

void ZeusCont::onDeath() {
    scenery::show(Lightning_3_stage_R, false);
    scenery::show(Lightning_3_stage_L, false);
    scenery::show(LightningDestr_R, true);
    scenery::show(LightningDestr_L_3, true);
    if (HC) SoundPlay(HC->RodAttackSound);
    LevelQuest(*this).meet();  // no item used: met, unless already failed
    endSpawns();  // nothing of his lands once the fight is won
    currentCloud = {};
    BossController::onDeath();  // the level's stars, the music off
}

void ZeusCont::DEAD_DUST(int /*numb*/) {
    SoundPlay(RodSkillExpSound);
    SoundPlay(LightningExpSound);
    scenery::show(Lightning_3_stage_L, false);
    scenery::show(Lightning_3_stage_R, false);
    if (HC) HC->CAMSHAKE(0.75f, 1.1f);
}

void ZeusCont::DEAD_END() {
    if (!HC || HC->Dead) return;
    // The first win of the last level: its end panel offers only the way on to the ending.
    LevelScript* ls = level();
    const eng::SettingsStore* store = world().context<eng::SettingsStore>();
    if (ls && store && !store->has(ls->starKey(1))) {
        scenery::show(ls->EndLevelNextButton, false);
        ls->EndLevelNextButton = EndLevelContinueButton;
        scenery::show(EndLevelContinueButton, true);
        scenery::show(EndLevelAgainButton, false);
        scenery::show(EndLevelExitButton, false);
    }
    BossController::DEAD_END();
}

void ZeusCont::STEP_SOUND() {
    if (busy()) return;
    if (stage < 3) {
        playStep();
        return;
    }
    int pick = world().random().range(1, 4);
    SoundPlay(pick == 1 ? step_4 : pick == 2 ? step_5 : step_6);
}

}  // namespace game
