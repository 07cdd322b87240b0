#pragma once
// One-way platforms (layer 12). The platform's solid part is switched on once the hero is above
// it and off while he is below or dropping through; hanging below its edge with "up" held grabs
// the ledge. A fight that cares where the hero stands listens through PlatformWatcher.
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
}

namespace game {

class HeroController;

// Told which platform group the hero stands in (empty when he leaves it). Implemented by a
// fight's controller; the platform knows no fight.
class PlatformWatcher {
public:
    virtual ~PlatformWatcher() = default;
    virtual void setCurrentPlatform(eng::ObjectRef platformGroup) = 0;
};

class PlatformScript : public eng::ComponentOf<PlatformScript> {
public:
    static constexpr int kLayer = 12;           // the layer one-way platforms sit on
    static constexpr float kSolidAbove = 1.5f;  // hero this far above the top: solid
    static constexpr float kPassBelow = -0.5f;  // this far below: passes through
    static constexpr float kLedgeReach = -21;   // hanging this far below can grab the ledge
    static constexpr int kLedgeClimbLock = 5;   // SNEAK_LOCK kind of the ledge climb

    eng::ObjectRef hero;
    eng::ObjectRef ColliderObj;     // the platform's solid collider object
    bool CliffReady = false;        // the hero is inside the platform's ledge trigger
    eng::ObjectRef Ra;              // optional: the watcher (a PlatformWatcher) told of the hero
    eng::ObjectRef PlatformParent;  // the platform group reported to the watcher

    void start() override;
    void update() override;
    void onTriggerStay(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    void report(eng::ObjectRef group);
    eng::CRef<HeroController> HC;
    float r = 0;  // hero y minus ColliderObj y
};

}  // namespace game
