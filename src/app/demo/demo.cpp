#include "app/demo/demo.h"

#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace app {

void DemoPusher::fixedUpdate() {
    auto* rb = object().get<eng::Rigidbody2D>();
    if (!rb) return;
    t_ += world().time().fixedDeltaTime;
    int phase = static_cast<int>(t_ / period) % 3;
    float dt = world().time().fixedDeltaTime;
    if (phase == 0) {
        rb->setVelocity({speed, rb->velocity().y});
    } else if (phase == 1) {
        rb->setVelocity({0, rb->velocity().y});
        // Two direct moves in one step add up to the full speed.
        rb->movePosition(rb->position() + eng::Vec2(speed * dt * 0.5f, 0));
        rb->movePosition(rb->position() + eng::Vec2(speed * dt * 0.5f, 0));
    } else {
        float dx = home - rb->position().x;
        rb->setVelocity({std::fabs(dx) < 1 ? 0 : (dx > 0 ? 1 : -1) * 120.0f, rb->velocity().y});
    }
}

void TriggerWitness::note(const char* what) {
    uint64_t now = world().time().tickCount;
    if (now != tick_) {
        lastOrder.clear();
        tick_ = now;
    }
    if (!lastOrder.empty()) lastOrder += ' ';
    lastOrder += what;
}

void DemoChime::update() {
    t_ += world().time().deltaTime;
    if (t_ < period) return;
    t_ = 0;
    if (auto* src = object().get<eng::AudioSource>()) src->playOneShot(sound);
}

void bindDemo(eng::TypeRegistry& r) {
    r.add<DemoPusher>("DemoPusher")
        .field("speed", &DemoPusher::speed)
        .field("period", &DemoPusher::period)
        .field("home", &DemoPusher::home);
    r.add<TriggerWitness>("TriggerWitness");
    r.add<DemoChime>("DemoChime").field("sound", &DemoChime::sound).field("period", &DemoChime::period);
}

}  // namespace app
