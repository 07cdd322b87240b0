#pragma once
// What the three bogatyrs of the crossroads share, on the boss skeleton: the damage they take
// together (which calls the partners in), the wait stretched while partners stand, the dragon
// overhead that holds their attacks back, the single combo link allowed only to a bogatyr
// fighting alone, the fall and the rise with a fifth of his health, and the re-engage after a
// stagger or stun. Alyosha (alyosha.h) is the master of the level: he holds the trio's shared
// state, calls the partners in and decides the victory and the quest; Dobrynya (dobrynya.h)
// and Ilya (ilya.h) read it through their `Alyosha` link.
//
// Each bogatyr lists his partners in the order of his stretch row: Alyosha [Dobrynya, Ilya],
// Dobrynya [Alyosha, Ilya], Ilya [Alyosha, Dobrynya].
#include "combat/boss/boss_controller.h"

namespace game {

class AlyoshaCont;

class Bogatyr : public ParryableBoss {
public:
    // They move in their loop by its steps alone: a push their clips left on the body (the
    // shield's slide, a lunge's thrust) is spent there rather than cancel the walk for good.
    Bogatyr() { spendsLeftoverPush = true; }

    // A risen bogatyr stands with these shares of his maximum health and balance.
    static constexpr float kRiseHealth = 0.2f, kRiseBalance = 1.0f / 3;
    // The re-engage after a stagger or stun: this chance (of 100) of an attack at once for a
    // hero within kReengageReach.
    static constexpr int kReengageChance = 75;
    static constexpr float kReengageReach = 55;

    // Camera shakes: strength and seconds.
    struct Shake {
        float strong, time;
    };

    // --- scene data ------------------------------------------------------------------------
    eng::ObjectRef SpawnPos;   // where his effects appear
    eng::ObjectRef StartDust;  // shown by the entry of a bogatyr who joins mid-fight
    eng::SoundRef JumpSound, SlamSound;

    // --- the trio --------------------------------------------------------------------------
    // The master of the level (Alyosha's controller; Alyosha himself answers his own).
    virtual AlyoshaCont* trio() const = 0;
    // Brought into the fight: Alyosha always, the others once called.
    virtual bool called() const = 0;
    // Called and not down: a fallen bogatyr counts as down until he is fully up again.
    bool stands() const { return called() && !Dead; }
    bool Rise() const { return rising(); }
    // The wait the loop compares with now (stretched by the partners who stand).
    float waitNow() const { return effectiveWait(); }
    // The dragon performs an attack: no band attack starts meanwhile.
    bool dragonAttacking() const;

    // The death clip's two events: 0 he begins to rise (hits land again at health 1), or, the
    // trio being beaten, his machine stops and he stays down; 1 he stands with a fifth of his
    // health and a third of his balance.
    void RISE(int numb);
    // The entry clip's landing: the dust shown, the slam heard, the camera shaken.
    void START_DUST();
    static constexpr Shake kEntryShake{0.7f, 0.75f};
    // The dust of his fall.
    virtual void DEAD_DUST(int numb) = 0;

    // Adds the damage to the trio's total, calls the partners it brings (the boss's own share),
    // then the standard reaction (a hit while he rises fells him again).
    void DMG(float Damage, float Balance, bool weight) override;

protected:
    // Partner i (0 or 1 of his row) stands.
    bool partnerUp(size_t i) const;
    // No partner stands: only then may he link one attack into another.
    bool alone() const { return !partnerUp(0) && !partnerUp(1); }
    // The wait stretched by the partners who stand, by his row's factors.
    float stretched(const WaitStretch& s) const;
    // The skeleton's loop, with its switch to a charge after `chargeAfter` waits held back
    // while the dragon attacks (the charge by distance is not).
    void trioLoop(float dt, float chargeAfter);
    // Back to the fight after a stagger or stun: face the hero, a run type of the first `kinds`
    // and its wait, the ultimate when due; then, three times in four, an attack 1..`attacks`
    // at once for a hero within kReengageReach; else the loop.
    void reengageTrio(int kinds, int attacks);

    // His share of the partner calls, from the trio's new total (Dobrynya calls Ilya).
    virtual void callPartners() {}
    // Bands and the wait switch are the skeleton's; the dragon gates every band attack.
    bool choiceOpen() const override { return !dragonAttacking(); }
    // A fall leaves his ultimate (or his dragon's attacks) unused for good.
    void onDeath() override;
    virtual void onFall() {}

    eng::Vec3 pointOr(const eng::ObjectRef& p) const { return p ? p->position() : object().position(); }
    void shake(Shake s);
    void push(eng::Vec2 v);
    // The hitbox `i` of his list was parried in its last swing.
    bool swingParried(size_t i) const;
    // A spawned copy's damaging part: its first linked object.
    static eng::Object* damagingPart(eng::Object* copy);
};

}  // namespace game
