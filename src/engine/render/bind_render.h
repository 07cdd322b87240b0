#pragma once
#include "engine/reflect/type.h"
#include "engine/render/renderable.h"

THEO_ENUM_NAMES(eng::SortLayer, "Sky", "Far", "Mid", "Near", "Background", "Default", "Enemy",
                "Hero", "EnemyFront", "Effects", "Foreground");

namespace eng {
// Binds SpriteRenderer, Camera, ParallaxLayer and ParticleSystem for content.
void bindRender(TypeRegistry& r);
}  // namespace eng
