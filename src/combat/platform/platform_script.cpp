/*
 * Switches the platform's solid part each update by the hero's height over it, then tries the
 * ledge grab. The trigger callbacks feed that grab through CliffReady and pass the hero's coming
 * and going to the optional watcher.
 */
#include "combat/platform/platform_script.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "hero/hero_controller.h"

namespace game {

void PlatformScript::start() {
    if (hero) HC = hero->get<HeroController>();
}

void PlatformScript::update() {
    if (!hero || !ColliderObj) return;
    r = hero->position().y - ColliderObj->position().y;
    bool dropping = HC && HC->OnPlatDown;
    // Between the two marks the solid keeps its state, so a hero standing on it stays up.
    if (r >= kSolidAbove) ColliderObj->setActive(true);
    // Tested second so that dropping wins: at r = 2 with OnPlatDown set, the solid goes on and
    // then off again.
    if (r <= kPassBelow || dropping) ColliderObj->setActive(false);

    if (CliffReady && r <= kLedgeReach && HC && (HC->cliffing || HC->cliffingHold)) {
        CliffReady = false;
        eng::Vec3 p = hero->position();
        eng::Vec2 to{p.x, object().position().y};
        if (auto* rb = hero->get<eng::Rigidbody2D>()) {
            rb->teleport(to);
            rb->setVelocity({0, 0});
        } else {
            hero->setPosition(eng::Vec3(to, 0));
        }
        // A grab needs r at -21 or lower, where the height test above has just switched the solid
        // off, so it must come back on to carry him.
        ColliderObj->setActive(true);
        HC->SNEAK_LOCK(kLedgeClimbLock);
    }
}

void PlatformScript::onTriggerStay(eng::Collider& other) {
    if (!other.object().compareTag("Hero")) return;
    CliffReady = true;
    report(PlatformParent);
}

void PlatformScript::onTriggerExit(eng::Collider& other) {
    if (!other.object().compareTag("Hero")) return;
    CliffReady = false;
    report({});
}

void PlatformScript::report(eng::ObjectRef group) {
    if (!Ra) return;
    if (auto* watcher = Ra->get<PlatformWatcher>()) watcher->setCurrentPlatform(group);
}

}  // namespace game
