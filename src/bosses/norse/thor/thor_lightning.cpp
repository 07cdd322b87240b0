// The sweeping lightning of Thor's ultimate.
#include "bosses/norse/thor/thor.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type.h"

namespace game {

void ThorLightningUlt::fixedUpdate() {
    if (!Fallen) return;
    object().translate(object().right() * (speed * world().time().deltaTime));
}

void ThorLightningUlt::update() {
    const float dt = world().time().deltaTime;
    if (!Fallen) {
        if (Stopped) {
            // Stopped before it fell: nothing comes down, and it goes as a fallen one would.
            Timer += dt;
            if (Timer >= kGoneAfter) world().destroy(&object());
            return;
        }
        MarkTimer += dt;
        if (MarkTimer < MarkTime) return;
        fall();
    }
    // The turning points stand either side of the arena anchor, wherever the arena is built.
    float mid = anchor ? anchor->position().x : 0;
    float x = object().position().x;
    if (Right && x >= mid + sweep)
        turn(false);
    else if (!Right && x <= mid - sweep)
        turn(true);

    Timer += dt;
    if (Timer >= LifeTime + kHitboxesOffAfter) hitboxesOff();
    if (Timer >= LifeTime + kGoneAfter) world().destroy(&object());
}

void ThorLightningUlt::turn(bool right) {
    Right = right;
    // The clip shows the turn ("ToRight"); the axis it runs along is turned here, so the sweep
    // holds even for a machine without that clip.
    if (auto* a = object().get<eng::Animator>()) {
        a->setEnabled(true);
        if (a->hasParameter("ToRight")) a->setBool("ToRight", right);
    }
    object().setEuler({0, right ? 0.0f : 180.0f, 0});
}

void ThorLightningUlt::fall() {
    Fallen = true;
    if (mark) mark->setActive(false);
    for (const eng::ObjectRef& l : Lightnings)
        if (l) l->setActive(true);
    for (const eng::ObjectRef* h : {&hitbox_1, &hitbox_2})
        if (*h)
            if (auto* c = (*h)->get<eng::Collider>()) c->setEnabled(true);
}

void ThorLightningUlt::hitboxesOff() {
    for (const eng::ObjectRef* h : {&hitbox_1, &hitbox_2})
        if (*h && (*h)->activeSelf()) (*h)->setActive(false);
}

void ThorLightningUlt::stop() {
    for (const eng::ObjectRef& l : Lightnings)
        if (l)
            if (auto* a = l->get<eng::Animator>(); a && a->hasParameter("Stop"))
                a->setBool("Stop", true);
    hitboxesOff();
    if (mark) mark->setActive(false);
    Stopped = true;  // a bolt still to fall never does
    speed = 0;  // it stays where it is while its lightnings die away
}

void ThorLightningUlt::bind(eng::TypeRegistry& r) {
    using L = ThorLightningUlt;
    r.add<L>("ThorLightningUlt")
        .field("speed", &L::speed)
        .field("Right", &L::Right)
        .field("LifeTime", &L::LifeTime)
        .field("sweep", &L::sweep)
        .field("MarkTime", &L::MarkTime)
        .field("anchor", &L::anchor)
        .field("mark", &L::mark)
        .field("hitbox_1", &L::hitbox_1)
        .field("hitbox_2", &L::hitbox_2)
        .field("Lightnings", &L::Lightnings);
}

}  // namespace game
