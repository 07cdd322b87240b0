#pragma once
// The hub's secret wall and the gold behind it. Two objects carry this component: the wall
// (`itsWall`), which a weapon or a missile breaks (never the hero's body), and the gold pickup
// it uncovers, worth 1000 once.
//
// The store remembers both steps: "SecretGold" 1 once the wall is broken, "SecretGoldTaken" 1
// once the gold is paid (in the same save as the gold itself). A wall broken in a visit that
// ended before the gold was picked up shows its gold again on the next visit, so the reward is
// neither lost nor paid twice.
#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
class TypeRegistry;
}  // namespace eng

namespace game {

class SecretGold : public eng::ComponentOf<SecretGold> {
public:
    static constexpr int kReward = 1000;

    bool itsWall = false;  // the wall; false: the gold pickup
    eng::ObjectRef hero;
    eng::ObjectRef gold;   // the pickup, hidden until the wall breaks
    eng::ObjectRef Destr;  // the breaking effect
    // The wall's broken look: its sprite renderer shows this (enabled) once broken; none keeps
    // the renderer's own sprite.
    eng::SpriteRef brokenSprite;

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    bool broken() const { return broken_; }
    bool taken() const { return taken_; }

private:
    void breakWall();
    void takeGold();
    void showBroken();

    bool broken_ = false;
    bool taken_ = false;
};

void bindSecretGold(eng::TypeRegistry& r);

}  // namespace game
