#pragma once
// A slime of the birch swamp: it hops out where a slime flask lands, toward the hero, a few
// hops, and is gone after its last landing, once it has hurt him, or when both the hut and the
// witch are dead. Only a slime the hero's weapon or missile kills counts toward the quest.
#include "combat/utility/landing_spawn.h"
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class SlimeCont : public eng::ComponentOf<SlimeCont>, public SlimeParents {
public:
    eng::ObjectRef hero, izba, baba;  // written by the flask that lands
    eng::ObjectRef Shadow, Hitbox;    // parts of the template; Hitbox carries its EnemyDamage
    int NumberOfJumps = 0, MaxJumps = 5;
    float VelX = 90, VelY = 35;
    bool NONGROUND = false;
    eng::SoundRef JumpSound, GroundSound;
    eng::ObjectRef GroundEffect;

    void JUMP();
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    void adoptSlime(eng::ObjectRef h, eng::ObjectRef hut, eng::ObjectRef witch) override;
    eng::ObjectRef slimeHitbox() const override { return Hitbox; }
    bool gone() const { return gone_; }

    static void bind(eng::TypeRegistry& r);

private:
    void play(const eng::SoundRef& clip);
    void vanish();  // its hitbox ended and the slime destroyed, once

    bool gone_ = false;  // two hero colliders in one step kill (and count) it once
};

}  // namespace game
