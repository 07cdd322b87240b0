/*
 * Starts the mirror-image fight at the first contact tagged "Hero", then destroys its own object
 * even when no controller was found to start.
 */
#include "combat/mirror/doppelganger_agr.h"

#include "combat/mirror/doppelganger_cont.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace game {

void DoppelgangerAgr::onTriggerEnter(eng::Collider& other) {
    if (fired_ || !other.object().compareTag("Hero")) return;
    fired_ = true;
    if (boss)
        if (auto* dc = boss->get<DoppelgangerCont>()) dc->AGR();
    world().destroy(&object());
}

}  // namespace game
