#include "app/bindings.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/type.h"

namespace app {

void bindAll(eng::TypeRegistry& r) {
    eng::bindAudio(r);
    eng::bindPhysics(r);
    eng::bindAnimation(r);
}

}  // namespace app
