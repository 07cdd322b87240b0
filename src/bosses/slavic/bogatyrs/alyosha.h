#pragma once
// Alyosha, the youngest and quickest of the bogatyrs, and the master of the crossroads level.
//
// He opens the fight alone: he walks in on his own clock and greets the hero with his slam and
// dash. He fights with that slam (a dust, then a dash that turns into a strike once he is at
// the hero), a leap that throws a blade as he dives, a run of three steps that lights a line of
// flashes along the ground, and an ultimate at 2/3 and 1/3 of his health. Near (within 30) he
// leaps or lights the line; from 42 to 100 he slams, leaps or runs at the hero; beyond 250, or
// after three waits, he runs fast.
//
// As the master he keeps the trio's state: the damage dealt to all three (at 1000, or at his
// fall, the dragon flies in and brings Dobrynya; at 3300, or at his or Dobrynya's fall, Ilya
// comes), the victory (all three down at once, none rising) and the quest (all three stunned
// at once).
//
// The dragon (GorynychCont) has no health: it comes in with Dobrynya and attacks when his
// health passes 2/3 and 1/3; while it attacks no bogatyr starts a band attack.
#include "bosses/slavic/bogatyrs/bogatyr.h"

namespace game {

class AlyoshaCont : public eng::ComponentOf<AlyoshaCont, Bogatyr> {
public:
    // Attack numbers. The dash and its strike follow the slam inside attack 1.
    static constexpr int kSlamDash = 1;   // "Attack_1": the slam, its dust
    static constexpr int kLeapBlade = 2;  // "Attack_2"
    static constexpr int kLightLine = 3;  // "Attack_3"
    static constexpr int kUltimate = 4;   // "Attack_Ult"
    static constexpr int kDash = 5;       // "Attack_1_1": the dash after the slam
    static constexpr int kDashStrike = 6;  // "Attack_1_2": the strike that ends the dash

    // The trio's thresholds of damage dealt to all three.
    static constexpr float kDragonAt = 1000, kIlyaAt = 3300;

    // Distances along x (units).
    static constexpr float kRunBand = 27;
    static constexpr float kNearReach = 30;
    static constexpr float kFarFrom = 42, kFarTo = 100;
    static constexpr float kChargeFrom = 250;
    static constexpr float kDashReach = 30;  // the dash strikes a hero this near ahead, or behind
    static constexpr float kStrikeNear = 50, kStrikeBehind = 90, kLeapNear = 50, kLineFar = 75;

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.9f, kChargeFactor = 2.5f, kDashFactor = 3.5f;
    static constexpr float kStrikeStep = 65, kStrikeLunge = 170;
    static constexpr float kLeapAim = 1.1f, kLeapMaxX = 100, kLeapRise = 100;
    static constexpr float kDiveAim = 1.6f, kDiveMaxX = 150, kDiveFall = 80;
    static constexpr float kLineStep1 = 110, kLineStep2 = 150, kLineStep3 = 50;
    static constexpr int kLineFlashes = 6;
    static constexpr float kLineSpacing = 12;

    // Waits.
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kChargeAfter = 3;  // x the stretched wait
    static constexpr float kFarFactor = 1.5f;
    static constexpr WaitStretch kStretch{2.25f, 3, 4};  // Dobrynya standing, Ilya, both

    // Intro clock (s since the level began).
    static constexpr float kWalkInAt = 1.75f, kIntroAttackAt = 3, kCamBackAt = 4.25f,
                           kStartAt = 5.25f;
    static constexpr float kIntroCamBack = 70, kIntroCamRise = 10;

    // The victory clock: the banner, then the end panel (s after the trio is beaten).
    static constexpr float kBannerAfter = 1, kEndPanelAfter = 7;

    static constexpr Shake kSlamShake{0.2f, 0.25f}, kLineShake{0.3f, 0.4f},
                           kStunShake{0.1f, 0.15f}, kDeadShake{0.15f, 0.25f};

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Dobrynya, Gorynych, Ilya;  // inactive at the start
    eng::ObjectRef StunDust, Blade, LightExp, AttackSlam;  // templates
    eng::SoundRef AttackSlamSound, BladeCast;

    // --- the trio's shared state ------------------------------------------------------------
    bool DobrynyaCalled = false, IlyaCalled = false;
    float AllDamage = 0;
    bool VICTORED = false;

    AlyoshaCont();

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void STUNNED_DUST();
    void DEAD_DUST(int numb) override;
    // The fight starts; the loop waits for the intro attack's end.
    void START_END() override;

    void start() override;

    AlyoshaCont* trio() const override { return const_cast<AlyoshaCont*>(this); }
    bool called() const override { return true; }

    // The trio's bodies (null when not set in the scene).
    Bogatyr* dobrynya() const;
    Bogatyr* ilya() const;
    class GorynychCont* gorynych() const;
    // The total dealt to the trio grew: the dragon and Ilya come in at their marks, both at
    // once when Alyosha has fallen.
    void callIn(bool alyoshaDown);
    void callIlya();

    // --- state for tests ---------------------------------------------------------------------
    bool started() const { return start_; }
    int introSteps() const { return startNumb; }
    bool dashing() const { return attacking(kDash); }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void loop(float dt) override { trioLoop(dt, kChargeAfter); }
    eng::Vec2 loopVelocity() const override;
    float effectiveWait() const override { return stretched(kStretch); }
    bool staggerImmune() const override {
        return attacking(kLeapBlade) || attacking(kUltimate);
    }
    void afterStagger() override { reengageTrio(3, 3); }
    void afterStun() override { reengageTrio(3, 3); }
    void callPartners() override;
    eng::Vec2 introCamPoint() const override;

private:
    float along() const { return rotateRight ? rangeToHero : -rangeToHero; }
    void introStep(float dt);
    void victory();
    void quest();
    void dashWatch();
    // One function per attack, given the clip's step.
    void slamDash(int step);
    void dashStrike(int step);
    void leapBlade(int step);
    void lightLine(int step);
    void link(int from, int to);

    bool start_ = false;
    float startTimer = 0;
    int startNumb = 0;
    bool walking_ = false;
    int DeadNumb = 0;
};

// Alyosha's ground sensor: the standard one; its body is `Alyosha`.
class AlyoshaGround : public eng::ComponentOf<AlyoshaGround, BossGround> {};

// The dragon: no health and no code of its own beyond bringing Dobrynya in. Its clips are its
// attacks (started by Dobrynya's triggers "Attack" and "Attack_2") and hold `attack` while it
// attacks.
class GorynychCont : public eng::ComponentOf<GorynychCont> {
public:
    eng::ObjectRef Dobrynya;
    bool attack = false;

    // The entry clip's event: Dobrynya's body comes into the fight.
    void StartDobrynya();
    // The trio is beaten: the dragon leaves, its blows and fire off.
    void leave();

    static void bind(eng::TypeRegistry& r);
};

}  // namespace game
