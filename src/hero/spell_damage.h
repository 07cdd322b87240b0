#pragma once
// The carrier of every hero missile: the rod's and the fists' spells, the thrown shield, the
// item missiles, and enemy missiles the hero sent back. The enemy hit intake reads its numbers
// and flags and calls Destr / EXPLOSIVE / ShieldRet; the ground ends it here.
#include <array>

#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class SpellDamage : public eng::ComponentOf<SpellDamage> {
public:
    // What ends the missile. none: it stays after a hit (and plays DamageSound); Destroy: the
    // ground or an enemy; OnlyEnemy: an enemy only; Explosive: bursts on the ground or an enemy.
    enum class missileType { none, Destroy, OnlyEnemy, Explosive };

    eng::ObjectRef Hero;  // set by whoever creates the copy
    float damage = 0, balanceDamage = 0;
    missileType MissileType = missileType::none;
    bool Strong = false;        // the strong damage text and the larger hit effect
    bool Cd = false;            // a hit arms the enemy's once-per-swing guard
    bool TextOnEnemyX = false;  // the damage text takes the enemy's damage point x ...
    bool TextOnEnemyY = false;  // ... or y instead of the missile's
    bool blockEnemyMissile = false;  // destroys enemy missiles it meets
    bool GefestWeight = false;       // a weight thrown back at the smith
    eng::SoundRef DamageSound, DestrSound;
    eng::ObjectRef DamageEffect;    // template shown at a hit
    eng::ObjectRef DestrEffect;     // template shown when destroyed; an explosive's blast
    eng::ObjectRef shieldReturning; // template of the returning shield (thrown shield only)

    void onTriggerEnter(eng::Collider& other) override;

    // Destroys the missile, with its effect and sound when it has an effect. Once only.
    void Destr();
    // Bursts: the blast (itself a hero missile) at the missile's placement, then Destr's end.
    // A missile already gone does not burst again, so one that meets the ground and an enemy
    // in the same step hurts once.
    void EXPLOSIVE();
    // Sends the returning shield from here toward the hero's hand, then Destr. Once only, but
    // also after Destr: the enemy side ends a thrown shield first and turns it back after, and
    // a shield that never came back would leave the hero without one for the scene.
    void ShieldRet();

private:
    bool o = false;         // destroyed once
    bool returned = false;  // the returning shield was sent
};


}  // namespace game

THEO_ENUM_NAMES(game::SpellDamage::missileType, "none", "Destroy", "OnlyEnemy", "Explosive");
