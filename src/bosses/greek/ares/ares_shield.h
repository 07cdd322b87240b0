#pragma once
// Ares's shield in flight. Thrown (`Return` false), it flies straight along its right axis
// (his facing) until it meets the floor, the hero, the hero's parry or block (the hit exchange
// calls ShieldRet) or the arena's edge ahead of it, or has flown kMaxFlight; then a returning
// copy (`Return` true) homes on the shield on his arm and, arriving, hands it back through
// SHIELD_RETURN, staggering him when the thrown one was parried with a weapon.
//
// The returning copy's hurting part is its child `ShieldEnemyDamage`, apart from this
// component, so the hit exchange never ends a returning copy.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "hero/hero_hooks.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class AresCont;

class AresShield : public eng::ComponentOf<AresShield>, public ShieldReturnHook {
public:
    static constexpr float kArrives = 2;    // the returning copy lands this close to his arm
    static constexpr float kMaxFlight = 3;  // s: a thrown shield that met nothing turns back

    bool Return = false;
    eng::ObjectRef Ares;  // set by whoever spawns it
    eng::ObjectRef hero;  // set by whoever spawns it
    float speed = 0;      // units/s
    eng::ObjectRef DestrEffect;          // template, where a flight ends
    eng::SoundRef DestrSound;
    eng::ObjectRef ShieldReturnMissile;  // template of the returning copy
    eng::ObjectRef ShieldEnemyDamage;    // the returning copy's hurting child
    bool stunnedShield = false;          // the returning copy staggers him on arrival

    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    // The thrown shield turns back: `stnd` when a weapon parried it. Once; it is then gone.
    void ShieldRet(bool stnd) override;

    static void bind(eng::TypeRegistry& r);

private:
    AresCont* owner() const;
    eng::Object* target() const;  // the shield on his arm
    void effectAt(const eng::Vec3& at);

    float flight_ = 0;
    bool ended_ = false;
};

}  // namespace game
