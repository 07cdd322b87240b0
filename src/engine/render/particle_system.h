#pragma once
// Simple sprite particles for looks only: sparks, dust, blood, embers. They draw from the
// world's fxRandom() so they never disturb a fight's course, and advance in the animate phase
// (with scaled time, so they freeze while the game is paused, unless `unscaled`).
#include <vector>

#include "engine/render/view_renderable.h"
#include "engine/scene/component.h"

namespace eng {

enum class ParticleSpace { World, Local };

class ParticleSystem : public ComponentOf<ParticleSystem>, public Renderable, public ViewRenderable {
public:
    SpriteRef sprite;              // {} draws flat squares
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float rate = 10;               // particles per second while playing
    int burst = 0;                 // particles at once when a cycle starts
    Vec2 lifetime{0.5f, 1.0f};     // seconds, min..max
    Vec2 speed{5, 10};             // units per second
    Vec2 angle{0, 360};            // degrees in the object's frame, 0 = along +x, 90 = up
    Vec2 size{1, 1};               // units (the sprite's longer side)
    float gravity = 0;             // units/s^2, pulling toward -y
    float duration = 1;            // seconds of emission per cycle
    bool playOnAwake = true;
    bool loop = true;
    // World: particles stay where they were born as the emitter moves on. Local: they ride along.
    ParticleSpace space = ParticleSpace::World;
    bool unscaled = false;         // runs on real time (pause screens)
    int maxParticles = 256;
    SortLayer layer = SortLayer::Effects;
    int order = 0;
    bool additive = false;

    void start() override;

    void play();    // starts a cycle (and its burst) from the beginning
    void stop();    // ends emission; living particles play out
    void emit(int n);
    void clear() { particles_.clear(); }
    bool playing() const { return playing_; }
    size_t liveCount() const { return particles_.size(); }

    // Moves particles and emits new ones; the render service calls it in the animate phase.
    void advance(float dt);

    void draw(RenderQueue& q) const override;
    void drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const override;

    struct Particle {
        Vec2 pos, prevPos, vel;
        float age = 0, life = 1, size = 1;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void spawnOne(const Placement2D& p);
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed to the next step
};

}  // namespace eng
