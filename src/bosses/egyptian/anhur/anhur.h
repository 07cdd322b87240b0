#pragma once
// Anhur, the desert's spear-thrower: the only boss of the dunes at noon, an agile thrower on the
// boss skeleton.
//
// He walks at the hero, backs off while facing him, or charges at 3.2 times his walk (beyond
// 200, after three waits, or as a far choice). Near (within 30) he lunges with a triple kunai,
// takes the leaping volley or the leaping strike, or flips back; from 45 to 100, after 1.75
// waits, he charges, lunges, strikes from a leap or throws the shuriken fan. The kunai fan
// (attack 5) and most follow-ups come only as links of a chain at a clip's end: two links, four
// after a flip. The volley throws five kunai, nine in stage 3; the shuriken fan two, three or
// four shuriken by stage. At 2/3 and 1/3 of his health his ultimate is a backward dash. The
// quest: break his balance during both ultimates (a hit or a parry that empties it); a hit that
// passes both marks at once leaves one ultimate only, and the quest out of reach.
//
// Files: anhur.cpp (shape, intro camera, the leaps' landing, binding), anhur_attacks.cpp (one
// function per attack), anhur_reactions.cpp (chains, the end of an attack, hits, parries, the
// quest, the ends of a stagger and a stun, his fall).
#include "combat/boss/boss_controller.h"
#include "combat/boss/quest_counter.h"

namespace game {

class AnhurCont : public eng::ComponentOf<AnhurCont, ParryableBoss> {
public:
    // Attack numbers. The landing after a leap ("Grounding") is an attack of its own, started
    // only by the landing itself; the kunai fan has no number the loop can start.
    static constexpr int kLunge = 1;       // triple kunai, then a lunge
    static constexpr int kLeapVolley = 2;  // leaps and throws the kunai volley
    static constexpr int kLeapStrike = 3;  // steps back, then leaps at the hero
    static constexpr int kShuriken = 4;    // the shuriken fan
    static constexpr int kKunaiFan = 5;    // eight kunai, only as a link of a chain
    static constexpr int kUltimate = 10;   // the backward dash
    static constexpr int kFlip = 11;       // the back flip
    static constexpr int kLanding = 12;    // the landing state after attack 2 or 3
    // The far table's first draw: no attack, a charge.
    static constexpr int kChargeChoice = -1;

    // Distances along x (units).
    static constexpr float kRunBand = 22;        // walks in while the hero is farther than this
    static constexpr float kNearReach = 30;      // near choice: at most this
    static constexpr float kFarFrom = 45;        // far choice: more than this ...
    static constexpr float kFarTo = 100;         // ... and at most this
    static constexpr float kChargeBeyond = 200;  // a hero farther than this is charged at
    static constexpr float kWalkAfterOff = 60;   // an attack ending farther: he walks
    static constexpr float kChainNear = 60;      // a chain's near reach ...
    static constexpr float kChainMid = 105;      // ... and its middle reach
    static constexpr float kCounterReach = 55;   // a stagger or stun ends in a blow within this

    // Waits and run types.
    static constexpr float kFarFactor = 1.75f;          // the far choice waits the wait x this
    static constexpr float kChargeAfterWaits = 3;       // a loop this many waits long charges
    static constexpr float kBackOffWaitDivisor = 1.6f;  // a back-off waits this much less
    static constexpr float kBackOffFactor = 0.75f;      // x speed, backward
    static constexpr float kChargeFactor = 3.2f;        // x speed, charging

    // Speeds, units/s; "forward" is along his facing, negative speeds go against it.
    static constexpr float kLungeRush = 400, kLungeSlide = 80;      // attack 1
    static constexpr float kVolleyLeapX = 160, kVolleyLeapY = 120;  // attack 2
    static constexpr float kStrikeStepBack = 50;                    // attack 3 ...
    static constexpr float kStrikeLeapX = 340, kStrikeLeapY = 55;   // ... its leap
    static constexpr float kKunaiFanRecoil = 70;                    // attack 5
    static constexpr float kFlipKick = 245, kFlipGlide = 180;       // the flip
    static constexpr float kDashKick = 220, kDashGlide = 180;       // the ultimate
    // The kunai fan's tilts: whole degrees in [kFanTiltMin, kFanTiltMax].
    static constexpr int kFanTiltMin = -25, kFanTiltMax = 24;
    static constexpr int kKunaiFanCount = 8;
    // The shuriken's "Speed" float, a real draw in this range.
    static constexpr float kShurikenSpeedMin = 1, kShurikenSpeedMax = 1.25f;

    // A leap resting this long (s) below this vertical speed (units/s) lands where it is.
    static constexpr float kRestLands = 0.3f, kRestSpeed = 1;

    // Health fractions: stages and ultimates at the same marks.
    static constexpr float kStage2At = 2.0f / 3, kStage3At = 1.0f / 3;
    // Balance breaks during an ultimate that meet the quest.
    static constexpr int kQuestBreaks = 2;

    // Camera shake of his fall: strength and seconds.
    static constexpr float kDeathShake = 0.3f, kDeathShakeTime = 0.8f;

    // --- scene data ------------------------------------------------------------------------
    // Spawn point of the triple kunai, the shuriken and the kunai fan, the first of the volley's
    // points; the intro camera follows it.
    eng::ObjectRef SpawnPos;
    // The volley's further points, each with its own rotation (5-8 only in stage 3).
    eng::ObjectRef SpawnPos_1, SpawnPos_2, SpawnPos_3, SpawnPos_4;
    eng::ObjectRef SpawnPos_5, SpawnPos_6, SpawnPos_7, SpawnPos_8;
    eng::ObjectRef kunai;        // template: one kunai missile
    eng::ObjectRef kunaiTriple;  // template: the lunge's three kunai
    eng::ObjectRef suriken;      // template: one shuriken (its machine's "Speed", a PlaySoundCycle)
    eng::ObjectRef GroundDust;   // template: a leap's landing dust
    eng::SoundRef JumpSound, SlamSound;

    AnhurCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void START_CAM_FOLLOW();
    void START_CAM_END() override;
    // His fall's thud and shake. The argument is unused: handlers of one name take one kind of
    // argument in every fight, and another boss's DEAD_DUST counts its dusts.
    void DEAD_DUST(int numb);

    // --- entry points ------------------------------------------------------------------------
    // A hit: a killing blow that also empties his balance during an ultimate counts for the
    // quest first (so its star is won with the same hit), then the standard reaction.
    void DMG(float Damage, float Balance, bool weight) override;

    void start() override;

    // --- state for tests and his sensor -----------------------------------------------------
    bool airborne() const { return NonGround; }  // a leap has left: the next ground lands it
    int ultimateBreaks() const { return quest_.count; }                     // attack_ultStopped
    bool ultimateUsed(int mark) const { return ultimateMarks.used(mark); }  // 0: 2/3, 1: 1/3
    bool cameraFollowing() const { return camFollow_; }
    // The kunai the volley throws in the current stage, and the shuriken of the fan.
    int volleyCount() const { return stage >= 3 ? 9 : 5; }
    int shurikenCount() const;

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onAttack(int numb) override;
    int chooseFar() override;
    void onStage(int newStage) override;
    bool staggerImmune() const override;
    void afterStagger() override { comeBack(); }
    void afterStun() override { comeBack(); }
    void onStun() override;
    void onStopAction() override;
    eng::Vec2 introCamPoint() const override;

private:
    // One function per attack (anhur_attacks.cpp), each given the clip's step number.
    void lunge(int step);
    void leapVolley(int step);
    void leapStrike(int step);
    void shurikenFan();
    void kunaiFan();
    void flip(int step);
    void dash(int step);
    void land();
    // The ends of a stagger and a stun: facing, a run type of all three and its wait, then the
    // ultimate when due, else a blow at a hero within kCounterReach, else the loop.
    void comeBack();
    // A balance break during an ultimate: one more toward the quest.
    void countBreak();
    void velocity(eng::Vec2 v);
    float facingYaw() const { return rotateRight ? 0.0f : 180.0f; }

    QuestCounter quest_{kQuestBreaks};
    bool NonGround = false;   // attack_2_NonGround: the leap's landing is armed
    bool camFollow_ = false;  // startCamFollow: the camera target follows SpawnPos
    Timer restTimer_;         // how long an armed leap has rested off the floor
};

// His ground sensor: the standard one, landing smoke and clip included, under his own name.
class AnhurGround : public eng::ComponentOf<AnhurGround, BossGround> {};

}  // namespace game
