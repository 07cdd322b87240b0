#pragma once
// Components of the engine's test scene, which shows the engine's rules with real content:
// a block driven into a wall at 600 units/s, a trigger on an animated blade, a chime through
// the scene's reverb.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace app {

// Drives its body toward the wall at `speed`, by velocity for one period and by direct moves
// the next, then brings it back: neither may carry it through.
class DemoPusher : public eng::ComponentOf<DemoPusher> {
public:
    float speed = 600;   // units/s
    float period = 1.5f; // seconds per phase
    float home = 0;      // x it returns to

    void fixedUpdate() override;

private:
    float t_ = 0;
};

// Counts the trigger contacts its object hears and remembers the order within the last step
// that had any ("exit enter stay"). With a `label` it writes both there every tick, its words
// in the language the interface shows.
class TriggerWitness : public eng::ComponentOf<TriggerWitness> {
public:
    int enters = 0, stays = 0, exits = 0;
    std::string lastOrder;  // "exit enter stay" whatever the language
    eng::CRef<eng::Text> label;

    void onTriggerEnter(eng::Collider&) override { note("enter"); ++enters; }
    void onTriggerStay(eng::Collider&) override { note("stay"); ++stays; }
    void onTriggerExit(eng::Collider&) override { note("exit"); ++exits; }
    void update() override;

    // The label's two lines in a language (0 Russian, 1 English, 2 Turkish).
    std::string readout(int language) const;

private:
    void note(const char* what);
    uint64_t tick_ = ~0ull;
};

// Plays `sound` on its AudioSource every `period` seconds.
class DemoChime : public eng::ComponentOf<DemoChime> {
public:
    eng::SoundRef sound;
    float period = 2;
    void update() override;

private:
    float t_ = 0;
};

void bindDemo(eng::TypeRegistry& r);

}  // namespace app
