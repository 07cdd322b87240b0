#pragma once
// The walking hut of the birch swamp, its slimes and the witch it brings in: the hut on the
// boss skeleton.
//
// The hut opens the fight alone. Hero hits never stagger it: they wear its balance (and its
// health, unless its hit intake blocks) and a hit or parry that empties either stuns it. Each
// stun takes a third of its health in STUN_DUST and raises its stage; it dies at the DEAD_CHECK
// of the stun that empties it (and, should a hit after that check have emptied it, at the
// stun's end). Near the hero it slams, charges or jumps to stomp on him; from 38 to 100 it
// stomps, throws single flasks or runs at him. On its own clock it throws volleys of fire,
// purple and slime flasks, more at each stage. At a third of its health the witch steps in;
// whoever of the two falls last awards the stars. Slimes hop out of the slime flasks, and
// those the hero kills with his weapon or a missile count toward the quest.
//
// Files: hut.cpp (shape, loop, volleys, landings, binding), hut_attacks.cpp (attacks, flasks,
// follow-ups, end of an attack), hut_reactions.cpp (hit model, stun events, the witch's
// entry, the end of the level, the quest).
#include "combat/boss/boss_controller.h"
#include "combat/boss/quest_counter.h"
#include "combat/utility/landing_spawn.h"

namespace game {

class BabaCont;

class IzbaCont : public eng::ComponentOf<IzbaCont, ParryableBoss>, public SlimeHome {
public:
    // Attack numbers. The stomp's landing, the single throw and the back jump's landing are
    // attacks of their own, each with its bool.
    static constexpr int kSlam = 1;
    static constexpr int kCharge = 2;
    static constexpr int kStomp = 3;      // the rise and the fall onto the hero's x
    static constexpr int kThrow = 4;      // one fire, one purple and one slime flask
    static constexpr int kStompLand = 5;  // "Attack_3_1"
    static constexpr int kBackJump = 10;
    static constexpr int kGrounding = 11;  // the back jump's landing

    // Distances along x (units).
    static constexpr float kRunBand = 23;
    static constexpr float kNearReach = 27;
    static constexpr float kFarFrom = 38, kFarTo = 100;
    static constexpr float kChargeBeyond = 180;
    static constexpr float kVolleyFront = 30;   // a volley waits for a hero in front beyond this
    static constexpr float kChainNear = 50;     // a follow-up's near reach ...
    static constexpr float kChainFarFrom = 55;  // ... and its far band, to kFarTo
    static constexpr float kWalkAfterOff = 60;  // an attack ending farther than this: it walks
    static constexpr float kStunReach = 50;     // after a stun a hero this near is struck at once
    static constexpr float kWitchBeside = 30;   // the witch steps in this far ahead of it

    // Speeds, units/s.
    static constexpr float kBackOffFactor = 0.65f, kFastRunFactor = 2;
    static constexpr float kChargePush = 100;
    static constexpr float kStompRise = 500, kStompFall = 600, kStompHeight = 140;
    static constexpr float kBackJumpX = 115, kBackJumpY = 50;
    static constexpr float kStunAirFall = 100;

    // Waits (s) and chances.
    static constexpr float kBackOffWaitDivisor = 1.6f;
    static constexpr float kRunOutAfter = 4;  // x cooldownDuration: it runs at the hero
    static constexpr float kFarFactor = 1.75f;
    static constexpr float kStage3WitchFactor = 1.5f;  // its pauses in stage 3 while she stands
    static constexpr float kChainTimeBack = 0.75f;     // a follow-up sets the volley clock back
    static constexpr float kOffTimeBack = 1.25f;       // so does an attack's end
    static constexpr int kChainChance1 = 40, kChainChance23 = 60;  // out of 100, by stage
    static constexpr int kMaxCombo = 3;
    static constexpr float kStageWaitDivisor = 1.15f, kStageVolleyDivisor = 1.125f;
    static constexpr float kEndPanelAfter = 6;  // s from its death as the last to the panel

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };
    static constexpr Shake kSlamShake{0.6f, 0.8f}, kStompShake{0.6f, 0.8f};
    static constexpr Shake kBackJumpShake{0.5f, 0.7f}, kStunShake{1, 1.25f};
    static constexpr Shake kDeadDustShake{0.25f, 0.6f};
    static constexpr float kStompDustScale = 1.6f, kBackJumpDustScale = 1.2f;

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef Baba, IzbaHouseFront;
    eng::ObjectRef SpawnPos, colbSpawn;
    eng::ObjectRef FireColb, PurpleColb, SlimeColb;  // flask templates
    eng::ObjectRef Attack_1_Dust, StunDust;          // compound: Obj_1 hurts
    eng::ObjectRef StompMark;  // template: the floor mark where the stomp will come down
    eng::SoundRef JumpSound, SlamSound;
    float TimeAttackMin = 4, TimeAttackMax = 6;  // s between volleys
    int NeedSlimeKills = 20;

    // --- run-time state (public for sensors, the witch, the slimes and tests) -------------
    bool attack_3_NONGROUND = false, BackJump_NONGROUND = false;
    float TimeAttack = 0, TimeAttackTimer = 0;
    bool DeadEND = false;

    IzbaCont();

    void start() override;
    void created() override;

    // --- animation events ------------------------------------------------------------------
    void ATTACK(int numb) override;
    void ATTACK_ACTION(int number);
    void ATTACK_AFTER();
    void ATTACK_OFF() override;
    void STUN_DUST();
    void DEAD_CHECK();
    void DEAD_DUST(int numb);  // the number is the clip's and unused
    void START_END() override;
    void STEP_SOUND() override;

    // A slime the hero killed (each slime calls it once).
    void SLIME_KILL();
    int slimeKills() const { return quest_.count; }

    BabaCont* witch() const;
    bool witchDown() const;  // she is dead (a hut without a witch counts her so)
    bool started() const { return started_; }
    eng::ObjectRef slimeWitch() const override { return Baba; }

    static void bind(eng::TypeRegistry& r);

protected:
    void perFrame() override;
    void onAttack(int numb) override;
    void onStopAction() override;
    float effectiveWait() const override;
    // The end of a stun: back to the fight, or death if a hit after DEAD_CHECK emptied it.
    void afterStun() override;
    // The standard intake of a body that never staggers; a stun by a hit also takes its box
    // collider off until the stun ends.
    void DMG(float Damage, float Balance, bool weight) override;

private:
    float along() const { return rotateRight ? rangeToHero : -rangeToHero; }
    void volleyClock(float dt);
    void volley(int row);
    void landings();
    void stompLanding();
    void backJumpLanding();
    void witchEnters();
    void endOfLevel();

    // Attacks (hut_attacks.cpp).
    void slam();
    void stomp(int step);
    void singleThrow(int step);
    void backJump(int step);
    bool followUp();
    int nearFollowUp(bool fromGrounding);

    // Spawns.
    eng::Object* dust(const eng::ObjectRef& tmpl, const eng::Vec3& at, float scale, bool hurts);
    // A flask from `tmpl` at `at` with the hut's rotation, thrown with an x drawn from
    // [xLo, xHi) toward the facing side and a y from [yLo, yHi).
    void flask(const eng::ObjectRef& tmpl, const eng::Vec3& at, int xLo, int xHi, int yLo, int yHi);
    void throwSounds();
    void shake(Shake s);
    void bodyCollider(bool on);
    eng::Vec3 pointOr(const eng::ObjectRef& p) const;

    float stompX_ = 0;      // where the stomp comes down: the hero's x as the hut leapt
    bool started_ = false;  // START_END came: the hero has control, the volleys may fly
    QuestCounter quest_;
};

// The hut's ground sensor: the standard one, with no landing dust or sound.
class IzbaGround : public eng::ComponentOf<IzbaGround, BossGround> {};

// The hut's arena-edge sensor: it has no wall trigger of its own.
class IzbaWallCheck : public eng::ComponentOf<IzbaWallCheck, BossWall> {};

}  // namespace game
