#pragma once
// Something drawn in a colour that animation clips may key (`color: path`).
#include "engine/core/math.h"

namespace eng {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color tint() const = 0;
    virtual void setTint(const Color& c) = 0;
};

}  // namespace eng
