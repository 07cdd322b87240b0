#pragma once
// Every enemy hitbox, missile, explosion and hazard that can hurt the hero: one EnemyDamage on
// a trigger tagged "EnemyDamage". The hero's hurtbox reads its numbers and flags to apply a
// hit; this component scales them by the difficulty, handles what destroys it (the ground,
// marked platforms, hero missiles, the missile-destroying zone) and the parry and block road,
// when the hero's parry collider ("Parry") touches it while the hero parries or blocks. A
// parryable missile goes back as its ParriedMissile copy, or, with none, is knocked away; a
// parried blow, its owner's listed hitboxes and a spawned one alike, hurts no more that swing.
//
// Whoever creates one of these hands it the hero (spawnWithHero below does it for a copy).
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;

class EnemyDamage : public eng::ComponentOf<EnemyDamage> {
public:
    // Knock-back kind of the hit on the hero.
    enum class DmgType { Back, StrongBack, Toss, Knock };
    // What destroys the missile: none nothing here; Destroy the ground and the hero; OnlyHero
    // the hero; OnlyGround the ground. Destruction by the hero is the hurtbox's.
    enum class MissileType { none, Destroy, OnlyHero, OnlyGround };

    static constexpr float kEasyDamage = 0.8f;
    static constexpr float kEasyStamina = 0.9f;  // only below kAllStamina
    static constexpr float kAllStamina = 100;    // this much or more takes all the hero's stamina
    static constexpr float kParryBalance = 1.5f; // a true parry: weapon balance x this
    static constexpr float kBlockBalance = 0.5f; // a shield block: weapon balance x this
    static constexpr float kBuffBalance = 1.5f;  // either, under the balance buff
    static constexpr int kLightballRing = 12;    // copies of ThorLghtball, 30 degrees apart
    static constexpr float kSparkY = -200;       // height of the zone's two sparks

    eng::ObjectRef hero;
    float Damage = 0;
    float StaminaDamage = 0;  // paid by the hero when parried or blocked
    DmgType dType = DmgType::Back;
    bool DamageOnRoll = false;  // lands even in the roll's invulnerable frames
    eng::SoundRef DamageSound;
    float PushX = 60, PushY = 0;  // knock-back speeds, units/s
    bool CanParry = false;
    bool Parried = false;  // parried or blocked this swing; cleared whenever enabled
    float PlusParryVelocity = 0;  // extra push of the hero's parry slide
    bool CanBlock = true;
    eng::ObjectRef Enemy;         // the boss owning this melee hitbox; empty for missiles
    bool HitboxRangePos = false;  // the facing test uses this hitbox instead of Enemy
    eng::ObjectRef ParriedMissile;  // template reflected by a parry
    float ParriedVelocityX = 0, ParriedVelocityY = 0;  // x signed by the hero's facing
    bool NotDestr = false;  // Destr never destroys it; no shield return either
    MissileType missileType = MissileType::none;
    eng::ObjectRef MissileDestrEffect;
    eng::SoundRef MissileDestrSound;
    eng::ObjectRef ExplosiveEffect;  // a template carrying its own EnemyDamage
    bool ReverseControl = false;
    eng::ObjectRef Gefest;  // the smith's object, read by his falling weights
    bool PlatformMissileDestr = false;
    bool AresShieldReturning = false;  // the shield on its way back: parry or block only marks it
    bool RazaZureMissile = false;      // a parried copy counts for the missile quest
    bool Scarab = false;
    bool missileDestrZone = false;
    eng::ObjectRef ZeusSpark;       // template made twice by the missile-destroying zone
    eng::ObjectRef ZeusSparkSpawn;  // its x is where the sparks appear
    eng::ObjectRef ThorLghtball;    // template made as a ring when this hits the ground

    void start() override;
    void onEnable() override;
    void onTriggerEnter(eng::Collider& other) override;

    // Destroys the object once, with its explosion, effect and sound. Does nothing with
    // NotDestr or when already done.
    void Destr();
    bool destroyedOnce() const { return o; }

    // The facing test: the hero (at heroX, facing right or not) faces refX. Equal x passes.
    static bool facing(float heroX, bool heroRight, float refX);

private:
    // Destr, telling whether it took effect now.
    bool destroyNow();
    void parryRoad();
    bool meleeParry(HeroController& hc, float weaponKind);
    bool missileParry(HeroController& hc, float weaponKind);
    bool missileBlock(HeroController& hc, float weaponKind);
    bool shieldParry(HeroController& hc, float weaponKind);
    bool knockAway(HeroController& hc, float weaponKind);
    // The hero's parry or block feedback with this missile's slide push and stamina price.
    void feedback(HeroController& hc, bool trueParry);
    void lightballRing();

    bool o = false;  // already destroyed by Destr
};

// A moving emitter: spawns its missile template every SpawnCycle seconds while it travels
// along its right axis, destroyed at one arena edge.
class EnemyDamageSpawner : public eng::ComponentOf<EnemyDamageSpawner> {
public:
    eng::ObjectRef hero;
    eng::ObjectRef missile;  // template
    float speed = 0;         // units/s
    float SpawnCycle = 1;    // s
    eng::SoundRef missileSpawn;
    bool startSpawn = false;  // the first missile comes at once
    bool rightDestr = false;  // the right edge ("EnemyDecor_2") ends it; else the left (the
                              // edge it is heading for ends it too)
    float size = 1;
    bool ThorExp = false;  // scale each copy by size

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;

private:
    float timer = 0;
};

// A zone that removes the missiles marked for it (and turns some into two sparks).
class MissileDestroyZone : public eng::ComponentOf<MissileDestroyZone> {
public:
    void onTriggerEnter(eng::Collider& other) override;
};

// A spawn that hands over the hero: a copy of `tmpl` at `pos`, `rot` whose every damaging part
// gets `hero` (handHero).
eng::Object& spawnWithHero(eng::World& w, const eng::Object& tmpl, const eng::Vec3& pos,
                           const eng::Quat& rot, const eng::ObjectRef& hero);
// The hand-over for a copy made some other way: every EnemyDamage and EnemyDamageSpawner of the
// copy, on its root and under it (triple arrows, a wave's children, an ultimate's several
// hitboxes, fireball groups), and of every object a LinkToObjects in it links (Obj_1..Obj_15),
// with what lies under those; the relays that voice and aim them (playSoundEvent,
// LookAtMissile, PlaySoundCycle) get the hero as well.
void handHero(eng::Object& copy, const eng::ObjectRef& hero);

void bindEnemyDamage(eng::TypeRegistry& r);

}  // namespace game

THEO_ENUM_NAMES(game::EnemyDamage::DmgType, "Back", "StrongBack", "Toss", "Knock");
THEO_ENUM_NAMES(game::EnemyDamage::MissileType, "none", "Destroy", "OnlyHero", "OnlyGround");
