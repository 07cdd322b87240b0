#pragma once
// One weapon kind of the hero: its numbers, its models in the hero's hands and its HUD icons.
// Each kind is a weapon object under the hero; the one whose id the settings store holds under
// "Weapon" equips itself when the scene starts, otherwise the scene's own weapon stays.
#include "engine/reflect/field_traits.h"
#include "engine/scene/world.h"

namespace eng {
class Image;
class TypeRegistry;
}  // namespace eng

namespace game {

class HeroController;
class HeroStats;

// Weapon ids, also the hero's animation float "WeaponType". The float reads 6 while the shield
// is thrown and 7 while the shield takes a blow; neither is a weapon of its own.
namespace weapon_id {
constexpr int kSword = 1;
constexpr int kGreatSword = 2;
constexpr int kShield = 3;
constexpr int kHalberd = 4;
constexpr int kRod = 5;
constexpr int kFists = 6;
constexpr int kShieldBlow = 7;
constexpr bool valid(int id) { return id >= kSword && id <= kFists; }
}  // namespace weapon_id

class WeaponScript : public eng::ComponentOf<WeaponScript> {
public:
    eng::ObjectRef hero;
    eng::ObjectRef WeaponInHand_R, WeaponInHand_L;  // the left may be absent
    eng::ObjectRef DmgPos;    // where enemy hit effects of this weapon appear
    eng::ObjectRef parryPos;  // where parry and block sparks appear
    int WeaponID = weapon_id::kSword;
    float Damage = 0;   // per hit
    float Balance = 0;  // balance damage per hit; also the base of a parry's balance damage
    float LightStamina = 0, StrongStamina = 0;  // price of a light and a strong attack
    float WeaponSkillCooldown = 0;              // s
    eng::CRef<eng::Image> weaponIconInCanvas, skillIconInCanvas;
    eng::SpriteRef weaponIcon, skillIcon;

    void start() override;

    // Shows or hides this weapon's hand models (the left one only when present).
    void showInHands(bool on) const;
    // This weapon becomes the one `hero` holds: the old one leaves his hands, this one shows
    // in them, his weapon kind and the float "WeaponType" follow, the HUD shows its icons.
    void takeInHand(eng::Object& hero);

private:
    eng::CRef<HeroController> HC;
    eng::CRef<HeroStats> HS;
};


}  // namespace game
