#pragma once
// A stationary fireball turret. It shoots while the hero is in range, and only its own
// fireball, parried back at it, puts it out for good.
#include <string_view>

#include "engine/reflect/field_traits.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Animator;
class Collider;
}  // namespace eng

namespace game {

class DragonHead : public eng::ComponentOf<DragonHead> {
public:
    // The reflected fireball takes exactly its template's name; nothing else hurts the head.
    static constexpr std::string_view kOwnParriedFireball = "DragonHeadFireballParry";
    static constexpr float kRangeLeft = -225;  // hero x minus head x at or above this: in range
    static constexpr float kShotPeriod = 4;    // seconds between shots
    static constexpr float kFirstWait = 3;     // timer start: the first shot comes 1 s in

    eng::ObjectRef hero;
    eng::ObjectRef fireball;       // template
    eng::ObjectRef firballSpawn;   // spawn point (content spelling)
    eng::ObjectRef fireballDestr;  // template of the turret's break effect
    eng::SoundRef fireballDestrSound;

    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;
    void SHOT_FIREBALL();

private:
    float timer = kFirstWait;
    eng::CRef<eng::Animator> ANIM;
};

}  // namespace game
