#pragma once
// The view: its object's position is the centre of the screen.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace eng {

class Camera : public ComponentOf<Camera> {
public:
    float viewHeight = 120;  // world units from the bottom of the screen to its top
    Color clearColor{0.08f, 0.07f, 0.17f, 1};  // shown where no art covers the screen
};

}  // namespace eng
