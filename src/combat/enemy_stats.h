#pragma once
// The enemy side of every hero hit. One per enemy body (each boss, each minion, the mirror
// image): its trigger hears the hero's weapon ("Weapon") and missiles ("Missile"), applies the
// hit with the attack-kind, stun, buff and block factors, shows the number, effect and sound,
// keeps the health and balance bars, marks a balance break at zero balance and then hands the
// applied hit to the body's controller (every HitReceiver on the object).
//
// healthChange is the one road by which any controller changes or refreshes health and
// balance: after it, health lies in 0..maxHealth once a health bar exists and balance in
// 0..maxBalance when a BalanceBar exists. An enemy without a BalanceBar has no balance at all:
// it never loses, regenerates or breaks it.
#include <string>

#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Collider;
class Slider;
class Text;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;

class EnemyStats : public eng::ComponentOf<EnemyStats> {
public:
    // Hit-sound and hit-effect family of the body.
    enum class dmgSoundType { blood, Strike, fire, poison, lightning };

    // Factors of the weapon road (the missile road takes only the stun and buff ones).
    static constexpr float kJumpBalance = 1.2f, kJumpDamage = 0.8f;
    static constexpr float kRollBalance = 0.8f, kRollDamage = 1.2f;
    static constexpr float kStrongBalance = 2.25f, kStrongDamage = 2;
    static constexpr float kStunnedDamage = 3;
    static constexpr float kBalanceBuff = 1.5f;
    static constexpr float kHitBuffDamage = 2;
    static constexpr float kBlockBalance = 0.5f;  // a blocked hit: no health damage, half balance
    static constexpr float kEasyHealth = 0.8f;    // maxHealth on the easy difficulty
    static constexpr float kStrongEffectScale = 1.75f;
    static constexpr float kTrailPerSecond = 0.2f;   // of the maximum, trailing bars
    static constexpr float kBalanceBarDrop = 2.25f;  // a floating balance bar sits this far lower

    eng::ObjectRef hero;
    float health = 0;
    float maxHealth = 0;
    float balance = 0;  // 0 is broken
    float maxBalance = 0;
    // Regeneration factor: balance grows by balance * baseBalanceRegen / 1000 per second, so
    // it is fastest near full and nil at zero (a stun's end refills it).
    float baseBalanceRegen = 0;
    eng::CRef<eng::Slider> HealthBar;      // the overlay's, or the floating bar once created
    eng::CRef<eng::Slider> HealthBarBack;  // trailing bar behind HealthBar
    eng::CRef<eng::Text> healthText;       // "health/max", optional
    eng::ObjectRef HealthBarPosition;      // where a floating bar is created and kept
    eng::CRef<eng::Slider> BalanceBar;     // optional: without it the body has no balance
    eng::CRef<eng::Slider> BalanceBarBack;
    eng::CRef<eng::Text> balanceText;      // shows the maximum balance only
    eng::ObjectRef BalanceBreakParent;     // anchor of the balance-break pop-up
    dmgSoundType SoundDamage = dmgSoundType::blood;
    eng::ObjectRef DamagePosition;         // numbers of some missiles snap to its x or y
    bool stunned = false;  // balance broken and not yet restored
    bool block = false;    // blocking: no health damage, half balance damage
    bool dmgCd = false;    // once-per-swing guard: the current swing already hit

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    // Adds the changes, clamps, refreshes bars and texts, starts the trailing bars, and makes
    // the floating bar on first use. healthChange(0, 0) only refreshes.
    void healthChange(float change, float balChange);
    // Hands an applied hit to the controller(s) on this object.
    void EnemyAgr(float Damage, float Balance, bool anyBool);
    // The weapon road and the missile road (steps of the contact handler, public for tests).
    void damage(float dmg, float blnce, int dmgType);
    void missileDamage(eng::Object& MissileObj, float dmg, float blnce, bool CD, bool anyBool);

    // Hit kind of a weapon hit by the equipped weapon kind (0..5: Sword .. Fists):
    // Sword 1, GreatSword 2, Shield 3, Halberd 4, Rod 0, Fists 6.
    static int hitKindOf(int weaponKind);
    // "-" and the damage rounded to the nearest whole number, a half to the even neighbour.
    static std::string damageText(float dmg);
    // Whole number of a shown value, by the same rounding.
    static std::string wholeText(float v);

    // The balance break's pop-up (a copy of the overlay's balanceBreakObj at
    // BalanceBreakParent) and the hero's BalanceBreakSound. A controller's parry road uses it.
    void balanceBreakPopUp();
    // The body has a balance at all (a BalanceBar).
    bool hasBalance() const { return static_cast<bool>(BalanceBar); }

    bool healthTrailDraining() const { return healthSliderBackRes; }
    bool balanceTrailDraining() const { return balanceSliderBackRes; }
    HeroController* heroController() const { return HC.get(); }

private:
    void cacheHero();
    void checkBalanceBreak();
    void consumeHitBuff();
    // A copy of the number template at `at` under the parent of WorldCanvasSpawnParent.
    void showNumber(const eng::ObjectRef& tmpl, eng::Vec3 at, float dmg);
    eng::Object* spawnEffect(const eng::ObjectRef& tmpl, eng::Vec3 at);
    void playSound(eng::SoundRef clip);
    void makeFloatingBar();
    void refreshBar(eng::Slider* bar, eng::Slider* back, float& value, float max, bool& draining);
    void drainTrail(eng::Slider* back, float value, float max, bool& draining, float dt);

    bool healthSliderBackRes = false;   // the trailing health bar is draining
    bool balanceSliderBackRes = false;  // the trailing balance bar is draining
    bool startHealthBarCheck = false;   // started, or a health bar was seen
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
};

// The floating health (or balance) bar of an enemy that has no bar on the overlay. It follows
// the enemy's HealthBarPosition and goes (or hides, with DontDestroy) once the enemy is gone
// or dead.
class barEnemy : public eng::ComponentOf<barEnemy> {
public:
    eng::ObjectRef enemy;
    eng::ObjectRef healthBarBack;  // child holding the trailing bar's slider
    bool balanceBar = false;       // sits 2.25 below HealthBarPosition
    bool DontDestroy = false;      // hide instead of destroy

    void start() override;
    void update() override;

private:
    void follow();
};

// Marks an enemy's head part for content; carries nothing and does nothing.
class EnemyHead : public eng::ComponentOf<EnemyHead> {};

void bindEnemyStats(eng::TypeRegistry& r);

}  // namespace game

THEO_ENUM_NAMES(game::EnemyStats::dmgSoundType, "blood", "Strike", "fire", "poison", "lightning");
