#pragma once
// The zone in front of the stone barrier: the hero walking in starts the mirror-image fight,
// once (the zone removes itself).
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace eng {
class Collider;
}

namespace game {

class DoppelgangerAgr : public eng::ComponentOf<DoppelgangerAgr> {
public:
    eng::ObjectRef boss;  // the mirror image (carries DoppelgangerCont)

    void onTriggerEnter(eng::Collider& other) override;

private:
    bool fired_ = false;  // a second contact in the same step must not start it twice
};

}  // namespace game
