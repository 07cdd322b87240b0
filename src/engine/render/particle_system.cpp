/*
 * Simulates short-lived sprites and turns them into quads. play(), emit() and the rate in
 * advance() all create particles through spawnOne(), advance() also moves and ages them, and
 * drawView() blends between their last two positions. Positions are world units or emitter-local
 * units depending on `space`, so spawning and drawing must agree on it.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/content/assets.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace eng {

void ParticleSystem::start() {
    // If play() ran before start(), a second call would rewind the cycle and fire the burst twice.
    if (playOnAwake && !playing_) play();
}

void ParticleSystem::play() {
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    if (burst > 0) emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int n) {
    Placement2D p = Placement2D::of(object());
    for (int i = 0; i < n; ++i) spawnOne(p);
}

void ParticleSystem::spawnOne(const Placement2D& p) {
    // At the cap new particles are dropped and living ones stay: with 250 alive and a cap of 256,
    // emit(10) adds 6.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Random& r = world().fxRandom();
    Particle pt;
    float a = r.range(angle.x, angle.y) * kDegToRad;
    Vec2 dir(std::cos(a), std::sin(a));
    float v = r.range(speed.x, speed.y);
    // The floor keeps life above zero, because drawView() divides age by it.
    pt.life = std::max(r.range(lifetime.x, lifetime.y), 1e-3f);
    pt.size = r.range(size.x, size.y);
    if (space == ParticleSpace::World) {
        // Born at the emitter, flying along its turned (and possibly mirrored) frame.
        Vec2 wdir = p.axisX * dir.x + p.axisY * dir.y;
        // Dividing by the length keeps the emitter's scale out of the speed; a frame squashed to
        // nothing gives a particle at rest.
        float len = glm::length(wdir);
        pt.pos = p.origin;
        pt.vel = len > 1e-6f ? wdir / len * v : Vec2(0);
    } else {
        pt.pos = {0, 0};
        pt.vel = dir * v;
    }
    // Without this the first blended frame would streak in from the default position.
    pt.prevPos = pt.pos;
    particles_.push_back(pt);
}

void ParticleSystem::advance(float dt) {
    if (dt <= 0) return;  // paused: nothing moves, nothing is born
    for (auto& pt : particles_) {
        pt.prevPos = pt.pos;
        pt.vel.y -= gravity * dt;
        pt.pos += pt.vel * dt;
        pt.age += dt;
    }
    std::erase_if(particles_, [](const Particle& pt) { return pt.age >= pt.life; });

    if (!playing_) return;
    float active = dt;
    // Only the part of the step inside the cycle emits: at 0.95 of a 1 second cycle, a step of 0.1
    // counts as 0.05.
    if (!loop && cycleTime_ + dt > duration) active = std::max(0.0f, duration - cycleTime_);
    emitCarry_ += rate * active;
    // Whole particles are born and the fraction waits: rate 10 at 60 steps a second owes about
    // 0.167 a step, so one appears roughly every sixth step.
    int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    if (n > 0) emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so 1.02 of a 1 second cycle goes on from 0.02; the floor on the
            // divisor avoids fmod by zero.
            cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
            if (burst > 0) emit(burst);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::draw(RenderQueue& q) const {
    RenderView v;
    v.assets = renderAssets(world());
    drawView(q, v, Placement2D::of(object()));
}

void ParticleSystem::drawView(RenderQueue& q, const RenderView& view, const Placement2D& p) const {
    if (particles_.empty()) return;
    const SpriteInfo* info = nullptr;
    if (sprite && view.assets && sprite.id <= view.assets->sprites().size())
        info = &view.assets->info(sprite);
    Vec2 aspect(1, 1);  // sprite shape, the longer side 1
    if (info && info->w > 0 && info->h > 0) {
        float w = static_cast<float>(info->w), h = static_cast<float>(info->h);
        // A 64 by 32 sprite gives (1, 0.5), so size 2 draws it 2 units wide and 1 high.
        aspect = w >= h ? Vec2(1, h / w) : Vec2(w / h, 1);
    }
    SortKey key{layer, order, object().position().z};
    float alpha = std::clamp(view.alpha, 0.0f, 1.0f);
    for (const auto& pt : particles_) {
        Vec2 at = pt.prevPos + (pt.pos - pt.prevPos) * alpha;
        Vec2 half = aspect * pt.size * 0.5f;
        DrawQuad d;
        d.sprite = info ? sprite : SpriteRef{};
        Vec2 local[4] = {{at.x - half.x, at.y + half.y}, {at.x + half.x, at.y + half.y},
                         {at.x + half.x, at.y - half.y}, {at.x - half.x, at.y - half.y}};
        for (int i = 0; i < 4; ++i)
            d.corners[i] = space == ParticleSpace::Local ? p.apply(local[i]) : local[i];
        d.tint = lerp(startColor, endColor, std::clamp(pt.age / pt.life, 0.0f, 1.0f));
        d.additive = additive;
        q.add(d, key);
    }
}

}  // namespace eng
