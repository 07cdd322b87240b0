/*
 * Registers the drawing components, so that content can set their fields by name and clips or
 * buttons can call the particle handlers. Each add() stores the type in the registry first, and
 * the chained calls then fill in that stored entry.
 */
#include "engine/render/bind_render.h"

#include "engine/render/camera.h"
#include "engine/render/parallax_layer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

// The names stand in the enumerators' order, World then Local, so a change to the enum has to be
// matched here.
THEO_ENUM_NAMES(eng::ParticleSpace, "World", "Local");

namespace eng {

void bindRender(TypeRegistry& r) {
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("layer", &SpriteRenderer::layer)
        .field("order", &SpriteRenderer::order)
        .field("visible", &SpriteRenderer::visible)
        .field("size", &SpriteRenderer::size)
        .field("additive", &SpriteRenderer::additive);
    r.add<Camera>("Camera")
        .field("viewHeight", &Camera::viewHeight)
        .field("clearColor", &Camera::clearColor);
    // The bool members also get number accessors that clips can key. The test is v != 0, so keying
    // repeatX with 0.5 turns it on.
    r.add<ParallaxLayer>("ParallaxLayer")
        .field("sprite", &ParallaxLayer::sprite)
        .field("factor", &ParallaxLayer::factor)
        .field("layer", &ParallaxLayer::layer)
        .field("order", &ParallaxLayer::order)
        .field("color", &ParallaxLayer::color)
        .field("repeatX", &ParallaxLayer::repeatX)
        .field("screenFixed", &ParallaxLayer::screenFixed);
    // Numbers keyed into int members are truncated, so 12.9 on maxParticles stores 12. The enums
    // layer and space get no number accessors. Emit binds through the int overload and passes on
    // the event's i, while Play and Stop ignore the argument.
    r.add<ParticleSystem>("ParticleSystem")
        .field("sprite", &ParticleSystem::sprite)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("rate", &ParticleSystem::rate)
        .field("burst", &ParticleSystem::burst)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("speed", &ParticleSystem::speed)
        .field("angle", &ParticleSystem::angle)
        .field("size", &ParticleSystem::size)
        .field("gravity", &ParticleSystem::gravity)
        .field("duration", &ParticleSystem::duration)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("loop", &ParticleSystem::loop)
        .field("space", &ParticleSystem::space)
        .field("unscaled", &ParticleSystem::unscaled)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("layer", &ParticleSystem::layer)
        .field("order", &ParticleSystem::order)
        .field("additive", &ParticleSystem::additive)
        .handler("Play", &ParticleSystem::play)
        .handler("Stop", &ParticleSystem::stop)
        .handler("Emit", &ParticleSystem::emit);
}

}  // namespace eng
