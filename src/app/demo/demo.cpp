/*
 * Provides the engine test scene's components and registers them with their content-settable
 * fields. The pusher works on fixed steps and steers the body on its own object. The witness
 * gathers trigger callbacks through note() and turns them into label text in update(), so the
 * label reflects whatever contacts were noted before that update. The chime runs on its own timer.
 */
#include "app/demo/demo.h"

#include <algorithm>
#include <string_view>

#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"
#include "flow/menu/language.h"

namespace app {

void DemoPusher::fixedUpdate() {
    auto* rb = object().get<eng::Rigidbody2D>();
    if (!rb) return;
    t_ += world().time().fixedDeltaTime;
    // The phase cycles through 0, 1, 2: with a period of 1.5, t_ = 2 gives phase 1, and t_ = 4.5
    // wraps back to 0.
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
        // Within 1 unit of home the body stops; otherwise it returns at 120 units/s. At 1/60 s a
        // step covers 2 units, so dx = 1.5 becomes -0.5 and it rests instead of jittering.
        float dx = home - rb->position().x;
        rb->setVelocity({std::fabs(dx) < 1 ? 0 : (dx > 0 ? 1 : -1) * 120.0f, rb->velocity().y});
    }
}

void TriggerWitness::note(const char* what) {
    uint64_t now = world().time().tickCount;
    // The first contact of a new tick clears the old order; ticks without contacts leave it
    // standing.
    if (now != tick_) {
        lastOrder.clear();
        tick_ = now;
    }
    if (!lastOrder.empty()) lastOrder += ' ';
    lastOrder += what;
}

namespace {
// The readout's words per interface language.
struct ReadoutWords {
    const char* enter;
    const char* stay;
    const char* exit;
    const char* order;
};
constexpr ReadoutWords kReadoutWords[eng::kLanguageCount] = {
    {"вход", "внутри", "выход", "порядок в последнем шаге:"},
    {"enter", "stay", "exit", "order in the last step:"},
    {"giriş", "içeride", "çıkış", "son adımdaki sıra:"},
};
}  // namespace

std::string TriggerWitness::readout(int language) const {
    const ReadoutWords& w = kReadoutWords[std::clamp(language, 0, eng::kLanguageCount - 1)];
    std::string out = std::string(w.enter) + " " + std::to_string(enters) + "  ·  " + w.stay + " " +
                      std::to_string(stays) + "  ·  " + w.exit + " " + std::to_string(exits) +
                      "\n" + w.order;
    // lastOrder holds the words in English; show each in the label's language.
    size_t i = 0;
    while (i < lastOrder.size()) {
        size_t sp = lastOrder.find(' ', i);
        // The last word has no space after it, so it ends at the string's end and i then passes
        // the size, ending the loop.
        if (sp == std::string::npos) sp = lastOrder.size();
        std::string_view word(lastOrder.data() + i, sp - i);
        out += ' ';
        out += word == "enter" ? w.enter : word == "stay" ? w.stay : w.exit;
        i = sp + 1;
    }
    if (lastOrder.empty()) out += " —";
    return out;
}

void TriggerWitness::update() {
    if (eng::Text* t = label.get()) {
        std::string s = readout(game::labelLanguage(world()));
        if (s != t->text) t->setText(std::move(s));
    }
}

void DemoChime::update() {
    t_ += world().time().deltaTime;
    // The count restarts from zero, so time past the period is not carried over.
    if (t_ < period) return;
    t_ = 0;
    if (auto* src = object().get<eng::AudioSource>()) src->playOneShot(sound);
}

void bindDemo(eng::TypeRegistry& r) {
    r.add<DemoPusher>("DemoPusher")
        .field("speed", &DemoPusher::speed)
        .field("period", &DemoPusher::period)
        .field("home", &DemoPusher::home);
    r.add<TriggerWitness>("TriggerWitness").field("label", &TriggerWitness::label);
    r.add<DemoChime>("DemoChime").field("sound", &DemoChime::sound).field("period", &DemoChime::period);
}

}  // namespace app
